// catalix-run: runs a saved project without a window.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/runner.h"
#include "cli/translation.h"

int main(int argc, char** argv) {
  catalix::StartTranslation();
  try {
    return catalix::RunCatalix(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "catalix-run: " << e.what() << '\n';
    return catalix::kExitFailed;
  }
}
