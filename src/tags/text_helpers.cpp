/*
 * Builds changed copies of texts and finds positions in them. The three-argument strtran does one
 * search and returns at once when nothing matches; otherwise it moves the text into the
 * four-argument form, which edits it through StrtranLoop. Only right follows the job's text mode,
 * through CharSuffix; the position searches compare single bytes.
 */
#include "tags/text_helpers.h"

#include <algorithm>
#include <cstring>

#include "text/utf8.h"

namespace catalix {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string strtran(std::string text, std::string_view find, std::string_view replacement) {
  const size_t first = FindIgnoreCase(text, find);
  if (first == std::string::npos) return text;
  return strtran(std::move(text), find, replacement, first);
}

std::string strtran(std::string text, std::string_view find, std::string_view replacement,
                    size_t first) {
  if (find.empty() || FindIgnoreCase(replacement, find) != std::string_view::npos) return text;
  // The lambda holds `text` by reference, so each search sees the string the loop has just
  // changed.
  StrtranLoop(text, find.size(), replacement, first,
              [&](size_t from) { return FindIgnoreCase(text, find, from); });
  return text;
}

size_t rpos(std::string_view text, std::string_view c) {
  if (c.size() != 1) return 0;
  const size_t at = text.rfind(c[0]);
  return at == std::string_view::npos ? 0 : at + 1;
}

size_t rposn(std::string_view text, char c, int n) {
  size_t found = 0;
  int seen = 0;
  for (size_t i = text.size(); i > 0; --i) {
    if (text[i - 1] != c) continue;
    found = i;
    // With n = 2, "\a\b\c" hits 5, then 3, and stops there; n below 1 acts like 1.
    if (++seen >= n) break;
  }
  return found;
}

size_t posn(std::string_view text, char c, int n) {
  size_t found = 0;
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != c) continue;
    found = i + 1;
    if (++seen >= n) break;
  }
  return found;
}

std::string right(std::string_view text, int n) {
  if (n <= 0) return {};
  const auto count = static_cast<size_t>(n);
  return std::string(text.substr(CharSuffix(text, count)));
}

std::string replicate(std::string_view text, int n) {
  std::string out;
  if (n <= 0) return out;
  out.reserve(text.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

}  // namespace catalix
