#include "tags/repl_tags.h"

#include <gtest/gtest.h>

#include <string>

#include "tags/line_tags.h"
#include "tags/text_helpers.h"
#include "testing/memory_file_system.h"

namespace catalix {
namespace {

TJobSettings Pairs(TextList search, TextList replacement) {
  TJobSettings settings;
  settings.repl0box = std::move(search);
  settings.repl1box = std::move(replacement);
  return settings;
}

// A file line expanded as the entry writers do: the ^-steps, then the rest.
std::string FileLine(const TJobSettings& settings, const std::string& line,
                     const std::string& path = "\\music\\rock",
                     const std::string& name = "Song.Title") {
  MemoryFileSystem fs;
  return NewsSimpleTag(settings, fs, NewsReplTag(settings, line, "C", path, name, "mp3"), "C", path,
                       name, "mp3", 7);
}

std::string DirLine(const TJobSettings& settings, const std::string& line,
                    const std::string& path = "\\music\\rock") {
  return DirSimpleTag(DirReplTag(settings, line, "C", path), "C", path, ListLineEnd(settings));
}

TEST(ReplTagsTest, WorkedExamples) {
  const TextList slash0 = {"01: \\"}, slash1 = {"01: /"};
  const TextList both0 = {"01: rock", "02: music"}, both1 = {"01: <Hard Stone>", "02: audio"};
  static const struct {
    TextList search, replacement;
    const char* line;
    const char* expected;
  } cases[] = {
      {slash0, slash1, "<^PATH>/<^NAME>.<EXT>", "/music/rock/Song.Title.mp3"},
      {slash0, slash1, "^!\\!", "/music/rock/Song.Title"},
      {both0, both1, "<^PATH>", "\\music\\Hard Stone"},
      {both0, both1, "<^2DIR>", "audio"},
      {both0, both1, "<PATH>", "\\music\\rock"},
      {{"01: .Title"}, {"01: <>"}, "<^NAME>.<EXT>", "Song.mp3"},
      {{"01: Rock"}, {"01: Stone"}, "<^1DIR>", "rock"},
      {{"01: o"}, {}, "<^NAME>", "Sng.Title"},
      {{}, {}, "x^2 <^EXT>", "x2 mp3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileLine(Pairs(c.search, c.replacement), c.line), c.expected) << c.line;

  const TJobSettings rock = Pairs({"01: rock"}, {"01: <Hard Stone>"});
  EXPECT_EQ(DirLine(rock, "^.!"), "Hard Stone");
  EXPECT_EQ(DirLine(rock, "<^PATH>\\"), "\\music\\Hard Stone\\");
  EXPECT_EQ(DirLine(rock, "<^DRIVE>"), "C");
}

TEST(ReplTagsTest, Pairs) {
  static const struct {
    TextList search, replacement;
    const char* line;
    const char* path;
    const char* name;
    const char* expected;
  } cases[] = {
      // No pairs: every ^-form is its plain form.
      {{},
       {},
       "^!\\|^!/|<^PATH>|^!:|^!;|<^DRIVE>|^.!|^,!|<^EXT>|^!|<^NAME>|<^1DIR>",
       "\\a\\b",
       "n",
       "\\a\\b\\|\\a\\b|\\a\\b|C:|C|C|.mp3|mp3|mp3|n|n|b"},
      // The test is case-sensitive, the rewrite is not.
      {{"01: rock"}, {"01: stone"}, "<^PATH>", "\\Rock\\rock", "n", "\\stone\\stone"},
      // The first pair that occurs decides, even when strtran refuses it.
      {{"01: rock", "02: ro"}, {"01: hard rock", "02: RO"}, "<^1DIR>", "\\rock", "n", "rock"},
      {{"01: x", "02: o", "03: c"}, {"01: y", "02: 0", "03: k"}, "<^NAME>", "\\a", "rock", "r0ck"},
      // Unpartnered search texts are deleted; "< >" is one blank.
      {{"01: a", "02: o"}, {"01: A"}, "<^NAME>|<^PATH>", "\\b", "Song", "Sng|\\b"},
      {{"01: ."}, {"01: < >"}, "<^NAME>", "\\a", "Song.Title", "Song Title"},
      // A replacement with only one bracket keeps it.
      {{"01: o"}, {"01: <0"}, "<^NAME>", "\\a", "Song", "S<0ng"},
      // The text of an entry starts at its fifth character, whatever the prefix.
      {{"xy- o"}, {"ab# 0"}, "<^NAME>", "\\a", "Song", "S0ng"},
      // An empty search text never matches.
      {{"01: ", "02: o"}, {"01: x", "02: 0"}, "<^NAME>", "\\a", "Song", "S0ng"},
      // Tags without a ^-form of their own come through as plain forms.
      {{"01: rock"},
       {"01: stone"},
       "<^CUT2DIR>|^2!/|<^1D>|<^#>",
       "\\music\\rock",
       "n",
       "\\rock|music|rock|7"},
      // "^" goes from the template and from what a pair puts in; values keep it.
      {{}, {}, "<^NAME>|<NAME>|a^b", "\\a", "x^y", "x^y|x^y|ab"},
      {{"01: y"}, {"01: ^z"}, "<^NAME>", "\\a", "x^y", "x^z"},
      // Values are data, through pairs too; what a pair puts in is searched
      // by the later steps.
      {{}, {}, "<^NAME>|<^PATH>", "\\<#>", "<^PATH>!", "<^PATH>!|\\<#>"},
      {{"01: o"}, {"01: 0"}, "<^NAME>", "\\a", "<#>o!", "<#>0!"},
      {{"01: o"}, {"01: [<#>]"}, "<^NAME>", "\\a", "Song", "S[7]ng"},
      {{"01: o"}, {"01: <<>"}, "<^NAME>SIZE>", "\\a", "o", "-1"},
      {{"01: o"}, {"01: 0"}, "", "\\a", "Song", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileLine(Pairs(c.search, c.replacement), c.line, c.path, c.name), c.expected)
        << c.line;
}

TEST(ReplTagsTest, DirectoryLines) {
  const TJobSettings rock = Pairs({"01: rock"}, {"01: stone"});
  EXPECT_EQ(DirLine(rock, "^!\\|^.!|^!/|<^PATH>|^!:|^!;|<^DRIVE>"),
            "\\music\\stone\\|stone|\\music\\stone|\\music\\stone|C:|C|C");
  // File tags are not known in a directory line, but their "^" goes.
  EXPECT_EQ(DirLine(rock, "<^NAME> <^1DIR> ^,!"), "<NAME> rock ,!");
}

TEST(ReplTagsTest, SetReplKeepsTheTagWhenNoPairApplies) {
  EXPECT_EQ(SetRepl(Pairs({"01: z"}, {"01: y"}), "[<^PATH>]", "<^PATH>", "\\a"), "[<^PATH>]");
  EXPECT_EQ(SetRepl(Pairs({}, {}), "[<^path>]", "<^PATH>", "\\a"), "[\\a]");
}

// A pair whose replacement forms the search text anew with its neighbours
// would make strtran repeat for ever: "ab" -> "bbaa" on "abb" in the value,
// "n" -> "!!^^" as the value of "^!" on "^!!" in the line.
TEST(ReplTagsTest, SelfRenewingPairFinishes) {
  for (const std::string& line : {FileLine(Pairs({"01: ab"}, {"01: bbaa"}), "<^NAME>", "\\a", "abb"),
                                 FileLine(Pairs({"01: n"}, {"01: !!^^"}), "^!!", "\\a", "n")}) {
    EXPECT_GT(line.size(), 1000u);
    EXPECT_LE(line.size(), 2 * kStrtranMaxLength);
  }
}

}  // namespace
}  // namespace catalix
