#include "colour/pxdib.h"

#include <string>

#include "colour/bmp_codec.h"
#include "colour/bmp_header.h"

namespace pxv {

TPxDIB::TPxDIB() : internal_(new TPxInternalDIB(PxDIBUseFMODefault)) {}

TPxDIB::~TPxDIB() { ReleaseInternalDIB(); }

TPxInternalDIB& TPxDIB::Storage(const char* operation) const {
  if (!internal_)
    RaiseAssertion(std::string(operation) + ": InternalDIB Should not be Nil", __FILE__, __LINE__);
  return *internal_;
}

void TPxDIB::ReleaseInternalDIB() {
  PXV_ASSERT(internal_, "TPXDIB.ReleaseInternalDIB: InternalDIB should not be Nil");
  if (--internal_->RefCount == 0) delete internal_;
  internal_ = nullptr;
}

std::unique_ptr<TPxInternalDIB> TPxDIB::NewStorage() const {
  return std::make_unique<TPxInternalDIB>(UseFMO());
}

void TPxDIB::InstallStorage(std::unique_ptr<TPxInternalDIB> storage) {
  ReleaseInternalDIB();
  internal_ = storage.release();
  UpdatePaletteModified();
  Changed();
}

bool TPxDIB::UseFMO() const { return Storage("TPxDIB.GetUseFMO").UseFMO(); }

void TPxDIB::UniqueDIB() {
  TPxInternalDIB& shared = Storage("TPxDIB.UniqueDIB");
  if (shared.RefCount <= 1) return;
  std::unique_ptr<TPxInternalDIB> copy = shared.Clone();
  ReleaseInternalDIB();
  internal_ = copy.release();
  UpdatePaletteModified();
}

void TPxDIB::UpdatePaletteModified() {
  TPxInternalDIB& storage = Storage("TPxDIB.UpdatePaletteModified");
  PXV_ASSERT(storage.RefCount == 1, "TPxDIB.UpdatePaletteModified RefCount Must be 1");
  if (storage.PaletteChanged) {
    storage.PaletteChanged = false;
    SetPaletteModified(true);
  }
}

void TPxDIB::LoadFromStream(TStream& stream) {
  Storage("TPxDIB.LoadFromStream");
  std::unique_ptr<TPxInternalDIB> fresh = NewStorage();
  fresh->LoadFromStream(stream);
  InstallStorage(std::move(fresh));
}

void TPxDIB::SaveToStream(TStream& stream) const {
  Storage("TPxDIB.SaveToStream").SaveToStream(stream);
}

void TPxDIB::LoadFromClipboardFormat(std::uint16_t format, std::span<const std::uint8_t> data,
                                     TPxPalette) {
  Storage("TPxDIB.LoadFromClipboardFormat");
  if (format != CF_DIB || data.empty())
    throw EInvalidGraphic("TPxDIB.LoadFromClipboardFormat: Invalid Clipboard Format or No Data");
  std::unique_ptr<TPxInternalDIB> fresh = NewStorage();
  fresh->Install(ReadPackedDIB(data, fresh->UseFMO()));
  InstallStorage(std::move(fresh));
}

void TPxDIB::SaveToClipboardFormat(std::uint16_t& format, std::vector<std::uint8_t>& data,
                                   TPxPalette& palette) const {
  const TPxInternalDIB& storage = Storage("TPxDIB.SaveToClipboardFormat");
  try {
    data = WritePackedDIB(storage.Image());
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("TPxInternalDIB.SaveToClipboardFormat: Out Of Memory");
  }
  format = CF_DIB;
  palette.reset();
}

void TPxDIB::Assign(const TPxDIB& source) {
  if (&source == this) return;
  TPxInternalDIB& shared = source.Storage("TPxDIB.Assign");
  Storage("TPxDIB.Assign");
  ++shared.RefCount;
  ReleaseInternalDIB();
  internal_ = &shared;
  ReduceQuality = source.ReduceQuality;
  MonoKeyColor = source.MonoKeyColor;
  halftoneDisplay_ = source.halftoneDisplay_;
  SetPaletteModified(true);
  Changed();
}

void TPxDIB::Assign(std::nullptr_t) {
  Storage("TPxDIB.Assign");
  InstallStorage(NewStorage());
}

int TPxDIB::Width() const { return Storage("TPxDIB.GetWidth").Width(); }

int TPxDIB::Height() const { return Storage("TPxDIB.GetHeight").Height(); }

int TPxDIB::BitCount() const { return Storage("TPxDIB.GetBitCount").Image().Header.biBitCount; }

bool TPxDIB::Empty() const {
  Storage("TPxDIB.GetEmpty");
  return false;
}

void TPxDIB::ResizeBlank(int width, int height, int colours, int bits) {
  std::unique_ptr<TPxInternalDIB> fresh = NewStorage();
  fresh->CreateDIB(width, height, colours, bits);
  fresh->UpdatePalette();
  InstallStorage(std::move(fresh));
}

void TPxDIB::SetWidth(int width) {
  const TPxInternalDIB& storage = Storage("TPxDIB.SetWidth");
  if (width < 1) throw EPxDIBInvalidDIBPara("TPxDIB.SetWidth: Invalid Width");
  if (width == storage.Width()) return;
  const TBitmapInfoHeader& header = storage.Image().Header;
  ResizeBlank(width, header.biHeight, int(header.biClrUsed), header.biBitCount);
}

void TPxDIB::SetHeight(int height) {
  const TPxInternalDIB& storage = Storage("TPxDIB.SetHeight");
  if (height == 0) throw EPxDIBInvalidDIBPara("TPxDIB.SetHeight: Invalid Height");
  if (height == storage.Height()) return;
  const TBitmapInfoHeader& header = storage.Image().Header;
  ResizeBlank(header.biWidth, height, int(header.biClrUsed), header.biBitCount);
}

void TPxDIB::SetBitCount(int bits) {
  const TPxInternalDIB& storage = Storage("TPxDIB.SetBitCount");
  if (!IsStorableBitCount(bits)) throw EPxDIBInvalidDIBPara("TPxDIB.SetBitCount: Invalid BitCount");
  const TBitmapInfoHeader& header = storage.Image().Header;
  if (bits == header.biBitCount) return;
  ResizeBlank(header.biWidth, header.biHeight, bits == 24 ? 0 : 1 << bits, bits);
}

TPxPixelFormat TPxDIB::PixelFormat() const {
  return Storage("TPxDIB.GetPixelFormat").GetPixelFormat();
}

void TPxDIB::SetHalftoneDisplay(THalftoneDisplay value) {
  if (value == halftoneDisplay_) return;
  halftoneDisplay_ = value;
  SetPaletteModified(true);
  Changed();
}

}  // namespace pxv
