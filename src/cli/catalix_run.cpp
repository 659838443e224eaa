// catalix-run: runs a saved project without a window.
#include <string>
#include <vector>

#include "cli/runner.h"

int main(int argc, char** argv) {
  return catalix::RunCatalix(std::vector<std::string>(argv + 1, argv + argc));
}
