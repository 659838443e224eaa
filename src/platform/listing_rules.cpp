/*
 * Matches names against wildcard patterns without recursion and cuts a mask list into its
 * patterns.
 */
#include "platform/listing_rules.h"

#include "text/ascii_case.h"

namespace catalix {

bool MatchesMask(std::string_view name, std::string_view pattern) {
  // Greedy matching with one backtrack point for the last "*" seen.
  auto match = [](std::string_view n, std::string_view p) {
    size_t ni = 0, pi = 0, star = std::string_view::npos, mark = 0;
    while (ni < n.size()) {
      if (pi < p.size() && (p[pi] == '?' || AsciiUpper(p[pi]) == AsciiUpper(n[ni]))) {
        ++ni;
        ++pi;
      } else if (pi < p.size() && p[pi] == '*') {
        star = pi++;
        mark = ni;
      } else if (star != std::string_view::npos) {
        // The last "*" takes one more character and matching resumes behind it. For "a.b.txt" and
        // "*.txt" the first dot matches, "b" fails against "t", and the "*" then grows until it
        // covers "a.b".
        pi = star + 1;
        ni = ++mark;
      } else {
        return false;
      }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
  };
  if (match(name, pattern)) return true;
  // "name.*" also selects "name" itself, so "*.*" lists names without a dot.
  return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
         name.find('.') == std::string_view::npos &&
         match(name, pattern.substr(0, pattern.size() - 2));
}
std::vector<std::string_view> SplitMasks(std::string_view masks) {
  std::vector<std::string_view> patterns;
  // "<=" lets an empty last piece through: "a;" gives "a" and "", and an empty text gives one
  // empty pattern.
  for (size_t start = 0; start <= masks.size();) {
    size_t end = masks.find(';', start);
    if (end == std::string_view::npos) end = masks.size();
    patterns.push_back(masks.substr(start, end - start));
    start = end + 1;
  }
  return patterns;
}

}  // namespace catalix
