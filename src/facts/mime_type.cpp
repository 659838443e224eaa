/*
 * Reads up to the first 64 KiB of a stream and hands them to the MIME module, whose entry is
 * looked up once.
 */
#include "facts/mime_type.h"

#include <vector>

#include "facts/mime_module.h"
#include "platform/loadable_module.h"

namespace catalix {

namespace {

// What libmagic looks at of a file: its first bytes.
constexpr size_t kHead = 64 * 1024;

}  // namespace

std::string MimeTypeOf(ByteStream& stream) {
  std::vector<char> head(kHead);
  stream.Seek(0);
  size_t got = 0;
  // A read may give fewer bytes than asked for, so only 0 counts as the end.
  while (got < head.size()) {
    const size_t n = stream.Read(head.data() + got, head.size() - got);
    if (n == 0) break;
    got += n;
  }
  using Entry = decltype(&CatalixMimeTypeOf);
  static const auto mime_type = reinterpret_cast<Entry>(ModuleSymbol(kMimeModule, kMimeEntry));
  std::string type;
  mime_type(head.data(), got, type);
  return type;
}

}  // namespace catalix
