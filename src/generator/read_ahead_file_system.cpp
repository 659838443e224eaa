#include "generator/read_ahead_file_system.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "facts/digest_module.h"
#include "facts/mime_module.h"
#include "facts/mime_type.h"
#include "generator/name_parts.h"
#include "generator/prefetched_stream.h"
#include "generator/walk_rules.h"
#include "media/audio_facts.h"
#include "media/audio_module.h"
#include "media/image_facts.h"
#include "media/picture_module.h"
#include "media/taglib_stream.h"
#include "media/thumbnail_module.h"
#include "media/video_module.h"
#include "platform/errors.h"
#include "platform/int_convert.h"
#include "platform/loadable_module.h"
#include "platform/read_check.h"
#include "tags/filters.h"
#include "tags/thumbnail_cache.h"
#include "text/ascii_case.h"

namespace catalix {

namespace {

// What is read of a file a line reads: an MP3 line its frame search range
// and its tag, a cut text line the start of its text.
constexpr size_t kMp3Head = 16 * 1024;
constexpr size_t kMp3Tail = 128;
// An audio or image line reads any file by its content: its start (tags,
// frame and picture headers) and its end (ID3v1 and APE tags), the very
// ranges TagLib's stream reads of a file, so that its audio facts are
// parsed from them alone.
constexpr size_t kMediaTail = TagLibStream::kTail;
static_assert(kMp3Head >= TagLibStream::kChunk);
constexpr size_t kCutHead = 64 * 1024;
// The time a call blocks, on the average, when the file system waits for a
// device or a server: a read from a fast SSD takes about this long, a round
// trip on a network more.
constexpr int64_t kRoundTripNs = 50'000;
// The groups of files in a row whose calls waited before the width grows:
// a warm tree's calls block now and then (a folder the kernel dropped and
// reads again), a share's every time.
constexpr int kWaitingTasks = 4;
// The files whose calls are timed together.
constexpr size_t kTellingFiles = 16;
// The files of a part where the calls wait.
constexpr size_t kWaitingPart = 16;
// The parts the run has gone past that it hands to the workers at once.
constexpr size_t kGoneParts = 16;

// Whether `key` is the key of the part `part` of the directory `dir`.
bool IsPartKey(const std::vector<uint32_t>& key, const std::vector<uint32_t>& dir, int part) {
  return key.size() == dir.size() + 2 && std::equal(dir.begin(), dir.end(), key.begin()) &&
         key[dir.size()] == 0 && key[dir.size() + 1] == static_cast<uint32_t>(part);
}

}  // namespace

// Measured on the wide tree of bench/run (16 cores, shared): warm, the run
// is as fast at 6 to 12 threads and slows at 16 (the threads contend in the
// kernel); cold, it gains up to 12 and more, from the reads in flight. Three
// quarters of the cores, from 4 (reads in flight even on two cores) to 12.
int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores * 3 / 4, 4u, 12u));
}

// What was read ahead of one file. A failure to open it is the failure the
// run's own call meets; a failure while reading its bytes is not kept, since
// the run might not read those bytes: the run then reads the file itself.
struct ReadAheadFileSystem::FileAhead {
  bool facts_taken = false;
  std::optional<FileFacts> facts;
  bool stream_taken = false;  // OpenStream was called
  std::exception_ptr stream_error;
  bool text_taken = false;  // OpenText was called
  std::exception_ptr text_error;
  std::shared_ptr<const FileContent> content;  // nullptr: not read
  // The audio facts parsed on the worker; unset when not parsed, or when a
  // read of the parse failed: the run then reads the file itself. Held
  // apart, as the digests below, so that a part of a list that needs only
  // the files' facts stays small to make and to free.
  std::unique_ptr<AudioFacts> audio;
  // The digests and MIME type; unset when not read, or when a read failed.
  std::unique_ptr<ContentFacts> content_facts;
};

// What was read ahead of a folder's files, a part at a time: a part's
// entries are made when they are first reached and dropped once the run has
// gone past the part, so that a folder of millions of files holds the facts
// of a few parts only, not one entry for each of its files.
class ReadAheadFileSystem::FilesAhead {
 public:
  void Resize(size_t count, size_t part) {
    count_ = count;
    part_ = part;
    parts_.clear();
    parts_.resize((count + part - 1) / part);
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // A part's entries are reached by one thread at a time: the worker that
  // reads it, then the run once it knows the part is read.
  FileAhead& operator[](size_t i) {
    std::unique_ptr<FileAhead[]>& part = parts_[i / part_];
    if (!part) part = std::make_unique<FileAhead[]>(part_);
    return part[i % part_];
  }
  // The part's entries, for the caller to free.
  std::unique_ptr<FileAhead[]> Drop(size_t part) { return std::move(parts_[part]); }

 private:
  size_t count_ = 0, part_ = 1;
  std::vector<std::unique_ptr<FileAhead[]>> parts_;
};

struct ReadAheadFileSystem::Dir {
  Key key;
  std::string name;       // as the run lists it
  std::string facts_dir;  // as the run's lines name the directory of its files
  int depth = 0;
  std::optional<DirId> id;  // the start directory's once listed; a subdirectory's as listed
  bool started = false, listed = false;
  std::atomic<bool> dropped{false};  // also read by workers without the lock
  std::exception_ptr error;          // of the listing
  std::vector<std::string> items;
  std::vector<std::string> run_items;  // a copy of items, which the run takes
  bool run_items_taken = false;
  std::vector<std::string> refused_links;
  std::vector<Subdir> subdirs;
  bool subdirs_taken = false;
  // The subdirectories the walk may enter, made by the worker that listed
  // it and planned under the lock.
  std::vector<std::shared_ptr<Dir>> children;
  size_t part = 1;   // files a part
  FilesAhead files;  // one per item
  // Set under the lock, read by the run without it once set.
  std::vector<std::atomic<char>> parts_read;
  size_t entries = 0, bytes = 0;  // counted in the window
};

ReadAheadFileSystem::ReadAheadFileSystem(const RunPlan& plan, FileSystem& inner,
                                         const FileSystemFactory& another, int jobs)
    : ReadAheadFileSystem(plan, inner, another, jobs, Window{}) {}

ReadAheadFileSystem::ReadAheadFileSystem(const RunPlan& plan, FileSystem& inner,
                                         const FileSystemFactory& another, int jobs, Window window)
    : ForwardingFileSystem(inner),
      plan_(plan),
      window_([&] {
        // A file read whole takes a worker long: few files a task spread
        // the reads of a folder over the workers.
        Window w = window;
        if (Reads(plan.reads, kDigestReads | FileRead::kMime)) w.part = std::min<size_t>(w.part, 4);
        return w;
      }()),
      another_(another) {
  adaptive_ = jobs == kAutoJobs;
  const int start = adaptive_ ? DefaultJobs() : jobs;
  most_workers_ = static_cast<size_t>(adaptive_ ? std::max(kMostJobs, start) : jobs);
  for (int i = 0; i < start && start > 1 && another; ++i) {
    std::unique_ptr<FileSystem> reader = another();
    if (!reader) {
      readers_.clear();
      break;
    }
    readers_.push_back(std::move(reader));
  }
  if (readers_.empty() || plan.job.startfrom.empty()) {
    readers_.clear();
    return;
  }
  active_ = true;
  need_facts_ = Reads(plan.reads, FileRead::kFacts);
  need_mp3_ = Reads(plan.reads, FileRead::kMp3);
  need_audio_ = Reads(plan.reads, FileRead::kAudio);
  need_image_ = Reads(plan.reads, FileRead::kImage);
  need_thumbs_ = Reads(plan.reads, FileRead::kThumb);
  need_media_ = need_audio_ || need_image_;
  need_cut_ = Reads(plan.reads, FileRead::kCutText);
  need_digests_ = DigestsOf(plan.reads);
  need_mime_ = Reads(plan.reads, FileRead::kMime);
  reading_allowance_ = static_cast<size_t>(start) * PartBytes(Dir{}, -1);

  auto root = std::make_shared<Dir>();
  root->name = plan.root;
  root->facts_dir = plan.DirName(plan.start_path);
  by_key_.emplace(root->key, root);
  by_name_.emplace(root->name, root);
  ready_.push({root->key, root, -1});
}

ReadAheadFileSystem::~ReadAheadFileSystem() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_cv_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

namespace {

// Loads the modules of the readers that `reads` needs. Were the first worker
// to need a module to load it, the others would wait for it, and the width's
// rule would take that wait for a file system that makes its calls wait. A
// module that cannot be loaded is left to the read of the first file that
// needs it, which fails naming it. Thumbnails read the picture's header too.
void LoadReaderModules(FileRead reads) {
  const std::pair<FileRead, const char*> modules[] = {
      {FileRead::kAudio, kAudioModule}, {FileRead::kImage | FileRead::kThumb, kPictureModule},
      {FileRead::kVideo, kVideoModule}, {FileRead::kThumb, kThumbnailModule},
      {FileRead::kMime, kMimeModule},   {kDigestReads, kDigestModule},
  };
  for (const auto& [read, module] : modules) {
    if (!Reads(reads, read)) continue;
    try {
      LoadModule(module);
    } catch (const Error&) {
    }
  }
}

}  // namespace

void ReadAheadFileSystem::Start() {
  started_ = true;
  if (active_) LoadReaderModules(plan_.reads);
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::unique_ptr<FileSystem>& reader : readers_) StartWorker(*reader);
}

void ReadAheadFileSystem::StartWorker(FileSystem& reader) {
  threads_.emplace_back([this, &reader] { Work(reader); });
  width_ = threads_.size();
}

bool ReadAheadFileSystem::WithinWindow() const {
  return held_dirs_ < window_.dirs && held_entries_ < window_.entries &&
         held_bytes_ + reading_bytes_ < window_.bytes + reading_allowance_;
}

size_t ReadAheadFileSystem::PartFiles(const Dir& dir, int part) const {
  if (part < 0) return 0;
  const size_t first = static_cast<size_t>(part) * dir.part;
  return std::min(dir.files.size(), first + dir.part) - first;
}

size_t ReadAheadFileSystem::PartBytes(const Dir& dir, int part) const {
  if (!need_media_ && !need_mp3_ && !need_cut_) return 0;
  // The head and tail ReadPart keeps of a file, at the most.
  const size_t per_file = (need_cut_ ? kCutHead : kMp3Head) + (need_media_ ? kMediaTail : kMp3Tail);
  return (part < 0 ? window_.part : PartFiles(dir, part)) * per_file;  // -1: a full part
}

bool ReadAheadFileSystem::CallsWait(int64_t blocked, int64_t spent, size_t calls) {
  // Half the time blocked, for a round trip's time a call, in several groups
  // of files in a row: the system, not the cores, sets the pace.
  const bool waited = blocked * 2 >= spent && blocked >= static_cast<int64_t>(calls) * kRoundTripNs;
  waiting_tasks_ = waited ? waiting_tasks_ + 1 : 0;
  return waiting_tasks_ >= kWaitingTasks;
}

void ReadAheadFileSystem::Widen(int64_t blocked, int64_t spent, size_t calls) {
  // This worker takes the next task itself; others start for the tasks
  // after, at most as many as run now, so that the width doubles per task
  // at most.
  const bool waiting = CallsWait(blocked, spent, calls);
  calls_wait_.store(waiting, std::memory_order_relaxed);
  if (stop_ || busy_ < threads_.size() || !waiting) return;
  const size_t width = threads_.size();
  size_t more = std::min({most_workers_ - readers_.size(), width, ready_.size()});
  for (; more > 1 && WithinWindow(); --more) {
    std::unique_ptr<FileSystem> reader = another_();
    if (!reader) {
      most_workers_ = readers_.size();
      return;
    }
    readers_.push_back(std::move(reader));
    StartWorker(*readers_.back());
  }
}

bool ReadAheadFileSystem::TakeTask(Task& task) {
  while (!ready_.empty()) {
    const Task& top = ready_.top();
    if (top.dir->dropped || top.key < position_) {
      ready_.pop();
      continue;
    }
    // What the run waits for is read whatever the window holds.
    if (!WithinWindow() && !(wanted_ && top.key <= *wanted_)) return false;
    task = top;
    ready_.pop();
    if (task.part < 0) {
      task.dir->started = true;
      ++held_dirs_;
    } else {
      reading_bytes_ += PartBytes(*task.dir, task.part);
    }
    return true;
  }
  return false;
}

void ReadAheadFileSystem::Work(FileSystem& reader) {
  // A whole-file read stops within a MiB of the stop.
  struct Stopped {};
  ScopedReadCheck check([this] {
    if (stop_.load(std::memory_order_relaxed)) throw Stopped{};
  });
  std::optional<ThreadClock> clock;
  if (adaptive_) clock.emplace();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    Task task;
    work_cv_.wait(lock, [&] { return stop_ || TakeTask(task); });
    if (stop_) return;
    ++busy_;
    Past past = std::exchange(past_, {});
    lock.unlock();
    past = {};
    if (task.part < 0) {
      List(reader, *task.dir);
      lock.lock();
      const size_t before = ready_.size();
      Published(task.dir);
      // This worker reads the first part itself, as the window allows.
      Key first = task.dir->key;
      first.push_back(0);
      first.push_back(0);
      if (!task.dir->files.empty()) {
        if (WithinWindow() || (wanted_ && first <= *wanted_)) {
          task.part = 0;
          reading_bytes_ += PartBytes(*task.dir, 0);
        } else {
          ready_.push({std::move(first), task.dir, 0});
        }
      }
      const size_t tasks = ready_.size() - before;
      const bool waiting = wanted_ == task.dir->key;
      lock.unlock();
      if (waiting) done_cv_.notify_one();
      // The others wake for the new tasks.
      for (size_t i = 0; i < tasks && i + 1 < width(); ++i) work_cv_.notify_one();
    }
    if (task.part >= 0) {
      ReadPart(reader, *task.dir, task.part, clock ? &*clock : nullptr, lock);
      Done(*task.dir, task.part);
    } else {
      lock.lock();
    }
    --busy_;
    // The run waits for one listing or part: it wakes for that one alone.
    if (task.part >= 0 && wanted_ && IsPartKey(*wanted_, task.dir->key, task.part))
      done_cv_.notify_one();
  }
}

void ReadAheadFileSystem::Done(Dir& dir, int part) {
  reading_bytes_ -= PartBytes(dir, part);
  if (!dir.dropped) {
    const size_t first = static_cast<size_t>(part) * dir.part;
    const size_t end = std::min(dir.files.size(), first + dir.part);
    size_t bytes = 0;
    for (size_t i = first; i < end; ++i)
      if (dir.files[i].content) bytes += dir.files[i].content->bytes();
    dir.bytes += bytes;
    held_bytes_ += bytes;
  }
  // Last: from here the run takes the part, without the lock.
  dir.parts_read[static_cast<size_t>(part)].store(1, std::memory_order_release);
}

void ReadAheadFileSystem::List(FileSystem& reader, Dir& dir) {
  try {
    reader.ListFilesInto(dir.name, plan_.masks, dir.items);
    dir.refused_links = reader.TakeRefusedLinks();
  } catch (...) {
    dir.error = std::current_exception();
    dir.items.clear();
    return;
  }
  if (plan_.tree) {
    try {
      if (dir.key.empty()) dir.id = reader.IdentifyDir(dir.name);
      dir.subdirs = reader.ListSubdirs(dir.name);
      dir.subdirs_taken = true;
    } catch (...) {
      // The run's own call meets the failure, where the run makes it.
      dir.subdirs.clear();
    }
  }
  // Where the calls wait, a folder's files are shared out in small parts,
  // so that the many workers end together rather than behind the last
  // whole folder.
  dir.part = calls_wait_.load(std::memory_order_relaxed) ? std::min(window_.part, kWaitingPart)
                                                         : window_.part;
  dir.files.Resize(dir.items.size(), dir.part);
  dir.parts_read = std::vector<std::atomic<char>>((dir.items.size() + dir.part - 1) / dir.part);
  // What the run's thread would do under the lock or on its own, done here.
  dir.run_items = dir.items;
  MakeChildren(dir);
}

void ReadAheadFileSystem::Published(const std::shared_ptr<Dir>& dir) {
  dir->listed = true;
  if (dir->dropped) return;
  dir->entries = dir->items.size() + dir->subdirs.size();
  held_entries_ += dir->entries;
  for (size_t part = 1; part < dir->parts_read.size(); ++part) {
    Key key = dir->key;
    key.push_back(0);
    key.push_back(static_cast<uint32_t>(part));
    ready_.push({std::move(key), dir, static_cast<int>(part)});
  }
  PlanSubdirs(dir);
}

bool ReadAheadFileSystem::FirstWay(const DirId& id, const Key& key) {
  const auto [way, fresh] = first_ways_.try_emplace({id.device, id.inode}, key);
  if (fresh) return true;
  if (way->second < key) return false;
  way->second = key;  // the way planned before comes later in the walk: read in vain
  return true;
}

void ReadAheadFileSystem::MakeChildren(Dir& dir) const {
  if (!dir.subdirs_taken || !plan_.maxlev) return;
  const int depth = dir.depth + 1;
  for (size_t i = 0; i < dir.subdirs.size(); ++i) {
    const Subdir& sub = dir.subdirs[i];
    if (!WalkableSubdir(sub, depth, *plan_.maxlev)) continue;
    auto child = std::make_shared<Dir>();
    child->key.reserve(dir.key.size() + 1);
    child->key = dir.key;
    child->key.push_back(static_cast<uint32_t>(i + 1));
    child->name.reserve(dir.name.size() + 1 + sub.name.size());
    child->name.append(dir.name).append(1, '\\').append(sub.name);
    child->facts_dir = child->name;
    child->depth = depth;
    child->id = sub.id;
    dir.children.push_back(std::move(child));
  }
}

void ReadAheadFileSystem::PlanSubdirs(const std::shared_ptr<Dir>& dir) {
  if (dir->key.empty() && dir->id) FirstWay(*dir->id, dir->key);
  for (std::shared_ptr<Dir>& child : dir->children) {
    if (!FirstWay(*child->id, child->key)) continue;
    by_key_.emplace(child->key, child);
    by_name_.emplace(child->name, child);
    ready_.push({child->key, child, -1});
  }
  dir->children.clear();
}

void ReadAheadFileSystem::ReadPart(FileSystem& reader, Dir& dir, int part,
                                   const ThreadClock* clock, std::unique_lock<std::mutex>& lock) {
  const size_t first = static_cast<size_t>(part) * dir.part;
  const size_t end = std::min(dir.files.size(), first + dir.part);
  // The files' calls tell whether the system sets the pace; a folder's
  // listing does not, since a cold local disk makes it wait too, where more
  // threads would only contend. The first files of a part tell it early,
  // the rest of the part after.
  for (size_t from = first; from < end;) {
    const size_t to = from == first && from + kTellingFiles < end ? from + kTellingFiles : end;
    if (!clock) {
      ReadFiles(reader, dir, from, end);
      break;
    }
    const ThreadTimes before = clock->Now();
    ReadFiles(reader, dir, from, to);
    const ThreadTimes after = clock->Now();
    lock.lock();
    Widen(after.BlockedSince(before), after.wall_ns - before.wall_ns, to - from);
    if (to == end) return;
    lock.unlock();
    from = to;
  }
  lock.lock();
}

void ReadAheadFileSystem::ReadFiles(FileSystem& reader, Dir& dir, size_t first, size_t end) {
  std::string name;
  for (size_t i = first; i < end; ++i) {
    if (stop_.load(std::memory_order_relaxed) || dir.dropped.load(std::memory_order_relaxed))
      return;
    const std::string& item = dir.items[i];
    if (plan_.IsListName(item)) continue;
    FileAhead& file = dir.files[i];
    if (need_facts_) {
      try {
        file.facts = reader.GetFactsIn(dir.facts_dir, item);
        file.facts_taken = true;
      } catch (...) {
        // Left to the run's own call.
      }
    }
    if (need_thumbs_) {
      // libvips' read and shrink of the picture, the costly part of a
      // gallery line, runs here; a failure is left to the run, which then
      // meets it itself.
      try {
        const ThumbFacts thumb = ThumbnailOf(reader, plan_.job, dir.facts_dir + '\\' + item);
        if (!file.content_facts) file.content_facts = std::make_unique<ContentFacts>();
        file.content_facts->has_thumb = true;
        file.content_facts->thumb_width = thumb.width;
        file.content_facts->thumb_height = thumb.height;
      } catch (...) {
        if (stop_.load(std::memory_order_relaxed)) return;
      }
    }
    const bool mp3_step = need_mp3_ && Mp3TagsRead(SplitFileName(item).ext);
    const bool mp3 = need_media_ || mp3_step;
    const bool whole = need_digests_ != 0 || need_mime_;
    if (!mp3 && !need_cut_ && !whole) continue;
    name.assign(dir.facts_dir).append(1, '\\').append(item);
    std::unique_ptr<ByteStream> stream;
    try {
      if (mp3 || whole) {
        file.stream_taken = true;
        stream = reader.OpenStream(name);
      }
      if (need_cut_) {
        file.text_taken = true;
        reader.OpenText(name);  // fails as the run's call would
      }
    } catch (...) {
      (file.text_taken ? file.text_error : file.stream_error) = std::current_exception();
    }
    if (file.stream_error || file.text_error) continue;
    if (whole) {
      try {
        ContentFacts facts;
        if (need_digests_)
          facts.digests = plan_.digest_cache
                              ? DigestsOfFile(reader, name, need_digests_, plan_.digest_cache.get())
                              : ReadDigests(*stream, need_digests_);
        facts.digested = need_digests_;
        if (need_mime_) facts.mime = MimeTypeOf(*stream);
        facts.has_mime = need_mime_;
        if (file.content_facts) {  // the thumbnail made above stays
          facts.has_thumb = file.content_facts->has_thumb;
          facts.thumb_width = file.content_facts->thumb_width;
          facts.thumb_height = file.content_facts->thumb_height;
        }
        file.content_facts = std::make_unique<ContentFacts>(std::move(facts));
        stream->Seek(0);
      } catch (...) {
        file.content_facts.reset();
        if (stop_.load(std::memory_order_relaxed)) return;
      }
      if (!mp3 && !need_cut_) continue;  // nothing else of the line reads the content
    }
    try {
      if (!stream) stream = reader.OpenStream(name);
      file.content = std::make_shared<const FileContent>(
          FileContent::Read(*stream, need_cut_ ? kCutHead : kMp3Head,
                            need_cut_ && !mp3 ? 0
                            : need_media_     ? kMediaTail
                                              : kMp3Tail));
    } catch (...) {
      file.content.reset();
    }
    if (need_audio_ && file.content) {
      // TagLib's parse, the costly part of an audio line, runs here; a read
      // that fails leaves it to the run, which then meets the failure itself.
      try {
        PrefetchedStream bytes(file.content, reader, name, std::move(stream));
        file.audio = std::make_unique<AudioFacts>(
            ReadAudioFacts(bytes, name, ThreadCodePage(plan_.job.codepage)));
      } catch (...) {
        file.audio.reset();
      }
      // Nothing else of the line reads the content: only the facts are held.
      if (file.audio && !need_image_ && !mp3_step && !need_cut_) file.content.reset();
    }
    if (need_image_ && file.content) {
      // The picture's header is parsed here too, off the run's thread.
      try {
        PrefetchedStream bytes(file.content, reader, name);
        ImageFacts image = ReadImageFacts(bytes, true, true);
        if (!image.past_probe_limit) {
          if (!file.content_facts) file.content_facts = std::make_unique<ContentFacts>();
          file.content_facts->image = std::move(image);
          file.content_facts->has_image = true;
        }
      } catch (...) {
        // Left to the run, which then meets the failure itself.
      }
    }
  }
}

void ReadAheadFileSystem::PassGoneParts() {
  for (std::unique_ptr<FileAhead[]>& part : gone_parts_) past_.parts.push_back(std::move(part));
  gone_parts_.clear();
}

void ReadAheadFileSystem::MoveTo(const Key& key) {
  while (!by_key_.empty() && by_key_.begin()->first < key) {
    const std::shared_ptr<Dir> dir = by_key_.begin()->second;
    by_key_.erase(by_key_.begin());
    by_name_.erase(dir->name);
    dir->dropped = true;
    if (dir->started) --held_dirs_;
    held_entries_ -= dir->entries;
    held_bytes_ -= dir->bytes;
    past_.dirs.push_back(dir);
  }
  position_ = key;
}

template <typename Ready>
void ReadAheadFileSystem::WaitFor(std::unique_lock<std::mutex>& lock, const Key& key, Ready ready) {
  if (ready()) return;
  wanted_ = key;
  work_cv_.notify_all();
  // The run's thread polls its read check while it waits, so that a cancel
  // ends the run while a worker still reads a large file.
  while (!done_cv_.wait_for(lock, std::chrono::milliseconds(20), ready)) {
    lock.unlock();
    try {
      PollReadCheck();
    } catch (...) {
      lock.lock();
      wanted_.reset();
      throw;
    }
    lock.lock();
  }
  wanted_.reset();
}

std::vector<std::string> ReadAheadFileSystem::ListFiles(const std::string& dir,
                                                        const std::string& masks) {
  std::vector<std::string> items;
  ListFilesInto(dir, masks, items);
  return items;
}

void ReadAheadFileSystem::ListFilesInto(const std::string& dir, const std::string& masks,
                                        std::vector<std::string>& items) {
  current_.reset();
  refused_links_.clear();
  const auto behind = [&] {
    ++listings_behind_;
    inner().ListFilesInto(dir, masks, items);
    refused_links_ = inner().TakeRefusedLinks();
  };
  if (!active() || masks != plan_.masks) return behind();
  if (!started_) {
    if (dir != plan_.root) return behind();
    Start();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  const auto found = by_name_.find(dir);
  if (found == by_name_.end()) {
    lock.unlock();
    return behind();
  }
  const std::shared_ptr<Dir> ahead = found->second;
  PassGoneParts();
  const bool full = !WithinWindow();
  MoveTo(ahead->key);
  if (full && WithinWindow()) work_cv_.notify_all();
  WaitFor(lock, ahead->key, [&] { return ahead->listed; });
  lock.unlock();
  ++listings_ahead_;
  if (ahead->error) std::rethrow_exception(ahead->error);
  current_ = ahead;
  cursor_ = 0;
  confirmed_part_ = -1;
  refused_links_ = ahead->refused_links;
  const std::optional<DirId>& id = ahead->id;
  if (plan_.per_directory_lists &&
      (written_unknown_ || (id && written_dirs_.count({id->device, id->inode})))) {
    // Its facts and subdirectories still serve: lists are neither.
    return behind();
  }
  if (!ahead->run_items_taken) {
    items.swap(ahead->run_items);
    ahead->run_items_taken = true;
  } else {
    items.assign(ahead->items.begin(), ahead->items.end());
  }
}

std::vector<std::string> ReadAheadFileSystem::TakeRefusedLinks() {
  return std::move(refused_links_);
}

void ReadAheadFileSystem::Writing(const std::string& name) {
  if (!started_) return;  // every listing comes after
  const size_t slash = name.rfind('\\');
  if (current_ && slash == current_->name.size() && name.compare(0, slash, current_->name) == 0) {
    if (const std::optional<DirId>& id = current_->id) written_dirs_.emplace(id->device, id->inode);
    return;
  }
  written_unknown_ = true;
}

std::unique_ptr<TextWriter> ReadAheadFileSystem::CreateText(const std::string& name) {
  Writing(name);
  return inner().CreateText(name);
}

std::unique_ptr<TextWriter> ReadAheadFileSystem::ReplaceText(const std::string& name,
                                                             ReplaceSync sync) {
  Writing(name);
  return inner().ReplaceText(name, sync);
}

std::unique_ptr<TextWriter> ReadAheadFileSystem::AppendText(const std::string& name) {
  Writing(name);
  return inner().AppendText(name);
}

std::vector<Subdir> ReadAheadFileSystem::ListSubdirs(const std::string& dir) {
  if (current_ && current_->name == dir && current_->subdirs_taken) return current_->subdirs;
  return inner().ListSubdirs(dir);
}

const ReadAheadFileSystem::FileAhead* ReadAheadFileSystem::FindAhead(std::string_view dir,
                                                                     std::string_view base) {
  if (!current_ || dir != current_->facts_dir) return nullptr;
  const std::vector<std::string>& items = current_->items;
  // The run asks for its files in the order of the listing: most often for
  // the one after the file it asked for last.
  size_t i = cursor_ + 1 < items.size() && items[cursor_ + 1] == base ? cursor_ + 1 : cursor_;
  while (i < items.size() && items[i] != base) ++i;
  if (i == items.size()) {
    i = 0;
    while (i < cursor_ && items[i] != base) ++i;
    if (i == cursor_) return nullptr;
  }
  cursor_ = i;
  const int part = static_cast<int>(i / current_->part);
  if (part != confirmed_part_) {
    Dir& ahead = *current_;
    const auto read = [&ahead](int p) {
      return ahead.parts_read[static_cast<size_t>(p)].load(std::memory_order_acquire) != 0;
    };
    // A part read already is taken without the lock.
    if (!read(part)) {
      std::unique_lock<std::mutex> lock(mutex_);
      Key key = ahead.key;
      key.push_back(0);
      key.push_back(static_cast<uint32_t>(part));
      WaitFor(lock, key, [&] { return read(part); });
    }
    // The parts the run has gone past, and that no worker reads any more,
    // go to the workers to free a few at a time.
    if (part > confirmed_part_)
      for (int past = std::max(confirmed_part_, 0); past < part; ++past)
        if (read(past)) gone_parts_.push_back(ahead.files.Drop(static_cast<size_t>(past)));
    if (gone_parts_.size() >= kGoneParts) {
      std::lock_guard<std::mutex> lock(mutex_);
      PassGoneParts();
    }
    confirmed_part_ = part;
  }
  return &current_->files[i];
}

const ReadAheadFileSystem::FileAhead* ReadAheadFileSystem::FindAheadFull(const std::string& name) {
  const size_t slash = name.rfind('\\');
  if (slash == std::string::npos) return nullptr;
  return FindAhead(std::string_view(name).substr(0, slash),
                   std::string_view(name).substr(slash + 1));
}

std::optional<FileFacts> ReadAheadFileSystem::GetFacts(const std::string& name) {
  const FileAhead* file = FindAheadFull(name);
  if (file && file->facts_taken) return file->facts;
  return inner().GetFacts(name);
}

std::optional<FileFacts> ReadAheadFileSystem::GetFactsIn(const std::string& dir,
                                                         std::string_view base) {
  const FileAhead* file = FindAhead(dir, base);
  if (file && file->facts_taken) return file->facts;
  return inner().GetFactsIn(dir, base);
}

std::unique_ptr<ByteStream> ReadAheadFileSystem::OpenStream(const std::string& name) {
  const FileAhead* file = FindAheadFull(name);
  if (!file || !file->stream_taken) return inner().OpenStream(name);
  if (file->stream_error) std::rethrow_exception(file->stream_error);
  if (!file->content) return inner().OpenStream(name);
  return std::make_unique<PrefetchedStream>(file->content, inner(), name);
}

const AudioFacts* ReadAheadFileSystem::Find(const std::string& name) {
  const FileAhead* file = FindAheadFull(name);
  if (!file || !file->stream_taken) return nullptr;
  if (file->stream_error) std::rethrow_exception(file->stream_error);
  return file->audio.get();
}

const ContentFacts* ReadAheadFileSystem::FindContent(const std::string& name) {
  const FileAhead* file = FindAheadFull(name);
  return file ? file->content_facts.get() : nullptr;
}

std::unique_ptr<TextReader> ReadAheadFileSystem::OpenText(const std::string& name) {
  const FileAhead* file = FindAheadFull(name);
  if (!file || !file->text_taken) return inner().OpenText(name);
  if (file->text_error) std::rethrow_exception(file->text_error);
  if (!file->content) return inner().OpenText(name);
  return std::make_unique<TextReader>(
      std::make_unique<PrefetchedStream>(file->content, inner(), name));
}

}  // namespace catalix
