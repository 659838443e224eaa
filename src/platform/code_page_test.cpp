#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/errors.h"

namespace catalix {
namespace {

TEST(CodePageTest, Windows1251BothWays) {
  const CodePage cp("WINDOWS-1251");
  EXPECT_EQ(cp.name(), "WINDOWS-1251");
  EXPECT_EQ(cp.ToUtf8("\xCC\xEE\xF1\xEA\xE2\xE0 ok"), "Москва ok");
  EXPECT_EQ(cp.FromUtf8("Москва ok"), "\xCC\xEE\xF1\xEA\xE2\xE0 ok");
  EXPECT_EQ(cp.FromUtf8("plain\\ascii"), "plain\\ascii");
}

TEST(CodePageTest, WhatTheCodePageCannotHoldBecomesQuestionMark) {
  const CodePage cp("WINDOWS-1251");
  // Each odd character stands between "a" and "b".
  auto between = [](const char* odd) { return std::string("a") + odd + "b"; };
  EXPECT_EQ(cp.FromUtf8(between("\xE4\xB8\xAD")), "a?b");      // a CJK character
  EXPECT_EQ(cp.FromUtf8(between("\xF0\x9F\x8E\xB5")), "a?b");  // an emoji, four bytes
  EXPECT_EQ(cp.FromUtf8(between("\xFF")), "a?b");              // not UTF-8 at all
  EXPECT_EQ(cp.ToUtf8(between("\x98")), "a?b");                // unassigned in 1251
}

TEST(CodePageTest, OtherCodePagesAndUnknownNames) {
  const CodePage utf8("UTF-8");
  EXPECT_EQ(utf8.FromUtf8("Москва"), "Москва");
  EXPECT_THROW(CodePage("NO-SUCH-CODEPAGE"), Error);
}

}  // namespace
}  // namespace catalix

namespace catalix {
namespace {

// Sets an environment variable for the scope, restoring it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The job code page is the locale's character set unless CATALIX_CODEPAGE
// names one; the C locale's ASCII gives UTF-8.
TEST(CodePageTest, TheDefaultIsTheLocalesCharacterSet) {
  const ScopedEnv no_choice("CATALIX_CODEPAGE", nullptr);
  for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
    const ScopedEnv all("LC_ALL", locale);
    EXPECT_EQ(CodePage::LocaleName(), "UTF-8") << locale;
    EXPECT_TRUE(CodePage::FromEnvironment().is_utf8()) << locale;
  }
  const ScopedEnv all("LC_ALL", "C");
  const ScopedEnv chosen("CATALIX_CODEPAGE", "WINDOWS-1251");
  EXPECT_EQ(CodePage::FromEnvironment().name(), "WINDOWS-1251");
  EXPECT_FALSE(CodePage::FromEnvironment().is_utf8());
}

TEST(CodePageTest, ExactConversionRefusesWhatCannotBeHeld) {
  const CodePage cp1251("WINDOWS-1251");
  EXPECT_EQ(cp1251.FromUtf8Exact("\xd1\x8f ok"), "\xff ok");
  EXPECT_EQ(cp1251.FromUtf8Exact("\xe5\x86\x99"), std::nullopt);
  EXPECT_EQ(cp1251.FromUtf8Exact("bad \xff"), std::nullopt);  // no UTF-8
  EXPECT_TRUE(CodePage("UTF-8").CanHold("\xe5\x86\x99"));
}

// A code page moved into a used one: references to it convert by the new.
TEST(CodePageTest, AssignmentSwitchesTheCodePage) {
  CodePage page("WINDOWS-1251");
  const CodePage& ref = page;
  page = CodePage("UTF-8");
  EXPECT_TRUE(ref.is_utf8());
  EXPECT_EQ(ref.FromUtf8("\xd1\x8f"), "\xd1\x8f");
}

// Bytes handed in carry no mark of their code page; they show it.
TEST(CodePageTest, DetectionAndRecodingOfHandedInBytes) {
  EXPECT_EQ(DetectCodePage("plain <b>"), std::nullopt);
  EXPECT_EQ(DetectCodePage("\xd1\x8f \xe5\x86\x99"), "UTF-8");
  EXPECT_EQ(DetectCodePage("\xcf\xf0\xe8\xe2\xe5\xf2"), "WINDOWS-1251");
  EXPECT_EQ(DetectCodePage("\xd1\x8f \xff"), "WINDOWS-1251");  // not all UTF-8
  const CodePage utf8("UTF-8"), cp1251("WINDOWS-1251");
  EXPECT_EQ(Recode("\xcf\xf0", "WINDOWS-1251", utf8), "\xd0\x9f\xd1\x80");
  EXPECT_EQ(Recode("\xd0\x9f\xd1\x80 \xe5\x86\x99", "UTF-8", cp1251), "\xcf\xf0 ?");
  EXPECT_EQ(Recode("\xcf\xf0", "WINDOWS-1251", cp1251), "\xcf\xf0");
  EXPECT_EQ(Recode("ascii", std::nullopt, cp1251), "ascii");
}

}  // namespace
}  // namespace catalix
