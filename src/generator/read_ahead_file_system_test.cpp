#include "generator/read_ahead_file_system.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <thread>

#include "text/ascii_case.h"

#include "generator/list_run.h"
#include "generator/run_stack.h"
#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "platform/read_check.h"
#include "testing/memory_file_system.h"
#include "testing/recording_observer.h"
#include "testing/test_song_drive.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

namespace fs = std::filesystem;

// An ID3v2.3 tag holding the title `title` (Latin-1) and `padding` zero
// bytes after it.
std::string Id3v2Block(const std::string& title, size_t padding) {
  const std::string text = '\0' + title;
  std::string frame = "TIT2";
  for (int shift = 24; shift >= 0; shift -= 8) frame += static_cast<char>(text.size() >> shift);
  frame += std::string(2, '\0') + text;
  const size_t size = frame.size() + padding;
  std::string block = "ID3\x03";
  block += std::string(2, '\0');
  for (int shift = 21; shift >= 0; shift -= 7) block += static_cast<char>((size >> shift) & 0x7F);
  return block + frame + std::string(padding, '\0');
}

// A random tree, the same for the same seed: directories up to four levels
// deep (some with dotted or hidden names, links back up and across), files
// with mixed-case names and extensions, MP3 frames, ID3v1 and ID3v2 tags
// (texts beyond ASCII; some tags larger than what is read ahead of a file),
// cut text markers, files named like the lists, varied sizes and
// modification times.
// Names are relative to the start directory, with "\\" between parts.
struct RandomTree {
  struct File {
    std::string name;
    std::string bytes;
    time_t modified;
  };
  std::vector<std::string> dirs;  // "" the start directory
  std::vector<File> files;
  std::vector<std::pair<std::string, std::string>> links;  // name, target directory

  explicit RandomTree(uint32_t seed) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    // With names Windows-1251 cannot hold, and bytes that are no UTF-8.
    static const char* const kDirNames[] = {"Alpha", "beta", "Gamma", "d.x",    ".hid",
                                            "Eps",   "zeta", "写真",  "bad\xFF"};
    static const char* const kFileNames[] = {
        "a.txt",     "B.TXT", "c.mp3", "Song.Title.MP3", "d.dat",  "e",      "list.txt",
        "index.txt", "f.htm", "G.Mp3", "h.txt.bak",      "i.mp3x", "中.txt", "z\xFE.mp3"};
    std::vector<std::pair<std::string, int>> todo = {{"", 0}};
    while (!todo.empty()) {
      const auto [dir, depth] = todo.back();
      todo.pop_back();
      if (std::find(dirs.begin(), dirs.end(), dir) != dirs.end()) continue;
      dirs.push_back(dir);
      const int count = pick(10) == 0 ? 30 + pick(20) : pick(9);
      for (int i = 0; i < count; ++i) {
        std::string name = kFileNames[pick(14)];
        if (i >= 12) name = std::to_string(i) + name;
        std::string bytes;
        if (FindIgnoreCase(name, "mp3") != std::string::npos) {
          if (pick(3) == 0)
            bytes = Id3v2Block("Titel \xE9" + std::to_string(i), pick(2) ? 20000 : 0);
          if (pick(2)) bytes += "\xFF\xFB\x90\x64" + std::string(413, '\0') + "\xFF\xFB\x90\x64";
          bytes += std::string(static_cast<size_t>(pick(3)) * 9000, 'm');
          bytes +=
              Id3v1Block("Title\xC0" + std::to_string(i), "Band", "Album", "1999", "", i, pick(80));
        } else {
          bytes = std::string(static_cast<size_t>(pick(200)), 'x');
          if (pick(2)) bytes += "<<cut " + std::to_string(i) + ">>";
          if (pick(4) == 0) bytes += std::string(70000, 'y') + "<<late>>";
        }
        files.push_back({dir + "\\" + name, std::move(bytes),
                         static_cast<time_t>(600000000 + rng() % 900000000)});
      }
      if (depth > 0 && pick(8) == 0) links.emplace_back(dir + "\\Up", "..");
      if (depth >= 4) continue;
      for (int n = pick(depth == 0 ? 5 : 4); n > 0; --n)
        todo.emplace_back(dir + "\\" + kDirNames[pick(9)] + std::to_string(pick(3)), depth + 1);
    }
    // Links across the tree, which neither run walks.
    for (int n = pick(3); n > 0; --n)
      links.emplace_back(dirs[static_cast<size_t>(pick(static_cast<int>(dirs.size())))] + "\\Link" +
                             std::to_string(n),
                         dirs[static_cast<size_t>(pick(static_cast<int>(dirs.size())))]);
  }

  // Writes the tree below the host directory `root`.
  void WriteTo(const std::string& root) const {
    auto host = [&root](std::string name) {
      std::replace(name.begin(), name.end(), '\\', '/');
      return root + name;
    };
    for (const std::string& dir : dirs) fs::create_directories(host(dir));
    for (const File& file : files) {
      const std::string path = host(file.name);
      std::ofstream(path, std::ios::binary) << file.bytes;
      const struct timespec times[2] = {{0, UTIME_OMIT}, {file.modified, 0}};
      ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    for (const auto& [name, target] : links)
      fs::create_directory_symlink(target == ".." ? ".." : host(target), host(name));
  }
};

// The bytes of every file below `root`, by relative path.
std::map<std::string, std::string> Files(const std::string& root) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it)
    if (it->is_regular_file() && !it->is_symlink())
      files[fs::relative(it->path(), root).string()] = ReadFile(it->path().string());
  return files;
}

struct Outcome {
  std::string error;  // "" after a normal end
  std::vector<std::string> progress;
  std::vector<LeftOutList> skipped;
  std::map<std::string, std::string> files;
  size_t listings_ahead = 0;   // listings the run took from the workers
  size_t listings_behind = 0;  // listings it made itself
};

// Runs `settings` over the tree of `seed` (built afresh in a directory of
// its own) in `code_page`, serially with `jobs` 1, else through a read-ahead
// of `jobs` threads within `window`.
Outcome RunOnTree(const TJobSettings& settings, uint32_t seed, const std::string& code_page,
                  size_t cancel_after, int jobs, ReadAheadFileSystem::Window window) {
  TestTempDir tmp;
  RandomTree(seed).WriteTo(tmp / "src");
  PosixFileSystem posix(DriveMap("T=" + tmp.path()), CodePage(code_page));
  RecordingObserver observer;
  observer.cancel_after = cancel_after;
  Outcome outcome;
  try {
    if (jobs == 1) {
      RunJob(settings, posix, observer);
    } else {
      const RunPlan plan = PlanRun(settings);
      ReadAheadFileSystem ahead(plan, posix, [&posix] { return posix.ForAnotherThread(); }, jobs,
                                window);
      EXPECT_TRUE(ahead.active());
      try {
        RunJob(plan, ahead, observer);
      } catch (const Error&) {
        outcome.listings_ahead = ahead.listings_ahead();
        outcome.listings_behind = ahead.listings_behind();
        throw;
      }
      outcome.listings_ahead = ahead.listings_ahead();
      outcome.listings_behind = ahead.listings_behind();
    }
  } catch (const Error& e) {
    outcome.error = e.what();
  }
  outcome.progress = std::move(observer.progress);
  outcome.skipped = std::move(observer.summary.skipped_lists);
  outcome.files = Files(tmp.path());
  return outcome;
}

// A random job over the random tree of the same seed: any mode (single
// directory, a common list outside or inside the tree, one list per
// directory), level limit, empty directories skipped or not, masks,
// exclusions, counters (per directory or throughout), cut text, MP3, audio
// and image tags, replacement pairs, the code page; and the read-ahead's
// thread count and window.
struct RandomJob {
  TJobSettings s;
  int mode;  // single, common outside, common inside, per directory
  std::string code_page;
  size_t cancel_after;
  int jobs;
  ReadAheadFileSystem::Window window;
  std::mt19937 rng;

  int pick(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }

  explicit RandomJob(uint32_t seed) : rng(seed * 7919) {
    static const char* const kTemplates[] = {
        "<NAME>.<EXT> <SIZE> <DATE> <TIME> <#>",
        "<PATH>\\<NAME>.<EXT> <KSIZE> <mp3TITLE> <mp3ARTIST> <mp3TRACK>",
        "<NAME> [<CUTTEXT>] <SIZE>",
        "<^NAME>.<EXT> <MSIZE>",
        "<NAME> <audioTITLE> <audioSECONDS> <imgWIDTH>x<imgHEIGHT>",
        "<RELPATH><NAME> <audioARTIST> - <audioTITLE> <audioLENGTH> <audioBITRATE>",
        "<NAME> <SHA256> <CRC32> <MIME> <HSIZE>",
        "<SUMSFLAG><MD5>  <SUMSNAME> <XXH128> <mp3TITLE> <jsonSHA1>",
    };
    s.startfrom = "T:\\src";
    s.singlename = "T:\\list.txt";
    s.filebox1 = {kTemplates[pick(8)]};
    if (pick(2)) s.filebox1.push_back(kTemplates[pick(8)]);
    code_page = pick(2) ? "UTF-8" : "WINDOWS-1251";
    s.codepage = code_page;
    s.dirbox1 = {"<PATH>"};
    s.titlememo = {"title"};
    s.footermemo = {"footer <#>"};
    s.cutstart = "<<";
    s.cutend = ">>";
    s.repl0box = {"01: a", "02: Song"};
    s.repl1box = {"01: A", "02: Track"};
    mode = pick(4);
    s.subdir = mode != 0;
    if (mode == 2) s.singlename = "T:\\src\\list.txt";
    if (mode == 3) {
      s.list4dir0 = false;
      s.list4dir1 = true;
      s.basename = pick(2) ? "index.txt" : "list.txt";
    }
    s.maxlev = std::to_string(pick(4));
    s.skipempty = pick(2);
    s.indent = pick(2);
    s.cntdir = pick(2);
    s.cntall = !s.cntdir;
    s.cntstart = std::to_string(pick(5));
    s.cntstep = std::to_string(pick(3) + 1);
    static const std::vector<TextList> kMasks = {{}, {"*.txt"}, {"*.mp3", "*.txt"}, {"?.*"}};
    static const std::vector<TextList> kExclusions = {{}, {".dat"}, {"beta"}};
    s.mask1box = kMasks[static_cast<size_t>(pick(4))];
    s.excl1box = kExclusions[static_cast<size_t>(pick(3))];
    cancel_after = pick(4) == 0 ? static_cast<size_t>(1 + pick(60)) : 0;
    jobs = 2 + pick(7);
    if (pick(2))
      window = {1 + static_cast<size_t>(pick(3)), 1 + static_cast<size_t>(pick(20)),
                static_cast<size_t>(pick(30000)), 1 + static_cast<size_t>(pick(5))};
  }

  std::string Trace(uint32_t seed) const {
    return "seed " + std::to_string(seed) + ", mode " + std::to_string(mode) + ", " + code_page +
           ", cancel " + std::to_string(cancel_after) + ", jobs " + std::to_string(jobs);
  }
};

// Serial and read-ahead runs of random jobs over random trees write the same
// bytes into the same files, report the same progress and fail (or are
// cancelled) at the same entry with the same text.
TEST(ReadAheadFileSystemTest, RandomJobsOverRandomTreesGiveTheSerialRunsListsAndErrors) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandomJob job(seed);
    SCOPED_TRACE(job.Trace(seed));
    const Outcome serial = RunOnTree(job.s, seed, job.code_page, job.cancel_after, 1, job.window);
    const Outcome ahead =
        RunOnTree(job.s, seed, job.code_page, job.cancel_after, job.jobs, job.window);
    EXPECT_EQ(ahead.error, serial.error);
    EXPECT_EQ(ahead.progress, serial.progress);
    EXPECT_EQ(ahead.files, serial.files);
    EXPECT_EQ(ahead.skipped, serial.skipped);
    // Every listing came from the workers, but for directories met again by
    // another path after the run wrote a list into them.
    EXPECT_GT(ahead.listings_ahead, 0u);
    if (job.mode != 3) {
      EXPECT_EQ(ahead.listings_behind, 0u);
    }
  }
}

// Packs a time as FileFacts holds it (two-second steps, no zone).
uint32_t PackedTime(time_t seconds) {
  struct tm tm {};
  ::gmtime_r(&seconds, &tm);
  return static_cast<uint32_t>(((tm.tm_year - 80) << 25) | ((tm.tm_mon + 1) << 21) |
                               (tm.tm_mday << 16) | (tm.tm_hour << 11) | (tm.tm_min << 5) |
                               (tm.tm_sec / 2));
}

// A call of a file system on a share: a round trip first.
void WaitingCall(const MemoryFileSystem::Call&) {
  std::this_thread::sleep_for(std::chrono::microseconds(100));
}

// The same over the tree in memory, with a fault of another kind in place of
// the denied folder: a file whose stream or text cannot be opened, whose
// reads fail part way, whose facts cannot be taken, or that vanishes once
// listed; the first failure in the serial order ends both runs alike.
TEST(ReadAheadFileSystemTest, FaultsOfFilesAndFoldersEndBothRunsAtTheSameEntry) {
  using Op = MemoryFileSystem::Op;
  int runs_leaving_out_lists = 0;  // with more than one list left out
  for (uint32_t seed = 101; seed <= 140; ++seed) {
    RandomJob job(seed);
    const RandomTree tree(seed);
    // A file that vanishes once its folder is listed under one path would be
    // gone under a link's path earlier when read ahead: a deletion that the
    // read-ahead sees sooner, as it would on disk. Such trees get no fault.
    int fault = job.pick(7);
    const bool linked = std::any_of(tree.links.begin(), tree.links.end(),
                                    [](const auto& link) { return link.second != ".."; });
    if (fault == 5 && linked) fault = 6;
    const std::string dir =
        "T:\\src" + tree.dirs[static_cast<size_t>(job.pick(static_cast<int>(tree.dirs.size())))];
    // A file fault falls on a file the job lists and reads.
    std::vector<std::string> reads;
    for (const RandomTree::File& f : tree.files)
      if ((FindIgnoreCase(f.name, ".mp3") == f.name.size() - 4) == (fault % 2 == 1))
        reads.push_back("T:\\src" + f.name);
    const std::string file =
        reads.empty() ? dir : reads[static_cast<size_t>(job.pick(static_cast<int>(reads.size())))];
    if (fault >= 1 && fault <= 5) {
      job.s.filebox1 = {fault % 2 == 0     ? "<NAME> [<CUTTEXT>] <DATE>"
                        : job.pick(2) == 0 ? "<NAME> <mp3TITLE> <SIZE>"
                                           : "<NAME> <audioTITLE> <audioSECONDS> <SIZE>"};
      job.s.mask1box.clear();
      job.s.excl1box.clear();
      job.s.maxlev = "0";
    }
    const int64_t good = job.pick(20000);
    // With a list in every directory, up to three lists fail as they are
    // made, written or closed: each is left out, and named in the order of
    // the walk however the threads that close the lists meet them.
    std::vector<std::pair<Op, std::string>> list_faults;
    if (job.mode == 3)
      for (int i = job.pick(4); i > 0; --i)
        list_faults.emplace_back(
            std::array{Op::kReplaceText, Op::kWriteLine, Op::kClose}[job.pick(3)],
            "T:\\src" +
                tree.dirs[static_cast<size_t>(job.pick(static_cast<int>(tree.dirs.size())))] +
                "\\" + job.s.basename);
    // Half the read-ahead runs find their own width over a tree whose every
    // call waits, as a share's does.
    const bool waits = job.pick(2) == 0;
    const int jobs = waits ? kAutoJobs : job.jobs;
    SCOPED_TRACE(job.Trace(seed) + ", fault " + std::to_string(fault) + " " + file + ", " +
                 std::to_string(list_faults.size()) + " list faults" +
                 (waits ? ", own width, calls waiting" : ""));

    auto run = [&](int jobs) {
      MemoryFileSystem memory;
      if (jobs == kAutoJobs) memory.SetHook(WaitingCall);
      memory.AddDir("T:\\src");
      for (const std::string& d : tree.dirs) memory.AddDir("T:\\src" + d);
      for (const RandomTree::File& f : tree.files)
        memory.AddFile("T:\\src" + f.name, f.bytes, PackedTime(f.modified));
      for (const auto& [name, target] : tree.links) {
        const std::string full = "T:\\src" + name;
        memory.AddLink(full, target == ".." ? full + "\\..\\.." : "T:\\src" + target);
      }
      switch (fault) {
        case 0: memory.FailOn(Op::kListFiles, dir); break;
        case 1: memory.FailOn(Op::kOpenStream, file); break;
        case 2: memory.FailOn(Op::kOpenText, file); break;
        case 3: memory.FailReadsAfter(file, good); break;
        case 4: memory.FailOn(Op::kGetFacts, file); break;
        case 5: memory.VanishAfterListing(file); break;
        default: break;
      }
      for (const auto& [op, list] : list_faults) memory.FailOn(op, list, 101);
      RecordingObserver observer;
      observer.cancel_after = job.cancel_after;
      Outcome outcome;
      try {
        if (jobs == 1) {
          RunJob(job.s, memory, observer);
        } else {
          const RunPlan plan = PlanRun(job.s);
          RunStack stack(
              plan, memory, [&memory] { return memory.ForAnotherThread(); }, jobs, {}, job.window);
          RunJob(plan, stack.io(), observer);
        }
      } catch (const Error& e) {
        outcome.error = e.what();
      }
      outcome.progress = std::move(observer.progress);
      outcome.skipped = std::move(observer.summary.skipped_lists);
      for (const char* list : {"T:\\list.txt", "T:\\src\\list.txt"})
        outcome.files[list] = memory.Contents(list).value_or("(none)");
      for (const std::string& d : tree.dirs)
        for (const char* list : {"\\index.txt", "\\list.txt"})
          outcome.files[d + list] = memory.Contents("T:\\src" + d + list).value_or("(none)");
      return outcome;
    };
    const Outcome serial = run(1);
    const Outcome ahead = run(jobs);
    EXPECT_EQ(ahead.error, serial.error);
    EXPECT_EQ(ahead.progress, serial.progress);
    EXPECT_EQ(ahead.files, serial.files);
    EXPECT_EQ(ahead.skipped, serial.skipped);
    if (serial.skipped.size() > 1) ++runs_leaving_out_lists;
  }
  EXPECT_GT(runs_leaving_out_lists, 0);
}

// An audio or picture line takes the facts the workers parsed: the run opens
// no file of its own, and writes what the serial run writes.
TEST(ReadAheadFileSystemTest, AudioAndPictureLinesTakeTheFactsParsedOnTheWorkers) {
  const std::string audio = Id3v2Block("Titel \xE9", 0) + "\xFF\xFB\x90\x64" +
                            std::string(413, '\0') + "\xFF\xFB\x90\x64" +
                            Id3v1Block("T", "Band \xC0", "", "", "", 1, 2);
  const std::string gif("GIF89a\x03\x00\x02\x00\x00\x00\x00", 13);
  // A picture libvips can shrink, made by ImageMagick.
  TestTempDir tmp;
  const std::string made = tmp / "p.png";
  ASSERT_EQ(std::system(("convert -size 400x300 gradient:red-blue '" + made + "'").c_str()), 0);
  std::ifstream in(made, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const struct {
    const char* line;
    const std::string& bytes;
    const char* shown;
  } cases[] = {
      {"<NAME> <audioTITLE> <audioARTIST> <audioSECONDS> <audioBITRATE>", audio,
       "Titel ? Band \xC0 "},
      {"<NAME> <imgWIDTH>x<imgHEIGHT> <imgRAWWIDTH> [<imgTAKEN>]", gif, " 3x2 3 []"},
      // Thumbnails are made (and written) on the workers.
      {"<NAME> <thumbURL> <thumbWIDTH>x<thumbHEIGHT>", png, " 200x150"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TJobSettings s;
    s.startfrom = "T:\\src";
    s.singlename = "T:\\list.txt";
    s.subdir = true;
    s.maxlev = "0";
    s.filebox1 = {c.line};
    s.codepage = "WINDOWS-1251";
    auto run = [&](int jobs, int& streams) {
      MemoryFileSystem memory;
      for (int i = 0; i < 300; ++i)
        memory.AddFile("T:\\src\\d" + std::to_string(i % 3) + "\\" + std::to_string(i) + ".mp3",
                       c.bytes);
      // The streams opened on the run's own thread.
      const std::thread::id run_thread = std::this_thread::get_id();
      std::atomic<int> on_run = 0;
      memory.SetHook([&](const MemoryFileSystem::Call& call) {
        if (call.op == MemoryFileSystem::Op::kOpenStream && std::this_thread::get_id() == run_thread)
          ++on_run;
      });
      RecordingObserver observer;
      RunPlanned(PlanRun(s), memory, [&memory] { return memory.ForAnotherThread(); }, jobs,
                 observer);
      memory.SetHook(nullptr);
      streams = on_run;
      return memory.Contents("T:\\list.txt").value_or("(none)");
    };
    int serial_streams = 0, ahead_streams = 0;
    const std::string serial = run(1, serial_streams);
    EXPECT_EQ(run(4, ahead_streams), serial);
    EXPECT_NE(serial.find(c.shown), std::string::npos) << serial.substr(0, 200);
    EXPECT_EQ(serial_streams, 300);
    EXPECT_EQ(ahead_streams, 0);
  }
}

// The read-ahead follows the run's loop rule: of two ways to one folder the
// first in the walk's order is walked, and the other is never read, whichever
// of them the workers meet first.
TEST(ReadAheadFileSystemTest, AFolderMountedTwiceIsReadByTheFirstWayOfTheWalkAlone) {
  TJobSettings s;
  s.startfrom = "T:\\src";
  s.singlename = "T:\\list.txt";
  s.subdir = true;
  s.maxlev = "0";
  s.filebox1 = {"<NAME> <SIZE>"};
  struct Case {
    std::string first, again;  // `again` is `first` mounted once more
    std::string walked, skipped;
  };
  const Case cases[] = {
      // The later way is a sibling, which the workers meet as late.
      {"T:\\src\\a", "T:\\src\\b", "T:\\src\\a", "T:\\src\\b"},
      // The earlier way lies deeper: the workers may meet the later one first.
      {"T:\\src\\c", "T:\\src\\a\\deep", "T:\\src\\a\\deep", "T:\\src\\c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.again);
    // The listings of every folder on every thread, and those the run made
    // itself.
    using Listings = std::map<std::string, int>;
    auto run = [&](int jobs, Listings& listings, size_t& own) {
      MemoryFileSystem memory;
      for (const char* dir : {"a", "b", "c"})
        for (int i = 0; i < 40; ++i)
          memory.AddFile("T:\\src\\" + std::string(dir) + "\\" + std::to_string(i) + ".txt");
      memory.AddFile("T:\\src\\a\\deep\\d.txt");
      memory.Remove(c.again);
      memory.AddMount(c.again, c.first);
      RecordingObserver observer;
      const RunPlan plan = PlanRun(s);
      if (jobs == 1) {
        RunJob(plan, memory, observer);
      } else {
        ReadAheadFileSystem ahead(plan, memory, [&memory] { return memory.ForAnotherThread(); },
                                  jobs);
        RunJob(plan, ahead, observer);
        own = ahead.listings_behind();
      }
      for (const MemoryFileSystem::Call& call : memory.Log())
        if (call.op == MemoryFileSystem::Op::kListFiles) ++listings[call.name];
      return memory.Contents("T:\\list.txt").value_or("(none)");
    };
    Listings serial_listings, ahead_listings;
    size_t serial_own = 0, ahead_own = 0;
    const std::string serial = run(1, serial_listings, serial_own);
    EXPECT_EQ(run(4, ahead_listings, ahead_own), serial);
    EXPECT_EQ(serial_listings.count(c.skipped), 0u);
    EXPECT_EQ(serial_listings[c.walked], 1);
    EXPECT_EQ(ahead_own, 0u);  // every listing of the run came from the workers
    if (c.skipped == "T:\\src\\b") {
      EXPECT_EQ(ahead_listings.count(c.skipped), 0u);
    }
  }
}

}  // namespace
}  // namespace catalix

namespace catalix {
namespace {

// A file that is read slowly, a few bytes at a time (a disk that stalls, a
// network folder); its first read on a worker asks for the run's cancel.
class SlowStream : public ByteStream {
 public:
  SlowStream(std::atomic<bool>& cancel, std::thread::id run_thread)
      : cancel_(cancel), run_thread_(run_thread) {}
  int64_t Size() override { return int64_t{1} << 30; }
  int64_t Position() const override { return position_; }
  void Seek(int64_t position) override { position_ = position; }
  size_t Read(void* buffer, size_t count) override {
    if (std::this_thread::get_id() != run_thread_) cancel_ = true;
    PollReadCheck();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const size_t n = std::min<size_t>(count, 64);
    std::memset(buffer, 0, n);
    position_ += static_cast<int64_t>(n);
    return n;
  }

 private:
  std::atomic<bool>& cancel_;
  const std::thread::id run_thread_;
  int64_t position_ = 0;
};

class CancelOnRequest : public RecordingObserver {
 public:
  bool CancelRequested() override { return cancel; }
  std::atomic<bool> cancel = false;
};

// The run waits for the facts of a file a worker reads slowly, and a cancel
// comes: the run ends at once, and so does the worker's read.
TEST(ReadAheadFileSystemTest, ACancelEndsTheRunWhileAWorkerReadsAFile) {
  TJobSettings s;
  s.startfrom = "T:\\src";
  s.singlename = "T:\\list.txt";
  s.filebox1 = {"<NAME> <audioTITLE>"};
  s.codepage = "WINDOWS-1251";
  MemoryFileSystem memory;
  CancelOnRequest observer;
  const std::thread::id run_thread = std::this_thread::get_id();
  memory.AddStream(
      "T:\\src\\slow.mp3",
      [&] { return std::make_unique<SlowStream>(observer.cancel, run_thread); }, int64_t{1} << 30);
  EXPECT_THROW(RunPlanned(PlanRun(s), memory, [&memory] { return memory.ForAnotherThread(); }, 4,
                          observer),
               RunCancelled);
}

// Over a tree whose calls wait, a read-ahead that finds its own width adds
// workers beyond those it starts with, never beyond its cap, and writes the
// serial run's list, as a fixed width does; a run with a fixed width keeps it.
TEST(ReadAheadFileSystemTest, FilesWhoseCallsWaitWidenTheReadAheadAndLeaveTheListAsItIs) {
  TJobSettings s;
  s.startfrom = "T:\\src";
  s.singlename = "T:\\list.txt";
  s.subdir = true;
  s.filebox1 = {"<NAME>.<EXT> <SIZE> <DATE> <mp3TITLE>"};
  s.dirbox1 = {"<PATH>"};
  s.codepage = "WINDOWS-1251";
  MemoryFileSystem memory;
  for (int d = 0; d < 60; ++d)
    for (int f = 0; f < 30; ++f)
      memory.AddFile("T:\\src\\d" + std::to_string(d) + "\\f" + std::to_string(f) + ".mp3",
                     Id3v2Block("title " + std::to_string(d * 100 + f), 40),
                     PackedTime(1700000000 + f));
  RecordingObserver serial_observer;
  RunJob(s, memory, serial_observer);
  const std::optional<std::string> serial = memory.Contents("T:\\list.txt");
  ASSERT_TRUE(serial);
  const RunPlan plan = PlanRun(s);
  // Runs the job through a read-ahead of `jobs` workers, the list written
  // anew, and gives the width it reached.
  auto width_of_run = [&](int jobs) {
    memory.Remove("T:\\list.txt");
    ReadAheadFileSystem ahead(plan, memory, [&memory] { return memory.ForAnotherThread(); },
                              jobs);
    RecordingObserver observer;
    RunJob(plan, ahead, observer);
    return ahead.width();
  };
  memory.SetHook(WaitingCall);
  for (const int jobs : {kAutoJobs, 3}) {
    SCOPED_TRACE("jobs " + std::to_string(jobs));
    const size_t width = width_of_run(jobs);
    EXPECT_EQ(memory.Contents("T:\\list.txt"), serial);
    if (jobs == kAutoJobs) {
      EXPECT_GT(width, static_cast<size_t>(DefaultJobs()));
      EXPECT_LE(width, static_cast<size_t>(kMostJobs));
    } else {
      EXPECT_EQ(width, 3u);
    }
  }
  // Where only the folders' listings wait, as on a cold local disk, more
  // threads would contend for the disk: the width stays.
  memory.SetHook([](const MemoryFileSystem::Call& call) {
    if (call.op == MemoryFileSystem::Op::kListFiles ||
        call.op == MemoryFileSystem::Op::kListSubdirs)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  });
  const size_t width = width_of_run(kAutoJobs);
  EXPECT_EQ(memory.Contents("T:\\list.txt"), serial);
  EXPECT_EQ(width, static_cast<size_t>(DefaultJobs()));
}

}  // namespace
}  // namespace catalix
