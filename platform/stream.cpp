#include "platform/stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>

#include "platform/exceptions.h"

namespace pxv {
namespace {

// What both memory streams read: up to count bytes from the position on.
std::size_t ReadFromMemory(const std::uint8_t* data, std::size_t size, std::uint64_t& position,
                           void* buffer, std::size_t count) {
  if (position >= size) return 0;
  const std::size_t n = std::min<std::uint64_t>(count, size - position);
  std::memcpy(buffer, data + position, n);
  position += n;
  return n;
}

}  // namespace

void TStream::ReadBuffer(void* buffer, std::size_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  return ReadFromMemory(bytes_.data(), bytes_.size(), position_, buffer, count);
}

void TMemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0) return;
  try {
    if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ += count;
}

std::size_t TBorrowedStream::Read(void* buffer, std::size_t count) {
  return ReadFromMemory(data_, size_, position_, buffer, count);
}

void TBorrowedStream::Write(const void*, std::size_t) {
  throw EWriteError("Stream write error");
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  const std::streamoff size = in.tellg();
  if (size < 0) throw EFOpenError("Cannot open file \"" + path + "\".");
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(std::size_t(size));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
    throw EReadError("Stream read error");
  return bytes;
}

}  // namespace pxv
