#include "media/audio_facts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"

namespace catalix {
namespace {

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, joint stereo: 417 bytes a frame.
std::string Frames(int count) {
  // 144 * 128000 / 44100, rounded down, is 417: 4 header bytes and 413 zeros. The zeros hold no
  // VBR header, so the length is worked out from the file's size.
  std::string frame = "\xFF\xFB\x90\x44" + std::string(413, '\0');
  std::string out;
  for (int i = 0; i < count; ++i) out += frame;
  return out;
}

std::string Be32(size_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}
std::string Syncsafe(size_t v) {
  // Seven bits go into each byte and the top bit stays clear: 200 becomes 0, 0, 1, 72.
  return {static_cast<char>(v >> 21 & 127), static_cast<char>(v >> 14 & 127),
          static_cast<char>(v >> 7 & 127), static_cast<char>(v & 127)};
}
// An ID3v2.3 text frame: `encoding` 0 is Latin-1, 1 UTF-16 with a BOM.
std::string TextFrame(const std::string& id, char encoding, const std::string& bytes) {
  // The size counts the encoding byte, hence the + 1; the two zero bytes are the frame's flags.
  return id + Be32(bytes.size() + 1) + std::string(2, '\0') + encoding + bytes;
}
std::string Id3v2(const std::string& frames) {
  // The two zeros are the revision and the flags; the size leaves out this 10-byte header.
  return "ID3\x03" + std::string(2, '\0') + Syncsafe(frames.size()) + frames;
}
std::string Id3v1(const std::string& title, int track) {
  std::string tag = "TAG" + title;
  // Pads to 125 bytes, so that the zero, the track and the genre below bring the tag to its fixed
  // 128. The zero before the track marks ID3v1.1.
  tag.resize(3 + 30 + 30 + 30 + 4 + 28, '\0');
  return tag + std::string(1, '\0') + static_cast<char>(track) + static_cast<char>(17);
}

AudioFacts Read(const std::string& bytes, const std::string& name, const char* page) {
  MemoryStream stream(bytes);
  return ReadAudioFacts(stream, name, CodePage(page));
}

TEST(AudioFactsTest, Id3v2TextsInTheJobCodePageWithQuestionMarksForTheRest) {
  // "Тест 中" in UTF-16LE with its BOM.
  const std::string title("\xFF\xFE\x22\x04\x35\x04\x41\x04\x42\x04\x20\x00\x2D\x4E", 14);
  const std::string file = Id3v2(TextFrame("TIT2", 1, title) + TextFrame("TPE1", 0, "Band") +
                                 TextFrame("TALB", 0, "Debut") + TextFrame("TRCK", 0, "3/9") +
                                 TextFrame("TYER", 0, "2024") + TextFrame("TCON", 0, "(17)")) +
                           Frames(100);
  const AudioFacts cp1251 = Read(file, "C:\\a.mp3", "WINDOWS-1251");
  EXPECT_EQ(cp1251.title, "\xD2\xE5\xF1\xF2 ?");
  EXPECT_EQ(cp1251.artist, "Band");
  EXPECT_EQ(cp1251.album, "Debut");
  EXPECT_EQ(cp1251.track, "3");
  EXPECT_EQ(cp1251.year, "2024");
  EXPECT_EQ(cp1251.genre, "Rock");
  EXPECT_EQ(cp1251.comment, "");
  EXPECT_EQ(Read(file, "C:\\a.mp3", "UTF-8").title, "Тест 中");
  // 100 frames of 1152 samples at 44.1 kHz: 2.6 s.
  EXPECT_TRUE(cp1251.has_audio);
  EXPECT_EQ(cp1251.seconds, 2);
  EXPECT_EQ(cp1251.bitrate, 128);
  EXPECT_EQ(cp1251.rate, 44100);
  EXPECT_EQ(cp1251.channels, 2);
}

TEST(AudioFactsTest, Id3v1TextsAreTakenInTheJobCodePage) {
  const std::string file = Frames(10) + Id3v1("\xD2\xE5\xF1\xF2  ", 0);
  const AudioFacts facts = Read(file, "C:\\v1.mp3", "WINDOWS-1251");
  EXPECT_EQ(facts.title, "\xD2\xE5\xF1\xF2");
  EXPECT_EQ(facts.track, "");  // track 0 is no track
  EXPECT_EQ(facts.genre, "Rock");
  // The title's bytes are not valid UTF-8, so it starts with the replacement character.
  EXPECT_EQ(Read(file, "C:\\v1.mp3", "UTF-8").title.substr(0, 1), "?");
}

// A VBR header in the first frame gives the frame count and size; one
// without both, or none, leaves the length to the file's size. One whose
// frames and size give an average bitrate no MPEG stream has (2^32-1 frames,
// 4 GiB in ten frames) is impossible: no stream facts, no negative length.
TEST(AudioFactsTest, VbrHeadersOfTheFirstFrameGiveLengthAndBitrate) {
  const std::string xing = "Xing" + Be32(3) + Be32(10000) + Be32(3000000);
  const std::string vbri =
      "VBRI" + std::string(6, '\0') + Be32(3000000) + Be32(10000) + std::string(14, '\0');
  struct Case {
    std::string header;
    int seconds, bitrate;
  } cases[] = {
      {xing, 261, 92},
      {"Xing" + Be32(3) + Be32(0xFFFFFFFF) + Be32(3000000), 0, 0},
      {"Xing" + Be32(3) + Be32(10) + Be32(0xFFFFFFFF), 0, 0},
      {"VBRI" + std::string(6, '\0') + Be32(3000000) + Be32(0xFFFFFFFF) + std::string(14, '\0'), 0,
       0},
      {"Info" + xing.substr(4), 261, 92},
      {vbri, 261, 92},
      {"Xing" + Be32(1) + Be32(10000) + Be32(3000000), 0, 128},
      {"", 0, 128}};
  for (const Case& c : cases) {
    std::string file = Frames(10);
    file.replace(36, c.header.size(), c.header);
    const AudioFacts facts = Read(file, "C:\\vbr.mp3", "WINDOWS-1251");
    EXPECT_EQ(facts.seconds, c.seconds) << c.header.substr(0, 4);
    EXPECT_EQ(facts.bitrate, c.bitrate) << c.header.substr(0, 4);
    EXPECT_EQ(facts.has_audio, c.bitrate > 0) << c.header.substr(0, 4);
    EXPECT_EQ(facts.rate, c.bitrate > 0 ? 44100 : 0) << c.header.substr(0, 4);
  }
}

TEST(AudioFactsTest, FilesWithoutAudioGiveEmptyFacts) {
  for (const std::string& bytes : {std::string(), std::string("just some text\r\n"),
                                   std::string("fLaC") + std::string(40, '\xFF')}) {
    for (const char* name : {"C:\\x.txt", "C:\\x.flac", "C:\\x.mp3", "C:\\noext"}) {
      const AudioFacts facts = Read(bytes, name, "WINDOWS-1251");
      EXPECT_FALSE(facts.has_audio) << name;
      EXPECT_EQ(facts.title + facts.track + facts.year, "") << name;
    }
  }
}

std::string Le16(size_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Le64(size_t v) { return Le16(v) + Le16(v >> 16) + Le16(v >> 32) + Le16(v >> 48); }
std::string AsfObject(const char* guid, const std::string& data) {
  return std::string(guid, 16) + Le64(24 + data.size()) + data;
}
// An ASF header holding a content description titled "Hi" and `more`.
std::string Asf(const std::string& more, int objects) {
  const std::string title("H\0i\0\0\0", 6);
  const std::string description =
      AsfObject("\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C",
                Le16(title.size()) + Le16(0) + Le16(0) + Le16(0) + Le16(0) + title);
  // The file's and the stream's properties, which TagLib requires.
  const std::string properties =
      AsfObject("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65",
                std::string(80, '\0')) +
      AsfObject("\x91\x07\xDC\xB7\xB7\xA9\xCF\x11\x8E\xE6\x00\xC0\x0C\x20\x53\x65",
                std::string(80, '\0'));
  const std::string body = properties + description + more;
  return std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16) +
         Le64(30 + body.size()) + Le16(objects) + Le16(0) + "\x01\x02" + body;
}

// An ASF description whose attribute count the file cannot hold (65535 in
// a few bytes; TagLib made them all, 66 MB) is refused before TagLib reads
// it, as is a header claiming more objects than it holds.
TEST(AudioFactsTest, AsfHeadersWhoseCountsDoNotFitAreRefused) {
  const char* extended = "\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50";
  const struct {
    const char* what;
    std::string bytes;
    const char* title;
  } cases[] = {
      {"fits", Asf("", 3), "Hi"},
      {"65535 attributes", Asf(AsfObject(extended, Le16(65535)), 4), ""},
      {"more objects", Asf("", 5), ""},
      {"cut", Asf("", 3).substr(0, 200), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Read(c.bytes, "C:\\a.wma", "UTF-8").title, c.title) << c.what;
}

TEST(AudioFactsTest, LengthFormat) {
  EXPECT_EQ(AudioLength(0), "0:00");
  EXPECT_EQ(AudioLength(59), "0:59");
  EXPECT_EQ(AudioLength(61), "1:01");
  EXPECT_EQ(AudioLength(3599), "59:59");
  EXPECT_EQ(AudioLength(3600), "1:00:00");
  EXPECT_EQ(AudioLength(36061), "10:01:01");
}

// A stream whose reads fail once the first block was read.
class FailingStream : public MemoryStream {
 public:
  using MemoryStream::MemoryStream;
  size_t Read(void* buffer, size_t count) override {
    if (Position() > 0) throw IoError(23);
    // The short first read moves the position off 0, so the next read from there throws.
    return MemoryStream::Read(buffer, std::min<size_t>(count, 10));
  }
};

TEST(AudioFactsTest, AFailingReadIsRaisedAfterTagLibIsDone) {
  FailingStream stream(Id3v2(TextFrame("TIT2", 0, "x")) + Frames(100));
  EXPECT_THROW(ReadAudioFacts(stream, "C:\\a.mp3", CodePage("WINDOWS-1251")), IoError);
}

}  // namespace
}  // namespace catalix
