/*
 * Turns the option table and the setting table into a completion script for one of three shells.
 * ShellNamed maps a name to a Shell, and CompletionScript picks Bash, Zsh or Fish to build the
 * text. Each builder walks Options(), asks KindOfValue what an option's value is, and writes the
 * matching rule in its shell's syntax, while SettingWords supplies the words for NAME=VALUE. The
 * output is shell code, so help texts go through Quoted or ZshExplanation first.
 */
#include "cli/completions.h"

#include <span>
#include <vector>

#include "cli/run_options.h"
#include "project/setting.h"

namespace catalix {

namespace {

// What a shell should offer for an option's value. The three builders switch over it, so a new
// kind needs a rule in each of them.
enum class ValueKind { kNone, kFile, kDir, kSetting, kWord, kText };

// The exact placeholders are tested before the scan for capitals, since FILE, DIR and NAME=VALUE
// would otherwise count as free text. A lower-case "json" becomes kWord, and an empty placeholder
// means the option takes no value.
ValueKind KindOfValue(const OptionInfo& o) {
  if (o.argument.empty()) return ValueKind::kNone;
  if (o.argument == "FILE") return ValueKind::kFile;
  if (o.argument == "DIR") return ValueKind::kDir;
  if (o.argument == "NAME=VALUE") return ValueKind::kSetting;
  for (const char c : o.argument)
    if (c >= 'A' && c <= 'Z') return ValueKind::kText;
  return ValueKind::kWord;
}

// What --set completes to: "NAME=" for every setting, and "NAME=1" and
// "NAME=0" for a switch.
std::vector<std::string> SettingWords() {
  std::vector<std::string> words;
  for (Setting s : AllSettings()) {
    const std::string name(NameOf(s));
    if (KindOf(s) == SettingKind::kSwitch) {
      // The two words of a switch stay next to each other: the bash script cuts both to "NAME="
      // and drops the double with uniq, which compares neighbours only.
      words.push_back(name + "=1");
      words.push_back(name + "=0");
    } else {
      words.push_back(name + "=");
    }
  }
  return words;
}

// The setting words go unquoted into the bash and zsh scripts in this form, so setting names have
// to be plain shell words.
std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out.append(out.empty() ? "" : " ").append(w);
  return out;
}

// `text` inside single quotes of a shell.
std::string Quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    // A single quote cannot stand inside single quotes, so the string is closed, an escaped quote
    // added and the string opened again: it's becomes 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// The options' spellings in the form of a shell case pattern ("--file|-f").
std::string Pattern(const OptionInfo& o) {
  std::string p = "--" + std::string(o.name);
  if (o.short_name) p.append("|-").append(1, o.short_name);
  return p;
}

std::string Bash() {
  // The three option strings gather patterns with a leading "|", as in "|--file|-f", which
  // substr(1) drops below. On an empty string substr(1) throws std::out_of_range, so the table
  // must hold at least one option of each of these kinds, and one that takes a setting.
  std::string file_options, dir_options, text_options, words;
  std::vector<std::string> longs, shorts;
  for (const OptionInfo& o : Options()) {
    longs.push_back("--" + std::string(o.name));
    if (o.short_name) shorts.push_back(std::string("-") + o.short_name);
    switch (KindOfValue(o)) {
      case ValueKind::kFile: file_options += "|" + Pattern(o); break;
      case ValueKind::kDir: dir_options += "|" + Pattern(o); break;
      case ValueKind::kText: text_options += "|" + Pattern(o); break;
      case ValueKind::kWord:
        // A word option gets a case arm of its own, because the word offered is its own
        // placeholder: after --report the arm offers json.
        words += "    " + Pattern(o) + ")\n      COMPREPLY=($(compgen -W " +
                 Quoted(o.argument) + " -- \"$cur\"))\n      return ;;\n";
        break;
      case ValueKind::kSetting:
      case ValueKind::kNone: break;
    }
  }
  std::string set_pattern;
  for (const OptionInfo& o : Options())
    if (KindOfValue(o) == ValueKind::kSetting) set_pattern += "|" + Pattern(o);
  // Bash splits "--set name=1" into --set, name, = and 1. On the 1, the option is three words back
  // and the setting two; on the "=", they are two and one back, and cur is emptied so that it
  // filters nothing out. sed keeps the single character after "name=", which gives 1 and 0 for a
  // switch and nothing for a text. The arms of "case $prev" all return, so options and operands
  // are offered only when the word before takes no value.
  return "# bash completion for catalix-run, made from its option and setting tables.\n"
         "_catalix_run() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  # NAME=VALUE: bash splits the word at \"=\".\n"
         "  if [[ $cur == = || $prev == = ]] && ((COMP_CWORD > 2)); then\n"
         "    local before=${COMP_WORDS[COMP_CWORD-2]} name=${COMP_WORDS[COMP_CWORD-1]}\n"
         "    [[ $cur == = ]] && cur=\n"
         "    [[ $prev == = ]] && before=${COMP_WORDS[COMP_CWORD-3]} name=${COMP_WORDS[COMP_CWORD-2]}\n"
         "    case $before in\n"
         "    " + set_pattern.substr(1) + ")\n"
         "      COMPREPLY=($(compgen -W \"$(_catalix_run_settings | sed -n \"s/^$name=\\(.\\)$/\\1/p\")\" -- \"$cur\"))\n"
         "      return ;;\n"
         "    esac\n"
         "  fi\n"
         "  case $prev in\n"
         "    " + file_options.substr(1) + ")\n"
         "      compopt -o filenames\n"
         "      COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "      return ;;\n"
         "    " + dir_options.substr(1) + ")\n"
         "      compopt -o filenames\n"
         "      COMPREPLY=($(compgen -d -- \"$cur\"))\n"
         "      return ;;\n"
         "    " + set_pattern.substr(1) + ")\n"
         "      compopt -o nospace\n"
         "      COMPREPLY=($(compgen -W \"$(_catalix_run_settings | sed 's/=.*/=/' | uniq)\" -- \"$cur\"))\n"
         "      return ;;\n" +
         words +
         "    " + text_options.substr(1) + ")\n"
         "      return ;;\n"
         "  esac\n"
         "  case $cur in\n"
         "    --*) COMPREPLY=($(compgen -W " + Quoted(Joined(longs)) + " -- \"$cur\")) ;;\n"
         "    -*) COMPREPLY=($(compgen -W " + Quoted(Joined(shorts)) + " -- \"$cur\")) ;;\n"
         "    *)\n"
         "      compopt -o filenames\n"
         "      COMPREPLY=($(compgen -d -- \"$cur\") $(compgen -f -X '!*.[cC][xX][lL]' -- \"$cur\")) ;;\n"
         "  esac\n"
         "}\n"
         "# Every setting --set takes, one a line: NAME= for texts and lists, NAME=1\n"
         "# and NAME=0 for switches.\n"
         "_catalix_run_settings() {\n"
         "  printf '%s\\n' " + Joined(SettingWords()) + "\n"
         "}\n"
         "complete -F _catalix_run catalix-run\n";
}

// `text` as the explanation of an option of zsh's _arguments, inside its brackets.
std::string ZshExplanation(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // A bare bracket could end the explanation early, so brackets and the backslash itself are
    // escaped. The quote is treated apart because the whole spec stands in single quotes.
    if (c == '[' || c == ']' || c == '\\') out += '\\';
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out;
}

std::string Zsh() {
  std::string specs;
  for (const OptionInfo& o : Options()) {
    const ValueKind kind = KindOfValue(o);
    const std::string long_name = "--" + std::string(o.name);
    std::string names;
    // The braces stay outside the quotes, so zsh expands '*'{-f+,--file=}'[...]' into one spec for
    // each spelling. An option without a value gets neither the "+" nor the "=".
    if (o.short_name && kind == ValueKind::kNone)
      names = "{-" + std::string(1, o.short_name) + "," + long_name + "}";
    else if (o.short_name)
      names = "{-" + std::string(1, o.short_name) + "+," + long_name + "=}";
    else
      names = long_name + (kind == ValueKind::kNone ? "" : "=");
    std::string action;
    switch (kind) {
      case ValueKind::kNone: break;
      case ValueKind::kFile: action = ":" + std::string(o.argument) + ":_files"; break;
      case ValueKind::kDir: action = ":" + std::string(o.argument) + ":_files -/"; break;
      case ValueKind::kSetting: action = ":" + std::string(o.argument) + ":_catalix_run_settings"; break;
      case ValueKind::kWord: action = ":" + std::string(o.argument) + ":(" + std::string(o.argument) + ")"; break;
      case ValueKind::kText: action = ":" + std::string(o.argument) + ": "; break;
    }
    // Every option may be given again: a later text wins, a list adds.
    specs += "  '*'" + names + "'[" + ZshExplanation(o.help) + "]" + action + "' \\\n";
  }
  return "#compdef catalix-run\n"
         "# zsh completion for catalix-run, made from its option and setting tables.\n"
         "\n"
         "# Every setting --set takes: NAME= for texts and lists, NAME=1 and NAME=0\n"
         "# for switches.\n"
         "_catalix_run_settings() {\n"
         "  local -a settings\n"
         "  settings=(" + Joined(SettingWords()) + ")\n"
         "  compadd -S '' -a settings\n"
         "}\n"
         "\n"
         "_arguments -s -S \\\n" +
         specs +
         "  '*:project or directory:_files -g \"*.(#i)cxl(-.)\"'\n";
}

std::string Fish() {
  // The first rule turns file completion off for the whole command. Operands and directory options
  // therefore bring their own candidates, and a file option turns files back on with -F.
  std::string out =
      "# fish completion for catalix-run, made from its option and setting tables.\n"
      "complete -c catalix-run -f\n"
      "# The operands: a project file (*.cxl) or the directory to list.\n"
      "complete -c catalix-run -a '(__fish_complete_suffix .cxl | string match -rie -- \"\\.cxl\\$\")'\n"
      "complete -c catalix-run -a '(__fish_complete_directories)'\n";
  for (const OptionInfo& o : Options()) {
    std::string line = "complete -c catalix-run";
    if (o.short_name) line.append(" -s ").append(1, o.short_name);
    line.append(" -l ").append(o.name);
    switch (KindOfValue(o)) {
      case ValueKind::kNone: break;
      case ValueKind::kFile: line += " -r -F"; break;
      case ValueKind::kDir: line += " -x -a '(__fish_complete_directories)'"; break;
      case ValueKind::kSetting: line += " -x -a " + Quoted(Joined(SettingWords())); break;
      case ValueKind::kWord: line += " -x -a " + Quoted(o.argument); break;
      case ValueKind::kText: line += " -x"; break;
    }
    out += line + " -d " + Quoted(o.help) + "\n";
  }
  return out;
}

}  // namespace

// Names match exactly, in lower case; the command-line tool answers nullopt with its usage text
// and exit code 64.
std::optional<Shell> ShellNamed(std::string_view name) {
  if (name == "bash") return Shell::kBash;
  if (name == "zsh") return Shell::kZsh;
  if (name == "fish") return Shell::kFish;
  return std::nullopt;
}

std::string CompletionScript(Shell shell) {
  switch (shell) {
    case Shell::kBash: return Bash();
    case Shell::kZsh: return Zsh();
    case Shell::kFish: return Fish();
  }
  return {};
}

}  // namespace catalix
