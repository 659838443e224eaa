// ReadAheadFileSystem: reads the tree of a job ahead on worker threads while
// the run, on its own thread, takes the results in its serial order.
//
// It takes the run's plan (start directory, masks, level limit, the reads
// the file templates ask for, the names of the lists the run writes) and the
// run's walk rules, and so foresees the run's walk: the workers list the
// directories the run will list, with their subdirectories, take the facts of
// their files and read the heads and tails of the files a line will read,
// preferring what the run needs first, within a bounded window of
// directories, entries and bytes. For the audio tags they also parse the
// audio facts, so that the run takes them as they are (AudioFactsAhead), and
// for the digest and MIME tags they read every file whole and keep what it
// tells (ContentFactsAhead); a whole-file read looks for the stop every MiB.
// Every call of the run is answered from what
// was read ahead where that is the very item it asks for, and passed on to
// the inner file system otherwise, so a wrong guess costs time, never a
// different list.
//
// A failure a worker meets is kept and raised only when the run asks for that
// item, so the run fails where and as a serial run does. Files that bear the
// name of a list of the run are never read ahead: their facts are taken when
// the run asks, as the lines written so far make them.
//
// The workers start at the run's first listing (after the run has created
// its first list) and are stopped and joined by the destructor, within one
// system call each. With fewer than two jobs, or no file systems for other
// threads, every call passes through.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "facts/content_facts.h"
#include "generator/run_plan.h"
#include "media/audio_facts.h"
#include "platform/forwarding_file_system.h"
#include "platform/thread_times.h"

namespace catalix {

// The jobs of a run that asks for no count: the read-ahead finds its own
// width, from DefaultJobs() workers up to kMostJobs while its calls wait for
// the system.
inline constexpr int kAutoJobs = 0;
inline constexpr int kMostJobs = 64;

// The workers a read-ahead of kAutoJobs starts with (near the core count).
int DefaultJobs();

class ReadAheadFileSystem : public ForwardingFileSystem,
                            public AudioFactsAhead,
                            public ContentFactsAhead {
 public:
  // The bounds of the window read ahead of the run.
  struct Window {
    size_t dirs = 1024;               // directories being read or held
    size_t entries = 32768;           // their files and subdirectories
    size_t bytes = 16 * 1024 * 1024;  // file contents held
    size_t part = 128;                // files whose facts one task takes
  };

  // `plan` and `inner` must outlive the file system; `jobs` is the number
  // of worker threads (kAutoJobs: as many as the calls' waits call for),
  // each with a file system of its own from `another` over the files of
  // `inner`.
  ReadAheadFileSystem(const RunPlan& plan, FileSystem& inner, const FileSystemFactory& another,
                      int jobs);
  ReadAheadFileSystem(const RunPlan& plan, FileSystem& inner, const FileSystemFactory& another,
                      int jobs, Window window);
  ~ReadAheadFileSystem() override;
  ReadAheadFileSystem(const ReadAheadFileSystem&) = delete;
  ReadAheadFileSystem& operator=(const ReadAheadFileSystem&) = delete;

  // True when calls are answered by workers (else all pass through).
  bool active() const { return active_; }
  // The workers started so far.
  size_t width() const { return width_.load(); }
  // The listings the run took from what was read ahead, and those it made
  // through the inner file system.
  size_t listings_ahead() const { return listings_ahead_; }
  size_t listings_behind() const { return listings_behind_; }

  std::vector<std::string> ListFiles(const std::string& dir, const std::string& masks) override;
  void ListFilesInto(const std::string& dir, const std::string& masks,
                     std::vector<std::string>& items) override;
  std::vector<std::string> TakeRefusedLinks() override;
  std::vector<Subdir> ListSubdirs(const std::string& dir) override;
  std::optional<FileFacts> GetFacts(const std::string& name) override;
  std::optional<FileFacts> GetFactsIn(const std::string& dir, std::string_view base) override;
  std::unique_ptr<TextReader> OpenText(const std::string& name) override;
  std::unique_ptr<ByteStream> OpenStream(const std::string& name) override;
  std::unique_ptr<TextWriter> CreateText(const std::string& name) override;
  std::unique_ptr<TextWriter> ReplaceText(const std::string& name,
                                          ReplaceSync sync = ReplaceSync::kWait) override;
  std::unique_ptr<TextWriter> AppendText(const std::string& name) override;

  // AudioFactsAhead: the facts the workers parsed of the file `name`.
  const AudioFacts* Find(const std::string& name) override;
  // ContentFactsAhead: the digests and MIME type the workers found of `name`.
  const ContentFacts* FindContent(const std::string& name) override;

  // Notes that the run writes the list `name` by another way than through
  // this file system, before it does.
  void Writing(const std::string& name);

 private:
  // The place of a task in the run's order: a directory's key is its
  // parent's with the index of the subdirectory (from 1) appended, so that
  // keys compare as the walk meets the directories; a part of a directory's
  // files has the directory's key with 0 and the part's index.
  using Key = std::vector<uint32_t>;
  struct FileAhead;
  class FilesAhead;
  struct Dir;
  struct Task {
    Key key;
    std::shared_ptr<Dir> dir;
    int part;  // -1: the listing
    bool operator>(const Task& other) const { return key > other.key; }
  };

  void Start();
  // Under the lock: a worker on `reader` (which `readers_` holds).
  void StartWorker(FileSystem& reader);
  void Work(FileSystem& reader);
  bool TakeTask(Task& task);
  bool WithinWindow() const;
  // The files of the part `part` of `dir` (none for -1), and the most bytes
  // of content that reading them holds (a full part's for -1).
  size_t PartFiles(const Dir& dir, int part) const;
  size_t PartBytes(const Dir& dir, int part) const;
  // Under the lock, after the calls of `calls` files that were blocked
  // `blocked` of `spent` nanoseconds: more workers when the calls wait,
  // every worker is busy and the window holds more to read.
  void Widen(int64_t blocked, int64_t spent, size_t calls);
  // Under the lock: whether the calls of the last tasks waited for the
  // system.
  bool CallsWait(int64_t blocked, int64_t spent, size_t calls);
  void List(FileSystem& reader, Dir& dir);
  // Under the lock: the listing of `dir` is published; its subdirectories
  // and the parts of its files after the first become tasks.
  void Published(const std::shared_ptr<Dir>& dir);
  // Reads the part `part` of `dir` with the lock released, timing its files'
  // calls on `clock` (nullptr: untimed) a few files at a time for Widen;
  // returns with the lock held.
  void ReadPart(FileSystem& reader, Dir& dir, int part, const ThreadClock* clock,
                std::unique_lock<std::mutex>& lock);
  // Reads the files `first` to `end` of `dir`.
  void ReadFiles(FileSystem& reader, Dir& dir, size_t first, size_t end);
  // Under the lock: the part `part` of `dir` is read.
  void Done(Dir& dir, int part);
  // The subdirectories of `dir` the walk may enter (outside the lock), and,
  // under the lock, those of them to read ahead.
  void MakeChildren(Dir& dir) const;
  void PlanSubdirs(const std::shared_ptr<Dir>& dir);
  // The run's loop rule: no directory is walked twice, and of the ways to
  // one the first in the walk's order is walked. True when the way `key` to
  // the directory `id` is that one as far as is known now.
  bool FirstWay(const DirId& id, const Key& key);

  // The run moves to the directory of `key`: what lies before is dropped.
  void MoveTo(const Key& key);
  // Under the lock: the parts the run has gone past go to past_.
  void PassGoneParts();
  template <typename Ready>
  void WaitFor(std::unique_lock<std::mutex>& lock, const Key& key, Ready ready);
  // The file `base` of the directory the run lists now, once its part is
  // read; nullptr when it is not one read ahead.
  const FileAhead* FindAhead(std::string_view dir, std::string_view base);
  const FileAhead* FindAheadFull(const std::string& name);

  const RunPlan& plan_;
  const Window window_;
  const FileSystemFactory another_;
  std::vector<std::unique_ptr<FileSystem>> readers_;  // under mutex_ once started
  std::vector<std::thread> threads_;                  // under mutex_ once started
  size_t most_workers_ = 0;                           // readers_ grow up to this many
  bool active_ = false, adaptive_ = false, started_ = false;
  std::atomic<size_t> width_{0};

  // What the workers read of every file, from the plan.
  bool need_facts_ = false, need_mp3_ = false, need_cut_ = false;
  bool need_audio_ = false, need_image_ = false;
  bool need_thumbs_ = false;  // the file lines make thumbnails: the workers make them
  bool need_media_ = false;   // audio or image tags: every file's content is read
  uint8_t need_digests_ = 0;  // the digests of every file's whole content (a DigestSet)
  bool need_mime_ = false;

  // Shared with the workers, under mutex_.
  std::mutex mutex_;
  std::condition_variable work_cv_;  // workers wait for tasks
  std::condition_variable done_cv_;  // the run waits for results
  std::atomic<bool> stop_{false};    // also read by workers without the lock
  std::priority_queue<Task, std::vector<Task>, std::greater<Task>> ready_;
  std::map<Key, std::shared_ptr<Dir>> by_key_;
  std::unordered_map<std::string, std::shared_ptr<Dir>> by_name_;
  Key position_;  // the run's directory
  std::optional<Key> wanted_;
  size_t held_dirs_ = 0, held_entries_ = 0, held_bytes_ = 0;
  // The most content the parts being read may hold, and what is allowed
  // beyond the window for them: one part for each worker a run starts with,
  // so that the window does not grow with the width.
  size_t reading_bytes_ = 0, reading_allowance_ = 0;
  size_t busy_ = 0;  // workers with a task
  int waiting_tasks_ = 0;  // the last groups of files in a row that waited for the system
  std::atomic<bool> calls_wait_{false};  // what CallsWait said last, read by List
  // What the run has gone past, freed by the next worker that takes a task
  // rather than on the run's thread, which sets the pace of a warm run.
  struct Past {
    std::vector<std::shared_ptr<Dir>> dirs;
    std::vector<std::unique_ptr<FileAhead[]>> parts;
  } past_;
  // The first way found to every directory planned (FirstWay).
  std::map<std::pair<uint64_t, uint64_t>, Key> first_ways_;

  // The run's side.
  std::shared_ptr<Dir> current_;
  std::vector<std::string> refused_links_;  // of the directory listed last
  size_t cursor_ = 0;
  size_t listings_ahead_ = 0;
  size_t listings_behind_ = 0;
  // The directories the run has written a list into: a directory met again
  // by another path is listed afresh, so that the list is seen as the run
  // sees it. Unknown for a list written in a directory not read ahead.
  std::set<std::pair<uint64_t, uint64_t>> written_dirs_;
  bool written_unknown_ = false;
  int confirmed_part_ = -1;  // a part of current_ known to be read
  std::vector<std::unique_ptr<FileAhead[]>> gone_parts_;  // of current_, not yet in past_
};

}  // namespace catalix
