#pragma once
// One file of a conversion run: loaded as the program loads it, written as the
// program's batch conversion writes it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/saver.h"
#include "input/loader.h"
#include "tools/convert/convert_options.h"
#include "tools/convert/progress_report.h"

namespace pxv::convert {

// Shared by every job of a run and only read while the jobs run.
struct TConversion {
  TLoadContext Load;
  TSaveContext Save;
  int Format = 0;
  std::string OutFolder;  // empty: beside the source
  std::vector<TOperation> Operations;
};

// Never throws: a failure comes back as the error line's message. A file from
// which no picture was decoded is never written; nor is one whose target
// `claimTarget`, asked once the picture is there, refuses with a message.
TFileResult ConvertFile(const std::string& source, const TConversion& conversion,
                        const std::function<std::optional<std::string>()>& claimTarget);

// Why the file cannot be handed to a decoder at all ("file not found", "is a
// folder", "could not be read: <reason>"), or nothing when it can.
std::optional<std::string> UnreadableReason(const std::string& source);

// The message for a readable file LoadByExtension decoded nothing from: "the
// plug-in <file> could not decode it" when a plug-in took it and failed, else
// "no decoder reads this file".
std::string NotDecodedMessage(const std::string& source, const TLoadContext& load);

// Loads the file as the program does; when no picture came, the message of
// its error line (decoder failures are thrown as the decoder's errors).
std::optional<std::string> LoadForRun(const std::string& source, TBitmap& picture, const TLoadContext& load);

}  // namespace pxv::convert
