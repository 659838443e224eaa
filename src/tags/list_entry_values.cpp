#include "tags/list_entry_values.h"

#include "text/ascii_case.h"

namespace catalix {

namespace {

std::string_view TrimmedBlanks(std::string_view text) {
  const size_t begin = text.find_first_not_of(" ");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" ") - begin + 1);
}

}  // namespace

std::string WholeFileName(std::string_view name, std::string_view ext) {
  std::string whole(name);
  if (!ext.empty()) whole.append(".").append(ext);
  return whole;
}

std::string PlayListEntry(std::string_view relative) {
  const size_t first_separator = relative.find_first_of("\\/");
  const bool ambiguous =
      (!relative.empty() && (relative[0] == '#' || relative[0] == ' ' || relative[0] == '\t')) ||
      relative.substr(0, first_separator).find(':') != std::string_view::npos;
  if (!ambiguous) return std::string(relative);
  return ".\\" + std::string(relative);
}

std::string DisplayTitle(std::string_view artist, std::string_view title, std::string_view name) {
  std::string one_line_artist(artist), one_line_title(title);
  for (std::string* text : {&one_line_artist, &one_line_title})
    for (char& c : *text)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  artist = TrimmedBlanks(one_line_artist);
  title = TrimmedBlanks(one_line_title);
  if (artist.empty()) return std::string(title.empty() ? name : title);
  return std::string(artist).append(" - ").append(title.empty() ? name : title);
}

std::string CharsetName(std::string_view code_page) {
  std::string name(code_page);
  for (char& c : name) c = AsciiLower(c);
  if (name == "utf-8" || name == "utf8") return "utf-8";
  return name;
}

}  // namespace catalix
