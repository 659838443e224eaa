// The forms a value takes inside a list that a program reads: HTML and XML
// text and attributes, URL components, JSON strings, CSV fields and shell
// words. Each form turns any text into one that its reader takes back as
// that text, so a list made of them stays valid whatever the names hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace catalix {

enum class ValueForm : uint8_t {
  kPlain,  // as it is
  kHtml,   // HTML text and attribute values
  kXml,    // XML 1.0 text and attribute values
  kUrl,    // one URL component, percent-encoded
  kJson,   // the inside of a JSON string
  kCsv,    // the inside of a quoted CSV field (RFC 4180)
  kSh,     // one word of a POSIX shell command line
  kMd,     // Markdown text, a table cell's too
  kCount
};

// Which characters the list's code page can hold, so that a form writes the
// others as its own escapes (JSON "\u4E2D", XML "&#x4E2D;"), or as "?" where
// it has none (CSV, HTML attributes aside).
class Repertoire {
 public:
  virtual ~Repertoire() = default;
  virtual bool Holds(char32_t c) const = 0;
};

// The form `form` of the UTF-8 text `utf8`, as UTF-8 that `repertoire` can
// hold wholly.
//   HTML, XML: "&", "<", ">", quotes, tab, CR and LF as character references;
//     characters XML cannot carry (other controls, U+FFFE, U+FFFF) and bytes
//     that are not UTF-8 as U+FFFD.
//   URL: the bytes percent-encoded as they are (a link must lead to the
//     file's own bytes), only unreserved characters kept.
//   JSON: quote, backslash and controls escaped ("\n", "\u0001"); bytes that
//     are not UTF-8 as "\uFFFD".
//   CSV: quotes doubled, for a field that the line puts in quotes (so that
//     "<NAME>.<EXT>" is one field whatever the name holds); bytes that are
//     not UTF-8 as U+FFFD.
//   shell: a word that is itself when made of safe characters only, else in
//     single quotes; a text with controls or bytes that are not UTF-8 as
//     $'...' with "\xHH" escapes, which leads to the very bytes.
//   Markdown: every ASCII punctuation character after a backslash (so "|"
//     ends no table cell and "*" opens no emphasis), tab, CR, LF and blanks
//     at either end as character references; controls and bytes that are not
//     UTF-8 as U+FFFD.
std::string FormValue(ValueForm form, std::string_view utf8, const Repertoire& repertoire);

// A repertoire of every character (UTF-8 lists).
const Repertoire& WholeRepertoire();

}  // namespace catalix
