#include "tags/repl_tags.h"

#include <string_view>

#include "tags/line_tags.h"
#include "tags/tag_step.h"
#include "tags/text_helpers.h"

namespace catalix {

namespace {

constexpr size_t kPrefixLength = 4;  // "01: ", written by the list editor

constexpr std::string_view kReplDirTags[9] = {"<^1DIR>", "<^2DIR>", "<^3DIR>", "<^4DIR>", "<^5DIR>",
                                              "<^6DIR>", "<^7DIR>", "<^8DIR>", "<^9DIR>"};

// The text of a list entry: everything after its number prefix.
std::string_view PairText(const std::string& entry) {
  return entry.size() > kPrefixLength ? std::string_view(entry).substr(kPrefixLength)
                                      : std::string_view();
}

// The replacement text of pair `i`: empty without a partner; a text in "<"
// and ">" stands for what lies between them.
std::string_view ReplacementText(const TJobSettings& settings, size_t i) {
  if (i >= settings.repl1box.size()) return {};
  std::string_view text = PairText(settings.repl1box[i]);
  if (text.size() >= 2 && text.front() == '<' && text.back() == '>')
    text = text.substr(1, text.size() - 2);
  return text;
}

// SetRepl on a line whose data stays marked: the value is data; what a pair
// puts into it is text the user wrote, which later steps search.
void ApplyPairs(const TJobSettings& settings, TagLine& line, std::string_view tag,
                const std::string& value) {
  if (settings.repl0box.empty()) {
    line.Replace(tag, value);
    return;
  }
  for (size_t i = 0; i < settings.repl0box.size(); ++i) {
    const std::string_view search = PairText(settings.repl0box[i]);
    if (search.empty() || value.find(search) == std::string::npos) continue;
    TagLine rewritten = TagLine::Data(value);
    rewritten.RewriteAll(search, ReplacementText(settings, i));
    line.ReplaceByLine(tag, rewritten);
    // Later pairs find no tag left, unless strtran refused the rewritten value.
    if (!line.Holds(tag)) break;
  }
}

// SetRepl for a value that is made only when the line holds the tag.
template <typename MakeValue>
void SetReplBy(const TJobSettings& settings, TagLine& line, std::string_view tag,
               MakeValue&& make_value) {
  if (line.Holds(tag)) ApplyPairs(settings, line, tag, make_value());
}

}  // namespace

std::string SetRepl(const TJobSettings& settings, std::string text, const std::string& tag,
                    const std::string& value) {
  TagLine line(std::move(text));
  SetReplBy(settings, line, tag, [&] { return value; });
  return line.Take();
}

TagLine NewsReplTag(const TJobSettings& settings, std::string text, const std::string& drive,
                    const std::string& path, const std::string& name, const std::string& ext) {
  TagLine line(std::move(text));
  if (!line.HasChar('^')) return line;  // every ^-form holds a "^"
  SetReplBy(settings, line, "^!\\", [&] { return path + '\\'; });
  SetReplBy(settings, line, "^!/", [&] { return path; });
  SetReplBy(settings, line, "<^PATH>", [&] { return path; });
  SetReplBy(settings, line, "^!:", [&] { return drive + ':'; });
  SetReplBy(settings, line, "^!;", [&] { return drive; });
  SetReplBy(settings, line, "<^DRIVE>", [&] { return drive; });
  SetReplBy(settings, line, "^.!", [&] { return '.' + ext; });
  SetReplBy(settings, line, "^,!", [&] { return ext; });
  SetReplBy(settings, line, "<^EXT>", [&] { return ext; });
  SetReplBy(settings, line, "^!", [&] { return name; });
  SetReplBy(settings, line, "<^NAME>", [&] { return name; });
  for (int n = 1; n <= 9; ++n)
    SetReplBy(settings, line, kReplDirTags[n - 1], [&] { return DirName(path, n); });
  line.EraseFromTemplate('^');  // the last ^-step
  return line;
}

TagLine DirReplTag(const TJobSettings& settings, std::string text, const std::string& drive,
                   const std::string& path) {
  TagLine line(std::move(text));
  if (!line.HasChar('^')) return line;
  SetReplBy(settings, line, "^!\\", [&] { return path + '\\'; });
  SetReplBy(settings, line, "^.!", [&] { return DirName(path, 1); });
  SetReplBy(settings, line, "^!/", [&] { return path; });
  SetReplBy(settings, line, "<^PATH>", [&] { return path; });
  SetReplBy(settings, line, "^!:", [&] { return drive + ':'; });
  SetReplBy(settings, line, "^!;", [&] { return drive; });
  SetReplBy(settings, line, "<^DRIVE>", [&] { return drive; });
  line.EraseFromTemplate('^');  // the last ^-step
  return line;
}

}  // namespace catalix
