/*
 * Compares both escapes with exact strings, including bytes above ASCII, a control byte and empty
 * input.
 */
#include "text/web_escape.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

TEST(WebEscapeTest, PercentEncodingKeepsUnreservedAndSlashOnlyInPaths) {
  EXPECT_EQ(PercentEncoded("AZaz09-._~", false), "AZaz09-._~");
  EXPECT_EQ(PercentEncoded("50% off #1?&=+ :;@!$'()*,[]", false),
            "50%25%20off%20%231%3F%26%3D%2B%20%3A%3B%40%21%24%27%28%29%2A%2C%5B%5D");
  EXPECT_EQ(PercentEncoded("a/b\\c", false), "a%2Fb%5Cc");
  EXPECT_EQ(PercentEncoded("a/b", true), "a/b");
  // Each byte gets its own triple, and 0x7F shows that being ASCII is not enough to stay.
  EXPECT_EQ(PercentEncoded("\xD0\x9E\xE4\xB8\xAD\x7F", false), "%D0%9E%E4%B8%AD%7F");
  EXPECT_EQ(PercentEncoded("", true), "");
}

TEST(WebEscapeTest, HtmlEscapesTheFiveSpecialCharactersAndNothingElse) {
  EXPECT_EQ(HtmlEscaped("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
  // Escaping twice changes the text again, so it has to be applied exactly once.
  EXPECT_EQ(HtmlEscaped("&amp; stays escaped once more"), "&amp;amp; stays escaped once more");
  EXPECT_EQ(HtmlEscaped("plain \xC0 #%!"), "plain \xC0 #%!");
}

}  // namespace
}  // namespace catalix
