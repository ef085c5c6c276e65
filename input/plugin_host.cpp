#include "input/plugin_host.h"

#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include "input/plugin_picture.h"
#include "platform/file_names.h"
#include "platform/text_codec.h"

namespace pxv {

namespace {

constexpr int kInfoBufferSize = 256;
constexpr unsigned kDataInMemory = 1;

enum TInfoNumber { kInfoApiVersion = 0, kInfoPlugInName = 1, kInfoFilterMask = 2, kInfoFormatName = 3 };

std::string InfoString(SPI_GetPluginInfo getInfo, int number) {
  char buffer[kInfoBufferSize] = {};
  getInfo(number, buffer, kInfoBufferSize - 1);
  buffer[kInfoBufferSize - 1] = '\0';
  return buffer;
}

std::string AsciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

// Names of the plain, non-hidden files of folder matching pattern (ignoring
// case), in name order so that the load order does not depend on the file system.
std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path dir = folder.empty() ? "." : folder;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (MatchesMask(name, pattern)) names.push_back(name);
  }
  SortFileNames(names);
  return names;
}

void* OpenLibrary(const std::string& fileName) {
  // A name without a slash would make dlopen search the library path.
  const std::string path = fileName.find('/') == std::string::npos ? "./" + fileName : fileName;
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

template <typename T>
T Symbol(void* handle, const char* name) {
  return reinterpret_cast<T>(dlsym(handle, name));
}

// The library as a plug-in entry, or null (the library closed again) when it
// cannot be opened or is no "00IN" plug-in.
std::unique_ptr<TPlugInEntry> OpenPlugIn(const std::string& fileName) {
  auto entry = std::make_unique<TPlugInEntry>();
  entry->FileName = fileName;
  entry->Handle = OpenLibrary(fileName);
  if (entry->Handle == nullptr) return nullptr;
  entry->GetPluginInfo = Symbol<SPI_GetPluginInfo>(entry->Handle, "GetPluginInfo");
  if (entry->GetPluginInfo != nullptr) entry->ApiVersion = InfoString(entry->GetPluginInfo, kInfoApiVersion);
  if (entry->ApiVersion != TSpiPlugIn::kApiVersion) {
    dlclose(entry->Handle);
    return nullptr;
  }
  entry->PlugInName = DecodeExternalText(InfoString(entry->GetPluginInfo, kInfoPlugInName));
  entry->FormatName = DecodeExternalText(InfoString(entry->GetPluginInfo, kInfoFormatName));
  entry->FilterMask = AsciiUpper(DecodeExternalText(InfoString(entry->GetPluginInfo, kInfoFilterMask)));
  entry->GetPictureInfo = Symbol<void*>(entry->Handle, "GetPictureInfo");
  entry->IsSupported = Symbol<SPI_IsSupported>(entry->Handle, "IsSupported");
  entry->GetPicture = Symbol<SPI_GetPicture>(entry->Handle, "GetPicture");
  entry->GetPrevoew = Symbol<void*>(entry->Handle, "GetPrevoew");
  return entry;
}

// The blocks a plug-in returned with success, freed with the C library as the
// interface says. After a failure they belong to nobody and are not touched.
struct TPlugInBlocks {
  void* info = nullptr;
  void* pixels = nullptr;
  bool owned = false;
  ~TPlugInBlocks() {
    if (!owned) return;
    std::free(info);
    std::free(pixels);
  }
};

// Plug-ins look at the start of the data to recognise their format without
// being told its length; a shorter file is handed over zero-padded to this size.
constexpr std::size_t kSniffBytes = 2048;

// The data as the plug-ins are handed it: padded (into padded) when short.
const void* SniffableData(const void* data, std::size_t length, std::vector<std::uint8_t>& padded) {
  if (length >= kSniffBytes) return data;
  padded.assign(kSniffBytes, 0);
  std::memcpy(padded.data(), data, length);
  return padded.data();
}

bool Accepts(const TPlugInEntry& entry, const void* sniffable) {
  return entry.IsSupported != nullptr && entry.GetPicture != nullptr &&
         entry.IsSupported(nullptr, reinterpret_cast<std::uintptr_t>(sniffable)) != 0;
}

}  // namespace

TSpiPlugIn::TSpiPlugIn() = default;

TSpiPlugIn::~TSpiPlugIn() { FreePlugIns(); }

int TSpiPlugIn::LoadPlugIns(const std::string& mask) {
  const std::size_t slash = mask.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : mask.substr(0, slash + 1);
  const std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
  int accepted = 0;
  for (const std::string& name : MatchingFiles(folder, pattern)) {
    const std::string fileName = folder + name;
    // A plug-in of the same name from an earlier folder (the start folder
    // before the installed one) takes precedence.
    const bool loaded = std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
      return std::filesystem::path(entry->FileName).filename() == name || entry->FileName == fileName;
    });
    std::unique_ptr<TPlugInEntry> entry = loaded ? nullptr : OpenPlugIn(fileName);
    if (entry == nullptr) continue;
    filter_ += entry->FormatName + "   [" + entry->FilterMask + "]|" + entry->FilterMask + "|";
    entries_.push_back(std::move(entry));
    ++accepted;
  }
  return accepted;
}

void TSpiPlugIn::FreePlugIns() {
  for (auto& entry : entries_) dlclose(entry->Handle);
  entries_.clear();
}

const TPlugInEntry* TSpiPlugIn::PlugInAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return entries_[std::size_t(index)].get();
}

bool TSpiPlugIn::LoadFromFile(const std::string& fileName, TBitmap& target) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(fileName);
  return LoadFromMemory(bytes.data(), bytes.size(), target);
}

bool TSpiPlugIn::LoadFromStream(TMemoryStream& stream, std::size_t length, TBitmap& target) {
  return LoadFromMemory(stream.Memory(), std::min<std::size_t>(length, stream.Size()), target);
}

bool TSpiPlugIn::LoadFromMemory(const void* data, std::size_t length, TBitmap& target) {
  // The interface passes the length as a 32-bit integer.
  if (data == nullptr || length > std::size_t(std::numeric_limits<std::int32_t>::max())) return false;
  const std::lock_guard lock(decoding_);
  std::vector<std::uint8_t> padded;
  data = SniffableData(data, length, padded);
  for (const auto& entry : entries_)
    if (Accepts(*entry, data) && TryDecode(*entry, data, length, target)) return true;
  return false;
}

const TPlugInEntry* TSpiPlugIn::FirstAccepting(const void* data, std::size_t length) {
  if (data == nullptr) return nullptr;
  const std::lock_guard lock(decoding_);
  std::vector<std::uint8_t> padded;
  data = SniffableData(data, length, padded);
  for (const auto& entry : entries_)
    if (Accepts(*entry, data)) return entry.get();
  return nullptr;
}

bool TSpiPlugIn::TryDecode(const TPlugInEntry& entry, const void* data, std::size_t length,
                           TBitmap& target) {
  TPlugInBlocks blocks;
  progressError_ = nullptr;
  const int result = entry.GetPicture(static_cast<const char*>(data), std::int32_t(length), kDataInMemory,
                                      &blocks.info, &blocks.pixels, &TSpiPlugIn::ProgressCallback,
                                      reinterpret_cast<std::intptr_t>(this));
  blocks.owned = result == SPI_ALL_RIGHT;
  if (progressError_) std::rethrow_exception(std::exchange(progressError_, nullptr));
  if (!blocks.owned || blocks.info == nullptr || blocks.pixels == nullptr) return false;
  // Blocks that do not hold the picture their header describes count as a failed decode.
  return PictureFromPlugInBlocks(static_cast<const std::uint8_t*>(blocks.info), malloc_usable_size(blocks.info),
                                 static_cast<const std::uint8_t*>(blocks.pixels),
                                 malloc_usable_size(blocks.pixels), target);
}

int TSpiPlugIn::ProgressCallback(int nNum, int nDenom, std::intptr_t lData) {
  auto* host = reinterpret_cast<TSpiPlugIn*>(lData);
  // An exception must not unwind through the plug-in's frames: it is kept and
  // raised again once GetPicture has returned.
  try {
    if (host->OnWorking) host->OnWorking(host, nNum, nDenom);
  } catch (...) {
    if (!host->progressError_) host->progressError_ = std::current_exception();
  }
  return 0;
}

}  // namespace pxv
