/*
 * Checks TAudioInfo on byte strings laid out by hand, then on large streams that hold no memory
 * and on real files in a temporary folder. Bytes places frame headers and tag blocks at chosen
 * offsets among zeros; a frame is 417 bytes long, so a header at n is confirmed by one at n + 417.
 * To bound the reading, RecordingStream logs the requests made to the stream it wraps and
 * ExpectReadsWithin compares them with the allowed ranges. The same wrapper can run a callback
 * after the first read, which is how a file shrinks in the middle of an analysis.
 */
#include "mp3/audio_info.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "testing/memory_file_system.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

using namespace std::string_literals;

// MPEG-1 Layer III, 128 kbit/s, 44100 Hz: a frame of 417 bytes.
const std::string kFrame = "\xFF\xFB\x90\x64";
// MPEG-2 Layer III: a valid header that differs from kFrame.
const std::string kOtherFrame = "\xFF\xF3\x80\xC4";
// Sync bits set but layer bits 00: a candidate that fails.
const std::string kBadSync = "\xFF\xE0\x00\x00"s;

// A tag block with a title, track 7 and genre 17.
std::string Tag(const std::string& title = "Song") {
  // Byte 125 stays zero, which in ID3v1.1 marks byte 126 as the track number. A title over 30
  // bytes would run into the artist field.
  std::string block(128, '\0');
  block.replace(0, 3, "TAG");
  block.replace(3, title.size(), title);
  block[126] = 7;
  block[127] = 17;
  return block;
}

// `size` zero bytes with each part placed at its offset.
std::string Bytes(size_t size, std::initializer_list<std::pair<size_t, std::string>> parts) {
  std::string bytes(size, '\0');
  // A part has to end within `size`, or the string grows: a tag at 1872 just fits in 2000 bytes.
  // Where parts overlap, the later one wins.
  for (const auto& [at, part] : parts) bytes.replace(at, part.size(), part);
  return bytes;
}

// Uses a fresh object each time, because a reset clears only Tag.Found and would leave the texts
// of an earlier tag standing.
TAudioInfo Analysed(const std::string& bytes) {
  MemoryStream stream(bytes);
  TAudioInfo info;
  info.Analyse(stream, stream.Size());
  return info;
}

TEST(AudioInfoTest, FreshInfoHasNoFrame) {
  const TAudioInfo info;
  EXPECT_EQ(info.FirstFrame, -1);
  EXPECT_FALSE(info.Header.Valid);
  EXPECT_FALSE(info.Tag.Found);
  EXPECT_EQ(TAudioInfo::SearchLimit, 10240);
}

// A follower is looked for only when 417 + 4 is less than the size. At 421 bytes it is not: the
// header stays valid and only 4 bytes lie behind its frame, too few for a tag. At 422 bytes the
// follower is read from inside the tag block and fails, so the tag is searched from offset 0 and
// found, while FirstFrame keeps its 0.
TEST(AudioInfoTest, FindsConfirmsAndReadsTheTag) {
  const struct {
    const char* name;
    std::string bytes;
    int32_t first_frame;
    bool valid, tag;
  } cases[] = {
      {"frame, follower and tag", Bytes(2000, {{0, kFrame}, {417, kFrame}, {1872, Tag()}}), 0, true,
       true},
      {"follower of another kind", Bytes(2000, {{0, kFrame}, {417, kOtherFrame}, {1872, Tag()}}), 0,
       true, true},
      {"failed candidate before the frame",
       Bytes(2000, {{0, kBadSync}, {500, kFrame}, {917, kFrame}, {1872, Tag()}}), 500, true, true},
      {"header across the first two blocks",
       Bytes(2000, {{126, kFrame}, {543, kFrame}, {1872, Tag()}}), 126, true, true},
      {"12000 bytes without sync", Bytes(12128, {{12000, Tag()}}), -1, false, true},
      {"false sync", Bytes(2000, {{0, kFrame}, {1872, Tag()}}), 0, false, true},
      // 417 + 4 is not less than 200: the header stands unconfirmed, and the
      // tag lies within its frame.
      {"200 bytes, one header", Bytes(200, {{0, kFrame}, {72, Tag()}}), 0, true, false},
      {"no room for a follower", Bytes(421, {{0, kFrame}, {293, Tag()}}), 0, true, false},
      {"room for a follower that is not there", Bytes(422, {{0, kFrame}, {294, Tag()}}), 0, false,
       true},
      {"tag right behind a confirmed frame", Bytes(549, {{0, kFrame}, {417, kFrame}, {421, Tag()}}),
       0, true, true},
      {"tag alone", Tag(), -1, false, true},
      {"127 bytes", Tag().substr(0, 127), -1, false, false},
      {"empty", "", -1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TAudioInfo info = Analysed(c.bytes);
    EXPECT_EQ(info.FirstFrame, c.first_frame);
    EXPECT_EQ(info.Header.Valid, c.valid);
    EXPECT_EQ(info.Tag.Found, c.tag);
    EXPECT_EQ(info.Tag.Title, c.tag ? "Song" : "");
    EXPECT_EQ(info.Tag.Track, c.tag ? 7 : 0);
  }
}

// After 128 + 81 * 124 = 10172 bytes the count is still below SearchLimit, so one more block of
// 124 is read, up to 10296. A header of 4 bytes fits there at 10292 but not at 10293.
TEST(AudioInfoTest, SearchWindowCoversOffsets0To10292) {
  // Blocks of 128 bytes that carry 4 over: the first covers 0 to 127, the
  // next 124 to 251, then 248 to 375, ...; the last begins at 10168.
  const struct {
    size_t at;
    int32_t found;
  } cases[] = {{0, 0},         {1, 1},         {124, 124},  {125, 125}, {126, 126}, {127, 127},
               {128, 128},     {248, 248},     {249, 249},  {251, 251}, {252, 252}, {10168, 10168},
               {10291, 10291}, {10292, 10292}, {10293, -1}, {10400, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    // No follower is placed, so a header that is found ends up not valid; only FirstFrame tells
    // whether the search reached it.
    EXPECT_EQ(Analysed(Bytes(12000, {{c.at, kFrame}})).FirstFrame, c.found);
  }
}

TEST(AudioInfoTest, AnalysesTheRangeFromThePosition) {
  // 100 bytes before the range, 300 behind it; each part ends with a tag.
  const std::string range = Bytes(2000, {{10, kFrame}, {427, kFrame}, {1872, Tag("Inner")}});
  // The range covers bytes 100 to 2099 of 2400. A count that is too large is cut to the 2300 bytes
  // left, so the last 128 are the outer tag; a negative count or a start beyond the end leaves 0
  // bytes.
  const std::string bytes = std::string(100, 'x') + range + Bytes(300, {{172, Tag("Outer")}});
  const struct {
    const char* name;
    int64_t start, count;
    int32_t first_frame;
    const char* title;
  } cases[] = {
      {"the range", 100, 2000, 10, "Inner"},
      {"count beyond the end", 100, int64_t{1} << 40, 10, "Outer"},
      {"negative count", 100, -5, -1, ""},
      {"start beyond the end", 5000, 2000, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStream stream(bytes);
    stream.Seek(c.start);
    TAudioInfo info;
    info.Analyse(stream, c.count);
    EXPECT_EQ(info.FirstFrame, c.first_frame);
    EXPECT_EQ(info.Tag.Title, c.title);
  }
}

TEST(AudioInfoTest, AnalyseResetsAnEarlierResult) {
  TAudioInfo info;
  MemoryStream good(Bytes(2000, {{0, kFrame}, {417, kFrame}, {1872, Tag()}}));
  info.Analyse(good, good.Size());
  ASSERT_TRUE(info.Header.Valid && info.Tag.Found);

  // The same object is used again on purpose. The tag's texts are not compared, since the reset
  // leaves them.
  MemoryStream empty("");
  info.Analyse(empty, 0);
  EXPECT_EQ(info.FirstFrame, -1);
  EXPECT_FALSE(info.Header.Valid);
  EXPECT_FALSE(info.Tag.Found);
}

// ---------------------------------------------------------------------------
// Doubles: a large stream that holds no memory, and a stream wrapper that
// records every read.

// `size` zero bytes but for a few placed parts. Truncate() lets it shrink the
// way a file that another program writes can.
class SparseStream : public ByteStream {
 public:
  explicit SparseStream(int64_t size) : size_(size) {}
  void Put(int64_t at, std::string bytes) { parts_.emplace_back(at, std::move(bytes)); }
  // The position stays where it is; if it now lies at or beyond the end, the next Read returns 0.
  void Truncate(int64_t size) { size_ = size; }

  int64_t Size() override { return size_; }
  int64_t Position() const override { return position_; }
  void Seek(int64_t position) override { position_ = std::max<int64_t>(0, position); }
  size_t Read(void* buffer, size_t count) override {
    if (position_ >= size_) return 0;
    const auto n = static_cast<size_t>(std::min<int64_t>(count, size_ - position_));
    auto* out = static_cast<char*>(buffer);
    std::memset(out, 0, n);
    for (const auto& [at, bytes] : parts_) {
      // Copies the overlap of the part and the read. For 4 bytes at 10292 and a read of 124 bytes
      // from 10172, it runs from 10292 to 10296 and lands at out + 120.
      const int64_t from = std::max(at, position_);
      const int64_t to = std::min<int64_t>(at + bytes.size(), position_ + n);
      if (from < to) std::memcpy(out + (from - position_), bytes.data() + (from - at), to - from);
    }
    position_ += static_cast<int64_t>(n);
    return n;
  }

 private:
  int64_t size_;
  int64_t position_ = 0;
  std::vector<std::pair<int64_t, std::string>> parts_;
};

struct ReadRecord {
  int64_t offset;
  size_t count;  // bytes asked for
};

// Passes everything to `inner`, recording each read in `log`; runs
// `after_first_read` once, after the first read.
class RecordingStream : public ByteStream {
 public:
  // The log is borrowed and must outlive the stream, while the inner stream is owned.
  RecordingStream(std::unique_ptr<ByteStream> inner, std::vector<ReadRecord>* log,
                  std::function<void()> after_first_read = nullptr)
      : inner_(std::move(inner)), log_(log), after_first_read_(std::move(after_first_read)) {}

  int64_t Size() override { return inner_->Size(); }
  int64_t Position() const override { return inner_->Position(); }
  void Seek(int64_t position) override { inner_->Seek(position); }
  size_t Read(void* buffer, size_t count) override {
    // Recorded before the inner read, which moves the position; a read that throws is in the log
    // too.
    log_->push_back({inner_->Position(), count});
    const size_t n = inner_->Read(buffer, count);
    // The member is emptied before the callback runs, so later reads skip it. The first read has
    // already had its bytes by then.
    if (after_first_read_) std::exchange(after_first_read_, nullptr)();
    return n;
  }

 private:
  std::unique_ptr<ByteStream> inner_;
  std::vector<ReadRecord>* log_;
  std::function<void()> after_first_read_;
};

// Checks that every read lies in one of `allowed` ([from, to) ranges), asks
// for at most one block, and that all together stay within `limit` bytes.
void ExpectReadsWithin(const std::vector<ReadRecord>& log,
                       const std::vector<std::pair<int64_t, int64_t>>& allowed, int64_t limit) {
  int64_t total = 0;
  for (const ReadRecord& r : log) {
    // A read must lie wholly in one range; one that spans two neighbouring ranges fails.
    const bool inside = std::any_of(allowed.begin(), allowed.end(), [&](const auto& range) {
      return r.offset >= range.first && r.offset + static_cast<int64_t>(r.count) <= range.second;
    });
    EXPECT_TRUE(inside) << r.count << " bytes at " << r.offset;
    EXPECT_LE(r.count, 128u);
    total += static_cast<int64_t>(r.count);
  }
  EXPECT_LE(total, limit);
}

// The search window, the confirming header and the tag.
constexpr int64_t kMostRead = 10296 + 4 + 128;

TEST(AudioInfoTest, ReadsOnlyTheStartTheFollowerAndTheEndOfALargeStream) {
  // Larger than 32 bits can count, so an offset cut to 32 bits on the way to the tag would miss
  // it.
  const int64_t size = int64_t{5} << 30;  // 5 GiB
  const struct {
    const char* name;
    int64_t frame;  // -1: no frame
    int32_t first_frame;
    bool valid;
    int64_t total;  // bytes read
  } cases[] = {
      {"no sync", -1, -1, false, 10296 + 128},
      {"frame at 0", 0, 0, true, 128 + 4 + 128},
      {"frame at the last offset searched", 10292, 10292, true, kMostRead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto sparse = std::make_unique<SparseStream>(size);
    if (c.frame >= 0) {
      sparse->Put(c.frame, kFrame);
      sparse->Put(c.frame + 417, kFrame);
    }
    sparse->Put(size - 128, Tag());
    std::vector<ReadRecord> log;
    RecordingStream stream(std::move(sparse), &log);

    TAudioInfo info;
    info.Analyse(stream, stream.Size());
    EXPECT_EQ(info.FirstFrame, c.first_frame);
    EXPECT_EQ(info.Header.Valid, c.valid);
    EXPECT_TRUE(info.Tag.Found);

    std::vector<std::pair<int64_t, int64_t>> allowed = {{0, 10296}, {size - 128, size}};
    if (c.frame >= 0) allowed.push_back({c.frame + 417, c.frame + 421});
    ExpectReadsWithin(log, allowed, kMostRead);
    int64_t total = 0;
    for (const ReadRecord& r : log) total += static_cast<int64_t>(r.count);
    // The exact sum shows that the search stops at the block holding the header: a frame at 0
    // costs one block of 128, then 4 and 128.
    EXPECT_EQ(total, c.total);
  }
}

TEST(AudioInfoTest, StreamThatShrinksWhileReadThrows) {
  auto sparse = std::make_unique<SparseStream>(20000);
  // Taken before the move; it stays good because the wrapper keeps the stream alive. The first
  // block is read whole, then the size drops to 100, and the next read, at 128, gets nothing
  // although the count was fixed at 20000.
  SparseStream* raw = sparse.get();
  std::vector<ReadRecord> log;
  RecordingStream stream(std::move(sparse), &log, [raw] { raw->Truncate(100); });
  TAudioInfo info;
  EXPECT_THROW(info.Analyse(stream, stream.Size()), StreamReadError);
}

TEST(AudioInfoTest, BlankNameOpensNothing) {
  const std::string good = Bytes(2000, {{0, kFrame}, {417, kFrame}, {1872, Tag()}});
  MemoryFileSystem fs;
  fs.AddFile("a.mp3", good);
  for (const std::string& name : {""s, " "s, "\t \r\n"s, "\x01\x1F \0"s}) {
    SCOPED_TRACE(testing::PrintToString(name));
    TAudioInfo info;
    // A good file is loaded first, so that the blank name has a result to clear.
    info.Load(fs, "a.mp3");
    ASSERT_TRUE(info.Tag.Found);
    fs.ClearLog();

    info.Load(fs, name);
    EXPECT_EQ(fs.Count(), 0);
    EXPECT_EQ(info.FirstFrame, -1);
    EXPECT_FALSE(info.Header.Valid);
    EXPECT_FALSE(info.Tag.Found);
  }
}

TEST(AudioInfoTest, NameIsOpenedUnchanged) {
  // Code page bytes above 127 are not blanks.
  for (const std::string& name : {" a.mp3 "s, "\xA0"s, "\xC0\xE1.mp3"s}) {
    MemoryFileSystem fs;
    fs.AddFile(name, Tag());
    TAudioInfo info;
    info.Load(fs, name);
    EXPECT_EQ(fs.Log(),
              (std::vector<MemoryFileSystem::Call>{{MemoryFileSystem::Op::kOpenStream, name}}));
    EXPECT_TRUE(info.Tag.Found);
  }
}

// ---------------------------------------------------------------------------
// Real files in a temporary directory mapped to drive T.

class AudioInfoFileTest : public testing::Test {
 protected:
  // Declared before fs_, whose drive map is built from its path.
  TestTempDir dir_;
  PosixFileSystem fs_{DriveMap("T=" + dir_.path()), CodePage("WINDOWS-1251")};
};

TEST_F(AudioInfoFileTest, LoadsSmallFiles) {
  dir_.Write("tagged.mp3", Bytes(2000, {{0, kFrame}, {417, kFrame}, {1872, Tag("Song")}}));
  dir_.Write("short.mp3", Tag().substr(0, 127));
  dir_.Write("empty.mp3", "");
  const struct {
    const char* name;
    bool valid;
    const char* title;
    int32_t track;
    const char* genre;
  } cases[] = {
      {"T:\\tagged.mp3", true, "Song", 7, "Rock"},
      {"T:\\short.mp3", false, "", 0, ""},
      {"T:\\empty.mp3", false, "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAudioInfo info;
    info.Load(fs_, c.name);
    EXPECT_EQ(info.Header.Valid, c.valid);
    EXPECT_EQ(info.Tag.Title, c.title);
    EXPECT_EQ(info.Tag.Track, c.track);
    EXPECT_EQ(info.Tag.Genre, c.genre);
  }
}

TEST_F(AudioInfoFileTest, MissingFileCannotBeOpened) {
  TAudioInfo info;
  // Caught by hand to compare the message, which must carry the name as given and not the mapped
  // path.
  try {
    info.Load(fs_, "T:\\missing.mp3");
    FAIL() << "no error";
  } catch (const StreamOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file T:\\missing.mp3");
  }
}

TEST_F(AudioInfoFileTest, FileThatShrinksWhileReadRaisesStreamReadError) {
  dir_.Write("shrink.mp3", Bytes(20000, {{19872, Tag()}}));
  std::vector<ReadRecord> log;
  MemoryFileSystem fs;  // its stream is the real file's, truncated after the first read
  fs.AddStream(
      "T:\\shrink.mp3",
      [&] {
        return std::make_unique<RecordingStream>(fs_.OpenStream("T:\\shrink.mp3"), &log, [&] {
          // Of the 124 bytes the second block asks for at 128, only 72 are left: a read that falls
          // short, not one that gets nothing.
          ASSERT_EQ(truncate((dir_ / "shrink.mp3").c_str(), 200), 0);
        });
      },
      20000);
  TAudioInfo info;
  try {
    info.Load(fs, "T:\\shrink.mp3");
    FAIL() << "no error";
  } catch (const StreamReadError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
}

TEST_F(AudioInfoFileTest, LargeSparseFileIsReadOnlyAtItsEnds) {
  const int64_t size = int64_t{3} << 30;  // 3 GiB, almost all of it a hole
  {
    const int fd = open((dir_ / "big.mp3").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string start = Bytes(421, {{0, kFrame}, {417, kFrame}});
    const std::string tag = Tag("Big");
    EXPECT_EQ(pwrite(fd, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    // Ends exactly at `size` and so gives the file its length; the bytes between the two writes
    // are never written.
    EXPECT_EQ(pwrite(fd, tag.data(), tag.size(), size - 128), 128);
    close(fd);
  }
  std::vector<ReadRecord> log;
  MemoryFileSystem fs;  // its stream is the real file's, recording the reads
  fs.AddStream(
      "T:\\big.mp3",
      [&] { return std::make_unique<RecordingStream>(fs_.OpenStream("T:\\big.mp3"), &log); }, size);
  TAudioInfo info;
  info.Load(fs, "T:\\big.mp3");
  EXPECT_EQ(info.FirstFrame, 0);
  EXPECT_TRUE(info.Header.Valid);
  EXPECT_EQ(info.Tag.Title, "Big");
  ExpectReadsWithin(log, {{0, 10296}, {417, 421}, {size - 128, size}}, kMostRead);
}

}  // namespace
}  // namespace catalix
