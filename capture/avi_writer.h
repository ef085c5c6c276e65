#pragma once
// TAviWriter: makes an AVI movie from pictures. For one movie: StartAvi, then
// AddFrame once per picture, then FinishAvi, then optionally AddSound.
// Frames are uncompressed ("DIB ") or Motion JPEG ("MJPG"), compressed while
// they are added or, in a second pass, once the movie is finished. The movie is
// written to a temporary file beside FileName and renamed into place when
// complete, sound included: every pass writes a temporary file of its own and
// one rename at the very end commits, so an existing movie of that name stays
// until a whole new one replaces it.
// The user is asked and told things through Dialogs, which the windows fill in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "capture/avi_muxer.h"
#include "platform/bitmap.h"

namespace pxv {

class TAtomicFile;
class TFrameMaker;

constexpr TFourCC kHandlerDIB = FourCC("DIB ");
constexpr TFourCC kHandlerMJPG = FourCC("MJPG");
// The compressor's quality on the Video for Windows scale: 0 to 10000, -1 for
// the compressor's default (85 for Motion JPEG).
constexpr int kDefaultQuality = -1;
constexpr int kDefaultJpegQuality = 85;

struct TCompressorChoice {
  TFourCC Handler = kHandlerDIB;
  int Quality = kDefaultQuality;
};
int JpegQualityOf(const TCompressorChoice& choice);

// Why a movie of width × height frames at that depth cannot be made, in the
// picture budget's words ("Frame too big: W x H pixels" for a frame over
// 1 GiB, whose chunk a segment cannot hold); empty when it can.
std::string FrameSizeRefusal(int width, int height, int bitDepth);

struct TAviWriterDialogs {
  // The compressor choice "ＡＶＩ圧縮方式選択"; false when cancelled.
  std::function<bool(TCompressorChoice&)> ChooseCompressor;
  // The save options of the second pass, preset to "DIB "; a choice left at
  // "DIB " (or a cancel) keeps the movie uncompressed.
  std::function<void(TCompressorChoice&)> SaveOptions;
  // The progress window "進行状況" of the second pass: shown, set to a
  // percentage (it lets messages run, so its "中断" can call RequestAbort), closed.
  std::function<void()> ProgressShow;
  std::function<void(int)> ProgressSet;
  std::function<void()> ProgressClose;
  // warning: a warning box; else a plain message box.
  std::function<void(const std::string&, bool warning)> Message;
};

class TAviWriter {
 public:
  TAviWriter();
  ~TAviWriter();

  std::string FileName;
  int Width = 320;
  int Height = 240;
  bool Compress = true;
  bool PreCompress = true;
  // The WAV file whose samples become the sound track ("音声を使用"); empty: none.
  std::string SoundFile;
  TAviWriterDialogs Dialogs;
  // Tests make movies of several segments with a small limit.
  std::uint64_t SegmentLimit = kAviSegmentLimit;

  int FrameRate() const { return frameRate_; }
  void SetFrameRate(int rate) { frameRate_ = rate < 1 ? 1 : rate > 30 ? 30 : rate; }
  int BitDepth() const { return bitDepth_; }
  void SetBitDepth(int bits) { bitDepth_ = bits == 24 ? 24 : 16; }

  // False when nothing more may be added; a message has been shown.
  bool StartAvi();
  bool ChooseCompressor();
  // False after a compression failure (message shown): only that frame is lost.
  bool AddFrame(const TBitmap& picture);
  // Completes the movie: the second pass when Compress is on and PreCompress
  // off (an abort there keeps the movie uncompressed), the sound track of
  // SoundFile, then the one rename over FileName. False when a sound file
  // cannot be read (message shown). Errors of writing propagate, naming the
  // movie and the system's reason (a full disk says so). Whenever it does not
  // commit, the old movie stays as it was and no temporary file is left.
  bool FinishAvi();
  // After a failure or an interrupt: the movie made so far is dropped and the
  // old movie stays. Never throws.
  void AbandonAvi() noexcept;

  // The "中断" of the second pass's progress window.
  void RequestAbort() { abortRequested_ = true; }
  bool Making() const { return muxer_ != nullptr; }

 private:
  void Tell(const std::string& message, bool warning = true) const;
  TAviVideoFormat VideoFormat() const;
  // Runs write; a write the file refused becomes EWriteError naming the movie
  // and the system's reason.
  void Writing(const TAtomicFile& file, const std::function<void()>& write) const;
  void Discard();
  void SecondPass();
  bool AddSound();

  int frameRate_ = 30;
  int bitDepth_ = 16;
  TCompressorChoice choice_;
  bool realCompressor_ = false;
  bool abortRequested_ = false;
  std::unique_ptr<TFrameMaker> frames_;
  std::unique_ptr<TAtomicFile> file_;
  std::unique_ptr<TAviMuxer> muxer_;
};

}  // namespace pxv
