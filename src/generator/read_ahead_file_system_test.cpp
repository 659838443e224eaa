#include "generator/read_ahead_file_system.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "generator/list_run.h"
#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "platform/test_temp_dir.h"
#include "tags/test_song_drive.h"

namespace catalix {
namespace {

namespace fs = std::filesystem;

// Records the progress of a run; cancels after `cancel_after` progress calls
// (0: never).
class ProgressRecorder : public RunObserver {
 public:
  void BusyChanged(bool) override {}
  void Progress(std::string_view text, int64_t) override { progress.emplace_back(text); }
  void CaptionChanged(std::string_view) override {}
  bool CancelRequested() override { return cancel_after > 0 && progress.size() >= cancel_after; }

  std::vector<std::string> progress;
  size_t cancel_after = 0;
};

// A file system over another whose listing of one directory fails with
// "access denied", and whose readers fail alike.
class DenyingFileSystem : public ForwardingFileSystem {
 public:
  DenyingFileSystem(FileSystem& inner, std::string deny)
      : ForwardingFileSystem(inner), deny_(std::move(deny)) {}
  DenyingFileSystem(std::unique_ptr<FileSystem> owned, std::string deny)
      : ForwardingFileSystem(*owned), owned_(std::move(owned)), deny_(std::move(deny)) {}

  void ListFilesInto(const std::string& dir, const std::string& masks,
                     std::vector<std::string>& items) override {
    ++listings;
    if (dir == deny_) throw IoError(5);
    ForwardingFileSystem::ListFilesInto(dir, masks, items);
  }
  std::vector<std::string> ListFiles(const std::string& dir, const std::string& masks) override {
    std::vector<std::string> items;
    ListFilesInto(dir, masks, items);
    return items;
  }
  int listings = 0;  // of this file system, not of its readers

  std::unique_ptr<FileSystem> NewReader() const override {
    std::unique_ptr<FileSystem> reader = (owned_ ? *owned_ : inner_const()).NewReader();
    return reader ? std::make_unique<DenyingFileSystem>(std::move(reader), deny_) : nullptr;
  }

 private:
  const FileSystem& inner_const() const { return const_cast<DenyingFileSystem*>(this)->inner(); }
  std::unique_ptr<FileSystem> owned_;
  std::string deny_;
};

// Builds the same random tree below `root` for the same seed: directories
// up to four levels deep (some with dotted or hidden names, links back up
// and across), files with mixed-case names and extensions, MP3 frames and
// tags, cut text markers, files named like the lists, varied sizes and
// modification times. Returns the engine names of its directories.
std::vector<std::string> MakeTree(const std::string& root, uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  static const char* const kDirNames[] = {"Alpha", "beta", "Gamma", "d.x", ".hid", "Eps", "zeta"};
  static const char* const kFileNames[] = {"a.txt",  "B.TXT",  "c.mp3",     "Song.Title.MP3",
                                           "d.dat",  "e",      "list.txt",  "index.txt",
                                           "f.htm",  "G.Mp3",  "h.txt.bak", "i.mp3x"};
  std::vector<std::string> dirs;
  std::vector<std::pair<std::string, int>> todo = {{"", 0}};
  while (!todo.empty()) {
    const auto [rel, depth] = todo.back();
    todo.pop_back();
    const std::string host = root + rel;
    fs::create_directories(host);
    dirs.push_back("T:\\src" + [&] {
      std::string engine = rel;
      for (char& c : engine)
        if (c == '/') c = '\\';
      return engine;
    }());
    const int files = pick(10) == 0 ? 30 + pick(20) : pick(9);
    for (int i = 0; i < files; ++i) {
      std::string name = kFileNames[pick(12)];
      if (i >= 12) name = std::to_string(i) + name;
      std::string bytes;
      if (name.find("mp3") != std::string::npos || name.find("MP3") != std::string::npos ||
          name.find("Mp3") != std::string::npos) {
        if (pick(2)) bytes = "\xFF\xFB\x90\x64" + std::string(413, '\0') + "\xFF\xFB\x90\x64";
        bytes += std::string(static_cast<size_t>(pick(3)) * 9000, 'm');
        bytes += Id3v1Block("Title" + std::to_string(i), "Band", "Album", "1999", "", i, pick(80));
      } else {
        bytes = std::string(static_cast<size_t>(pick(200)), 'x');
        if (pick(2)) bytes += "<<cut " + std::to_string(i) + ">>";
        if (pick(4) == 0) bytes += std::string(70000, 'y') + "<<late>>";
      }
      const std::string path = host + "/" + name;
      std::ofstream(path, std::ios::binary) << bytes;
      const struct timespec times[2] = {{0, UTIME_OMIT},
                                        {static_cast<time_t>(600000000 + rng() % 900000000), 0}};
      ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    if (depth > 0 && pick(8) == 0) fs::create_directory_symlink("..", host + "/Up");
    if (depth >= 4) continue;
    for (int n = pick(depth == 0 ? 5 : 4); n > 0; --n)
      todo.emplace_back(rel + "/" + kDirNames[pick(7)] + std::to_string(pick(3)), depth + 1);
  }
  // Links across the tree, to a directory listed twice by two paths.
  std::vector<std::string> hosts;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it)
    if (it->is_directory() && !it->is_symlink()) hosts.push_back(it->path().string());
  for (int n = pick(3); n > 0 && !hosts.empty(); --n)
    fs::create_directory_symlink(hosts[static_cast<size_t>(pick(static_cast<int>(hosts.size())))],
                                 hosts[static_cast<size_t>(pick(static_cast<int>(hosts.size())))] +
                                     "/Link" + std::to_string(n));
  return dirs;
}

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
  std::map<std::string, std::string> files;
  size_t listings_ahead = 0;  // listings the run took from the workers
  int listings_behind = 0;    // listings it made itself
};

// Runs `settings` over the tree of `seed` (built afresh in a directory of
// its own), serially with `jobs` 1, else through a read-ahead of `jobs`
// threads within `window`; listing `deny` fails.
Outcome RunOnTree(const TJobSettings& settings, uint32_t seed, const std::string& deny,
                  size_t cancel_after, int jobs, ReadAheadFileSystem::Window window) {
  TestTempDir tmp;
  MakeTree(tmp / "src", seed);
  PosixFileSystem posix(DriveMap("T=" + tmp.path()), CodePage());
  DenyingFileSystem denying(posix, deny);
  ProgressRecorder observer;
  observer.cancel_after = cancel_after;
  Outcome outcome;
  try {
    if (jobs == 1) {
      RunJob(settings, denying, observer);
    } else {
      ReadAheadFileSystem ahead(settings, denying, jobs, window);
      EXPECT_TRUE(ahead.active());
      try {
        RunJob(settings, ahead, observer);
      } catch (const Error&) {
        outcome.listings_ahead = ahead.listings_ahead();
      outcome.listings_behind = denying.listings;
        throw;
      }
      outcome.listings_ahead = ahead.listings_ahead();
      outcome.listings_behind = denying.listings;
    }
  } catch (const Error& e) {
    outcome.error = e.what();
  }
  outcome.progress = std::move(observer.progress);
  outcome.files = Files(tmp.path());
  return outcome;
}

// Serial and read-ahead runs of random jobs over random trees write the same
// bytes into the same files, report the same progress and fail (or are
// cancelled) at the same entry with the same text.
TEST(ReadAheadFileSystemTest, RandomJobsOverRandomTreesGiveTheSerialRunsListsAndErrors) {
  static const char* const kTemplates[] = {
      "<NAME>.<EXT> <SIZE> <DATE> <TIME> <#>",
      "<PATH>\\<NAME>.<EXT> <KSIZE> <mp3TITLE> <mp3ARTIST> <mp3TRACK>",
      "<NAME> [<CUTTEXT>] <SIZE>",
      "<^NAME>.<EXT> <MSIZE>",
  };
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed * 7919);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    TJobSettings s;
    s.startfrom = "T:\\src";
    s.singlename = "T:\\list.txt";
    s.filebox1 = {kTemplates[pick(4)]};
    if (pick(2)) s.filebox1.push_back(kTemplates[pick(4)]);
    s.dirbox1 = {"<PATH>"};
    s.titlememo = {"title"};
    s.footermemo = {"footer <#>"};
    s.cutstart = "<<";
    s.cutend = ">>";
    s.repl0box = {"01: a", "02: Song"};
    s.repl1box = {"01: A", "02: Track"};
    const int mode = pick(4);  // single, common outside, common inside, per directory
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

    const std::vector<std::string> dirs = MakeTree(TestTempDir() / "probe", seed);
    const std::string deny = pick(3) == 0 ? dirs[static_cast<size_t>(pick(
                                                static_cast<int>(dirs.size())))]
                                          : "";
    const size_t cancel_after = pick(4) == 0 ? static_cast<size_t>(1 + pick(60)) : 0;
    const int jobs = 2 + pick(7);
    ReadAheadFileSystem::Window window;
    if (pick(2)) window = {1 + static_cast<size_t>(pick(3)), 1 + static_cast<size_t>(pick(20)),
                           static_cast<size_t>(pick(30000)), 1 + static_cast<size_t>(pick(5))};

    SCOPED_TRACE("seed " + std::to_string(seed) + ", mode " + std::to_string(mode) + ", deny " +
                 deny + ", cancel " + std::to_string(cancel_after) + ", jobs " +
                 std::to_string(jobs));
    const Outcome serial = RunOnTree(s, seed, deny, cancel_after, 1, window);
    const Outcome ahead = RunOnTree(s, seed, deny, cancel_after, jobs, window);
    EXPECT_EQ(ahead.error, serial.error);
    EXPECT_EQ(ahead.progress, serial.progress);
    EXPECT_EQ(ahead.files, serial.files);
    // Every listing came from the workers.
    EXPECT_GT(ahead.listings_ahead, 0u);
    EXPECT_EQ(ahead.listings_behind, 0);
  }
}

}  // namespace
}  // namespace catalix
