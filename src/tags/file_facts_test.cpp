/*
 * Checks the size, time and date texts of a file, the text cut from between two markers, and the
 * turning of Latin letters into Cyrillic ones. Most cases run cuttext over a file held in memory,
 * which lets them count openings, fail reads or serve generated bytes; the code page cases write
 * real files to a temporary folder. Single-byte letters are expected by default and UTF-8 ones
 * while a JobTextScope made with true is alive, so that object has to stand before the calls it is
 * meant for.
 */
#include "tags/file_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "testing/memory_file_system.h"
#include "testing/test_song_drive.h"
#include "testing/test_temp_dir.h"
#include "text/utf8.h"

namespace catalix {
namespace {

TEST(FileFactsTest, OfARealFile) {
  SongDrive drive;
  const std::string song = "C:\\music\\rock\\Song.Title.mp3";
  EXPECT_EQ(getsize(drive.fs(), song), 5000000);
  EXPECT_EQ(gettime(drive.fs(), song), "21:07:34");
  EXPECT_EQ(getdate(drive.fs(), song), "2001/03/09");

  // An empty file still has facts: its size is 0, and its time and date are given as for any
  // other.
  drive.MakeFile("empty", 0);
  drive.SetModified("empty", LocalSeconds(2002, 2, 1, 9, 5, 0));
  EXPECT_EQ(getsize(drive.fs(), "C:\\empty"), 0);
  EXPECT_EQ(gettime(drive.fs(), "C:\\empty"), "09:05:00");
  EXPECT_EQ(getdate(drive.fs(), "C:\\empty"), "2002/02/01");

  // Size -1 tells a missing file from an empty one, which gives 0; the two texts are empty instead
  // of raising an error.
  const std::string missing = "C:\\music\\rock\\none.mp3";
  EXPECT_EQ(getsize(drive.fs(), missing), -1);
  EXPECT_EQ(gettime(drive.fs(), missing), "");
  EXPECT_EQ(getdate(drive.fs(), missing), "");
}

// Builds the 32-bit date and time value from its parts: the year from 1980 in the top seven bits,
// then month, day, hour, minute and half the seconds. 34 seconds are stored as 17 and come back as
// 34, while an odd second would come back one lower, so the cases use even ones.
uint32_t Packed(int year, int month, int day, int hour, int minute, int second) {
  return static_cast<uint32_t>((year - 1980) << 25 | month << 21 | day << 16 | hour << 11 |
                               minute << 5 | second / 2);
}

// The last two cases are the ends of the packed range: year 1980 is stored as 0 and 2107 as 127,
// the most seven bits hold.
TEST(FileFactsTest, TimeAndDateTexts) {
  static const struct {
    uint32_t packed;
    const char* time;
    const char* date;
  } cases[] = {
      {Packed(2001, 3, 9, 21, 7, 34), "21:07:34", "2001/03/09"},
      {Packed(2002, 2, 1, 9, 5, 0), "09:05:00", "2002/02/01"},
      {Packed(1980, 1, 1, 0, 0, 0), "00:00:00", "1980/01/01"},
      {Packed(2107, 12, 31, 23, 59, 58), "23:59:58", "2107/12/31"},
  };
  for (const auto& c : cases) {
    const FileFacts facts{1, true, c.packed};
    EXPECT_EQ(TimeOf(facts), c.time);
    EXPECT_EQ(DateOf(facts), c.date);
  }
  // With the flag false both texts are empty, even though the packed value is a good one.
  EXPECT_EQ(TimeOf(FileFacts{1, false, Packed(2001, 3, 9, 21, 7, 34)}), "");
  EXPECT_EQ(DateOf(FileFacts{1, false, Packed(2001, 3, 9, 21, 7, 34)}), "");
  EXPECT_EQ(TimeOf(std::nullopt), "");
  EXPECT_EQ(SizeOf(std::nullopt), -1);
  // The size does not depend on the time flag, and 5368709120 (5 GiB) would not fit in 32 bits.
  EXPECT_EQ(SizeOf(FileFacts{5368709120, false, 0}), 5368709120);
}

// Runs cuttext on a fresh in-memory file holding just these bytes, so no case can see the data or
// settings of another.
std::string CutText(const std::string& bytes, const std::string& start = "<title>",
                    const std::string& end = "</title>") {
  MemoryFileSystem fs;
  fs.AddFile("C:\\a.htm", bytes);
  TJobSettings settings;
  settings.cutstart = start;
  settings.cutend = end;
  return cuttext(fs, settings, "C:\\a.htm");
}

TEST(CutTextTest, Rules) {
  // The two long rows stand on either side of the limit: 247 characters and the 8 of "</title>"
  // make 255 and are found, 248 make 256 and give nothing. An empty marker on either side also
  // gives an empty text.
  static const struct {
    std::string bytes, start, end, expected;
  } cases[] = {
      {"<html><head><title>My page</title></head>\r\n", "<title>", "</title>", "My page"},
      {"first\r\nsecond <title>T</title> <title>U</title>\r\n", "<title>", "</title>", "T"},
      {"<title>My page\r\n</title>\r\n", "<title>", "</title>", ""},
      // Only the first line with the start marker counts.
      {"<title>no end\r\n<title>Later</title>", "<title>", "</title>", ""},
      // The end marker must lie wholly within the 255 characters after the start.
      {"<title>" + std::string(247, 'x') + "</title>", "<title>", "</title>",
       std::string(247, 'x')},
      {"<title>" + std::string(248, 'x') + "</title>", "<title>", "</title>", ""},
      {"<title></title>", "<title>", "</title>", ""},
      {"<TITLE>x</TITLE>", "<title>", "</title>", ""},
      {"<title>x</title>", "", "</title>", ""},
      {"<title>x</title>", "<title>", "", ""},
      // Markers are used as typed, blanks included.
      {"<b>x</b> <b>y</b>", " <b>", "</b>", "y"},
      // A lone LF is an ordinary character, a lone CR ends the line.
      {"<title>a\nb</title>", "<title>", "</title>", "a\nb"},
      {"<title>a\rb</title>", "<title>", "</title>", ""},
      // A byte 26 ends the data.
      {"x\x1A<title>a</title>", "<title>", "</title>", ""},
      {"", "<title>", "</title>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CutText(c.bytes, c.start, c.end), c.expected) << c.bytes;
}

// The file is read by what its bytes show, in either job code page; what the
// job cannot hold becomes "?". A UTF-8 job counts 255 characters, and a
// sequence split by a read chunk stays whole.
TEST(CutTextTest, FilesAreReadByWhatTheyAreInEitherCodePage) {
  const TestTempDir dir;
  const std::string ya = "\xd1\x8f";                    // "я" in UTF-8
  dir.Write("cp1251.txt", "<b>\xcf\xf0\xe8\xe2\xe5\xf2</b>");  // "Привет"
  dir.Write("utf8.txt", "<b>\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe5\x86\x99</b>");
  std::string long_text;
  // 250 letters take 500 bytes, but with the 4 characters of "</b>" they are 254 characters. The
  // text is found only if the limit counts characters and not bytes.
  for (int i = 0; i < 250; ++i) long_text += ya;
  dir.Write("long.txt", "<b>" + long_text + "</b>");
  dir.Write("split.txt", std::string(65535, 'x') + "<b>" + ya + ya + "</b>");
  TJobSettings settings;
  settings.cutstart = "<b>";
  settings.cutend = "</b>";
  {
    PosixFileSystem fs(DriveMap("T=" + dir.path()), CodePage("WINDOWS-1251"));
    settings.codepage = "WINDOWS-1251";
    EXPECT_EQ(cuttext(fs, settings, "T:\\cp1251.txt"), "\xcf\xf0\xe8\xe2\xe5\xf2");
    // The last character has no place in WINDOWS-1251, so its three bytes become a single "?".
    EXPECT_EQ(cuttext(fs, settings, "T:\\utf8.txt"), "\xcf\xf0\xe8\xe2\xe5\xf2 ?");
  }
  PosixFileSystem fs(DriveMap("T=" + dir.path()), CodePage("UTF-8"));
  settings.codepage = "UTF-8";
  // Made after the block above has ended, so the WINDOWS-1251 checks run without it; it then lasts
  // to the end of the test.
  const JobTextScope mode(true);
  EXPECT_EQ(cuttext(fs, settings, "T:\\cp1251.txt"),
            "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82");
  EXPECT_EQ(cuttext(fs, settings, "T:\\utf8.txt"),
            "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe5\x86\x99");
  EXPECT_EQ(cuttext(fs, settings, "T:\\long.txt"), long_text);
  EXPECT_EQ(cuttext(fs, settings, "T:\\split.txt"), ya + ya);
}

TEST(Lat2RusTest, Utf8JobsGetUtf8Letters) {
  const JobTextScope mode(true);
  // The same mapping as in the table test below, but with two bytes a letter; the blank and the
  // digit pass unchanged.
  EXPECT_EQ(lat2rus("Moscow 1"), "\xd0\x9c\xd0\xbe\xd1\x81\xd1\x86\xd0\xbe\xd0\xb2 1");  // "Мосцов"
}

TEST(CutTextTest, MarkersAcrossReadChunks) {
  // Start and end markers at every offset around the first chunk boundary
  // of a long line.
  for (size_t at = 65536 - 12; at <= 65536 + 2; ++at) {
    // The start marker takes bytes at to at + 6, so it is split by offset 65536 when at is 65530
    // to 65535. The z tail carries the line on past a second 65536 bytes without a line end.
    std::string bytes(at, 'x');
    bytes += "<title>" + std::string(20, 'y') + "</title>" + std::string(70000, 'z');
    EXPECT_EQ(CutText(bytes), std::string(20, 'y')) << at;
    // Here the end marker starts at at + 7, so it is the one split when at is 65524 to 65528. The
    // data stops right behind it, with no line end.
    bytes = std::string(at - 30, 'x') + "<title>" + std::string(30, 'y') + "</title>";
    EXPECT_EQ(CutText(bytes), std::string(30, 'y')) << at;
  }
}

TEST(CutTextTest, MissingFileIsEmpty) {
  MemoryFileSystem fs;
  TJobSettings settings;
  settings.cutstart = "<title>";
  settings.cutend = "</title>";
  EXPECT_EQ(cuttext(fs, settings, "C:\\none.htm"), "");
  // The failed opening is counted too: the file is tried once and not again.
  EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kOpenText), 1);
}

// Serves `size` bytes of 'x', with `insert` placed at `at`, without holding
// them; counts the bytes served.
class GeneratedStream : public ByteStream {
 public:
  // `served` is borrowed and written on every read, so the counter must outlive the stream.
  GeneratedStream(int64_t size, int64_t at, std::string insert, int64_t* served)
      : size_(size), at_(at), insert_(std::move(insert)), served_(served) {}
  int64_t Size() override { return size_; }
  int64_t Position() const override { return position_; }
  void Seek(int64_t position) override { position_ = position; }
  size_t Read(void* buffer, size_t count) override {
    // At or past the end the clamp gives 0, so a read there returns no bytes rather than a
    // negative count.
    const auto n = static_cast<size_t>(std::clamp<int64_t>(size_ - position_, 0, count));
    char* out = static_cast<char*>(buffer);
    std::memset(out, 'x', n);
    const int64_t end = position_ + static_cast<int64_t>(n);
    const int64_t insert_end = at_ + static_cast<int64_t>(insert_.size());
    // Copies only the part of the insert that overlaps this read; without an overlap the loop does
    // not run. With at 1048573, a read of 65536 bytes from 983040 gets "<ti" in its last three
    // bytes, and the next read gets the rest.
    for (int64_t i = std::max(position_, at_); i < std::min(end, insert_end); ++i)
      out[i - position_] = insert_[static_cast<size_t>(i - at_)];
    // Moved only now, because the loop above still counts from the old position.
    position_ = end;
    *served_ += static_cast<int64_t>(n);
    return n;
  }

 private:
  int64_t size_, at_;
  std::string insert_;
  int64_t* served_;
  int64_t position_ = 0;
};

// A file of 5 GiB without any line end is read only up to the start marker
// and the 255 characters after it.
TEST(CutTextTest, HugeLineIsNotReadWhole) {
  const int64_t size = int64_t{5} << 30;
  const int64_t at = (int64_t{1} << 20) - 3;  // across a chunk boundary
  int64_t served = 0;
  MemoryFileSystem fs;
  // The lambda refers to size, at and served, which are declared before fs and so outlive it.
  fs.AddStream(
      "C:\\huge.txt",
      [&] { return std::make_unique<GeneratedStream>(size, at, "<title>abc</title>", &served); },
      size);
  TJobSettings settings;
  settings.cutstart = "<title>";
  settings.cutend = "</title>";
  EXPECT_EQ(cuttext(fs, settings, "C:\\huge.txt"), "abc");
  // Allows 262144 bytes beyond the start marker for reading in chunks: fewer than 1310717 of the 5
  // GiB in all.
  EXPECT_LT(served, at + (int64_t{1} << 18));
}

// A missing file gives an empty text, but an error while reading must reach the caller. The data
// holds no marker, so cuttext has to read on until it meets the failure.
TEST(CutTextTest, ReadFailureAfterOpeningIsRaised) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\bad.txt", std::string(1 << 20, 'x'));
  fs.FailReadsAfter("C:\\bad.txt", 1000);
  TJobSettings settings;
  settings.cutstart = "<title>";
  settings.cutend = "</title>";
  EXPECT_THROW(cuttext(fs, settings, "C:\\bad.txt"), IoError);
}

// The mapping cannot be reversed: k, q and x share one letter, as do v with w and i with y. Bytes
// that are not Latin letters, Cyrillic ones included, stay as they are.
TEST(Lat2RusTest, Table) {
  static const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"abcdefghijklmnopqrstuvwxyz",
       "\xE0\xE1\xF6\xE4\xE5\xF4\xE3\xF5\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xEA\xF0\xF1\xF2\xF3\xE2"
       "\xE2\xEA\xE8\xE7"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
       "\xC0\xC1\xD6\xC4\xC5\xD4\xC3\xD5\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xCA\xD0\xD1\xD2\xD3\xC2"
       "\xC2\xCA\xC8\xC7"},
      {"Moscow", "\xCC\xEE\xF1\xF6\xEE\xE2"},
      {"Song.Title", "\xD1\xEE\xED\xE3.\xD2\xE8\xF2\xEB\xE5"},
      {"07 - \xE0\xC0\xFF!", "07 - \xE0\xC0\xFF!"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(lat2rus(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace catalix
