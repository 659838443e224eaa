// The FileSystem of a POSIX host: drive paths through a DriveMap, names
// through a CodePage, directories with readdir and stat, text files with
// buffered write(2), streams with pread(2).
//
// Files are opened without blocking and checked to be regular files; a list
// is replaced by the rename of a hidden copy beside it, or made by linking in
// an unnamed one (O_TMPFILE) where none was there (the directory held open
// from the check of the target to the rename), never written through a link.
//
// Host names that a list line could not hold (a "\" or a control character
// in them) are listed by their marked host names (platform/host_name.h);
// names beginning with "." are hidden; a link to a directory is listed as a
// link, for the walk to pass over and name; anything that is neither a
// regular file (after following links) nor a directory is a system entry,
// not listed. Paths of any length are reached, those past PATH_MAX by opening
// their folders piece by piece.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include "platform/code_page.h"
#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "platform/list_writer.h"
#include "platform/listing_rules.h"
#include "platform/local_time.h"
#include "platform/walked_folders.h"

#include <memory>

namespace catalix {

class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem(DriveMap drives, CodePage code_page);
  ~PosixFileSystem() override;
  PosixFileSystem(PosixFileSystem&& other) noexcept;
  PosixFileSystem& operator=(PosixFileSystem&&) = delete;
  // Drives from CATALIX_DRIVES, code page from CATALIX_CODEPAGE.
  static PosixFileSystem FromEnvironment();

  std::vector<std::string> ListFiles(const std::string& dir, const std::string& masks) override;
  void ListFilesInto(const std::string& dir, const std::string& masks,
                     std::vector<std::string>& items) override;
  std::vector<std::string> TakeRefusedLinks() override;
  std::vector<Subdir> ListSubdirs(const std::string& dir) override;
  std::optional<DirId> IdentifyDir(const std::string& dir) override;
  void BeginWalk(const std::string& start) override;
  std::optional<FileFacts> GetFacts(const std::string& name) override;
  std::optional<FileFacts> GetFactsIn(const std::string& dir, std::string_view base) override;
  std::string DriveFolder(const std::string& drive) override;
  std::unique_ptr<TextWriter> CreateText(const std::string& name) override;
  std::unique_ptr<TextWriter> ReplaceText(const std::string& name,
                                          ReplaceSync sync = ReplaceSync::kWait) override;
  void CheckReplaceable(const std::string& name) override;
  void ReplaceFile(const std::string& name, std::string_view bytes) override;
  std::unique_ptr<ScratchFile> MakeScratch(const std::string& list) override;
  void MakeFolder(const std::string& name) override;
  void RemoveFile(const std::string& name) override;
  std::unique_ptr<TextWriter> AppendText(const std::string& name) override;
  std::unique_ptr<TextReader> OpenText(const std::string& name) override;
  std::unique_ptr<ByteStream> OpenStream(const std::string& name) override;
  // A file system for another thread: the same drives and code page and the
  // same walk (the folders it saw), with a listing and a time cache of its
  // own.
  std::unique_ptr<PosixFileSystem> ForAnotherThread() const;

  const DriveMap& drives() const { return drives_; }
  const CodePage& code_page() const { return code_page_; }
  // Converts names by `code_page` from now on.
  void SetCodePage(CodePage code_page) { code_page_ = std::move(code_page); }

  // Host path (UTF-8) of an engine name. Throws IoError(3) for an unmapped drive.
  std::string HostPath(const std::string& name) const;

  // CreateText, ReplaceText and OpenText of a host path, whatever the drive
  // map holds: for the files of the user's machine (project files) rather
  // than of the job. Throw IoError as those do.
  std::unique_ptr<TextWriter> CreateHostText(const std::string& host);
  std::unique_ptr<TextWriter> ReplaceHostText(const std::string& host, Replacing how = {});
  std::unique_ptr<TextReader> OpenHostText(const std::string& host);

  // Why a name cannot be reached, for a message the front end words: its
  // drive is not mapped (`subject` the letter), its folder does not exist
  // (`subject` the folder's host path), or neither is the cause.
  struct Unreachable {
    enum class Cause { kNeither, kNoDrive, kNoFolder };
    Cause cause = Cause::kNeither;
    std::string subject;
  };
  // Why the engine name `name` (of a directory with `is_dir`, else of a
  // file) cannot be reached: the directory, or the file's folder.
  Unreachable WhyUnreachable(const std::string& name, bool is_dir) const;
  // The same for the host path `host`: no folder, or neither.
  static Unreachable WhyHostUnreachable(std::string host, bool is_dir);

 private:
  // The directory that ListFiles read last, kept open: the facts and streams
  // of its files are looked up relative to it (no walk of the whole path per
  // file), and the ListSubdirs of the same directory that follows takes its
  // subdirectories from the entries already read instead of reading the
  // directory again. Every ListFiles starts afresh, so what is kept is never
  // older than the last listing of that directory.
  struct ListedDir {
    std::string name;       // the directory as ListFiles was given it
    std::string host;       // its host path
    DIR* stream = nullptr;  // the stream the entries were read from
    int fd = -1;            // its descriptor, for the lookups of its files
    // Entries that may be subdirectories (host name, EntryKind 'd' or 'l'),
    // until the ListSubdirs of this directory takes them.
    std::vector<std::pair<std::string, char>> subdirs;
    bool subdirs_kept = false;
  };
  // A folder of the walk whose files are looked at here without its listing
  // (a part of a folder that another thread listed): opened once for them,
  // as the walk saw it, and kept until the next listing.
  struct OpenedFolder {
    std::string name;  // as the caller names it
    int fd = -1;       // O_PATH
  };
  // When `name` is a file of the directory listed last or of a folder of the
  // walk: that folder's descriptor, and in `host_base` the file's host name;
  // -1 otherwise.
  int FolderOfFile(const std::string& name, std::string& host_base);
  // The same for the file `base` of the directory `dir`.
  int FolderOfFileIn(std::string_view dir, std::string_view base, std::string& host_base);
  // The descriptor of the folder of the walk `dir`, opened once; -1 when it
  // is none or cannot be opened (the caller then takes the way by its path).
  int OpenedFolderOf(std::string_view dir);
  void ForgetOpenedFolder();
  FileFacts FactsOf(const struct stat& st);
  // The folder of the host file `host` opened as O_PATH when it is a folder
  // of the walk (WalkedFolders::Open), -1 when it is none.
  int WalkedFolderOf(const std::string& host) const;
  void ForgetListedDir();

  DriveMap drives_;
  CodePage code_page_;
  LocalTimeCache time_cache_;
  ListedDir listed_;
  OpenedFolder opened_;
  std::shared_ptr<WalkedFolders> walked_;
  std::vector<std::string>
      refused_links_;  // of the last listing  // shared with the file systems of other threads
  std::string host_scratch_;  // the host name of the file GetFacts looks at
};

}  // namespace catalix
