/*
 * Holds lines as one joined string with their end offsets until the limit would be passed, then
 * moves them to a scratch file as length-prefixed records. Later lines go straight to that file,
 * which keeps the order. Writing out reads whichever store is in use from its start and leaves it
 * as it was.
 */
#include "generator/spooled_lines.h"

#include <cstring>

#include "platform/errors.h"

namespace catalix {

void SpooledLines::Add(std::string_view line) {
  // Only text bytes count: with 262140 held, a 4-byte line still fits and a 5-byte one spills.
  if (scratch_ || text_.size() + line.size() > kMostHeldBytes) return Spill(line);
  text_.append(line);
  ends_.push_back(text_.size());
}

void SpooledLines::Spill(std::string_view line) {
  auto put = [this](std::string_view bytes) {
    uint64_t size = bytes.size();
    scratch_->Append(std::string_view(reinterpret_cast<const char*>(&size), sizeof size));
    scratch_->Append(bytes);
    spilled_ += sizeof size + size;
  };
  if (!scratch_) {
    scratch_ = fs_.MakeScratch(list_);
    size_t begin = 0;
    for (const size_t end : ends_) {
      put(std::string_view(text_).substr(begin, end - begin));
      begin = end;
    }
    text_ = {};
    ends_ = {};
  }
  put(line);
}

void SpooledLines::WriteTo(TextWriter& out) {
  if (!scratch_) {
    size_t begin = 0;
    for (const size_t end : ends_) {
      out.WriteLine(std::string_view(text_).substr(begin, end - begin));
      begin = end;
    }
    return;
  }
  // The scratch file is read a window at a time.
  std::string window(64 * 1024, '\0');
  uint64_t window_at = 0, at = 0;
  size_t filled = 0;
  auto take = [&](char* to, size_t size) {
    while (size > 0) {
      if (at >= window_at + filled) {
        window_at = at;
        filled = scratch_->ReadAt(at, window.data(), window.size());
        // Reading nothing before `size` is met would otherwise repeat this loop forever.
        if (filled == 0) throw StreamReadError();
      }
      // A record may straddle two windows: with 65536 bytes read from 0 and `at` 65532, an 8-byte
      // length takes 4 bytes now and 4 after the refill.
      const size_t here = std::min<uint64_t>(size, window_at + filled - at);
      std::memcpy(to, window.data() + (at - window_at), here);
      to += here;
      size -= here;
      at += here;
    }
  };
  std::string line;
  while (at < spilled_) {
    uint64_t size = 0;
    take(reinterpret_cast<char*>(&size), sizeof size);
    line.resize(size);
    take(line.data(), size);
    out.WriteLine(line);
  }
}

}  // namespace catalix
