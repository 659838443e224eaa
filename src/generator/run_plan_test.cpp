/*
 * Checks the plan that PlanRun works out from a job, without starting a run. Each test fills a
 * TJobSettings by hand, plans it and compares fields of the result. The first three tests look at
 * `reads`, which PlanRun gathers from the file templates and the totals and then narrows by the
 * cut markers; the last looks at the root, the level limit and the list names.
 */
#include "generator/run_plan.h"

#include <gtest/gtest.h>

#include <tuple>

namespace catalix {
namespace {

TEST(RunPlanTest, ReadsAreThoseTheTagTablesGiveTheTemplatesTags) {
  struct Case {
    std::vector<std::string> templates;
    FileRead reads;
  };
  const Case cases[] = {
      {{"<NAME>.<EXT> <#> <RELPATH> <htmlNAME>"}, FileRead::kNone},
      {{"<ksize> KB"}, FileRead::kFacts},
      {{"<DATE>", "<NAME> <mp3Title>"}, FileRead::kFacts | FileRead::kMp3},
      {{"<audioSECONDS> <imgTAKEN>"}, FileRead::kAudio | FileRead::kImage},
      {{"<m3uENTRY> <audioCAPTION>"}, FileRead::kAudio},
      {{"[<CUTTEXT>]"}, FileRead::kCutText},
      // A text that is no tag of a table reads nothing.
      {{"<audio> <SIZE <mp3>"}, FileRead::kNone},
  };
  for (const Case& c : cases) {
    TJobSettings job;
    job.filebox1 = c.templates;
    // Both markers are set because PlanRun drops kCutText when either is empty, which would fail
    // the "[<CUTTEXT>]" case.
    job.cutstart = "[";
    job.cutend = "]";
    EXPECT_EQ(PlanRun(job).reads, c.reads) << c.templates[0];
  }
}

// The totals of a title or a footer read ahead what they sum; counting files
// and folders reads nothing.
TEST(RunPlanTest, TotalsReadWhatTheySum) {
  const struct {
    TextList title, footer;
    FileRead reads;
  } cases[] = {
      {{"<FILES> <FOLDERS>"}, {"<#>"}, FileRead::kNone},
      {{"<files> of <BYTES>"}, {}, FileRead::kFacts},
      {{}, {"<!--<NEWEST>-->"}, FileRead::kFacts},
      {{"<PLAYTIME>"}, {"<HBYTES>"}, FileRead::kFacts | FileRead::kAudio},
  };
  for (const auto& c : cases) {
    TJobSettings job;
    // This template reads nothing itself, so whatever the plan reads comes from the title and
    // footer.
    job.filebox1 = {"<NAME>"};
    job.titlememo = c.title;
    job.footermemo = c.footer;
    EXPECT_EQ(PlanRun(job).reads, c.reads) << testing::PrintToString(c.title);
  }
}

TEST(RunPlanTest, CutTextWithoutBothMarkersReadsNothing) {
  TJobSettings job;
  job.filebox1 = {"<CUTTEXT>"};
  job.cutstart = "[";
  EXPECT_EQ(PlanRun(job).reads, FileRead::kNone);
}

TEST(RunPlanTest, TheRootAndTheListsAreThoseTheRunListsAndWrites) {
  TJobSettings job;
  job.startfrom = "m:\\music";
  job.singlename = "T:\\out\\List.TXT";
  job.basename = "index.htm";
  // No number: StrToInt throws, PlanRun catches the error and `maxlev` stays nullopt.
  job.maxlev = "x";
  const RunPlan single = PlanRun(job);
  EXPECT_EQ(single.root, "m:\\music");
  EXPECT_FALSE(single.maxlev);
  // The last backslash is at index 6, so the folder is the first six characters and the name
  // starts at index 7.
  EXPECT_EQ(single.list_folder, "T:\\out");
  EXPECT_EQ(single.list_name, "List.TXT");
  EXPECT_TRUE(single.IsListName("list.txt"));
  EXPECT_FALSE(single.IsListName("index.htm"));
  // Lists in every directory need both flags. `singlename` is still set but now ignored, so only
  // `basename` counts as a list name.
  job.subdir = true;
  job.list4dir1 = true;
  job.maxlev = "3";
  const RunPlan tree = PlanRun(job);
  EXPECT_EQ(tree.root, tree.DirName(tree.start_path));
  EXPECT_EQ(tree.maxlev, 3);
  EXPECT_TRUE(tree.per_directory_lists);
  EXPECT_TRUE(tree.IsListName("INDEX.HTM"));
  EXPECT_FALSE(tree.IsListName("list.txt"));
  // A list named without a folder lies in the drive's or the current one.
  for (const auto& [name, folder, base] :
       {std::tuple("C:\\x.txt", "C:\\", "x.txt"), std::tuple("C:x.txt", "C:", "x.txt"),
        std::tuple("x.txt", ".", "x.txt")}) {
    // Enough to return to a single list, though `list4dir1` is still true.
    job.subdir = false;
    job.singlename = name;
    const RunPlan plan = PlanRun(job);
    EXPECT_EQ(plan.list_folder, folder) << name;
    EXPECT_EQ(plan.list_name, base) << name;
  }
}

}  // namespace
}  // namespace catalix
