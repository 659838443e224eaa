// A folder's owner working against a root run while it walks: the owner
// (the user nobody, in a child process) waits with inotify until the walk
// opens the folder, then puts a link to another folder (or another folder)
// at its name. The run must read and write nothing through it.
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "generator/list_run.h"
#include "generator/run_stack.h"
#include "platform/posix_file_system.h"
#include "testing/recording_observer.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Holds the run at the first line of a file in the folder `folder` until the
// owner says it has made its change (or five seconds have gone).
class WaitingObserver : public RecordingObserver {
 public:
  WaitingObserver(std::string folder, int changed) : folder_(std::move(folder)), changed_(changed) {}
  void Progress(std::string_view text, int64_t entries) override {
    RecordingObserver::Progress(text, entries);
    if (waited_ || text.find(folder_) == std::string_view::npos) return;
    waited_ = true;
    pollfd p{changed_, POLLIN, 0};
    ::poll(&p, 1, 5000);
  }

 private:
  std::string folder_;
  int changed_;
  bool waited_ = false;
};

void MakeFile(const fs::path& path, uid_t owner) {
  std::ofstream(path) << "x\n";
  ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
}

void MakeFolder(const fs::path& path, uid_t owner) {
  fs::create_directory(path);
  ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
  fs::permissions(path, fs::perms(0755));
}

enum class Swap { kLink, kFolder };

struct RaceOutcome {
  bool other_written = false;  // a list appeared in the folder the link leads to
  bool named = false;          // the run named src\u\sub as not written or passed over
  bool in_listed_folder = false;  // its list went into the folder the walk listed
  int owner_status = -1;
};

// A root run with a list in every folder over src (src/u and src/u/sub are
// nobody's) on `jobs` threads, while nobody swaps src/u/sub as `swap` says.
RaceOutcome Race(int jobs, Swap swap) {
  TestTempDir tmp;
  fs::permissions(tmp.path(), fs::perms(0755));
  const fs::path root = tmp.path();
  MakeFolder(root / "src", 0);
  MakeFolder(root / "src/u", kNobody);
  MakeFolder(root / "src/u/sub", kNobody);
  MakeFolder(root / "other", 0);
  MakeFile(root / "src/a.txt", 0);
  MakeFile(root / "src/u/b.txt", kNobody);
  MakeFile(root / "src/u/sub/c.txt", kNobody);
  MakeFile(root / "other/d.txt", 0);

  int ready[2], changed[2];
  EXPECT_EQ(::pipe(ready), 0);
  EXPECT_EQ(::pipe(changed), 0);
  const pid_t owner = ::fork();
  if (owner == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(2);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    const std::string sub = (root / "src/u/sub").string();
    if (watch < 0 || ::inotify_add_watch(watch, sub.c_str(), IN_OPEN) < 0) std::_Exit(3);
    if (::write(ready[1], "r", 1) != 1) std::_Exit(4);
    alignas(inotify_event) char event[sizeof(inotify_event) + 256];
    if (::read(watch, event, sizeof event) <= 0) std::_Exit(5);
    const std::string old = (root / "src/u/old").string();
    if (::rename(sub.c_str(), old.c_str()) != 0) std::_Exit(6);
    const int made = swap == Swap::kLink
                         ? ::symlink((root / "other").c_str(), sub.c_str())
                         : ::mkdir(sub.c_str(), 0755);
    if (made != 0) std::_Exit(7);
    if (::write(changed[1], "c", 1) != 1) std::_Exit(8);
    std::_Exit(0);
  }
  char byte;
  EXPECT_EQ(::read(ready[0], &byte, 1), 1);

  TJobSettings s;
  s.startfrom = "T:\\src";
  s.subdir = true;
  s.list4dir0 = false;
  s.list4dir1 = true;
  s.basename = "index.txt";
  s.filebox1 = {"<NAME>.<EXT>"};
  s.codepage = "UTF-8";
  PosixFileSystem files(DriveMap("T=" + tmp.path()), CodePage("UTF-8"));
  WaitingObserver observer("\\u\\sub\\", changed[0]);
  const RunPlan plan = PlanRun(s);
  RaceOutcome outcome;
  try {
    RunStack stack(plan, files, [&files] { return files.ForAnotherThread(); }, jobs);
    RunJob(plan, stack.io(), observer);
  } catch (const Error& e) {
    ADD_FAILURE() << "the run failed: " << e.what();
  }
  ::waitpid(owner, &outcome.owner_status, 0);
  for (int fd : {ready[0], ready[1], changed[0], changed[1]}) ::close(fd);

  outcome.other_written = fs::exists(root / "other/index.txt");
  outcome.in_listed_folder = fs::exists(root / "src/u/old/index.txt");
  for (const LeftOutList& left : observer.summary.skipped_lists)
    outcome.named |= left.list == "T:\\src\\u\\sub\\index.txt";
  for (const PassedOver& passed : observer.summary.passed_over)
    outcome.named |= passed.path == "T:\\src\\u\\sub";
  EXPECT_TRUE(fs::exists(root / "src/index.txt"));
  return outcome;
}

TEST(WalkRaceTest, AFolderItsOwnerSwapsDuringARootRunLeadsNoWriteElsewhere) {
  if (::getuid() != 0)
    GTEST_SKIP() << "needs root: the folder's owner is the user nobody, racing a root run";
  for (const int jobs : {1, 4})
    for (const Swap swap : {Swap::kLink, Swap::kFolder}) {
      SCOPED_TRACE("jobs " + std::to_string(jobs) + (swap == Swap::kLink ? ", link" : ", folder"));
      const RaceOutcome outcome = Race(jobs, swap);
      ASSERT_TRUE(WIFEXITED(outcome.owner_status) && WEXITSTATUS(outcome.owner_status) == 0)
          << "the owner's part failed: " << outcome.owner_status;
      EXPECT_FALSE(outcome.other_written);
      // A list made before the swap goes into the folder the walk listed,
      // wherever it is now; one made after it is left out and named.
      if (jobs == 1)
        EXPECT_TRUE(outcome.named || outcome.in_listed_folder);
      else
        EXPECT_TRUE(outcome.named);
    }
}

}  // namespace
}  // namespace catalix
