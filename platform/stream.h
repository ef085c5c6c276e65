#pragma once
// The byte streams the codecs read and write: reads of an exact length raise
// EReadError on a short stream, so a decoder never works on missing bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace pxv {

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to count bytes; returns how many were read.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual void Write(const void* buffer, std::size_t count) = 0;
  virtual std::uint64_t Position() const = 0;
  virtual void SetPosition(std::uint64_t position) = 0;
  virtual std::uint64_t Size() const = 0;

  // Exactly count bytes, else EReadError "Stream read error".
  void ReadBuffer(void* buffer, std::size_t count);
  void WriteBuffer(const void* buffer, std::size_t count) { Write(buffer, count); }
  std::uint64_t Remaining() const { return Size() > Position() ? Size() - Position() : 0; }
};

// A stream over bytes in memory that it owns.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t Read(void* buffer, std::size_t count) override;
  void Write(const void* buffer, std::size_t count) override;
  std::uint64_t Position() const override { return position_; }
  void SetPosition(std::uint64_t position) override { position_ = position; }
  std::uint64_t Size() const override { return bytes_.size(); }

  const std::uint8_t* Memory() const { return bytes_.data(); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() { position_ = 0; return std::move(bytes_); }
  // Empties the stream and gives its memory back.
  void Clear() {
    std::vector<std::uint8_t>().swap(bytes_);
    position_ = 0;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint64_t position_ = 0;
};

// A read-only stream over bytes someone else owns.
class TBorrowedStream : public TStream {
 public:
  TBorrowedStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t Read(void* buffer, std::size_t count) override;
  void Write(const void* buffer, std::size_t count) override;
  std::uint64_t Position() const override { return position_; }
  void SetPosition(std::uint64_t position) override { position_ = position; }
  std::uint64_t Size() const override { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::uint64_t position_ = 0;
};

// The whole file in memory; EFOpenError "Cannot open file \"name\". <reason>" when
// it cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

}  // namespace pxv
