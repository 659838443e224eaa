/*
 * Turns host names into engine names and back, keeping a name that the code page cannot hold
 * exactly as raw bytes between two marks. MarkedHostName escapes and Unescaped undoes it;
 * ForEachPart separates marked names from ordinary text, so that only the latter is converted from
 * the code page. The functions for UTF-8 and for display are built on these two.
 */
#include "platform/host_name.h"

namespace catalix {

namespace {

// XOR with 0x40 turns the bytes 1, 2 and 3 into "A", "B" and "C", and "\" (0x5C) into 0x1C. None
// of the results needs escaping, and the same XOR brings the byte back.
bool Escaped(char c) {
  return c == kHostNameOpen || c == kHostNameClose || c == kHostNameEscape || c == '\\';
}

// The host name of the inside of a mark, escapes undone. A "\" and the
// escape byte itself stay escaped with `keep_backslash`.
std::string Unescaped(std::string_view marked, bool keep_backslash = false) {
  std::string host;
  host.reserve(marked.size());
  for (size_t i = 0; i < marked.size(); ++i) {
    // An escape byte at the very end has no byte after it to undo, and is kept as it is.
    if (marked[i] != kHostNameEscape || i + 1 == marked.size()) {
      host += marked[i];
      continue;
    }
    const char c = static_cast<char>(marked[++i] ^ 0x40);
    // The escape byte has to stay escaped along with "\": a second pass follows in
    // HostPathUnescaped, and would take a bare one for the start of another escape. `i` has
    // already moved on, so marked[i] is the byte still in its escaped form.
    if (keep_backslash && (c == '\\' || c == kHostNameEscape)) {
      host += kHostNameEscape;
      host += marked[i];
    } else {
      host += c;
    }
  }
  return host;
}

// Calls `text_part(view)` for each run of `text` outside the marks and
// `host_part(view)` for each marked host name (still escaped), in order. A
// mark left open runs to the end.
template <typename Text, typename Host>
void ForEachPart(std::string_view text, Text text_part, Host host_part) {
  while (!text.empty()) {
    const size_t open = text.find(kHostNameOpen);
    if (open == std::string_view::npos) return text_part(text);
    // Text that starts with a mark, or two marks side by side, gives no empty text part.
    if (open > 0) text_part(text.substr(0, open));
    text.remove_prefix(open + 1);
    const size_t close = text.find(kHostNameClose);
    host_part(text.substr(0, close));
    if (close == std::string_view::npos) return;
    text.remove_prefix(close + 1);
  }
}

std::string ToUtf8(const CodePage& code_page, std::string_view text, bool keep_backslash) {
  if (!HoldsHostName(text)) return code_page.ToUtf8(text);
  std::string out;
  ForEachPart(
      text, [&](std::string_view part) { out += code_page.ToUtf8(part); },
      [&](std::string_view host) { out += Unescaped(host, keep_backslash); });
  return out;
}

}  // namespace

bool HoldsUnwritableByte(std::string_view host) {
  // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there,
  // and so count as below 32.
  for (const char c : host)
    if (c == '\\' || static_cast<unsigned char>(c) < 32 || c == '\x7F') return true;
  return false;
}

bool EngineNameOfHost(const CodePage& code_page, std::string_view host, std::string& out) {
  if (!HoldsUnwritableByte(host) && code_page.FromHostName(host, out)) return true;
  out = MarkedHostName(host);
  return false;
}

std::string MarkedHostName(std::string_view host) {
  std::string out(1, kHostNameOpen);
  for (const char c : host) {
    if (Escaped(c)) {
      out += kHostNameEscape;
      out += static_cast<char>(c ^ 0x40);
    } else {
      out += c;
    }
  }
  out += kHostNameClose;
  return out;
}

std::string HostNameOfPart(std::string_view part) {
  // The size test comes first: it keeps front() and back() off an empty name, and size() - 2 below
  // from wrapping round.
  if (part.size() < 2 || part.front() != kHostNameOpen || part.back() != kHostNameClose)
    return std::string(part);
  return Unescaped(part.substr(1, part.size() - 2));
}

std::string EngineTextToUtf8(const CodePage& code_page, std::string_view text) {
  return ToUtf8(code_page, text, false);
}

std::string EngineTextToEscapedUtf8(const CodePage& code_page, std::string_view text) {
  return ToUtf8(code_page, text, true);
}

std::string HostPathUnescaped(std::string host) {
  if (host.find(kHostNameEscape) == std::string::npos) return host;
  return Unescaped(host);
}

std::string ShownText(const CodePage* code_page, std::string_view text) {
  if (!HoldsHostName(text)) return std::string(text);
  std::string out, shown;
  ForEachPart(
      text, [&](std::string_view part) { out += part; },
      [&](std::string_view marked) {
        const std::string host = Unescaped(marked);
        // Whether the conversion was exact does not matter here, since the text is only shown and
        // never leads back to the file.
        if (code_page)
          code_page->FromHostName(host, shown);
        else
          shown = host;
        // Only the marked name is cleaned; a "\" outside the marks separates folders and has to
        // stay.
        for (char& c : shown)
          if (c == '\\' || static_cast<unsigned char>(c) < 32 || c == '\x7F') c = '?';
        out += shown;
      });
  return out;
}

}  // namespace catalix
