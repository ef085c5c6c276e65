#pragma once
// The compressor choice of the AVI creation: "ＡＶＩ圧縮方式選択" while adding
// frames, and the save options of the second pass. The compressors are
// "DIB " (uncompressed) and "MJPG" (Motion JPEG) with its quality slider.
#include <QDialog>

#include "capture/avi_writer.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace pxv {

class TAviCompressorForm : public QDialog {
  Q_OBJECT
 public:
  TAviCompressorForm(const QString& caption, QWidget* parent);

  // Shows the choice modally, preset to `choice`; true (and the choice
  // updated) when confirmed with "OK".
  bool Ask(TCompressorChoice& choice);

  QComboBox* CompressorBox = nullptr;
  QSlider* QualityBar = nullptr;  // 0 to 100
  QLabel* QualityLabel = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void ShowQuality();
};

// The compressors the choice offers, in its list order.
inline constexpr TFourCC kOfferedCompressors[] = {kHandlerDIB, kHandlerMJPG};

}  // namespace pxv
