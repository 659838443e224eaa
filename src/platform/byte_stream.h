// A seekable stream of bytes read from a file or from memory: what the MP3
// reader and the line reader work on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace catalix {

class ByteStream {
 public:
  virtual ~ByteStream() = default;

  // Total size in bytes (of a file: as it was when the stream was opened).
  virtual int64_t Size() = 0;
  virtual int64_t Position() const = 0;
  // Moves to `position` (0 to any value; reading past the end gives nothing).
  virtual void Seek(int64_t position) = 0;
  // Reads up to `count` bytes; returns how many were read (0 at the end).
  // Throws IoError when the read itself fails.
  virtual size_t Read(void* buffer, size_t count) = 0;

  // Reads exactly `count` bytes; throws StreamReadError when fewer follow.
  void ReadBuffer(void* buffer, size_t count);
};

// A stream over bytes held in memory (tests, fuzzing).
class MemoryStream : public ByteStream {
 public:
  explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
  int64_t Position() const override { return position_; }
  void Seek(int64_t position) override { position_ = position < 0 ? 0 : position; }
  size_t Read(void* buffer, size_t count) override;

 private:
  std::string bytes_;
  int64_t position_ = 0;
};

}  // namespace catalix
