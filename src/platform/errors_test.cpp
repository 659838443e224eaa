/*
 * Pins the exact texts and codes of the failures, since users see them word for word. The tables
 * run from plain codes through errno values to the closing period of a report. Codes and texts of
 * errno values are checked apart, because a code alone does not show which of two failures it came
 * from.
 */
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace catalix {
namespace {

TEST(ErrorsTest, IoErrorTexts) {
  // 32 and 1 have no text of their own and take the numbered default.
  static const struct {
    int code;
    const char* text;
  } cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      {32, "I/O error 32"},
      {1, "I/O error 1"},
  };
  for (const auto& c : cases) {
    const IoError e(c.code);
    EXPECT_STREQ(e.what(), c.text) << c.code;
    EXPECT_EQ(e.code(), c.code);
  }
}

TEST(ErrorsTest, OtherTexts) {
  // The constructors put in the quotes and the file name; neither text ends in a period, which
  // ErrorReport adds later.
  EXPECT_STREQ(ConvertError("abc").what(), "'abc' is not a valid integer value");
  EXPECT_STREQ(StreamOpenError("C:\\a.mp3").what(), "Cannot open file C:\\a.mp3");
  EXPECT_STREQ(StreamReadError().what(), "Stream read error");
}

TEST(ErrorsTest, ErrnoCodes) {
  // EROFS and EIO stand for themselves as codes, being unmapped. On Linux EIO is 5, the same code
  // as EACCES, so only the text can tell them apart.
  static const struct {
    int err, code;
  } cases[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4},   {ENFILE, 4},   {EACCES, 5}, {EPERM, 5},
               {EISDIR, 5}, {EROFS, EROFS},   {ENOSPC, 101}, {EDQUOT, 101}, {EIO, EIO}};
  for (const auto& c : cases) EXPECT_EQ(IoError::FromErrno(c.err).code(), c.code) << c.err;
}

TEST(ErrorsTest, ErrnoValuesWithoutACodeGiveTheSystemsReason) {
  static const struct {
    int err, code;
    const char* text;
  } cases[] = {
      {ENOENT, 2, "File not found"},
      {EACCES, 5, "File access denied"},
      {ENOSPC, 101, "Disk full"},
      {EIO, EIO, "Input/output error"},  // not "File access denied"
      {EROFS, EROFS, "Read-only file system"},
      {ESRCH, ESRCH, "No such process"},
      {ENETDOWN, ENETDOWN, "Network is down"},
  };
  for (const auto& c : cases) {
    // The code and the text must come from the same branch: ENOENT gives 2 with the engine's
    // wording, ESRCH its own number with the system's.
    const IoError e = IoError::FromErrno(c.err);
    EXPECT_EQ(e.code(), c.code) << c.err;
    EXPECT_STREQ(e.what(), c.text) << c.err;
  }
}

// The cases sit on both sides of the limit: 45 and 46 stay bare, 47 gets a period.
TEST(ErrorsTest, ReportAddsAPeriodUnlessTheTextEndsInCode46OrLess) {
  EXPECT_EQ(ErrorReport("File not found"), "File not found.");
  EXPECT_EQ(ErrorReport("'abc' is not a valid integer value"),
            "'abc' is not a valid integer value.");
  EXPECT_EQ(ErrorReport("Done."), "Done.");  // 46 is the period itself
  EXPECT_EQ(ErrorReport("a-"), "a-");        // 45
  EXPECT_EQ(ErrorReport("x/"), "x/.");       // 47
  EXPECT_EQ(ErrorReport("C:\\"), "C:\\.");   // 92
  EXPECT_EQ(ErrorReport("\xC0"), "\xC0.");   // bytes above 127 count as large
  EXPECT_EQ(ErrorReport(""), "");
}

}  // namespace
}  // namespace catalix
