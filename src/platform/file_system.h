// FileSystem: the one door of the engine to files and directories. Every name
// passed in or returned is an engine text in the job code page (where the
// code page cannot hold a host name, the marked host name itself:
// platform/host_name.h); a full name
// is a drive path ("C:\music\rock\a.mp3"), a name without drive is taken
// relative to the current directory. The POSIX implementation maps drives
// and code pages (DriveMap, CodePage); the tests' MemoryFileSystem holds a
// tree in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/scratch_file.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"

namespace catalix {

// Facts of one file or directory found by name.
struct FileFacts {
  int64_t size = 0;         // true size in bytes
  bool time_valid = false;  // modification time within 1980 to 2107
  uint32_t dos_time = 0;    // packed local time: date in the high 16 bits
                            // (year-1980:7, month:4, day:5), time in the low
                            // 16 bits (hour:5, minute:6, second/2:5)
  // What the system tells beyond those (zero where it tells nothing).
  int64_t mtime = 0, mtime_ns = 0;  // modification time, seconds since the epoch
  int64_t ctime = 0, ctime_ns = 0;  // status change time
  uint32_t mode = 0;                // type and permission bits (st_mode)
  uint32_t uid = 0, gid = 0;
  uint64_t device = 0, inode = 0;
};

// Identity of a directory (device and inode on POSIX), for cycle detection.
struct DirId {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const DirId&) const = default;
};

struct Subdir {
  std::string name;  // as the directory stores it, in the job code page
  DirId id;          // of the directory itself (for a link, of the link's target)
  bool link = false;  // a link to a directory: never walked, named as passed over
};

// Whether ReplaceText puts the new file on the disk before it is renamed in.
enum class ReplaceSync {
  kWait,
  // No wait, for the many lists of a run with a list in every directory,
  // where that wait would cost several times the run. A failure, a cancel or
  // a killed process still leave the old file; a crash of the whole machine
  // may leave the new file partial where the file system does not put a
  // renamed file's data on the disk before the rename (ext4 does when the
  // rename replaces a file).
  kNoWait,
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The files of directory `dir` that match `masks` (wildcard patterns
  // separated by ";", "*" and "?", ASCII case ignored, "*.*" matching names
  // without a dot), one item per matching pattern, sorted by NameLess of the names as shown. Only
  // regular files (after following links) are listed; hidden names, names a
  // list line could not hold, and every other kind of entry are not.
  // Throws IoError 3 when `dir` does not exist, 5 when it cannot be entered.
  virtual std::vector<std::string> ListFiles(const std::string& dir, const std::string& masks) = 0;
  // The same into `items`, whose strings (and their storage) are reused, so
  // that a caller listing one directory after another allocates no name
  // anew. Doubles may keep this default.
  virtual void ListFilesInto(const std::string& dir, const std::string& masks,
                             std::vector<std::string>& items) {
    items = ListFiles(dir, masks);
  }

  // The links to files that the last ListFiles (or ListFilesInto) left out,
  // as it would have listed them: links whose owner neither owns the file
  // they lead to nor is the user of the run, so that a folder's owner cannot
  // make the run read a file that is not theirs. Taken once.
  virtual std::vector<std::string> TakeRefusedLinks() { return {}; }

  // The subdirectories of `dir`, hidden ones left out, sorted by NameLess of
  // the names as shown. Links to directories are among them with `link` set:
  // a walk never leaves the real tree by one, and names it. Empty when `dir`
  // cannot be enumerated.
  virtual std::vector<Subdir> ListSubdirs(const std::string& dir) = 0;

  // The identity of directory `dir`; nullopt when it is not one.
  virtual std::optional<DirId> IdentifyDir(const std::string& dir) = 0;

  // A run's walk of the tree below the folder `start` begins: until the
  // next, a folder that ListSubdirs showed below it is read and written only
  // as the folder it showed, reached from `start` without following a link;
  // one that a link or another folder has replaced throws
  // FolderChangedError. Doubles may keep this default, which does nothing.
  virtual void BeginWalk(const std::string& start) { (void)start; }

  // Size and modification time of the file or directory `name`; nullopt when
  // nothing of that name can be found.
  virtual std::optional<FileFacts> GetFacts(const std::string& name) = 0;

  // The host folder that the drive `drive` (its letter alone) stands for,
  // as an engine path from the host's root: each name as a listing names it
  // (platform/host_name.h), each after a "\" ("\media\music" for
  // /media/music); empty for the host's root. Throws IoError(3) for an
  // unmapped drive.
  virtual std::string DriveFolder(const std::string& drive) = 0;
  // The facts of the file `base` of directory `dir`: GetFacts of the name
  // dir "\" base, which an implementation may find without the whole name.
  virtual std::optional<FileFacts> GetFactsIn(const std::string& dir, std::string_view base) {
    std::string name;
    name.reserve(dir.size() + 1 + base.size());
    name.append(dir).append(1, '\\').append(base);
    return GetFacts(name);
  }

  // Creates (or truncates) the text file `name` for writing. Throws IoError;
  // NotRegularFileError when a link or anything but a regular file is there
  // (nothing is written through a link, nothing is created where a dangling
  // link points).
  virtual std::unique_ptr<TextWriter> CreateText(const std::string& name) = 0;
  // Like CreateText, but the file is replaced whole when Close() succeeds:
  // the lines go to a hidden copy in its folder that Close() puts on the disk
  // (as `sync` says) and renames over it. A failure, a cancel, a writer
  // destroyed without Close or a killed process leave the old file as it
  // was and no copy behind. A file that already holds the new text is left
  // untouched, with its date. Every override repeats the default of `sync`.
  virtual std::unique_ptr<TextWriter> ReplaceText(const std::string& name,
                                                  ReplaceSync sync = ReplaceSync::kWait) = 0;
  // Throws what ReplaceText(name) would throw before its first line, with
  // nothing written: NotRegularFileError for a link or anything but a
  // regular file at `name`, IoError 3 when its folder does not exist. For a
  // run that writes nothing but must fail where the real one would. Doubles
  // may keep this default, which checks nothing.
  virtual void CheckReplaceable(const std::string& name) { (void)name; }
  // Puts `bytes` at `name` whole, as ReplaceText puts a list (without the
  // wait for the disk): they go to a hidden copy in its folder that is
  // renamed over it, so that no reader sees a part of them, and a failure
  // leaves the old file. For binary files the run makes (thumbnails). Throws
  // IoError as CreateText does.
  virtual void ReplaceFile(const std::string& name, std::string_view bytes) = 0;
  // A scratch file for what a run sets aside of the list `list`: in the
  // list's folder, or in the system's temporary folder when `list` is
  // empty. Throws IoError. Doubles may keep this default, which holds the
  // bytes in memory.
  virtual std::unique_ptr<ScratchFile> MakeScratch(const std::string& list) {
    (void)list;
    return MemoryScratchFile();
  }
  // Makes the folder `name` (its parent must exist); a folder already there
  // is kept. Throws IoError, and NotRegularFileError when anything but a
  // folder (a link to one included) is at the name.
  virtual void MakeFolder(const std::string& name) = 0;
  // Removes the file `name` (a link: the link itself); nothing when none is
  // there. Throws IoError.
  virtual void RemoveFile(const std::string& name) = 0;
  // Opens the existing text file `name` for appending. Throws IoError (2 when
  // it does not exist) as CreateText does.
  virtual std::unique_ptr<TextWriter> AppendText(const std::string& name) = 0;
  // Opens the text file `name` for reading line by line. Throws IoError
  // (NotRegularFileError for a FIFO, a device, a folder: they are opened
  // without waiting and never read).
  virtual std::unique_ptr<TextReader> OpenText(const std::string& name) = 0;

  // Opens `name` as a binary stream, shared with other readers and writers.
  // Throws StreamOpenError("Cannot open file <name>") when it cannot, or when
  // it is not a regular file. Reading stops at the size the file had when it
  // was opened and polls the thread's read check (platform/read_check.h) at
  // least every MiB; OpenText's reader does the same.
  virtual std::unique_ptr<ByteStream> OpenStream(const std::string& name) = 0;
};

// Makes a file system of its own over the same files as another, for use on
// another thread beside it; empty where there is none.
using FileSystemFactory = std::function<std::unique_ptr<FileSystem>()>;

}  // namespace catalix
