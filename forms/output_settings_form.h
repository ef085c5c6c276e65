#pragma once
// TForm11: the output settings dialog. Its controls hold the live values of
// the nine settings that saving, loading and the view read while the program
// runs; the settings file only carries them between runs.
#include <functional>

#include "formats/output_settings.h"
#include "forms/pixvane_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace pxv {

// What "ＯＫ" does beyond the dialog: Store keeps the values (the main
// window's mirrors and the settings file; a failure keeps the dialog open),
// Apply shows them, since "自動ストレッチ" acts on the view at once.
struct TSettingsKeeper {
  std::function<void(const TSettingsValues&)> Store;
  std::function<void()> Apply;
};

class TForm11 : public TPxForm, public TOutputSettings {
  Q_OBJECT
 public:
  explicit TForm11(TSettingsKeeper keeper);

  // The settings, read from the controls at the moment they are asked for.
  bool Stretch() const override;
  bool Drag() const override;
  bool BMPChk() const override;
  bool Color() const override;
  int BO_TYPE() const override;
  int BO_ComA() const override;
  int BO_ComB() const override;
  bool File() const override;
  bool Pallet() const override;
  // From the settings file only; no control shows it.
  bool PNGAdaptive() const override { return pngAdaptive_; }

  // The main window's first showing: both lists at their first entry, both
  // compression controls disabled.
  void SelectFirstListEntries();
  // The values read from the settings file into the controls: the six boxes,
  // then the two lists and the quality. Which controls are enabled stays as it
  // is.
  void SetValues(const TSettingsValues& values);

  // The controls, named as on the form.
  QTabWidget* PageControl1;
  QComboBox* ComboBox1;  // output format
  QComboBox* ComboBox2;  // PNG compression
  QSpinBox* SpinEdit1;   // JPEG quality
  QCheckBox* CheckBox1;  // auto stretch
  QCheckBox* CheckBox2;  // convert on drop
  QCheckBox* CheckBox3;  // colour-count check on BMP save
  QCheckBox* CheckBox4;  // forced colour reduction on load
  QCheckBox* CheckBox5;  // show the file explorer
  QCheckBox* CheckBox6;  // show the drawing palette
  QPushButton* Button1;  // "ＯＫ"
  QPushButton* Button2;  // "キャンセル"

 private:
  QWidget* BuildOutputPage();

  // The user chose an output format: only its compression control is enabled.
  void ComboBox1Change();
  // "ＯＫ": the controls' values stored, then close. A file that cannot be written keeps the dialog
  // open.
  void Button1Click();
  // "キャンセル": close; the controls keep what the user changed.
  void Button2Click();

  TSettingsKeeper keeper_;
  bool pngAdaptive_ = false;
};

}  // namespace pxv
