#include "tags/file_line_template.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "mp3/audio_info.h"
#include "tags/file_facts.h"
#include "tags/line_tags.h"
#include "tags/text_helpers.h"

namespace catalix {

namespace {

constexpr unsigned char kSlotByte = 0x80;  // a marker is followed by kSlotByte + slot

// The values of the compile: a marker and the slot's byte in place of every
// value; the drive as it is, since it is the same on every line.
class MarkerValues {
 public:
  MarkerValues(char marker, const std::string& drive) : marker_(marker), drive_(drive) {}
  const std::string& Drive() const { return drive_; }
  void Mp3Step() { mp3_step_ = true; }
  void AudioStep() {}
  void ImageStep(bool, bool) {}
  void VideoStep() {}
  void DigestStep(uint8_t) {}
  std::string Value(LineSlot slot) const {
    return {marker_, static_cast<char>(kSlotByte + static_cast<int>(slot))};
  }
  std::string Formed(ValueForm, LineSlot) {
    formed_ = true;
    return {};
  }
  bool mp3_step() const { return mp3_step_; }
  bool formed() const { return formed_; }

 private:
  char marker_;
  const std::string& drive_;
  bool mp3_step_ = false;
  bool formed_ = false;
};

// A byte that can stand inside an angle tag: "<" and ">" aside, tags hold
// letters, digits and "#".
bool InsideTag(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '#';
}

// Copies `n` bytes; the short pieces of a line by two overlapping copies of
// a fixed size, which need no call.
inline void Copy(char* to, const char* from, size_t n) {
  if (n >= 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// A marker byte the texts do not hold, or 0 when every candidate is taken.
char FreeMarker(std::string_view tmpl, std::string_view drive) {
  for (char c = 1; c < 32; ++c) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (tmpl.find(c) == std::string_view::npos && drive.find(c) == std::string_view::npos) return c;
  }
  return 0;
}

}  // namespace

// Why the compiled form gives the line of the steps. The template is
// compiled by running the file line steps themselves with a marker in place
// of every value; what stays is the literal text and, where a marker stands,
// the slot of its step. Values are data, which no step searches, so that
// form gives the line of the steps whatever the values hold, with one
// exception: an empty value lets the text around it meet. Every short tag
// holds a "!", and every angle tag is "<", letters, digits or "#", then ">";
// so templates where the text before a slot runs back to a "<" over letters,
// digits and "#" (other slots included), or that hold a "!" at all, or a "^"
// (whose steps change the template per line), are not compiled; nor is a
// line so long that the steps would hit the bound of strtran filled. The
// column step of a filled line sees the values as data, as the steps' does.
std::optional<FileLineTemplate> FileLineTemplate::Compile(std::string_view tmpl,
                                                          const std::string& drive) {
  if (tmpl.find_first_of("^!") != std::string_view::npos) return std::nullopt;
  // The drive is literal text of the compiled line: letters alone can join
  // no column tag there.
  if (!std::all_of(drive.begin(), drive.end(),
                   [](char c) { return AsciiUpper(c) != AsciiLower(c); }))
    return std::nullopt;
  const char marker = FreeMarker(tmpl, drive);
  if (marker == 0) return std::nullopt;

  TagLine line{std::string(tmpl)};
  MarkerValues markers(marker, drive);
  FileLineSteps(line, markers);
  // The forms of values are made by the steps.
  if (markers.formed()) return std::nullopt;

  FileLineTemplate compiled;
  compiled.drive_ = drive;
  compiled.template_size_ = tmpl.size();
  compiled.reads_mp3_ = markers.mp3_step();
  compiled.columns_ = line.FollowsDigit();
  compiled.line_ends_ = line.Follows('E');
  const std::string text = line.Take();
  for (size_t i = 0; i < text.size();) {
    if (text[i] == marker) {
      const int slot = static_cast<unsigned char>(text[i + 1]) - kSlotByte;
      compiled.parts_.push_back({static_cast<LineSlot>(slot)});
      compiled.slots_.set(static_cast<size_t>(slot));
      i += 2;
      continue;
    }
    size_t end = text.find(marker, i);
    if (end == std::string::npos) end = text.size();
    const auto begin = static_cast<uint32_t>(compiled.literal_.size());
    compiled.literal_.append(text, i, end - i);
    compiled.parts_.push_back(
        {LineSlot::kCount, begin, static_cast<uint32_t>(compiled.literal_.size())});
    i = end;
  }

  // The media facts, the web-safe values and the facts written for people
  // and programs are made by the steps: a template that holds one of them is
  // not compiled. The host path, the same for a whole folder, is filled here.
  static_assert(int(LineSlot::kMime) + 1 == int(LineSlot::kHostPath) &&
                int(LineSlot::kHostPath) + 1 == int(LineSlot::kSumsFlag));
  if (compiled.HasAny(LineSlot::kAudioTitle, kLastStepsSlot) ||
      compiled.HasAny(LineSlot::kHSize, LineSlot::kMime) ||
      compiled.HasAny(LineSlot::kSumsFlag, LineSlot::kXxh128))
    return std::nullopt;

  // A slot that the text before it joins to a "<" over letters, digits, "#"
  // and other slots could, with an empty value, let that text complete a tag.
  for (size_t k = 0; k < compiled.parts_.size(); ++k) {
    if (compiled.parts_[k].slot == LineSlot::kCount) continue;
    for (size_t j = k; j-- > 0;) {
      const Part& before = compiled.parts_[j];
      if (before.slot != LineSlot::kCount) continue;
      const std::string_view lit =
          std::string_view(compiled.literal_).substr(before.begin, before.end - before.begin);
      size_t at = lit.size();
      while (at > 0 && InsideTag(lit[at - 1])) --at;
      if (at == 0) continue;  // the run goes on into the part before
      if (lit[at - 1] == '<') return std::nullopt;
      break;
    }
  }
  return compiled;
}

size_t FileLineTemplate::SlotLength(LineSlot slot) const {
  const size_t extra =
      slot == LineSlot::kDotExt || slot == LineSlot::kPathSlash;  // "." ext, path "\\"
  return values_[static_cast<int>(slot)].size() + extra;
}

bool FileLineTemplate::HasAny(LineSlot first, LineSlot last) const {
  for (int s = static_cast<int>(first); s <= static_cast<int>(last); ++s)
    if (slots_.test(static_cast<size_t>(s))) return true;
  return false;
}

bool FileLineTemplate::Fill(const TJobSettings& settings, FileSystem& fs, std::string_view path,
                            std::string_view name, std::string_view ext, int32_t counter,
                            std::string& out, const std::string* file) {
  // The values of the slots the template holds, each looked at before
  // anything that reads the file. Only the slots of the template are set and
  // read.
  auto set = [&](LineSlot slot, std::string_view value) {
    values_[static_cast<int>(slot)] = value;
  };
  // What comes from the path is the same for all files of a directory: made
  // when the path changes.
  if (!path_known_ || path != path_) {
    path_known_ = true;
    path_.assign(path);
    dir_.assign(drive_).append(":").append(path);
    for (int n = 1; n <= 9; ++n) {
      if (Has(DirSlot(n))) set(DirSlot(n), DirNameView(path_, n));
      if (Has(CutSlot(n))) set(CutSlot(n), CutDirView(path_, n));
    }
    if (Has(LineSlot::kHostPath)) {
      if (!drive_folder_)
        drive_folder_ = DriveFolderTextOf(fs, ThreadCodePage(settings.codepage), drive_);
      host_path_ = HostFolderPath(drive_folder_->shown, path_);
      set(LineSlot::kHostPath, host_path_);
    }
  }

  full_name_.clear();
  auto full_name = [&]() -> const std::string& {
    if (file) return *file;
    if (full_name_.empty()) {
      full_name_.append(drive_).append(":").append(path).append("\\").append(name);
      if (!ext.empty()) full_name_.append(".").append(ext);
    }
    return full_name_;
  };

  std::optional<TAudioInfo> info;
  char track[16];
  if (reads_mp3_ && Mp3TagsRead(ext)) {
    info.emplace();
    info->Load(fs, full_name());
    const TID3v1Tag& tag = info->Tag;
    const std::string_view fields[] = {tag.Album, tag.Artist, tag.Comment, tag.Title, tag.Year};
    for (int i = 0; i < 5; ++i)
      set(static_cast<LineSlot>(static_cast<int>(LineSlot::kMp3Album) + i), fields[i]);
    const char* end = std::to_chars(track, track + sizeof track, tag.Track).ptr;
    set(LineSlot::kMp3Track, std::string_view(track, static_cast<size_t>(end - track)));
    set(LineSlot::kMp3Genre, tag.Genre);
  } else if (reads_mp3_) {
    for (int i = 0; i < 7; ++i)
      values_[static_cast<int>(LineSlot::kMp3Album) + i] = std::string_view();
  }

  std::string rus_name, cut_text;
  if (Has(LineSlot::kRusName)) {
    rus_name = lat2rus(name);
    set(LineSlot::kRusName, rus_name);
  }
  if (Has(LineSlot::kCutText)) {
    cut_text = cuttext(fs, settings, full_name());
    set(LineSlot::kCutText, cut_text);
  }

  char size[24], ksize[24], msize[24], count[16];
  TimeBuffer time, date;
  auto number = [&](LineSlot slot, char* buffer, size_t length, int64_t value) {
    if (!Has(slot)) return;
    const char* end = std::to_chars(buffer, buffer + length, value).ptr;
    set(slot, std::string_view(buffer, static_cast<size_t>(end - buffer)));
  };
  // The file's name: name "." ext, a view of the listed name when the two
  // are its parts.
  auto file_name = [&]() -> std::string_view {
    if (ext.empty()) return name;
    if (name.data() + name.size() + 1 == ext.data() && name.data()[name.size()] == '.')
      return std::string_view(name.data(), name.size() + 1 + ext.size());
    base_.assign(name).append(".").append(ext);
    return base_;
  };
  if (Has(LineSlot::kFileName)) set(LineSlot::kFileName, file_name());
  if (HasAny(LineSlot::kSize, LineSlot::kDate)) {
    const std::string_view base = file_name();
    const std::optional<FileFacts> facts = file ? fs.GetFacts(*file) : fs.GetFactsIn(dir_, base);
    const int64_t bytes = SizeOf(facts);
    number(LineSlot::kSize, size, sizeof size, bytes);
    number(LineSlot::kKSize, ksize, sizeof ksize, bytes / 1024);
    number(LineSlot::kMSize, msize, sizeof msize, bytes / 1048576);
    if (Has(LineSlot::kTime)) set(LineSlot::kTime, TimeText(facts, time));
    if (Has(LineSlot::kDate)) set(LineSlot::kDate, DateText(facts, date));
  }
  number(LineSlot::kCounter, count, sizeof count, counter);
  values_[static_cast<int>(LineSlot::kPathSlash)] = path;
  values_[static_cast<int>(LineSlot::kPath)] = path;
  values_[static_cast<int>(LineSlot::kDotExt)] = ext;
  values_[static_cast<int>(LineSlot::kExt)] = ext;
  values_[static_cast<int>(LineSlot::kName)] = name;

  // The line's length first, then its bytes in one pass.
  size_t length = literal_.size();
  for (const Part& part : parts_)
    if (part.slot != LineSlot::kCount) length += SlotLength(part.slot);
  // The steps never grow a line past the template and every value together;
  // below the bound of strtran they never stop early.
  if (template_size_ + length > kStrtranMaxLength) return false;
  out.resize(length);
  char* const begin = out.data();
  char* at = begin;
  auto put = [&at](std::string_view text) {
    Copy(at, text.data(), text.size());
    at += text.size();
  };
  // The column and line end steps see the values as the steps left them: data.
  data_.Clear();
  for (const Part& part : parts_) {
    if (part.slot == LineSlot::kCount) {
      put(std::string_view(literal_).substr(part.begin, part.end - part.begin));
      continue;
    }
    const size_t value_begin = static_cast<size_t>(at - begin);
    if (part.slot == LineSlot::kDotExt) *at++ = '.';
    put(values_[static_cast<int>(part.slot)]);
    if (part.slot == LineSlot::kPathSlash) *at++ = '\\';
    if (columns_ || line_ends_) data_.Add(value_begin, static_cast<size_t>(at - begin));
  }
  if (columns_) ApplyColumnTags(out, data_);
  if (line_ends_) ReplaceLineEnds(out, data_, ListLineEnd(settings));
  return true;
}

}  // namespace catalix
