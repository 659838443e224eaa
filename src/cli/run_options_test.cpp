/*
 * Checks ParseRunOptions from both sides: command lines it accepts, compared field by field, and
 * ones it refuses, compared by the exact error text. Accepted results are asserted before they are
 * dereferenced, since reading an empty optional is undefined.
 */
#include "cli/run_options.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

using Args = std::vector<std::string>;

TEST(RunOptionsTest, AcceptsOptionsInAnyOrderAndBothValueForms) {
  std::string error;
  // --source comes twice, in both value forms, and the later "/other" must win; the project stands
  // between options.
  const auto o = ParseRunOptions(
      {"--quiet", "--source", "/music", "job.cxl", "--output=/tmp/l.txt", "--save", "s.cxl",
       "--no-run", "--source=/other", "--drives", "M=/media", "--codepage=KOI8-R"},
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->project, "job.cxl");
  EXPECT_EQ(o->source, "/other");
  EXPECT_EQ(o->output, "/tmp/l.txt");
  EXPECT_EQ(o->save, "s.cxl");
  EXPECT_EQ(o->drives, "M=/media");
  EXPECT_EQ(o->codepage, "KOI8-R");
  EXPECT_TRUE(o->no_run && o->quiet && !o->help);
  // Without --jobs the field stays empty, which callers can tell from a given number.
  EXPECT_FALSE(o->jobs);

  // All four spellings must give 3; in the last, "-j 3" overrides "--jobs 5".
  for (const Args& args : {Args{"-j", "3", "a.cxl"}, Args{"-j3", "a.cxl"}, Args{"--jobs=3", "a.cxl"},
                           Args{"--jobs", "5", "-j", "3", "a.cxl"}}) {
    const auto jobs = ParseRunOptions(args, error);
    ASSERT_TRUE(jobs) << error;
    EXPECT_EQ(jobs->jobs, 3);
  }

  // After "--" even a name with leading dashes is the project.
  const auto dashed = ParseRunOptions({"--", "--odd.cxl"}, error);
  ASSERT_TRUE(dashed);
  EXPECT_EQ(dashed->project, "--odd.cxl");
  const auto help = ParseRunOptions({"--help"}, error);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->help);
  const auto version = ParseRunOptions({"--version"}, error);
  ASSERT_TRUE(version);
  EXPECT_TRUE(version->version && !version->help);
}

TEST(RunOptionsTest, RefusesBadCommandLines) {
  // The short form reports under the long name: "-jx" is read as "--jobs=x" and fails as a number,
  // while "-q" has no long form and is unknown.
  static const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{}, "no project file given"},
      {{"a.cxl", "b.cxl"}, "more than one project file given"},
      {{"--source"}, "--source needs a value"},
      {{"--output=", "a.cxl"}, "--output needs a value"},
      {{"a.cxl", "--drives"}, "--drives needs a value"},
      {{"--codepage=", "a.cxl"}, "--codepage needs a value"},
      {{"--verbose", "a.cxl"}, "unknown option --verbose"},
      {{"-q", "a.cxl"}, "unknown option -q"},
      {{"--quiet=1", "a.cxl"}, "unknown option --quiet=1"},
      {{"-j", "0", "a.cxl"}, "--jobs needs a number from 1 to 256"},
      {{"--jobs=257", "a.cxl"}, "--jobs needs a number from 1 to 256"},
      {{"-jx", "a.cxl"}, "--jobs needs a number from 1 to 256"},
      {{"a.cxl", "-j"}, "--jobs needs a value"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case keeps an earlier message from satisfying a later comparison.
    std::string error;
    EXPECT_FALSE(ParseRunOptions(c.args, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace catalix
