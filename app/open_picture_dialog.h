#pragma once
// The open-picture dialog: Qt's own file dialog with the program's filter
// string ("description|masks|" pairs, masks matched ignoring case) and a
// preview of the selected file drawn through the program's own loader.
#include <QFileDialog>
#include <QString>
#include <QStringList>

class QLabel;

namespace pxv {

class TSpiPlugIn;

// Qt name filters of a "description|masks|description|masks|" string: masks
// separated by ';' become one list, and "*.*" matches every name, as it does
// on Windows.
QStringList NameFiltersOf(const QString& filter);

class TOpenPictureDialog : public QFileDialog {
  Q_OBJECT
 public:
  TOpenPictureDialog(QWidget* parent, const QString& filter, TSpiPlugIn* plugIns);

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

}  // namespace pxv
