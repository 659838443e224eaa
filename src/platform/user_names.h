// The names of users and groups by their numbers, as ls -l shows an owner.
#pragma once

#include <cstdint>
#include <string>

namespace catalix {

// The login name of `uid` (the user database through getpwuid_r), or the
// number itself when the database has none; kept per thread once asked.
std::string UserName(uint32_t uid);
// The same for the group `gid` (getgrgid_r).
std::string GroupName(uint32_t gid);

}  // namespace catalix
