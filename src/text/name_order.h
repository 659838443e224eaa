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

// Sorts `items` by NameLess of `name_of(item)`. The folded key of every name
// is made once, into one buffer, so a comparison is a plain byte compare.
template <typename T, typename NameOf>
void SortByName(std::vector<T>& items, NameOf&& name_of);

// The folded keys of a set of names, kept together in one buffer.
class NameKeys {
 public:
  // Adds the key of `name`; keys are numbered from 0 in the order added.
  void Add(std::string_view name);
  // True when name `a` comes before name `b` (the names the keys were made
  // from are `name_a` and `name_b`, for the tie).
  bool Less(size_t a, size_t b, std::string_view name_a, std::string_view name_b) const {
    const std::string_view ka = Key(a), kb = Key(b);
    const int order = ka.compare(kb);
    return order != 0 ? order < 0 : name_a < name_b;
  }
  void Clear() {
    text_.clear();
    ends_.clear();
  }

 private:
  std::string_view Key(size_t i) const {
    const uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }
  std::string text_;
  std::vector<uint32_t> ends_;
};

template <typename T, typename NameOf>
void SortByName(std::vector<T>& items, NameOf&& name_of) {
  if (items.size() < 2) return;
  NameKeys keys;
  for (const T& item : items) keys.Add(name_of(item));
  std::vector<uint32_t> order(items.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return keys.Less(a, b, name_of(items[a]), name_of(items[b]));
  });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (const uint32_t i : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

}  // namespace catalix
