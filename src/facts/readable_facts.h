// File facts written for people: sizes in IEC or SI units, times in ISO 8601
// or a strftime format, permissions as ls -l shows them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace catalix {

// `bytes` in the largest unit it reaches, one decimal below 10 units, the
// rest rounded: IEC (powers of 1024: "512 B", "1.5 KiB", "14 MiB") or, with
// `si`, SI (powers of 1000: "1.5 kB", "14 MB"). Empty for a negative size
// (a file that cannot be found).
std::string ReadableSize(int64_t bytes, bool si);

// The modification time as ISO 8601: local time with its offset
// ("2001-03-09T21:07:34+01:00") or, with `utc`, in UTC ("...T20:07:34Z").
std::string IsoTime(const FileFacts& facts, bool utc);

// The modification time through strftime's conversions of `format`, in
// local time (C locale names); empty for an empty format.
std::string FormattedTime(const FileFacts& facts, std::string_view format);

// The type and permission bits as the first column of ls -l ("-rw-r--r--",
// "drwxr-sr-x", "-rwsr-xr-T").
std::string PermissionText(uint32_t mode);

}  // namespace catalix
