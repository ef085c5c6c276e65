#include "tools/convert/run_modes.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "colour/colour_reduction_commands.h"
#include "formats/conversion_targets.h"
#include "formats/format_table.h"
#include "formats/output_formats.h"
#include "formats/settings_file.h"
#include "input/loader.h"
#include "input/picture_shape.h"
#include "input/plugin_folders.h"
#include "input/plugin_host.h"
#include "platform/atomic_file.h"
#include "platform/file_names.h"
#include "tools/convert/convert_file.h"
#include "tools/convert/job_runner.h"

namespace pxv::convert {

namespace fs = std::filesystem;

void LoadPlugIns(TSpiPlugIn& host, const TConvertOptions& options) {
  std::error_code error;
  if (!options.PlugInFolder.empty() && !fs::is_directory(options.PlugInFolder, error))
    throw EUsage("--plugins: '" + options.PlugInFolder + "' is not a folder");
  if (options.PlugInFolder.empty())
    LoadPlugInFolders(host, fs::current_path().string());
  else
    host.LoadPlugIns((fs::path(options.PlugInFolder) / "*.SPI").string());
}

void ReadLoadSettings() { SetOrientOnLoad(ReadOrientSetting((fs::current_path() / "pxvn.ini").string())); }

namespace {

TSettingsValues RunSettings(const TConvertOptions& options) {
  TSettingsValues settings = SettingsAtStart((fs::current_path() / "pxvn.ini").string());
  if (options.Format) settings.boType = *options.Format;
  if (options.Quality) settings.boComB = *options.Quality;
  if (options.PNGLevel) settings.boComA = *options.PNGLevel;
  if (options.PNGAdaptive) settings.pngAdaptive = *options.PNGAdaptive;
  if (options.BMPTarget) {
    settings.boType = kBMPFormat;
    settings.bmpChk = true;
  }
  if (FindOutputFormat(settings.boType) == nullptr)
    throw EUsage("pxvn.ini: BO_TYPE=" + std::to_string(settings.boType) +
                 " names no output format; choose one with --to");
  return settings;
}

// The last line of a run with failures, for scripts that run many converters
// and read only the end; returns the exit status.
int ReportFailures(int total, int succeeded, int failed) {
  const int notStarted = total - succeeded - failed;
  if (failed > 0 || notStarted > 0)
    std::fprintf(stderr, "pixvane-convert: %d of %d files failed%s\n", failed, total,
                 notStarted > 0 ? (", " + std::to_string(notStarted) + " not started").c_str() : "");
  return succeeded == total ? 0 : 1;
}

// One job per core this process may run on (a container or taskset may allow
// fewer than the machine has).
int Threads(const TConvertOptions& options) {
  if (options.Jobs > 0) return options.Jobs;
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
  return std::max(1, int(std::thread::hardware_concurrency()));
}

}  // namespace

int RunConversion(const TConvertOptions& options) {
  std::error_code error;
  if (!options.OutFolder.empty() && !fs::is_directory(options.OutFolder, error))
    throw EUsage("--out: '" + options.OutFolder + "' is not a folder");
  const TSettingsValues settings = RunSettings(options);
  ReadLoadSettings();
  TSpiPlugIn host;
  LoadPlugIns(host, options);

  TConversion conversion;
  conversion.Load.PlugIns = &host;
  // No colour-reduction dialog on the command line: BMP pictures are written at
  // the depth they have in memory, whatever BMPChk says, unless --bmp chooses
  // the dialog's depth.
  conversion.Save.Settings = &settings;
  if (options.BMPTarget)
    conversion.Save.BMPColourDialog = [format = *options.BMPTarget](const TBitmap& picture, const std::string& target) {
      WriteFileAtomically(target, [&](TStream& out) { SaveReducedBMP(picture, format, out); });
      return true;
    };
  conversion.Format = settings.boType;
  conversion.OutFolder = options.OutFolder;
  conversion.Operations = options.Operations;

  const std::vector<TJob> jobs = PlanJobs(options.Files, options.OutFolder);
  const std::vector<TPlannedTarget> targets = PlanConversionTargets(options.Files, conversion.Format, options.OutFolder);
  TProgressReport report(options.Files, !options.Quiet && isatty(STDERR_FILENO), options.Verbose);
  TTargetClaims claims;
  const auto shown = [&](const std::string& path) { return DisplayFileName(path).toStdString(); };
  std::atomic<int> converted = 0, failed = 0;
  // Jobs that share a target run one after the other (PlanJobs), so the first
  // of them in the list claims it first.
  RunJobs(jobs, Threads(options), options.StopOnError, [&](int index) {
    report.Started(index);
    const TPlannedTarget& planned = targets[std::size_t(index)];
    const auto claimTarget = [&]() -> std::optional<std::string> {
      if (const auto taker = claims.Claim(planned.Target, std::size_t(index)))
        return TakenTargetMessage(shown(planned.Target), shown(options.Files[*taker]));
      return std::nullopt;
    };
    TFileResult result =
        planned.CollidesWithInput
            ? TFileResult{false, InputCollisionMessage(shown(planned.Target),
                                                       shown(options.Files[*planned.CollidesWithInput]))}
            : ConvertFile(options.Files[std::size_t(index)], conversion, claimTarget);
    const bool ok = result.Converted;
    ++(ok ? converted : failed);
    report.Finished(index, std::move(result));
    return ok;
  });
  report.Close();
  return ReportFailures(int(options.Files.size()), converted, failed);
}

int RunInfo(const TConvertOptions& options) {
  ReadLoadSettings();
  TSpiPlugIn host;
  LoadPlugIns(host, options);
  TLoadContext context;
  context.PlugIns = &host;
  int failed = 0;
  bool first = true;
  for (const std::string& file : options.Files) {
    try {
      // The header is enough: the picture itself is never decoded for these lines.
      std::optional<std::string> failure = UnreadableReason(file);
      const std::optional<TPictureShape> shape = failure ? std::nullopt : ReadPictureShape(file, context);
      if (!failure && !shape) failure = NotDecodedMessage(file, context);
      if (failure) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), failure->c_str());
        ++failed;
        continue;
      }
      // The lines of the image information window.
      std::printf("%s画像名: %s\nサイズ: %dx%d\n色数: %s\nデータ情報: %s\n", first ? "" : "\n",
                  file.c_str(), shape->Width, shape->Height, ColourDepthText(shape->Format).c_str(),
                  FormatDescription(LowerExtension(file)).c_str());
      first = false;
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), failure.what());
      ++failed;
    }
  }
  const int total = int(options.Files.size());
  return ReportFailures(total, total - failed, failed);
}

int RunListPlugIns(const TConvertOptions& options) {
  TSpiPlugIn host;
  LoadPlugIns(host, options);
  for (int i = 0; i < host.Count(); ++i) {
    const TPlugInEntry& entry = *host.PlugInAt(i);
    std::printf("%s\n  format: %s\n  mask:   %s\n  name:   %s\n", entry.FileName.c_str(),
                entry.FormatName.c_str(), entry.FilterMask.c_str(), entry.PlugInName.c_str());
  }
  std::printf("filter: %s\n", host.Filter().c_str());
  return 0;
}

}  // namespace pxv::convert
