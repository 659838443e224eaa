/*
 * Turns user and group numbers into names through one shared lookup with a cache for each thread.
 */
#include "platform/user_names.h"

#include <grp.h>
#include <pwd.h>

#include <unordered_map>
#include <vector>

namespace catalix {

namespace {

template <typename Entry, typename Lookup, typename NameOf>
std::string Cached(std::unordered_map<uint32_t, std::string>& cache, uint32_t id, Lookup lookup,
                   NameOf name_of) {
  if (const auto found = cache.find(id); found != cache.end()) return found->second;
  std::vector<char> buffer(16384);
  Entry entry{};
  Entry* result = nullptr;
  // A zero return with a null result means no such entry. That and an error both give the number,
  // which is cached too. The name is copied because the entry points into the local buffer.
  std::string name = lookup(id, &entry, buffer.data(), buffer.size(), &result) == 0 && result
                         ? std::string(name_of(entry))
                         : std::to_string(id);
  cache.emplace(id, name);
  return name;
}

}  // namespace

std::string UserName(uint32_t uid) {
  // Being per thread, the cache needs no lock.
  thread_local std::unordered_map<uint32_t, std::string> cache;
  return Cached<passwd>(cache, uid, getpwuid_r, [](const passwd& p) { return p.pw_name; });
}

std::string GroupName(uint32_t gid) {
  thread_local std::unordered_map<uint32_t, std::string> cache;
  return Cached<group>(cache, gid, getgrgid_r, [](const group& g) { return g.gr_name; });
}

}  // namespace catalix
