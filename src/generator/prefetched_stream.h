// PrefetchedStream: a stream over the bytes of a file read ahead on another
// thread (its head, and its tail where the file is larger), which opens the
// file itself only when a read reaches beyond them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/byte_stream.h"
#include "platform/file_system.h"

namespace catalix {

// The bytes read ahead of a file of `size` bytes: `head` from its start and
// `tail` from `tail_start` on (empty when the head holds the whole file).
struct FileContent {
  int64_t size = 0;
  std::string head;
  int64_t tail_start = 0;
  std::string tail;

  // Reads them from `stream`: the whole file when it holds at most
  // `head_bytes`, else that many bytes and the last `tail_bytes`.
  static FileContent Read(ByteStream& stream, size_t head_bytes, size_t tail_bytes);
  size_t bytes() const { return head.size() + tail.size(); }
};

class PrefetchedStream : public ByteStream {
 public:
  // `fs` opens the file `name` for the reads beyond the content; it must
  // outlive the stream.
  PrefetchedStream(std::shared_ptr<const FileContent> content, FileSystem& fs, std::string name)
      : content_(std::move(content)), fs_(fs), name_(std::move(name)) {}

  int64_t Size() override { return content_->size; }
  int64_t Position() const override { return position_; }
  void Seek(int64_t position) override { position_ = position < 0 ? 0 : position; }
  size_t Read(void* buffer, size_t count) override;

 private:
  std::shared_ptr<const FileContent> content_;
  FileSystem& fs_;
  std::string name_;
  std::unique_ptr<ByteStream> file_;  // opened at the first read beyond the content
  int64_t position_ = 0;
};

}  // namespace catalix
