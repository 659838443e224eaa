// One step of tag expansion, shared by the line, ^-tag and footer steps:
// every occurrence of a tag text replaced by strtran (ASCII letter case
// ignored, the search restarting after each replacement). A line without
// the tag is left alone without copying it, and a value that costs work
// (a directory name, file facts, a file's text) is made only when the line
// holds the tag.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "tags/text_helpers.h"

namespace catalix {

// The tags of the directory names dir(n) and path tails cut(n), n = 1 to 9.
inline constexpr std::string_view kDirTags[9] = {"<1DIR>", "<2DIR>", "<3DIR>", "<4DIR>", "<5DIR>",
                                                 "<6DIR>", "<7DIR>", "<8DIR>", "<9DIR>"};
inline constexpr std::string_view kDTags[9] = {"<1D>", "<2D>", "<3D>", "<4D>", "<5D>",
                                               "<6D>", "<7D>", "<8D>", "<9D>"};
inline constexpr std::string_view kCutDirTags[9] = {"<CUT1DIR>", "<CUT2DIR>", "<CUT3DIR>",
                                                    "<CUT4DIR>", "<CUT5DIR>", "<CUT6DIR>",
                                                    "<CUT7DIR>", "<CUT8DIR>", "<CUT9DIR>"};

inline bool HasTag(std::string_view line, std::string_view tag) {
  return FindIgnoreCase(line, tag) != std::string_view::npos;
}

inline bool HasChar(std::string_view line, char c) {
  return !line.empty() && std::memchr(line.data(), c, line.size()) != nullptr;
}

inline void ReplaceTag(std::string& line, std::string_view tag, std::string_view value) {
  if (HasTag(line, tag)) line = strtran(std::move(line), tag, value);
}

// `make_value()` returns the value; it is called at most once.
template <typename MakeValue>
void ReplaceTagBy(std::string& line, std::string_view tag, MakeValue&& make_value) {
  if (HasTag(line, tag)) line = strtran(std::move(line), tag, make_value());
}

}  // namespace catalix
