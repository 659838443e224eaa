// TestProgramPath: a program built beside the tests (catalix-run, failing_fs),
// found in CATALIX_TEST_BIN where ctest sets it, else beside the running test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace catalix {

inline std::string TestProgramPath(const std::string& name) {
  if (const char* bin = std::getenv("CATALIX_TEST_BIN")) return std::string(bin) + "/" + name;
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

}  // namespace catalix
