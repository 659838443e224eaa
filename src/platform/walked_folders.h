// The folders a walk has seen, shared by the file systems of a run's
// threads: each subfolder as its parent's listing showed it, without
// following a link. A walked folder is reached again only from the start
// folder's descriptor, by a lookup that follows no link, and only when it is
// still the folder the walk saw (its device and inode), so that a folder's
// owner who puts a link or another folder in its place meanwhile leads no
// read and no write elsewhere.
#pragma once

#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace catalix {

class WalkedFolders {
 public:
  WalkedFolders() = default;
  ~WalkedFolders();
  WalkedFolders(const WalkedFolders&) = delete;
  WalkedFolders& operator=(const WalkedFolders&) = delete;

  // A new walk from the host folder `start` (its links followed: the user
  // chose it), held open until the next; the folders of the walk before are
  // forgotten.
  void Begin(const std::string& start);
  // A folder's host path and its identity, seen without following a link.
  using Seen = std::pair<std::string, DirId>;
  // The listing of the walked folder `parent` shows the folders `seen`.
  // Folders outside the walk are not kept.
  void Saw(const std::string& parent, const std::vector<Seen>& seen);
  // Opens the walked folder `host` with the open(2) `flags` (O_DIRECTORY
  // added) from the start's descriptor, following no link, and checks that
  // it is the folder the walk saw. -1 when `host` is no walked folder (the
  // caller opens it by its path). Throws FolderChangedError when a link or
  // another folder stands there now, IoError when it cannot be opened.
  int Open(const std::string& host, int flags) const;

  // The listing of the walked folder `folder` met `name`, the hidden copy of
  // the file `copied` (CopiedFileName). Kept for that file's writer, which
  // removes it where it is stale.
  void SawCopy(const std::string& folder, std::string_view copied, std::string name);
  // The hidden copies of the file `host` that listings of its folder met,
  // taken once.
  std::vector<std::string> TakeCopiesOf(const std::string& host);

 private:
  // The start folder, open while a thread still opens a folder from it.
  struct Start {
    std::string key;
    int fd = -1;
    ~Start();
  };

  // `host` below the start `key`, relative to it; empty when it is not below it.
  static std::string Below(const std::string& key, const std::string& host);
  // Whether the folder open at `fd` is the one the walk saw as `seen`.
  bool IsTheFolderSeen(int fd, const DirId& seen) const;
  // InodeNumbersNameFolders for the file system of `fd`, the device `device`.
  bool NumbersNameFolders(int fd, uint64_t device) const;

  // Held only to look up and to add: the system calls run outside it, so
  // that the run's threads do not wait on each other's opening of folders.
  mutable std::shared_mutex mutex_;
  std::shared_ptr<const Start> start_;
  std::unordered_map<std::string, DirId> seen_;  // by host path, the start's not among them
  // The hidden copies met, by the host path of the file they copy.
  std::unordered_map<std::string, std::vector<std::string>> copies_;
  // Whether a device's inode numbers name its folders, once asked this walk.
  mutable std::unordered_map<uint64_t, bool> numbers_name_folders_;
};

// A host path as a key: no "/" doubled, none at the end (but the root's).
std::string FolderKey(std::string host);

}  // namespace catalix
