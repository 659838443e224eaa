#include "tags/line_tags.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "media/audio_facts.h"
#include "media/image_facts.h"
#include "media/video_facts.h"
#include "facts/file_digests.h"
#include "facts/mime_type.h"
#include "facts/readable_facts.h"
#include "mp3/audio_info.h"
#include "platform/user_names.h"
#include "platform/host_name.h"
#include "tags/file_facts.h"
#include "tags/file_line_steps.h"
#include "tags/formed_text.h"
#include "tags/list_entry_values.h"
#include "tags/list_relative_path.h"
#include "tags/thumbnail_cache.h"
#include "tags/tag_step.h"
#include "tags/text_helpers.h"
#include "text/utf8.h"
#include "text/web_escape.h"

namespace catalix {

namespace {

constexpr size_t kMaxNameLength = 255;
constexpr size_t kColumnRestLength = 255;
constexpr int kMaxColumn = 100;

// The steps of the directory names of a directory line: "n!/", then
// "<nDIR>", then "<nD>", each for n = 1 to 9, the value dir_name(n).
template <typename DirNameOf>
void ReplaceDirNames(TagLine& line, DirNameOf dir_name) {
  // Whole families are passed over at once when the line cannot hold them.
  if (line.HasBang())
    for (int n = 1; n <= 9; ++n) line.ReplaceBy(kShortDirTags[n - 1], [&] { return dir_name(n); });
  if (!line.FollowsDigit()) return;
  for (int n = 1; n <= 9; ++n) line.ReplaceBy(kDirTags[n - 1], [&] { return dir_name(n); });
  for (int n = 1; n <= 9; ++n) line.ReplaceBy(kDTags[n - 1], [&] { return dir_name(n); });
}

// The smallest number n >= `from` (and at most 100) whose column tag "<n>"
// occurs in the template text of `line`, or 0 when there is none.
// Equivalent to trying "<from>", "<from+1>", ... in turn while the line does
// not change, in one pass.
int NextColumn(std::string_view line, const DataSpans& data, int from) {
  int best = 0;
  data.ForTemplateRuns(line.size(), 0, [&](size_t begin, size_t end) {
    const std::string_view run = line.substr(0, end);
    for (size_t i = run.find('<', begin); i != std::string_view::npos; i = run.find('<', i + 1)) {
      size_t j = i + 1;
      if (j >= run.size() || run[j] < '1' || run[j] > '9') continue;  // no leading zeros
      int n = 0;
      while (j < run.size() && j - i <= 3 && run[j] >= '0' && run[j] <= '9')
        n = n * 10 + (run[j++] - '0');
      if (j < run.size() && run[j] == '>' && n >= from && n <= kMaxColumn &&
          (best == 0 || n < best))
        best = n;
    }
    return false;
  });
  return best;
}

// The values of a real entry, each made when its tag is met.
class EntryValues {
 public:
  EntryValues(const TJobSettings& settings, FileSystem& fs, const std::string& drive,
              const std::string& path, const std::string& name, const std::string& ext,
              int32_t counter, const std::string* file, AudioFactsAhead* audio_ahead,
              ContentFactsAhead* content_ahead)
      : settings_(settings),
        fs_(fs),
        drive_(drive),
        path_(path),
        name_(name),
        ext_(ext),
        counter_(counter),
        file_(file),
        audio_ahead_(audio_ahead),
        content_ahead_(content_ahead),
        form_(JobValueForm(settings)) {}

  const std::string& Drive() const { return drive_; }

  // The MP3 step reads the file only for an extension containing MP3. One
  // object per line, so nothing carries over from the file before. Its
  // tag's Found is not looked at: a file without a tag gives the empty texts
  // and track 0 of a fresh tag.
  void Mp3Step() {
    if (mp3_read_ || !Mp3TagsRead(ext_)) return;
    mp3_read_ = true;
    info_.emplace();
    info_->Load(fs_, FullName());
  }

  // The audio and image steps read the file whatever its extension: the
  // readers tell the format by the file's content. Audio facts that a
  // read-ahead parsed already are taken as they are.
  void AudioStep() {
    if (audio_read_) return;
    audio_read_ = true;
    if (const AudioFacts* ahead = audio_ahead_ ? audio_ahead_->Find(FullName()) : nullptr) {
      audio_ = *ahead;
      return;
    }
    const std::unique_ptr<ByteStream> stream = fs_.OpenStream(FullName());
    audio_ = ReadAudioFacts(*stream, FullName(), ThreadCodePage(settings_.codepage));
  }
  // The digests of `wanted` not made yet, in one read of the whole file, or
  // as the read-ahead found them.
  void DigestStep(uint8_t wanted) {
    const uint8_t missing = static_cast<uint8_t>(wanted & ~digested_);
    if (missing == 0) return;
    if (const ContentFacts* ahead = Ahead(); ahead && (ahead->digested & missing) == missing) {
      for (int d = 0; d < kDigestCount; ++d)
        if (missing & (1u << d)) digests_.hex[d] = ahead->digests.hex[d];
    } else {
      const std::unique_ptr<ByteStream> stream = fs_.OpenStream(FullName());
      const FileDigests read = ReadDigests(*stream, missing);
      for (int d = 0; d < kDigestCount; ++d)
        if (missing & (1u << d)) digests_.hex[d] = read.hex[d];
    }
    digested_ |= missing;
  }

  // The picture's thumbnail, made once per line when it is missing or older
  // than the picture (thumbnail_cache.h).
  const ThumbFacts& Thumb() {
    if (thumb_) return *thumb_;
    if (const ContentFacts* ahead = Ahead(); ahead && ahead->has_thumb)
      thumb_ = ThumbFacts{ahead->thumb_width, ahead->thumb_height};
    else
      thumb_ = ThumbnailOf(fs_, settings_, FullName());
    return *thumb_;
  }

  void VideoStep() {
    if (video_read_) return;
    video_read_ = true;
    const std::unique_ptr<ByteStream> stream = fs_.OpenStream(FullName());
    video_ = ReadVideoFacts(*stream);
  }

  void ImageStep(bool size, bool taken) {
    if (image_read_) return;
    image_read_ = true;
    if (const ContentFacts* ahead = Ahead(); ahead && ahead->has_image) {
      image_ = ahead->image;
      return;
    }
    const std::unique_ptr<ByteStream> stream = fs_.OpenStream(FullName());
    image_ = ReadImageFacts(*stream, size, taken);
  }

  // The value of `slot`, in the job's form of values unless it is a web-safe
  // value, which has a form of its own.
  std::string Value(LineSlot slot) {
    if (form_ != ValueForm::kPlain && !(slot >= LineSlot::kUrlName && slot <= kLastStepsSlot) &&
        slot != LineSlot::kSumsFlag && slot != LineSlot::kSumsName)
      return Formed(form_, slot);
    return PlainValue(slot);
  }

  // The value of `slot` (LineSlot::kCount: the drive) in `form`, made of the
  // entry's real name where it comes from the name.
  std::string Formed(ValueForm form, LineSlot slot) {
    const CodePage& code_page = ThreadCodePage(settings_.codepage);
    if (slot == LineSlot::kCount) return FormedJobText(form, drive_, code_page);
    if (slot == LineSlot::kAudioCaption) {  // an untagged file's caption is its real name
      AudioStep();
      return FormedJobText(form,
                           DisplayTitle(code_page.ToUtf8(audio_.artist),
                                        code_page.ToUtf8(audio_.title), RealValue(LineSlot::kName)),
                           code_page);
    }
    if (slot == LineSlot::kHostPath) {
      RealValue(LineSlot::kName);  // finds the real engine path
      return FormedJobText(
          form, RealHostFolderPath(code_page, HostFolder().engine, real_engine_path_), code_page);
    }
    const bool from_name = slot <= LineSlot::kFileName || slot == LineSlot::kRelPath;
    return FormedJobText(form, from_name ? RealValue(slot) : code_page.ToUtf8(PlainValue(slot)),
                         code_page);
  }

 private:
  std::string PlainValue(LineSlot slot) {
    const int s = static_cast<int>(slot);
    if (slot < LineSlot::kCut1) return DirName(path_, s - static_cast<int>(LineSlot::kDir1) + 1);
    if (slot < LineSlot::kPathSlash)
      return CutDir(path_, s - static_cast<int>(LineSlot::kCut1) + 1);
    switch (slot) {
      case LineSlot::kDir1:
      case LineSlot::kCut1:
      case LineSlot::kCount: break;
      case LineSlot::kPathSlash: return path_ + '\\';
      case LineSlot::kPath: return path_;
      case LineSlot::kDotExt: return '.' + ext_;
      case LineSlot::kExt: return ext_;
      case LineSlot::kName: return name_;
      case LineSlot::kFileName: return WholeFileName(name_, ext_);
      case LineSlot::kMp3Album:
      case LineSlot::kMp3Artist:
      case LineSlot::kMp3Comment:
      case LineSlot::kMp3Title:
      case LineSlot::kMp3Year:
      case LineSlot::kMp3Track:
      case LineSlot::kMp3Genre: return Mp3Value(FieldOf<Mp3Field>(slot, LineSlot::kMp3Album));
      case LineSlot::kAudioTitle:
      case LineSlot::kAudioArtist:
      case LineSlot::kAudioAlbum:
      case LineSlot::kAudioYear:
      case LineSlot::kAudioTrack:
      case LineSlot::kAudioGenre:
      case LineSlot::kAudioComment:
      case LineSlot::kAudioLength:
      case LineSlot::kAudioSeconds:
      case LineSlot::kAudioBitrate:
      case LineSlot::kAudioRate:
      case LineSlot::kAudioChannels:
      case LineSlot::kAudioCaption:
        return AudioValue(FieldOf<AudioField>(slot, LineSlot::kAudioTitle));
      case LineSlot::kImgWidth:
      case LineSlot::kImgHeight:
      case LineSlot::kImgTaken:
      case LineSlot::kImgStoredWidth:
      case LineSlot::kImgStoredHeight: return ImageField(slot);
      case LineSlot::kVidWidth:
      case LineSlot::kVidHeight:
      case LineSlot::kVidSeconds:
      case LineSlot::kVidLength:
      case LineSlot::kVidCodec: return VideoField(slot);
      case LineSlot::kRelPath:
      case LineSlot::kUrlName:
      case LineSlot::kUrlExt:
      case LineSlot::kUrlPath:
      case LineSlot::kUrlRelPath:
      case LineSlot::kTreePath:
      case LineSlot::kUrlTreePath:
      case LineSlot::kHtmlName:
      case LineSlot::kHtmlExt:
      case LineSlot::kHtmlPath:
      case LineSlot::kUrlFileName:
      case LineSlot::kHtmlFileName:
      case LineSlot::kM3uEntry:
      case LineSlot::kThumbUrl:
      case LineSlot::kThumbWidth:
      case LineSlot::kThumbHeight: return WebValue(FieldOf<WebField>(slot, LineSlot::kRelPath));
      case LineSlot::kRusName: return lat2rus(name_);
      case LineSlot::kCutText: return cuttext(fs_, settings_, FullName());
      case LineSlot::kSize: return std::to_string(SizeOf(Facts()));
      case LineSlot::kKSize: return std::to_string(SizeOf(Facts()) / 1024);
      case LineSlot::kMSize: return std::to_string(SizeOf(Facts()) / 1048576);
      case LineSlot::kTime: return TimeOf(Facts());
      case LineSlot::kDate: return DateOf(Facts());
      case LineSlot::kCounter: return std::to_string(counter_);
      case LineSlot::kHSize: return ReadableSize(SizeOf(Facts()), false);
      case LineSlot::kSiSize: return ReadableSize(SizeOf(Facts()), true);
      case LineSlot::kIsoDate: return Facts() ? IsoTime(*Facts(), false) : std::string();
      case LineSlot::kUtcDate: return Facts() ? IsoTime(*Facts(), true) : std::string();
      case LineSlot::kFDate:
        return Facts() ? FormattedTime(*Facts(), settings_.datefmt) : std::string();
      case LineSlot::kMode: return Facts() ? PermissionText(Facts()->mode) : std::string();
      case LineSlot::kOwner: return Facts() ? UserName(Facts()->uid) : std::string();
      case LineSlot::kGroup: return Facts() ? GroupName(Facts()->gid) : std::string();
      case LineSlot::kMime: return Mime();
      case LineSlot::kHostPath: return HostFolderPath(HostFolder().shown, path_);
      case LineSlot::kSumsFlag:
      case LineSlot::kSumsName: {
        // The path from the start folder by its host bytes, "/" between the
        // names, as a checksum program reads it back.
        RealValue(LineSlot::kName);
        const CodePage& code_page = ThreadCodePage(settings_.codepage);
        const std::string name =
            RealPath(code_page, real_engine_path_, '/').Relative(settings_, drive_, code_page) +
            WholeFileName(real_name_, real_ext_);
        std::string escaped;
        const bool flag = ChecksumName(name, escaped);
        if (slot == LineSlot::kSumsFlag) return flag ? std::string(1, kKeptBackslash) : "";
        return escaped;
      }
      case LineSlot::kSha256:
      case LineSlot::kSha1:
      case LineSlot::kMd5:
      case LineSlot::kCrc32:
      case LineSlot::kXxh128:
        DigestStep(static_cast<uint8_t>(1u << (static_cast<int>(slot) -
                                               static_cast<int>(kFirstDigestSlot))));
        return digests_.hex[static_cast<int>(slot) - static_cast<int>(kFirstDigestSlot)];
    }
    return {};
  }

  // The UTF-8 of a value made of the path and the name, from their real
  // names: the file system's own where the list shows them otherwise. The
  // separators of a path follow the job's style here already: the
  // backslashes of a form's escapes are no separators.
  std::string RealValue(LineSlot slot) {
    const CodePage& code_page = ThreadCodePage(settings_.codepage);
    if (!real_path_) {
      std::string_view path = path_;
      if (!file_) {
        real_engine_path_ = path_;
        real_name_ = code_page.ToUtf8(name_);
        real_ext_ = code_page.ToUtf8(ext_);
      } else {
        // The file's own name, split at its last dot as a listed name is.
        const std::string_view full(*file_);
        const size_t at = LastSeparator(full);
        const size_t begin = std::min<size_t>(2, at);  // after drive ":"
        path = full.substr(begin, at - begin);
        real_engine_path_ = path;
        real_name_ = EngineTextToUtf8(code_page, full.substr(at + 1));
        const size_t dot = real_name_.rfind('.');
        if (dot != std::string::npos) {
          real_ext_ = real_name_.substr(dot + 1);
          real_name_.resize(dot);
        }
      }
      real_path_.emplace(code_page, path, settings_, false);
    }
    const int s = static_cast<int>(slot);
    if (slot < LineSlot::kCut1) return real_path_->DirName(s - static_cast<int>(LineSlot::kDir1) + 1);
    if (slot < LineSlot::kPathSlash)
      return real_path_->CutDir(s - static_cast<int>(LineSlot::kCut1) + 1);
    switch (slot) {
      case LineSlot::kPathSlash: return real_path_->Path() + real_path_->separator();
      case LineSlot::kPath: return real_path_->Path();
      case LineSlot::kDotExt: return '.' + real_ext_;
      case LineSlot::kExt: return real_ext_;
      case LineSlot::kName: return real_name_;
      case LineSlot::kFileName: return WholeFileName(real_name_, real_ext_);
      default:
        return real_path_->Relative(settings_, drive_, ThreadCodePage(settings_.codepage));
    }
  }

  // The host folder of the entry's drive, asked once.
  const DriveFolderText& HostFolder() {
    if (!drive_folder_)
      drive_folder_ = DriveFolderTextOf(fs_, ThreadCodePage(settings_.codepage), drive_);
    return *drive_folder_;
  }

  // What the read-ahead found of the file's content, asked once.
  const ContentFacts* Ahead() {
    if (!ahead_asked_ && content_ahead_) ahead_ = content_ahead_->FindContent(FullName());
    ahead_asked_ = true;
    return ahead_;
  }
  std::string Mime() {
    if (const ContentFacts* ahead = Ahead(); ahead && ahead->has_mime) return ahead->mime;
    const std::unique_ptr<ByteStream> stream = fs_.OpenStream(FullName());
    return MimeTypeOf(*stream);
  }

  // The MP3 fields; empty (the track too) for a file that was not read.
  std::string Mp3Value(Mp3Field field) const {
    if (!info_) return {};
    const TID3v1Tag& tag = info_->Tag;
    switch (field) {
      case Mp3Field::kAlbum: return tag.Album;
      case Mp3Field::kArtist: return tag.Artist;
      case Mp3Field::kComment: return tag.Comment;
      case Mp3Field::kTitle: return tag.Title;
      case Mp3Field::kYear: return tag.Year;
      case Mp3Field::kTrack: return std::to_string(tag.Track);
      case Mp3Field::kGenre: return tag.Genre;
    }
    return {};
  }
  std::string AudioValue(AudioField field) const {
    auto number = [&](int value) {
      return audio_.has_audio ? std::to_string(value) : std::string();
    };
    switch (field) {
      case AudioField::kTitle: return audio_.title;
      case AudioField::kArtist: return audio_.artist;
      case AudioField::kAlbum: return audio_.album;
      case AudioField::kYear: return audio_.year;
      case AudioField::kTrack: return audio_.track;
      case AudioField::kGenre: return audio_.genre;
      case AudioField::kComment: return audio_.comment;
      case AudioField::kLength:
        return audio_.has_audio ? AudioLength(audio_.seconds) : std::string();
      case AudioField::kSeconds: return number(audio_.seconds);
      case AudioField::kBitrate: return number(audio_.bitrate);
      case AudioField::kRate: return number(audio_.rate);
      case AudioField::kChannels: return number(audio_.channels);
      case AudioField::kCaption: return DisplayTitle(audio_.artist, audio_.title, name_);
    }
    return {};
  }
  std::string VideoField(LineSlot slot) const {
    if (!video_.has_video) return {};
    if (slot == LineSlot::kVidCodec) return video_.codec;
    if (slot == LineSlot::kVidLength) return AudioLength(video_.seconds);
    return std::to_string(slot == LineSlot::kVidWidth    ? video_.width
                          : slot == LineSlot::kVidHeight ? video_.height
                                                         : video_.seconds);
  }
  std::string ImageField(LineSlot slot) const {
    if (slot == LineSlot::kImgTaken) return image_.taken;
    if (image_.stored_width == 0) return {};
    // As shown (the EXIF orientation applied), or as stored.
    if (slot == LineSlot::kImgWidth) return std::to_string(image_.width);
    if (slot == LineSlot::kImgHeight) return std::to_string(image_.height);
    if (slot == LineSlot::kImgStoredWidth) return std::to_string(image_.stored_width);
    return std::to_string(image_.stored_height);
  }
  std::string WebValue(WebField field) {
    const CodePage& code_page = ThreadCodePage(settings_.codepage);
    // A link leads to the file by its own bytes, also where the list shows
    // its name otherwise.
    if (file_ && (field == WebField::kUrlName || field == WebField::kUrlExt ||
                  field == WebField::kUrlFileName || field == WebField::kUrlPath ||
                  field == WebField::kUrlRelPath)) {
      RealValue(LineSlot::kName);
      const RealPath path(code_page, real_engine_path_, '/');
      if (field == WebField::kUrlName) return PercentEncoded(real_name_, false);
      if (field == WebField::kUrlExt) return PercentEncoded(real_ext_, false);
      if (field == WebField::kUrlFileName)
        return PercentEncoded(WholeFileName(real_name_, real_ext_), false);
      if (field == WebField::kUrlPath) return PercentEncoded(path.Path(), true);
      return PercentEncoded(path.Relative(settings_, drive_, code_page), true);
    }
    switch (field) {
      case WebField::kRelPath: return ListRelativePath(settings_, drive_, path_, '\\');
      case WebField::kUrlName: return PercentEncoded(code_page.ToUtf8(name_), false);
      case WebField::kUrlExt: return PercentEncoded(code_page.ToUtf8(ext_), false);
      case WebField::kUrlPath: return UrlPath(code_page, path_);
      case WebField::kUrlRelPath:
        return UrlPath(code_page, ListRelativePath(settings_, drive_, path_, '/'));
      case WebField::kTreePath: return RelativePath(settings_.startfrom, path_, '\\');
      case WebField::kUrlTreePath:
        return UrlPath(code_page, RelativePath(settings_.startfrom, path_, '/'));
      case WebField::kHtmlName: return HtmlEscaped(name_);
      case WebField::kHtmlExt: return HtmlEscaped(ext_);
      case WebField::kHtmlPath: return HtmlEscaped(path_);
      case WebField::kUrlFileName:
        return PercentEncoded(code_page.ToUtf8(WholeFileName(name_, ext_)), false);
      case WebField::kHtmlFileName: return HtmlEscaped(WholeFileName(name_, ext_));
      case WebField::kM3uEntry: return M3uEntry();
      case WebField::kThumbUrl:
        if (Thumb().width == 0) return {};
        return UrlPath(code_page, ListRelativePath(settings_, drive_, path_, '/')) +
               std::string(kThumbFolder) + '/' +
               PercentEncoded(code_page.ToUtf8(ThumbName(WholeFileName(name_, ext_))), false);
      case WebField::kThumbWidth: return Thumb().width ? std::to_string(Thumb().width) : "";
      case WebField::kThumbHeight: return Thumb().height ? std::to_string(Thumb().height) : "";
    }
    return {};
  }
  // The entry of a play list: by the real names where the list shows a
  // name otherwise, for a player opens the file by them.
  std::string M3uEntry() {
    if (!file_ || !HoldsHostName(*file_))
      return PlayListEntry(ListRelativePath(settings_, drive_, path_, '\\') +
                           WholeFileName(name_, ext_));
    RealValue(LineSlot::kName);
    // No name holds a NUL byte: it stands for the separators until then.
    const CodePage& code_page = ThreadCodePage(settings_.codepage);
    const std::string relative = RealPath(code_page, real_engine_path_, '\0')
                                     .Relative(settings_, drive_, code_page) +
                                 WholeFileName(real_name_, real_ext_);
    return PlayListEntry(PlayListLineText(relative, '\0', code_page));
  }
  const std::string& FullName() {
    if (file_) return *file_;
    if (full_name_.empty()) full_name_ = FullFileName(drive_, path_, name_, ext_);
    return full_name_;
  }
  // One look at the file for all size, time and date tags of the line, and
  // none when it has none of them.
  const std::optional<FileFacts>& Facts() {
    if (!facts_read_) facts_read_.emplace(fs_.GetFacts(FullName()));
    return *facts_read_;
  }

  const TJobSettings& settings_;
  FileSystem& fs_;
  const std::string& drive_;
  const std::string& path_;
  const std::string& name_;
  const std::string& ext_;
  int32_t counter_;
  const std::string* file_;
  AudioFactsAhead* audio_ahead_;
  ContentFactsAhead* content_ahead_;
  const ContentFacts* ahead_ = nullptr;
  bool ahead_asked_ = false;
  uint8_t digested_ = 0;
  FileDigests digests_;
  ValueForm form_;
  bool mp3_read_ = false, audio_read_ = false, image_read_ = false;
  std::optional<RealPath> real_path_;
  std::string real_name_, real_ext_;  // UTF-8
  std::string real_engine_path_;
  std::string full_name_;
  std::optional<TAudioInfo> info_;
  AudioFacts audio_;
  ImageFacts image_;
  VideoFacts video_;
  bool video_read_ = false;
  std::optional<ThumbFacts> thumb_;
  std::optional<DriveFolderText> drive_folder_;
  std::optional<std::optional<FileFacts>> facts_read_;
};

}  // namespace

std::string RelativePath(std::string_view startfrom, std::string_view path, char separator) {
  // The start directory's path is what follows its drive and colon.
  const std::string_view start = startfrom.size() <= 2 ? std::string_view() : startfrom.substr(2);
  std::string_view rest = path;
  if (rest.substr(0, start.size()) == start) rest.remove_prefix(start.size());
  std::string out;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\\'), rest.size());
    if (end > 0) out.append(rest.substr(0, end)).append(1, separator);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return out;
}

std::string UrlPath(const CodePage& code_page, std::string_view path) {
  std::string slashed;
  slashed.reserve(path.size());
  for (const char c : path) {
    const char to = c == '\\' ? '/' : c;
    if (to != '/' || slashed.empty() || slashed.back() != '/') slashed += to;
  }
  return PercentEncoded(code_page.ToUtf8(slashed), true);
}

void ReplaceLineEnds(std::string& line, const DataSpans& data, LineEnd end) {
  constexpr std::string_view kEol = "<EOL>";
  size_t at = data.FindInTemplate(line, kEol);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(line.size());
  size_t from = 0;
  for (; at != std::string::npos; at = data.FindInTemplate(line, kEol, from)) {
    out.append(line, from, at - from).append(LineEndBytes(end));
    from = at + kEol.size();
  }
  out.append(line, from);
  line = std::move(out);
}

void ApplyColumnTags(std::string& line, DataSpans& data) {
  for (int n = NextColumn(line, data, 1); n != 0; n = NextColumn(line, data, n + 1)) {
    char tag[8] = {'<'};
    char* end = std::to_chars(tag + 1, tag + sizeof tag - 1, n).ptr;
    *end++ = '>';
    const std::string_view tag_text(tag, static_cast<size_t>(end - tag));
    const size_t at = data.FindInTemplate(line, tag_text);
    const size_t rest = at + tag_text.size();
    if (line.size() - rest > kColumnRestLength) {
      line.resize(rest + CharPrefix(std::string_view(line).substr(rest), kColumnRestLength));
      data.Truncate(line.size());
    }
    line.erase(at, tag_text.size());
    data.Splice(at, tag_text.size(), 0);
    // The text before the tag is cut or padded to n columns: bytes in a
    // single-byte job, display columns of whole characters in a UTF-8 one.
    const auto width = static_cast<size_t>(n);
    const std::string_view before(line.data(), at);
    const size_t columns = DisplayWidth(before);
    if (columns > width) {
      const size_t keep = ColumnPrefix(before, width);
      line.erase(keep, at - keep);
      data.Splice(keep, at - keep, 0);
      // A wide character that would stand across the column leaves a blank.
      const size_t pad = width - DisplayWidth(std::string_view(line.data(), keep));
      line.insert(keep, pad, ' ');
      data.Splice(keep, 0, pad);
    } else {
      line.insert(at, width - columns, ' ');
      data.Splice(at, 0, width - columns);
    }
  }
}

std::string_view DirNameView(std::string_view path, int n) {
  if (n <= 1) {
    const std::string_view name = path.substr(rpos(path, "\\"));
    return name.substr(0, CharPrefix(name, kMaxNameLength));
  }
  const size_t outer = rposn(path, '\\', n);
  const size_t inner = rposn(path, '\\', n - 1);
  if (inner <= outer + 1) return {};
  return path.substr(outer, inner - outer - 1);
}

std::string_view CutDirView(std::string_view path, int n) {
  const size_t at = posn(path, '\\', n);
  const std::string_view rest = path.substr(at == 0 ? 0 : at - 1);
  return rest.substr(0, CharPrefix(rest, kMaxNameLength));
}

std::string DirName(const std::string& path, int n) { return std::string(DirNameView(path, n)); }

std::string CutDir(const std::string& path, int n) { return std::string(CutDirView(path, n)); }

DriveFolderText DriveFolderTextOf(FileSystem& fs, const CodePage& code_page,
                                  const std::string& drive) {
  DriveFolderText folder{fs.DriveFolder(drive), {}};
  folder.shown = ShownText(&code_page, folder.engine);
  return folder;
}

std::string HostFolderPath(std::string_view drive_folder, std::string_view path) {
  // Neither holds a "\" but for its separators: a name holding one shows "?".
  std::string host(drive_folder);
  host.append(path);
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

std::string RealHostFolderPath(const CodePage& code_page, std::string_view drive_folder,
                               std::string_view engine_path) {
  std::string engine(drive_folder);
  engine.append(engine_path);
  return RealPath(code_page, engine, '/').Path();
}

std::string FullFileName(const std::string& drive, const std::string& path, const std::string& name,
                         const std::string& ext) {
  std::string full;
  full.reserve(drive.size() + path.size() + name.size() + ext.size() + 3);
  full.append(drive).append(":").append(path).append("\\").append(name);
  if (!ext.empty()) full.append(".").append(ext);
  return full;
}

std::string NewsSimpleTag(const TJobSettings& settings, FileSystem& fs, TagLine line,
                          const std::string& drive, const std::string& path,
                          const std::string& name, const std::string& ext, int32_t counter,
                          const std::string* file, AudioFactsAhead* audio_ahead,
                          ContentFactsAhead* content_ahead) {
  EntryValues values(settings, fs, drive, path, name, ext, counter, file, audio_ahead,
                     content_ahead);
  FileLineSteps(line, values);
  // Column numbers have no leading zero: without a "<" before a digit 1 to 9
  // the column step has nothing to do, nor the line end step without a "<E".
  const bool columns = line.FollowsDigit(), line_ends = line.Follows('E');
  if (!columns && !line_ends) return line.Take();
  DataSpans data = line.data();
  std::string out = line.Take();
  if (columns) ApplyColumnTags(out, data);
  if (line_ends) ReplaceLineEnds(out, data, ListLineEnd(settings));
  return out;
}

std::string DirSimpleTag(TagLine line, const std::string& drive, const std::string& path,
                         LineEnd end, const PathForms* forms, const DriveFolderText& drive_folder) {
  const bool formed = forms && JobValueForm(forms->settings) != ValueForm::kPlain;
  std::optional<RealPath> real;
  // The value of a directory line's slot in the job's form, from the real
  // path; only called for a job with a form.
  auto form_of = [&](ValueForm form, LineSlot slot) {
    if (slot == LineSlot::kCount) return FormedJobText(form, drive, forms->code_page);
    if (slot == LineSlot::kHostPath)
      return FormedJobText(
          form, RealHostFolderPath(forms->code_page, drive_folder.engine, forms->engine_path),
          forms->code_page);
    if (!real) real.emplace(forms->code_page, forms->engine_path, forms->settings, true);
    const std::string value = slot == LineSlot::kPath ? real->Path()
                              : slot == LineSlot::kPathSlash
                                  ? real->Path() + real->separator()
                                  : real->DirName(static_cast<int>(slot) + 1);
    return FormedJobText(form, value, forms->code_page);
  };
  auto value = [&](LineSlot slot, auto&& plain) {
    return formed ? form_of(JobValueForm(forms->settings), slot) : plain();
  };
  ReplaceDirNames(line,
                  [&](int n) { return value(DirSlot(n), [&] { return DirName(path, n); }); });
  line.ReplaceBy("!\\", [&] { return value(LineSlot::kPathSlash, [&] { return path + '\\'; }); });
  line.ReplaceBy(".!", [&] { return value(DirSlot(1), [&] { return DirName(path, 1); }); });
  line.ReplaceBy("!/", [&] { return value(LineSlot::kPath, [&] { return path; }); });
  line.ReplaceBy("<PATH>", [&] { return value(LineSlot::kPath, [&] { return path; }); });
  line.ReplaceBy("<HOSTPATH>", [&] {
    return value(LineSlot::kHostPath, [&] { return HostFolderPath(drive_folder.shown, path); });
  });
  line.ReplaceBy("!:", [&] { return drive + ':'; });
  line.Replace("!;", drive);
  line.Replace("<DRIVE>", drive);
  if (forms)
    FormStepsOf(
        line,
        [](LineSlot slot) {
          return slot < LineSlot::kCut1 || slot == LineSlot::kPath || slot == LineSlot::kHostPath ||
                 slot == LineSlot::kCount;
        },
        form_of);
  if (!line.Follows('E')) return line.Take();
  const DataSpans data = line.data();
  std::string out = line.Take();
  ReplaceLineEnds(out, data, end);
  return out;
}

}  // namespace catalix
