#include "mp3/id3_tags.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace catalix {
namespace {

using namespace std::string_literals;

// A tag block of zeros that begins with "TAG"; offsets are written out here
// so that a wrong layout constant in the reader shows.
std::string Block() {
  std::string block(128, '\0');
  block.replace(0, 3, "TAG");
  return block;
}

void Put(std::string& block, size_t at, const std::string& bytes) {
  block.replace(at, bytes.size(), bytes);
}

TID3v1Tag Parsed(const std::string& block) {
  TID3v1Tag tag;
  tag.Parse(reinterpret_cast<const uint8_t*>(block.data()), block.size());
  return tag;
}

TEST(ID3v1TagTest, FreshTagIsEmpty) {
  const TID3v1Tag tag;
  EXPECT_FALSE(tag.Found);
  EXPECT_EQ(tag.Title + tag.Artist + tag.Album + tag.Year + tag.Comment + tag.Genre, "");
  EXPECT_EQ(tag.Track, 0);
  EXPECT_EQ(tag.GenreID, 0);
}

TEST(ID3v1TagTest, FieldsComeFromTheirOffsets) {
  // Every field filled to its full width, so that a field that reaches into
  // its neighbour shows.
  std::string block = Block();
  Put(block, 3, std::string(30, 't'));
  Put(block, 33, std::string(30, 'a'));
  Put(block, 63, std::string(30, 'l'));
  Put(block, 93, "1999");
  Put(block, 97, std::string(30, 'c'));
  block[127] = 17;
  const TID3v1Tag tag = Parsed(block);
  EXPECT_TRUE(tag.Found);
  EXPECT_EQ(tag.Title, std::string(30, 't'));
  EXPECT_EQ(tag.Artist, std::string(30, 'a'));
  EXPECT_EQ(tag.Album, std::string(30, 'l'));
  EXPECT_EQ(tag.Year, "1999");
  EXPECT_EQ(tag.Comment, std::string(30, 'c'));
  EXPECT_EQ(tag.Track, 0);
  EXPECT_EQ(tag.GenreID, 17);
  EXPECT_EQ(tag.Genre, "Rock");
}

TEST(ID3v1TagTest, TextRule) {
  const struct {
    std::string field, text;
  } cases[] = {
      {"Ten Letter" + std::string(20, ' '), "Ten Letter"},
      {"Ten Letter" + std::string(20, '\0'), "Ten Letter"},
      {"Ab\0cd  "s, "Ab"},
      {"  Ab  ", "  Ab"},
      {"Ab\t\r\n\x01\x1F ", "Ab"},
      {"  \t", ""},
      // Bytes of the code page above 127 are text, not blanks, and stay as
      // they are.
      {"\xC0\xE1\xE2\xA0", "\xC0\xE1\xE2\xA0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.field));
    std::string block = Block();
    Put(block, 3, c.field);
    EXPECT_EQ(Parsed(block).Title, c.text);
  }
}

TEST(ID3v1TagTest, YearIsText) {
  for (const std::string year : {"2001", "abcd"}) {
    std::string block = Block();
    Put(block, 93, year);
    Put(block, 97, "5");  // the byte after the year belongs to the comment
    EXPECT_EQ(Parsed(block).Year, year);
  }
}

TEST(ID3v1TagTest, TrackRule) {
  const struct {
    std::string comment;  // bytes 97 to 126
    int32_t track;
    std::string text;
  } cases[] = {
      {std::string(28, 'c') + '\0' + '\x04', 4, std::string(28, 'c')},
      {"short"s + std::string(23, '\0') + '\0' + '\x04', 4, "short"},
      {std::string(28, 'c') + '\0' + '\xFF', 255, std::string(28, 'c')},
      {std::string(28, 'c') + '\0' + '\0', 0, std::string(28, 'c')},
      // Byte 125 not zero: no track, whatever byte 126 holds, and the comment
      // uses all 30 bytes.
      {std::string(28, 'c') + "x4", 0, std::string(28, 'c') + "x4"},
      {std::string(28, 'c') + "x\x04", 0, std::string(28, 'c') + "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.comment));
    ASSERT_EQ(c.comment.size(), 30u);
    std::string block = Block();
    Put(block, 97, c.comment);
    const TID3v1Tag tag = Parsed(block);
    EXPECT_EQ(tag.Track, c.track);
    EXPECT_EQ(tag.Comment, c.text);
  }
}

TEST(ID3v1TagTest, GenreRule) {
  const struct {
    uint8_t byte;
    const char* name;
  } cases[] = {{0, "Blues"},      {17, "Rock"}, {79, "Hard Rock"}, {80, "Folk"},
               {147, "Synthpop"}, {148, ""},    {255, ""}};
  for (const auto& c : cases) {
    std::string block = Block();
    block[127] = static_cast<char>(c.byte);
    const TID3v1Tag tag = Parsed(block);
    EXPECT_EQ(tag.GenreID, c.byte);
    EXPECT_EQ(tag.Genre, c.name) << int{c.byte};
  }
}

TEST(ID3v1TagTest, GenreTable) {
  const auto& names = GenreNames();
  ASSERT_EQ(names.size(), 148u);
  EXPECT_EQ(names[81], "Folk/Rock");
  EXPECT_EQ(names[123], "Acapella");
  EXPECT_EQ(names[136], "Christian Gangs");
  EXPECT_EQ(names[140], "Contemporary Ch?");
  EXPECT_EQ(names[141], "Cristian Rock");
  // No name is empty, blank at either end, or given twice (a name missing or
  // doubled in the list would shift all that follow it).
  std::set<std::string_view> seen;
  for (std::string_view name : names) {
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name.front(), ' ');
    EXPECT_NE(name.back(), ' ');
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
}

TEST(ID3v1TagTest, NoTagKeepsEarlierFields) {
  std::string good = Block();
  Put(good, 3, "Title");
  good[127] = 17;
  std::string lower = good;
  Put(lower, 0, "tag");
  std::string cut = good;
  Put(cut, 2, std::string(1, '\0'));

  for (const std::string& bad : {lower, cut, good.substr(0, 127)}) {
    TID3v1Tag tag = Parsed(good);
    ASSERT_TRUE(tag.Found);
    // A copy of the exact size, so that a read past it shows under the
    // address sanitizer.
    const std::vector<uint8_t> bytes(bad.begin(), bad.end());
    tag.Parse(bytes.data(), bytes.size());
    EXPECT_FALSE(tag.Found);
    EXPECT_EQ(tag.Title, "Title");
    EXPECT_EQ(tag.Genre, "Rock");
  }
}

TEST(ID3v1TagTest, ReadFromStreamTakesTheLast128BytesOfTheRange) {
  // 300 bytes: a range of 200 from offset 50 ends with a tag; the last 128
  // bytes of the whole stream begin with a different one.
  std::string bytes(300, 'x');
  std::string inner = Block();
  Put(inner, 3, "Inner");
  std::string outer = Block();
  Put(outer, 3, "Outer");
  Put(bytes, 122, inner);
  Put(bytes, 172, outer.substr(0, 128));

  MemoryStream stream(bytes);
  stream.Seek(50);
  TID3v1Tag tag;
  tag.ReadFromStream(stream, 200);
  EXPECT_TRUE(tag.Found);
  EXPECT_EQ(tag.Title, "Inner");
}

TEST(ID3v1TagTest, ReadFromStreamOfFewerThan128BytesReadsNothing) {
  MemoryStream stream(Block());
  TID3v1Tag tag;
  tag.ReadFromStream(stream, 127);
  EXPECT_FALSE(tag.Found);
  EXPECT_EQ(stream.Position(), 0);
  tag.ReadFromStream(stream, 128);
  EXPECT_TRUE(tag.Found);
}

TEST(ID3v1TagTest, ReadFromStreamThatFallsShortThrows) {
  MemoryStream stream(Block().substr(0, 100));
  TID3v1Tag tag;
  EXPECT_THROW(tag.ReadFromStream(stream, 128), StreamReadError);
}

}  // namespace
}  // namespace catalix
