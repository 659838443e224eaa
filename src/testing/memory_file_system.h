// MemoryFileSystem: a whole tree of directories and files in memory, for
// tests. It lists by the rules every FileSystem keeps (masks, NameLess
// order, hidden names and names a list line could not hold left out, links
// to files followed, links to directories left out), holds the contents of files and takes what
// writers write, so a test reads a run's lists back; it logs every call, and fails calls on demand:
// by name, at the n-th call, or by a file that vanishes once listed. A hook sees every call before
// it is served, so a test can hold a run at a chosen call. Safe to use from several threads.
//
// Names are engine names in the job code page, as the engine passes them: a
// drive path ("T:\src\a.txt"; the drive letter in either case), "." and ".."
// resolved by their text. Nothing of the host is touched.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace catalix {

class MemoryFileSystem : public FileSystem {
 public:
  // The calls that are logged and can be made to fail. Reads from streams
  // are not logged; FailReadsAfter makes them fail.
  enum class Op {
    kListFiles,    // name: the directory
    kListSubdirs,  // fails as an empty list
    kIdentifyDir,  // fails as nullopt
    kGetFacts,     // fails as nullopt (GetFactsIn logs the joined name)
    kCreateText,
    kReplaceText,
    kAppendText,
    kOpenText,
    kOpenStream,  // fails with StreamOpenError
    kWriteLine,   // name: the file written; a failed line is not written
    kClose,       // a failed Close of a ReplaceText writer keeps the old file
  };
  struct Call {
    Op op;
    std::string name;
    bool operator==(const Call&) const = default;
  };
  using StreamFactory = std::function<std::unique_ptr<ByteStream>()>;

  MemoryFileSystem();
  ~MemoryFileSystem() override;

  // --- The tree. Missing directories on the way are made; an entry already
  // there of the same name is replaced.
  void AddDir(const std::string& dir);
  // The file `name` holding `bytes`; `dos_time` its modification time
  // (packed as FileFacts holds it), none for a time out of range.
  void AddFile(const std::string& name, std::string bytes = {},
               std::optional<uint32_t> dos_time = std::nullopt);
  // A file of `size` bytes whose contents `open` makes anew at every
  // opening: for contents too large to hold. `open` may be empty for a file
  // whose facts alone are read.
  void AddStream(const std::string& name, StreamFactory open, int64_t size);
  // The file `base` in `dir`, where `base` may hold what a drive path cannot
  // (a "\", a control character): a name a host could give a file.
  void AddFileIn(const std::string& dir, const std::string& base, std::string bytes = {});
  // A link at `name` to the entry `target` (a full name); followed by every
  // call but ListSubdirs, which lists a directory link as a link, and the writers, which refuse it
  // (NotRegularFileError), as they refuse a directory or a system entry at the name written.
  void AddLink(const std::string& name, const std::string& target);
  // The directory `target` mounted once more at `name`: listed as a
  // subdirectory with the identity of `target`, as a bind mount is.
  void AddMount(const std::string& name, const std::string& target);
  // An entry that is neither a file nor a directory (a pipe, a device).
  void AddSystemEntry(const std::string& name);
  // The host folder DriveFolder gives for the drive `letter` (either case),
  // an engine path ("\media\music"); a drive not given stands for the
  // host's root (an empty folder).
  void SetDriveFolder(char letter, std::string folder);
  void Remove(const std::string& name);

  // The bytes of the file `name` (links followed), as written so far;
  // nullopt when there is no such file.
  std::optional<std::string> Contents(const std::string& name) const;

  // --- The log of calls, in the order they came.
  std::vector<Call> Log() const;
  int Count() const;  // every call
  int Count(Op op) const;
  int Count(Op op, const std::string& name) const;
  void ClearLog();

  // --- Faults. A failing call fails as `op` describes, with IoError `code`.
  // Every call `op` on `name`.
  void FailOn(Op op, const std::string& name, int code = 5);
  // The `nth` call `op` (counted from 1 over the whole life, whatever the name).
  void FailAtCall(Op op, int nth, int code = 5);
  // `name` is listed once more and then gone, as a file deleted by another
  // program between the listing and the look at its facts.
  void VanishAfterListing(const std::string& name);
  // Reads of the file `name` give its first `good` bytes, then throw IoError
  // `code`, as a file on a failing disk does.
  void FailReadsAfter(const std::string& name, int64_t good, int code = 5);
  // Runs before every call is served, with the call, outside the file
  // system's lock (so it may wait for a test's other thread); what it throws
  // the call throws.
  void SetHook(std::function<void(const Call&)> hook);

  // A file system over this one for another thread: a view of it (this one
  // is safe to use from several threads), which must not outlive it.
  std::unique_ptr<FileSystem> ForAnotherThread();

  // --- FileSystem.
  std::vector<std::string> ListFiles(const std::string& dir, const std::string& masks) override;
  std::vector<Subdir> ListSubdirs(const std::string& dir) override;
  std::optional<DirId> IdentifyDir(const std::string& dir) override;
  std::optional<FileFacts> GetFacts(const std::string& name) override;
  std::string DriveFolder(const std::string& drive) override;
  std::unique_ptr<TextWriter> CreateText(const std::string& name) override;
  void ReplaceFile(const std::string& name, std::string_view bytes) override;
  void MakeFolder(const std::string& name) override { AddDir(name); }
  void RemoveFile(const std::string& name) override { Remove(name); }
  std::unique_ptr<TextWriter> ReplaceText(const std::string& name,
                                          ReplaceSync sync = ReplaceSync::kWait) override;
  std::unique_ptr<TextWriter> AppendText(const std::string& name) override;
  std::unique_ptr<TextReader> OpenText(const std::string& name) override;
  std::unique_ptr<ByteStream> OpenStream(const std::string& name) override;

 private:
  struct Node;
  class Writer;
  struct Fault {
    Op op;
    std::string name;  // empty: by count
    int nth = 0;
    int code = 5;
  };

  // Logs the call, runs the hook; the code of its fault, or 0.
  int Enter(Op op, const std::string& name);
  // The entry `name` names, links followed (the last one only with
  // `follow`); nullptr when there is none. REQUIRES: mutex_ held.
  Node* Find(const std::string& name, bool follow = true) const;
  // The directory that is to hold `name`, and in `base` the last part of
  // `name`; nullptr when it does not exist. REQUIRES: mutex_ held.
  Node* ParentOf(const std::string& name, std::string& base) const;
  // Places `node` at `name`, making the directories on the way.
  void Put(const std::string& name, std::unique_ptr<Node> node);
  // The file at `name` for a writer; throws IoError as a host would.
  std::shared_ptr<std::string> FileToWrite(const std::string& name, bool create);
  // A stream over the file `node` (of `name`), with its read fault.
  std::unique_ptr<ByteStream> StreamOf(const Node& node, const std::string& name) const;
  // Drops the entries of `dir` that were to vanish once listed.
  void DropVanished(Node& dir, const std::string& dir_name);

  mutable std::mutex mutex_;
  std::unique_ptr<Node> root_;  // its children are the drives ("T:")
  uint64_t next_id_ = 1;
  std::vector<Call> log_;
  std::map<Op, int> counts_;
  std::vector<Fault> faults_;
  std::vector<std::string> vanishing_;
  std::map<std::string, std::pair<int64_t, int>> read_faults_;  // good bytes, code
  std::map<char, std::string> drive_folders_;  // by upper-case letter
  std::function<void(const Call&)> hook_;
};

// Holds the `nth` call `op` of a MemoryFileSystem (it takes the file
// system's hook, and clears it when destroyed) until
// Open(), so that a test acts while a run is certain to be in its middle.
// Opens when destroyed, so that a test that ends early never leaves a run
// held: declare it after what waits for the run (a window, a controller),
// so that it is destroyed first.
class CallGate {
 public:
  CallGate(MemoryFileSystem& fs, MemoryFileSystem::Op op, int nth);
  ~CallGate();
  CallGate(const CallGate&) = delete;
  CallGate& operator=(const CallGate&) = delete;

  // Returns once the held call has come.
  void WaitReached();
  // Lets the held call (and every later one) go on.
  void Open();

 private:
  // Shared with the hook, which a held call may still run when the gate goes.
  struct State {
    std::mutex mutex;
    std::condition_variable cv;
    int calls = 0;
    bool reached = false;
    bool open = false;
  };
  MemoryFileSystem& fs_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace catalix
