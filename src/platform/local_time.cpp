#include "platform/local_time.h"

namespace catalix {

namespace {

bool PackFields(int year, int month, int day, int hour, int minute, int second, uint32_t& packed) {
  if (year < 1980 || year > 2107) return false;
  packed = (static_cast<uint32_t>(year - 1980) << 25) | (static_cast<uint32_t>(month) << 21) |
           (static_cast<uint32_t>(day) << 16) | (static_cast<uint32_t>(hour) << 11) |
           (static_cast<uint32_t>(minute) << 5) | static_cast<uint32_t>(second / 2);
  return true;
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Packs the local time `local` (seconds since the epoch of local clocks):
// the civil date of its day count in the proleptic Gregorian calendar.
bool PackLocal(int64_t local, uint32_t& packed) {
  const int64_t days = FloorDiv(local, 86400);
  const int64_t second_of_day = local - days * 86400;
  // Days since 0000-03-01, counted in eras of 400 years (146097 days).
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t day_of_era = z - era * 146097;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t mp = (5 * day_of_year + 2) / 153;  // month counted from March
  const int day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int64_t year = year_of_era + era * 400 + (month <= 2);
  if (year < 1980 || year > 2107) return false;
  return PackFields(static_cast<int>(year), month, day, static_cast<int>(second_of_day / 3600),
                    static_cast<int>(second_of_day % 3600 / 60),
                    static_cast<int>(second_of_day % 60), packed);
}

bool PackTm(const struct tm& tm, uint32_t& packed) {
  return PackFields(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                    packed);
}

}  // namespace

bool LocalTimeCache::Pack(int64_t seconds, uint32_t& packed) {
  if (!zone_read_) {
    zone_read_ = true;
    ::tzset();
    zone_ = ZoneOffsets::ForLocalZone();
    if (zone_) checked_.assign(zone_->interval_count(), false);
  }
  if (!zone_) return PackByLibrary(seconds, packed);
  if (!interval_ || seconds < interval_->begin || seconds >= interval_->end) {
    std::optional<ZoneOffsets::Interval> found = zone_->Find(seconds);
    if (!found) return PackByLibrary(seconds, packed);
    interval_ = found;
  }
  const bool valid = PackLocal(seconds + interval_->offset, packed);
  if (checked_[interval_->index]) return valid;
  checked_[interval_->index] = true;
  // The first time of every interval is converted by the C library as well:
  // should the zone file not be the one it reads, the file is given up.
  const time_t t = static_cast<time_t>(seconds);
  struct tm tm;
  uint32_t expected = 0;
  const bool expected_valid = ::localtime_r(&t, &tm) != nullptr && PackTm(tm, expected);
  if (expected_valid == valid && (!valid || expected == packed)) return valid;
  zone_.reset();
  interval_.reset();
  packed = expected;
  return expected_valid;
}

bool LocalTimeCache::PackByLibrary(int64_t seconds, uint32_t& packed) {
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
  return PackTm(tm, packed);
}

}  // namespace catalix
