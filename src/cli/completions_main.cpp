// catalix-completions SHELL: prints the completion script of catalix-run for
// bash, zsh or fish. Run by the build, which installs the scripts; not
// installed itself.
#include <iostream>

#include "cli/completions.h"

int main(int argc, char** argv) {
  const std::optional<catalix::Shell> shell =
      argc == 2 ? catalix::ShellNamed(argv[1]) : std::nullopt;
  if (!shell) {
    std::cerr << "usage: catalix-completions bash|zsh|fish\n";
    return 64;
  }
  std::cout << catalix::CompletionScript(*shell);
  return std::cout.flush() ? 0 : 1;
}
