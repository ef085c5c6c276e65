#include "capture/avi_writer.h"

#include <filesystem>
#include <optional>

#include "capture/avi_frames.h"
#include "capture/avi_reader.h"
#include "capture/avi_remux.h"
#include "capture/wav_reader.h"
#include "formats/jpeg_writer.h"
#include "platform/atomic_file.h"
#include "platform/file_stream.h"

namespace pxv {
namespace {

constexpr int kMaxFrameSide = 32767;  // the stream header's 16-bit frame rectangle
constexpr std::uint64_t kMaxFrameBytes = std::uint64_t(1) << 30;
constexpr int kUncompressedQuality = 10000;

}  // namespace

std::string FrameSizeRefusal(int width, int height, int bitDepth) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width < 1 || width > kMaxFrameSide || height < 1 || height > kMaxFrameSide)
    return "Frame size out of range: " + size;
  if (RawFrameBytes(width, height, bitDepth) > kMaxFrameBytes) return "Frame too big: " + size;
  return {};
}

int JpegQualityOf(const TCompressorChoice& choice) {
  if (choice.Quality < 0) return kDefaultJpegQuality;
  return std::min(choice.Quality, 10000) / 100;
}

TAviWriter::TAviWriter() = default;
TAviWriter::~TAviWriter() { Discard(); }

void TAviWriter::Tell(const std::string& message, bool warning) const {
  if (Dialogs.Message) Dialogs.Message(message, warning);
}

void TAviWriter::Discard() {
  muxer_.reset();
  file_.reset();  // removes the temporary file unless it was committed
  frames_.reset();
}

TAviVideoFormat TAviWriter::VideoFormat() const {
  const bool choosing = Compress && PreCompress;
  TAviVideoFormat video;
  video.Width = Width;
  video.Height = Height;
  video.FrameRate = std::uint32_t(frameRate_);
  video.Handler = choosing ? choice_.Handler : 0;
  video.Quality = choosing ? choice_.Quality : kUncompressedQuality;
  if (realCompressor_) {
    video.BitCount = 24;
    video.Compression = kHandlerMJPG;
    video.ImageSize = std::uint32_t(std::uint64_t(Width) * std::uint64_t(Height) * 3);
  } else {
    video.BitCount = bitDepth_;
    video.ImageSize = std::uint32_t(RawFrameBytes(Width, Height, bitDepth_));
  }
  return video;
}

bool TAviWriter::StartAvi() {
  Discard();
  choice_ = {};
  realCompressor_ = false;
  if (const std::string refusal = FrameSizeRefusal(Width, Height, bitDepth_); !refusal.empty()) {
    Tell(refusal);
    return false;
  }
  frames_ = std::make_unique<TFrameMaker>(Width, Height, bitDepth_);
  if (Compress && PreCompress && !ChooseCompressor()) {
    frames_.reset();
    return false;
  }
  try {
    file_ = std::make_unique<TAtomicFile>(FileName);
  } catch (const EStreamError&) {
    Discard();
    Tell("AVIﾌｧｲﾙを作成できませんでした.");
    return false;
  }
  try {
    muxer_ = std::make_unique<TAviMuxer>(file_->Stream(), VideoFormat(), std::nullopt, SegmentLimit);
  } catch (const EStreamError&) {
    Discard();
    Tell("VIDEOｽﾄﾘｰﾑを作成できませんでした.");
    return false;
  }
  return true;
}

bool TAviWriter::ChooseCompressor() {
  choice_ = {};
  if (!Dialogs.ChooseCompressor || !Dialogs.ChooseCompressor(choice_)) return false;
  realCompressor_ = choice_.Handler != kHandlerDIB;
  if (realCompressor_ && choice_.Handler != kHandlerMJPG) {
    Tell("フレームシーケンス圧縮のリソースが初期化出来ません.", false);
    return false;
  }
  return true;
}

bool TAviWriter::AddFrame(const TBitmap& picture) {
  if (!muxer_) return false;
  frames_->Draw(picture);
  if (!realCompressor_) {
    Writing(*file_, [&] { muxer_->AddVideoFrame(frames_->RawFrame()); });
    return true;
  }
  std::vector<std::uint8_t> jpeg;
  try {
    jpeg = frames_->JpegFrame(JpegQualityOf(choice_));
  } catch (const EJPEGWriteError&) {
    Tell("フレームシーケンス圧縮が出来ませんでした.", false);
    return false;
  }
  Writing(*file_, [&] { muxer_->AddVideoFrame(jpeg); });
  return true;
}

void TAviWriter::Writing(const TAtomicFile& file, const std::function<void()>& write) const {
  try {
    write();
  } catch (const EWriteError&) {
    throw EWriteError("Cannot write file \"" + FileName + "\". " + file.WriteFailure());
  }
}

bool TAviWriter::FinishAvi() {
  if (!muxer_) return false;
  try {
    Writing(*file_, [&] { muxer_->Finish(); });
    muxer_.reset();
    if (Compress && !PreCompress) SecondPass();
    if (!SoundFile.empty() && !AddSound()) {
      Discard();
      return false;
    }
    file_->Commit();
  } catch (...) {
    Discard();
    throw;
  }
  Discard();
  return true;
}

void TAviWriter::AbandonAvi() noexcept { Discard(); }

void TAviWriter::SecondPass() {
  TStream& in = file_->Stream();
  TAviContents contents;
  try {
    contents = ReadAviContents(in);
  } catch (const Exception&) {
    contents.Video.Compression = ~0u;
  }
  if (contents.Video.Compression != 0) {
    Tell("AVIｽﾄﾘｰﾑを開けませんでした.");
    return;
  }
  TCompressorChoice options;
  if (Dialogs.SaveOptions) Dialogs.SaveOptions(options);
  if (options.Handler != kHandlerMJPG) return;  // "DIB ": the movie stays uncompressed

  TRemuxJob job;
  job.Video = contents.Video;
  job.Video.BitCount = 24;
  job.Video.Compression = kHandlerMJPG;
  job.Video.Handler = 0;
  job.Video.ImageSize = std::uint32_t(std::uint64_t(job.Video.Width) * std::uint64_t(job.Video.Height) * 3);
  job.SegmentLimit = SegmentLimit;
  auto compressed = std::make_unique<TAtomicFile>(FileName);
  abortRequested_ = false;
  if (Dialogs.ProgressShow) Dialogs.ProgressShow();
  bool done = false;
  try {
    TFrameMaker frames(contents.Video.Width, contents.Video.Height, contents.Video.BitCount);
    const int quality = JpegQualityOf(options);
    const std::uint64_t rawBytes = RawFrameBytes(contents.Video.Width, contents.Video.Height, contents.Video.BitCount);
    job.ConvertFrame = [&](std::span<const std::uint8_t> raw) {
      if (raw.size() != rawBytes) throw EAviReadError("AVI file damaged: frame size");
      RawFrameToPicture(raw, frames.Work());
      return frames.JpegFrame(quality);
    };
    job.Progress = [&](int percent) {
      if (Dialogs.ProgressSet) Dialogs.ProgressSet(percent);
      return !abortRequested_;
    };
    Writing(*compressed, [&] { done = RemuxMovie(in, contents, job, compressed->Stream()); });
  } catch (const EWriteError&) {
    // The disk refused: the whole movie fails, not only its compression.
    if (Dialogs.ProgressClose) Dialogs.ProgressClose();
    throw;
  } catch (const Exception&) {
    done = false;
  }
  if (Dialogs.ProgressClose) Dialogs.ProgressClose();
  // An abort (or a frame that could not be compressed) keeps the uncompressed movie.
  if (!done) Tell("圧縮ＡＶＩファイル作成を中断しました.");
  else file_ = std::move(compressed);
}

bool TAviWriter::AddSound() {
  std::optional<TFileReadStream> wave;
  std::error_code error;
  try {
    if (std::filesystem::is_regular_file(SoundFile, error)) wave.emplace(SoundFile);
  } catch (const EStreamError&) {
  }
  if (!wave) {
    Tell("指定の音声ファイルが見つかりません.");
    return false;
  }
  std::optional<TWaveReader> sound;
  try {
    sound.emplace(*wave);
  } catch (const EStreamError&) {
    Tell("指定された音声ﾌｧｲﾙが解析出来ません.");
    return false;
  } catch (const EWaveError& refused) {
    Tell(refused.what());
    return false;
  }
  TStream& in = file_->Stream();
  TAviContents contents;
  try {
    contents = ReadAviContents(in);
  } catch (const Exception&) {
    Tell("AVIﾌｧｲﾙを開けませんでした.");
    return false;
  }
  TRemuxJob job;
  job.Video = contents.Video;
  job.Sound = &*sound;
  job.SegmentLimit = SegmentLimit;
  auto withSound = std::make_unique<TAtomicFile>(FileName);
  Writing(*withSound, [&] { RemuxMovie(in, contents, job, withSound->Stream()); });
  file_ = std::move(withSound);
  return true;
}

}  // namespace pxv
