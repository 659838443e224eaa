#include "tags/file_line_template.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/host_name.h"
#include "tags/line_tags.h"
#include "testing/memory_file_system.h"
#include "testing/test_song_drive.h"
#include "text/utf8.h"

namespace catalix {
namespace {

struct Entry {
  std::string path, name, ext;
  int32_t counter;
};

// Files of drive C for the entries below: an MP3 file with a tag (one field
// of it holding a tag text), a text with a cut marker, plain files.
class Drive {
 public:
  Drive() {
    const uint32_t time = (21u << 25) | (3u << 21) | (9u << 16) | (21u << 11) | (7u << 5) | 17u;
    fs.AddFile("C:\\music\\rock\\Song.Title.mp3",
               std::string(300, '\0') + Id3v1Block("Song Title", "Band", "Al", "2001", "c", 4, 17),
               time);
    fs.AddFile("C:\\music\\rock\\tagged.mp3",
               std::string(300, '\0') + Id3v1Block("<NAME>", "B!", "", "", "", 0, 200), time);
    fs.AddFile("C:\\music\\rock\\notes.txt", "x [[cut me]] y\r\n", time);
    fs.AddFile("C:\\music\\rock\\cut.mp3",
               "[[<SIZE> <3>!]]" + std::string(300, '\0') +
                   Id3v1Block("<CUTTEXT><5>", "!!", "<mp3TITLE>", "", "", 0, 0),
               time);
    fs.AddFile("C:\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k\\deep", std::string(5000, 'x'));
    fs.SetDriveFolder('c', "\\media\\R&B\\" + MarkedHostName("\xE4\xB8\xAD"));  // 中
    settings.cutstart = "[[";
    settings.cutend = "]]";
  }
  MemoryFileSystem fs;
  TJobSettings settings;
};

const Entry kEntries[] = {
    {"\\music\\rock", "Song.Title", "mp3", 7},
    {"\\music\\rock", "tagged", "mp3", -2},
    {"\\music\\rock", "notes", "txt", 0},
    {"\\music\\rock", "missing", "", 123},
    {"", "root", "MP3", 1},
    {"\\", "x", "xmp3", 1},
    {"\\\\sub\\x", "y", "z", 1},
    {"\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k", "deep", "", 2147483647},
    // Values that later steps could see into, and values made of tag bytes.
    {"\\music\\rock", "NAME>", "", 1},
    {"\\music\\rock", "<SIZE>", "", 1},
    {"\\music\\rock", "Wow!", "mp3", 1},
    {"\\Hits!\\x", "a", "b", 1},
    {"\\music\\rock", "SIZE", "TIME", 5},
    {"\\music\\rock", "", "", 0},
    {"\\1\\2", "3", "4", 9},
    {"\\music\\rock", "\xC0\xE0z", "\xE0", 1},
    {"\\music\\rock", "cut", "mp3", 3},
    {"\\x", "<SIZE>", "txt", 1},
    {"\\<NAME>\\!", "a<NAME>!<3>", "<EXT>", 1},
    // UTF-8 names: wide, combining, Cyrillic, a stray byte.
    {"\\\xd0\xbc\xd1\x83\xd0\xb7", "\xe5\x86\x99\xe7\x9c\x9f", "txt", 3},
    {"\\music\\rock", "cafe\xcc\x81", "\xd1\x8f", 4},
    {"\\x\xff", "\xf0\x9f\x8e\xb5", "", 5},
};

const char* const kTemplates[] = {
    "<DRIVE>:<PATH>\\<NAME>.<EXT> <SIZE> <DATE> <TIME>",
    "<mp3ARTIST> - <mp3TITLE> (<mp3TRACK>, <mp3GENRE>)",
    "<a href=\"<NAME>.<EXT>\"><mp3TITLE></a><BR>",
    "<1DIR>/<2DIR>/<3DIR>/<9DIR> <1D><2d> <CUT1DIR> <cut2dir> <CUT9DIR>",
    "<#>. <NAME><15>*<#><20>*<SIZE><40>|",
    "<NAME><5>*",
    "<KSIZE>K <MSIZE>M <name><NAME><TAB><Ext>",
    "<FILENAME><30><SIZE> <filename>|<PATH>\\<FileName>",
    "<RUSNAME> [<CUTTEXT>]",
    "<NAME><4>|<mp3TITLE><12>|<CUTTEXT><20>|<mp3ARTIST><mp3ALBUM>",
    "<mp3ALBUM>|<mp3COMMENT>|<mp3YEAR>|<mp3foo",
    "# <NAME>.<EXT> <FOO> <BACKPATH> <> <<> >",
    "",
    "plain text",
    // Slots joined to a "<" by letters, digits and "#": not compiled.
    "<<NAME>>",
    "<<1D>mp3TITLE>",
    "<#<1D>>",
    "<N<EXT>E>",
    "<1<#>>",
    "x<SI<NAME>",
    // Short tags and ^-tags: not compiled.
    "!:!\\!.!",
    "<!-- x -->",
    "<^NAME>",
    // Line ends stay text for the list run; the media and web-safe tags
    // are left to the steps.
    "#EXTINF:<SIZE>,<NAME><EOL><PATH>\\<NAME>.<EXT>",
    "<audioTITLE> <imgWIDTH> <urlNAME> <htmlPATH> <RELPATH><NAME>",
    "<audioCAPTION> <urlFILENAME> <htmlFILENAME> <m3uENTRY>",
    // The host path is filled, its forms are left to the steps.
    "<HOSTPATH>/<FILENAME> <hostpath><20>|",
    "<jsonHOSTPATH> <HOSTPATH>",
    // Values that form column tags with the text around them.
    "<NAME>0> <SIZE>>",
    "<1DIR><2DIR>0>",
};

// Runs the steps and the fill on one entry; where the steps throw, the fill
// throws too or leaves the line to them. Returns true when the fill made
// the line, after checking it against the steps.
bool FillAgrees(Drive& drive, FileLineTemplate& compiled, const std::string& tmpl, const Entry& e) {
  std::string expected, line;
  bool steps_threw = false, fill_threw = false, ok = false;
  try {
    expected = NewsSimpleTag(drive.settings, drive.fs, TagLine(tmpl), "C", e.path, e.name, e.ext,
                             e.counter);
  } catch (const StreamOpenError&) {
    steps_threw = true;
  }
  try {
    ok = compiled.Fill(drive.settings, drive.fs, e.path, e.name, e.ext, e.counter, line);
  } catch (const StreamOpenError&) {
    fill_threw = true;
  }
  EXPECT_TRUE(steps_threw || !fill_threw) << tmpl;
  if (!ok || steps_threw) return false;
  EXPECT_EQ(line, expected) << tmpl << " / " << e.path << " / " << e.name << " / " << e.ext;
  return line == expected;
}

// The compiled line wherever it is made equals the line of the steps, in a
// single-byte job and in a UTF-8 one (columns by display width).
TEST(FileLineTemplateTest, FilledLinesEqualTheStepsForEveryTemplateAndEntry) {
  for (const bool utf8 : {false, true}) {
    const JobTextScope mode(utf8);
    Drive drive;
    int filled = 0;
    for (const char* tmpl : kTemplates) {
      std::optional<FileLineTemplate> compiled = FileLineTemplate::Compile(tmpl, "C");
      for (const Entry& e : kEntries)
        if (compiled && FillAgrees(drive, *compiled, tmpl, e)) ++filled;
    }
    EXPECT_GT(filled, 150) << utf8;  // the fast path did run for most pairs
  }
}

TEST(FileLineTemplateTest, WhatIsCompiledAndWhatFallsBack) {
  static const struct {
    const char* tmpl;
    bool compiled;
  } cases[] = {
      {"<DRIVE>:<PATH>\\<NAME>.<EXT> <SIZE> <DATE> <TIME>", true},
      {"<b><NAME></b>", true},
      {"<NAME><EXT>", true},
      {"<<NAME>>", false},
      {"<#<1D>>", false},
      {"!:!\\!.!", false},
      {"<^NAME>", false},
      {"<NAME><EOL><PATH>", true},
      {"<NAME> <audioSECONDS>", false},
      {"<imgTAKEN>", false},
      {"<a href=\"<urlNAME>\">", false},
      {"<htmlEXT>", false},
      {"<RELPATH>", false},
      {"<audio> <imgFOO> <url", true},
      {"<HOSTPATH>/<FILENAME>", true},
      {"<xmlHOSTPATH>", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileLineTemplate::Compile(c.tmpl, "C").has_value(), c.compiled) << c.tmpl;

  Drive drive;
  std::optional<FileLineTemplate> compiled = FileLineTemplate::Compile("<NAME> <mp3TITLE>", "C");
  ASSERT_TRUE(compiled);
  std::string line;
  EXPECT_TRUE(
      compiled->Fill(drive.settings, drive.fs, "\\music\\rock", "Song.Title", "mp3", 0, line));
  EXPECT_EQ(line, "Song.Title Song Title");
  // Names and tag fields holding tags and "!" are filled as they are.
  EXPECT_TRUE(compiled->Fill(drive.settings, drive.fs, "\\music\\rock", "tagged", "mp3", 0, line));
  EXPECT_EQ(line, "tagged <NAME>");
  EXPECT_TRUE(compiled->Fill(drive.settings, drive.fs, "\\x", "<SIZE>!<3>", "", 0, line));
  EXPECT_EQ(line, "<SIZE>!<3> ");
}

// The filled line reads the file only where the steps do.
TEST(FileLineTemplateTest, ReadsOnlyWhatTheTemplateAsksFor) {
  Drive drive;
  std::string line;
  std::optional<FileLineTemplate> names = FileLineTemplate::Compile("<PATH>\\<NAME>.<EXT>", "C");
  ASSERT_TRUE(names);
  ASSERT_TRUE(names->Fill(drive.settings, drive.fs, "\\music\\rock", "notes", "txt", 0, line));
  EXPECT_EQ(drive.fs.Count(), 0);
  std::optional<FileLineTemplate> facts = FileLineTemplate::Compile("<SIZE> <TIME> <DATE>", "C");
  ASSERT_TRUE(facts);
  ASSERT_TRUE(facts->Fill(drive.settings, drive.fs, "\\music\\rock", "notes", "txt", 0, line));
  EXPECT_EQ(drive.fs.Count(MemoryFileSystem::Op::kGetFacts), 1);
  EXPECT_EQ(drive.fs.Count(MemoryFileSystem::Op::kOpenStream), 0);
  // "<mp3" alone makes the steps read an MP3 file, and so does the fill.
  std::optional<FileLineTemplate> mp3 = FileLineTemplate::Compile("<mp3", "C");
  ASSERT_TRUE(mp3);
  EXPECT_THROW(mp3->Fill(drive.settings, drive.fs, "\\x", "gone", "mp3", 0, line), StreamOpenError);
  EXPECT_THROW(
      NewsSimpleTag(drive.settings, drive.fs, TagLine("<mp3"), "C", "\\x", "gone", "mp3", 0),
      StreamOpenError);
}

// Templates and entries put together from the bytes that tags are made of.
TEST(FileLineTemplateTest, RandomTemplatesAndValuesAgree) {
  static const char* const pieces[] = {
      "<",     ">",       "!",         "#",          "\\",        "/",      ":",
      ".",     ",",       " ",         "0",          "1",         "2",      "9",
      "N",     "AME",     "<NAME>",    "<EXT>",      "<PATH>",    "<SIZE>", "<#>",
      "<1D>",  "<2DIR>",  "<CUT1DIR>", "<mp3TITLE>", "<MP3",      "<TIME>", "<DATE>",
      "<TAB>", "<DRIVE>", "<5>",       "<12>",       "<RUSNAME>", "x",      "\xC0",
      "\xe5\x86\x99", "\xcc\x81", "\xd1\x8f", "<EOL>", "<RELPATH>", "<urlNAME>", "<htmlNAME>",
      "<audioTITLE>", "<imgWIDTH>"};
  static const char* const values[] = {"",    "a",   "NAME", "<",      ">",          "!",  "1",
                                       "2>",  "mp3", "x.y",  "<SIZE>", "Song.Title", "\\", "SI",
                                       "ZE>", "#",   "<3>",  "!\\",    "<CUTTEXT>",
                                       "\xe5\x86\x99\xe7\x9c\x9f", "e\xcc\x81"};
  Drive drive;
  std::mt19937 random(11);
  auto pick = [&](auto& table) { return std::string(table[random() % std::size(table)]); };
  int filled = 0;
  for (int round = 0; round < 20000; ++round) {
    const JobTextScope mode(round % 2 == 1);
    std::string tmpl;
    for (int n = random() % 6; n >= 0; --n) tmpl += pick(pieces);
    Entry e{"\\" + pick(values) + "\\" + pick(values), pick(values),
            random() % 3 ? pick(values) : "mp3", static_cast<int32_t>(random() % 21) - 10};
    if (random() % 4 == 0) e.path = "\\music\\rock";
    std::optional<FileLineTemplate> compiled = FileLineTemplate::Compile(tmpl, "C");
    if (compiled && FillAgrees(drive, *compiled, tmpl, e)) ++filled;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(filled, 5000);
}

}  // namespace
}  // namespace catalix
