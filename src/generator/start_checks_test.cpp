/*
 * Runs a table of settings through CheckStart: each case starts from a complete job, applies its
 * change and compares the whole list of problems, so a missing, extra or misplaced one fails. The
 * cases cover a single directory, a tree run into one common list and a tree run with a list per
 * directory.
 */
#include "generator/start_checks.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

// A complete job, changed by each case.
TJobSettings Complete() {
  TJobSettings s;
  s.startfrom = "C:\\music";
  s.singlename = "C:\\list.txt";
  s.basename = "index.html";
  s.filebox1 = {"<NAME>"};
  return s;
}

TEST(StartChecksTest, CollectsEveryFailedCheckInOrder) {
  using P = StartProblem;
  static const struct {
    const char* what;
    void (*change)(TJobSettings&);
    std::vector<StartProblem> report;
  } cases[] = {
      {"complete", [](TJobSettings&) {}, {}},
      {"no source", [](TJobSettings& s) { s.startfrom.clear(); }, {P::kNoSource}},
      {"single dir needs singlename only",
       [](TJobSettings& s) {
         s.singlename.clear();
         s.basename.clear();
         // With subdir off the list flags do not count, so the empty basename goes unreported.
         s.list4dir0 = false;
         s.list4dir1 = true;
       },
       {P::kNoTarget}},
      {"common list needs singlename",
       [](TJobSettings& s) {
         // Only subdir is set: the expected kNoTarget relies on list4dir0 being on by default.
         s.subdir = true;
         s.singlename.clear();
         s.basename.clear();
       },
       {P::kNoTarget}},
      {"per-directory lists need basename",
       [](TJobSettings& s) {
         s.subdir = true;
         s.list4dir0 = false;
         s.list4dir1 = true;
         s.singlename.clear();
         s.basename.clear();
       },
       {P::kNoBasename}},
      {"three messages, none for the output file",
       [](TJobSettings& s) {
         // Wipes the complete job; the empty singlename still goes unreported, as list4dir0 is
         // turned off below.
         s = TJobSettings{};
         s.subdir = true;
         s.list4dir0 = false;
         s.list4dir1 = true;
       },
       {P::kNoSource, P::kNoBasename, P::kNoTemplate}},
      {"basename with a backslash",
       [](TJobSettings& s) {
         s.subdir = true;
         s.list4dir0 = false;
         s.list4dir1 = true;
         s.basename = "..\\index.html";
       },
       {P::kBadBasename}},
      {"basename with a slash, and no template",
       [](TJobSettings& s) {
         s.subdir = true;
         s.list4dir0 = false;
         s.list4dir1 = true;
         s.basename = "../x";
         s.filebox1.clear();
       },
       {P::kBadBasename, P::kNoTemplate}},
      {"a slash in basename does not matter for a common list",
       [](TJobSettings& s) {
         // The empty report relies on list4dir1 being off by default, which skips the separator
         // check.
         s.subdir = true;
         s.basename = "../x";
       },
       {}},
  };
  for (const auto& c : cases) {
    TJobSettings s = Complete();
    c.change(s);
    EXPECT_EQ(CheckStart(s), c.report) << c.what;
  }
}

}  // namespace
}  // namespace catalix
