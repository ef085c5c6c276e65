#pragma once
// Where a conversion run writes each of its files, and which of those targets
// must not be written. Targets are the exact names SaveByFormat builds (the
// extension replaced; Linux names are case-sensitive, so cat.bmp becomes
// cat.BMP beside it). A run never writes over a file that is another input of
// the same run: converting a.png and a.PNG to PNG would replace the picture
// a.PNG before it was read. Nor does it write one target twice: the first
// input that writes a target takes it, and a later input of the run whose
// target is taken (hopper.tif and hopper.dds both become hopper.PNG) writes
// nothing. A file's own source may be replaced (CAT.BMP to BMP). The
// program's batch conversion, the drop and pixvane-convert all go by this.
#include <QString>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pxv {

// The path SaveByFormat writes for source in that format: beside the source,
// or in outFolder when it is not empty. Empty for an index outside 0..3.
std::string ConversionTarget(const std::string& source, int formatIndex, const std::string& outFolder);

struct TPlannedTarget {
  std::string Target;
  // The index of another input that Target is, when it is one: then nothing
  // may be written for this source.
  std::optional<std::size_t> CollidesWithInput;
};

// Files are compared by identity (device and inode), so two spellings of one
// path, or a link to an input, count as that input.
std::vector<TPlannedTarget> PlanConversionTargets(const std::vector<std::string>& sources, int formatIndex,
                                                  const std::string& outFolder);

// The message of a refused target, for error lines and the status bar.
std::string InputCollisionMessage(const std::string& target, const std::string& otherInput);

// The targets one run has taken, each by the first input that writes it. An
// input whose picture never came takes nothing, so a later input of that name
// may still be written. Jobs of a run may claim from several threads.
class TTargetClaims {
 public:
  // Takes target for input; when an earlier input took it, nothing may be
  // written and the answer is that input's index. Spellings of one folder
  // count as one.
  std::optional<std::size_t> Claim(const std::string& target, std::size_t input);

 private:
  std::mutex mutex_;
  std::map<std::string, std::size_t> takers_;
};

// The message of a target another input took, for error lines and summaries.
std::string TakenTargetMessage(const std::string& target, const std::string& otherInput);

// What the windows say of a source left unconverted for either reason above
// (its target is another input, or another input wrote it), naming the
// source and the target it would have replaced, decoded for display. The drop
// and the batch conversion report both kinds in these words.
QString NotConvertedText(const std::string& source, const std::string& target);

}  // namespace pxv
