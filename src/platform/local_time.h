// Conversion of file times to the packed local time of FileFacts without a
// call into the C library per file. The offsets of the local zone and the
// instants they change at come from its zone file (ZoneOffsets); a time
// converts with the offset of its interval, and a real tree, whose times are
// spread over years, meets only a few dozen intervals. Each interval is
// compared with localtime_r the first time it is used, and the zone file is
// given up when they disagree. Times outside the file's intervals, and zones
// without a file (TZ holding a rule), are converted by localtime_r, looked up
// once per UTC quarter hour met.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/zone_offsets.h"

namespace catalix {

class LocalTimeCache {
 public:
  // Packs `seconds` (since the epoch) as local time: date in the high 16 bits
  // (year-1980:7, month:4, day:5), time in the low 16 (hour:5, minute:6,
  // second/2:5). Returns false when the year lies outside 1980 to 2107.
  // The zone is the one of TZ when the first time is packed.
  bool Pack(int64_t seconds, uint32_t& packed);

 private:
  bool PackByLibrary(int64_t seconds, uint32_t& packed);

  bool zone_read_ = false;
  std::optional<ZoneOffsets> zone_;
  std::optional<ZoneOffsets::Interval> interval_;  // the one used last
  std::vector<bool> checked_;                      // intervals compared with localtime_r

  struct Slot {
    int64_t bucket = 0;
    bool used = false;
    bool exact = false;  // the quarter hour starts on a local quarter hour
    struct tm tm {};
  };
  static constexpr size_t kSlots = 256;
  std::array<Slot, kSlots> slots_{};
};

}  // namespace catalix
