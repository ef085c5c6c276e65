#include "formats/conversion_targets.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <utility>

#include "formats/saver.h"
#include "platform/file_names.h"

namespace pxv {
namespace {

using TFileIdentity = std::pair<dev_t, ino_t>;

std::optional<TFileIdentity> IdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return TFileIdentity{info.st_dev, info.st_ino};
}

// One key for every spelling of a target that may not exist yet: its folder's
// identity (or, for a folder that cannot be found, its spelling) and its exact name.
std::string TargetKey(const std::string& target) {
  const std::filesystem::path path(target);
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
  if (const auto identity = IdentityOf(folder))
    return std::to_string(identity->first) + ":" + std::to_string(identity->second) + "/" + path.filename().string();
  return "?" + path.lexically_normal().string();
}

}  // namespace

std::string ConversionTarget(const std::string& source, int formatIndex, const std::string& outFolder) {
  const char* extension = OutputExtension(formatIndex);
  if (extension == nullptr) return {};
  const std::string placed =
      outFolder.empty() ? source : (std::filesystem::path(outFolder) / std::filesystem::path(source).filename()).string();
  return WithExtension(placed, extension);
}

std::vector<TPlannedTarget> PlanConversionTargets(const std::vector<std::string>& sources, int formatIndex,
                                                  const std::string& outFolder) {
  std::map<TFileIdentity, std::size_t> inputs;
  for (std::size_t i = 0; i < sources.size(); ++i)
    if (const auto identity = IdentityOf(sources[i])) inputs.try_emplace(*identity, i);

  std::vector<TPlannedTarget> plan;
  plan.reserve(sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    TPlannedTarget planned{ConversionTarget(sources[i], formatIndex, outFolder), std::nullopt};
    if (const auto identity = IdentityOf(planned.Target)) {
      const auto input = inputs.find(*identity);
      const bool ownSource = IdentityOf(sources[i]) == identity;
      if (input != inputs.end() && !ownSource) planned.CollidesWithInput = input->second;
    }
    plan.push_back(std::move(planned));
  }
  return plan;
}

std::string InputCollisionMessage(const std::string& target, const std::string& otherInput) {
  return "not written: " + target + " is the input " + otherInput + " of this run";
}

std::optional<std::size_t> TTargetClaims::Claim(const std::string& target, std::size_t input) {
  const std::string key = TargetKey(target);
  const std::lock_guard lock(mutex_);
  const auto [taker, first] = takers_.try_emplace(key, input);
  if (first || taker->second == input) return std::nullopt;
  return taker->second;
}

std::string TakenTargetMessage(const std::string& target, const std::string& otherInput) {
  return "not written: " + target + " is already written from " + otherInput + " in this run";
}

QString NotConvertedText(const std::string& source, const std::string& target) {
  return QStringLiteral("%1: 変換先 %2 は他の変換元と重なるため未変換").arg(DisplayPath(source), DisplayPath(target));
}

}  // namespace pxv
