// The shell completions of catalix-run, made from its option table and the
// setting table, so that a new option or setting completes without a word
// written here. A value is completed by its placeholder: FILE a file, DIR a
// directory, NAME=VALUE a setting's name (and a switch's 1 or 0), a
// placeholder in lower case the word itself (--report json); any other is
// free text. An operand is a project file (*.cxl) or a directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace catalix {

enum class Shell { kBash, kZsh, kFish };

// The shell called `name` ("bash", "zsh", "fish"); nullopt for another.
std::optional<Shell> ShellNamed(std::string_view name);

// The completion script of catalix-run for `shell`: for bash a file to
// source (bash-completion loads it by the command's name), for zsh the
// function file `_catalix-run`, for fish the file `catalix-run.fish`.
std::string CompletionScript(Shell shell);

}  // namespace catalix
