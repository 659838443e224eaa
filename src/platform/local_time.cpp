#include "platform/local_time.h"

namespace catalix {

bool LocalTimeCache::Pack(int64_t seconds, uint32_t& packed) {
  // Zones keep offsets in whole quarter hours, so one local conversion per
  // UTC quarter hour serves every second in it.
  constexpr int64_t kQuarter = 900;
  const int64_t bucket = seconds >= 0 ? seconds / kQuarter : (seconds - kQuarter + 1) / kQuarter;
  Slot& slot = slots_[static_cast<size_t>(bucket) % kSlots];
  if (!slot.used || slot.bucket != bucket) {
    const time_t start = static_cast<time_t>(bucket * kQuarter);
    struct tm tm;
    slot = Slot{};
    slot.bucket = bucket;
    slot.used = true;
    // The quarter hour can be served from its start when it begins on a local
    // quarter hour and no change of offset falls inside it (some zones
    // changed at one minute past midnight): its last second must read 14:59
    // later on the same hour.
    const time_t end = start + kQuarter - 1;
    struct tm last;
    slot.exact = ::localtime_r(&start, &tm) != nullptr && tm.tm_sec == 0 && tm.tm_min % 15 == 0 &&
                 ::localtime_r(&end, &last) != nullptr && last.tm_hour == tm.tm_hour &&
                 last.tm_mday == tm.tm_mday && last.tm_min == tm.tm_min + 14 && last.tm_sec == 59;
    slot.tm = tm;
  }
  struct tm tm = slot.tm;
  if (slot.exact) {
    const int64_t delta = seconds - slot.bucket * kQuarter;
    tm.tm_min += static_cast<int>(delta / 60);
    tm.tm_sec = static_cast<int>(delta % 60);
  } else {
    const time_t t = static_cast<time_t>(seconds);
    if (::localtime_r(&t, &tm) == nullptr) return false;
  }
  const int year = tm.tm_year + 1900;
  if (year < 1980 || year > 2107) return false;
  packed = (static_cast<uint32_t>(year - 1980) << 25) |
           (static_cast<uint32_t>(tm.tm_mon + 1) << 21) |
           (static_cast<uint32_t>(tm.tm_mday) << 16) | (static_cast<uint32_t>(tm.tm_hour) << 11) |
           (static_cast<uint32_t>(tm.tm_min) << 5) | static_cast<uint32_t>(tm.tm_sec / 2);
  return true;
}

}  // namespace catalix
