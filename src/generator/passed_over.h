// What a run passed over (or could not write exactly) that the user did not
// leave out: a value for the front end, which owns the words. Hidden names
// and the user's exclusions are never among them.
#pragma once

#include <string>

namespace catalix {

enum class PassedOverReason {
  kUnreadableFolder,  // its listing failed (`error` says why): nothing in or below it is listed
  kFolderLink,        // a link to a folder: never walked, so the walk stays in the real tree
  kInexactName,       // listed, with "?" (or U+FFFD) where the code page cannot hold the name
  kRefusedLink,       // a link to a file its owner does not own (nor the run's user): not followed
  kUnreadableFile,    // reading it failed, or it vanished or changed (`error` says why): no line
};

struct PassedOver {
  std::string path;  // the entry's drive path, an engine text (host names marked)
  PassedOverReason reason = PassedOverReason::kInexactName;
  std::string error;  // kUnreadableFolder, kUnreadableFile: the error's text
  bool operator==(const PassedOver&) const = default;
};

}  // namespace catalix
