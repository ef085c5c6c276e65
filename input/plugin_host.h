#pragma once
// TSpiPlugIn: finds and loads the image decoder plug-ins ("*.SPI" shared
// libraries, see spi_plugin.h) and decodes pictures held in memory by offering
// them to each plug-in in load order.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "input/spi_plugin.h"
#include "platform/bitmap.h"
#include "platform/stream.h"

namespace pxv {

// One loaded plug-in library.
struct TPlugInEntry {
  void* Handle = nullptr;
  std::string FileName;    // full path of the library
  std::string ApiVersion;  // information number 0, as the library wrote it
  std::string PlugInName;  // information number 1
  std::string FilterMask;  // information number 2, upper-cased
  std::string FormatName;  // information number 3
  SPI_GetPluginInfo GetPluginInfo = nullptr;
  void* GetPictureInfo = nullptr;  // looked up, never called
  SPI_IsSupported IsSupported = nullptr;
  SPI_GetPicture GetPicture = nullptr;
  void* GetPrevoew = nullptr;  // the preview entry point, under its historical name; never called
};

class TSpiPlugIn {
 public:
  using TWorking = std::function<void(TSpiPlugIn* sender, std::int32_t nNum, std::int32_t nDenom)>;

  static constexpr const char* kInitialFilter = "AllType   [*.*]|*.*|";
  static constexpr const char* kApiVersion = "00IN";

  TSpiPlugIn();
  virtual ~TSpiPlugIn();
  TSpiPlugIn(const TSpiPlugIn&) = delete;
  TSpiPlugIn& operator=(const TSpiPlugIn&) = delete;

  // Never acted on: this host has no registry to find a plug-in folder in; the
  // program loads its plug-ins explicitly.
  bool AutoSpi = false;
  // Called by the plug-ins' progress reports while a picture is decoded.
  TWorking OnWorking;

  // Filter text for the open dialogs: "AllType   [*.*]|*.*|" followed by
  // "FormatName   [MASK]|MASK|" per loaded plug-in (UTF-8).
  const std::string& Filter() const { return filter_; }
  int Count() const { return int(entries_.size()); }

  // Loads every plain, non-hidden file matching the path mask (folder + "/" +
  // wildcard pattern, matched ignoring case) that is an "00IN" plug-in not
  // loaded yet. Returns how many were accepted.
  virtual int LoadPlugIns(const std::string& mask);
  // Unloads every plug-in in load order. The filter text stays as it is.
  virtual void FreePlugIns();
  // The entry at index, or null outside 0 .. Count() - 1.
  virtual const TPlugInEntry* PlugInAt(int index) const;
  virtual bool LoadFromFile(const std::string& fileName, TBitmap& target);
  // Offers the bytes to each plug-in in load order; the first that decodes them
  // fills the target, which takes the decoded picture's own depth and palette.
  // False (target unchanged) when none does.
  virtual bool LoadFromMemory(const void* data, std::size_t length, TBitmap& target);
  virtual bool LoadFromStream(TMemoryStream& stream, std::size_t length, TBitmap& target);
  // The first plug-in whose IsSupported accepts the bytes, or null: after a
  // failed LoadFromMemory it tells a file no plug-in knows from one that a
  // plug-in took and could not decode.
  const TPlugInEntry* FirstAccepting(const void* data, std::size_t length);

 private:
  static int ProgressCallback(int nNum, int nDenom, std::intptr_t lData);
  bool TryDecode(const TPlugInEntry& entry, const void* data, std::size_t length, TBitmap& target);

  std::vector<std::unique_ptr<TPlugInEntry>> entries_;
  std::string filter_ = kInitialFilter;
  std::exception_ptr progressError_;
  // Plug-ins are outside code written for one thread, and the progress state
  // above is the host's: one decode at a time, whichever thread asks.
  std::mutex decoding_;
};

}  // namespace pxv
