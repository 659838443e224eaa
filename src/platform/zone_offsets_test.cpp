#include "platform/zone_offsets.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace catalix {
namespace {

// Sets TZ for the life of the object.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (zone)
      ::setenv("TZ", zone, 1);
    else
      ::unsetenv("TZ");
  }
  ~ScopedZone() { ::unsetenv("TZ"); }
};

TEST(ZoneOffsetsTest, IntervalsBetweenTheChangesOfTheZoneFile) {
  ScopedZone zone("Europe/Berlin");
  const std::optional<ZoneOffsets> berlin = ZoneOffsets::ForLocalZone();
  ASSERT_TRUE(berlin);
  // 2001-03-09 20:07:34 UTC lies in the winter time from 2000-10-29 01:00
  // UTC to 2001-03-25 01:00 UTC.
  const std::optional<ZoneOffsets::Interval> winter = berlin->Find(984168454);
  ASSERT_TRUE(winter);
  EXPECT_EQ(winter->offset, 3600);
  EXPECT_EQ(winter->begin, 972781200);
  EXPECT_EQ(winter->end, 985482000);
  const std::optional<ZoneOffsets::Interval> summer = berlin->Find(985482000);
  ASSERT_TRUE(summer);
  EXPECT_EQ(summer->offset, 7200);
  EXPECT_EQ(summer->index, winter->index + 1);
  // Before the first change the zone's earliest rule decides: not ours.
  EXPECT_FALSE(berlin->Find(-5000000000));
}

TEST(ZoneOffsetsTest, WhichZonesHaveAFile) {
  {
    ScopedZone zone("UTC");  // one offset, no change
    const std::optional<ZoneOffsets> utc = ZoneOffsets::ForLocalZone();
    ASSERT_TRUE(utc);
    ASSERT_TRUE(utc->Find(-5000000000));
    EXPECT_EQ(utc->Find(1700000000)->offset, 0);
  }
  {
    ScopedZone zone(":Asia/Kathmandu");  // a leading colon names a file too
    ASSERT_TRUE(ZoneOffsets::ForLocalZone());
    EXPECT_EQ(ZoneOffsets::ForLocalZone()->Find(1700000000)->offset, 5 * 3600 + 45 * 60);
  }
  for (const char* rule : {"CET-1CEST,M3.5.0,M10.5.0/3", "", "No/Such_Zone", "../etc/passwd"}) {
    ScopedZone zone(rule);
    EXPECT_FALSE(ZoneOffsets::ForLocalZone()) << rule;
  }
  EXPECT_FALSE(ZoneOffsets::Parse("TZif2"));
  EXPECT_FALSE(ZoneOffsets::Parse(std::string(100, 'x')));
}

}  // namespace
}  // namespace catalix
