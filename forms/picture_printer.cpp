#include "forms/picture_printer.h"

#include <cups/cups.h>

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace pxv {
namespace {

// The queue's own words for its state ("paper jam in tray 2"), asked of the
// server, when it has any.
std::string StateMessageOf(const cups_dest_t& dest) {
  const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
  if (uri == nullptr) return {};
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");  // takes the request
  ipp_attribute_t* message = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
  std::string text = message != nullptr && ippGetString(message, 0, nullptr) ? ippGetString(message, 0, nullptr) : "";
  ippDelete(response);
  return text;
}

// Hands the finished pages to the queue, with the queue's own options and one
// copy. A refusal raises EPrinter with the server's reason and the queue's.
void SubmitToQueue(const QString& printerName, const QString& file, const QString& title) {
  // "queue/instance" names a set of saved options of a queue.
  const std::string name = printerName.toStdString();
  const std::size_t slash = name.find('/');
  const std::string queue = name.substr(0, slash);
  const std::string instance = slash == std::string::npos ? std::string() : name.substr(slash + 1);
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), instance.empty() ? nullptr : instance.c_str());
  cups_option_t* options = nullptr;
  int count = 0;
  if (dest != nullptr)
    for (int i = 0; i < dest->num_options; ++i)
      count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
  count = cupsAddOption("copies", "1", count, &options);
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.c_str(), QFile::encodeName(file).constData(),
                                 title.toUtf8().constData(), count, options);
  cupsFreeOptions(count, options);
  if (job == 0) {
    const std::string reason = cupsLastErrorString();
    const std::string state = dest != nullptr ? StateMessageOf(*dest) : std::string();
    if (dest != nullptr) cupsFreeDests(1, dest);
    throw EPrinter("The print job was refused: " + reason + (state.empty() ? "" : " (" + state + ")"));
  }
  if (dest != nullptr) cupsFreeDests(1, dest);
}

}  // namespace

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
  // The page is drawn into a file of the printer's layout and handed to the
  // queue here: the print engine would drop the queue's answer, and a job the
  // queue refuses would vanish without a word.
  QPrinter printer(info, QPrinter::HighResolution);
  const QPageLayout layout = printer.pageLayout();
  const int resolution = printer.resolution();
  QTemporaryFile pages;
  if (!pages.open()) throw EPrinter("Printer selected is not valid");
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pages.fileName());
  printer.setPageLayout(layout);
  printer.setResolution(resolution);
  PrintPicture(printer, picture, title);
  SubmitToQueue(info.printerName(), pages.fileName(), title);
}

}  // namespace pxv
