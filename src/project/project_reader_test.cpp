/*
 * Checks how project text becomes a TJobSettings record, and that what WriteProject writes reads
 * back as the same record. The table tests start from Changed(), push text through Read() and
 * compare with a second Changed() that carries just the expected differences, so a setting touched
 * by mistake shows as clearly as one that was missed. RecordingSink exposes the calls behind a
 * load and their order, RecordMaker feeds random records through a write and a read, and
 * ProjectFileTest repeats saving and loading on a real temporary folder. Values are applied while
 * the text is being read, so the failure tests also pin down what has been applied by the time an
 * error is thrown.
 */
#include "project/project_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <random>
#include <span>

#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "project/project_format.h"
#include "project/project_writer.h"
#include "testing/memory_file_system.h"
#include "testing/test_string_writer.h"
#include "testing/test_unprivileged.h"

namespace catalix {
namespace {

// The reader takes ownership of the stream, and the stream of the bytes, so the caller has nothing
// to keep alive.
TextReader ReaderOf(std::string bytes) {
  return TextReader(std::make_unique<MemoryStream>(std::move(bytes)));
}

// Reads `text` as both front ends do, through ProjectText.
void Read(const std::string& text, TJobSettings& settings) {
  // `settings` is not reset first: a fixed value or list the text does not name keeps what the
  // caller put there. The reader, ProjectText and the sink are used within this call alone, so
  // nothing refers to `settings` afterwards.
  TextReader in = ReaderOf(text);
  SettingsSink sink(settings);
  ProjectText(in).Read(CodePage("WINDOWS-1251"), sink);
}

// Tests use this both as the expected bytes of a file and as a readable form of a record, since
// two differing strings show the line at fault where two unequal records show nothing.
std::string Written(const TJobSettings& settings) {
  StringWriter out;
  WriteProject(settings, out);
  return out.text;
}

// A record in which every setting differs from a fresh one, so that a test
// sees which settings a file changed and which it left alone.
TJobSettings Changed() {
  // The loader couples some of these values, so they are chosen to agree: at most one button of a
  // radio group is on, and tagscomm equals tagscomm1. Otherwise a record that went through a file
  // could not come back equal to this one.
  TJobSettings s;
  s.startfrom = "C:\\music";
  s.singlename = "C:\\list.txt";
  s.basename = "index.html";
  s.subdir = true;
  s.list4dir0 = false;
  s.list4dir1 = true;
  s.skipempty = false;
  s.maxlev = "7";
  s.indent = false;
  s.ind_space = false;
  s.ind_tab = true;
  s.ind_text = "--";
  s.cntall = false;
  s.cntdir = true;
  s.dirbox1 = {"<PATH>"};
  s.filebox1 = {"<NAME>.<EXT>", "  <NAME>"};
  s.cutstart = "<a>";
  s.cutend = "</a>";
  s.slash1 = false;
  s.slash2 = true;
  s.doubleslash = true;
  s.cntstart = "10";
  s.cntstep = "-2";
  s.repl0box = {"01: a"};
  s.repl1box = {"01: b"};
  s.mask1box = {"*.mp3"};
  s.excl1box = {"tmp"};
  s.titlememo = {"<html>"};
  s.footermemo = {"</html>"};
  s.tagscomm1 = true;
  s.tagscomm = true;
  // Reading sets crlf and order before it looks at the first line. With those same values here, a
  // text that names neither leaves the record equal to Changed(), which LoadTest relies on.
  s.crlf = true;
  s.order = "name";  // as a project without [order] reads
  return s;
}

// Read over Changed() it must bring back a fresh record, and ProjectFileTest compares a saved file
// with it byte for byte.
const std::string kDefaultFile = Written(TJobSettings{});

// Changed() in the settings of today's fourteen sections; in a setting added
// after them, what a project that does not name it is read with (an empty
// file is such a project).
TJobSettings ChangedInTodaysSections() {
  // Reading the empty text first fills in the settings of later sections; the loop then copies
  // over the ones of the fourteen sections through pointers to members. A section added to the
  // table therefore needs no change here.
  const TJobSettings changed = Changed();
  TJobSettings s;
  Read("", s);
  // The count is fixed on purpose: taking the whole table would let a new section slip into what
  // counts as today's layout. The table must hold at least fourteen sections for first(14) to be
  // valid, and their order matters.
  for (const ProjectSection& section : std::span(kProjectSections).first(14)) {
    // A list section has one list and is copied whole; the others name their lines one by one.
    // Anything that is not a switch is copied as text, maxlev included, because the record keeps
    // it as typed.
    if (section.IsList()) s.*ListMember(section.list) = changed.*ListMember(section.list);
    for (Setting line : section.lines) {
      if (KindOf(line) == SettingKind::kSwitch)
        s.*SwitchMember(line) = changed.*SwitchMember(line);
      else
        s.*TextMember(line) = changed.*TextMember(line);
    }
  }
  return s;
}

// A project of today's layout, written out here, with every value away from
// its default: each arrives in its own setting, and the writer starts its
// file with the same bytes. A value appended to a fixed section fails this:
// that section would take the next header for its new value, and the values
// of the next section would be lost. A section after the last one, where a
// new value goes, is ignored by this reader, as by any older one.
TEST(ReadProjectTest, EveryValueOfTodaysLayoutArrivesAndAFixedSectionNeverGrows) {
  // Values stand in the order the reader expects them. The seven lines of [tree], for example, are
  // subdir, list4dir0, list4dir1, skipempty, tagscomm, tagscomm1 and maxlev, so "1", "0", "1",
  // "0", "1", "1", "7" gives the values of Changed().
  const std::string file = CrLfLines({
      "[tree]", "1", "0", "1", "0", "1", "1", "7",                        //
      "[source]", "C:\\music",                                            //
      "[target]", "C:\\list.txt", "index.html", "0", "0", "1", "0", "--",  //
      "[counter]", "10", "-2", "0", "1",                                  //
      "[slash]", "0", "1", "1",                                           //
      "[filecut]", "<a>", "</a>",                                         //
      "[dirpattern]", "<PATH>",                                           //
      "[filepattern]", "<NAME>.<EXT>", "  <NAME>",                        //
      "[replace0]", "01: a", "[replace1]", "01: b",                       //
      "[include]", "*.mp3", "[exclude]", "tmp",                           //
      "[title]", "<html>", "[footer]", "</html>",
  });
  const TJobSettings expected = ChangedInTodaysSections();
  // A prefix is compared, not the whole text, because the writer may put later sections after
  // [footer].
  EXPECT_TRUE(Written(expected).starts_with(file)) << Written(expected);
  // The second round appends an unknown section. Its header begins with a bracket and so ends the
  // [footer] list; without that, "1" would become a footer entry. The "1" and the "[x" are then
  // skipped as lines that name no section.
  for (const std::string& newer : {std::string(), CrLfLines({"[newvalues]", "1", "[x"})}) {
    TJobSettings settings;
    Read(file + newer, settings);
    EXPECT_TRUE(settings == expected) << "with " << newer.size() << " bytes of a newer section";
  }
}

struct LoadCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters and digits, as GoogleTest demands.
  const char* name;
  std::string text;
  std::function<void(TJobSettings&)> change;  // what loading does to Changed()
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadCase. It keeps the printed parameter down to a name, where the text may run to hundreds of
// thousands of characters.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, GivesTheExpectedSettings) {
  // Both records begin as Changed() rather than fresh, so a value that should be switched off or
  // emptied has to be written by the load; on a fresh record it might be right by chance.
  TJobSettings settings = Changed();
  Read(GetParam().text, settings);
  TJobSettings expected = Changed();
  GetParam().change(expected);
  EXPECT_EQ(Written(settings), Written(expected));  // shows which line differs
  EXPECT_TRUE(settings == expected);
}

// Shows that lines are not cut at some buffer size. It serves as a list entry, as the tail of a
// would-be header and as the tail of a switch text.
const std::string kLongEntry(200'000, 'x');

// The lambdas name just the settings that end up different from Changed(), so a value in the text
// that equals Changed() does not appear in them. The cases near the end cover the line rules: LF
// ends a line if no CR occurs before the first byte 26, otherwise it is an ordinary character, and
// byte 26 ends the data.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    testing::Values(
        LoadCase{"DefaultFileRestoresEverySettingAndEmptiesEveryList", kDefaultFile,
                 [](TJobSettings& s) { s = TJobSettings{}; }},
        LoadCase{"OnlySourceChangesStartfromAlone", CrLfLines({"[source]", "D:\\pics"}),
                 [](TJobSettings& s) { s.startfrom = "D:\\pics"; }},
        LoadCase{"SourceAsLastLineIsIgnored", "[source]",
                 [](TJobSettings&) {}},
        LoadCase{"SectionsInAnyOrderLastOccurrenceWins",
                 CrLfLines({"[filepattern]", "a", "b", "[counter]", "5", "3", "1", "0", "[source]",
                        "X:", "[filepattern]", "c", "[source]", "Y:"}),
                 [](TJobSettings& s) {
                   // The second [filepattern] empties the list before filling it, so "a" and "b"
                   // are gone and "c" is alone. The second [source] overwrites "X:" in the same
                   // way.
                   s.filebox1 = {"c"};
                   s.cntstart = "5";
                   s.cntstep = "3";
                   s.cntall = true;
                   s.cntdir = false;
                   s.startfrom = "Y:";
                 }},
        LoadCase{"SixLineTreeKeepsMaxlev",
                 CrLfLines({"[tree]", "0", "1", "0", "1", "0", "0", "[source]", "E:"}),
                 [](TJobSettings& s) {
                   // "[source]" stands where the seventh value would. Because it holds a bracket
                   // it is not taken as maxlev, which stays "7", but is read again as a header, so
                   // "E:" still reaches startfrom.
                   s.subdir = false;
                   s.list4dir0 = true;
                   s.list4dir1 = false;
                   s.skipempty = true;
                   s.tagscomm = s.tagscomm1 = false;
                   s.startfrom = "E:";
                 }},
        LoadCase{"SeventhTreeLineWithABracketAnywhereIsTheNextLine",
                 CrLfLines({"[tree]", "1", "0", "1", "1", "1", "1", "a[b", "[source]", "E:"}),
                 [](TJobSettings& s) {
                   // "a[b" is neither stored as maxlev nor checked as a number, although it is no
                   // header either. It goes back to the search for headers, matches none and is
                   // skipped. Of the six switches before it, skipempty alone differs from
                   // Changed().
                   s.skipempty = true;
                   s.startfrom = "E:";
                 }},
        LoadCase{"SixLineTreeBeforeAListHeaderAtTheEnd",
                 CrLfLines({"[tree]", "1", "0", "1", "1", "1", "1", "[footer]"}),
                 [](TJobSettings& s) {
                   // The line handed back from the seventh place works as a full header even at
                   // the end of the file: it empties its list.
                   s.skipempty = true;
                   s.footermemo.clear();
                 }},
        LoadCase{"HeaderInAnotherCaseIsSkippedLineByLine",
                 CrLfLines({"[Source]", "[slash]", "1", "0", "0", "[SOURCE]", "Q:"}),
                 [](TJobSettings& s) {
                   // "[Source]" matches no section, so just that one line is skipped and "[slash]"
                   // is still seen as a header. Were the line after an unknown header dropped as
                   // its value, the slash settings would be lost.
                   s.slash1 = true;
                   s.slash2 = false;
                   s.doubleslash = false;
                 }},
        LoadCase{"HeadersAreNotTrimmed", CrLfLines({"[source] ", "A:", " [source]", "B:"}),
                 [](TJobSettings&) {}},
        LoadCase{"UnknownLinesAreSkipped",
                 CrLfLines({"", "junk", "[filepatter]", "[filepattern]]", "[source]", "Z:"}),
                 [](TJobSettings& s) { s.startfrom = "Z:"; }},
        LoadCase{"FixedValuesAreTakenAsTheyAre",
                 CrLfLines({"[source]", "[footer]", "[filecut]", " [", "] "}),
                 [](TJobSettings& s) {
                   // A fixed section takes its lines without looking for brackets. "[footer]"
                   // therefore becomes startfrom, and the footer list is not emptied.
                   s.startfrom = "[footer]";
                   s.cutstart = " [";
                   s.cutend = "] ";
                 }},
        LoadCase{"EntryEndingInBracketEndsTheListAndLaterEntriesAreLost",
                 CrLfLines({"[filepattern]", "a", "<NAME> [<EXT>]", "b", "[include]", "*.txt"}),
                 [](TJobSettings& s) {
                   // "<NAME> [<EXT>]" ends with a closing bracket, which ends a list just as a
                   // header does. It names no section, so it and the "b" after it are skipped
                   // until "[include]" is found.
                   s.filebox1 = {"a"};
                   s.mask1box = {"*.txt"};
                 }},
        LoadCase{"EntryStartingWithBracketEndsTheList",
                 CrLfLines({"[dirpattern]", "a", "[b", "c", "[exclude]", "e"}),
                 [](TJobSettings& s) {
                   // An opening bracket in first place is enough to end the list, with no closing
                   // one needed; "[b" and "c" are both dropped.
                   s.dirbox1 = {"a"};
                   s.excl1box = {"e"};
                 }},
        LoadCase{"EmptyLineInAListIsAnEntry",
                 CrLfLines({"[exclude]", "a", "", "b", "", "[title]", "t"}),
                 [](TJobSettings& s) {
                   // The empty line right before "[title]" counts too, so the list has four
                   // entries, two of them empty.
                   s.excl1box = {"a", "", "b", ""};
                   s.titlememo = {"t"};
                 }},
        LoadCase{"ListHeaderAsLastLineEmptiesTheList", CrLfLines({"[title]", "t", "[footer]"}),
                 [](TJobSettings& s) {
                   // The list is emptied on its header, before an entry is looked for, so a header
                   // with nothing after it still has an effect.
                   s.titlememo = {"t"};
                   s.footermemo.clear();
                 }},
        LoadCase{"ListHeaderAsOnlyLineEmptiesTheList", "[replace1]",
                 [](TJobSettings& s) { s.repl1box.clear(); }},
        LoadCase{"LastListKeepsItsLastEntryWithOrWithoutLineEnd",
                 CrLfLines({"[include]", "*.a"}) + "[replace0]\r\n01: x\r\n01: y",
                 [](TJobSettings& s) {
                   // "01: y" has no line end after it and is still a whole entry.
                   s.mask1box = {"*.a"};
                   s.repl0box = {"01: x", "01: y"};
                 }},
        LoadCase{"LongEntriesStayWhole",
                 CrLfLines({"[title]", kLongEntry, "[footer]", "[" + kLongEntry, "f"}),
                 [](TJobSettings& s) {
                   // The second long line starts with "[", so despite its length it ends the
                   // footer list at once, and "f" is skipped with it.
                   s.titlememo = {kLongEntry};
                   s.footermemo.clear();
                 }},
        LoadCase{"LongLinesAreNoHeaders",
                 CrLfLines({"[source]" + kLongEntry, "[footer]" + std::string(6, ' '), "X:"}),
                 [](TJobSettings&) {}},
        LoadCase{"BothListChoicesOnLeavesTheLaterOne",
                 CrLfLines({"[tree]", "0", "1", "1", "1", "0", "0", "3"}),
                 [](TJobSettings& s) {
                   // The lines are applied one after the other: list4dir0 goes on, then list4dir1
                   // goes on and turns it off. The later line wins, whatever the record held
                   // before.
                   s.subdir = false;
                   s.list4dir0 = false;
                   s.list4dir1 = true;
                   s.skipempty = true;
                   s.tagscomm = s.tagscomm1 = false;
                   s.maxlev = "3";
                 }},
        LoadCase{"BothListChoicesOffLeavesNone",
                 CrLfLines({"[tree]", "1", "0", "0", "0", "1", "1", "+12"}),
                 [](TJobSettings& s) {
                   // Switching a button off does not switch its neighbour on, so a group may end
                   // with none. "+12" passes the number check and is kept with its sign.
                   s.list4dir1 = false;
                   s.maxlev = "+12";
                 }},
        LoadCase{"RadioGroupsTakeEachButtonInFileOrder",
                 CrLfLines({"[target]", "s", "b", "1", "1", "0", "1", " ", "[slash]", "1", "1",
                        "0"}),
                 [](TJobSettings& s) {
                   // In the indent group ind_space goes on and puts out the ind_tab of Changed(),
                   // then ind_user goes on and puts out ind_space. In [slash] the second "1"
                   // likewise leaves slash2 as the one that is on.
                   s.singlename = "s";
                   s.basename = "b";
                   s.indent = true;
                   s.ind_space = false;
                   s.ind_tab = false;
                   s.ind_user = true;
                   s.ind_text = " ";
                   s.slash1 = false;
                   s.slash2 = true;
                   s.doubleslash = false;
                 }},
        LoadCase{"TagscommFollowsTheTagscomm1Line",
                 CrLfLines({"[tree]", "1", "0", "1", "0", "1", "0", "7"}),
                 [](TJobSettings& s) { s.tagscomm = s.tagscomm1 = false; }},
        LoadCase{"TagscommLineAloneDoesNotDecide",
                 CrLfLines({"[tree]", "1", "0", "1", "0", "0", "1", "7"}),
                 [](TJobSettings&) {}},
        LoadCase{"FileEndingAfterCntstartEmptiesTheRest", CrLfLines({"[counter]", "42"}),
                 [](TJobSettings& s) {
                   // Values missing at the end of the file read as empty text instead of keeping
                   // the old ones. An empty text is not "1", so both switches go off.
                   s.cntstart = "42";
                   s.cntstep = "";
                   s.cntall = false;
                   s.cntdir = false;
                 }},
        LoadCase{"FileWithoutCrReadsItsLfsAsLineEnds",
                 "[source]\nD:\\x\n[title]\n{\"files\":[\n\n[filepattern]\n"
                 "{\"name\":\"<NAME>\"},\n[footer]\n]}\n",
                 [](TJobSettings& s) {
                   // The JSON pieces survive as entries because the bracket rule looks at one end
                   // each: "[" counts in first place and "]" in last. Here "[" comes last and "]"
                   // first.
                   s.startfrom = "D:\\x";
                   s.titlememo = {"{\"files\":[", ""};
                   s.filebox1 = {"{\"name\":\"<NAME>\"},"};
                   s.footermemo = {"]}"};
                 }},
        LoadCase{"FileWithoutCrAndWithoutFinalLf", "[exclude]\na\nb",
                 [](TJobSettings& s) { s.excl1box = {"a", "b"}; }},
        LoadCase{"AnyCrKeepsLfAnOrdinaryCharacter", "[source]\nD:\\x\n[footer]\r",
                 [](TJobSettings&) {}},
        LoadCase{"CrAfterByte26StillCountsForNothing", "[source]\nD:\\y\032\r\n",
                 [](TJobSettings& s) { s.startfrom = "D:\\y"; }},
        LoadCase{"LfInsideALineIsACharacter", "[source]\r\nD:\\a\nb\r\n",
                 [](TJobSettings& s) { s.startfrom = "D:\\a\nb"; }},
        LoadCase{"Byte26EndsTheData",
                 CrLfLines({"[source]", "A:\032B", "[basename]"}) + CrLfLines({"[footer]"}),
                 [](TJobSettings& s) { s.startfrom = "A:"; }},
        LoadCase{"Byte26AfterALineEnd",
                 CrLfLines({"[exclude]", "x"}) + "\x1a" + CrLfLines({"y", "[footer]"}),
                 [](TJobSettings& s) { s.excl1box = {"x"}; }},
        LoadCase{"NoFinalLineEnd", "[slash]\r\n1\r\n0\r\n1",
                 [](TJobSettings& s) {
                   // The last "1" is read although the text ends right behind it; doubleslash is
                   // on in Changed() already, so it needs no line here.
                   s.slash1 = true;
                   s.slash2 = false;
                 }},
        LoadCase{"EmptyFileChangesNothing", "", [](TJobSettings&) {}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// Near misses such as "01", "1 " and a "1" followed by a very long tail must all read as off: the
// whole line is compared, not its start or its numeric value.
TEST(ReadProjectTest, OnlyTheExactTextOneIsOn) {
  const struct {
    std::string text;
    bool on;
  } cases[] = {
      {"1", true},   {"0", false},  {"", false},  {" 1", false}, {"1 ", false},
      {"01", false}, {"11", false}, {"2", false}, {"on", false}, {"1" + kLongEntry, false}};
  for (const auto& c : cases) {
    // Cut short so that the long case does not flood the failure message.
    SCOPED_TRACE(c.text.substr(0, 8));
    TJobSettings settings;
    Read(CrLfLines({"[slash]", "1", "0", c.text, "[footer]"}), settings);
    EXPECT_EQ(settings.doubleslash, c.on);
    // Changed() has doubleslash on, so here an off value has to be written actively.
    TJobSettings off = Changed();
    Read(CrLfLines({"[slash]", "1", "0", c.text, "[footer]"}), off);
    EXPECT_EQ(off.doubleslash, c.on);
  }
}

// Unlike a seventh line with a bracket, a seventh line that is no number ends the load with an
// error. An empty text, a leading space and 2147483648, one more than a signed 32-bit integer
// holds, are all refused.
TEST(ReadProjectTest, MaxlevThatIsNoNumberStopsLoadingThere) {
  const struct {
    std::string text;
    std::string maxlev;
  } cases[] = {
      {CrLfLines({"[tree]", "1", "0", "1", "0", "0", "0", "abc", "[source]", "X:"}), "abc"},
      {CrLfLines({"[tree]", "1", "0", "1", "0", "0", "0", "", "[source]", "X:"}), ""},
      {CrLfLines({"[tree]", "1", "0", "1", "0", "0", "0", " 5", "[source]", "X:"}), " 5"},
      {CrLfLines({"[tree]", "1", "0", "1", "0", "0", "0", "2147483648", "[source]", "X:"}),
       "2147483648"},
      // Six lines at the very end: the seventh reads as empty.
      {CrLfLines({"[tree]", "1", "0", "1", "0", "0", "0"}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxlev);
    TJobSettings settings = Changed();
    try {
      Read(c.text, settings);
      ADD_FAILURE() << "no error";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + c.maxlev + "' is not a valid integer value");
    }
    TJobSettings expected = Changed();
    // The six switches come before maxlev in the file and are in force when the error is thrown.
    // Of these, just the tagscomm pair differs from Changed(); the two list4dir lines restate what
    // it holds.
    expected.list4dir0 = false;
    expected.list4dir1 = true;
    expected.tagscomm = expected.tagscomm1 = false;
    expected.maxlev = c.maxlev;         // applied before the check
    EXPECT_TRUE(settings == expected);  // startfrom untouched: the rest is not read
  }
}

// A project holding more file or directory templates than any tree has
// levels is refused at the first one too many; as many as the limit load.
TEST(ReadProjectTest, TemplatesPastTheLimitAreRefused) {
  for (const char* header : {"[filepattern]", "[dirpattern]"}) {
    SCOPED_TRACE(header);
    // Builds a text with `count` entries under the header being tested, closed by another section
    // so that the end of the list is not also the end of the file.
    const auto project = [&](size_t count) {
      std::string text = std::string(header) + "\r\n";
      for (size_t i = 0; i < count; ++i) text += "<NAME>\r\n";
      return text + "[footer]\r\n";
    };
    TJobSettings settings;
    // Exactly the limit must load and one more must fail, so a bound that is off by one shows in
    // either direction.
    Read(project(kMaxLevelTemplates), settings);
    EXPECT_EQ(std::string(header) == "[filepattern]" ? settings.filebox1.size()
                                                     : settings.dirbox1.size(),
              kMaxLevelTemplates);
    try {
      Read(project(kMaxLevelTemplates + 1), settings);
      ADD_FAILURE() << "no error";
    } catch (const TooManyTemplatesError& e) {
      // The number is spelled out instead of built from kMaxLevelTemplates, so this pins the
      // wording a user sees; the text has to be adapted if it changes.
      EXPECT_EQ(std::string(e.what()),
                std::string("A project with more than 10000 ") +
                    (std::string(header) == "[filepattern]" ? "file" : "directory") +
                    " templates cannot be loaded");
    }
  }
}

// Records every call, to show what a window's controls receive and when.
class RecordingSink : public ProjectSink {
 public:
  // Calls become short strings whose sign tells them apart: "subdir on", "maxlev =-4", "mask1box
  // clear", "mask1box +*.a". One ordered list holds them all, so the order across different
  // settings can be compared.
  void SetSwitch(Setting s, bool on) override { Add(s, on ? "on" : "off"); }
  void SetText(Setting s, const std::string& text) override { Add(s, "=" + text); }
  void ClearList(Setting s) override { Add(s, "clear"); }
  void AppendToList(Setting s, const std::string& entry) override { Add(s, "+" + entry); }
  // Carries the converted number, where SetText carries maxlev as it was typed, so it gets a label
  // of its own.
  void SetMaxlevud(int32_t position) override {
    calls.push_back("maxlevud " + std::to_string(position));
  }
  std::vector<std::string> calls;

 private:
  void Add(Setting s, const std::string& what) {
    calls.push_back(std::string(NameOf(s)) + " " + what);
  }
};

// The input repeats [include] with no entries, which must give a second clear, and breaks off
// before cntdir, which must still arrive as off.
TEST(ReadProjectTest, HandsValuesToTheSinkInFileOrder) {
  TextReader in = ReaderOf(CrLfLines({"[include]", "*.a", "[tree]", "1", "0", "1", "1", "1", "0",
                                      "-4", "[include]", "[counter]", "1", "2", "0"}));
  RecordingSink sink;
  ReadProject(in, sink);
  // The two tagscomm lines arrive as they stand, one on and one off, so making them equal is left
  // to the receiver. The text of maxlev comes before its number; that is why a refused maxlev is
  // nevertheless found in the record.
  const std::vector<std::string> expected = {
      "crlf on",  // before the file: what a project that does not name it gets
      "valuefor =plain", "entrysep =", "datefmt =%Y-%m-%d %H:%M:%S", "subfolderline =",
      "order =name", "orderdesc off", "thumbsize =200", "dirlines on",
      "mask1box clear", "mask1box +*.a", "subdir on",     "list4dir0 off", "list4dir1 on",
      "skipempty on",   "tagscomm on",   "tagscomm1 off", "maxlev =-4",    "maxlevud -4",
      "mask1box clear", "cntstart =1",   "cntstep =2",    "cntall off",    "cntdir off"};
  EXPECT_EQ(sink.calls, expected);
}

TEST(ReadProjectTest, ReadFailureStopsAndKeepsWhatWasApplied) {
  const std::string bytes = CrLfLines({"[source]", "A:", "[include]", "*.x"});
  MemoryFileSystem fs;
  fs.AddFile("T:\\p.cxl", bytes);
  // The failure is placed right after the last byte, so all lines are delivered and the error
  // takes the place of the end of the file. The reader must report it and not treat it as a normal
  // end.
  fs.FailReadsAfter("T:\\p.cxl", static_cast<int64_t>(bytes.size()), 5);
  std::unique_ptr<TextReader> in = fs.OpenText("T:\\p.cxl");
  TJobSettings settings = Changed();
  SettingsSink sink(settings);
  try {
    ReadProject(*in, sink);
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "File access denied");
  }
  EXPECT_EQ(settings.startfrom, "A:");
  // The old "*.mp3" is gone and the new entry is in: a failed load is not rolled back.
  EXPECT_EQ(settings.mask1box, TextList{"*.x"});
}

// Radio groups with at most one button on, tagscomm equal to tagscomm1, and
// texts that a line can hold: those records load back as they were written.
class RecordMaker {
 public:
  // The same seed repeats the same records with a given standard library; the distributions used
  // below may give other values with another one.
  explicit RecordMaker(uint32_t seed) : rng_(seed) {}

  // Draws from a space limited to what a file can carry unchanged, so a difference after loading
  // is a fault and not an expected loss.
  TJobSettings Make() {
    TJobSettings s;
    for (std::string* text : {&s.startfrom, &s.singlename, &s.basename, &s.ind_text, &s.cntstart,
                              &s.cntstep, &s.cutstart, &s.cutend})
      *text = Text();
    s.maxlev = Number();
    for (bool* flag : {&s.subdir, &s.skipempty, &s.indent, &s.doubleslash}) *flag = Coin();
    // One draw for both, because loading sets tagscomm from the tagscomm1 line and an unequal pair
    // would come back equal.
    s.tagscomm = s.tagscomm1 = Coin();
    OneOrNone({&s.list4dir0, &s.list4dir1});
    OneOrNone({&s.ind_space, &s.ind_tab, &s.ind_user});
    OneOrNone({&s.cntall, &s.cntdir});
    OneOrNone({&s.slash1, &s.slash2});
    static const char* const kForms[] = {"plain", "html", "xml", "json", "csv"};
    s.valuefor = kForms[Below(std::size(kForms))];
    // The extra coin makes the empty text frequent, so that records with and without a separator
    // are both well covered.
    s.entrysep = Coin() ? Text() : "";
    s.subfolderline = Coin() ? Text() : "";
    for (TextList* list : {&s.dirbox1, &s.filebox1, &s.repl0box, &s.repl1box, &s.mask1box,
                           &s.excl1box, &s.titlememo, &s.footermemo}) {
      // Zero to four entries, so empty lists occur as well.
      list->resize(Below(5));
      for (std::string& entry : *list) {
        // Draws again while the entry would end its own list, by the same test the loader applies.
        // The single texts above need no such filter, since a fixed line is taken with whatever
        // brackets it has.
        do entry = Text();
        while (!entry.empty() && (entry.front() == '[' || entry.back() == ']'));
      }
    }
    return s;
  }

 private:
  // Gives 0 to n - 1. `n` must not be 0, or n - 1 would wrap around to the largest size_t.
  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
  bool Coin() { return Below(2) == 1; }

  // Any bytes but CR and 26 (which end a line and the data), with the
  // characters of the format over-represented.
  std::string Text() {
    static const std::string kFormatChars = "[]10 \n\t\\:.<>";
    // Zero to eleven characters; the blanks are placeholders that the loop replaces. LF may occur
    // inside, as the CRs of a written file make it an ordinary character.
    std::string text(Below(12), ' ');
    for (char& c : text) {
      if (Coin()) {
        c = kFormatChars[Below(kFormatChars.size())];
      } else {
        do c = static_cast<char>(Below(256));
        while (c == '\r' || c == 26);
      }
    }
    return text;
  }

  // A whole number as a user could type it: "7", "-12", "+003".
  std::string Number() {
    // At most two extra zeros and a value up to 999, so the number check always passes. Sign "+",
    // two zeros and 3 give "+003", which has to come back as typed and not as "3".
    static const char* const kSigns[] = {"", "+", "-"};
    return kSigns[Below(3)] + std::string(Below(3), '0') + std::to_string(Below(1000));
  }

  // For a pair the draw is 0, 1 or 2: 0 and 1 turn on that flag and turn off the other, while 2
  // matches no index and leaves both off.
  void OneOrNone(std::initializer_list<bool*> group) {
    const size_t on = Below(group.size() + 1);  // group.size() means none
    size_t i = 0;
    for (bool* flag : group) *flag = (i++ == on);
  }

  std::mt19937 rng_;
};

TEST(ReadProjectTest, WrittenRecordsLoadBackEqual) {
  RecordMaker maker(20240517);
  for (int i = 0; i < 300; ++i) {
    // Two records are drawn per round, one to write and an unrelated one to load over, so values
    // left behind from the target would show.
    const TJobSettings record = maker.Make();
    TJobSettings loaded = maker.Make();  // loading overwrites whatever was there
    const std::string file = Written(record);
    Read(file, loaded);
    // Stops at the first bad record and names its index. The texts come first because they show
    // where the two differ.
    ASSERT_EQ(Written(loaded), file) << "record " << i;
    ASSERT_TRUE(loaded == record) << "record " << i;
  }
}

TEST(ReadProjectTest, SectionsBeyondTheLayoutRoundTripAndAProjectWithoutThemGetsTheOldBehaviour) {
  TJobSettings json;
  json.crlf = true;  // as a project without [lineend] reads
  json.valuefor = "json";
  json.entrysep = ",";
  json.titlememo = {"{\"files\":["};
  json.footermemo = {"]}"};
  const std::string file = Written(json);
  // Pins the place of the new sections as well as their content: they follow [footer], the last of
  // the fourteen, so the older part of the file keeps its layout.
  EXPECT_NE(file.find("[footer]\r\n]}\r\n[values]\r\njson\r\n[entrysep]\r\n,\r\n"),
            std::string::npos);
  TJobSettings loaded;
  Read(file, loaded);
  EXPECT_TRUE(loaded == json);

  // A project of the older program names neither: it loads as plain values
  // with no separator, whatever the job held before.
  Read(Written(TJobSettings{}), loaded);
  EXPECT_EQ(loaded.valuefor, "plain");
  EXPECT_EQ(loaded.entrysep, "");
  // Confirms the premise of the step above: a default record is written without a [values]
  // section.
  EXPECT_EQ(Written(TJobSettings{}).find("[values]"), std::string::npos);
}

// Files on disk, through the POSIX file system with drive T: on a fresh
// temporary directory.
class ProjectFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the real
    // name can be taken from `pattern` only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "cxlXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Maps drive T: to the folder, so "T:\\p.cxl" in a test is the file p.cxl in dir_.
    fs_ = std::make_unique<PosixFileSystem>(DriveMap("T=" + dir_.string()), CodePage("WINDOWS-1251"));
  }
  void TearDown() override {
    // Deleting entries takes write and search permission on the folder holding them, so the owner
    // gets these back first. Subfolders are not changed; one left read-only can still be removed
    // if it is empty.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
  }

  // Opened in binary mode to compare exact line ends. A file that cannot be opened gives an empty
  // string.
  std::string Bytes(const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
  std::unique_ptr<PosixFileSystem> fs_;
};

TEST_F(ProjectFileTest, SavedFileHoldsTheWrittenBytesAndLoadsBack) {
  SaveProject(*fs_, Changed(), "T:\\p.cxl");
  EXPECT_EQ(Bytes("p.cxl"), Written(Changed()));
  // Saved over the first file, so the comparison below also fails if something of the longer or
  // shorter old content remains.
  SaveProject(*fs_, TJobSettings{}, "T:\\p.cxl");  // replaces the file
  EXPECT_EQ(Bytes("p.cxl"), kDefaultFile);
  TJobSettings settings = Changed();
  LoadProject(*fs_, "T:\\p.cxl", settings);
  EXPECT_TRUE(settings == TJobSettings{});
}

TEST_F(ProjectFileTest, LoadFailuresGiveTheIoErrorText) {
  std::filesystem::create_directory(dir_ / "sub");
  // Neither a FIFO nor a device is waited for or read; nor a file of more
  // than 16 MiB (sparse here).
  ASSERT_EQ(::mkfifo((dir_ / "fifo.cxl").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir_ / "zero.cxl");
  std::ofstream(dir_ / "big.cxl").close();
  // One byte over the limit, the smallest size that must be refused.
  std::filesystem::resize_file(dir_ / "big.cxl", kMaxProjectBytes + 1);
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"T:\\missing.cxl", "File not found"},
      {"T:\\nodir\\p.cxl", "Invalid filename"},
      {"T:\\sub", "A folder, not a regular file"},
      {"T:\\fifo.cxl", "A FIFO, not a regular file"},
      {"T:\\zero.cxl", "A device, not a regular file"},
      {"T:\\big.cxl", "A project file larger than 16 MiB cannot be loaded"},
  };
  // The code page is found before a project is read: the size counts there too.
  EXPECT_THROW(ProjectText(*fs_->OpenText("T:\\big.cxl")), ProjectTooLargeError);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJobSettings settings = Changed();
    try {
      LoadProject(*fs_, c.name, settings);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      // Caught as Error so that one loop can cover both the file failures and the refusal by size.
      EXPECT_STREQ(e.what(), c.message);
    }
    // These failures come before the first line is read, so unlike an error in mid-file they leave
    // the record as it was.
    EXPECT_TRUE(settings == Changed());
  }
}

// Saving does not create missing folders: a path through "nodir" fails just as an unmapped drive
// does.
TEST_F(ProjectFileTest, SaveFailuresGiveTheIoErrorText) {
  std::filesystem::create_directory(dir_ / "sub");
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"T:\\sub", "A folder, not a regular file"},  // a directory in the way
      {"T:\\nodir\\p.cxl", "Invalid filename"},
      {"Q:\\p.cxl", "Invalid filename"},  // no such drive
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      SaveProject(*fs_, Changed(), c.name);
      ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Permission bits do not hold back root, so the save runs as an unprivileged user; otherwise the
// test would fail wherever the suite runs as root.
TEST_F(ProjectFileTest, SaveIntoReadOnlyFolderIsAccessDenied) {
  std::filesystem::create_directory(dir_ / "ro");
  // Everyone may enter the folders; nobody may write into "ro".
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  // Entering and listing stay allowed, so the refusal comes from creating the file and not from
  // reaching the folder.
  ASSERT_EQ(::chmod((dir_ / "ro").c_str(), 0555), 0);
  ExpectAsUnprivilegedUser([&] {
    try {
      // Getting past this call means that the save was not refused, which counts as failure.
      SaveProject(*fs_, Changed(), "T:\\ro\\p.cxl");
      return false;
    } catch (const IoError& e) {
      // Besides the message, no file may be left behind under the target name.
      return std::string(e.what()) == "File access denied" &&
             !std::filesystem::exists(dir_ / "ro" / "p.cxl");
    }
  });
}

}  // namespace
}  // namespace catalix
