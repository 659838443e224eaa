/*
 * Takes the target of the link /proc/self/exe and cuts it before its last slash.
 */
#include "platform/program_folder.h"

#include <unistd.h>

#include <vector>

namespace catalix {

std::optional<std::string> ProgramFolder() {
  std::vector<char> path(4096);
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink truncates silently, so a full buffer counts as failure.
  if (n <= 0 || static_cast<size_t>(n) == path.size()) return std::nullopt;
  const std::string program(path.data(), static_cast<size_t>(n));
  return program.substr(0, program.rfind('/'));
}

}  // namespace catalix
