#include "platform/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/errors.h"
#include "platform/host_name.h"
#include "platform/read_check.h"
#include "testing/test_io_code.h"
#include "testing/test_small_disk.h"
#include "testing/test_temp_dir.h"
#include "testing/test_unprivileged.h"

namespace catalix {
namespace {

using Names = std::vector<std::string>;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  PosixFileSystemTest() : fs_(DriveMap("T=" + tmp_.path()), CodePage("WINDOWS-1251")) {}

  // Must stay declared before fs_: members are built in declaration order, and the constructor
  // reads tmp_.path() to build the drive map. Destruction runs the other way, so fs_ lets go of
  // its directory before tmp_ goes.
  TestTempDir tmp_;
  PosixFileSystem fs_;
};

TEST_F(PosixFileSystemTest, ListsRegularFilesOnlySortedWithoutRegardToCase) {
  tmp_.Write("b.txt", "b");
  tmp_.Write("A.TXT", "a");
  tmp_.Write("_under", "u");
  tmp_.Write("noext", "n");
  tmp_.Write(".hidden", "h");
  tmp_.Write("sub/inner.txt", "i");
  ASSERT_EQ(::mkfifo((tmp_ / "fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink(tmp_ / "missing", tmp_ / "dangling");
  std::filesystem::create_symlink(tmp_ / "b.txt", tmp_ / "link.txt");
  std::filesystem::create_directory_symlink(tmp_ / "sub", tmp_ / "dirlink");
  tmp_.Write("line\nfeed.txt", "x");
  tmp_.Write("back\\slash.txt", "x");

  // Names no list line can hold as they are come by their marked host names,
  // ordered as they are shown ("back?slash.txt").
  EXPECT_EQ(fs_.ListFiles("T:", "*.*"),
            (Names{"_under", "A.TXT", "b.txt", "\x01" "back\x03\x1Cslash.txt\x02",
                   "\x01line\nfeed.txt\x02", "link.txt", "noext"}));
  EXPECT_EQ(fs_.ListFiles("T:\\", "*.TXT").size(), 5u);
  EXPECT_EQ(fs_.HostPath("T:\\\x01" "back\x03\x1Cslash.txt\x02"), tmp_ / "back\\slash.txt");
  EXPECT_EQ(fs_.GetFacts("T:\\\x01line\nfeed.txt\x02")->size, 1);
  EXPECT_EQ(fs_.ListFiles("T:\\sub", "*.*"), (Names{"inner.txt"}));
}

TEST_F(PosixFileSystemTest, MaskStringsAndDuplicates) {
  for (const char* name : {"a.jpg", "b.JPG", "c.gif", "d.txt", "B.TXT"}) tmp_.Write(name, "");
  static const struct {
    const char* masks;
    // Expected items in sorted order. With "*.jpg;*.JPG" both patterns match both pictures, giving
    // four items with the equal ones side by side. The empty pattern after the ";" in "*.gif;"
    // adds nothing, just as an empty mask string selects nothing.
    Names items;
  } cases[] = {
      {"*.jpg;*.JPG", {"a.jpg", "a.jpg", "b.JPG", "b.JPG"}},  // once per matching pattern
      {"*.jpg;*.gif", {"a.jpg", "b.JPG", "c.gif"}},
      {"b.txt", {"B.TXT"}},  // no wildcard, case ignored
      {"?.t*", {"B.TXT", "d.txt"}},
      {"*.mp3", {}},
      {"", {}},
      {"*.gif;", {"c.gif"}},
  };
  // ListFilesInto gives the same, whatever the vector held before.
  Names reused = {"left over", "from", "before", "a", "b", "c", "d", "e"};
  for (const auto& c : cases) {
    EXPECT_EQ(fs_.ListFiles("T:", c.masks), c.items) << c.masks;
    // The vector starts with eight items, more than any case yields, so entries that were
    // overwritten but not cut off would show up in the comparison.
    fs_.ListFilesInto("T:", c.masks, reused);
    EXPECT_EQ(reused, c.items) << c.masks;
  }
}

TEST(MatchesMaskTest, Wildcards) {
  static const struct {
    const char* name;
    const char* pattern;
    // "*.*" and "noext.*" match a name without a dot, as they do on Windows. "abcabd" against
    // "*abd" needs a second try: with "*" taking nothing, "abc" fails at its third letter, and the
    // match comes only once "*" has taken "abc". C0 and E0 are the two cases of one Cyrillic
    // letter in Windows-1251, yet they stay different.
    bool match;
  } cases[] = {
      {"song.mp3", "*.mp3", true},
      {"song.MP3", "*.mp3", true},
      {"song.mp3x", "*.mp3", false},
      {"noext", "*.*", true},
      {"a.b.c", "*.*", true},
      {"noext", "noext.*", true},
      {"a", "?", true},
      {"ab", "?", false},
      {"", "*", true},
      {"abcabd", "*abd", true},
      {"x.tar.gz", "*.t*.g?", true},
      {"abc", "a*c*", true},
      {"\xC0.txt", "\xE0.txt", false},  // only ASCII letters fold
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST_F(PosixFileSystemTest, HostNamesAreConvertedToTheCodePage) {
  tmp_.Write("Москва.txt", "");
  tmp_.Write("中.txt", "zh");
  // A name Windows-1251 cannot hold is named by its host name, so that its
  // facts and contents are its own; a list shows it with "?".
  const Names items = fs_.ListFiles("T:", "*.txt");
  // The name that cannot be converted comes back as its UTF-8 host name between the bytes 01 and
  // 02, and 01 sorts it to the front. "*.txt" selects it although the item itself ends in 02.
  EXPECT_EQ(items, (Names{"\x01中.txt\x02", "\xCC\xEE\xF1\xEA\xE2\xE0.txt"}));
  EXPECT_EQ(ShownText(&fs_.code_page(), items[0]), "?.txt");
  EXPECT_TRUE(fs_.GetFacts("T:\\\xCC\xEE\xF1\xEA\xE2\xE0.txt").has_value());
  // The marked item works as a path component as it stands: the size 2 is that of "zh", so the
  // lookup reached this very file.
  EXPECT_EQ(fs_.GetFacts("T:\\" + items[0])->size, 2);
  EXPECT_EQ(fs_.HostPath("T:\\" + items[0]), tmp_.path() + "/中.txt");
}

TEST_F(PosixFileSystemTest, NamesTheCodePageCannotHoldLeadToTheirEntries) {
  // Bytes that are not UTF-8, and names that differ only where Windows-1251
  // shows "?": each is its own entry at every depth, in either code page.
  const std::string bad = "caf\xE9";  // Latin-1, not UTF-8
  tmp_.Write(bad + "/日本/a.txt", "a");
  tmp_.Write(bad + "/中国/b.txt", "bb");
  tmp_.Write(bad + "/x" + bad + ".txt", "ccc");
  for (const char* page : {"UTF-8", "WINDOWS-1251"}) {
    SCOPED_TRACE(page);
    // The code page changes on a file system already in use, so the names have to be listed again:
    // a name obtained under one page is not carried into the next round.
    fs_.SetCodePage(CodePage(page));
    const std::vector<Subdir> top = fs_.ListSubdirs("T:");
    ASSERT_EQ(top.size(), 1u);
    const std::string dir = "T:\\" + top[0].name;
    // The undecodable byte E9 is shown as U+FFFD (EF BF BD) where the page can hold that character
    // and as "?" where it cannot. This is the display form only; the path above is built from the
    // name as listed.
    EXPECT_EQ(ShownText(&fs_.code_page(), top[0].name),
              std::string(page) == "UTF-8" ? "caf\xEF\xBF\xBD" : "caf?");
    const Names files = fs_.ListFiles(dir, "*.*");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs_.OpenStream(dir + "\\" + files[0])->Size(), 3);
    const std::vector<Subdir> subs = fs_.ListSubdirs(dir);
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_FALSE(subs[0].id == subs[1].id);
    for (const Subdir& sub : subs) {
      const Names inner = fs_.ListFiles(dir + "\\" + sub.name, "*.txt");
      ASSERT_EQ(inner.size(), 1u);
      // The expected size follows from the file found, not from the position of its folder. a.txt
      // has 1 byte and b.txt 2, so a folder name leading to its neighbour would fail here or at
      // the identity check.
      EXPECT_EQ(fs_.GetFacts(dir + "\\" + sub.name + "\\" + inner[0])->size,
                inner[0] == "a.txt" ? 1 : 2);
    }
  }
}

TEST_F(PosixFileSystemTest, PathsLongerThanTheKernelTakesWhole) {
  // 24 levels of 200-byte names: 4,800 bytes, past PATH_MAX.
  const std::string level(200, 'd');
  std::string host = tmp_.path(), name = "T:";
  int dir = ::open(host.c_str(), O_PATH | O_DIRECTORY);
  // Each level is made relative to the descriptor of the one above, since a single mkdir of the
  // whole path would fail once it passes PATH_MAX. The child is opened before its parent is
  // closed, so one descriptor is carried down.
  for (int i = 0; i < 24; ++i) {
    host += "/" + level;
    name += "\\" + level;
    ASSERT_EQ(::mkdirat(dir, level.c_str(), 0755), 0) << i;
    const int next = ::openat(dir, level.c_str(), O_PATH | O_DIRECTORY);
    ::close(dir);
    dir = next;
  }
  ::close(dir);
  // Guards the premise: with a shorter path the calls below would pass without using the piece by
  // piece opening.
  ASSERT_GT(host.size(), 4096u);
  std::unique_ptr<TextWriter> list = fs_.ReplaceText(name + "\\list.txt");
  list->WriteLine("deep");
  list->Close();
  EXPECT_EQ(fs_.ListFiles(name, "*.*"), Names{"list.txt"});
  EXPECT_EQ(fs_.GetFacts(name + "\\list.txt")->size, 6);
  EXPECT_EQ(fs_.OpenStream(name + "\\list.txt")->Size(), 6);
  EXPECT_TRUE(fs_.IdentifyDir(name).has_value());
  // Cutting 201 characters removes one "\" and the 200 letters of the last level, which leaves the
  // parent; its one subdirectory is the deepest folder.
  EXPECT_EQ(fs_.ListSubdirs(name.substr(0, name.size() - 201)).size(), 1u);
  EXPECT_EQ(fs_.OpenText(name + "\\list.txt")->ReadLine(), "deep");
  // A name longer than the platform allows says so.
  try {
    // The limit met here is the one on a single component, 255 bytes on Linux; opening the path in
    // pieces does not get round it.
    fs_.ListFiles(name + "\\" + std::string(300, 'x'), "*.*");
    ADD_FAILURE() << "listed";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "File name too long");
  }
}

TEST_F(PosixFileSystemTest, ListingErrors) {
  tmp_.Write("file", "");
  // ListFiles reports a directory it cannot list by throwing, with 3 also when the name is that of
  // a file. ListSubdirs gives an empty list for the same causes, so its callers cannot tell
  // failure from a folder without subdirectories.
  EXPECT_EQ(IoCode([&] { fs_.ListFiles("T:\\missing", "*.*"); }), 3);
  EXPECT_EQ(IoCode([&] { fs_.ListFiles("T:\\file", "*.*"); }), 3);
  EXPECT_EQ(IoCode([&] { fs_.ListFiles("Q:\\", "*.*"); }), 3);  // unmapped drive
  EXPECT_TRUE(fs_.ListSubdirs("T:\\missing").empty());
  EXPECT_TRUE(fs_.ListSubdirs("Q:\\").empty());
}

TEST_F(PosixFileSystemTest, DirectoryThatCannotBeEnteredIsAccessDenied) {
  tmp_.MakeDir("locked");
  // The unprivileged user must be able to pass through the parent; otherwise the refusal could
  // come from there and not from "locked".
  ASSERT_EQ(::chmod(tmp_.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((tmp_ / "locked").c_str(), 0), 0);
  // Root is not held back by permission bits, so the calls have to run as another user for mode 0
  // to have any effect.
  ExpectAsUnprivilegedUser([&] {
    return IoCode([&] { fs_.ListFiles("T:\\locked", "*.*"); }) == 5 &&
           fs_.ListSubdirs("T:\\locked").empty();
  });
}

TEST_F(PosixFileSystemTest, SubdirectoriesWithIdentities) {
  tmp_.MakeDir("b");
  tmp_.MakeDir("A");
  tmp_.MakeDir(".git");
  tmp_.MakeDir("x.y");
  tmp_.MakeDir("new\nline");
  tmp_.Write("file", "");
  std::filesystem::create_directory_symlink(tmp_ / "A", tmp_ / "c");

  const auto subdirs = fs_.ListSubdirs("T:");
  Names names;
  for (const auto& s : subdirs) names.push_back(s.name + (s.link ? " (link)" : ""));
  // Hidden names are left out; the link c is listed as a link, for the walk
  // to name; a line feed is held by the marked host name.
  EXPECT_EQ(names, (Names{"A", "b", "c (link)", "\x01new\nline\x02", "x.y"}));
  EXPECT_EQ(fs_.IdentifyDir("T:\\A"), subdirs[0].id);
  EXPECT_EQ(subdirs[2].id, subdirs[0].id);
  EXPECT_FALSE(subdirs[0].id == subdirs[1].id);
  EXPECT_EQ(fs_.IdentifyDir("T:\\" + subdirs[3].name), subdirs[3].id);
  EXPECT_FALSE(fs_.IdentifyDir("T:\\file").has_value());
}

// After the walk saw a folder, a link or another folder put at its name is
// refused for every read and write in it; a folder the walk did not see is
// reached by its path.
TEST_F(PosixFileSystemTest, AWalkedFolderIsReachedOnlyAsTheWalkSawIt) {
  tmp_.Write("src/u/sub/a.txt", "a");
  tmp_.Write("src/u/kept/b.txt", "b");
  tmp_.Write("other/c.txt", "c");
  fs_.BeginWalk("T:\\src");
  ASSERT_EQ(fs_.ListSubdirs("T:\\src").size(), 1u);
  ASSERT_EQ(fs_.ListSubdirs("T:\\src\\u").size(), 2u);
  // Another thread's file system opens the folder once for its files, and
  // keeps the folder it opened: its files stay those of the folder walked.
  const std::unique_ptr<PosixFileSystem> other = fs_.ForAnotherThread();
  ASSERT_EQ(other->GetFactsIn("T:\\src\\u\\sub", "a.txt")->size, 1);
  std::filesystem::rename(tmp_ / "src/u/sub", tmp_ / "src/u/old");
  std::filesystem::create_directory_symlink(tmp_ / "other", tmp_ / "src/u/sub");
  std::filesystem::rename(tmp_ / "src/u/kept", tmp_ / "src/u/kept2");
  tmp_.MakeDir("src/u/kept");
  for (const char* dir : {"T:\\src\\u\\sub", "T:\\src\\u\\kept"}) {
    SCOPED_TRACE(dir);
    const std::string dir_name = dir;
    EXPECT_THROW(fs_.ListFiles(dir_name, "*.*"), FolderChangedError);
    EXPECT_THROW(fs_.ReplaceText(dir_name + "\\index.txt"), FolderChangedError);
    EXPECT_THROW(fs_.OpenStream(dir_name + "\\c.txt"), FolderChangedError);
    EXPECT_FALSE(fs_.GetFacts(dir_name + "\\c.txt").has_value());
    EXPECT_TRUE(fs_.ListSubdirs(dir_name).empty());
  }
  EXPECT_FALSE(std::filesystem::exists(tmp_ / "other/index.txt"));
  EXPECT_FALSE(other->GetFacts("T:\\src\\u\\sub\\c.txt").has_value());
  EXPECT_EQ(other->OpenStream("T:\\src\\u\\sub\\a.txt")->Size(), 1);
  // The start folder and what lies outside the walk by their paths.
  EXPECT_EQ(fs_.ListFiles("T:\\other", "*.*"), (Names{"c.txt"}));
  fs_.ReplaceText("T:\\src\\list.txt")->Close();
  EXPECT_TRUE(std::filesystem::exists(tmp_ / "src/list.txt"));
  // A new walk sees the tree afresh.
  fs_.BeginWalk("T:\\src");
  EXPECT_EQ(fs_.ListFiles("T:\\src\\u\\kept", "*.*"), Names{});
}

TEST_F(PosixFileSystemTest, WhatAListingKeepsServesItsDirectoryOnly) {
  tmp_.Write("a/x.txt", "xx");
  tmp_.Write("a/sub/y.txt", "y");
  tmp_.MakeDir("a/.hidden");
  std::filesystem::create_directory_symlink(tmp_ / "a", tmp_ / "a/up");
  tmp_.Write("b/x.txt", "bbb");
  auto names = [](const std::vector<Subdir>& subdirs) {
    Names out;
    for (const auto& s : subdirs) out.push_back(s.name);
    return out;
  };
  const auto fresh = fs_.ListSubdirs("T:\\a");

  ASSERT_EQ(fs_.ListFiles("T:\\a", "*.*"), Names{"x.txt"});
  const auto kept = fs_.ListSubdirs("T:\\a");  // from the entries the listing read
  EXPECT_EQ(names(kept), (Names{"sub", "up"}));
  EXPECT_TRUE(kept[1].link);
  ASSERT_EQ(kept.size(), fresh.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].id, fresh[i].id);
  EXPECT_EQ(kept[0].id, fs_.IdentifyDir("T:\\a\\sub"));
  EXPECT_EQ(names(fs_.ListSubdirs("T:\\a")), (Names{"sub", "up"}));  // and read again

  // Facts relative to the listed directory, and by full path elsewhere.
  EXPECT_EQ(fs_.GetFacts("T:\\a\\x.txt")->size, 2);
  EXPECT_EQ(fs_.GetFacts("T:\\b\\x.txt")->size, 3);
  EXPECT_EQ(fs_.GetFacts("T:\\a\\sub\\y.txt")->size, 1);
  EXPECT_EQ(fs_.OpenStream("T:\\a\\x.txt")->Size(), 2);

  // A later listing of another directory replaces what was kept.
  ASSERT_EQ(fs_.ListFiles("T:\\b", "*.*"), Names{"x.txt"});
  EXPECT_EQ(names(fs_.ListSubdirs("T:\\a")), (Names{"sub", "up"}));
  EXPECT_TRUE(fs_.ListSubdirs("T:\\b").empty());
  std::filesystem::remove(tmp_ / "b/x.txt");
  EXPECT_FALSE(fs_.GetFacts("T:\\b\\x.txt").has_value());
}

TEST_F(PosixFileSystemTest, FileFacts) {
  tmp_.Write("five", "12345");
  ASSERT_EQ(::truncate((tmp_ / "five").c_str(), 0), 0);
  tmp_.Write("big", "");
  // 5 GiB is 5,368,709,120 bytes, more than 32 bits can hold, so a size narrowed on the way would
  // be noticed.
  ASSERT_EQ(::truncate((tmp_ / "big").c_str(), int64_t{5} << 30), 0);  // sparse, 5 GiB

  struct tm tm = {};
  tm.tm_year = 2001 - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = 9;
  tm.tm_hour = 21;
  tm.tm_min = 7;
  tm.tm_sec = 35;  // odd seconds round down to even
  // Lets mktime decide whether summer time applies, so that 21:07 is local time in whatever zone
  // the test runs.
  tm.tm_isdst = -1;
  const struct timespec times[2] = {{::mktime(&tm), 0}, {::mktime(&tm), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (tmp_ / "five").c_str(), times, 0), 0);

  const auto five = fs_.GetFacts("T:\\five");
  ASSERT_TRUE(five.has_value());
  EXPECT_EQ(five->size, 0);
  ASSERT_TRUE(five->time_valid);
  // From the top bits down: years since 1980 (2001 gives 21), month from 1 (tm_mon 2 gives 3), day
  // 9, hour 21, minute 7, and seconds in steps of two (35 / 2 gives 17).
  EXPECT_EQ(five->dos_time, (21u << 25) | (3u << 21) | (9u << 16) | (21u << 11) | (7u << 5) | 17u);

  EXPECT_EQ(fs_.GetFacts("T:\\big")->size, int64_t{5} << 30);
  EXPECT_TRUE(fs_.GetFacts("T:").has_value());  // directories are found too
  EXPECT_FALSE(fs_.GetFacts("T:\\missing").has_value());
  EXPECT_FALSE(fs_.GetFacts("Q:\\x").has_value());

  // The packed year counts from 1980 and cannot go below it, so an older file still has facts, but
  // with time_valid false.
  const struct timespec old[2] = {{0, 0}, {0, 0}};  // 1970 lies before 1980
  ASSERT_EQ(::utimensat(AT_FDCWD, (tmp_ / "big").c_str(), old, 0), 0);
  EXPECT_FALSE(fs_.GetFacts("T:\\big")->time_valid);
}

TEST(LocalTimeCacheTest, AgreesWithLocaltimeInZonesOfEveryKind) {
  // Zones from their files and, last, a zone given as a rule (no file).
  for (const char* zone :
       {"UTC", "Europe/Moscow", "America/St_Johns", "Asia/Kathmandu", "Australia/Lord_Howe",
        "America/New_York", "Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
    ::setenv("TZ", zone, 1);
    ::tzset();
    // A new cache for each zone, since what was remembered under the previous TZ would give wrong
    // local times. The tzset above comes first because localtime_r need not look at TZ again by
    // itself.
    LocalTimeCache cache;
    std::srand(7);
    for (int i = 0; i < 20000; ++i) {
      // Spreads the times from 1980-01-01 UTC into 2106, past the end of 32-bit signed seconds.
      // The product is formed in 64 bits, as rand() times 977 can overflow an int. The fixed seed
      // repeats the same times for every zone.
      const int64_t t = 315532800 + (int64_t{std::rand()} * 977 + i * 4099) % 4000000000;
      uint32_t packed = 0;
      const time_t tt = static_cast<time_t>(t);
      struct tm tm;
      ::localtime_r(&tt, &tm);
      // Seven bits hold the year, 0 to 127, hence 1980 to 2107. West of Greenwich the first hours
      // of the range still fall in 1979, and there Pack must return false.
      const bool in_range = tm.tm_year + 1900 >= 1980 && tm.tm_year + 1900 <= 2107;
      ASSERT_EQ(cache.Pack(t, packed), in_range) << zone << " " << t;
      if (!in_range) continue;
      const uint32_t expected =
          (static_cast<uint32_t>(tm.tm_year - 80) << 25) |
          (static_cast<uint32_t>(tm.tm_mon + 1) << 21) | (static_cast<uint32_t>(tm.tm_mday) << 16) |
          (static_cast<uint32_t>(tm.tm_hour) << 11) | (static_cast<uint32_t>(tm.tm_min) << 5) |
          static_cast<uint32_t>(tm.tm_sec / 2);
      ASSERT_EQ(packed, expected) << zone << " " << t;
    }
  }
  ::unsetenv("TZ");
  ::tzset();
}

TEST_F(PosixFileSystemTest, TextFilesEndEveryLineWithCrLf) {
  auto out = fs_.CreateText("T:\\list.txt");
  out->WriteLine("first");
  out->WriteLine("");
  // Bytes above 127 are written as they are given: the text is already in the code page and is not
  // converted on its way to the file.
  out->WriteLine("\xCC\xEE");
  out->Close();
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"), "first\r\n\r\n\xCC\xEE\r\n");

  auto more = fs_.AppendText("T:\\list.txt");
  more->WriteLine("last");
  // The writer buffers, so without Flush the line could not be relied on to be in the file before
  // Close.
  more->Flush();
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"), "first\r\n\r\n\xCC\xEE\r\nlast\r\n");
  more->Close();

  fs_.CreateText("T:\\list.txt")->Close();  // overwrite
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"), "");
}

TEST_F(PosixFileSystemTest, ReplaceTextSwapsTheFileInOnlyWhenClosed) {
  tmp_.Write("p.cxl", "old\r\n");
  ASSERT_EQ(::chmod((tmp_ / "p.cxl").c_str(), 0640), 0);
  auto entries = [&] {
    Names names;
    for (const auto& e : std::filesystem::directory_iterator(tmp_.path()))
      names.push_back(e.path().filename().string());
    return names;
  };

  {
    auto abandoned = fs_.ReplaceText("T:\\p.cxl");
    abandoned->WriteLine("half");
    abandoned->Flush();
  }  // destroyed without Close: as if the save had failed
  EXPECT_EQ(ReadFile(tmp_ / "p.cxl"), "old\r\n");
  EXPECT_EQ(entries(), Names{"p.cxl"});  // no copy left behind

  auto out = fs_.ReplaceText("T:\\p.cxl");
  out->WriteLine("new");
  EXPECT_EQ(ReadFile(tmp_ / "p.cxl"), "old\r\n");
  out->Close();
  EXPECT_EQ(ReadFile(tmp_ / "p.cxl"), "new\r\n");
  EXPECT_EQ(entries(), Names{"p.cxl"});
  struct stat st;
  ASSERT_EQ(::stat((tmp_ / "p.cxl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Root replacing another user's file keeps that user the owner.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((tmp_ / "p.cxl").c_str(), 65534, 65534), 0);
    fs_.ReplaceText("T:\\p.cxl")->Close();
    ASSERT_EQ(::stat((tmp_ / "p.cxl").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }

  // Rights the creation mask takes away are given back to the copy.
  const mode_t mask = ::umask(077);
  auto masked = fs_.ReplaceText("T:\\p.cxl");
  masked->WriteLine("masked");
  masked->Close();
  ::umask(mask);
  ASSERT_EQ(::stat((tmp_ / "p.cxl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A new file is written without a name until it is complete: nothing
  // shows in the folder before, nothing stays after a failure.
  {
    auto fresh = fs_.ReplaceText("T:\\fresh.cxl");
    fresh->WriteLine("x");
    fresh->Flush();
    EXPECT_EQ(entries(), Names{"p.cxl"});
  }
  EXPECT_EQ(entries(), Names{"p.cxl"});
  fs_.ReplaceText("T:\\fresh.cxl")->Close();
  EXPECT_EQ(ReadFile(tmp_ / "fresh.cxl"), "");
  ASSERT_EQ(::stat((tmp_ / "fresh.cxl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
  tmp_.MakeDir("dir");
  EXPECT_EQ(IoCode([&] { fs_.ReplaceText("T:\\dir"); }), 5);
  EXPECT_EQ(IoCode([&] { fs_.ReplaceText("T:\\nodir\\x.cxl"); }), 3);

  // A file with other hard links is left to them; the list that takes its
  // name gets the rights and the owner a new list gets, not that file's.
  tmp_.Write("shared", "theirs\n");
  ASSERT_EQ(::chmod((tmp_ / "shared").c_str(), 0600), 0);
  if (::geteuid() == 0) ASSERT_EQ(::chown((tmp_ / "shared").c_str(), 65534, 65534), 0);
  std::filesystem::create_hard_link(tmp_ / "shared", tmp_ / "linked.txt");
  fs_.ReplaceText("T:\\linked.txt")->Close();
  EXPECT_EQ(ReadFile(tmp_ / "shared"), "theirs\n");
  ASSERT_EQ(::stat((tmp_ / "linked.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(st.st_nlink, 1u);
}

// Replacing a list (with a new text or the same) in a folder its walk
// listed removes the hidden copies of that list that the listing met, where
// they are stale: a regular file of the run's user, last written more than a
// day ago. Nothing else goes, and nothing in a folder the walk did not list.
TEST_F(PosixFileSystemTest, ReplacingAListRemovesTheStaleCopiesItsWalkListed) {
  namespace stdfs = std::filesystem;
  const stdfs::file_time_type two_days_ago =
      stdfs::file_time_type::clock::now() - std::chrono::hours(48);
  const char* stale[] = {"d/.list.txt.0123abcd~", "d/.list.txt.89abcdef~"};
  const char* kept[] = {
      "d/.other.txt.0123abcd~",  // another list's, which is not written
      "d/.list.txt.0123ABCD~",   // not the copies' pattern
      "d/.list.txt.0123abc~",   "d/.list.txt.0123abcd", "d/.list.txt.0123abcd~x",
      "d/.list.txt.11111111~",  // another user's
      "e/.list.txt.0123abcd~",  // in a folder the walk did not list
  };
  const auto make_copies = [&] {
    for (const char* name : stale) tmp_.Write(name, "x");
    for (const char* name : kept) tmp_.Write(name, "x");
    for (const char* name : stale) stdfs::last_write_time(tmp_ / name, two_days_ago);
    for (const char* name : kept) stdfs::last_write_time(tmp_ / name, two_days_ago);
    ASSERT_EQ(::chown((tmp_ / "d/.list.txt.11111111~").c_str(), 65534, 65534), 0);
    tmp_.Write("d/.list.txt.fedcba98~", "live");  // written just now
    // A link at a copy's name, itself two days old.
    stdfs::create_symlink(tmp_ / "d/.list.txt.fedcba98~", tmp_ / "d/.list.txt.00000000~");
    const timespec old[2] = {{::time(nullptr) - 2 * 86400, 0}, {::time(nullptr) - 2 * 86400, 0}};
    ASSERT_EQ(
        ::utimensat(AT_FDCWD, (tmp_ / "d/.list.txt.00000000~").c_str(), old, AT_SYMLINK_NOFOLLOW),
        0);
  };
  const auto write = [](std::unique_ptr<TextWriter> out) {
    out->WriteLine("new");
    out->Close();
  };
  tmp_.Write("d/list.txt", "old\r\n");
  // A new text from a writer made before the listing (as a common list's
  // is), then the same text from one made after it.
  for (const bool early : {true, false}) {
    SCOPED_TRACE(early);
    stdfs::remove(tmp_ / "d/.list.txt.00000000~");
    make_copies();
    fs_.BeginWalk("T:");
    fs_.ListSubdirs("T:");
    std::unique_ptr<TextWriter> list = early ? fs_.ReplaceText("T:\\d\\list.txt") : nullptr;
    fs_.ListFiles("T:\\d", "*.*");
    write(list ? std::move(list) : fs_.ReplaceText("T:\\d\\list.txt"));
    write(fs_.ReplaceText("T:\\e\\list.txt"));
    for (const char* name : stale) EXPECT_FALSE(stdfs::exists(tmp_ / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(stdfs::exists(tmp_ / name)) << name;
    EXPECT_TRUE(stdfs::exists(tmp_ / "d/.list.txt.fedcba98~"));
    EXPECT_TRUE(stdfs::is_symlink(tmp_ / "d/.list.txt.00000000~"));
  }
}

// A run killed while it replaces a list (a second Ctrl-C, a kill) leaves
// the old list and no hidden copy beside it: the copy has no name until its
// rename.
TEST_F(PosixFileSystemTest, AKilledWriterLeavesNoCopy) {
  tmp_.Write("list.txt", "old\r\n");
  int written[2];
  ASSERT_EQ(::pipe(written), 0);
  const pid_t writer = ::fork();
  if (writer == 0) {
    auto out = fs_.ReplaceText("T:\\list.txt");
    out->WriteLine("new, and more to come");
    out->Flush();
    if (::write(written[1], "w", 1) != 1) std::_Exit(1);
    ::pause();
    std::_Exit(0);
  }
  char byte;
  ASSERT_EQ(::read(written[0], &byte, 1), 1);
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  ::close(written[0]);
  ::close(written[1]);
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"), "old\r\n");
  Names names;
  for (const auto& e : std::filesystem::directory_iterator(tmp_.path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, Names{"list.txt"});
}

// A list whose new text is the text already there is left as it is, with
// its inode and its date; any difference, or a file changed meanwhile,
// replaces it. A project saved through ReplaceHostText is always written.
TEST_F(PosixFileSystemTest, ReplaceTextLeavesAFileHoldingTheSameTextUntouched) {
  struct stat st;
  const auto facts = [&] {
    EXPECT_EQ(::stat((tmp_ / "list.txt").c_str(), &st), 0);
    return std::pair(st.st_ino, st.st_mtim.tv_sec);
  };
  const auto write = [](TextWriter& out, const Names& lines) {
    for (const std::string& line : lines) out.WriteLine(line);
    out.Close();
  };
  // A long text is compared a window at a time: lines cross its edges.
  Names long_lines, long_changed;
  std::string long_text;
  for (int i = 0; i < 30000; ++i) {
    long_lines.push_back("line " + std::to_string(i));
    long_text += long_lines.back() + "\r\n";
  }
  long_changed = long_lines;
  long_changed.back() += "!";
  const struct {
    std::string old_text;
    Names lines;
    bool kept;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}, true},
      {"", {}, true},
      {"a\r\nb\r\n", {"a", "b", "c"}, false},  // longer
      {"a\r\nb\r\n", {"a"}, false},            // shorter
      {"a\r\nb\r\n", {"a", "c"}, false},       // differs in a later line
      {"a\nb\n", {"a", "b"}, false},           // other line ends
      {"", {""}, false},
      {long_text, long_lines, true},
      {long_text, long_changed, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old_text.substr(0, 20) + " (" + std::to_string(c.old_text.size()) + " bytes)");
    tmp_.Write("list.txt", c.old_text);
    struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (tmp_ / "list.txt").c_str(), times, 0), 0);
    const auto before = facts();
    write(*fs_.ReplaceText("T:\\list.txt"), c.lines);
    std::string text;
    for (const std::string& line : c.lines) text += line + "\r\n";
    EXPECT_EQ(ReadFile(tmp_ / "list.txt"), text);
    EXPECT_EQ(facts() == before, c.kept);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp_.path()),
                            std::filesystem::directory_iterator()),
              1);  // no copy left behind
  }

  // Written in place by another program while it was compared, with the
  // same text or with another: what matched cannot be taken from it, so it
  // stays as that program left it, and the replacement says so.
  for (const char* meanwhile : {"a\r\nb\r\n", "x\r\ny\r\n"}) {
    SCOPED_TRACE(meanwhile);
    tmp_.Write("list.txt", "a\r\nb\r\n");
    auto late = fs_.ReplaceText("T:\\list.txt", ReplaceSync::kNoWait);
    late->WriteLine("a");
    late->WriteLine("b");
    std::ofstream(tmp_ / "list.txt", std::ios::binary) << meanwhile;  // the same inode
    const ino_t rewritten = facts().first;
    EXPECT_EQ(IoCode([&] {
                late->WriteLine("c");
                late->Close();
              }),
              5);
    late.reset();
    EXPECT_EQ(facts().first, rewritten);
    EXPECT_EQ(ReadFile(tmp_ / "list.txt"), meanwhile);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp_.path()),
                            std::filesystem::directory_iterator()),
              1);
  }

  // A project is saved even when it has not changed.
  const auto saved = facts();
  write(*fs_.ReplaceHostText(tmp_ / "list.txt"), {"a"});
  EXPECT_NE(facts(), saved);
}

TEST_F(PosixFileSystemTest, TextFileErrors) {
  tmp_.MakeDir("dir");
  // Appending does not create a file. The codes tell the causes apart: 2 when only the file is
  // absent, 3 when its folder or drive is, 5 when a directory stands at the name.
  EXPECT_EQ(IoCode([&] { fs_.AppendText("T:\\missing.txt"); }), 2);
  EXPECT_EQ(IoCode([&] { fs_.AppendText("T:\\nodir\\x.txt"); }), 3);
  EXPECT_EQ(IoCode([&] { fs_.CreateText("T:\\nodir\\x.txt"); }), 3);
  EXPECT_EQ(IoCode([&] { fs_.CreateText("T:\\dir"); }), 5);
  EXPECT_EQ(IoCode([&] { fs_.OpenText("T:\\dir"); }), 5);
  EXPECT_EQ(IoCode([&] { fs_.OpenText("T:\\missing.txt"); }), 2);
  EXPECT_EQ(IoCode([&] { fs_.OpenText("T:\\nodir\\x.txt"); }), 3);
  EXPECT_EQ(IoCode([&] { fs_.CreateText("Q:\\x.txt"); }), 3);
}

// Runs on a real full disk: the failing write (or the flush at Close)
// leaves the old file as it was and no copy behind.
TEST(PosixFileSystemDiskTest, AFullDiskLeavesTheOldFileAndNoCopy) {
  TestSmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";
  disk.dir().Write("list.txt", "old\r\n");
  PosixFileSystem fs(DriveMap("D=" + disk.dir().path()), CodePage("WINDOWS-1251"));
  auto out = fs.ReplaceText("D:\\list.txt");
  const int code = IoCode([&] {
    for (int i = 0; i < 10000; ++i) out->WriteLine(std::string(100, 'x'));
    out->Close();
  });
  EXPECT_EQ(code, 101);
  out.reset();
  EXPECT_EQ(ReadFile(disk.dir() / "list.txt"), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.dir().path()),
                          std::filesystem::directory_iterator()),
            1);
}

// What a hostile user can put at a list's name, for a run made by root:
// nothing is written through a link, nothing is created where a dangling
// link points, a FIFO is not waited for, and no copy stays behind.
TEST_F(PosixFileSystemTest, NothingIsWrittenThroughALinkOrOntoAnythingButARegularFile) {
  TestTempDir outside;
  outside.Write("victim", "victim");
  std::filesystem::create_symlink(outside / "victim", tmp_ / "link.txt");
  std::filesystem::create_symlink(outside / "created", tmp_ / "dangling.txt");
  ASSERT_EQ(::mkfifo((tmp_ / "fifo.txt").c_str(), 0644), 0);
  tmp_.MakeDir("dir.txt");
  PosixFileSystem dev(DriveMap("D=/dev"), CodePage("WINDOWS-1251"));
  const struct {
    FileSystem* fs;
    const char* name;
    const char* error;
  } cases[] = {
      {&fs_, "T:\\link.txt", "A symbolic link, not a regular file"},
      {&fs_, "T:\\dangling.txt", "A symbolic link, not a regular file"},
      {&fs_, "T:\\fifo.txt", "A FIFO, not a regular file"},
      {&fs_, "T:\\dir.txt", "A folder, not a regular file"},
      {&dev, "D:\\null", "A device, not a regular file"},
  };
  const std::function<std::unique_ptr<TextWriter>(FileSystem&, const std::string&)> opens[] = {
      [](FileSystem& fs, const std::string& n) { return fs.CreateText(n); },
      [](FileSystem& fs, const std::string& n) { return fs.ReplaceText(n); },
      [](FileSystem& fs, const std::string& n) { return fs.AppendText(n); },
  };
  for (const auto& c : cases) {
    for (const auto& open : opens) {
      SCOPED_TRACE(c.name);
      try {
        open(*c.fs, c.name)->Close();
        ADD_FAILURE() << "written";
      } catch (const NotRegularFileError& e) {
        EXPECT_STREQ(e.what(), c.error);
        EXPECT_EQ(e.code(), 5);
      }
    }
  }
  // A link put in the list's place while it is written is refused too.
  tmp_.Write("late.txt", "old");
  auto late = fs_.ReplaceText("T:\\late.txt");
  late->WriteLine("new");
  std::filesystem::remove(tmp_ / "late.txt");
  std::filesystem::create_symlink(outside / "victim", tmp_ / "late.txt");
  EXPECT_THROW(late->Close(), NotRegularFileError);

  EXPECT_EQ(ReadFile(outside / "victim"), "victim");
  EXPECT_FALSE(std::filesystem::exists(outside / "created"));
  EXPECT_TRUE(std::filesystem::is_fifo(tmp_ / "fifo.txt"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp_.path()),
                          std::filesystem::directory_iterator()),
            5);  // the four names and late.txt: no copy left behind
}

// A FIFO, a device or a file of /proc is read without waiting: the first two
// are refused, the last gives its size, 0, and nothing. A file that grows is
// read up to the size it had when opened.
TEST_F(PosixFileSystemTest, ReadsNeverWaitAndStopAtTheSize) {
  ASSERT_EQ(::mkfifo((tmp_ / "fifo.txt").c_str(), 0644), 0);
  // Reading follows links, unlike writing, so it is the kind of the target that decides: this one
  // leads to a device and is refused.
  std::filesystem::create_symlink("/dev/zero", tmp_ / "zero.txt");
  std::filesystem::create_symlink("/proc/self/pagemap", tmp_ / "pagemap.txt");
  for (const char* name : {"T:\\fifo.txt", "T:\\zero.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(fs_.OpenStream(name), StreamOpenError);
    EXPECT_THROW(fs_.OpenText(name), NotRegularFileError);
  }
  auto pagemap = fs_.OpenStream("T:\\pagemap.txt");
  char buffer[4096];
  // The kernel reports size 0 for this file although reading it would yield data. Reads are
  // bounded by the size, so the stream is at its end from the start.
  EXPECT_EQ(pagemap->Size(), 0);
  EXPECT_EQ(pagemap->Read(buffer, sizeof buffer), 0u);
  EXPECT_TRUE(fs_.OpenText("T:\\pagemap.txt")->Eof());

  tmp_.Write("grows.txt", "abc");
  auto grows = fs_.OpenStream("T:\\grows.txt");
  // The temporary stream is destroyed at the end of the statement, which puts the five bytes in
  // the file before the next Read. The result must still be 3 and then 0.
  std::ofstream(tmp_ / "grows.txt", std::ios::app) << "defgh";
  EXPECT_EQ(grows->Read(buffer, sizeof buffer), 3u);
  EXPECT_EQ(grows->Read(buffer, sizeof buffer), 0u);
}

// A stream asks the system for one request (128 KiB) at most in a read and
// polls the thread's read check before each, so that a slow disk keeps a
// stop waiting for one request; a check that throws stops the reads.
TEST_F(PosixFileSystemTest, StreamsPollTheReadCheckBeforeEachRequest) {
  tmp_.Write("big.txt", std::string(3 * 1024 * 1024 + 1, 'x'));
  int polls = 0;
  int reads = 0;
  {
    ScopedReadCheck check([&] { ++polls; });
    auto stream = fs_.OpenStream("T:\\big.txt");
    std::string buffer(1024 * 1024, '\0');
    for (size_t n; (n = stream->Read(buffer.data(), buffer.size())) > 0; ++reads)
      EXPECT_LE(n, static_cast<size_t>(kReadRequestBytes));
  }
  EXPECT_EQ(reads, 3 * 8 + 1);
  EXPECT_EQ(polls, reads);

  ScopedReadCheck stop([] { throw Error("stopped"); });
  auto reader = fs_.OpenText("T:\\big.txt");
  EXPECT_THROW(reader->ReadLine(), Error);
}

TEST_F(PosixFileSystemTest, StreamsRaiseStreamErrors) {
  tmp_.Write("a.mp3", std::string(1000, 'x'));
  auto stream = fs_.OpenStream("T:\\a.mp3");
  EXPECT_EQ(stream->Size(), 1000);
  char buf[600];
  stream->Seek(500);
  // From 500, another 500 bytes end exactly at the size of 1000, so a request that just fits is no
  // error.
  EXPECT_NO_THROW(stream->ReadBuffer(buf, 500));
  // The file shrinks while it is read.
  ASSERT_EQ(::truncate((tmp_ / "a.mp3").c_str(), 100), 0);
  stream->Seek(0);
  try {
    // The stream was opened at 1000 bytes, but only 100 are left. ReadBuffer must fill the whole
    // request or throw, where Read may return fewer bytes.
    stream->ReadBuffer(buf, 600);
    FAIL();
  } catch (const StreamReadError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }

  tmp_.MakeDir("dir.mp3");
  for (const char* name : {"T:\\gone.mp3", "T:\\dir.mp3", "Q:\\x.mp3"}) {
    try {
      fs_.OpenStream(name);
      ADD_FAILURE() << name;
    } catch (const StreamOpenError& e) {
      // An absent file, a directory and an unmapped drive all give the same text, with the engine
      // name as the caller wrote it and not the host path.
      EXPECT_EQ(e.what(), std::string("Cannot open file ") + name);
    }
  }
}

TEST_F(PosixFileSystemTest, FileThatVanishesBetweenListingAndReading) {
  tmp_.Write("v.mp3", "data");
  ASSERT_EQ(fs_.ListFiles("T:", "*.*"), Names{"v.mp3"});
  std::filesystem::remove(tmp_ / "v.mp3");
  // T: was listed just before, so the lookup can go through the kept descriptor. Having been
  // listed does not make a name exist: the facts come back empty.
  EXPECT_FALSE(fs_.GetFacts("T:\\v.mp3").has_value());
  EXPECT_THROW(fs_.OpenStream("T:\\v.mp3"), StreamOpenError);
  // 2 and not 3, because the folder is still there and only the file is gone.
  EXPECT_EQ(IoCode([&] { fs_.OpenText("T:\\v.mp3"); }), 2);
}

TEST_F(PosixFileSystemTest, TextReaderOverAFile) {
  tmp_.Write("p.cxl", "[source]\r\nT:\\music\r\n");
  auto in = fs_.OpenText("T:\\p.cxl");
  EXPECT_EQ(in->ReadLine(), "[source]");
  EXPECT_EQ(in->ReadLine(), "T:\\music");
  // The CR LF after the second line ends it and does not begin an empty third one, so Eof holds
  // right after the last text.
  EXPECT_TRUE(in->Eof());
}

}  // namespace
}  // namespace catalix

namespace catalix {
namespace {

// The host folder of a drive, as an engine path: each name as a listing
// gives it, a name the code page cannot hold (or holding a "\\") marked.
TEST(DriveFolderTest, TheMappedFolderAsAnEnginePath) {
  PosixFileSystem fs(DriveMap("M=/media/music;K=/mnt/\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE/;"
                              "J=/mnt/\xE4\xB8\xAD/a\\b"),
                     CodePage("WINDOWS-1251"));
  EXPECT_EQ(fs.DriveFolder("M"), "\\media\\music");
  EXPECT_EQ(fs.DriveFolder("m"), "\\media\\music");
  EXPECT_EQ(fs.DriveFolder("K"), "\\mnt\\\xCA\xE8\xED\xEE");  // in the job code page
  EXPECT_EQ(fs.DriveFolder("J"),
            "\\mnt\\" + MarkedHostName("\xE4\xB8\xAD") + "\\" + MarkedHostName("a\\b"));
  EXPECT_EQ(fs.DriveFolder("Z"), "");
  try {
    fs.DriveFolder("Q");
    ADD_FAILURE() << "an unmapped drive has no folder";
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 3);
  }
}

}  // namespace
}  // namespace catalix
