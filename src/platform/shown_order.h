// The order of a listing whose names may be marked host names
// (platform/host_name.h): by NameLess of the names as a list shows them.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "platform/host_name.h"
#include "text/name_order.h"

namespace catalix {

// Sorts listed entries by NameLess of their names (`name_of`) as they are
// shown through `code_page` (null: the bytes as they are); `marked` when a
// marked name is among them. Names shown alike keep the order of their host
// names, so that every listing of a folder gives the same order.
template <typename T, typename NameOf>
void SortShown(const CodePage* code_page, std::vector<T>& items, bool marked, NameOf name_of) {
  if (!marked) return SortByName(items, name_of);
  std::vector<std::pair<std::string, T>> keyed;
  keyed.reserve(items.size());
  for (T& item : items) keyed.emplace_back(ShownText(code_page, name_of(item)), std::move(item));
  SortByName(keyed, [](const auto& entry) -> const std::string& { return entry.first; });
  for (size_t begin = 0, end; begin < keyed.size(); begin = end) {
    for (end = begin + 1; end < keyed.size() && keyed[end].first == keyed[begin].first;) ++end;
    std::sort(keyed.begin() + begin, keyed.begin() + end,
              [&](const auto& a, const auto& b) { return name_of(a.second) < name_of(b.second); });
  }
  for (size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].second);
}

}  // namespace catalix
