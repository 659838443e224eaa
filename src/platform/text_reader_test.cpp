/*
 * Runs a TextReader over bytes in memory and pins where its lines and its data end. Short inputs
 * cover the line rule, and inputs longer than the reader's 64 KiB block make it refill in the
 * middle of a line or of the data. The last tests mix calls on one reader, since each call must go
 * on where the one before stopped.
 */
#include "platform/text_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace catalix {
namespace {

// Eof is asked before each line, because a line read past the end is empty too and could not be
// told from a real empty line.
std::vector<std::string> ReadAll(const std::string& bytes) {
  TextReader reader(std::make_unique<MemoryStream>(bytes));
  std::vector<std::string> lines;
  while (!reader.Eof()) lines.push_back(reader.ReadLine());
  return lines;
}

using Lines = std::vector<std::string>;

TEST(TextReaderTest, LineRule) {
  static const struct {
    const char* name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"crlf ends lines", "a\r\nb\r\n", {"a", "b"}},
      {"cr alone ends a line", "a\rb\r", {"a", "b"}},
      {"lf alone is a character", "a\nb\r\n", {"a\nb"}},
      {"lf-only file is one line", "a\nb\nc\n", {"a\nb\nc\n"}},
      {"lf after cr belongs to the line end only once", "a\r\n\nb", {"a", "\nb"}},
      {"text after the last cr is a last line", "a\r\nb", {"a", "b"}},
      {"final line end starts no empty line", "a\r\n", {"a"}},
      {"empty lines count", "\r\n\r\na\r\n", {"", "", "a"}},
      {"byte 26 ends the data", std::string("a\r\nb\032c\r\n"), {"a", "b"}},
      {"byte 26 at a line start", std::string("a\r\n\032b"), {"a"}},
      {"empty file", "", {}},
      {"cr cr", "\r\r", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.name;
}

TEST(TextReaderTest, LinesPastTheEndReadEmpty) {
  TextReader reader(std::make_unique<MemoryStream>("a"));
  EXPECT_EQ(reader.ReadLine(), "a");
  EXPECT_TRUE(reader.Eof());
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "");
}

TEST(TextReaderTest, LongLinesAcrossBlocks) {
  const std::string big(200000, 'x');
  // 200000 bytes are three blocks of 65536 and 3392 more, so ReadLine has to join several parts.
  EXPECT_EQ(ReadAll(big + "\r\n" + big), (Lines{big, big}));
  // A CR at the very end of a block with its LF in the next one.
  const std::string edge(64 * 1024 - 1, 'y');
  // The 65535 letters and the CR make 65536 bytes. If the LF were not looked for after the refill,
  // the second line would read "\nz".
  EXPECT_EQ(ReadAll(edge + "\r\nz"), (Lines{edge, "z"}));
}

TEST(TextReaderTest, ManyLinesThenByte26InALaterBlock) {
  std::string bytes;
  Lines expected;
  for (int i = 0; i < 30000; ++i) {
    expected.push_back(std::to_string(i));
    bytes += expected.back() + "\r\n";
  }
  // The numbered lines take 198890 bytes, which puts byte 26 in the fourth block. An octal escape
  // stops after three digits; a hexadecimal one would take in the "a" that follows.
  bytes += "last\032after\r\n";
  expected.push_back("last");
  EXPECT_EQ(ReadAll(bytes), expected);
}

TEST(TextReaderTest, ReadLinePartKeepsMemoryBounded) {
  TextReader reader(std::make_unique<MemoryStream>("abcdefgh\r\nij"));
  std::string part;
  // With three bytes read, the reader looks at the next one: "d" is no CR, so the line goes on.
  EXPECT_FALSE(reader.ReadLinePart(part, 3));
  EXPECT_EQ(part, "abc");
  EXPECT_FALSE(reader.ReadLinePart(part, 3));
  EXPECT_EQ(part, "def");
  EXPECT_TRUE(reader.ReadLinePart(part, 3));  // "gh" and the line end
  EXPECT_EQ(part, "gh");
  EXPECT_TRUE(reader.ReadLinePart(part, 2));  // exactly the limit, then the end of data
  EXPECT_EQ(part, "ij");
  EXPECT_TRUE(reader.Eof());
}

TEST(TextReaderTest, ReadRestGivesTheBytesUpToTheEndOfData) {
  TextReader reader(std::make_unique<MemoryStream>("a\r\nb\nc\r"));
  EXPECT_EQ(reader.ReadLine(), "a");
  // ReadLine has already consumed the CR and its LF, so the rest starts at "b"; its own final CR
  // is kept.
  EXPECT_EQ(reader.ReadRest(), "b\nc\r");
  EXPECT_TRUE(reader.Eof());
  EXPECT_EQ(reader.ReadRest(), "");
  // Across blocks, up to a byte 26 in a later one.
  const std::string big(200000, 'x');
  TextReader cut(std::make_unique<MemoryStream>(big + "\n\032after"));
  EXPECT_EQ(cut.ReadRest(), big + "\n");
  EXPECT_TRUE(cut.Eof());
}

}  // namespace
}  // namespace catalix
