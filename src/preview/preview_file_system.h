// PreviewFileSystem: a FileSystem over a real one whose text files written
// (created, replaced or appended to) live in memory. Everything else goes to
// the real file system: listings, facts, streams and text files read. A run
// through it writes nothing to disk, yet reads every entry as it is, so
// sizes, cut texts and MP3 tags come out real.
//
// A list file in memory is seen where the run would see it on disk: it is
// listed in its directory (once per matching mask, unless a real file of
// that name is listed already), and its facts, streams and lines are those
// of what was written to it so far; a list being replaced (ReplaceText) is
// seen only once it is closed, the old file until then. Creating a list
// fails as on disk when its directory does not exist (IoError 3) or the name
// is a directory (NotRegularFileError); a directory that may not be written
// to, and a link or a FIFO in the list's place, are not detected.
//
// Not safe for use by two threads at once; the real file system is used
// only from the calling thread.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/local_time.h"

namespace catalix {

class PreviewFileSystem : public FileSystem {
 public:
  // `real` must outlive this object; its names are in the job code page
  // `codepage` (TJobSettings::codepage).
  PreviewFileSystem(FileSystem& real, std::string codepage);
  ~PreviewFileSystem() override;

  std::vector<std::string> ListFiles(const std::string& dir, const std::string& masks) override;
  std::vector<Subdir> ListSubdirs(const std::string& dir) override;
  std::optional<DirId> IdentifyDir(const std::string& dir) override;
  void BeginWalk(const std::string& start) override { real_.BeginWalk(start); }
  std::vector<std::string> TakeRefusedLinks() override { return real_.TakeRefusedLinks(); }
  std::optional<FileFacts> GetFacts(const std::string& name) override;
  std::string DriveFolder(const std::string& drive) override { return real_.DriveFolder(drive); }
  std::unique_ptr<TextWriter> CreateText(const std::string& name) override;
  // The preview writes no file: the bytes are dropped.
  void ReplaceFile(const std::string&, std::string_view) override {}
  // A preview writes nothing of the run's own (thumbnails) on the disk.
  void MakeFolder(const std::string&) override {}
  void RemoveFile(const std::string&) override {}
  std::unique_ptr<TextWriter> ReplaceText(const std::string& name,
                                          ReplaceSync sync = ReplaceSync::kWait) override;
  std::unique_ptr<TextWriter> AppendText(const std::string& name) override;
  std::unique_ptr<TextReader> OpenText(const std::string& name) override;
  std::unique_ptr<ByteStream> OpenStream(const std::string& name) override;

  // The lines written to the first text file created, in order (empty
  // before one is). Creating that file again starts them anew.
  const std::vector<std::string>& FirstFileLines() const;
  // Whether that file is whole: closed, or never replaced.
  bool FirstFileWhole() const { return !files_.empty() && files_.front()->seen; }
  // How often the subdirectories of a directory were listed so far.
  int64_t SubdirListings() const { return subdir_listings_; }

 private:
  struct MemoryFile {
    std::optional<DirId> parent;  // the directory that holds it
    std::string base;             // its name within that directory
    bool on_disk = false;         // a real file of that name is listed already
    std::string bytes;            // every line and its CR LF
    std::vector<std::string> lines;  // the lines of the writer made last
    time_t modified = 0;
    bool seen = false;  // closed (or written in place): seen instead of the real file
  };
  class Writer;

  // The memory file that `name` names, or nullptr; with `seen_only` only
  // one that is seen in place of the real file.
  MemoryFile* Find(const std::string& name, bool seen_only = true);
  // The memory file of `name`, made empty; a new one when there is none.
  MemoryFile& Create(const std::string& name);

  FileSystem& real_;
  std::string codepage_;
  std::vector<std::unique_ptr<MemoryFile>> files_;  // the first created first
  LocalTimeCache time_cache_;
  int64_t subdir_listings_ = 0;
};

}  // namespace catalix
