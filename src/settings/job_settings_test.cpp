/*
 * Pins the state of a default-constructed TJobSettings: switches on or off, numbers kept as text,
 * and texts and lists empty.
 */
#include "settings/job_settings.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

TEST(JobSettingsTest, FreshRecordHasTheWindowDefaults) {
  const TJobSettings s;
  EXPECT_TRUE(s.list4dir0 && s.skipempty && s.indent && s.ind_space && s.slash2 && s.cntall);
  EXPECT_FALSE(s.subdir || s.list4dir1 || s.ind_tab || s.ind_user || s.cntdir || s.slash1 ||
               s.doubleslash || s.tagscomm || s.tagscomm1);
  EXPECT_EQ(s.maxlev, "0");
  EXPECT_EQ(s.cntstart, "0");
  EXPECT_EQ(s.cntstep, "1");
  // The loop goes over addresses because a braced list of the strings themselves would copy each
  // one.
  for (const auto* text :
       {&s.startfrom, &s.singlename, &s.basename, &s.ind_text, &s.cutstart, &s.cutend})
    EXPECT_TRUE(text->empty());
  for (const auto* list : {&s.dirbox1, &s.filebox1, &s.repl0box, &s.repl1box, &s.mask1box,
                           &s.excl1box, &s.titlememo, &s.footermemo})
    EXPECT_TRUE(list->empty());
}

}  // namespace
}  // namespace catalix
