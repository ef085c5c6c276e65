#include "tools/convert/convert_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "colour/colour_reduction_commands.h"
#include "formats/output_formats.h"
#include "tools/convert/name_list.h"

namespace pxv::convert {

namespace {

const char* ModeOption(TMode mode) {
  switch (mode) {
    case TMode::Info: return "--info";
    case TMode::ListPlugIns: return "--list-plugins";
    case TMode::Thumbnail: return "--thumbnail";
    case TMode::Movie: return "--avi";
    default: return "";
  }
}

void SetMode(TConvertOptions& options, TMode mode) {
  // --help and --version win over everything; the other modes exclude each other.
  if (options.Mode == TMode::Help || options.Mode == TMode::Version) return;
  if (mode != TMode::Help && mode != TMode::Version && options.Mode != TMode::Convert &&
      options.Mode != mode)
    throw EUsage(std::string(ModeOption(options.Mode)) + " and " + ModeOption(mode) + " cannot be used together");
  options.Mode = mode;
}

// "WxH", each side 1 to 32767.
void SetFrameSize(TMovieOptions& movie, const std::string& text) {
  const std::size_t x = text.find_first_of("xX");
  int sides[2] = {0, 0};
  bool ok = x != std::string::npos;
  const std::string parts[2] = {text.substr(0, x), ok ? text.substr(x + 1) : std::string()};
  for (int i = 0; ok && i < 2; ++i) {
    const char* end = parts[i].data() + parts[i].size();
    auto [next, error] = std::from_chars(parts[i].data(), end, sides[i]);
    ok = !parts[i].empty() && error == std::errc() && next == end && sides[i] >= 1 && sides[i] <= 32767;
  }
  if (!ok) throw EUsage("--size: '" + text + "' is not WIDTHxHEIGHT with sides from 1 to 32767");
  movie.Width = sides[0];
  movie.Height = sides[1];
  movie.Given = true;
}

// The palette menu's reductions; "full" is its full-colour command, which
// changes the bitmap's own depth.
TOperation PaletteMenuReduction(int choice) {
  if (choice < 0) return [](TBitmap& picture) { picture.SetPixelFormat(TPixelFormat::pf24bit); };
  return [format = TPxPixelFormat(choice)](TBitmap& picture) { ReducePicture(picture, format); };
}

// "--to": each output format by its name and, where it differs, by its
// extension, lower-cased ("jpeg", "jpg").
std::vector<TChoice> OutputFormatChoices() {
  static const std::vector<std::pair<std::string, int>> words = [] {
    std::vector<std::pair<std::string, int>> list;
    const auto lower = [](std::string word) {
      std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      return word;
    };
    const auto formats = OutputFormats();
    for (std::size_t i = 0; i < formats.size(); ++i) {
      const std::string name = lower(formats[i].Name), extension = lower(formats[i].Extension + 1);
      list.emplace_back(name, int(i));
      if (extension != name) list.emplace_back(extension, int(i));
    }
    return list;
  }();
  std::vector<TChoice> choices;
  for (const auto& [word, index] : words) choices.push_back({word.c_str(), index});
  return choices;
}

// ".BMP, .JPG, ...": the extensions the output formats give.
std::string OutputExtensionList() {
  std::string list;
  for (const TOutputFormat& format : OutputFormats()) list += (list.empty() ? "" : ", ") + std::string(format.Extension);
  return list;
}

const std::vector<TOptionRow>& Table() {
  static const std::vector<TOptionRow> table = {
      {'t', "to", TArgumentKind::Choice, nullptr, OutputFormatChoices(), 0, 0,
       "output format (default: BO_TYPE of pxvn.ini, else bmp)",
       [](TConvertOptions& o, const TOptionValue& v) { o.Format = v.Number; }},
      {'Q', "quality", TArgumentKind::Integer, "N", {}, 0, 100,
       "JPEG quality from 0 to 100 (default: BO_ComB, else 75)",
       [](TConvertOptions& o, const TOptionValue& v) { o.Quality = v.Number; }},
      {'p', "png", TArgumentKind::Choice, nullptr, {{"normal", 0}, {"low", 1}, {"high", 2}}, 0, 0,
       "PNG compression: zlib's default, level 1 or level 9 (default: BO_ComA, else normal)",
       [](TConvertOptions& o, const TOptionValue& v) { o.PNGLevel = v.Number; }},
      {'F', "png-filter", TArgumentKind::Choice, nullptr, {{"none", 0}, {"adaptive", 1}}, 0, 0,
       "PNG row filters: none, or for truecolour each row's best (default: PNGFilter, else none)",
       [](TConvertOptions& o, const TOptionValue& v) { o.PNGAdaptive = v.Number == 1; }},
      {'b', "bmp", TArgumentKind::Choice, nullptr,
       {{"24", int(TPxPixelFormat::pxPf24Bit)},
        {"8", int(TPxPixelFormat::pxPf8Bit)},
        {"8rle", int(TPxPixelFormat::pxPf8BitRLE)},
        {"4", int(TPxPixelFormat::pxPf4Bit)},
        {"4rle", int(TPxPixelFormat::pxPf4BitRLE)},
        {"1", int(TPxPixelFormat::pxPf1Bit)}},
       0, 0,
       "write BMP files of this depth as the BMP colour-reduction dialog does (colours by the "
       "5-6-5 histogram, RLE compressed for 8rle and 4rle, only pure white stays white at 1 bit)",
       [](TConvertOptions& o, const TOptionValue& v) { o.BMPTarget = TPxPixelFormat(v.Number); }},
      {'r', "reduce", TArgumentKind::Choice, nullptr,
       {{"256", int(TPxPixelFormat::pxPf8Bit)},
        {"16", int(TPxPixelFormat::pxPf4Bit)},
        {"halftone", int(TPxPixelFormat::pxPfHalftone)},
        {"mono", int(TPxPixelFormat::pxPfHalftoneBW)},
        {"full", -1}},
       0, 0,
       "change the colours as the palette menu does before saving: 256 or 16 colours (by the "
       "decision tree), the 215-colour or black-and-white halftone, or full colour; may be "
       "given more than once",
       [](TConvertOptions& o, const TOptionValue& v) { o.Operations.push_back(PaletteMenuReduction(v.Number)); }},
      {'o', "out", TArgumentKind::Text, "DIR", {}, 0, 0,
       "write the pictures into the folder DIR instead of beside their sources",
       [](TConvertOptions& o, const TOptionValue& v) { o.OutFolder = v.Text; }},
      {'P', "plugins", TArgumentKind::Text, "DIR", {}, 0, 0,
       "load the decoder plug-ins (*.SPI) of DIR instead of the current folder's",
       [](TConvertOptions& o, const TOptionValue& v) { o.PlugInFolder = v.Text; }},
      {'j', "jobs", TArgumentKind::Integer, "N", {}, 1, 1024,
       "convert N files at a time (default: one per processor core)",
       [](TConvertOptions& o, const TOptionValue& v) { o.Jobs = v.Number; }},
      {'e', "stop-on-error", TArgumentKind::None, nullptr, {}, 0, 0,
       "start no further file after the first one that fails",
       [](TConvertOptions& o, const TOptionValue&) { o.StopOnError = true; }},
      {'q', "quiet", TArgumentKind::None, nullptr, {}, 0, 0,
       "show no progress line, only the error lines",
       [](TConvertOptions& o, const TOptionValue&) { o.Quiet = true; o.Verbose = false; }},
      {'v', "verbose", TArgumentKind::None, nullptr, {}, 0, 0,
       "print a line for every file written",
       [](TConvertOptions& o, const TOptionValue&) { o.Verbose = true; o.Quiet = false; }},
      {0, "avi", TArgumentKind::Text, "OUT.avi", {}, 0, 0,
       "make one AVI movie OUT.avi of the FILEs, one frame each in command-line order, as "
       "the AVI creation dialog makes it",
       [](TConvertOptions& o, const TOptionValue& v) { SetMode(o, TMode::Movie); o.Movie.Out = v.Text; }},
      {0, "fps", TArgumentKind::Integer, "N", {}, 1, 30, "the movie's frames per second (default 24)",
       [](TConvertOptions& o, const TOptionValue& v) { o.Movie.FrameRate = v.Number; o.Movie.Given = true; }},
      {0, "size", TArgumentKind::Text, "WxH", {}, 0, 0,
       "the movie's frame size; each picture is stretched over it (default 320x240)",
       [](TConvertOptions& o, const TOptionValue& v) { SetFrameSize(o.Movie, v.Text); }},
      {0, "codec", TArgumentKind::Choice, nullptr, {{"dib", 0}, {"mjpg", 1}}, 0, 0,
       "uncompressed frames, or Motion JPEG at --quality (default dib; MJPG quality 85)",
       [](TConvertOptions& o, const TOptionValue& v) { o.Movie.Mjpg = v.Number == 1; o.Movie.Given = true; }},
      {0, "bits", TArgumentKind::Choice, nullptr, {{"16", 16}, {"24", 24}}, 0, 0,
       "the movie's colour depth (default 16: 5-5-5)",
       [](TConvertOptions& o, const TOptionValue& v) { o.Movie.BitDepth = v.Number; o.Movie.Given = true; }},
      {0, "sound", TArgumentKind::Text, "FILE.wav", {}, 0, 0,
       "add the samples of a WAV file to the movie as its sound track",
       [](TConvertOptions& o, const TOptionValue& v) { o.Movie.Sound = v.Text; o.Movie.Given = true; }},
      {0, "files-from", TArgumentKind::Text, "LIST", {}, 0, 0,
       "read more FILEs from the file LIST, one name per line, or from standard input when LIST "
       "is -; "
       "the whole list is one run",
       [](TConvertOptions& o, const TOptionValue& v) { o.FilesFrom = v.Text; }},
      {'0', "null", TArgumentKind::None, nullptr, {}, 0, 0,
       "the names of --files-from are separated by NUL characters (find -print0)",
       [](TConvertOptions& o, const TOptionValue&) { o.NulSeparated = true; }},
      {'i', "info", TArgumentKind::None, nullptr, {}, 0, 0,
       "print size, colour depth and format of each FILE instead of converting",
       [](TConvertOptions& o, const TOptionValue&) { SetMode(o, TMode::Info); }},
      {'l', "list-plugins", TArgumentKind::None, nullptr, {}, 0, 0,
       "print the loaded decoder plug-ins and the open dialog's filter string",
       [](TConvertOptions& o, const TOptionValue&) { SetMode(o, TMode::ListPlugIns); }},
      {0, "thumbnail", TArgumentKind::Integer, "SIZE", {}, 1, 4096,
       "write a PNG thumbnail of the one FILE, at most SIZE pixels on its longer side, to the "
       "file named after it (a freedesktop thumbnailer: --thumbnail SIZE IN OUT)",
       [](TConvertOptions& o, const TOptionValue& v) {
         SetMode(o, TMode::Thumbnail);
         o.ThumbnailSize = v.Number;
       }},
      {'h', "help", TArgumentKind::None, nullptr, {}, 0, 0, "print this help and exit",
       [](TConvertOptions& o, const TOptionValue&) { SetMode(o, TMode::Help); }},
      {'V', "version", TArgumentKind::None, nullptr, {}, 0, 0, "print the version and exit",
       [](TConvertOptions& o, const TOptionValue&) { SetMode(o, TMode::Version); }},
  };
  return table;
}

std::string ChoiceList(const TOptionRow& row, const char* separator) {
  std::string words;
  for (const TChoice& choice : row.Choices) {
    if (!words.empty()) words += separator;
    words += choice.Word;
  }
  return words;
}

std::string Display(const TOptionRow& row) { return std::string("--") + row.Long; }

TOptionValue ParseArgument(const TOptionRow& row, const std::string& text) {
  TOptionValue value{text, 0};
  if (row.Kind == TArgumentKind::Choice) {
    for (const TChoice& choice : row.Choices)
      if (text == choice.Word) {
        value.Number = choice.Value;
        return value;
      }
    throw EUsage(Display(row) + ": '" + text + "' is not one of " + ChoiceList(row, ", "));
  }
  if (row.Kind == TArgumentKind::Integer) {
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value.Number);
    if (text.empty() || error != std::errc() || next != end || value.Number < row.Minimum ||
        value.Number > row.Maximum)
      throw EUsage(Display(row) + ": '" + text + "' is not a number from " +
                   std::to_string(row.Minimum) + " to " + std::to_string(row.Maximum));
  }
  return value;
}

const TOptionRow* FindLong(std::string_view name) {
  for (const TOptionRow& row : Table())
    if (name == row.Long) return &row;
  return nullptr;
}

const TOptionRow* FindShort(char letter) {
  for (const TOptionRow& row : Table())
    if (row.Short != 0 && row.Short == letter) return &row;
  return nullptr;
}

void CheckConsistency(const TConvertOptions& options) {
  if (options.Mode == TMode::Help || options.Mode == TMode::Version) return;
  if (options.NulSeparated && options.FilesFrom.empty()) throw EUsage("-0 needs --files-from");
  if (options.BMPTarget && options.Format && *options.Format != kBMPFormat)
    throw EUsage("--bmp writes BMP files and cannot be used with another --to");
  if (options.Movie.Given && options.Mode != TMode::Movie)
    throw EUsage("--fps, --size, --codec, --bits and --sound need --avi");
  if (options.Mode == TMode::Movie && (options.Format || options.BMPTarget || !options.OutFolder.empty()))
    throw EUsage("--avi writes a movie and cannot be used with --to, --bmp or --out");
  if (options.Mode == TMode::ListPlugIns) {
    if (!options.Files.empty()) throw EUsage("--list-plugins takes no files");
  } else if (options.Mode == TMode::Thumbnail) {
    if (options.Files.size() != 2) throw EUsage("--thumbnail takes one FILE and the thumbnail's name");
  } else if (options.Files.empty()) {
    throw EUsage("no files given");
  }
}

}  // namespace

std::span<const TOptionRow> OptionTable() { return Table(); }

TConvertOptions ParseCommandLine(int argc, char** argv) {
  TConvertOptions options;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The argument of an option: the rest of the word, else the next word.
    auto takeArgument = [&](const TOptionRow& row, std::string inlineText, bool hasInline) {
      if (hasInline) return inlineText;
      if (i + 1 >= argc) throw EUsage(Display(row) + " needs an argument");
      return std::string(argv[++i]);
    };
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      options.Files.push_back(arg);  // "-" alone is a file name too
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
      const TOptionRow* row = FindLong(name);
      if (row == nullptr) throw EUsage("unknown option '--" + name + "'");
      const bool hasInline = equals != std::string::npos;
      if (row->Kind == TArgumentKind::None) {
        if (hasInline) throw EUsage(Display(*row) + " takes no argument");
        row->Apply(options, {});
      } else {
        const std::string text =
            takeArgument(*row, hasInline ? arg.substr(equals + 1) : std::string(), hasInline);
        row->Apply(options, ParseArgument(*row, text));
      }
    } else {
      // A bundle of short options: switches until one that takes an argument.
      for (std::size_t k = 1; k < arg.size(); ++k) {
        const TOptionRow* row = FindShort(arg[k]);
        if (row == nullptr) throw EUsage(std::string("unknown option '-") + arg[k] + "'");
        if (row->Kind == TArgumentKind::None) {
          row->Apply(options, {});
          continue;
        }
        const bool hasInline = k + 1 < arg.size();
        const std::string text = takeArgument(*row, arg.substr(k + 1), hasInline);
        row->Apply(options, ParseArgument(*row, text));
        break;
      }
    }
  }
  if (!options.FilesFrom.empty() && options.Mode != TMode::Help && options.Mode != TMode::Version) {
    std::vector<std::string> listed = ReadNameList(options.FilesFrom, options.NulSeparated);
    options.Files.insert(options.Files.end(), std::make_move_iterator(listed.begin()),
                         std::make_move_iterator(listed.end()));
  }
  CheckConsistency(options);
  return options;
}

std::string HelpText() {
  std::string text =
      "Usage: pixvane-convert [OPTION]... FILE...\n"
      "       pixvane-convert [OPTION]... --files-from LIST|- [-0] [FILE]...\n"
      "       pixvane-convert --info FILE...\n"
      "       pixvane-convert --list-plugins [--plugins DIR]\n"
      "       pixvane-convert --avi OUT.avi [--fps N] [--size WxH] [--codec dib|mjpg]\n"
      "                       [--bits 16|24] [--sound FILE.wav] FILE...\n"
      "Converts picture files as Pixvane's batch conversion does. Each FILE is read\n"
      "by its extension (BMP, JPEG and PNG built in, other formats through the decoder\n"
      "plug-ins) and written beside it, or into --out DIR, with the output format's\n"
      "extension (" + OutputExtensionList() + "). The settings of pxvn.ini in the current\n"
      "folder give the defaults; the options override them.\n\n";
  constexpr std::size_t kColumn = 30, kWidth = 79;
  for (const TOptionRow& row : Table()) {
    std::string line = row.Short != 0 ? std::string("  -") + row.Short + ", " : "      ";
    line += Display(row);
    if (row.Kind == TArgumentKind::Choice) line += "=" + ChoiceList(row, "|");
    else if (row.Kind != TArgumentKind::None) line += std::string("=") + row.ArgumentName;
    if (line.size() >= kColumn) {
      text += line + "\n";
      line.clear();
    }
    // The help words, wrapped in their column.
    std::string_view words = row.Help;
    while (!words.empty()) {
      line.resize(kColumn, ' ');
      std::size_t take = words.size();
      if (kColumn + take > kWidth) take = std::min(words.rfind(' ', kWidth - kColumn), words.size());
      text += line + std::string(words.substr(0, take)) + "\n";
      words.remove_prefix(std::min(words.size(), take + 1));
      line.clear();
    }
  }
  text +=
      "\n"
      "A file from which no picture is decoded (a format no plug-in reads, a missing\n"
      "file) is reported and nothing is written for it.\n"
      "When some files fail, the last line says how many: \"pixvane-convert: N of M\n"
      "files failed\".\n"
      "Exit status: 0 when every file was converted, 1 when some failed, 2 for wrong\n"
      "usage.\n";
  return text;
}

}  // namespace pxv::convert
