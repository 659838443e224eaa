/*
 * Checks readable sizes, times and permissions, digests, the digest cache and MIME types against
 * fixed expected values, with memory streams and hand-filled FileFacts in place of files on disk.
 * ReadDigests and MimeTypeOf go through their loadable modules, so both modules must be found when
 * the tests run. The time test changes the time zone of the whole process and puts it back at its
 * end. The cache test sends its entry through text and back and touches no cache file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "facts/digest_cache.h"
#include "facts/file_digests.h"
#include "facts/mime_type.h"
#include "facts/readable_facts.h"
#include "platform/read_check.h"

namespace catalix {
namespace {

// A unit is taken once the value reaches its base, so 1000 stays in bytes in IEC but is 1.0 kB in
// SI. From 9.95 units on the decimal goes: 14680064 is exactly 14 MiB and 14.68 MB, shown as 15
// MB.
TEST(ReadableFactsTest, SizesInIecAndSiUnits) {
  static const struct {
    int64_t bytes;
    const char* iec;
    const char* si;
  } cases[] = {
      {0, "0 B", "0 B"},
      {999, "999 B", "999 B"},
      {1000, "1000 B", "1.0 kB"},
      {1500, "1.5 KiB", "1.5 kB"},
      {1023 * 1024 + 1000, "1.0 MiB", "1.0 MB"},  // 1023.98 KiB rounds up into the next unit
      {1468006, "1.4 MiB", "1.5 MB"},
      {14680064, "14 MiB", "15 MB"},
      {int64_t{5} << 40, "5.0 TiB", "5.5 TB"},
      {-1, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadableSize(c.bytes, false), c.iec) << c.bytes;
    EXPECT_EQ(ReadableSize(c.bytes, true), c.si) << c.bytes;
  }
}

TEST(ReadableFactsTest, TimesInIso8601AndStrftimeAndPermissionsAsLsShowsThem) {
  // The value is copied because setenv may invalidate the text getenv points to; the pointer
  // itself is later only tested for null, which tells an unset TZ from an empty one.
  const char* before = std::getenv("TZ");
  const std::string saved = before ? before : "";
  // POSIX writes zones east of UTC with a minus, so CET-1 is UTC+1. Summer time starts on the last
  // Sunday of March, so 9 March still gets +01:00.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  // localtime_r need not look at TZ again by itself, so tzset follows each change of it.
  tzset();
  FileFacts facts;
  facts.mtime = 984168454;  // 2001-03-09 20:07:34 UTC
  EXPECT_EQ(IsoTime(facts, false), "2001-03-09T21:07:34+01:00");
  EXPECT_EQ(IsoTime(facts, true), "2001-03-09T20:07:34Z");
  EXPECT_EQ(FormattedTime(facts, "%d.%m.%Y %H:%M, %A"), "09.03.2001 21:07, Friday");
  EXPECT_EQ(FormattedTime(facts, ""), "");
  if (before)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();

  EXPECT_EQ(PermissionText(S_IFREG | 0644), "-rw-r--r--");
  EXPECT_EQ(PermissionText(S_IFDIR | 02755), "drwxr-sr-x");
  EXPECT_EQ(PermissionText(S_IFREG | 04755 | 01000), "-rwsr-xr-t");
  // Mode 0644 has no execute bit for owner or others, so the special bits show as capital S and T.
  EXPECT_EQ(PermissionText(S_IFREG | 04644 | 01000), "-rwSr--r-T");
  EXPECT_EQ(PermissionText(S_IFLNK | 0777), "lrwxrwxrwx");
}

TEST(FileDigestsTest, EveryDigestOfKnownTextsAndOnlyThoseAskedFor) {
  MemoryStream abc("abc");
  // Bits 0 to 4, one for each Digest before kCount.
  const DigestSet all = 0x1F;
  const FileDigests d = ReadDigests(abc, all);
  EXPECT_EQ(d.of(Digest::kSha256),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(d.of(Digest::kSha1), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(d.of(Digest::kMd5), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(d.of(Digest::kCrc32), "352441c2");
  EXPECT_EQ(d.of(Digest::kXxh128), "06b05ab6733a618578af5f94892f3950");

  MemoryStream empty("");
  const FileDigests e = ReadDigests(empty, DigestBit(Digest::kSha256));
  EXPECT_EQ(e.of(Digest::kSha256),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(e.of(Digest::kMd5), "");
}

TEST(FileDigestsTest, AWholeFileReadPollsTheCheckEveryMibAndStopsAtIt) {
  MemoryStream big(std::string(3 * 1024 * 1024 + 5, 'x'));
  int polls = 0;
  {
    // Three full MiB and the 5 bytes left take four reads with data, each polled first; the read
    // that finds the end may add one more.
    ScopedReadCheck check([&] { ++polls; });
    ReadDigests(big, DigestBit(Digest::kCrc32));
  }
  EXPECT_GE(polls, 4);
  struct Stop {};
  // Two polls pass, taking left to 1 and 0, and the third throws in the middle of the file. The
  // stream can be used again because each digest run first seeks to 0.
  int left = 2;
  ScopedReadCheck check([&] {
    if (--left < 0) throw Stop{};
  });
  EXPECT_THROW(ReadDigests(big, DigestBit(Digest::kSha256)), Stop);
}

// A cache gives back only what it was given for the very same file, and a
// text it cannot read back exactly is no cache at all.
TEST(DigestCacheTest, KeptDigestsComeBackForTheSameFileOnlyAndBadTextsAreIgnored) {
  FileFacts facts;
  facts.device = 7;
  facts.inode = 42;
  facts.size = 3;
  facts.mtime = 1700000000;
  facts.mtime_ns = 5;
  facts.ctime = 1700000001;
  facts.ctime_ns = 6;
  MemoryStream abc("abc");
  const DigestSet sha_crc = DigestBit(Digest::kSha256) | DigestBit(Digest::kCrc32);
  const FileDigests made = ReadDigests(abc, sha_crc);
  DigestCache cache(std::nullopt);
  cache.Put(facts, sha_crc, made);

  const DigestCache loaded(cache.Text());
  FileDigests found;
  EXPECT_TRUE(loaded.Find(facts, DigestBit(Digest::kSha256), found));
  EXPECT_EQ(found.of(Digest::kSha256), made.of(Digest::kSha256));
  EXPECT_FALSE(loaded.Find(facts, DigestBit(Digest::kMd5), found));  // never made
  // Each of these fields is part of the key, so a change of one in any of them must miss.
  for (int64_t FileFacts::*changed : {&FileFacts::size, &FileFacts::mtime_ns, &FileFacts::ctime}) {
    FileFacts other = facts;
    ++(other.*changed);
    EXPECT_FALSE(loaded.Find(other, DigestBit(Digest::kSha256), found));
  }
  FileFacts no_inode = facts;
  no_inode.inode = 0;  // a file system that tells files apart by no number keeps nothing
  DigestCache keeps_nothing(std::nullopt);
  keeps_nothing.Put(no_inode, sha_crc, made);
  EXPECT_FALSE(DigestCache(keeps_nothing.Text()).Find(no_inode, DigestBit(Digest::kCrc32), found));

  const std::string text = cache.Text();
  const std::string bad[] = {
      "catalix digest cache 2\n" + text.substr(text.find('\n') + 1),  // another version
      text.substr(0, text.size() - 3) + "zz\n",                       // a digest that is no hex
      text + "7 42 3\n",                                               // a short line
      text.substr(0, text.size() - 1) + " more\n",                     // a field too many
  };
  // The same lookup succeeds on the unspoilt text above. The third text still holds the good line,
  // so its miss shows that one bad line discards the whole text.
  for (const std::string& t : bad)
    EXPECT_FALSE(DigestCache(t).Find(facts, DigestBit(Digest::kSha256), found)) << t;
}

TEST(MimeTypeTest, TheContentTellsTheType) {
  MemoryStream text("just some words\n");
  // The length is given because the bytes hold zeros, at which a plain C string would end: 8 of
  // signature, 4 of chunk length, 4 of chunk name and 13 of header data make 29.
  MemoryStream png(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 29));
  MemoryStream empty("");
  EXPECT_EQ(MimeTypeOf(text), "text/plain");
  EXPECT_EQ(MimeTypeOf(png), "image/png");
  EXPECT_EQ(MimeTypeOf(empty), "inode/x-empty");
}

}  // namespace
}  // namespace catalix
