#include "tags/line_tags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "platform/host_name.h"
#include "tags/data_spans.h"
#include "tags/text_helpers.h"
#include "testing/memory_file_system.h"
#include "testing/test_song_drive.h"
#include "text/utf8.h"

namespace catalix {
namespace {

// The worked examples: drive C, path \music\rock, Song.Title.mp3, counter 7,
// read from a real file of 5000000 bytes modified 2001-03-09 21:07:34.
TEST(NewsSimpleTagTest, WorkedExamples) {
  static const struct {
    const char* line;
    const char* expected;
  } cases[] = {
      {"<DRIVE>:<PATH>\\<NAME>.<EXT>", "C:\\music\\rock\\Song.Title.mp3"},
      {"!:!\\!.!", "C:\\music\\rock\\Song.Title.mp3"},
      {"<1DIR>/<2DIR>/<3DIR>", "rock/music/"},
      {"1!/ 2!/", "rock music"},
      {"<CUT1DIR> <CUT2DIR> <CUT3DIR>", "\\music\\rock \\rock \\rock"},
      {"<a href=\"<NAME>.<EXT>\"><mp3TITLE></a><BR>",
       "<a href=\"Song.Title.mp3\">Song Title</a><BR>"},
      {"<mp3ARTIST> - <mp3TITLE> (<mp3TRACK>, <mp3GENRE>)", "Band - Song Title (4, Rock)"},
      {"<#>. <NAME>,!", "7. Song.Titlemp3"},
      {"<SIZE> <KSIZE>K <MSIZE>M", "5000000 4882K 4M"},
      {"<DATE> <TIME>", "2001/03/09 21:07:34"},
      {"<NAME><15>*<#><20>*", "Song.Title     *7   *"},
      {"<NAME><5>*", "Song.*"},
      {"<name><NAME>", "Song.TitleSong.Title"},
      {"<NAME><TAB><EXT>", "Song.Title\tmp3"},
      {"# <NAME>.<EXT>", "# Song.Title.mp3"},
      {"<FOO> <BACKPATH>", "<FOO> <BACKPATH>"},
      {"<!-- x -->", "<Song.Title-- x -->"},
  };
  SongDrive drive;
  const TJobSettings settings;
  for (const auto& c : cases)
    EXPECT_EQ(NewsSimpleTag(settings, drive.fs(), TagLine(c.line), "C", "\\music\\rock",
                            "Song.Title", "mp3", 7),
              c.expected)
        << c.line;
}

TEST(DirSimpleTagTest, WorkedExamplesAndFileTagsStayText) {
  static const struct {
    const char* line;
    const char* path;
    const char* expected;
  } cases[] = {
      {"<DRIVE>:<PATH>\\", "\\music\\rock", "C:\\music\\rock\\"},
      {"<1DIR>", "\\music\\rock", "rock"},
      {"<2DIR>\\<1DIR>", "\\music\\rock", "music\\rock"},
      {".! in !\\", "\\music\\rock", "rock in \\music\\rock\\"},
      {"<NAME> <#>", "\\music\\rock", "<NAME> <#>"},
      {"<EXT> <CUT1DIR> <TAB> <SIZE> <DATE> <mp3TITLE> <RUSNAME> <CUTTEXT> <1> <BACKPATH>",
       "\\music\\rock",
       "<EXT> <CUT1DIR> <TAB> <SIZE> <DATE> <mp3TITLE> <RUSNAME> <CUTTEXT> <1> "
       "<BACKPATH>"},
      {"!: !; 1!/ 2!/ <1D> <2D> !/", "\\music\\rock", "C: C rock music rock music \\music\\rock"},
      // The directory's own name goes in before "!/".
      {".!/", "\\a\\b", "b/"},
      {"!", "\\a", "!"},
      {"", "\\a", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DirSimpleTag(TagLine(c.line), "C", c.path, LineEnd::kCrLf), c.expected) << c.line;
}

TEST(LevelValuesTest, DirNameAndCutDir) {
  static const struct {
    const char* path;
    int n;
    const char* dir;
    const char* cut;
  } cases[] = {
      {"\\music\\rock", 1, "rock", "\\music\\rock"},
      {"\\music\\rock", 2, "music", "\\rock"},
      {"\\music\\rock", 3, "", "\\rock"},
      {"\\music\\rock", 9, "", "\\rock"},
      // Deeper than nine levels: only the nine innermost names, only the
      // first nine backslashes.
      {"\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k", 9, "c", "\\i\\j\\k"},
      {"\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k", 1, "k", "\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k"},
      // The root of a drive, empty or "\", and the paths below "\".
      {"", 1, "", ""},
      {"", 2, "", ""},
      {"\\", 1, "", "\\"},
      {"\\", 2, "", "\\"},
      {"\\\\sub\\x", 1, "x", "\\\\sub\\x"},
      {"\\\\sub\\x", 2, "sub", "\\sub\\x"},
      {"\\\\sub\\x", 3, "", "\\x"},
      // Two adjacent backslashes delimit an empty name.
      {"\\a\\\\b", 2, "", "\\\\b"},
      {"\\a\\\\b", 3, "a", "\\b"},
      // No backslash at all: dir(1) and every cut(n) are the whole path.
      {"abc", 1, "abc", "abc"},
      {"abc", 2, "", "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirName(c.path, c.n), c.dir) << c.path << " " << c.n;
    EXPECT_EQ(CutDir(c.path, c.n), c.cut) << c.path << " " << c.n;
  }
}

TEST(LevelValuesTest, NamesAndTailsStopAt255Characters) {
  const std::string name(300, 'n');
  EXPECT_EQ(DirName("\\a\\" + name, 1), name.substr(0, 255));
  EXPECT_EQ(CutDir("\\" + name, 1), "\\" + name.substr(0, 254));
}

// In a UTF-8 job the cuts count characters and never split a sequence.
TEST(LevelValuesTest, Utf8JobsCutWholeCharacters) {
  const JobTextScope mode(true);
  std::string name;
  for (int i = 0; i < 300; ++i) name += "\xd1\x8f";  // "я"
  EXPECT_EQ(CutDir("\\" + name, 1), "\\" + name.substr(0, 2 * 254));
  EXPECT_EQ(DirName("\\a\\" + name.substr(0, 40), 1), name.substr(0, 40));
}

TEST(FullFileNameTest, NoDotForAnEmptyExtension) {
  EXPECT_EQ(FullFileName("C", "\\music\\rock", "Song.Title", "mp3"),
            "C:\\music\\rock\\Song.Title.mp3");
  EXPECT_EQ(FullFileName("C", "", "x", ""), "C:\\x");
}

struct Entry {
  const char* path;
  const char* name;
  const char* ext;
  int32_t counter;
};
constexpr Entry kSong = {"\\music\\rock", "Song.Title", "mp3", 7};

std::string Expand(FileSystem& fs, const std::string& line, const Entry& e,
                   const TJobSettings& settings = {}) {
  return NewsSimpleTag(settings, fs, TagLine(line), "C", e.path, e.name, e.ext, e.counter);
}

TEST(NewsSimpleTagTest, NamesPathsAndCounters) {
  static const struct {
    const char* line;
    Entry entry;
    const char* expected;
  } cases[] = {
      // Values are data: the tag texts and "!" they hold are no tags, and
      // they join no text around them into a tag.
      {"! <NAME>", {"\\x", "Wow!", "txt", 1}, "Wow! Wow!"},
      {"<PATH>", {"\\Hits!\\x", "a", "", 1}, "\\Hits!\\x"},
      {"<PATH>", {"\\<name>", "a", "", 1}, "\\<name>"},
      {"<NAME>|", {"\\x", "ab<5>", "", 1}, "ab<5>|"},
      {"[<NAME>]", {"\\x", "a<NAME>b", "", 1}, "[a<NAME>b]"},
      {"<NAME>|.!", {"\\x", "!:!\\!/1!/<#>,!", "e", 1}, "!:!\\!/1!/<#>,!|.e"},
      {"<SI<EXT>", {"\\x", "a", "ZE>", 1}, "<SIZE>"},
      {"<1DIR>|<CUT2DIR>", {"\\<2DIR>\\<PATH>!", "a", "", 1}, "<PATH>!|\\<PATH>!"},
      // A column tag of the template cuts through a value; one in a value is text.
      {"<NAME><5>|", {"\\x", "<3>xyz", "", 1}, "<3>xy|"},
      {"<NAME><8>|", {"\\x", "<3>", "", 1}, "<3>     |"},
      {"<NAME><NAME>", kSong, "Song.TitleSong.Title"},
      {"", kSong, ""},
      {"<9DIR>|<CUT9DIR>", {"\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k", "x", "", 1}, "c|\\i\\j\\k"},
      {"<3DIR>|<CUT3DIR>", kSong, "|\\rock"},
      {"<PATH>|<1DIR>|<CUT1DIR>|!\\", {"", "x", "", 1}, "|||\\"},
      {"<DRIVE>:<PATH>\\<NAME>", {"", "x", "", 1}, "C:\\x"},
      {"<PATH>|!\\|<1DIR>", {"\\", "x", "", 1}, "\\|\\\\|"},
      {"<1DIR>|<2DIR>|<3DIR>|<CUT2DIR>", {"\\\\sub\\x", "a", "", 1}, "x|sub||\\sub\\x"},
      {"<#>", {"\\x", "a", "", -2}, "-2"},
      {"<#>", {"\\x", "a", "", 0}, "0"},
      {"<#>", {"\\x", "a", "", INT32_MIN}, "-2147483648"},
      // "n!/" and "!\" before "!/"; "!/" before ".!"; ".!", ",!", "!:" and
      // "!;" before "!".
      {"2!/|!\\|!/|.!|,!|!:|!;|!", kSong,
       "music|\\music\\rock\\|\\music\\rock|.mp3|mp3|C:|C|Song.Title"},
      {".!/", kSong, ".\\music\\rock"},
      {"<Drive>:<path>\\<Name>.<ext>", kSong, "C:\\music\\rock\\Song.Title.mp3"},
      {"<1d>/<2D>/<cut2dir>", kSong, "rock/music/\\rock"},
      {"<FOO> # <BACKPATH> <^X> >< <", kSong, "<FOO> # <BACKPATH> <^X> >< <"},
      {"<RUSNAME>", {"\\x", "Moscow", "", 1}, "\xCC\xEE\xF1\xF6\xEE\xE2"},
  };
  MemoryFileSystem fs;
  for (const auto& c : cases) EXPECT_EQ(Expand(fs, c.line, c.entry), c.expected) << c.line;
  EXPECT_EQ(fs.Count(), 0);
}

TEST(NewsSimpleTagTest, LinesWithManyAngleBrackets) {
  // More "<" than the line's index holds: found by a search of the whole line.
  std::string many, expected;
  for (int i = 0; i < 40; ++i) many += "<x>";
  expected = many;
  MemoryFileSystem fs;
  EXPECT_EQ(Expand(fs, many + "<NAME><EXT>", kSong), expected + "Song.Titlemp3");
  EXPECT_EQ(Expand(fs, "<NAME>" + many + "<name>", kSong), "Song.Title" + expected + "Song.Title");
}

TEST(NewsSimpleTagTest, ColumnTags) {
  static const struct {
    std::string line;
    std::string expected;
  } cases[] = {
      {"<1>X<10>Y", " X        Y"},
      // "<10>" is one tag, not "<1>" and more text.
      {"ab<10>", "ab        "},
      {"abcdef<3>g", "abcg"},
      // Only the first tag of each number; the second stays as text.
      {"a<3>b<3>", "a  b<3>"},
      {"<01>|<0>|<101>|<1000>", "<01>|<0>|<101>|<1000>"},
      {"<100>x", std::string(100, ' ') + "x"},
      // The text after the tag is cut to 255 characters.
      {"<1>" + std::string(300, 'x'), " " + std::string(255, 'x')},
      // Columns count from the start of the line, in increasing order.
      {"abc<5>d<2>e", "abe"},
      // Cutting can form a tag of a greater number, which is handled in turn.
      {"<<50<3>>", "<    "},
  };
  MemoryFileSystem fs;
  for (const auto& c : cases) EXPECT_EQ(Expand(fs, c.line, kSong), c.expected) << c.line;
}

// UTF-8 jobs pad to display columns: a wide character takes 2, a combining
// mark 0; a cut keeps whole characters. Windows-1251 bytes are the cases
// above.
TEST(NewsSimpleTagTest, Utf8ColumnTagsCountDisplayColumns) {
  const JobTextScope mode(true);
  const std::string ya = "\xd1\x8f", wide = "\xe5\x86\x99", mark = "\xcc\x81";
  static const struct {
    std::string line;
    std::string expected;
  } cases[] = {
      {ya + ya + "<5>|", ya + ya + "   |"},
      {wide + wide + "<6>|", wide + wide + "  |"},
      {"e" + mark + "<3>|", "e" + mark + "  |"},
      {ya + ya + ya + "<2>|", ya + ya + "|"},
      // A wide character across the column is left out for a blank.
      {wide + wide + "<3>|", wide + " |"},
      {"<1>" + [&] {
         std::string s;
         for (int i = 0; i < 300; ++i) s += ya;
         return s;
       }(),
       " " + [&] {
         std::string s;
         for (int i = 0; i < 255; ++i) s += ya;
         return s;
       }()},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    DataSpans data;
    ApplyColumnTags(line, data);
    EXPECT_EQ(line, c.expected) << c.line;
  }
}

TEST(NewsSimpleTagTest, SizeColumnsOfANameAndASize) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\music\\rock\\Song.Title.mp3", std::string(1234, 'x'));
  const std::string line = Expand(fs, "<NAME><20><SIZE><30>", kSong);
  EXPECT_EQ(line, "Song.Title          1234      ");
  EXPECT_EQ(line.find("1234"), 20u);
}

TEST(NewsSimpleTagTest, SizeBoundaries) {
  static const struct {
    int64_t size;
    const char* expected;
  } cases[] = {
      {0, "0 0 0"},
      {1023, "1023 0 0"},
      {1024, "1024 1 0"},
      {1048575, "1048575 1023 0"},
      {1048576, "1048576 1024 1"},
      {5368709120, "5368709120 5242880 5120"},  // 5 GiB: the true size
  };
  for (const auto& c : cases) {
    MemoryFileSystem fs;
    fs.AddStream("C:\\x\\a", nullptr, c.size);
    EXPECT_EQ(Expand(fs, "<SIZE> <KSIZE> <MSIZE>", {"\\x", "a", "", 1}), c.expected) << c.size;
  }
}

TEST(NewsSimpleTagTest, MissingFile) {
  MemoryFileSystem fs;
  EXPECT_EQ(Expand(fs, "<SIZE>|<KSIZE>|<MSIZE>|<TIME>|<DATE>", kSong), "-1|0|0||");
  EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kGetFacts), 1);
}

// Only what the line asks for touches the file, and the facts are read once
// however many size, date and time tags there are.
TEST(NewsSimpleTagTest, FileAccessOnlyForTagsThatNeedIt) {
  static const struct {
    const char* line;
    const char* ext;
    int get_facts, open_text, open_stream;
  } cases[] = {
      {"<DRIVE>:<PATH>\\<NAME>.<EXT> !\\! <#> <TAB> <1DIR> <CUT1DIR> <RUSNAME> <1> <FOO>", "mp3", 0,
       0, 0},
      {"<mp3TITLE> <mp3TRACK>", "wav", 0, 0, 0},
      {"<mp3 <MP3> <mp", "txt", 0, 0, 0},
      {"<SIZE> <KSIZE> <MSIZE> <TIME> <DATE> <SIZE> <DATE>", "mp3", 1, 0, 0},
      {"<date>", "mp3", 1, 0, 0},
      {"<CUTTEXT> <cuttext>", "mp3", 0, 1, 0},
      {"<mp3TITLE> <MP3ARTIST>", "mp3", 0, 0, 1},
      {"<MP3 <SIZE> <CUTTEXT>", "xMp3", 1, 1, 1},
  };
  TJobSettings settings;
  settings.cutstart = "<title>";
  settings.cutend = "</title>";
  for (const auto& c : cases) {
    MemoryFileSystem fs;
    fs.AddFile("C:\\music\\rock\\Song.Title." + std::string(c.ext), "<title>T</title>");
    Expand(fs, c.line, {"\\music\\rock", "Song.Title", c.ext, 7}, settings);
    EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kGetFacts), c.get_facts) << c.line;
    EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kOpenText), c.open_text) << c.line;
    EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kOpenStream), c.open_stream) << c.line;
    EXPECT_EQ(fs.Count(), c.get_facts + c.open_text + c.open_stream) << c.line;
  }
}

// A tag that appears only once an earlier step has removed text is still
// replaced, from the same single look at the file.
TEST(NewsSimpleTagTest, TagFormedByAnEarlierFactStep) {
  MemoryFileSystem fs;
  EXPECT_EQ(Expand(fs, "<DA<TIME>TE>|<KSI<SIZE>ZE>", kSong), "|<KSI-1ZE>");
  EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kGetFacts), 1);
}

TEST(NewsSimpleTagTest, CutTextOfTheFile) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\music\\rock\\Song.Title.mp3", "<head><title>My page</title>\r\n");
  TJobSettings settings;
  settings.cutstart = "<title>";
  settings.cutend = "</title>";
  EXPECT_EQ(Expand(fs, "[<CUTTEXT>]", kSong, settings), "[My page]");
}

class Mp3StepTest : public ::testing::Test {
 protected:
  void AddSong(const std::string& ext, const std::string& tag) {
    fs_.AddFile("C:\\music\\rock\\Song.Title." + ext, std::string(300, '\0') + tag);
  }
  std::string Expand(const std::string& line, const std::string& ext) {
    return NewsSimpleTag(TJobSettings(), fs_, TagLine(line), "C", "\\music\\rock", "Song.Title",
                         ext, 7);
  }
  MemoryFileSystem fs_;
};

TEST_F(Mp3StepTest, EveryFieldInItsTag) {
  AddSong("mp3", Id3v1Block("T", "Ar", "Al", "1999", "Co", 12, 147));
  EXPECT_EQ(Expand("<mp3ALBUM>|<mp3ARTIST>|<mp3COMMENT>|<mp3TITLE>|<mp3YEAR>|<mp3TRACK>|<mp3GENRE>",
                   "mp3"),
            "Al|Ar|Co|T|1999|12|Synthpop");
}

TEST_F(Mp3StepTest, ExtensionsThatCountAsMp3) {
  for (const char* ext : {"mp3", "MP3", "Mp3", "xmp3"}) {
    AddSong(ext, Id3v1Block("Song Title", "Band", "", "", "", 4, 17));
    EXPECT_EQ(Expand("<MP3TITLE> <mp3track>", ext), "Song Title 4") << ext;
  }
}

TEST_F(Mp3StepTest, OtherFilesGetEmptyTags) {
  AddSong("wav", Id3v1Block("Song Title", "Band", "", "", "", 4, 17));
  EXPECT_EQ(Expand("[<mp3TITLE>|<mp3TRACK>|<mp3GENRE>]", "wav"), "[||]");
  EXPECT_EQ(fs_.Count(MemoryFileSystem::Op::kOpenStream), 0);
}

TEST_F(Mp3StepTest, FileWithoutTagOrWithUnknownGenre) {
  AddSong("mp3", std::string(128, ' '));
  EXPECT_EQ(Expand("[<mp3TITLE>|<mp3TRACK>|<mp3GENRE>]", "mp3"), "[|0|]");
  AddSong("mp3", Id3v1Block("A", "", "", "", "", 0, 148));
  EXPECT_EQ(Expand("[<mp3TITLE>|<mp3TRACK>|<mp3GENRE>]", "mp3"), "[A|0|]");
}

// A fresh object for each line: the tag of one file never shows in the next.
TEST_F(Mp3StepTest, NothingCarriesOverBetweenFiles) {
  AddSong("mp3", Id3v1Block("First", "Band", "", "", "", 4, 17));
  EXPECT_EQ(Expand("<mp3TITLE>", "mp3"), "First");
  AddSong("mp3", std::string(128, '\0'));
  EXPECT_EQ(Expand("[<mp3TITLE>|<mp3TRACK>]", "mp3"), "[|0]");
}

TEST_F(Mp3StepTest, FileThatCannotBeOpenedEndsTheRun) {
  try {
    Expand("<mp3TITLE>", "mp3");
    FAIL() << "no error";
  } catch (const StreamOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file C:\\music\\rock\\Song.Title.mp3");
  }
}

// File names, tag fields and file texts made of tags and "!", as a hostile
// user of a shared tree would choose them: each comes out as it is, read
// once, and the line is no longer than the template and its values.
TEST(NewsSimpleTagTest, ValuesFromTheTreeAreInsertedAsTheyAre) {
  MemoryFileSystem fs;
  const std::string name = "!!<NAME>!<CUTTEXT><SIZE><mp3TITLE>!";
  const std::string title = "<CUTTEXT><SIZE>!!";
  const std::string text = "<SIZE><NAME>!<CUTTEXT>!";
  fs.AddFile("C:\\x\\" + name + ".mp3",
             "[" + text + "]" + std::string(300, '\0') + Id3v1Block(title, "", "", "", "", 0, 0));
  TJobSettings settings;
  settings.cutstart = "[";
  settings.cutend = "]";
  const std::string line =
      Expand(fs, "! <NAME> <mp3TITLE> <CUTTEXT> !\\", {"\\x", name.c_str(), "mp3", 1}, settings);
  EXPECT_EQ(line, name + " " + name + " " + title + " " + text + " \\x\\");
  EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kOpenText), 1);
  EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kGetFacts), 0);
}

TEST(NewsSimpleTagTest, FileNamedAfterATag) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\x\\<SIZE>.txt", std::string(99, 'x'));
  EXPECT_EQ(Expand(fs, "<NAME>.<EXT> <SIZE>", {"\\x", "<SIZE>", "txt", 1}), "<SIZE>.txt 99");
}

TEST(DirSimpleTagTest, NamesInThePathAreData) {
  EXPECT_EQ(DirSimpleTag(TagLine("<PATH>|.!|<1DIR>"), "C", "\\a!\\<DRIVE>!/", LineEnd::kCrLf),
            "\\a!\\<DRIVE>!/|<DRIVE>!/|<DRIVE>!/");
}

}  // namespace
}  // namespace catalix

namespace catalix {
namespace {

// The web-safe values come from the name and path alone: no file is touched.
TEST(WebTagsTest, EncodedAndEscapedNamesAndPathsRelativeToTheStart) {
  static const struct {
    const char* line;
    const char* path;
    const char* expected;
  } cases[] = {
      {"<RELPATH><NAME>.<EXT>", "\\music", "50% off #1 & <b>.mp3"},
      {"<RELPATH>", "\\music\\Band\\Live", "Band\\Live\\"},
      {"<urlRELPATH><urlNAME>.<urlEXT>", "\\music\\Band 2\\\xCE", "Band%202/%D0%9E/50%25%20off%20%231%20%26%20%3Cb%3E.mp3"},
      {"<urlPATH>", "\\music\\a b", "/music/a%20b"},
      {"<urlPATH>", "\\\\music\\\\x", "/music/x"},  // the doubled backslashes of a root start
      {"<htmlNAME>.<htmlEXT> in <htmlPATH>", "\\music\\R&B", "50% off #1 &amp; &lt;b&gt;.mp3 in \\music\\R&amp;B"},
      {"<relpath><URLname>", "\\music", "50%25%20off%20%231%20%26%20%3Cb%3E"},
      {"<RELPATH><FILENAME>", "\\music\\Band", "Band\\50% off #1 & <b>.mp3"},
      {"<urlRELPATH><urlFILENAME>", "\\music\\a b", "a%20b/50%25%20off%20%231%20%26%20%3Cb%3E.mp3"},
      {"<htmlFILENAME>", "\\music", "50% off #1 &amp; &lt;b&gt;.mp3"},
      {"<m3uENTRY>", "\\music", "50% off #1 & <b>.mp3"},
      {"<m3uENTRY>", "\\music\\Band", "Band\\50% off #1 & <b>.mp3"},
  };
  MemoryFileSystem fs;
  TJobSettings settings;
  settings.startfrom = "C:\\music";
  settings.codepage = "WINDOWS-1251";
  for (const auto& c : cases)
    EXPECT_EQ(NewsSimpleTag(settings, fs, TagLine(c.line), "C", c.path, "50% off #1 & <b>", "mp3", 1),
              c.expected)
        << c.line;
  EXPECT_EQ(fs.Count(), 0);
}

// The whole name has a dot only before an extension; a play-list entry that
// a reader could take for a comment or a URL begins with ".\".
TEST(WebTagsTest, WholeNamesAndPlayListEntries) {
  static const struct {
    const char* line;
    const char* path;
    const char* name;
    const char* ext;
    const char* expected;
  } cases[] = {
      {"<FILENAME>|<urlFILENAME>|<htmlFILENAME>", "\\music", "README", "", "README|README|README"},
      {"<FILENAME>", "\\music", "a.tar", "gz", "a.tar.gz"},
      {"<m3uENTRY>", "\\music", "#1 Hit", "mp3", ".\\#1 Hit.mp3"},
      {"<m3uENTRY>", "\\music\\#Live", "x", "mp3", ".\\#Live\\x.mp3"},
      {"<m3uENTRY>", "\\music\\Live", "#1 Hit", "mp3", "Live\\#1 Hit.mp3"},
      {"<m3uENTRY>", "\\music", "http:x", "mp3", ".\\http:x.mp3"},
      {"<m3uENTRY>", "\\music", "README", "", "README"},
  };
  MemoryFileSystem fs;
  TJobSettings settings;
  settings.startfrom = "C:\\music";
  for (const auto& c : cases)
    EXPECT_EQ(NewsSimpleTag(settings, fs, TagLine(c.line), "C", c.path, c.name, c.ext, 1),
              c.expected)
        << c.line << " " << c.name;
  EXPECT_EQ(fs.Count(), 0);
}

// <HOSTPATH> is the folder by the host path the drive stands for, "/"
// between the names whatever the job's separators; the file is not touched.
// The drive folder is an engine path: a name the job cannot hold is marked,
// shown with "?" in a plain value and by its real name in the forms.
TEST(HostPathTagTest, TheFolderByItsHostPath) {
  static const struct {
    const char* drive_folder;  // nullptr: the drive stands for the host's root
    const char* path;
    const char* line;
    const char* expected;
  } cases[] = {
      {nullptr, "\\home\\u\\music", "<HOSTPATH>/<FILENAME>", "/home/u/music/a b.mp3"},
      {"\\media\\music", "\\rock\\live", "<HOSTPATH>", "/media/music/rock/live"},
      {"\\media\\music", "", "<HOSTPATH>/<FILENAME>", "/media/music/a b.mp3"},  // the drive's root
      {nullptr, "", "<HOSTPATH>/<FILENAME>", "/a b.mp3"},                       // the host's root
      {"\\media\\R&B", "\\x", "<htmlHOSTPATH>", "/media/R&amp;B/x"},
      {"\\srv", "\\a", "<hostpath>|<PATH>", "/srv/a|\\a"},  // <PATH> stays on the drive
      {"\\mnt\\\xCA\xE8\xED\xEE", "\\\xE0", "<HOSTPATH>|<jsonHOSTPATH>",
       "/mnt/\xCA\xE8\xED\xEE/\xE0|/mnt/\xCA\xE8\xED\xEE/\xE0"},  // Cyrillic, in the job's bytes
      {"\\mnt\\\x01\xE4\xB8\xAD\x02\\\x01q\x03\x1Cr\x02", "\\x",
       "<HOSTPATH>|<jsonHOSTPATH>|<xmlHOSTPATH>",
       "/mnt/?/q?r/x|/mnt/\\u4E2D/q\\\\r/x|/mnt/&#x4E2D;/q\\r/x"},  // 中 and q\r, marked
  };
  for (const auto& c : cases) {
    MemoryFileSystem fs;
    if (c.drive_folder) fs.SetDriveFolder('m', c.drive_folder);
    TJobSettings settings;
    settings.startfrom = "M:";
    settings.codepage = "WINDOWS-1251";
    std::string line = NewsSimpleTag(settings, fs, TagLine(c.line), "M", c.path, "a b", "mp3", 1);
    RestoreBackslashes(line);
    EXPECT_EQ(line, c.expected) << c.line << " " << c.path;
    EXPECT_EQ(fs.Count(), 0);
  }
}

// The forms and the job's form of values are made of the real names of the
// folder, where the list shows them otherwise; bytes that are not UTF-8 are
// U+FFFD there.
TEST(HostPathTagTest, FormsTakeTheRealNames) {
  MemoryFileSystem fs;
  fs.SetDriveFolder('m', "\\mnt\\" + MarkedHostName("\xE4\xB8\xAD"));  // 中
  const std::string file = "M:\\" + MarkedHostName("\xE6\x97\xA5\xE6\x9C\xAC") + "\\a.txt";
  TJobSettings settings;
  settings.startfrom = "M:";
  settings.codepage = "WINDOWS-1251";
  auto line = [&](const char* tmpl, const std::string& path, const std::string* real) {
    std::string out = NewsSimpleTag(settings, fs, TagLine(tmpl), "M", path, "a", "txt", 1, real);
    RestoreBackslashes(out);
    return out;
  };
  EXPECT_EQ(line("<HOSTPATH>|<jsonHOSTPATH>|<xmlHOSTPATH>", "\\??", &file),
            "/mnt/?/??|/mnt/\\u4E2D/\\u65E5\\u672C|/mnt/&#x4E2D;/&#x65E5;&#x672C;");
  settings.valuefor = "json";
  EXPECT_EQ(line("<HOSTPATH>", "\\??", &file), "/mnt/\\u4E2D/\\u65E5\\u672C");

  settings.valuefor.clear();
  settings.codepage = "UTF-8";
  fs.SetDriveFolder('m', "\\" + MarkedHostName("bad\xFF"));
  EXPECT_EQ(line("<HOSTPATH>|<jsonHOSTPATH>", "\\x", nullptr), "/bad\xEF\xBF\xBD/x|/bad\\uFFFD/x");
}

// In a directory line too, its forms from the real engine path; a folder
// named like the tag is data.
TEST(HostPathTagTest, DirectoryLines) {
  const DriveFolderText music{"\\media\\music", "\\media\\music"};
  EXPECT_EQ(DirSimpleTag(TagLine("<HOSTPATH>/"), "M", "\\rock", LineEnd::kLf, nullptr, music),
            "/media/music/rock/");
  EXPECT_EQ(DirSimpleTag(TagLine("<PATH>|<HOSTPATH>"), "Z", "\\<HOSTPATH>", LineEnd::kLf),
            "\\<HOSTPATH>|/<HOSTPATH>");
  TJobSettings settings;
  const CodePage cp1251("WINDOWS-1251");
  const std::string engine = "\\" + MarkedHostName("\xE6\x97\xA5");  // 日
  const PathForms forms{settings, cp1251, engine};
  std::string line =
      DirSimpleTag(TagLine("<HOSTPATH>|<xmlHOSTPATH>"), "M", "\\?", LineEnd::kLf, &forms, music);
  EXPECT_EQ(line, "/media/music/?|/media/music/&#x65E5;");
}

TEST(WebTagsTest, EscapedValuesCannotFormATagOfALaterStep) {
  MemoryFileSystem fs;
  TJobSettings settings;
  settings.startfrom = "C:\\";
  EXPECT_EQ(NewsSimpleTag(settings, fs, TagLine("<htmlNAME>|<urlNAME>"), "C", "", "<SIZE>", "", 1),
            "&lt;SIZE&gt;|%3CSIZE%3E");
  EXPECT_EQ(fs.Count(), 0);
}

// Every value tag has its forms, spelt "<" form tag-without-"<"; today's web
// tags keep their meaning, and the job's form of values reaches every value
// tag without one.
TEST(FormTagsTest, EveryValueHasEveryFormAndTheJobFormReachesTheBareTags) {
  static const struct {
    const char* valuefor;
    const char* line;
    const char* expected;
  } cases[] = {
      {"plain", "<jsonNAME>|<csvNAME>|<xmlNAME>|<shNAME>",
       "a\\\\\\\"b<c>&|a\\\"\"b<c>&|a\\&quot;b&lt;c&gt;&amp;|'a\\\"b<c>&'"},
      {"plain", "<htmlNAME>|<htmlRELPATH>|<urlNAME>|<url1DIR>|<jsonPATH>|<json#>",
       "a\\&quot;b&lt;c&gt;&amp;|R&amp;B\\|a%5C%22b%3Cc%3E%26|R%26B|\\\\R&B|7"},
      {"plain", "<xmlFILENAME>", "a\\&quot;b&lt;c&gt;&amp;.t,x"},
      {"plain", "<JSONext>|<xmlDRIVE>|<csvSIZE>|<shCUT1DIR>", "t,x|C|0|'\\R&B'"},
      {"json", "{\"n\":\"<NAME>.<EXT>\",\"p\":\"!\\\",\"h\":\"<htmlNAME>\"}",
       "{\"n\":\"a\\\\\\\"b<c>&.t,x\",\"p\":\"\\\\R&B\\\\\",\"h\":\"a\\&quot;b&lt;c&gt;&amp;\"}"},
      {"csv", "\"<NAME>\",\"<EXT>\",<xmlEXT>", "\"a\\\"\"b<c>&\",\"t,x\",t,x"},
      {"html", "<a title=\"<NAME>\"><2DIR></a>", "<a title=\"a\\&quot;b&lt;c&gt;&amp;\"></a>"},
  };
  MemoryFileSystem fs;
  fs.AddFile("C:\\R&B\\a\\\"b<c>&.t,x", "");
  for (const auto& c : cases) {
    TJobSettings settings;
    settings.startfrom = "C:\\";
    settings.slash1 = true;
    settings.slash2 = false;
    settings.valuefor = c.valuefor;
    std::string line = NewsSimpleTag(settings, fs, TagLine(c.line), "C", "\\R&B", "a\\\"b<c>&",
                                     "t,x", 7);
    RestoreBackslashes(line);
    EXPECT_EQ(line, c.expected) << c.line;
  }
}

// The audio and image steps open the file only for a line that holds one of
// their tags, and read it whatever its extension.
TEST(MediaTagsTest, TheFileIsOpenedOnlyForTheTagsAndFailuresEndTheRun) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\d\\notes.txt", "plain text\r\n");
  fs.AddFile("C:\\d\\pic.jpg", std::string("GIF89a\x03\x00\x02\x00\x00\x00\x00", 13));
  const TJobSettings settings;
  auto line = [&](const char* text, const char* name, const char* ext) {
    return NewsSimpleTag(settings, fs, TagLine(text), "C", "\\d", name, ext, 1);
  };
  EXPECT_EQ(line("<audioFOO> <imgFOO> <audio> <img", "notes", "txt"),
            "<audioFOO> <imgFOO> <audio> <img");
  EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kOpenStream), 0);
  EXPECT_EQ(line("[<audioTITLE>|<audioTRACK>|<audioYEAR>|<audioLENGTH>|<audioSECONDS>|"
                 "<audioBITRATE>|<audioRATE>|<audioCHANNELS>]",
                 "notes", "txt"),
            "[|||||||]");
  EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kOpenStream), 1);
  EXPECT_EQ(line("<imgWIDTH>x<imgHEIGHT> [<imgTAKEN>]", "pic", "jpg"), "3x2 []");
  EXPECT_EQ(line("<imgWIDTH>x<imgHEIGHT>", "notes", "txt"), "x");
  EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kOpenStream), 3);
  // A file without tags is shown by its name.
  EXPECT_EQ(line("#EXTINF:<audioSECONDS>,<audioCAPTION>", "notes", "txt"), "#EXTINF:,notes");
  EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kOpenStream), 4);
  EXPECT_THROW(line("<audioARTIST>", "missing", "mp3"), StreamOpenError);
  EXPECT_THROW(line("<imgTAKEN>", "missing", "jpg"), StreamOpenError);
}

TEST(ReplaceLineEndsTest, EveryEolBecomesTheListsLineEnd) {
  static const struct {
    const char* line;
    const char* expected;
  } cases[] = {
      {"#EXTINF:3,a<EOL>a.mp3", "#EXTINF:3,a\r\na.mp3"},
      {"<EOL><eol><Eol>", "\r\n\r\n\r\n"},
      {"<EOL", "<EOL"},
      {"<<EOL>>", "<\r\n>"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    ReplaceLineEnds(line, DataSpans(), LineEnd::kCrLf);
    EXPECT_EQ(line, c.expected) << c.line;
  }
  // A name is data: its "<EOL>" stays, in the steps and in the compiled line.
  // A job's <EOL> is the line end of its lists: LF in a fresh one.
  MemoryFileSystem fs;
  TJobSettings settings;
  EXPECT_EQ(NewsSimpleTag(settings, fs, TagLine("<NAME><EOL><eol>x"), "C", "", "a<EOL>", "", 1),
            "a<EOL>\n\nx");
  settings.crlf = true;
  EXPECT_EQ(NewsSimpleTag(settings, fs, TagLine("<NAME><EOL><eol>x"), "C", "", "a<EOL>", "", 1),
            "a<EOL>\r\n\r\nx");
  EXPECT_EQ(DirSimpleTag(TagLine("<1DIR><EOL>"), "C", "\\<EOL>", LineEnd::kCrLf), "<EOL>\r\n");
  EXPECT_EQ(DirSimpleTag(TagLine("<1DIR><EOL>"), "C", "\\<EOL>", LineEnd::kLf), "<EOL>\n");
}

}  // namespace
}  // namespace catalix
