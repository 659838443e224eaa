// The order of names in a listing: bytes compared unsigned with A-Z folded
// onto a-z, ties broken in plain byte order (the order an NTFS volume lists
// a directory in).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catalix {

bool NameLess(std::string_view a, std::string_view b);

// Sorts `items` by NameLess of `name_of(item)`. The first eight folded bytes
// of every name are made once into a number, so that most comparisons are
// one compare of two numbers; names that share them compare on.
// REQUIRES: no name holds a byte 0 (no file name does).
template <typename T, typename NameOf>
void SortByName(std::vector<T>& items, NameOf&& name_of);

// The first eight bytes of `name` with A-Z folded onto a-z, the first one
// highest, 0 for bytes beyond the end.
uint64_t NamePrefix(std::string_view name);
// NameLess of two names whose first eight folded bytes are equal.
bool NameLessAfterPrefix(std::string_view a, std::string_view b);

template <typename T, typename NameOf>
void SortByName(std::vector<T>& items, NameOf&& name_of) {
  if (items.size() < 2) return;
  struct Key {
    uint64_t prefix;
    uint32_t index;
  };
  std::vector<Key> keys;
  keys.reserve(items.size());
  for (uint32_t i = 0; i < items.size(); ++i) keys.push_back({NamePrefix(name_of(items[i])), i});
  std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return NameLessAfterPrefix(name_of(items[a.index]), name_of(items[b.index]));
  });
  // Swapped rather than moved, so the items keep the storage they own.
  std::vector<T> sorted(items.size());
  for (size_t k = 0; k < keys.size(); ++k) std::swap(sorted[k], items[keys[k].index]);
  items.swap(sorted);
}

}  // namespace catalix
