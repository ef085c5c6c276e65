// pixvane-convert: Pixvane's loading and saving road without the window.
#include <cstdio>

#include "tools/convert/convert_options.h"
#include "platform/interrupt_cleanup.h"
#include "tools/convert/run_modes.h"

int main(int argc, char** argv) {
  using namespace pxv::convert;
  pxv::RemoveTemporaryFilesOnInterrupt();
  try {
    const TConvertOptions options = ParseCommandLine(argc, argv);
    switch (options.Mode) {
      case TMode::Help: std::fputs(HelpText().c_str(), stdout); return 0;
      case TMode::Version: std::puts("pixvane-convert " PIXVANE_VERSION); return 0;
      case TMode::Info: return RunInfo(options);
      case TMode::ListPlugIns: return RunListPlugIns(options);
      case TMode::Thumbnail: return RunThumbnail(options);
      case TMode::Movie: return RunMovie(options);
      case TMode::Convert: return RunConversion(options);
    }
  } catch (const EUsage& usage) {
    std::fprintf(stderr, "pixvane-convert: %s\nTry 'pixvane-convert --help' for more information.\n",
                 usage.what());
    return 2;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pixvane-convert: %s\n", failure.what());
    return 1;
  }
  return 0;
}
