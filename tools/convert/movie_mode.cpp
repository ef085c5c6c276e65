// pixvane-convert --avi: the files as the frames of one movie, through the
// same TAviWriter as the AVI creation dialog, with the dialog's questions
// answered by the options.
#include <cstdio>

#include "capture/avi_writer.h"
#include "input/loader.h"
#include "input/plugin_host.h"
#include "platform/file_names.h"
#include "tools/convert/convert_file.h"
#include "tools/convert/run_modes.h"

namespace pxv::convert {
namespace {

void PrintError(const std::string& file, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", DisplayFileName(file).toStdString().c_str(), message.c_str());
}

}  // namespace

int RunMovie(const TConvertOptions& options) {
  const TMovieOptions& movie = options.Movie;
  ReadLoadSettings();
  TSpiPlugIn host;
  LoadPlugIns(host, options);
  TLoadContext context;
  context.PlugIns = &host;

  TAviWriter writer;
  writer.FileName = movie.Out;
  writer.Width = movie.Width;
  writer.Height = movie.Height;
  writer.Compress = movie.Mjpg;
  writer.PreCompress = true;
  writer.SetFrameRate(movie.FrameRate);
  writer.SetBitDepth(movie.BitDepth);
  writer.Dialogs.ChooseCompressor = [&](TCompressorChoice& choice) {
    choice.Handler = kHandlerMJPG;
    choice.Quality = options.Quality ? *options.Quality * 100 : kDefaultQuality;
    return true;
  };
  int status = 0;
  writer.Dialogs.Message = [&](const std::string& message, bool) {
    PrintError(movie.Out, message);
    status = 1;
  };
  writer.SoundFile = movie.Sound;
  if (!writer.StartAvi()) return 1;

  // One picture for the whole run: a file that decodes to nothing repeats the
  // previous frame, as in the dialog. Whatever stops the run leaves the old
  // movie as it was.
  TBitmap picture;
  bool anyPicture = false;
  for (const std::string& file : options.Files) {
    try {
      if (const auto failure = LoadForRun(file, picture, context)) {
        PrintError(file, *failure);
        status = 1;
      } else {
        anyPicture = true;
      }
    } catch (const std::exception& failure) {
      writer.AbandonAvi();
      PrintError(file, failure.what());
      return 1;
    }
    try {
      writer.AddFrame(picture);
    } catch (const std::exception& failure) {
      writer.AbandonAvi();
      PrintError(movie.Out, failure.what());
      return 1;
    }
  }
  if (!anyPicture) {
    writer.AbandonAvi();
    PrintError(movie.Out, "not written: no picture could be read");
    return 1;
  }
  try {
    if (!writer.FinishAvi()) return 1;
  } catch (const std::exception& failure) {
    PrintError(movie.Out, failure.what());
    return 1;
  }
  return status;
}

}  // namespace pxv::convert
