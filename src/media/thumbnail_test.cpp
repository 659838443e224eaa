#include "media/thumbnail.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "media/image_facts.h"
#include "platform/posix_file_system.h"
#include "platform/read_check.h"
#include "testing/memory_file_system.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

std::string Le16(unsigned v) { return {static_cast<char>(v & 255), static_cast<char>(v >> 8)}; }
std::string Le32(unsigned v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// `jpeg` with an EXIF APP1 after its SOI whose IFD0 holds the orientation.
std::string WithOrientation(const std::string& jpeg, unsigned orientation) {
  const std::string tiff = "II*" + std::string(1, '\0') + Le32(8) + Le16(1) + Le16(0x0112) +
                           Le16(3) + Le32(1) + Le16(orientation) + Le16(0) + Le32(0);
  const std::string exif = std::string("Exif\0\0", 6) + tiff;
  const auto length = static_cast<unsigned>(exif.size() + 2);
  return jpeg.substr(0, 2) + "\xFF\xE1" + static_cast<char>(length >> 8) +
         static_cast<char>(length & 255) + exif + jpeg.substr(2);
}

// Pictures made by ImageMagick when the test runs.
class ThumbnailTest : public testing::Test {
 protected:
  std::string Picture(const std::string& arguments, const std::string& name) {
    const std::string path = dir_.path() + "/" + name;
    const std::string command = "convert " + arguments + " '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadFile(path);
  }
  static ImageFacts FactsOf(const std::string& jpeg) {
    MemoryStream stream(jpeg);
    return ReadImageFacts(stream, true, false);
  }
  TestTempDir dir_;
};

// A phone's portrait photo, stored 1024x768 and turned by its EXIF
// orientation, gives an upright thumbnail that needs no turning; so do the
// other formats, shrunk to fit the square, transparency on white.
TEST_F(ThumbnailTest, FitsTheSquareTheRightWayUp) {
  const std::string wide = Picture("-size 1024x768 gradient:red-blue", "wide.jpg");
  static const struct {
    const char* what;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"jpeg turned", WithOrientation(wide, 6), 192, 256},
      {"jpeg upside down", WithOrientation(wide, 3), 256, 192},
      {"jpeg", wide, 256, 192},
      {"png with alpha",
       Picture("-size 300x600 xc:none -fill red -draw 'circle 150,300 150,400'", "alpha.png"), 128,
       256},
      {"gif", Picture("-size 512x512 xc:green", "square.gif"), 256, 256},
      {"webp", Picture("-size 400x100 xc:yellow", "strip.webp"), 256, 64},
      {"tiff", Picture("-size 600x300 xc:gray", "gray.tiff"), 256, 128},
      {"small png stays", Picture("-size 40x30 xc:blue", "small.png"), 40, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStream stream(c.bytes);
    const Thumbnail thumbnail = MakeThumbnail(stream, 256);
    EXPECT_EQ(thumbnail.width, c.width);
    EXPECT_EQ(thumbnail.height, c.height);
    const ImageFacts facts = FactsOf(thumbnail.jpeg);
    EXPECT_EQ(facts.width, c.width);
    EXPECT_EQ(facts.height, c.height);
    EXPECT_EQ(facts.orientation, 0);  // stripped: it shows as it is stored
  }
}

TEST_F(ThumbnailTest, NoThumbnailOfWhatIsNoPictureOfThoseFormats) {
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";
  for (const std::string& bytes :
       {std::string(), std::string("just some text"), svg, Picture("-size 64x64 xc:red", "old.bmp"),
        std::string("\xFF\xD8\xFF\xE0", 4)}) {
    MemoryStream stream(bytes);
    const Thumbnail thumbnail = MakeThumbnail(stream, 64);
    EXPECT_EQ(thumbnail.jpeg, "");
    EXPECT_EQ(thumbnail.width + thumbnail.height, 0);
  }
}

// The thumbnail is put in place whole through the file system, and nothing
// is written for a file that gives none.
TEST_F(ThumbnailTest, WritesThroughTheFileSystem) {
  Picture("-size 800x600 xc:orange", "photo.jpg");
  std::filesystem::create_directory(dir_.path() + "/.thumbs");
  dir_.Write("notes.txt", "text");
  PosixFileSystem fs(DriveMap("T=" + dir_.path()), CodePage("WINDOWS-1251"));
  const Thumbnail made = WriteThumbnail(fs, "T:\\photo.jpg", "T:\\.thumbs\\photo.jpg", 100);
  EXPECT_EQ(ReadFile(dir_.path() + "/.thumbs/photo.jpg"), made.jpeg);
  EXPECT_EQ(FactsOf(made.jpeg).width, 100);
  EXPECT_EQ(WriteThumbnail(fs, "T:\\notes.txt", "T:\\.thumbs\\notes.jpg", 100).jpeg, "");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/.thumbs/notes.jpg"));
  // Only the thumbnail is in its folder: no copy was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path() + "/.thumbs"),
                          std::filesystem::directory_iterator()),
            1);

  MemoryFileSystem memory;
  memory.AddDir("C:\\pics");
  memory.AddFile("C:\\pics\\a.jpg", ReadFile(dir_.path() + "/photo.jpg"));
  memory.FailOn(MemoryFileSystem::Op::kReplaceText, "C:\\pics\\t.jpg");
  EXPECT_ANY_THROW(WriteThumbnail(memory, "C:\\pics\\a.jpg", "C:\\pics\\t.jpg", 50));
}

// libvips reads the picture on threads of its own: the check of the thread
// that asks for the thumbnail still stops its reads, within a MiB.
TEST_F(ThumbnailTest, TheCallersReadCheckStopsTheReads) {
  const std::string big = Picture("-size 2000x2000 xc: +noise Random -quality 100", "noise.jpg");
  ASSERT_GT(big.size(), 4 * static_cast<size_t>(kReadCheckBytes));
  struct Stopped {};
  const ScopedReadCheck check([] { throw Stopped{}; });
  MemoryStream stream(big);
  EXPECT_THROW(MakeThumbnail(stream, 64), Stopped);
  EXPECT_LE(stream.Position(), 2 * kReadCheckBytes);
}

}  // namespace
}  // namespace catalix
