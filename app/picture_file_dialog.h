#pragma once
// The open and save dialogs of pictures: Qt's own file dialog with the
// program's filter string ("description|masks|" pairs, masks matched ignoring
// case), starting in the current directory, with a preview of the selected
// file drawn through the program's own loader.
#include <QFileDialog>
#include <QString>
#include <QStringList>

class QLabel;

namespace pxv {

class TSpiPlugIn;

// Qt name filters of a "description|masks|description|masks|" string: masks
// separated by ';' become one list, and "*.*" matches every name, a name
// without a dot too.
QStringList NameFiltersOf(const QString& filter);

class TPictureFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  TPictureFileDialog(QWidget* parent, const QString& filter, TSpiPlugIn* plugIns, AcceptMode mode);

  // Shows the dialog modally with the first filter entry selected; the chosen
  // name, or an empty string when cancelled.
  QString Execute();

  // The preview of the selected file (no pixmap when it could not be decoded).
  QLabel* Preview() const { return preview_; }

 private:
  void ShowPreview(const QString& path);

  TSpiPlugIn* plugIns_;
  QLabel* preview_;
};

// The open-picture dialog.
class TOpenPictureDialog : public TPictureFileDialog {
  Q_OBJECT
 public:
  TOpenPictureDialog(QWidget* parent, const QString& filter, TSpiPlugIn* plugIns)
      : TPictureFileDialog(parent, filter, plugIns, AcceptOpen) {}
};

// The save-picture dialog: the four output formats, default extension "BMP",
// no question before an existing file is replaced.
class TSavePictureDialog : public TPictureFileDialog {
  Q_OBJECT
 public:
  TSavePictureDialog(QWidget* parent, TSpiPlugIn* plugIns);

  // The chosen filter entry, counted from 1.
  int FilterIndex() const;
};

}  // namespace pxv
