/*
 * Finds a section by scanning the table for an exact header match, and stops the build if
 * kLongestHeader is not the longest header's length.
 */
#include "project/project_format.h"

namespace catalix {

namespace {

constexpr bool LongestHeaderHolds() {
  size_t longest = 0;
  for (const ProjectSection& section : kProjectSections)
    if (section.header.size() > longest) longest = section.header.size();
  return longest == kLongestHeader;
}
static_assert(LongestHeaderHolds());

}  // namespace

const ProjectSection* FindSection(std::string_view line) {
  for (const ProjectSection& section : kProjectSections)
    if (section.header == line) return &section;
  return nullptr;
}

}  // namespace catalix
