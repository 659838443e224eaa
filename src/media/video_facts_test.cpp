/*
 * Makes short videos with the ffmpeg program and compares the facts read from them with what was
 * asked of the encoder. Make runs the command in a shell and writes into dir_; Read opens the
 * result as a file on drive T, which fs_ maps to the same folder, and passes its stream to
 * ReadVideoFacts. The tests therefore need ffmpeg on the path, and a missing encoder fails its
 * case.
 */
#include "media/video_facts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

// Small real videos, made by ffmpeg when the test runs.
class VideoFactsTest : public testing::Test {
 protected:
  // Runs ffmpeg with `arguments` and the output `name` in the folder.
  void Make(const std::string& arguments, const std::string& name) {
    const std::string command =
        "ffmpeg -v error -nostdin -y " + arguments + " " + Path(name) + " </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // The single quotes are for the shell in Make; code that opens a file itself builds the path
  // without them.
  std::string Path(const std::string& name) const { return "'" + dir_.path() + "/" + name + "'"; }
  VideoFacts Read(const std::string& name) {
    const std::unique_ptr<ByteStream> stream = fs_.OpenStream("T:\\" + name);
    return ReadVideoFacts(*stream);
  }
  TestTempDir dir_;
  PosixFileSystem fs_{DriveMap("T=" + dir_.path()), CodePage("WINDOWS-1251")};
};

constexpr const char* kPattern = "-f lavfi -i testsrc2=size=64x48:rate=25:duration=2";

TEST_F(VideoFactsTest, SizeLengthAndCodecOfTheCommonContainers) {
  static const struct {
    const char* name;
    const char* codec_arguments;
    const char* codec;
  } cases[] = {
      {"clip.mp4", "-c:v libx264 -pix_fmt yuv420p", "h264"},
      {"clip.mov", "-c:v mjpeg", "mjpeg"},
      {"clip.webm", "-c:v libvpx-vp9", "vp9"},
      {"clip.mkv", "-c:v mpeg4", "mpeg4"},
      {"clip.avi", "-c:v mpeg4", "mpeg4"},
      {"clip.ts", "-c:v mpeg2video", "mpeg2video"},
      {"clip.mpg", "-c:v mpeg1video", "mpeg1video"},
      {"clip.flv", "-c:v flv", "flv1"},
      {"clip.wmv", "-c:v wmv2", "wmv2"},
      {"clip.ogv", "-c:v libtheora", "theora"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make(std::string(kPattern) + " " + c.codec_arguments, c.name);
    // The assertion in Make returns from Make alone, so the loop has to stop here before it reads
    // a file that was not made.
    if (HasFatalFailure()) return;
    const VideoFacts facts = Read(c.name);
    EXPECT_TRUE(facts.has_video);
    EXPECT_EQ(facts.width, 64);
    EXPECT_EQ(facts.height, 48);
    EXPECT_EQ(facts.codec, c.codec);
    // The length is rounded down, so a container that states a little under 2 seconds, say 1.96,
    // gives 1.
    EXPECT_GE(facts.seconds, 1);
    EXPECT_LE(facts.seconds, 2);
  }
}

// A phone's portrait video is stored wide with a quarter turn in its
// container: it is shown tall.
TEST_F(VideoFactsTest, TheContainersRotationGivesTheSizeAsShown) {
  Make(std::string(kPattern) + " -c:v libx264 -pix_fmt yuv420p", "wide.mp4");
  // The pictures are copied unchanged, so the stored size stays 64 by 48 and the quarter turn
  // swaps only the shown one.
  Make("-i " + Path("wide.mp4") + " -c copy -metadata:s:v:0 rotate=90", "portrait.mp4");
  const VideoFacts facts = Read("portrait.mp4");
  EXPECT_EQ(facts.width, 48);
  EXPECT_EQ(facts.height, 64);
  EXPECT_EQ(facts.stored_width, 64);
  EXPECT_EQ(facts.stored_height, 48);
}

// A song's cover picture is no video; a play list naming another file is
// not followed; text and nothing are no video.
TEST_F(VideoFactsTest, FilesWithoutVideoGiveEmptyFacts) {
  Make(
      "-f lavfi -i sine=duration=1 -f lavfi -i color=size=16x16:duration=1 -map 0 -map 1 "
      "-frames:v 1 -c:v mjpeg -disposition:v attached_pic",
      "song.mp3");
  // A real video stands beside the play list, so following its entry would give facts and fail the
  // test.
  Make(std::string(kPattern) + " -c:v mpeg2video -f mpegts", "segment.ts");
  dir_.Write("list.m3u8",
             "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nsegment.ts\n#EXT-X-ENDLIST\n");
  dir_.Write("text.txt", "just some text\n");
  dir_.Write("empty.mp4", "");
  for (const char* name : {"song.mp3", "list.m3u8", "text.txt", "empty.mp4"}) {
    SCOPED_TRACE(name);
    const VideoFacts facts = Read(name);
    EXPECT_FALSE(facts.has_video);
    EXPECT_EQ(facts.width + facts.height + facts.seconds, 0);
    EXPECT_EQ(facts.codec, "");
  }
}

// A stream whose reads fail after its first bytes.
class FailingStream : public MemoryStream {
 public:
  using MemoryStream::MemoryStream;
  size_t Read(void* buffer, size_t count) override {
    // The first read yields up to 8 bytes and moves the position off 0, from where the next read
    // throws.
    if (Position() > 0) throw IoError(23);
    return MemoryStream::Read(buffer, std::min<size_t>(count, 8));
  }
};

TEST_F(VideoFactsTest, AFailingReadIsRaised) {
  Make(std::string(kPattern) + " -c:v mpeg4", "clip.mkv");
  FailingStream stream(ReadFile(dir_.path() + "/clip.mkv"));
  EXPECT_THROW(ReadVideoFacts(stream), IoError);
}

}  // namespace
}  // namespace catalix
