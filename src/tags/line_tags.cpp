#include "tags/line_tags.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "mp3/audio_info.h"
#include "tags/file_facts.h"
#include "tags/tag_step.h"
#include "tags/text_helpers.h"

namespace catalix {

namespace {

constexpr std::string_view kShortDirTags[9] = {"1!/", "2!/", "3!/", "4!/", "5!/",
                                               "6!/", "7!/", "8!/", "9!/"};

constexpr size_t kMaxNameLength = 255;
constexpr size_t kColumnRestLength = 255;
constexpr int kMaxColumn = 100;

// The steps of the directory names, shared by file and directory lines:
// "n!/", then "<nDIR>", then "<nD>", each for n = 1 to 9.
void ReplaceDirNames(TagLine& line, const std::string& path) {
  // Whole families are passed over at once when the line cannot hold them.
  if (line.HasBang())
    for (int n = 1; n <= 9; ++n)
      line.ReplaceBy(kShortDirTags[n - 1], [&] { return DirName(path, n); });
  if (!line.FollowsDigit()) return;
  for (int n = 1; n <= 9; ++n) line.ReplaceBy(kDirTags[n - 1], [&] { return DirName(path, n); });
  for (int n = 1; n <= 9; ++n) line.ReplaceBy(kDTags[n - 1], [&] { return DirName(path, n); });
}

// The smallest number n >= `from` (and at most 100) whose column tag "<n>"
// occurs in `line`, or 0 when there is none. Equivalent to trying "<from>",
// "<from+1>", ... in turn while the line does not change, in one pass.
int NextColumn(std::string_view line, int from) {
  int best = 0;
  for (size_t i = line.find('<'); i != std::string_view::npos; i = line.find('<', i + 1)) {
    size_t j = i + 1;
    if (j >= line.size() || line[j] < '1' || line[j] > '9') continue;  // no leading zeros
    int n = 0;
    while (j < line.size() && j - i <= 3 && line[j] >= '0' && line[j] <= '9')
      n = n * 10 + (line[j++] - '0');
    if (j < line.size() && line[j] == '>' && n >= from && n <= kMaxColumn &&
        (best == 0 || n < best))
      best = n;
  }
  return best;
}

// The column step: for n = 1 to 100, the first "<n>" is dropped, the text
// before it cut or padded with blanks to n characters, the text after it cut
// to 255 characters. Returns the finished line.
std::string ApplyColumns(TagLine& tag_line) {
  bool digit_follows = false;  // column numbers have no leading zero
  for (char c = '1'; c <= '9'; ++c) digit_follows |= tag_line.Follows(c);
  std::string line = tag_line.Take();
  if (!digit_follows) return line;
  for (int n = NextColumn(line, 1); n != 0; n = NextColumn(line, n + 1)) {
    char tag[8] = {'<'};
    char* end = std::to_chars(tag + 1, tag + sizeof tag - 1, n).ptr;
    *end++ = '>';
    const std::string_view tag_text(tag, static_cast<size_t>(end - tag));
    const size_t at = line.find(tag_text);
    const size_t rest = at + tag_text.size();
    if (line.size() - rest > kColumnRestLength) line.resize(rest + kColumnRestLength);
    line.erase(at, tag_text.size());
    const auto width = static_cast<size_t>(n);
    if (at > width)
      line.erase(width, at - width);
    else
      line.insert(at, width - at, ' ');
  }
  return line;
}

constexpr std::string_view kMp3Tags[7] = {"<mp3ALBUM>", "<mp3ARTIST>", "<mp3COMMENT>", "<mp3TITLE>",
                                          "<mp3YEAR>",  "<mp3TRACK>",  "<mp3GENRE>"};

// The MP3 step. Every MP3 tag begins with "<mp3", so a line without it has
// nothing to replace; the file is read only for an extension containing MP3.
template <typename FullName>
void ApplyMp3(TagLine& line, FileSystem& fs, const std::string& ext, FullName&& full_name) {
  if (!line.Holds("<MP3")) return;
  if (FindIgnoreCase(ext, "MP3") == std::string::npos) {
    for (std::string_view tag : kMp3Tags) line.Replace(tag, "");
    return;
  }
  // One object per line, so nothing carries over from the file before. Its
  // tag's Found is not looked at: a file without a tag gives the empty texts
  // and track 0 of a fresh tag.
  TAudioInfo info;
  info.Load(fs, full_name());
  const TID3v1Tag& tag = info.Tag;
  line.Replace(kMp3Tags[0], tag.Album);
  line.Replace(kMp3Tags[1], tag.Artist);
  line.Replace(kMp3Tags[2], tag.Comment);
  line.Replace(kMp3Tags[3], tag.Title);
  line.Replace(kMp3Tags[4], tag.Year);
  line.Replace(kMp3Tags[5], std::to_string(tag.Track));
  line.Replace(kMp3Tags[6], tag.Genre);
}

}  // namespace

std::string DirName(const std::string& path, int n) {
  if (n <= 1) return path.substr(rpos(path, "\\"), kMaxNameLength);
  const size_t outer = rposn(path, '\\', n);
  const size_t inner = rposn(path, '\\', n - 1);
  if (inner <= outer + 1) return {};
  return path.substr(outer, inner - outer - 1);
}

std::string CutDir(const std::string& path, int n) {
  const size_t at = posn(path, '\\', n);
  return path.substr(at == 0 ? 0 : at - 1, kMaxNameLength);
}

std::string FullFileName(const std::string& drive, const std::string& path, const std::string& name,
                         const std::string& ext) {
  std::string full;
  full.reserve(drive.size() + path.size() + name.size() + ext.size() + 3);
  full.append(drive).append(":").append(path).append("\\").append(name);
  if (!ext.empty()) full.append(".").append(ext);
  return full;
}

std::string NewsSimpleTag(const TJobSettings& settings, FileSystem& fs, std::string text,
                          const std::string& drive, const std::string& path,
                          const std::string& name, const std::string& ext, int32_t counter) {
  TagLine line(std::move(text));
  ReplaceDirNames(line, path);
  if (line.Follows('C'))
    for (int n = 1; n <= 9; ++n)
      line.ReplaceBy(kCutDirTags[n - 1], [&] { return CutDir(path, n); });
  line.ReplaceBy("!\\", [&] { return path + '\\'; });
  line.Replace("!/", path);
  line.Replace("<PATH>", path);
  line.ReplaceBy("!:", [&] { return drive + ':'; });
  line.Replace("!;", drive);
  line.Replace("<DRIVE>", drive);
  line.ReplaceBy(".!", [&] { return '.' + ext; });
  line.Replace(",!", ext);
  line.Replace("<EXT>", ext);
  line.Replace("!", name);
  line.Replace("<NAME>", name);
  line.Replace("<TAB>", "\t");
  if (!line.HasChar('<')) return line.Take();  // every later tag begins with "<"

  std::string full_name;
  auto full = [&]() -> const std::string& {
    if (full_name.empty()) full_name = FullFileName(drive, path, name, ext);
    return full_name;
  };
  ApplyMp3(line, fs, ext, full);
  line.ReplaceBy("<RUSNAME>", [&] { return lat2rus(name); });
  line.ReplaceBy("<CUTTEXT>", [&] { return cuttext(fs, settings, full()); });

  // One look at the file for all size, time and date tags of the line, and
  // none when it has none of them.
  std::optional<std::optional<FileFacts>> facts_read;
  auto facts = [&]() -> const std::optional<FileFacts>& {
    if (!facts_read) facts_read.emplace(fs.GetFacts(full()));
    return *facts_read;
  };
  line.ReplaceBy("<SIZE>", [&] { return std::to_string(SizeOf(facts())); });
  line.ReplaceBy("<KSIZE>", [&] { return std::to_string(SizeOf(facts()) / 1024); });
  line.ReplaceBy("<MSIZE>", [&] { return std::to_string(SizeOf(facts()) / 1048576); });
  line.ReplaceBy("<TIME>", [&] { return TimeOf(facts()); });
  line.ReplaceBy("<DATE>", [&] { return DateOf(facts()); });
  line.ReplaceBy("<#>", [&] { return std::to_string(counter); });
  return ApplyColumns(line);
}

std::string DirSimpleTag(std::string text, const std::string& drive, const std::string& path) {
  TagLine line(std::move(text));
  ReplaceDirNames(line, path);
  line.ReplaceBy("!\\", [&] { return path + '\\'; });
  line.ReplaceBy(".!", [&] { return DirName(path, 1); });
  line.Replace("!/", path);
  line.Replace("<PATH>", path);
  line.ReplaceBy("!:", [&] { return drive + ':'; });
  line.Replace("!;", drive);
  line.Replace("<DRIVE>", drive);
  return line.Take();
}

}  // namespace catalix
