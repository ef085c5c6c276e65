#pragma once
// Reading back a movie this program wrote, for the passes that rebuild it
// (compressing it after making, adding sound): its stream formats and where
// each chunk lies, from the OpenDML indexes. Anything that does not hold
// together (a chunk outside the file, a missing index) raises EAviReadError.
#include <cstdint>
#include <optional>
#include <vector>

#include "capture/avi_muxer.h"
#include "platform/exceptions.h"
#include "platform/stream.h"

namespace pxv {

class EAviReadError : public Exception { using Exception::Exception; };

struct TAviChunkRef {
  std::uint64_t Offset;  // of the body
  std::uint32_t Size;
};

struct TAviContents {
  TAviVideoFormat Video;
  std::optional<TAviAudioFormat> Audio;
  std::vector<TAviChunkRef> VideoChunks;
  std::vector<TAviChunkRef> AudioChunks;
};

TAviContents ReadAviContents(TStream& in);

}  // namespace pxv
