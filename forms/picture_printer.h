#pragma once
// Printing the working picture: one page, the picture stretched over the
// printer's whole printable area without keeping its aspect ratio.
#include <QString>

#include "platform/bitmap.h"
#include "platform/exceptions.h"

class QPrinter;

namespace pxv {

class EPrinter : public Exception { using Exception::Exception; };

// Prints on printer, set up by the caller (the default printer, or a PDF file
// in tests), one copy, with the job's title. Raises EPrinter
// "Printer selected is not valid" when the job cannot begin.
void PrintPicture(QPrinter& printer, const TBitmap& picture, const QString& title);

// The same on the default printer; raises EPrinter
// "There is no default printer currently selected" when there is none, and
// "The print job was refused: <the server's reason> (<the queue's message>)"
// when its queue does not take the job (a queue that rejects jobs, say).
void PrintOnDefaultPrinter(const TBitmap& picture, const QString& title);

}  // namespace pxv
