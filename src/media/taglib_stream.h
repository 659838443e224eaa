// TagLibStream: a TagLib IOStream over one of our read-only ByteStreams, so
// that TagLib reads a file through the platform layer instead of opening it.
//
// TagLib reads in many small blocks (frame headers, tag headers, the end of
// the file); they are served from one cached chunk of the file, so a small
// file costs one or two reads: the chunks from its start, and its last kTail
// bytes for the tags at its end. A failing read cannot pass through TagLib: it
// is kept, TagLib sees the end of the data, and the caller rethrows it with
// RethrowFailure once TagLib is done.
//
// TagLib searches (frame syncs, tag headers) in small reads: those read at
// most kProbeLimit bytes of the file together; the blocks it reads whole (a
// tag, a cover picture, whose size the file gives) count against kBlockLimit
// with the rest. Past a limit TagLib sees the end of the data, and
// past_limit() says so. The read check is polled by the engine's stream that
// the audio module is handed, not here.
#pragma once

#include <taglib/tiostream.h>

#include <array>
#include <exception>
#include <string>

#include "media/probe_stream.h"
#include "platform/byte_stream.h"

namespace catalix {

class TagLibStream : public TagLib::IOStream {
 public:
  // `name` only serves TagLib's choice of a reader by extension. `stream`
  // must outlive this object.
  TagLibStream(ByteStream& stream, std::string name);

  TagLib::FileName name() const override { return name_.c_str(); }
  TagLib::ByteVector readBlock(unsigned long length) override;
  void writeBlock(const TagLib::ByteVector&) override {}
  void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
  void removeBlock(unsigned long, unsigned long) override {}
  bool readOnly() const override { return true; }
  bool isOpen() const override { return true; }
  void seek(long offset, Position p = Beginning) override;
  long tell() const override { return static_cast<long>(position_); }
  long length() override { return static_cast<long>(size_); }
  void truncate(long) override {}

  // Throws the failure of a read, if one failed.
  void RethrowFailure() const;
  // A read was cut short by a probe limit.
  bool past_limit() const { return past_search_limit_ || probe_.past_limit(); }

  // A small file is read at once, a large one where TagLib looks: chunks of
  // kChunk from the start (tags, the first frames) and the last kTail bytes
  // (ID3v1 and APE tags). The chunk is held in the object, so that opening a
  // file allocates no buffer.
  static constexpr int64_t kChunk = 16384;
  static constexpr int64_t kTail = 4096;

 private:
  // Loads the chunk that holds `position`; false when that read failed.
  bool LoadChunk(int64_t position);

  ProbeStream probe_;
  std::string name_;
  int64_t size_ = 0;
  int64_t position_ = 0;
  std::array<char, kChunk> chunk_;  // the file's bytes from chunk_start_ on,
  size_t chunk_size_ = 0;           // this many
  int64_t chunk_start_ = -1;        // -1: nothing loaded
  std::exception_ptr failure_;      // the first read that failed
  bool block_read_ = false;         // a read of more than a chunk is under way
  int64_t search_bytes_ = 0;        // the bytes loaded for reads of a chunk or less
  bool past_search_limit_ = false;
};

}  // namespace catalix
