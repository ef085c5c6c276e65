#include "forms/picture_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace pxv {

void PrintPicture(QPrinter& printer, const TBitmap& picture, const QString& title) {
  // A copy independent of the working picture, in a format every paint
  // engine draws.
  const QImage image = picture.ToQImage();
  printer.setDocName(title);
  printer.setCopyCount(1);
  QPainter painter;
  if (!painter.begin(&printer)) throw EPrinter("Printer selected is not valid");
  // The painter's origin is the printable area's top left; the device's size is
  // that area's, in device pixels.
  painter.drawImage(QRect(0, 0, printer.width(), printer.height()), image);
  if (!painter.end()) throw EPrinter("Printer selected is not valid");
}

void PrintOnDefaultPrinter(const TBitmap& picture, const QString& title) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) throw EPrinter("There is no default printer currently selected");
  QPrinter printer(info, QPrinter::HighResolution);
  PrintPicture(printer, picture, title);
}

}  // namespace pxv
