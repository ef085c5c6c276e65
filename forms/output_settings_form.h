#pragma once
// TForm11: the output settings dialog. Its controls hold the live values of
// the nine settings that saving, loading and the view read while the program
// runs; the settings file only carries them between runs.
#include "formats/output_settings.h"
#include "forms/pixvane_form.h"

namespace pxv {

class TForm11 : public TPxForm, public TOutputSettings {
  Q_OBJECT
 public:
  TForm11();

  bool Stretch() const override { return values_.Stretch(); }
  bool Drag() const override { return values_.Drag(); }
  bool BMPChk() const override { return values_.BMPChk(); }
  bool Color() const override { return values_.Color(); }
  int BO_TYPE() const override { return values_.BO_TYPE(); }
  int BO_ComA() const override { return values_.BO_ComA(); }
  int BO_ComB() const override { return values_.BO_ComB(); }
  bool File() const override { return values_.File(); }
  bool Pallet() const override { return values_.Pallet(); }

  // The main window's first showing: both lists at their first entry.
  void SelectFirstListEntries();
  // Puts the settings read from the settings file into the controls.
  void SetValues(const TSettingsValues& values);

 private:
  TSettingsValues values_;
};

}  // namespace pxv
