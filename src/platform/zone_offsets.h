// ZoneOffsets: the offsets from UTC of the local zone and the instants at
// which they change, read once from the zone's TZif file (the file the C
// library reads for the same TZ: $TZ, a name below $TZDIR or
// /usr/share/zoneinfo, or /etc/localtime when TZ is not set).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace catalix {

class ZoneOffsets {
 public:
  // One stretch of time with one offset: [begin, end) in seconds since the
  // epoch, the offset in seconds east of UTC.
  struct Interval {
    int64_t begin;
    int64_t end;
    int32_t offset;
    size_t index;  // numbers the intervals of the zone from 0
  };

  // The offsets of the zone that TZ names; nullopt when TZ is a rule
  // rather than a file, or the file cannot be read or is no TZif file, or
  // counts leap seconds.
  static std::optional<ZoneOffsets> ForLocalZone();
  // The offsets in the TZif data `bytes`; nullopt when they are none.
  static std::optional<ZoneOffsets> Parse(const std::string& bytes);

  // The interval that holds `seconds`; nullopt before the first and from the
  // last change on, where the zone's rule for later times (or for earlier
  // ones) decides and the caller asks the C library.
  std::optional<Interval> Find(int64_t seconds) const;
  size_t interval_count() const { return offsets_.size(); }

 private:
  // Buckets of 2^20 seconds (some twelve days) from buckets_begin_ on, each
  // with the number of the interval its start lies in, so that finding one
  // is a step or two rather than a search.
  void IndexBuckets();
  static constexpr int kBucketShift = 20;
  static constexpr int64_t kMaxBuckets = 1 << 16;

  // Ascending; interval i is [changes_[i], changes_[i+1]). Empty when one
  // offset holds for all time.
  std::vector<int64_t> changes_;
  std::vector<uint32_t> buckets_;
  int64_t buckets_begin_ = 0;
  std::vector<int32_t> offsets_;  // offsets_[i] holds from changes_[i] on
};

}  // namespace catalix
