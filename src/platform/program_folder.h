// The folder of the running program, for the files installed beside it.
#pragma once

#include <optional>
#include <string>

namespace catalix {

// The host path of the folder holding the running executable ("/usr/bin"),
// or nullopt when the system does not say.
std::optional<std::string> ProgramFolder();

}  // namespace catalix
