#pragma once
// The one limit on pictures whose size comes from outside data (decoded files,
// plug-in blocks, scaling, scratch pictures, movie frames, scanned pages).
// Every allocation sized by such data asks here first, before any memory is
// requested, so a few hostile bytes can never make the program ask for
// gigabytes.
#include <cstdint>

namespace pxv {

// More pixels than this are refused whatever the memory: row and pixel
// arithmetic throughout the program is safe below it.
constexpr std::uint64_t kMaxPicturePixels = 0x7FFFFFFF;

// Three quarters of the machine's physical memory, read once (less within a
// TPictureBudgetScope).
std::uint64_t PictureBudgetBytes();

// Bytes of a picture of rows padded to 4 bytes, or UINT64_MAX when that does
// not fit in 64 bits.
std::uint64_t PictureBytes(std::uint64_t width, std::uint64_t height, int bitsPerPixel);

// True when a width × height picture of that depth may be allocated.
bool FitsPictureBudget(std::uint64_t width, std::uint64_t height, int bitsPerPixel);

// Throws EOutOfMemory("Image too big: W x H pixels") when the picture does not
// fit; the caller has changed nothing yet.
void CheckPictureBudget(std::uint64_t width, std::uint64_t height, int bitsPerPixel);

// The same refusal for a command that holds several pictures of width ×
// height at once (its result, an undo copy, a working surface): `bytes` is
// their sum (UINT64_MAX when it does not fit in 64 bits).
void CheckPictureBudgetBytes(std::uint64_t width, std::uint64_t height, std::uint64_t bytes);

// The same refusal, for a decoder whose library found the picture too big for
// what the budget left it.
[[noreturn]] void RaisePictureTooBig(std::uint64_t width, std::uint64_t height);

// The second rule, for decoders: a file can only be refused or decoded with
// memory in proportion to its bytes. Before allocating for a width × height
// picture, a decoder works out the fewest bytes its format could code that
// picture in (a hard lower bound of the format, never a guess) and passes it
// with the bytes it really has; when they are fewer this throws
// EInvalidGraphic("File too short for a W x H picture").
void CheckDataCanHold(std::uint64_t availableBytes, std::uint64_t leastBytes,
                      std::uint64_t width, std::uint64_t height);

// The most bytes deflate can expand one input byte into is a little over 1032;
// a zlib stream of n bytes therefore holds at most n * kMaxDeflateRatio bytes.
constexpr std::uint64_t kMaxDeflateRatio = 1033;

// The roads that decode files nobody asked to open (the list viewer's cells,
// the open dialog's preview, the file managers' thumbnailer) work under a
// smaller budget, so that a folder of downloaded files never costs gigabytes.
inline constexpr std::uint64_t kAutomaticPicturePixels = std::uint64_t(64) << 20;

// While it lives, every check made on this thread allows at most `pixels`
// pixels a picture and `pixels` × 4 bytes in all (never more than the whole
// budget); scopes nest, the smaller limit holding. It belongs to the thread
// that decodes, which is where decoders check before they allocate, also on
// the worker pool's threads. Plug-ins carry their own copy of these rules and
// keep the whole budget.
class TPictureBudgetScope {
 public:
  explicit TPictureBudgetScope(std::uint64_t pixels);
  ~TPictureBudgetScope();
  TPictureBudgetScope(const TPictureBudgetScope&) = delete;
  TPictureBudgetScope& operator=(const TPictureBudgetScope&) = delete;

 private:
  std::uint64_t previous_;
};

// For tests and tools that must show the refusal on a small machine: a budget
// of that many bytes replaces the physical-memory one (0 restores it).
void SetPictureBudgetBytesForTesting(std::uint64_t bytes);

}  // namespace pxv
