// The output settings dialog driven through its pages, lists, boxes and
// buttons: the enabling rule, "ＯＫ" writing the settings file, "キャンセル"
// leaving it alone, and a settings file that cannot be written.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "forms/form_registry.h"
#include "forms/output_settings_form.h"
#include "support/unwritable_folder.h"
#include "running_program.h"

using pxv::Forms;
using pxv::TForm11;
using pxv::test::ClickMenuPath;
using pxv::test::TMessageBoxAnswer;
using pxv::test::TModalAnswer;
using pxv::test::TRunningProgram;

namespace {

void Choose(QComboBox* combo, int index) {
  pxv::test::PickListEntry(combo, index);
  QCOMPARE(combo->currentIndex(), index);
}

// Clicks a button once its page is laid out; a check box on its box, since
// only the box and the caption take the click.
void Click(QAbstractButton* button) {
  QCoreApplication::sendPostedEvents();
  QPoint at = button->rect().center();
  if (qobject_cast<QCheckBox*>(button)) at.setX(button->height() / 2);
  QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Opens the dialog with "全体の設定", lets work act on it while it is shown
// modally, and returns once it has closed.
void WithDialog(TRunningProgram& program, const std::function<void(TForm11&)>& work) {
  TModalAnswer answer([&](QWidget*) { work(*Forms().OutputSettings); });
  ClickMenuPath(program.Main().menuBar(), {"システム(&S)", "全体の設定"});
  QVERIFY(answer.Wait());
}

QStringList SettingsLines(const TRunningProgram& program) {
  QFile file(program.Folder() + "/pxvn.ini");
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  for (QString& line : lines) line = line.trimmed();
  return lines;
}

QStringList Texts(const QWidget* page) {
  QStringList texts;
  for (const auto* label : page->findChildren<QLabel*>()) texts << label->text();
  for (const auto* box : page->findChildren<QCheckBox*>()) texts << box->text();
  return texts;
}

}  // namespace

class OutputSettingsTest : public QObject {
  Q_OBJECT
 private slots:
  void pagesControlsAndCaptions();
  void startsWithTheFirstEntriesAndBothCompressionControlsDisabled();
  void choosingAFormatEnablesOnlyItsCompressionControl_data();
  void choosingAFormatEnablesOnlyItsCompressionControl();
  void theSettingsFileSetsControlsWithoutTheEnablingRule();
  void settingsAreReadLiveFromTheControls();
  void okWritesAllNineKeysInOrder();
  void okRewritesAnExistingFileKeepingOtherSections();
  void cancelKeepsTheControlsAndLeavesTheFileAlone();
  void aSettingsFileThatCannotBeWrittenKeepsTheDialogOpen();
};

void OutputSettingsTest::pagesControlsAndCaptions() {
  TRunningProgram program;
  TForm11& form = *Forms().OutputSettings;
  QCOMPARE(form.windowTitle(), QStringLiteral("出力形式の設定"));
  QCOMPARE(form.PageControl1->count(), 3);
  QCOMPARE(form.PageControl1->tabText(0), QStringLiteral("出力画像の設定"));
  QCOMPARE(form.PageControl1->tabText(1), QStringLiteral("細かい設定"));
  QCOMPARE(form.PageControl1->tabText(2), QStringLiteral("ウィンドウ表示"));

  const QStringList first = Texts(form.PageControl1->widget(0));
  QVERIFY(first.contains("出力する画像の設定"));
  QVERIFY(first.contains("圧縮率の設定"));
  QVERIFY(first.contains("JPEG形式は劣化が発生します。\nPNG/MAG/BMP/KVZでは劣化は\n発生しません。MAGは２５６/１６色\nのみのサポートです。"));
  for (auto* label : form.PageControl1->widget(0)->findChildren<QLabel*>())
    if (label->text().startsWith("JPEG")) QVERIFY(label->wordWrap());
  QCOMPARE(Texts(form.PageControl1->widget(1)),
           (QStringList{"自動ストレッチ", "ドラッグと同時にコンバートを行う", "ビットマップセーブ時には色数チェック",
                        "読み込み時に強制減色"}));
  QCOMPARE(Texts(form.PageControl1->widget(2)), (QStringList{"ファイルウィンドウ表示", "お絵かきウィンドウ表示"}));

  QStringList formats, compressions;
  for (int i = 0; i < form.ComboBox1->count(); ++i) formats << form.ComboBox1->itemText(i);
  for (int i = 0; i < form.ComboBox2->count(); ++i) compressions << form.ComboBox2->itemText(i);
  QCOMPARE(formats, (QStringList{"BMP", "JPEG", "PNG", "MAG"}));
  QCOMPARE(compressions, (QStringList{"通常圧縮", "超低圧縮", "超高圧縮"}));
  QCOMPARE(form.SpinEdit1->minimum(), 0);
  QCOMPARE(form.SpinEdit1->maximum(), 100);
  QCOMPARE(form.Button1->text(), QStringLiteral("ＯＫ"));
  QCOMPARE(form.Button2->text(), QStringLiteral("キャンセル"));
}

void OutputSettingsTest::startsWithTheFirstEntriesAndBothCompressionControlsDisabled() {
  TRunningProgram program;
  TForm11& form = *Forms().OutputSettings;
  QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("BMP"));
  QCOMPARE(form.ComboBox2->currentIndex(), 0);
  QCOMPARE(form.SpinEdit1->value(), 75);
  QVERIFY(!form.ComboBox2->isEnabled());
  QVERIFY(!form.SpinEdit1->isEnabled());
}

void OutputSettingsTest::choosingAFormatEnablesOnlyItsCompressionControl_data() {
  QTest::addColumn<int>("format");
  QTest::addColumn<bool>("quality");
  QTest::addColumn<bool>("compression");
  QTest::newRow("BMP") << 0 << false << false;
  QTest::newRow("JPEG") << 1 << true << false;
  QTest::newRow("PNG") << 2 << false << true;
  QTest::newRow("MAG") << 3 << false << false;
}

void OutputSettingsTest::choosingAFormatEnablesOnlyItsCompressionControl() {
  QFETCH(int, format);
  QFETCH(bool, quality);
  QFETCH(bool, compression);
  TRunningProgram program;
  WithDialog(program, [&](TForm11& form) {
    // From a state where the other control is on, so that both are reset first.
    Choose(form.ComboBox1, format == 2 ? 1 : 2);
    Choose(form.ComboBox1, format);
    QCOMPARE(form.SpinEdit1->isEnabled(), quality);
    QCOMPARE(form.ComboBox2->isEnabled(), compression);
    Click(form.Button2);
  });
}

void OutputSettingsTest::theSettingsFileSetsControlsWithoutTheEnablingRule() {
  TRunningProgram program(QByteArray(
      "[PXVN]\nStretch=1\nDrag=1\nBMPChk=0\nColor=1\nBO_TYPE=1\nBO_ComA=2\nBO_ComB=33\nFile=0\nPallet=1\n"));
  TForm11& form = *Forms().OutputSettings;
  QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("JPEG"));
  QCOMPARE(form.ComboBox2->currentText(), QStringLiteral("超高圧縮"));
  QCOMPARE(form.SpinEdit1->value(), 33);
  QVERIFY(!form.SpinEdit1->isEnabled());
  QVERIFY(!form.ComboBox2->isEnabled());
  QVERIFY(form.CheckBox1->isChecked());
  QVERIFY(form.CheckBox2->isChecked());
  QVERIFY(!form.CheckBox3->isChecked());
  QVERIFY(form.CheckBox4->isChecked());
  QVERIFY(!form.CheckBox5->isChecked());
  QVERIFY(form.CheckBox6->isChecked());
}

void OutputSettingsTest::settingsAreReadLiveFromTheControls() {
  TRunningProgram program;
  const pxv::TOutputSettings& settings = program.Main().Settings();
  WithDialog(program, [&](TForm11& form) {
    Choose(form.ComboBox1, 2);
    Choose(form.ComboBox2, 1);
    form.PageControl1->setCurrentIndex(1);
    Click(form.CheckBox3);
    QCOMPARE(settings.BO_TYPE(), 2);
    QCOMPARE(settings.BO_ComA(), 1);
    QVERIFY(settings.BMPChk());
    Click(form.Button2);
  });
}

void OutputSettingsTest::okWritesAllNineKeysInOrder() {
  TRunningProgram program;
  WithDialog(program, [&](TForm11& form) {
    Choose(form.ComboBox1, 1);
    form.SpinEdit1->setFocus();
    form.SpinEdit1->selectAll();
    QTest::keyClicks(form.SpinEdit1, "40");
    form.PageControl1->setCurrentIndex(1);
    Click(form.CheckBox1);
    Click(form.CheckBox4);
    form.PageControl1->setCurrentIndex(2);
    Click(form.CheckBox5);
    Click(form.Button1);
  });
  QVERIFY(!Forms().OutputSettings->isVisible());
  QCOMPARE(SettingsLines(program), (QStringList{"[PXVN]", "Stretch=1", "Drag=0", "BMPChk=0", "Color=1", "BO_TYPE=1",
                                                "BO_ComA=0", "BO_ComB=40", "File=1", "Pallet=0"}));
  const pxv::TSettingsValues& mirrors = program.Main().Mirrors();
  QVERIFY(mirrors.stretch && mirrors.color && mirrors.file);
  QCOMPARE(mirrors.boComB, 40);
}

void OutputSettingsTest::okRewritesAnExistingFileKeepingOtherSections() {
  TRunningProgram program(QByteArray("[PXVN]\nBO_ComB=12\nPallet=1\n[OTHER]\nKey=value\n"));
  WithDialog(program, [&](TForm11& form) { Click(form.Button1); });
  QCOMPARE(SettingsLines(program), (QStringList{"[PXVN]", "BO_ComB=12", "Pallet=1", "Stretch=0", "Drag=0", "BMPChk=0",
                                                "Color=0", "BO_TYPE=0", "BO_ComA=0", "File=0", "[OTHER]",
                                                "Key=value"}));
}

void OutputSettingsTest::cancelKeepsTheControlsAndLeavesTheFileAlone() {
  const QByteArray original("[PXVN]\nBO_TYPE=0\nBO_ComB=75\n");
  TRunningProgram program(original);
  WithDialog(program, [&](TForm11& form) {
    Choose(form.ComboBox1, 3);
    form.PageControl1->setCurrentIndex(2);
    Click(form.CheckBox6);
    Click(form.Button2);
  });
  QVERIFY(!Forms().OutputSettings->isVisible());
  QCOMPARE(program.Main().Settings().BO_TYPE(), 3);
  QVERIFY(program.Main().Settings().Pallet());
  QCOMPARE(program.Main().Mirrors().boType, 0);
  QFile file(program.Folder() + "/pxvn.ini");
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), original);
}

void OutputSettingsTest::aSettingsFileThatCannotBeWrittenKeepsTheDialogOpen() {
  TRunningProgram program;
  const QString path = program.Folder() + "/pxvn.ini";
  bool openAfterError = false;
  QString message;
  WithDialog(program, [&](TForm11& form) {
    {
      pxv::test::UnwritableFolder locked(program.Folder().toStdString());
      TMessageBoxAnswer error(QMessageBox::Ok);
      Click(form.Button1);
      QVERIFY(error.Wait());
      message = error.Text();
    }
    openAfterError = form.isVisible();
    Click(form.Button1);
  });
  QCOMPARE(message, path + " に書き込めません");
  QVERIFY(openAfterError);
  QVERIFY(!Forms().OutputSettings->isVisible());
  QCOMPARE(SettingsLines(program).value(0), QStringLiteral("[PXVN]"));
}

PIXVANE_GUI_TEST_MAIN(OutputSettingsTest)
#include "output_settings_test.moc"
