/*
 * Rewrites a UTF-8 value so that it can stand inside HTML, XML, a URL, JSON, CSV, a shell command
 * or Markdown without being taken for syntax. FormValue picks the form; apart from the plain and
 * URL forms, each walks the text through ForEachChar and decides character by character. The
 * Repertoire says which characters the target code page can hold, and the others become whatever
 * escape the form offers. The results stay in UTF-8, and a conversion to that code page is not
 * made here.
 */
#include "text/value_forms.h"

#include <cctype>
#include <cstdio>

#include "text/utf8.h"
#include "text/web_escape.h"

namespace catalix {

namespace {

// Stands in for malformed bytes and for characters a form cannot carry.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char kHex[] = "0123456789ABCDEF";

// Accepts every character, so none is escaped for want of a place in a code page.
class Whole final : public Repertoire {
 public:
  bool Holds(char32_t) const override { return true; }
};

// Calls `each(cp, bytes)` for every character of `text`; a byte that begins
// no well-formed sequence comes as cp -1 with its one byte.
template <typename Each>
void ForEachChar(std::string_view text, Each each) {
  // The decoder reports a length of at least 1 even for a bad byte, so the loop ends on every
  // input; an empty text makes no call.
  while (!text.empty()) {
    size_t length = 1;
    const long cp = DecodeUtf8(text, length);
    each(cp, text.substr(0, length));
    text.remove_prefix(length);
  }
}

// Writes the highest digit first and pads with zeros: 0x20AC with 4 digits shifts by 12, 8, 4 and
// 0 to give 20AC, and 9 gives 0009.
void AppendHex(uint32_t value, int digits, std::string& out) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
}

// The character `c` of markup text, decoded as `cp` from `bytes`: an ASCII
// byte as it is, a character the list's code page holds in UTF-8, any other
// as a character reference.
void AppendMarkupChar(char32_t c, long cp, std::string_view bytes, const Repertoire& repertoire,
                      std::string& out) {
  // A caller that put the replacement character in `c` makes it differ from `cp`, so a control or
  // stray byte is not copied through here. When the code page lacks the replacement too, it is
  // written as a reference.
  if (c == static_cast<char32_t>(cp) && bytes.size() == 1) return void(out += bytes[0]);
  if (repertoire.Holds(c)) return AppendUtf8(c, out);
  out += "&#x";
  AppendHex(c, c > 0xFFFF ? 5 : 4, out);
  out += ';';
}

// HTML and XML: the specials and the line's own controls as references,
// what the document cannot carry as U+FFFD.
std::string Markup(std::string_view text, const Repertoire& repertoire, bool xml) {
  std::string out;
  out.reserve(text.size());
  ForEachChar(text, [&](long cp, std::string_view bytes) {
    switch (cp) {
      case '&': out += "&amp;"; return;
      case '<': out += "&lt;"; return;
      case '>': out += "&gt;"; return;
      case '"': out += "&quot;"; return;
      // HTML 4 does not define &apos;, so HTML gets the numeric reference.
      case '\'': out += xml ? "&apos;" : "&#39;"; return;
      // As references, tabs and line ends keep the value on one line and survive the whitespace
      // normalization of XML attributes.
      case '\t': out += "&#9;"; return;
      case '\n': out += "&#10;"; return;
      case '\r': out += "&#13;"; return;
      default: break;
    }
    char32_t c = static_cast<char32_t>(cp);
    // XML 1.0 forbids these controls even as references, so they are replaced rather than escaped.
    if (cp < 0 || cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF) c = kReplacement;
    if (cp >= 0x7F && cp < 0xA0) c = kReplacement;  // HTML refuses the C1 controls
    AppendMarkupChar(c, cp, bytes, repertoire, out);
  });
  return out;
}

// Returns the inside of a JSON string; the enclosing quotes are not added.
std::string Json(std::string_view text, const Repertoire& repertoire) {
  std::string out;
  out.reserve(text.size());
  auto escaped = [&](uint32_t unit) {
    out += "\\u";
    AppendHex(unit, 4, out);
  };
  ForEachChar(text, [&](long cp, std::string_view bytes) {
    switch (cp) {
      case '"': out += "\\\""; return;
      case '\\': out += "\\\\"; return;
      case '\b': out += "\\b"; return;
      case '\f': out += "\\f"; return;
      case '\n': out += "\\n"; return;
      case '\r': out += "\\r"; return;
      case '\t': out += "\\t"; return;
      default: break;
    }
    if (cp < 0) return escaped(kReplacement);
    // U+2028 and U+2029 end a line of JavaScript, though not of JSON.
    if (cp < 0x20 || cp == 0x2028 || cp == 0x2029) return escaped(static_cast<uint32_t>(cp));
    const auto c = static_cast<char32_t>(cp);
    // Malformed bytes have already returned, so a single byte here is ASCII and needs no
    // repertoire check.
    if (bytes.size() == 1 || repertoire.Holds(c)) return void(out.append(bytes));
    if (c <= 0xFFFF) return escaped(c);
    // U+1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten,
    // 0x200, give DE00.
    escaped(0xD800 + ((c - 0x10000) >> 10));  // a surrogate pair
    escaped(0xDC00 + ((c - 0x10000) & 0x3FF));
  });
  return out;
}

std::string Csv(std::string_view text, const Repertoire& repertoire) {
  std::string field;
  field.reserve(text.size() + 2);
  ForEachChar(text, [&](long cp, std::string_view bytes) {
    // Adds only the extra quote; the character itself follows below, which doubles it. The quotes
    // around the field are not added.
    if (cp == '"') field += '"';
    if (cp < 0) cp = kReplacement;
    const auto c = static_cast<char32_t>(cp);
    // A stray byte has become the replacement character by now, so the test on `cp` keeps its raw
    // byte out of the field.
    if (bytes.size() == 1 && cp < 0x80) return void(field += bytes[0]);
    if (repertoire.Holds(c)) return AppendUtf8(c, field);
    field += '?';  // a CSV field has no escape for it
  });
  return field;
}

bool ShellSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("%+,-./:=@_").find(c) != std::string_view::npos;
}

// Picks the lightest quoting that keeps the value's bytes: none, single quotes, or $'...' with hex
// escapes. An empty value is not `safe` and comes out as '', so it still counts as an argument.
std::string Shell(std::string_view text, const Repertoire& repertoire) {
  bool safe = !text.empty(), plain = true;
  ForEachChar(text, [&](long cp, std::string_view bytes) {
    if (bytes.size() > 1 || !ShellSafe(bytes[0])) safe = false;
    // A malformed byte has cp -1 and so falls under the first test, which sends it to the hex
    // form.
    if (cp < 0x20 || cp == 0x7F || (cp > 0x7F && !repertoire.Holds(static_cast<char32_t>(cp))))
      plain = false;
  });
  if (safe) return std::string(text);
  std::string out;
  if (plain) {  // single quotes keep every byte; a quote closes, escapes and reopens
    out += '\'';
    // A quote cannot be escaped inside single quotes, so it's becomes 'it'\''s'.
    for (const char c : text) out += c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1);
    out += '\'';
    return out;
  }
  out += "$'";
  ForEachChar(text, [&](long cp, std::string_view bytes) {
    if (cp == '\'' || cp == '\\') {
      out += '\\';
      out += bytes[0];
    } else if (cp >= 0x20 && cp != 0x7F &&
               (cp < 0x80 || repertoire.Holds(static_cast<char32_t>(cp)))) {
      out.append(bytes);
    } else {
      // Each byte of the character gets two digits, the most that bash reads after \x, so a hex
      // digit following in the text is not swallowed.
      for (const char b : bytes) {
        out += "\\x";
        AppendHex(static_cast<unsigned char>(b), 2, out);
      }
    }
  });
  out += '\'';
  return out;
}

std::string Markdown(std::string_view text, const Repertoire& repertoire) {
  std::string out;
  out.reserve(text.size() * 2);
  size_t at = 0;
  ForEachChar(text, [&](long cp, std::string_view bytes) {
    // Markdown strips blanks at the ends of a text, so a space that is the first or last character
    // is written as &#32;, while inner ones stay.
    const bool edge = at == 0 || at + bytes.size() == text.size();
    at += bytes.size();
    if (cp == '\t' || cp == '\n' || cp == '\r' || (cp == ' ' && edge)) {
      out += "&#";
      out += std::to_string(cp);
      out += ';';
      return;
    }
    // Markdown accepts a backslash before any ASCII punctuation, so no list of the characters with
    // a meaning is needed. The range test comes first and keeps negative and large values away
    // from isalnum.
    if (cp >= 0x21 && cp < 0x7F && !std::isalnum(static_cast<int>(cp))) {
      out += '\\';
      out += bytes[0];
      return;
    }
    char32_t c = static_cast<char32_t>(cp);
    // The first test also catches malformed bytes, whose cp is -1.
    if (cp < 0x20 || cp == 0x7F) c = kReplacement;
    AppendMarkupChar(c, cp, bytes, repertoire, out);
  });
  return out;
}

}  // namespace

const Repertoire& WholeRepertoire() {
  static const Whole whole;
  return whole;
}

std::string FormValue(ValueForm form, std::string_view utf8, const Repertoire& repertoire) {
  switch (form) {
    case ValueForm::kPlain: return std::string(utf8);
    case ValueForm::kHtml: return Markup(utf8, repertoire, false);
    case ValueForm::kXml: return Markup(utf8, repertoire, true);
    case ValueForm::kUrl: return PercentEncoded(utf8, false);
    case ValueForm::kJson: return Json(utf8, repertoire);
    case ValueForm::kCsv: return Csv(utf8, repertoire);
    case ValueForm::kSh: return Shell(utf8, repertoire);
    case ValueForm::kMd: return Markdown(utf8, repertoire);
    // Not a form of its own: the value is returned unchanged, as for a number outside the
    // enumeration.
    case ValueForm::kCount: break;
  }
  return std::string(utf8);
}

}  // namespace catalix
