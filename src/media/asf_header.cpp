#include "media/asf_header.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace catalix {

namespace {

constexpr std::string_view kHeader(
    "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
// The description objects, with the least bytes an attribute of each takes:
// an extended content descriptor (name length, type, value length), a
// metadata record (language, stream, name length, type, value length).
constexpr struct {
  std::string_view guid;
  int64_t record;
} kDescriptions[] = {
    {{"\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50", 16}, 6},
    {{"\xEA\xCB\xF8\xC5\xAF\x5B\x77\x48\x84\x67\xAA\x8C\x44\xFA\x4C\xCA", 16}, 12},
    {{"\x94\x1C\x23\x44\x98\x94\xD1\x49\xA1\x41\x1D\x13\x4E\x45\x70\x54", 16}, 12},
};

// An object's GUID and size (of the whole object, these bytes included).
constexpr size_t kObjectHead = 24;
// The header object's head, its object count and two reserved bytes.
constexpr size_t kHeaderHead = kObjectHead + 6;

uint64_t Le(std::string_view bytes, size_t at, int count) {
  uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The objects the header says it holds lie in it, one after the other.
bool ObjectsFit(std::string_view header) {
  uint64_t count = Le(header, kObjectHead, 4);
  size_t at = kHeaderHead;
  for (; count > 0; --count) {
    if (header.size() - at < kObjectHead) return false;
    const uint64_t size = Le(header, at + 16, 8);
    if (size < kObjectHead || size > header.size() - at) return false;
    at += size;
  }
  return true;
}

// Wherever a description object's GUID stands (TagLib may come to read an
// object anywhere in the header), its count fits the bytes behind it.
bool CountsFit(std::string_view header, int64_t file_size) {
  for (const auto& description : kDescriptions) {
    for (size_t at = header.find(description.guid); at != std::string_view::npos;
         at = header.find(description.guid, at + 1)) {
      if (header.size() - at < kObjectHead + 2) return false;
      const auto count = static_cast<int64_t>(Le(header, at + kObjectHead, 2));
      const int64_t behind = file_size - static_cast<int64_t>(at + kObjectHead + 2);
      if (count * description.record > behind) return false;
    }
  }
  return true;
}

}  // namespace

bool IsAsf(std::string_view head) { return head.substr(0, kHeader.size()) == kHeader; }

bool AsfCountsFit(HeaderReader& reader) {
  char head[kHeaderHead];
  reader.Seek(0);
  const size_t got = reader.Read(head, sizeof head);
  if (std::string_view(head, std::min(got, kHeader.size())) != kHeader) return true;
  if (got < sizeof head) return false;
  const uint64_t size = Le(std::string_view(head, sizeof head), 16, 8);
  if (size < kHeaderHead || size > static_cast<uint64_t>(std::min(reader.size(), kProbeLimit)))
    return false;
  std::string header(size, '\0');
  reader.Seek(0);
  header.resize(reader.Read(header.data(), header.size()));
  return header.size() == size && ObjectsFit(header) && CountsFit(header, reader.size());
}

}  // namespace catalix
