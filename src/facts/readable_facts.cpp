#include "facts/readable_facts.h"

#include <locale.h>
#include <sys/stat.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace catalix {

std::string ReadableSize(int64_t bytes, bool si) {
  if (bytes < 0) return {};
  static constexpr const char* kIec[] = {"B", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  static constexpr const char* kSi[] = {"B", "kB", "MB", "GB", "TB", "PB", "EB"};
  const double base = si ? 1000.0 : 1024.0;
  double value = static_cast<double>(bytes);
  int unit = 0;
  while (unit < 6 && value >= base) {
    value /= base;
    ++unit;
  }
  // A value that rounds up to the base belongs to the next unit ("1.0 MiB",
  // not "1024 KiB").
  if (unit < 6 && unit > 0 && std::round(value) >= base) {
    value /= base;
    ++unit;
  }
  char text[32];
  const char* name = (si ? kSi : kIec)[unit];
  if (unit == 0)
    std::snprintf(text, sizeof text, "%lld %s", static_cast<long long>(bytes), name);
  else if (value < 9.95)
    std::snprintf(text, sizeof text, "%.1f %s", value, name);
  else
    std::snprintf(text, sizeof text, "%.0f %s", value, name);
  return text;
}

namespace {

bool BrokenDown(const FileFacts& facts, bool utc, struct tm& tm) {
  const time_t seconds = static_cast<time_t>(facts.mtime);
  return (utc ? gmtime_r(&seconds, &tm) : localtime_r(&seconds, &tm)) != nullptr;
}

}  // namespace

std::string IsoTime(const FileFacts& facts, bool utc) {
  struct tm tm {};
  if (!BrokenDown(facts, utc, tm)) return {};
  char text[40];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  std::string out(text, n);
  if (utc) return out + 'Z';
  const long offset = tm.tm_gmtoff;
  const long minutes = (offset < 0 ? -offset : offset) / 60;
  std::snprintf(text, sizeof text, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60,
                minutes % 60);
  return out + text;
}

std::string FormattedTime(const FileFacts& facts, std::string_view format) {
  struct tm tm {};
  if (format.empty() || !BrokenDown(facts, false, tm)) return {};
  const std::string pattern(format);
  // strftime gives 0 both for an empty text and for one that does not fit:
  // a format of a field's length never needs more than this.
  std::string out(4096 + 16 * pattern.size(), '\0');
  // The names of months and days are the C locale's, whatever the window's
  // locale: the list's code page holds them.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  out.resize(strftime_l(out.data(), out.size(), pattern.c_str(), &tm, c_locale));
  return out;
}

std::string PermissionText(uint32_t mode) {
  char type = '-';
  switch (mode & S_IFMT) {
    case S_IFDIR: type = 'd'; break;
    case S_IFLNK: type = 'l'; break;
    case S_IFCHR: type = 'c'; break;
    case S_IFBLK: type = 'b'; break;
    case S_IFIFO: type = 'p'; break;
    case S_IFSOCK: type = 's'; break;
    default: break;
  }
  std::string text(1, type);
  auto triple = [&](uint32_t r, uint32_t w, uint32_t x, uint32_t special, char on, char off) {
    text += (mode & r) ? 'r' : '-';
    text += (mode & w) ? 'w' : '-';
    if (mode & special)
      text += (mode & x) ? on : off;
    else
      text += (mode & x) ? 'x' : '-';
  };
  triple(S_IRUSR, S_IWUSR, S_IXUSR, S_ISUID, 's', 'S');
  triple(S_IRGRP, S_IWGRP, S_IXGRP, S_ISGID, 's', 'S');
  triple(S_IROTH, S_IWOTH, S_IXOTH, S_ISVTX, 't', 'T');
  return text;
}

}  // namespace catalix
