// The careful list writer: every list and project is written through here,
// by the one rule that holds for each of them: only onto a regular file (or
// where nothing is), never through a link, and nothing created where a
// dangling link points; a FIFO or a device is refused without waiting on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_writer.h"

namespace catalix {

// A hidden copy of a list last written longer ago than this (a day) is
// stale: a live copy is written without pause and renamed within its run.
inline constexpr long kStaleCopySeconds = 24 * 60 * 60;

// How ReplaceHostFile puts the new text in the file's place.
struct Replacing {
  bool sync = true;        // the copy is on the disk before it is renamed in
  bool keep_same = false;  // a file that already holds the new text stays untouched
  // Asked once the new text is in place (or kept): hidden copies of the file,
  // names in its folder, which are removed where they are stale
  // (RemoveStaleCopies). Asked then, so that a listing of the folder after
  // the writer was made counts too.
  std::function<std::vector<std::string>()> stale_copies;
};

// The name NAME of the file whose hidden copy `.NAME.xxxxxxxx~` (eight
// lowercase hex digits, as HiddenNameBeside makes them and a killed writer
// leaves them) `name` is; empty when it is none.
std::string_view CopiedFileName(std::string_view name);

// Removes those of the hidden copies `copies` (names in the folder open as
// `dir_fd`) that are stale: a regular file, owned by this process's user and
// last written more than kStaleCopySeconds ago. Anything else at such a name
// stays; nothing is removed but through `dir_fd`.
void RemoveStaleCopies(int dir_fd, const std::vector<std::string>& copies);

// The rule itself, for what is found at a list's name (its st_mode): throws
// NotRegularFileError unless it is a regular file.
void RefuseUnlessRegularFile(unsigned mode);

// Opens the host file `host` for writing with the open(2) `flags` added
// (O_CREAT | O_TRUNC to create, O_APPEND to append). Throws IoError, and
// NotRegularFileError by the rule.
std::unique_ptr<TextWriter> WriteHostFile(const std::string& host, int flags);
// The same for the host file `host` in the folder open as `dir_fd` (its
// folder's descriptor, which the caller keeps): written there, whatever its
// folder's path leads to meanwhile.
std::unique_ptr<TextWriter> WriteFileIn(int dir_fd, const std::string& host, int flags);

// A writer whose lines replace the host file `host` whole when Close()
// succeeds: they go to a hidden copy in its folder (or an unnamed file where
// nothing was there), put on the disk (`how.sync`) and renamed over it; a
// failure, a cancel, a writer destroyed without Close or a killed process
// leave the old file as it was and no copy behind. With `how.keep_same`, a
// file that already holds the new text is left untouched, with its date.
// Throws IoError (3 when the folder does not exist), and NotRegularFileError
// by the rule.
std::unique_ptr<TextWriter> ReplaceHostFile(const std::string& host, Replacing how = {});
// The same for the host file `host` in the folder open as `dir_fd`, which
// the writer takes (and closes, on a failure too): the copy, the checks and
// the rename all happen in that folder, whatever its path leads to meanwhile.
std::unique_ptr<TextWriter> ReplaceFileIn(int dir_fd, const std::string& host, Replacing how);
// The rule for the host file `host`, with nothing written: throws what
// ReplaceHostFile would throw before writing (IoError 3 when the folder does
// not exist, NotRegularFileError for a link, a folder, a FIFO, a device).
void CheckReplaceable(const std::string& host);
// The same in the folder open as `dir_fd`, which it closes.
void CheckReplaceableIn(int dir_fd, const std::string& host);
// Puts `bytes` as they are (no line ends added) through `writer`, made by
// ReplaceHostFile or ReplaceFileIn without `keep_same`, and closes it: for a
// file that is no list of lines.
void ReplaceWith(TextWriter& writer, std::string_view bytes);

}  // namespace catalix
