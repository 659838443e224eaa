/*
 * Decodes UTF-8 by hand, one sequence at a time, and builds the checks, cuts and width counts of a
 * job's text on that one decoder. DecodeAt never reads beyond the bytes it is told are left, and
 * reports a length of 1 on failure, so each scan here moves on over malformed input and treats a
 * bad byte as a character of its own. The counting functions also depend on a per-thread flag, set
 * by JobTextScope, and fall back to plain byte arithmetic while it is off.
 */
#include "text/utf8.h"

#include <locale.h>
#include <wchar.h>

#include "text/byte_scan.h"

namespace catalix {

namespace {

thread_local bool g_utf8_job = false;

// The code point of the well-formed sequence of `length` bytes at `p`; -1
// when the bytes there are not one.
long DecodeAt(const unsigned char* p, size_t left, size_t& length) {
  const unsigned char lead = p[0];
  length = Utf8SequenceLength(lead);
  if (length == 1) return lead < 0x80 ? lead : -1;
  if (length > left) {
    length = 1;
    return -1;
  }
  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
  // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
  long cp = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) {
      length = 1;
      return -1;
    }
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // The smallest code point that needs each length. C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  static constexpr long kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    length = 1;
    return -1;
  }
  return cp;
}

// wcwidth by the character tables of UTF-8, whatever the process's locale.
int CodePointWidth(long cp) {
  if (cp < 0) return 1;
  if (cp >= 0x20 && cp < 0x7F) return 1;
  // Made once and kept for the whole run. If it cannot be made, every character outside printable
  // ASCII counts as one column.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  int width = 1;
  if (utf8) {
    // uselocale switches this thread alone, so other threads keep their locale; the one before
    // must be put back, or later calls on this thread would run under the wrong one.
    const locale_t before = uselocale(utf8);
    width = wcwidth(static_cast<wchar_t>(cp));
    uselocale(before);
  }
  return width < 0 ? 1 : width;
}

}  // namespace

long DecodeUtf8(std::string_view text, size_t& length) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  if (*p < 0x80) {
    length = 1;
    return *p;
  }
  return DecodeAt(p, text.size(), length);
}

void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  const size_t length = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  char bytes[4];
  // Fills the continuation bytes from the last to the second, six bits each, and leaves in `cp`
  // the bits of the lead. For U+20AC it writes AC, then 82, and the remaining 2 makes the lead E2.
  for (size_t i = length; i-- > 1; cp >>= 6) bytes[i] = static_cast<char>(0x80 | (cp & 0x3F));
  bytes[0] = static_cast<char>(kLead[length] | cp);
  out.append(bytes, length);
}

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t left = text.size();
  while (left > 0) {
    if (*p < 0x80) {
      ++p;
      --left;
      continue;
    }
    size_t length = 0;
    if (DecodeAt(p, left, length) < 0) return false;
    p += length;
    left -= length;
  }
  return true;
}

std::string WithInvalidReplaced(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t left = text.size();
  while (left > 0) {
    // Stays 1 for an ASCII byte, and DecodeAt sets it to 1 on failure, so a cut-off E2 82 becomes
    // two replacement characters, one per byte.
    size_t length = 1;
    if (*p < 0x80 || DecodeAt(p, left, length) >= 0)
      out.append(reinterpret_cast<const char*>(p), length);
    else
      out.append("\xEF\xBF\xBD");
    p += length;
    left -= length;
  }
  return out;
}

size_t Utf8CompleteLength(std::string_view text) {
  // A lead byte among the last three whose sequence runs past the end.
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto c = static_cast<unsigned char>(text[text.size() - back]);
    // Three bytes back are enough, since an unfinished sequence has at most three of its four
    // bytes. For "a" E2 82 the lead is found at back 2, needs 3 bytes, and the result is 1.
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    return (c >= 0xC0 && Utf8SequenceLength(c) > back) ? text.size() - back : text.size();
  }
  return text.size();
}

bool JobTextIsUtf8() { return g_utf8_job; }

JobTextScope::JobTextScope(bool utf8) : before_(g_utf8_job) { g_utf8_job = utf8; }
// Scopes nested on one thread must end in reverse order, or an older mode would be put back too
// early.
JobTextScope::~JobTextScope() { g_utf8_job = before_; }

size_t CharPrefix(std::string_view text, size_t count) {
  // A character takes at least one byte, so a count of at least the byte size covers the whole
  // text without decoding.
  if (!g_utf8_job || count >= text.size()) return count < text.size() ? count : text.size();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t at = 0;
  for (size_t n = 0; n < count && at < text.size(); ++n) {
    size_t length = 0;
    DecodeAt(p + at, text.size() - at, length);
    at += length;
  }
  return at;
}

size_t CharSuffix(std::string_view text, size_t count) {
  if (!g_utf8_job) return count < text.size() ? text.size() - count : 0;
  size_t at = text.size();
  for (size_t n = 0; n < count && at > 0; ++n) {
    // Back over continuation bytes to the lead of the character before.
    size_t back = 1;
    while (back < 4 && back < at && (static_cast<unsigned char>(text[at - back]) & 0xC0) == 0x80)
      ++back;
    const auto lead = static_cast<unsigned char>(text[at - back]);
    size_t length = 0;
    // Only the bytes up to `at` are offered to the decoder, so it cannot take in bytes already
    // counted. For C3 A9 A9 the lead asks for 2 bytes but 3 were walked, so the last A9 counts
    // alone and the next round takes C3 A9 whole.
    DecodeAt(reinterpret_cast<const unsigned char*>(text.data()) + at - back, back, length);
    // A lead whose sequence is not exactly these bytes: the last byte alone.
    at -= (lead >= 0xC0 && length == back) ? back : 1;
  }
  return at;
}

size_t DisplayWidth(std::string_view text) {
  if (!g_utf8_job || IsAsciiText(text)) return text.size();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t width = 0;
  for (size_t at = 0; at < text.size();) {
    size_t length = 0;
    width += static_cast<size_t>(CodePointWidth(DecodeAt(p + at, text.size() - at, length)));
    at += length;
  }
  return width;
}

size_t ColumnPrefix(std::string_view text, size_t columns) {
  if (!g_utf8_job || IsAsciiText(text)) return columns < text.size() ? columns : text.size();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t width = 0, at = 0;
  while (at < text.size()) {
    size_t length = 0;
    const auto w = static_cast<size_t>(CodePointWidth(DecodeAt(p + at, text.size() - at, length)));
    // Tested before the character is added, so a wide one that would straddle the limit is left
    // out: two wide characters in 3 columns give the first only. A mark of width 0 still passes
    // when the columns are full.
    if (width + w > columns) break;
    width += w;
    at += length;
  }
  return at;
}

}  // namespace catalix
