#include "platform/zone_offsets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

namespace catalix {

namespace {

constexpr size_t kHeaderSize = 44;  // "TZif", version, 15 reserved bytes, six counts

uint32_t Be32(const std::string& b, size_t at) {
  return (uint32_t{static_cast<unsigned char>(b[at])} << 24) |
         (uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
         (uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) |
         uint32_t{static_cast<unsigned char>(b[at + 3])};
}

int64_t Be64(const std::string& b, size_t at) {
  return static_cast<int64_t>((uint64_t{Be32(b, at)} << 32) | Be32(b, at + 4));
}

struct Counts {
  uint32_t isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt;
  // The size of the data block after the header, times of `time_size` bytes.
  size_t DataSize(size_t time_size) const {
    return size_t{timecnt} * time_size + timecnt + size_t{typecnt} * 6 + charcnt +
           size_t{leapcnt} * (time_size + 4) + isstdcnt + isutcnt;
  }
};

std::optional<Counts> ReadHeader(const std::string& b, size_t at) {
  if (b.size() < at + kHeaderSize || b.compare(at, 4, "TZif") != 0) return std::nullopt;
  const size_t c = at + 20;
  return Counts{Be32(b, c),      Be32(b, c + 4),  Be32(b, c + 8),
                Be32(b, c + 12), Be32(b, c + 16), Be32(b, c + 20)};
}

// The file the C library reads for the zone TZ names; empty when TZ is a
// rule (or empty, which means UTC).
std::string ZoneFileName() {
  const char* tz = std::getenv("TZ");
  if (!tz) return "/etc/localtime";
  std::string name = tz;
  if (!name.empty() && name[0] == ':') name.erase(0, 1);
  if (name.empty()) return {};
  if (name[0] == '/') return name;
  if (name.find("..") != std::string::npos) return {};
  const char* dir = std::getenv("TZDIR");
  return std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + name;
}

}  // namespace

std::optional<ZoneOffsets> ZoneOffsets::ForLocalZone() {
  const std::string file = ZoneFileName();
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(bytes);
}

std::optional<ZoneOffsets> ZoneOffsets::Parse(const std::string& b) {
  std::optional<Counts> counts = ReadHeader(b, 0);
  if (!counts) return std::nullopt;
  size_t at = kHeaderSize;
  size_t time_size = 4;
  if (b[4] >= '2') {  // a second header and block with 64-bit times follow the first
    at += counts->DataSize(4);
    counts = ReadHeader(b, at);
    if (!counts) return std::nullopt;
    at += kHeaderSize;
    time_size = 8;
  }
  const Counts& c = *counts;
  if (c.leapcnt != 0 || c.typecnt == 0 || b.size() < at + c.DataSize(time_size))
    return std::nullopt;

  const size_t times = at;
  const size_t indices = times + size_t{c.timecnt} * time_size;
  const size_t types = indices + c.timecnt;
  auto offset_of = [&](size_t type) { return static_cast<int32_t>(Be32(b, types + type * 6)); };
  ZoneOffsets zone;
  if (c.timecnt == 0) {
    // No change: one offset holds for all time, when there is one type only.
    if (c.typecnt != 1) return std::nullopt;
    zone.offsets_.push_back(offset_of(0));
    return zone;
  }
  for (size_t i = 0; i < c.timecnt; ++i) {
    const int64_t t =
        time_size == 8 ? Be64(b, times + i * 8) : static_cast<int32_t>(Be32(b, times + i * 4));
    const auto type = static_cast<unsigned char>(b[indices + i]);
    if (type >= c.typecnt || (!zone.changes_.empty() && t <= zone.changes_.back()))
      return std::nullopt;
    zone.changes_.push_back(t);
    zone.offsets_.push_back(offset_of(type));
  }
  zone.IndexBuckets();
  return zone;
}

void ZoneOffsets::IndexBuckets() {
  // From the first change after 1901 (some files open with one at the dawn
  // of time) to the last; a zone whose changes span too long goes without.
  const auto first = std::lower_bound(changes_.begin(), changes_.end(),
                                      int64_t{std::numeric_limits<int32_t>::min()});
  if (first == changes_.end()) return;
  buckets_begin_ = *first;
  const int64_t span = changes_.back() - buckets_begin_;
  if ((span >> kBucketShift) >= kMaxBuckets) return;
  size_t i = static_cast<size_t>(first - changes_.begin());
  for (int64_t start = buckets_begin_; start < changes_.back();
       start += int64_t{1} << kBucketShift) {
    while (changes_[i + 1] <= start) ++i;
    buckets_.push_back(static_cast<uint32_t>(i));
  }
}

std::optional<ZoneOffsets::Interval> ZoneOffsets::Find(int64_t seconds) const {
  if (changes_.empty())  // one offset for all time
    return Interval{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                    offsets_[0], 0};
  if (!buckets_.empty() && seconds >= buckets_begin_ && seconds < changes_.back()) {
    // The last change at or before the bucket's start, then on to `seconds`.
    size_t i = buckets_[static_cast<size_t>((seconds - buckets_begin_) >> kBucketShift)];
    while (changes_[i + 1] <= seconds) ++i;
    return Interval{changes_[i], changes_[i + 1], offsets_[i], i};
  }
  // The last change at or before `seconds`; none after the last change.
  const auto next = std::upper_bound(changes_.begin(), changes_.end(), seconds);
  if (next == changes_.begin() || next == changes_.end()) return std::nullopt;
  const auto i = static_cast<size_t>(next - changes_.begin()) - 1;
  return Interval{changes_[i], *next, offsets_[i], i};
}

}  // namespace catalix
