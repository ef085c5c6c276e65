#pragma once
// What one run of pixvane-convert is asked to do, and the table of its options.
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "colour/pixel_format.h"
#include "platform/bitmap.h"

namespace pxv::convert {

enum class TMode { Convert, Info, ListPlugIns, Thumbnail, Movie, Help, Version };

// --avi: the files become the frames of one movie, as the AVI creation dialog
// makes it.
struct TMovieOptions {
  std::string Out;
  int FrameRate = 24;
  int Width = 320, Height = 240;
  bool Mjpg = false;
  int BitDepth = 16;
  std::string Sound;  // empty: no sound track
  bool Given = false;  // a movie option appeared (they need --avi)
};

// A step between loading and saving (colour reductions, filters).
using TOperation = std::function<void(TBitmap&)>;

struct TConvertOptions {
  TMode Mode = TMode::Convert;
  // Overrides of the pxvn.ini settings; empty keeps the file's value.
  std::optional<int> Format;    // 0 BMP, 1 JPEG, 2 PNG, 3 MAG
  std::optional<int> Quality;   // JPEG 0..100 (also the movie's MJPG frames)
  std::optional<int> PNGLevel;  // 0 normal, 1 low, 2 high
  std::optional<bool> PNGAdaptive;  // --png-filter adaptive / none
  // BMP files in this storage format, as the BMP colour-reduction dialog writes
  // them; implies BMP output.
  std::optional<TPxPixelFormat> BMPTarget;
  std::string OutFolder;        // empty: beside each source
  std::string PlugInFolder;     // empty: the current folder
  int Jobs = 0;                 // 0: one per core
  int ThumbnailSize = 0;        // --thumbnail: the longer side at most
  bool StopOnError = false;
  bool Quiet = false;
  bool Verbose = false;
  std::vector<TOperation> Operations;  // in command-line order
  TMovieOptions Movie;
  std::vector<std::string> Files;  // the command line's, then those of --files-from
  std::string FilesFrom;            // --files-from: a file, or "-" for standard input
  bool NulSeparated = false;        // -0: that list is separated by NUL characters
};

// Wrong usage: the message goes to standard error and the run ends with status 2.
class EUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TArgumentKind { None, Text, Integer, Choice };

struct TChoice {
  const char* Word;
  int Value;
};

// The argument as the option's Apply receives it: Number is the parsed integer
// or the chosen word's value.
struct TOptionValue {
  std::string Text;
  int Number = 0;
};

// One row of the option table; parsing and --help follow it, so a new option
// or operation is one more row.
struct TOptionRow {
  char Short;        // 0: long form only
  const char* Long;
  TArgumentKind Kind;
  const char* ArgumentName;  // for Text and Integer ("DIR", "N")
  std::vector<TChoice> Choices;
  int Minimum = 0, Maximum = 0;  // Integer range
  const char* Help;
  std::function<void(TConvertOptions&, const TOptionValue&)> Apply;
};

std::span<const TOptionRow> OptionTable();

// Parses argv (argv[0] is the program name); raises EUsage.
TConvertOptions ParseCommandLine(int argc, char** argv);

// The --help text.
std::string HelpText();

}  // namespace pxv::convert
