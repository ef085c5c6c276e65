#pragma once
// The two scanner commands of the main window's menu "トゥエイン". Each takes
// the client from state 1 up and back down to 1; failures are shown in the
// "TWAIN Error" box and end the command without a picture.
#include <cstdint>
#include <vector>

class QWidget;

namespace pxv {

// "設定": the device list; the choice is remembered for "実行".
void SelectImageSource(QWidget* parent);

// "実行": the source dialog of the remembered device (else the first one);
// the first page scanned as a packed DIB, empty when none arrived. Further
// pages of a feeder are scanned and released.
std::vector<std::uint8_t> AcquireImage(QWidget* parent);

}  // namespace pxv
