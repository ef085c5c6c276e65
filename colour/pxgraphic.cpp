#include "colour/pxgraphic.h"

namespace pxv {

void TPxGraphic::LoadFromFile(const std::string& fileName) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(fileName);
  TBorrowedStream stream(bytes.data(), bytes.size());
  LoadFromStream(stream);
}

}  // namespace pxv
