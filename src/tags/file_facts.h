// Facts taken from a file itself and text transforms for the file line tags.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "settings/job_settings.h"

namespace catalix {

// Size in bytes of the file `name` (the true 64-bit size), or -1 when it
// cannot be found.
int64_t getsize(FileSystem& fs, const std::string& name);
// "HH:MM:SS" / "YYYY/MM/DD" of the modification time in local time, or empty.
std::string gettime(FileSystem& fs, const std::string& name);
std::string getdate(FileSystem& fs, const std::string& name);

// The same, from facts already read (nullopt = not found); lets a line read
// the facts once for all its size, date and time tags.
int64_t SizeOf(const std::optional<FileFacts>& facts);
std::string TimeOf(const std::optional<FileFacts>& facts);
std::string DateOf(const std::optional<FileFacts>& facts);
// The same into a buffer of the caller, as a view into it.
using TimeBuffer = std::array<char, 10>;
std::string_view TimeText(const std::optional<FileFacts>& facts, TimeBuffer& buffer);
std::string_view DateText(const std::optional<FileFacts>& facts, TimeBuffer& buffer);

// The text between `cutstart` and `cutend` on the first line of the file that
// holds `cutstart`, the end marker looked for in the 255 characters after it;
// empty when the file cannot be opened or nothing matches. Lines follow the
// rule of TextReader. Reads a line in chunks and stops 255 characters after
// the start marker, so memory stays bounded however long the line; with an
// empty marker the result is empty and the file is not opened. Throws
// IoError when a read fails after the file was opened.
std::string cuttext(FileSystem& fs, const TJobSettings& settings, const std::string& name);

// Latin letters transliterated into Cyrillic letters of code page 1251.
std::string lat2rus(std::string_view text);

}  // namespace catalix
