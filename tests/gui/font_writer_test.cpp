// "アンチエイリアスフォント" through the real menu, dialog and font dialog:
// "書き込む" writes with undo and the time, the close box writes nothing,
// "フォント" with a colour, cancelling it, and the size field.
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "filters/font_writer.h"
#include "forms/font_dialog.h"
#include "forms/font_writer_form.h"
#include "forms/form_registry.h"
#include "platform/halftone_palette.h"
#include "support/pictures.h"
#include "running_program.h"

using pxv::Forms;
using pxv::TBitmap;
using pxv::TFontDialog;
using pxv::TForm14;
using pxv::TPixelFormat;
using pxv::test::Gradient;
using pxv::test::RunDialog;
using pxv::test::TRunningProgram;

namespace {

bool RunWriter(TRunningProgram& program, const std::function<void(TForm14&)>& act) {
  return RunDialog<TForm14>(
      [&] { pxv::test::ClickMenuPath(program.Main().menuBar(), {"フィルタ(&E)", "アンチエイリアスフォント"}); }, act);
}

// Japanese text arrives from the input method as a committed string.
void CommitFromInputMethod(QWidget* widget, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(widget, &event);
}

// Types into a spin box and commits with Tab, as a user does.
void TypeValue(QSpinBox* field, int value) {
  QLineEdit* edit = field->findChild<QLineEdit*>();
  edit->selectAll();
  QTest::keyClicks(edit, QString::number(value));
  QTest::keyClick(edit, Qt::Key_Tab);
}

// "フォント", with act working on the font dialog while it is open.
bool RunFontDialog(TForm14& writer, const std::function<void(TFontDialog&)>& act) {
  return RunDialog<TFontDialog>([&] { QTest::mouseClick(writer.Button1, Qt::LeftButton); }, act);
}

QColor LabelColour(const TForm14& writer) { return writer.Label1->palette().color(QPalette::WindowText); }

}  // namespace

class FontWriterTest : public QObject {
  Q_OBJECT
 private slots:
  void writeButtonWritesTheTextWithUndoAndTheTime();
  void theCloseBoxWritesNothing();
  void fontButtonTakesFaceSizeAndColour();
  void cancellingTheFontDialogKeepsItsFont();
  void theDialogHasItsLayoutsSizeAndShowsItsTextsWhole();
};

// 485 × 139 as laid out, every caption whole and every field wide enough for
// its largest value.
void FontWriterTest::theDialogHasItsLayoutsSizeAndShowsItsTextsWhole() {
  TRunningProgram program;
  program.Main().Document().Picture() = Gradient(40, 40);
  QVERIFY(RunWriter(program, [](TForm14& dialog) {
    QCOMPARE(dialog.size(), QSize(485, 139));
    QCOMPARE(pxv::test::CutTexts(dialog), QStringList());
    QCOMPARE(dialog.ScrollBox1->size(), QSize(313, 73));
  }));
}

void FontWriterTest::writeButtonWritesTheTextWithUndoAndTheTime() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Gradient(120, 60);
  const TBitmap original = main.Document().Picture();
  pxv::TFontWriting asked;
  QVERIFY(RunWriter(program, [&](TForm14& dialog) {
    QTest::keyClicks(dialog.Edit1, QStringLiteral("Pix "));
    CommitFromInputMethod(dialog.Edit1, QStringLiteral("絵"));
    QCOMPARE(dialog.Label1->text(), QStringLiteral("Pix 絵"));
    TypeValue(dialog.SpinEdit1, 24);
    TypeValue(dialog.SpinEdit2, 7);
    TypeValue(dialog.SpinEdit3, 5);
    asked = dialog.Writing();
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
  }));
  QCOMPARE(asked.Text, std::string("Pix 絵"));
  QCOMPARE(asked.Size, 24);
  QCOMPARE(asked.X, 7);
  QCOMPARE(asked.Y, 5);
  TBitmap expected = original;
  pxv::WriteAntialiasedText(expected, asked);
  int written = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) {
      QCOMPARE(main.Document().Picture().GetPixel(x, y), expected.GetPixel(x, y));
      written += expected.GetPixel(x, y) != original.GetPixel(x, y);
    }
  QVERIFY(written > 50);
  QVERIFY(main.StatusText(3).endsWith(QStringLiteral("ms")));
  QCOMPARE(main.StatusText(2), QStringLiteral("フィルタ処理は終了しました。"));
  pxv::test::ClickMenuPath(main.menuBar(), {"編集(&E)", "戻す"});
  for (int y = 0; y < 60; y += 3)
    for (int x = 0; x < 120; x += 3) QCOMPARE(main.Document().Picture().GetPixel(x, y), original.GetPixel(x, y));
}

void FontWriterTest::theCloseBoxWritesNothing() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Gradient(120, 60);
  const TBitmap original = main.Document().Picture();
  QVERIFY(RunWriter(program, [&](TForm14& dialog) {
    QTest::keyClicks(dialog.Edit1, QStringLiteral("Nothing"));
    TypeValue(dialog.SpinEdit1, 30);
    dialog.close();
  }));
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) QCOMPARE(main.Document().Picture().GetPixel(x, y), original.GetPixel(x, y));
}

void FontWriterTest::fontButtonTakesFaceSizeAndColour() {
  TRunningProgram program;
  TForm14& writer = *Forms().FontWriter;
  constexpr int kRed = 9;  // in the order of the 16 standard colours
  QVERIFY(RunWriter(program, [&](TForm14& dialog) {
    QVERIFY(RunFontDialog(dialog, [&](TFontDialog& fonts) {
      // A face with a bold style of its own (fonts-dejavu-core).
      QFont chosen(QStringLiteral("DejaVu Sans"), 20);
      chosen.setStyleName(QStringLiteral("Bold"));
      fonts.Chooser->setCurrentFont(chosen);
      pxv::test::PickListEntry(fonts.ColourBox, kRed);
      QCOMPARE(fonts.ColourBox->currentText(), QStringLiteral("赤"));
      for (QPushButton* button : fonts.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK")) QTest::mouseClick(button, Qt::LeftButton);
    }));
    QCOMPARE(dialog.SpinEdit1->value(), 20);
    QCOMPARE(LabelColour(dialog), QColor(255, 0, 0));
    QVERIFY(dialog.Label1->font().bold());
    QCOMPARE(dialog.Label1->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(dialog.Label1->font().pointSize(), 20);
    // Opened again, the dialog shows the face and style chosen.
    QVERIFY(RunFontDialog(dialog, [&](TFontDialog& fonts) {
      // "色(&C):" is the colour box's mnemonic, not a literal ampersand.
      QTest::keyClick(&fonts, Qt::Key_C, Qt::AltModifier);
      QCOMPARE(QApplication::focusWidget(), fonts.ColourBox);
      QCOMPARE(fonts.Chooser->currentFont().family(), QStringLiteral("DejaVu Sans"));
      QVERIFY(fonts.Chooser->currentFont().bold());
      QVERIFY(!fonts.Chooser->currentFont().italic());
      QCOMPARE(fonts.ColourBox->currentIndex(), kRed);
      fonts.close();
    }));
    // The size field sets the preview's size and the font dialog's.
    TypeValue(dialog.SpinEdit1, 33);
    QCOMPARE(dialog.Label1->font().pointSize(), 33);
    QCOMPARE(Forms().MainWindow->FontDialog1->Font().Size(), 33);
    dialog.close();
  }));
  const pxv::TFontWriting writing = writer.Writing();
  QCOMPARE(writing.Font.Color, pxv::RGB(255, 0, 0));
  QVERIFY(writing.Font.Bold);
  QCOMPARE(writing.Font.Name, std::string("DejaVu Sans"));
  QCOMPARE(writing.Size, 33);
}

void FontWriterTest::cancellingTheFontDialogKeepsItsFont() {
  TRunningProgram program;
  QVERIFY(RunWriter(program, [&](TForm14& dialog) {
    const pxv::TFont before = Forms().MainWindow->FontDialog1->Font();
    QVERIFY(RunFontDialog(dialog, [&](TFontDialog& fonts) {
      QFont chosen = fonts.Chooser->currentFont();
      chosen.setPointSize(40);
      fonts.Chooser->setCurrentFont(chosen);
      pxv::test::PickListEntry(fonts.ColourBox, 12);
      fonts.close();
    }));
    QCOMPARE(Forms().MainWindow->FontDialog1->Font().Size(), before.Size());
    // The preview takes the dialog's font, confirmed or not.
    QCOMPARE(dialog.SpinEdit1->value(), before.Size());
    QCOMPARE(LabelColour(dialog), QColor(0, 0, 0));
    dialog.close();
  }));
}

PIXVANE_GUI_TEST_MAIN(FontWriterTest)
#include "font_writer_test.moc"
