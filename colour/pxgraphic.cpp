#include "colour/pxgraphic.h"

#include "platform/atomic_file.h"

namespace pxv {

void TPxGraphic::LoadFromFile(const std::string& fileName) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(fileName);
  TBorrowedStream stream(bytes.data(), bytes.size());
  LoadFromStream(stream);
}

void TPxGraphic::SaveToFile(const std::string& fileName) const {
  WriteFileAtomically(fileName, [this](TStream& stream) { SaveToStream(stream); });
}

}  // namespace pxv
