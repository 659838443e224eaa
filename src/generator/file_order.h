// The order of a folder's files in its lines: by name (the order a project
// without the setting keeps), natural (digit runs as numbers), track number,
// date taken, modification time or size; ascending or descending, ties in
// name order. The keys come from the files themselves, so every number of
// read-ahead threads gives the same order.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/audio_facts.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/file_system.h"

namespace catalix {

enum class FileOrder { kName, kNatural, kTrack, kTaken, kModified, kSize };

// The values of the setting `order`, in the order of FileOrder.
inline constexpr std::string_view kFileOrderNames[] = {"name",  "natural",  "track",
                                                       "taken", "modified", "size"};

// The order of the job setting `order` ("name", "natural", "track", "taken",
// "modified", "size"); a value this program does not know is by name.
FileOrder FileOrderNamed(std::string_view order);

// Sorts `items`, the files of the folder `dir` in name order (as a listing
// gives them, names as the file system names them), into `order`. Files
// without the key (no track number, no date taken, not found) come after
// those with it, in name order, either way. Names compare as the list shows
// them (through `code_page`); `ahead` (may be null) gives audio facts read
// ahead. A file that cannot be opened for its track or date, or whose read
// fails, is taken out of `items` and handed to `unreadable` with its failure.
using UnreadableFile = std::function<void(const std::string& item, const Error& e)>;
void SortFiles(FileOrder order, bool descending, FileSystem& fs, AudioFactsAhead* ahead,
               const CodePage& code_page, const std::string& dir, std::vector<std::string>& items,
               const UnreadableFile& unreadable);

}  // namespace catalix
