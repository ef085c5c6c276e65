#pragma once
// TForm6 "ＡＶＩの作成": turns the explorer's list of pictures into an AVI
// movie through TAviWriter, one picture a frame, with a rough preview that
// plays the list at ten pictures a second while "擬似再生" is on.
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "capture/avi_writer.h"
#include "forms/pixvane_form.h"
#include "forms/spin_edit.h"
#include "input/loader.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pxv {

class TAviProgressForm;

// What the movie dialog needs of the program: the folder the movie's name is
// resolved against, the decoder plug-ins, and whether the user has asked to
// end the program (the making loop stops at its next picture).
struct TAviHost {
  std::string StartFolder;
  TLoadContext Loading;
  std::function<bool()> QuitRequested;
};

class TForm6 : public TPxForm {
  Q_OBJECT
 public:
  explicit TForm6(TAviHost host);
  ~TForm6() override;

  // The menu command: the explorer's list, the duration, shown modally.
  void OpenWithExplorerList();

  // "再生時間は[s]秒で総枚数は[n]枚です".
  QString DurationText() const;
  // The pictures of the movie, full paths (bytes), in list order.
  const std::vector<std::string>& Pictures() const { return pictures_; }
  bool PreviewPlaying() const { return PreviewTimer.isActive(); }
  // The movie's path: the name edit's text resolved against the start folder.
  std::string MovieFileName() const;
  // The WAV file of the sound track, as "開く" chose it; "音声を使用" turns on.
  void SetSoundFile(const std::string& path);

  QListWidget* ListBox1 = nullptr;
  QPushButton* ReloadButton = nullptr;   // "再取得"
  QPushButton* SortButton = nullptr;     // "ＡＢＣ順"
  QPushButton* PlayButton = nullptr;     // "擬似再生" / "停止"
  QPushButton* RewindButton = nullptr;   // "r"
  QLabel* PaintBox1 = nullptr;           // the preview, 160 × 120
  TSpinEdit* SpinEdit1 = nullptr;        // "秒間フレーム"
  QLabel* DurationLabel = nullptr;
  QCheckBox* CheckBox1 = nullptr;        // "圧縮する"
  QCheckBox* CheckBox2 = nullptr;        // "生成と同時に行う"
  QCheckBox* CheckBox3 = nullptr;        // "音声を使用"
  QPushButton* OpenSoundButton = nullptr;  // "開く"
  QLabel* SoundLabel = nullptr;          // the WAV path, "WAVEファイル" until one is chosen
  QLineEdit* FileNameEdit = nullptr;     // "Sample.AVI"
  QSpinBox* WidthEdit = nullptr;         // "W"
  QSpinBox* HeightEdit = nullptr;        // "H"
  QRadioButton* Bits16 = nullptr;        // "１６ビット"
  QRadioButton* Bits24 = nullptr;        // "２４ビット"
  QProgressBar* Gauge1 = nullptr;
  QPushButton* MakeButton = nullptr;     // "作成する"
  QPushButton* CloseButton = nullptr;    // "閉じる"
  QTimer PreviewTimer;

 private:
  void BuildLayout();
  void ReloadList();
  void SortOnce();
  void ShowList();
  void ShowDuration();
  void PlayOrStop();
  void StopPreview();
  void PreviewTick();
  void OpenSound();
  // "作成する" (avi_form_making.cpp).
  void MakeMovie();
  enum class TFramesMade { Complete, NoPicture, Interrupted };
  TFramesMade MakeFrames(TAviWriter& writer);
  void ConnectWriterDialogs();
  void SetControlsEnabled(bool enabled);

  TAviWriter writer_;
  TAviProgressForm* progress_ = nullptr;
  std::vector<std::string> pictures_;
  std::size_t previewPosition_ = 0;
  std::string soundPath_;  // bytes
  TAviHost host_;
};

}  // namespace pxv
