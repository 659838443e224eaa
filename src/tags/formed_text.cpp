/*
 * Writes values in the job's output form and code page, and rebuilds directory paths from their
 * real names. RealPath splits an engine path once, in its constructor, into UTF-8 names, and its
 * other methods join them with the chosen separator. Such a value then goes through FormedJobText,
 * which escapes it and converts it to the code page. Backslashes that are content travel as
 * kKeptBackslash from there on, so RestoreBackslashes has to come after the steps that change
 * separators.
 */
#include "tags/formed_text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/host_name.h"
#include "tags/list_relative_path.h"
#include "text/utf8.h"

namespace catalix {

namespace {

// The characters of the 256 bytes of a single-byte code page.
class ByteRepertoire final : public Repertoire {
 public:
  // Byte 0 is left out, and so is a byte that does not decode to exactly one character. A byte
  // other than "?" that comes back as "?" has no character of its own and must not count as one.
  explicit ByteRepertoire(const CodePage& code_page) {
    for (int b = 1; b < 256; ++b) {
      const std::string utf8 = code_page.ToUtf8(std::string(1, static_cast<char>(b)));
      size_t length = 0;
      const long cp = utf8.empty() ? -1 : DecodeUtf8(utf8, length);
      if (cp >= 0 && length == utf8.size() && !(b != '?' && cp == '?'))
        held_.push_back(static_cast<char32_t>(cp));
    }
    // Holds uses a binary search, which needs this order.
    std::sort(held_.begin(), held_.end());
  }
  bool Holds(char32_t c) const override {
    return std::binary_search(held_.begin(), held_.end(), c);
  }

 private:
  std::vector<char32_t> held_;
};

}  // namespace

// The comparison is exact, so "HTML" in capitals gives the plain form.
ValueForm JobValueForm(const TJobSettings& settings) {
  static const struct {
    std::string_view name;
    ValueForm form;
  } kNames[] = {{"html", ValueForm::kHtml},
                {"xml", ValueForm::kXml},
                {"json", ValueForm::kJson},
                {"csv", ValueForm::kCsv}};
  for (const auto& n : kNames)
    if (settings.valuefor == n.name) return n.form;
  return ValueForm::kPlain;
}

const Repertoire& RepertoireOf(const CodePage& code_page) {
  if (code_page.is_utf8()) return WholeRepertoire();
  // One table per thread needs no lock. Each repertoire is built at the first use of its code page
  // name and lives until the thread ends, so the returned reference must not outlive the thread.
  thread_local std::map<std::string, std::unique_ptr<ByteRepertoire>> made;
  std::unique_ptr<ByteRepertoire>& repertoire = made[code_page.name()];
  if (!repertoire) repertoire = std::make_unique<ByteRepertoire>(code_page);
  return *repertoire;
}

// The form is applied before the conversion, while characters that the code page lacks can still
// be escaped. Replacing single bytes is sound in UTF-8, where 0x5C is never part of a longer
// sequence.
std::string FormedJobText(ValueForm form, std::string_view utf8, const CodePage& code_page) {
  std::string formed = FormValue(form, utf8, RepertoireOf(code_page));
  // A backslash left in a formed value belongs to an escape or to a name:
  // its separators took the job's style before.
  std::replace(formed.begin(), formed.end(), '\\', kKeptBackslash);
  if (code_page.is_utf8()) {
    // The plain form may hold bytes that are not UTF-8; every other is valid.
    return form == ValueForm::kPlain ? WithInvalidReplaced(formed) : formed;
  }
  return code_page.FromUtf8(formed);
}

void RestoreBackslashes(std::string& line) {
  std::replace(line.begin(), line.end(), kKeptBackslash, '\\');
}

// Names are peeled off from the end and put in order afterwards. With collapsing, "\a\\b" gives
// "", "a", "b"; without it, an empty name stays between "a" and "b".
RealPath::RealPath(const CodePage& code_page, std::string_view engine_path,
                   const TJobSettings& settings, bool always_collapse)
    : separator_(settings.slash2 ? '/' : '\\') {
  const bool collapse = always_collapse || settings.doubleslash;
  for (;;) {
    const size_t at = LastSeparator(engine_path);
    const std::string_view name =
        at == std::string_view::npos ? engine_path : engine_path.substr(at + 1);
    // The piece before the first separator is kept even when empty. It gives Path its leading
    // separator, and it means names_ is never empty, which DirName and CutDir rely on.
    if (!(collapse && name.empty() && at != std::string_view::npos))
      names_.push_back(EngineTextToUtf8(code_page, name));
    if (at == std::string_view::npos) break;
    engine_path = engine_path.substr(0, at);
  }
  std::reverse(names_.begin(), names_.end());
}

// The separator may be a byte that no name holds, such as NUL, so that a caller can still tell
// separators from a "\" or "/" inside a name.
RealPath::RealPath(const CodePage& code_page, std::string_view engine_path, char separator)
    : separator_(separator) {
  for (;;) {
    const size_t at = LastSeparator(engine_path);
    const std::string_view name =
        at == std::string_view::npos ? engine_path : engine_path.substr(at + 1);
    if (!name.empty() || at == std::string_view::npos)  // runs of separators as one
      names_.push_back(EngineTextToUtf8(code_page, name));
    if (at == std::string_view::npos) break;
    engine_path = engine_path.substr(0, at);
  }
  std::reverse(names_.begin(), names_.end());
}

// `name` must not view `out`, which is cleared first. For "a\b" the result is "a", two
// kKeptBackslash bytes and "b"; a line feed becomes one such byte and "n".
bool ChecksumName(std::string_view name, std::string& out) {
  out.clear();
  bool escaped = false;
  for (const char c : name) {
    const char* escape = c == '\\' ? "\\" : c == '\n' ? "n" : c == '\r' ? "r" : nullptr;
    if (!escape) {
      out += c;
      continue;
    }
    escaped = true;
    out += kKeptBackslash;
    out += escape[0] == '\\' ? kKeptBackslash : escape[0];
  }
  return escaped;
}

std::string PlayListLineText(std::string_view relative, char separator,
                             const CodePage& code_page) {
  std::string line;
  line.reserve(relative.size());
  for (const char c : relative) {
    const auto byte = static_cast<unsigned char>(c);
    // The separator is tested first, because a NUL separator would otherwise become "?" as a
    // control character.
    if (c == separator) line += '\\';
    else if (c == '\\') line += kKeptBackslash;
    else if ((byte < 0x20 && c != '\t') || byte == 0x7F) line += '?';
    else line += c;
  }
  return code_page.is_utf8() ? line : code_page.FromUtf8(line);
}

// The names "", "a", "b" give "\a\b", and the single empty name of a root gives an empty text.
std::string RealPath::Path() const {
  std::string path;
  for (size_t i = 0; i < names_.size(); ++i) {
    if (i > 0) path += separator_;
    path += names_[i];
  }
  return path;
}

// Counts from the end, starting at 1. For "\music\rock" 2 gives "music" and 3 gives nothing, since
// the piece before the first separator is returned only for n = 1.
std::string RealPath::DirName(int n) const {
  const auto k = static_cast<size_t>(n);
  if (n == 1) return names_.back();
  return names_.size() > k ? names_[names_.size() - k] : std::string();
}

std::string RealPath::CutDir(int n) const {
  if (names_.size() == 1) return names_[0];  // no separator: the whole path
  std::string cut;
  // A number past the last separator is held to the last name, so 9 on "\music\rock" gives
  // "\rock".
  for (size_t i = std::min(static_cast<size_t>(n), names_.size() - 1); i < names_.size(); ++i)
    cut.append(1, separator_).append(names_[i]);
  return cut;
}

// Drops the leading names shared with the list's folder, then writes one ".." for each name left
// there. From "\a\b" to "\a\c\d" this is "..\c\d\"; equal folders give an empty text.
std::string RealPath::Relative(const TJobSettings& settings, std::string_view drive,
                               const CodePage& code_page) const {
  if (settings.subdir && settings.list4dir1) return {};  // the entry's folder holds its list
  std::vector<std::string_view> to;
  for (const std::string& name : names_)
    if (!name.empty()) to.push_back(name);
  std::vector<std::string> from;
  size_t common = 0;
  if (ListOnDrive(settings, drive)) {
    // The list's names are converted to UTF-8 to compare with names_, and stored as strings
    // because the converted texts are temporary.
    for (const std::string_view name : ListFolderNames(settings))
      from.push_back(code_page.ToUtf8(name));
    while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  } else {
    // No shared drive: the path from the start directory.
    const std::string_view start =
        settings.startfrom.size() <= 2 ? std::string_view() : std::string_view(settings.startfrom).substr(2);
    // Only the number of start names is used, not their text, and it is held to the length of the
    // path.
    common = std::min(NamesOf(start).size(), to.size());
  }
  std::string out;
  for (size_t i = common; i < from.size(); ++i) out.append("..").append(1, separator_);
  for (size_t i = common; i < to.size(); ++i) out.append(to[i]).append(1, separator_);
  return out;
}

// Scans forward because whether a backslash counts depends on the marks before it. The part before
// the result ends outside a mark, so the constructors can search it again.
size_t LastSeparator(std::string_view path) {
  size_t last = std::string_view::npos;
  bool marked = false;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == kHostNameOpen) marked = true;
    else if (path[i] == kHostNameClose) marked = false;
    else if (path[i] == '\\' && !marked) last = i;
  }
  return last;
}

}  // namespace catalix
