#pragma once
// What the movie tests share: Debian's ffprobe and ffmpeg run on a movie,
// test pictures, and WAV files built chunk by chunk.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "support/pictures.h"

namespace pxv::test {

// Runs a program with its arguments (no shell); standard output and error
// together come back; status is its exit status.
std::string RunTool(const std::vector<std::string>& arguments, int* status = nullptr);

struct TProbedStream {
  std::string Codec, Tag, PixelFormat, Rate;
  int Width = 0, Height = 0;
  long long Frames = -1, Packets = -1;
};
// The streams ffprobe sees, video first.
std::vector<TProbedStream> Probe(const std::string& movie);
// What `ffmpeg -v error -xerror -i movie -f null -` prints (empty when clean).
std::string DecodeErrors(const std::string& movie);
// The video frames decoded to pixFormat ("bgr24", "rgb555le"), top-down, unpadded.
std::vector<std::uint8_t> DecodedFrames(const std::string& movie, const std::string& pixFormat);
// The MD5 line of the first sound stream's decoded samples.
std::string SoundMd5(const std::string& file);

// A smooth picture (gradients and soft shapes, what a JPEG codec is made
// for); noise is Noise of support/pictures.h.
TBitmap SmoothPicture(int width, int height, unsigned seed);
// The picture's pixels top-down without row padding, as ffmpeg gives them:
// 24-bit as blue, green, red; 16-bit as 5-5-5 little-endian words.
std::vector<std::uint8_t> PackedPixels(const TBitmap& picture24, int bitCount);

// A RIFF WAVE file of the given chunks (each id and body; pad bytes added).
struct TWaveChunk {
  std::string Id;
  std::vector<std::uint8_t> Body;
};
std::vector<std::uint8_t> BuildWave(const std::vector<TWaveChunk>& chunks);
// A WAVEFORMATEX body of `size` bytes: 16, 18, 40 (WAVE_FORMAT_EXTENSIBLE), or
// more with cbSize = size - 18.
std::vector<std::uint8_t> FormatBody(std::size_t size, int channels, int rate, int bitsPerSample);
std::vector<std::uint8_t> Samples(std::size_t count, unsigned seed);
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFile(const std::string& path);

}  // namespace pxv::test
