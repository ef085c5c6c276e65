#pragma once
// The nine output settings. The program's live values are the controls of the
// output settings dialog; the converter holds plain values. Both answer through
// this interface, so every reader of a setting reads the live value. The
// virtual members carry the keys of pxvn.ini; the code that reads a setting
// uses the names that say what it means.
namespace pxv {

class TOutputSettings {
 public:
  virtual ~TOutputSettings() = default;
  virtual bool Stretch() const = 0;
  virtual bool Drag() const = 0;
  virtual bool BMPChk() const = 0;
  virtual bool Color() const = 0;
  virtual int BO_TYPE() const = 0;   // 0 BMP, 1 JPEG, 2 PNG, 3 MAG; -1 nothing chosen
  virtual int BO_ComA() const = 0;   // PNG compression list index
  virtual int BO_ComB() const = 0;   // JPEG quality 0..100
  virtual bool File() const = 0;
  virtual bool Pallet() const = 0;
  // Beyond the nine: truecolour PNG rows with the adaptive filter (key
  // PNGFilter=1) instead of filter None. No control edits it.
  virtual bool PNGAdaptive() const { return false; }

  bool StretchToWindow() const { return Stretch(); }       // "自動ストレッチ"
  bool ConvertOnDrop() const { return Drag(); }
  bool CheckBMPColourCount() const { return BMPChk(); }
  bool ReduceOnLoad() const { return Color(); }            // "読み込み時に強制減色"
  int OutputFormat() const { return BO_TYPE(); }           // formats/output_formats.h; -1 none
  int PNGCompression() const { return BO_ComA(); }
  int JPEGQuality() const { return BO_ComB(); }
  bool ShowFileExplorer() const { return File(); }         // at start
  bool ShowDrawingPalette() const { return Pallet(); }     // at start
};

// Plain values, with the defaults of a run without a settings file.
struct TSettingsValues final : TOutputSettings {
  bool stretch = false, drag = false, bmpChk = false, color = false;
  int boType = 0, boComA = 0, boComB = 75;
  bool file = false, pallet = false;
  bool pngAdaptive = false;

  bool Stretch() const override { return stretch; }
  bool Drag() const override { return drag; }
  bool BMPChk() const override { return bmpChk; }
  bool Color() const override { return color; }
  int BO_TYPE() const override { return boType; }
  int BO_ComA() const override { return boComA; }
  int BO_ComB() const override { return boComB; }
  bool File() const override { return file; }
  bool Pallet() const override { return pallet; }
  bool PNGAdaptive() const override { return pngAdaptive; }
};

// The values a set of settings answers at this moment.
inline TSettingsValues SettingsValuesOf(const TOutputSettings& s) {
  TSettingsValues v;
  v.stretch = s.Stretch();
  v.drag = s.Drag();
  v.bmpChk = s.BMPChk();
  v.color = s.Color();
  v.boType = s.BO_TYPE();
  v.boComA = s.BO_ComA();
  v.boComB = s.BO_ComB();
  v.file = s.File();
  v.pallet = s.Pallet();
  v.pngAdaptive = s.PNGAdaptive();
  return v;
}

}  // namespace pxv
