/*
 * Runs a table of inputs through FormValue and compares each result with two expected texts: one
 * for a repertoire that holds every character, one for Latin-1 alone. The columns differ just
 * where a form has to write a character outside Latin-1 in another way. Both are UTF-8, since the
 * repertoire decides what may stand in the result and not how it is encoded.
 */
#include "text/value_forms.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

// Latin-1 alone, as a single-byte list holds a small repertoire.
class Latin1 final : public Repertoire {
 public:
  bool Holds(char32_t c) const override { return c < 0x100; }
};

// Above U+FFFF the JSON escape is a surrogate pair: U+1F3B5 less 0x10000 is 0xF3B5, whose upper
// bits 0x3C give D83C and whose lower ten bits 0x3B5 give DFB5.
TEST(ValueFormsTest, EveryFormEscapesWhatItsReaderWouldMisread) {
  static const struct {
    ValueForm form;
    // A string_view made from a literal ends at its first NUL, so a case with a NUL byte would
    // need its length given.
    std::string_view in, whole, latin1;
  } cases[] = {
      {ValueForm::kHtml, "a\"b<c>&'.txt", "a&quot;b&lt;c&gt;&amp;&#39;.txt",
       "a&quot;b&lt;c&gt;&amp;&#39;.txt"},
      {ValueForm::kHtml, "t\tn\nr\r\x01\xFF\xE4\xB8\xAD", "t&#9;n&#10;r&#13;\xEF\xBF\xBD\xEF\xBF\xBD\xE4\xB8\xAD",
       "t&#9;n&#10;r&#13;&#xFFFD;&#xFFFD;&#x4E2D;"},
      {ValueForm::kXml, "it's \xF0\x9F\x8E\xB5", "it&apos;s \xF0\x9F\x8E\xB5", "it&apos;s &#x1F3B5;"},
      {ValueForm::kXml, "\xEF\xBF\xBF", "\xEF\xBF\xBD", "&#xFFFD;"},
      {ValueForm::kUrl, "a b/\xFF", "a%20b%2F%FF", "a%20b%2F%FF"},
      {ValueForm::kJson, "q\"b\\s/\t\n\x01\x7F", "q\\\"b\\\\s/\\t\\n\\u0001\x7F",
       "q\\\"b\\\\s/\\t\\n\\u0001\x7F"},
      {ValueForm::kJson, "\xFF\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xB5\xE2\x80\xA8",
       "\\uFFFD\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xB5\\u2028",
       "\\uFFFD\xC3\xA9\\u4E2D\\uD83C\\uDFB5\\u2028"},
      {ValueForm::kCsv, "plain name", "plain name", "plain name"},
      {ValueForm::kCsv, "a,\"b\"\nc", "a,\"\"b\"\"\nc", "a,\"\"b\"\"\nc"},
      {ValueForm::kCsv, "\xFF\xE4\xB8\xAD\tx", "\xEF\xBF\xBD\xE4\xB8\xAD\tx", "??\tx"},
      {ValueForm::kSh, "song-01.mp3", "song-01.mp3", "song-01.mp3"},
      {ValueForm::kSh, "", "''", "''"},
      {ValueForm::kSh, "it's $HOME `x` *", "'it'\\''s $HOME `x` *'", "'it'\\''s $HOME `x` *'"},
      {ValueForm::kSh, "a\nb\xFF'\\", "$'a\\x0Ab\\xFF\\'\\\\'", "$'a\\x0Ab\\xFF\\'\\\\'"},
      {ValueForm::kSh, "\xE4\xB8\xAD x", "'\xE4\xB8\xAD x'", "$'\\xE4\\xB8\\xAD x'"},
      {ValueForm::kPlain, "a\"b\xFF", "a\"b\xFF", "a\"b\xFF"},
      {ValueForm::kMd, " *a*|b_c.txt ", "&#32;\\*a\\*\\|b\\_c\\.txt&#32;",
       "&#32;\\*a\\*\\|b\\_c\\.txt&#32;"},
      {ValueForm::kMd, "a\nb\x01\xE4\xB8\xAD", "a&#10;b\xEF\xBF\xBD\xE4\xB8\xAD", "a&#10;b&#xFFFD;&#x4E2D;"},
  };
  const Latin1 latin1;
  for (const auto& c : cases) {
    EXPECT_EQ(FormValue(c.form, c.in, WholeRepertoire()), c.whole) << c.in;
    EXPECT_EQ(FormValue(c.form, c.in, latin1), c.latin1) << c.in;
  }
}

}  // namespace
}  // namespace catalix
