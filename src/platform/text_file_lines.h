// The lines of a text file loaded into the title or footer memo, read through
// the engine's FileSystem so that the window itself touches no file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/file_system.h"

namespace catalix {

// The largest file a memo takes: 16 MiB, far beyond any title or footer, and
// small enough to show in a memo without stalling the window.
inline constexpr int64_t kMaxMemoFileBytes = 16 * 1024 * 1024;

// A file larger than a memo takes:
// "File <name> is larger than 16 MiB and cannot be loaded".
class MemoCapacityError : public Error {
 public:
  explicit MemoCapacityError(const std::string& file_name);
};

// The lines of `bytes`: CR LF, a lone CR and a lone LF each end a line; text
// after the last line end is a last line, and a final line end makes no empty
// line after it. The bytes are kept as they are (the job code page).
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The lines of the file `name` (an engine name) read through `fs`, in UTF-8:
// the file is read by what its bytes show (DetectCodePage), a Windows-1251
// file converted, whatever the job's code page. Throws
// StreamOpenError ("Cannot open file <name>") when the file cannot be opened
// or read, MemoCapacityError when it holds more than kMaxMemoFileBytes.
std::vector<std::string> ReadTextFileLines(FileSystem& fs, const std::string& name);

}  // namespace catalix
