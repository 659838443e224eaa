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

// A section after "[footer]" holds values, and a value for each of them
// where it is not named.
constexpr bool AdditionsAreWhole() {
  for (const ProjectSection& section : kProjectSections)
    if (section.IsAddition() && section.lines.size() != section.unnamed.size()) return false;
  return true;
}
static_assert(AdditionsAreWhole());

}  // namespace

const ProjectSection* FindSection(std::string_view line) {
  for (const ProjectSection& section : kProjectSections)
    if (section.header == line) return &section;
  return nullptr;
}

}  // namespace catalix
