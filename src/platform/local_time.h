// Conversion of file times to the packed local time of FileFacts. The zone is
// looked up once per UTC quarter hour met, not once per file.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>

namespace catalix {

class LocalTimeCache {
 public:
  // Packs `seconds` (since the epoch) as local time: date in the high 16 bits
  // (year-1980:7, month:4, day:5), time in the low 16 (hour:5, minute:6,
  // second/2:5). Returns false when the year lies outside 1980 to 2107.
  bool Pack(int64_t seconds, uint32_t& packed);

 private:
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
