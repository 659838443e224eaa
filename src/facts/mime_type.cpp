#include "facts/mime_type.h"

#include <magic.h>

#include <vector>

namespace catalix {

namespace {

// What libmagic looks at of a file: its first bytes.
constexpr size_t kHead = 64 * 1024;

struct Magic {
  magic_t cookie = magic_open(MAGIC_MIME_TYPE | MAGIC_ERROR);
  bool loaded = cookie && magic_load(cookie, nullptr) == 0;
  ~Magic() {
    if (cookie) magic_close(cookie);
  }
};

}  // namespace

std::string MimeTypeOf(ByteStream& stream) {
  thread_local Magic magic;
  if (!magic.loaded) return {};
  std::vector<char> head(kHead);
  stream.Seek(0);
  size_t got = 0;
  while (got < head.size()) {
    const size_t n = stream.Read(head.data() + got, head.size() - got);
    if (n == 0) break;
    got += n;
  }
  if (got == 0) return "inode/x-empty";
  const char* type = magic_buffer(magic.cookie, head.data(), got);
  return type ? type : std::string();
}

}  // namespace catalix
