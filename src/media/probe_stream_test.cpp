/*
 * Checks that the readers of audio, picture and video facts give up on huge empty files after a
 * bounded number of bytes, and that the read check can stop them midway. The fixture makes a
 * sparse file, a counting wrapper around it goes to the reader, and the count is held against the
 * limits. The last test runs ProbeStream alone over memory.
 */
#include "media/probe_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "media/audio_facts.h"
#include "media/image_facts.h"
#include "media/video_facts.h"
#include "platform/posix_file_system.h"
#include "platform/read_check.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

// Counts the bytes the readers take from a stream.
class CountingStream : public ByteStream {
 public:
  explicit CountingStream(ByteStream& stream) : stream_(stream) {}
  int64_t Size() override { return stream_.Size(); }
  int64_t Position() const override { return stream_.Position(); }
  void Seek(int64_t position) override { stream_.Seek(position); }
  size_t Read(void* buffer, size_t count) override {
    const size_t n = stream_.Read(buffer, count);
    // Counts the bytes given, not those asked for, since requests may be far larger than what is
    // left.
    read += static_cast<int64_t>(n);
    return n;
  }
  int64_t read = 0;

 private:
  ByteStream& stream_;
};

// Sparse files of 256 MiB (no frame, no marker anywhere), made as a
// preallocated download is.
class SparseFileTest : public testing::Test {
 protected:
  std::unique_ptr<ByteStream> Sparse(const std::string& name, const std::string& head = "") {
    dir_.Write(name, head);
    // The added bytes read as zeros. 256 MiB is four times kBlockLimit, so a reader that ignored
    // its limit would show in the count.
    std::filesystem::resize_file(dir_.path() + "/" + name, 256 << 20);
    return fs_.OpenStream("T:\\" + name);
  }
  TestTempDir dir_;
  // Must stay below dir_: its initializer uses the directory's path, and members are built in the
  // order they are declared.
  PosixFileSystem fs_{DriveMap("T=" + dir_.path()), CodePage("WINDOWS-1251")};
};

TEST_F(SparseFileTest, AudioReadersStopAtTheProbeLimitWithEmptyFacts) {
  for (const char* name : {"zeros.mp3", "zeros.flac", "zeros.ogg", "zeros.m4a", "zeros.wma"}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<ByteStream> file = Sparse(name);
    CountingStream counted(*file);
    const AudioFacts facts =
        ReadAudioFacts(counted, std::string("T:\\") + name, CodePage("WINDOWS-1251"));
    EXPECT_FALSE(facts.has_audio);
    EXPECT_LE(counted.read, kBlockLimit + (1 << 20));
    if (std::string(name) == "zeros.mp3") {
      EXPECT_TRUE(facts.past_probe_limit);
      // The mp3 case is held to 10,000,000 bytes, far below the 65 MiB allowed above.
      EXPECT_LE(counted.read, 2 * kProbeLimit);
    }
  }
}

TEST_F(SparseFileTest, PictureHeadersStopAtTheProbeLimitWithEmptyFacts) {
  // A JPEG start and then nothing but zeros, which a marker search passes.
  const std::unique_ptr<ByteStream> file = Sparse("zeros.jpg", "\xFF\xD8\xFF\xE0\x00\x10");
  CountingStream counted(*file);
  const ImageFacts facts = ReadImageFacts(counted, true, true);
  EXPECT_TRUE(facts.past_probe_limit);
  EXPECT_EQ(facts.width, 0);
  EXPECT_LE(counted.read, kProbeLimit);
}

TEST_F(SparseFileTest, TheVideoProbeStopsWithinTheLimit) {
  for (const char* name : {"zeros.mp4", "zeros.ts"}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<ByteStream> file = Sparse(name);
    CountingStream counted(*file);
    EXPECT_FALSE(ReadVideoFacts(counted).has_video);
    EXPECT_LE(counted.read, kBlockLimit);
  }
}

// A type of its own, so that EXPECT_THROW tells the check's exception from a reader's own failure.
struct Cancelled : std::runtime_error {
  Cancelled() : std::runtime_error("cancelled") {}
};

TEST_F(SparseFileTest, TheReadCheckIsPolledWithinTheProbe) {
  const std::unique_ptr<ByteStream> file = Sparse("zeros.mp3");
  CountingStream counted(*file);
  int polls = 0;
  const ScopedReadCheck check([&] {
    // The first poll passes and the second throws, which shows that polling goes on during the
    // probe and that the exception reaches the caller.
    if (++polls == 2) throw Cancelled();
  });
  EXPECT_THROW(ReadAudioFacts(counted, "T:\\zeros.mp3", CodePage("WINDOWS-1251")), Cancelled);
  EXPECT_LE(counted.read, 3 * kReadCheckBytes);
}

TEST(ProbeStreamTest, GivesTheLimitAndThenTheEnd) {
  MemoryStream bytes(std::string(100, 'x'));
  ProbeStream probe(bytes, 60);
  char buffer[100];
  EXPECT_EQ(probe.Read(buffer, 50), 50u);
  EXPECT_FALSE(probe.past_limit());
  // Only 60 - 50 = 10 bytes are left. This short read does not mark the limit yet; the next one,
  // which gets nothing, does.
  EXPECT_EQ(probe.Read(buffer, 50), 10u);
  EXPECT_EQ(probe.Read(buffer, 50), 0u);
  EXPECT_TRUE(probe.past_limit());
  probe.Seek(0);  // seeks are free, reads are not
  EXPECT_EQ(probe.Read(buffer, 1), 0u);
}

}  // namespace
}  // namespace catalix
