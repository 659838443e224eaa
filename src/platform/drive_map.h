// DriveMap: how drive letters of engine paths meet host directories.
// Entries come from a text "M=/media/music;T=/tmp/x" (CATALIX_DRIVES); the
// drive Z maps to "/" unless an entry redefines it. Letters compare without
// regard to case.
#pragma once

#include <map>
#include <string>

namespace catalix {

class DriveMap {
 public:
  // The default map: Z=/ only.
  DriveMap();
  // Parses "LETTER=HOSTDIR" entries separated by ";". Empty entries are
  // skipped; an entry that is not a letter, "=" and an absolute directory
  // throws Error naming the entry.
  explicit DriveMap(const std::string& entries);
  // The map of CATALIX_DRIVES in the environment (default when unset).
  static DriveMap FromEnvironment();

  // Host path (UTF-8 bytes of the engine path, separators "/") of the drive
  // path `path` = letter ":" rest; "T:" alone is the mapped directory itself.
  // ".." never climbs above the drive's folder ("T:\..\x" is "T:\x").
  // A path without a drive letter is taken relative, separators converted.
  // Throws IoError(3) for an unmapped letter.
  std::string ToHost(const std::string& path) const;

  // Drive path of an absolute host path: the entry with the longest
  // host-directory prefix wins, the rest follows with "/" turned into "\".
  // Returns an empty text when no entry covers the path.
  std::string FromHost(const std::string& host_path) const;

  // Mapped letters (upper case) and their host directories.
  const std::map<char, std::string>& drives() const { return drives_; }

 private:
  std::map<char, std::string> drives_;  // host directories without trailing "/"
};

}  // namespace catalix
