/*
 * Compares whole expanded title and footer lines with literal strings, mostly in tables of one
 * template, its settings and the text expected. Most cases go through Footer, which builds fresh
 * job settings and leaves forms, totals and drive folder at their defaults. The host path cases
 * call FooterTag and SingleFolderTitle themselves, because they have to pass a drive folder. No
 * file system is involved, as the values come from the arguments.
 */
#include "tags/footer_tags.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

// Only the two settings that FooterTag reads here are set. Drive "C" and charset "utf-8" are
// fixed, so a case varies just the line, the switches, the counter, the level and the path.
std::string Footer(const std::string& line, bool tagscomm, bool slash2, int32_t counter = 12,
                   int level = 3, const std::string& path = "\\music\\rock") {
  TJobSettings settings;
  settings.tagscomm = tagscomm;
  settings.slash2 = slash2;
  return FooterTag(settings, line, "C", path, counter, level, "utf-8");
}

// Drive C, path \music\rock, counter 12, level 3.
TEST(FooterTagTest, WorkedExamples) {
  // The default level 3 gives two steps up, one fewer than the level. "<CUT2DIR>" starts at the
  // second backslash of the path, hence "\rock". With tagscomm a bare "<PATH>" stays text, and
  // without it the comment marks around a tag stay in the output.
  static const struct {
    const char* line;
    bool tagscomm, slash2;
    const char* expected;
  } cases[] = {
      {"<DRIVE>:<PATH>", false, false, "C:\\music\\rock"},
      {"<1DIR> in <2DIR>", false, false, "rock in music"},
      {"<CUT2DIR>", false, false, "\\rock"},
      {"<BACKPATH>index.html", false, false, "..\\..\\index.html"},
      {"<BACKPATH>index.html", false, true, "../../index.html"},
      {"Files: <#>", false, false, "Files: 12"},
      {"<!--<PATH>-->", true, false, "\\music\\rock"},
      {"<PATH> <!--<#>-->", true, false, "<PATH> 12"},
      {"<!--<PATH>-->", false, false, "<!--\\music\\rock-->"},
      {"<!-- list of ! -->", false, false, "<!-- list of ! -->"},
  };
  // The template is printed with a failure, and since EXPECT_EQ does not stop the test, the
  // remaining rows still run.
  for (const auto& c : cases) EXPECT_EQ(Footer(c.line, c.tagscomm, c.slash2), c.expected) << c.line;
}

TEST(FooterTagTest, TagsAndForms) {
  // Levels 0, 1 and -5 give no step up, and level 2 gives one. The path has two names, so "<3DIR>"
  // is empty while "<CUT3DIR>" and "<CUT9DIR>" fall back to the last name with its backslash. Tag
  // names match in either case.
  static const struct {
    const char* line;
    bool tagscomm, slash2;
    int32_t counter;
    int level;
    const char* expected;
  } cases[] = {
      {"[<BACKPATH>]", false, false, 0, 0, "[]"},
      {"[<BACKPATH>]", false, false, 0, 1, "[]"},
      {"[<BACKPATH>]", false, false, 0, 2, "[..\\]"},
      {"[<BACKPATH>]", false, false, 0, -5, "[]"},
      {"<#>|<#>", false, false, 0, 1, "0|0"},
      {"<#>", false, false, -2, 1, "-2"},
      {"", true, true, 0, 1, ""},
      {"<3DIR>|<CUT3DIR>|<1D>|<2d>|<9DIR>|<CUT9DIR>", false, false, 0, 1,
       "|\\rock|rock|music||\\rock"},
      {"<!--<cut1dir>--> <!--<Drive>--> <!--<BACKPATH>-->x", true, false, 0, 3,
       "\\music\\rock C ..\\..\\x"},
      // Tags of file lines, short tags, "!" and "^" stay as text.
      {"<NAME> <EXT> <SIZE> <DATE> <TIME> <TAB> <mp3TITLE> <1> !\\ !: ^ <^PATH>", false, false, 0,
       1, "<NAME> <EXT> <SIZE> <DATE> <TIME> <TAB> <mp3TITLE> <1> !\\ !: ^ <^PATH>"},
      {"<!--<NAME>-->", true, false, 0, 1, "<!--<NAME>-->"},
      // The slash style turns template backslashes too.
      {"a\\b <PATH>", false, true, 0, 1, "a/b /music/rock"},
      {"<!--<PATH>--> \\", true, true, 0, 1, "/music/rock /"},
      {"<meta charset=\"<CHARSET>\">", false, false, 0, 1, "<meta charset=\"utf-8\">"},
      {"<!--<charset>--> <CHARSET>", true, false, 0, 1, "utf-8 <CHARSET>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Footer(c.line, c.tagscomm, c.slash2, c.counter, c.level), c.expected) << c.line;
}

TEST(FooterTagTest, RootPaths) {
  // An empty path leaves its tags empty, but the drive is still written.
  EXPECT_EQ(Footer("<DRIVE>:<PATH>|<1DIR>|<CUT1DIR>", false, false, 0, 1, ""), "C:||");
  // Doubled backslashes are not collapsed in title and footer lines.
  EXPECT_EQ(Footer("<PATH>|<1DIR>|<2DIR>", false, false, 0, 1, "\\\\sub\\x"), "\\\\sub\\x|x|sub");
}

// <HOSTPATH> is the list's folder on the host, "/" between its names, in
// either tag form; a single folder's title, otherwise as typed, takes it
// and the totals alone.
TEST(FooterTagTest, HostPath) {
  // The engine text and the shown text are the same here. In the expected paths the first "music"
  // comes from this folder and the second from the list's own path.
  const DriveFolderText music{"\\media\\music", "\\media\\music"};
  static const struct {
    const char* line;
    bool tagscomm, slash2;
    const char* expected;
  } cases[] = {
      {"<HOSTPATH>|<PATH>", false, false, "/media/music/music/rock|\\music\\rock"},
      {"<!--<hostpath>--> <HOSTPATH>", true, false, "/media/music/music/rock <HOSTPATH>"},
      {"<HOSTPATH>\\", false, true, "/media/music/music/rock/"},
  };
  for (const auto& c : cases) {
    TJobSettings settings;
    settings.tagscomm = c.tagscomm;
    settings.slash2 = c.slash2;
    EXPECT_EQ(
        FooterTag(settings, c.line, "C", "\\music\\rock", 0, 1, "utf-8", nullptr, nullptr, music),
        c.expected)
        << c.line;
  }
  // Only the file count is set, to tell "<FILES>", which is replaced, from "<PATH>" and "<#>",
  // which a single folder's title keeps as typed.
  ListTotals totals;
  totals.files = 3;
  EXPECT_EQ(SingleFolderTitle(TJobSettings{}, "<HOSTPATH> <PATH> <FILES> <#>", "\\a", nullptr,
                              &totals, music),
            "/media/music/a <PATH> 3 <#>");
  // Without a drive folder and a path the result is empty, not a lone "/".
  EXPECT_EQ(SingleFolderTitle(TJobSettings{}, "<HOSTPATH>", "", nullptr, nullptr, {}), "");
}

}  // namespace
}  // namespace catalix
