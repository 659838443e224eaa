/*
 * Checks the parser of the command line by giving ParseRunOptions whole argument lists and
 * comparing the fields it fills, the order of the settings, or the exact error text. Most tests
 * loop over a table of cases, so a new case is usually one more row. The expected errors are
 * English, so they match only while the messages come out in that language. The last test looks at
 * the option table itself, on whose unique names the parser's lookups rely.
 */
#include "cli/run_options.h"

#include <gtest/gtest.h>

#include "generator/file_order.h"

#include <set>

namespace catalix {
namespace {

using Args = std::vector<std::string>;

TEST(RunOptionsTest, AcceptsOptionsInAnyOrderAndBothValueForms) {
  std::string error;
  // --source comes twice, once in each value form, and the later "/other" must win. The project
  // stands between options to show that operands need no fixed place.
  const auto o = ParseRunOptions(
      {"--quiet", "--source", "/music", "job.cxl", "--output=/tmp/l.txt", "--save", "s.cxl",
       "--no-run", "--source=/other", "--drives", "M=/media", "--codepage=KOI8-R"},
      error);
  // ASSERT rather than EXPECT, because the lines below dereference the result.
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->project, "job.cxl");
  EXPECT_EQ(o->source, "/other");
  EXPECT_EQ(o->output, "/tmp/l.txt");
  EXPECT_EQ(o->save, "s.cxl");
  EXPECT_EQ(o->drives, "M=/media");
  EXPECT_EQ(o->codepage, "KOI8-R");
  EXPECT_TRUE(o->no_run && o->quiet && !o->help);
  // Without --jobs the field must stay unset rather than get a default, since nullopt leaves the
  // choice to the run.
  EXPECT_FALSE(o->jobs);

  // Each spelling must give 3: the fourth has -j override an earlier --jobs 5, and the last puts
  // the value behind a flag in one group.
  for (const Args& args :
       {Args{"-j", "3", "a.cxl"}, Args{"-j3", "a.cxl"}, Args{"--jobs=3", "a.cxl"},
        Args{"--jobs", "5", "-j", "3", "a.cxl"}, Args{"-qj3", "a.cxl"}}) {
    const auto jobs = ParseRunOptions(args, error);
    ASSERT_TRUE(jobs) << error;
    EXPECT_EQ(jobs->jobs, 3);
  }

  // "--" only stops the reading of options; an operand after it is still sorted by its ending, so
  // "--odd.cxl" becomes the project.
  const auto dashed = ParseRunOptions({"--", "--odd.cxl"}, error);
  ASSERT_TRUE(dashed);
  EXPECT_EQ(dashed->project, "--odd.cxl");
  // Neither --help nor --version needs a project or directory beside it.
  const auto help = ParseRunOptions({"--help"}, error);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->help);
  const auto version = ParseRunOptions({"--version"}, error);
  ASSERT_TRUE(version);
  EXPECT_TRUE(version->version && !version->help);
}

// Operands: one ending in .cxl (any case) is the project, any other the
// directory; --project names a project of any name.
TEST(RunOptionsTest, OperandsAreTheProjectAndTheDirectory) {
  // In the row with "-p", job.txt has to be named by the option: as an operand it would be taken
  // for the directory, and "/music" would then be one too many.
  static const struct {
    Args args;
    std::optional<std::string> project;
    std::optional<std::string> source;
  } cases[] = {
      {{"job.cxl"}, "job.cxl", std::nullopt},
      {{"/music", "JOB.CXL"}, "JOB.CXL", "/music"},
      {{"job.cxl", "/music"}, "job.cxl", "/music"},
      {{"-p", "job.txt", "/music"}, "job.txt", "/music"},
      {{"/music"}, std::nullopt, "/music"},
      {{"--", "-dir"}, std::nullopt, "-dir"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto o = ParseRunOptions(c.args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->project, c.project) << c.args.back();
    EXPECT_EQ(o->source, c.source) << c.args.back();
  }
}

// Every setting option becomes control-name values in command-line order.
TEST(RunOptionsTest, SettingOptionsBecomeSettingValuesInOrder) {
  std::string error;
  // Mixes separate, joined and "=" values. "--set=mask1box=" is split twice: the parser cuts at
  // the first "=", leaving "mask1box=", and Set cuts that into the name and an empty value.
  const auto o = ParseRunOptions({"-f",       "<NAME>", "--set",        "filebox1=<EXT>",
                                  "-d<PATH>", "-t",     "top",          "--footer=end",
                                  "-i",       "*.mp3",  "-x",           "tmp",
                                  "-r",       "-e",     "index.txt",    "--set",
                                  "maxlev=2", "--set",  "ind_text=a=b", "--set=mask1box=",
                                  "--tree",   "-O",     "track",        "--reverse",
                                  "--order=size", "-R", "/d"},
                                 error);
  ASSERT_TRUE(o) << error;
  std::vector<std::pair<std::string, std::string>> got;
  for (const SettingValue& v : o->settings) got.emplace_back(NameOf(v.setting), v.value);
  // Nothing is merged or dropped. subdir appears three times, from -r, -e and --tree, and both
  // orders stay in the list, "track" before "size".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"filebox1", "<NAME>"}, {"filebox1", "<EXT>"},     {"dirbox1", "<PATH>"},
      {"titlememo", "top"},   {"footermemo", "end"},     {"mask1box", "*.mp3"},
      {"excl1box", "tmp"},    {"subdir", "1"},           {"subdir", "1"},
      {"list4dir1", "1"},     {"basename", "index.txt"}, {"maxlev", "2"},
      {"ind_text", "a=b"},    {"mask1box", ""},          {"subdir", "1"},
      {"order", "track"},     {"orderdesc", "1"},        {"order", "size"},
      {"orderdesc", "1"},
  };
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(o->project);

  // --order takes every value of the setting, and its help line names each.
  std::string_view order_help;
  // If the table had no such row, order_help would stay empty and the search for each name below
  // would fail.
  for (const OptionInfo& option : Options())
    if (option.id == OptionId::kOrder) order_help = option.help;
  for (const std::string_view name : kFileOrderNames) {
    const auto ordered = ParseRunOptions({"-O" + std::string(name), "/d"}, error);
    ASSERT_TRUE(ordered) << error;
    // -O is the only option here that adds a setting, so its value must be the first entry.
    EXPECT_EQ(ordered->settings.at(0).value, name);
    EXPECT_NE(order_help.find(name), std::string_view::npos) << name;
  }
}

TEST(RunOptionsTest, ReportOptions) {
  static const struct {
    Args args;
    bool report;
    std::optional<std::string> file;
    bool dry_run;
  } cases[] = {
      {{"a.cxl"}, false, std::nullopt, false},
      {{"--json", "a.cxl"}, true, std::nullopt, false},
      {{"--report", "json", "a.cxl"}, true, std::nullopt, false},
      {{"--report-file", "r.json", "-n", "a.cxl"}, true, "r.json", true},
      {{"--dry-run", "a.cxl"}, false, std::nullopt, true},
  };
  // --report-file must switch the report on by itself, while --dry-run must leave it off.
  for (const auto& c : cases) {
    std::string error;
    const auto o = ParseRunOptions(c.args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->report.has_value(), c.report);
    EXPECT_EQ(o->report_file, c.file);
    EXPECT_EQ(o->dry_run, c.dry_run);
  }
}

// Each row pins the whole message. "-qZ" must blame -Z and not the group, "-j 0" is reported under
// the long name, and 257 is the first number above the limit. "FileBox1" shows that setting names
// are matched with their case.
TEST(RunOptionsTest, RefusesBadCommandLines) {
  static const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{}, "no project file, directory or setting given"},
      {{"a.cxl", "b.cxl"}, "more than one project file given"},
      {{"-p", "a", "b.cxl"}, "more than one project file given"},
      {{"/a", "/b"}, "more than one directory given"},
      {{"--source"}, "--source needs a value"},
      {{"--output=", "a.cxl"}, "--output needs a value"},
      {{"a.cxl", "--drives"}, "--drives needs a value"},
      {{"--codepage=", "a.cxl"}, "--codepage needs a value"},
      {{"--verbose", "a.cxl"}, "unknown option --verbose"},
      {{"--verbose=1", "a.cxl"}, "unknown option --verbose"},
      {{"-Q", "a.cxl"}, "unknown option -Q"},
      {{"-qZ", "a.cxl"}, "unknown option -Z"},
      {{"--quiet=1", "a.cxl"}, "--quiet takes no value"},
      {{"-j", "0", "a.cxl"}, "--jobs needs a number from 1 to 256"},
      {{"--jobs=257", "a.cxl"}, "--jobs needs a number from 1 to 256"},
      {{"-jx", "a.cxl"}, "--jobs needs a number from 1 to 256"},
      {{"a.cxl", "-j"}, "--jobs needs a value"},
      {{"--set", "filebox1", "/d"}, "--set needs NAME=VALUE"},
      {{"--set", "=x", "/d"}, "--set needs NAME=VALUE"},
      {{"--set", "FileBox1=x", "/d"}, "--set: no setting is named FileBox1 (see --help)"},
      {{"--set", "subdir=yes", "/d"}, "--set subdir takes 1 or 0"},
      {{"--report", "xml", "a.cxl"}, "--report takes json"},
      {{"-O", "date", "/d"},
       "--order: no order is named date (name, natural, track, taken, modified, size)"},
      {{"--order=", "/d"}, "--order needs a value"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so that a message left from the row before cannot pass for
    // this one's.
    std::string error;
    EXPECT_FALSE(ParseRunOptions(c.args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

// The option table is what completions are made from: every name and
// short name is one option's.
TEST(RunOptionsTest, TheOptionTableNamesEachOptionOnce) {
  std::set<std::string_view> names;
  std::set<char> shorts;
  for (const OptionInfo& o : Options()) {
    // insert() gives false in second when the name is already in the set, which is how a duplicate
    // shows.
    EXPECT_TRUE(names.insert(o.name).second) << o.name;
    // '\0' stands for no short name and is shared by several options, so it must not be counted as
    // a duplicate.
    if (o.short_name) {
      EXPECT_TRUE(shorts.insert(o.short_name).second) << o.short_name;
    }
    EXPECT_FALSE(o.help.empty()) << o.name;
  }
}

}  // namespace
}  // namespace catalix
