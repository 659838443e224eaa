// The steps of a file line (NewsSimpleTag up to the column step), written
// once over a source of values, so that the expansion of a real entry and the
// compilation of a template into text and slots (FileLineTemplate) run the
// very same sequence: each step replaces every occurrence of its tag by the
// value of its slot, on the result of the step before. Every value is
// inserted as data.
//
// The steps, in order:
//    1 "n!/"          2 "<nDIR>"       3 "<nD>"         4 "<CUTnDIR>"
//    5 "!\"           6 "!/"           7 "<PATH>"       8 "!:"
//    9 "!;"          10 "<DRIVE>"     11 ".!"          12 ",!"
//   13 "<EXT>"       14 "!"           15 "<NAME>"      15a "<FILENAME>"
//   16 "<TAB>"
//   17 the seven <mp3...> tags (ID3v1 of files whose extension holds "MP3")
//   17a the thirteen <audio...> tags (TagLib), right after the MP3 step
//   17b <imgWIDTH>, <imgHEIGHT>, <imgTAKEN>, <imgRAWWIDTH>, <imgRAWHEIGHT>, then
//       <vidWIDTH>, <vidHEIGHT>, <vidSECONDS>, <vidLENGTH>, <vidCODEC>
//   17c <RELPATH>, <urlNAME>, <urlEXT>, <urlPATH>, <urlRELPATH>, <TREEPATH>,
//       <urlTREEPATH>, <htmlNAME>, <htmlEXT>, <htmlPATH>, <urlFILENAME>,
//       <htmlFILENAME>, <m3uENTRY>
//   18 "<RUSNAME>"   19 "<CUTTEXT>"   20 "<SIZE>"      21 "<KSIZE>"
//   22 "<MSIZE>"     23 "<TIME>"      24 "<DATE>"      25 "<#>"
//   25a <HSIZE>, <SISIZE>, <ISODATE>, <UTCDATE>, <FDATE>, <MODE>, <OWNER>,
//       <GROUP>, <MIME>, <HOSTPATH>, <SUMSFLAG>, <SUMSNAME>, <SHA256>, <SHA1>,
//       <MD5>, <CRC32>, <XXH128>
//   26 the forms of every value tag: "<" form name, then the tag without its
//      "<" ("<jsonNAME>", "<csvaudioTITLE>", "<xml#>"), form by form
//      (kFormPrefixes), each over kFormBases in order
// then the column tags <1> to <100> (ApplyColumnTags) and, last, <EOL>
// (ReplaceLineEnds) in the template text; the separator steps of the run
// after them change backslashes alone, so a line end stays as it is.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tags/tag_step.h"
#include "text/value_forms.h"

namespace catalix {

// What a step of a file line inserts. Drive and tab are the same for every
// line of a run and are no slots.
enum class LineSlot : uint8_t {
  kDir1,                   // dir(1) .. dir(9): kDir1 + n - 1
  kCut1 = kDir1 + 9,       // cut(1) .. cut(9)
  kPathSlash = kCut1 + 9,  // path "\"
  kPath,
  kDotExt,  // "." ext
  kExt,
  kName,
  kFileName,  // name "." ext, or name alone without an extension
  kMp3Album,  // the seven MP3 fields, in the order of their step
  kMp3Artist,
  kMp3Comment,
  kMp3Title,
  kMp3Year,
  kMp3Track,
  kMp3Genre,
  kAudioTitle,  // the audio facts and the display title, in the order of kAudioTags
  kAudioArtist,
  kAudioAlbum,
  kAudioYear,
  kAudioTrack,
  kAudioGenre,
  kAudioComment,
  kAudioLength,
  kAudioSeconds,
  kAudioBitrate,
  kAudioRate,
  kAudioChannels,
  kAudioCaption,
  kImgWidth,  // the image facts, in the order of kImgTags
  kImgHeight,
  kImgTaken,
  kImgStoredWidth,
  kImgStoredHeight,
  kVidWidth,  // the video facts, in the order of kVidTags
  kVidHeight,
  kVidSeconds,
  kVidLength,
  kVidCodec,
  kRelPath,  // the web-safe values, in the order of kWebTags
  kUrlName,
  kUrlExt,
  kUrlPath,
  kUrlRelPath,
  kTreePath,
  kUrlTreePath,
  kHtmlName,
  kHtmlExt,
  kHtmlPath,
  kUrlFileName,
  kHtmlFileName,
  kM3uEntry,
  kThumbUrl,  // the thumbnail of a picture, in the order of kWebTags
  kThumbWidth,
  kThumbHeight,
  kRusName,
  kCutText,
  kSize,
  kKSize,
  kMSize,
  kTime,
  kDate,
  kCounter,
  kHSize,  // the facts of kFactTags, in their order
  kSiSize,
  kIsoDate,
  kUtcDate,
  kFDate,
  kMode,
  kOwner,
  kGroup,
  kMime,
  kHostPath,  // the folder by its host path ("/media/music/rock"), "/" between the names
  kSumsFlag,  // "\" before a checksum line whose name is escaped, else nothing
  kSumsName,  // the path from the start folder in a checksum file's escaped form
  kSha256,  // the digests, in the order of Digest (facts/file_digests.h)
  kSha1,
  kMd5,
  kCrc32,
  kXxh128,
  kCount
};

// The fields of the families whose values a switch makes, each in the order
// of its table and of its slots (which run from the family's first slot):
// the static_asserts below keep the three in step, and a switch over a
// family's fields names every one (no default), so a field without its
// value does not compile.
enum class Mp3Field : uint8_t { kAlbum, kArtist, kComment, kTitle, kYear, kTrack, kGenre };
enum class AudioField : uint8_t {
  kTitle,
  kArtist,
  kAlbum,
  kYear,
  kTrack,
  kGenre,
  kComment,
  kLength,
  kSeconds,
  kBitrate,
  kRate,
  kChannels,
  kCaption,
};
enum class WebField : uint8_t {
  kRelPath,
  kUrlName,
  kUrlExt,
  kUrlPath,
  kUrlRelPath,
  kTreePath,
  kUrlTreePath,
  kHtmlName,
  kHtmlExt,
  kHtmlPath,
  kUrlFileName,
  kHtmlFileName,
  kM3uEntry,
  kThumbUrl,
  kThumbWidth,
  kThumbHeight,
};
static_assert(int(LineSlot::kMp3Genre) - int(LineSlot::kMp3Album) == int(Mp3Field::kGenre));
static_assert(int(LineSlot::kAudioCaption) - int(LineSlot::kAudioTitle) ==
              int(AudioField::kCaption));
static_assert(int(LineSlot::kThumbHeight) - int(LineSlot::kRelPath) ==
              int(WebField::kThumbHeight));

// The field of the family `Field` that `slot` holds; `first` is the family's
// first slot. REQUIRES: `slot` is one of the family's.
template <typename Field>
Field FieldOf(LineSlot slot, LineSlot first) {
  return static_cast<Field>(static_cast<int>(slot) - static_cast<int>(first));
}

inline LineSlot DirSlot(int n) {
  return static_cast<LineSlot>(static_cast<int>(LineSlot::kDir1) + n - 1);
}
inline LineSlot CutSlot(int n) {
  return static_cast<LineSlot>(static_cast<int>(LineSlot::kCut1) + n - 1);
}

inline constexpr std::string_view kShortDirTags[9] = {"1!/", "2!/", "3!/", "4!/", "5!/",
                                                      "6!/", "7!/", "8!/", "9!/"};
// What a file line reads of its file, beyond the name it is listed by. Each
// row of the tag tables below says what its tag reads; a run's read-ahead
// reads that much of every file ahead of the line (generator/run_plan.h).
enum class FileRead : uint16_t {
  kNone = 0,
  kFacts = 1,    // size, times, mode and owner
  kMp3 = 2,      // the MPEG frame search range and the ID3v1 tag, of files named *MP3*
  kCutText = 4,  // the text between the cut markers
  kAudio = 8,    // the audio facts of any file, by its content (TagLib)
  kImage = 16,   // the picture size and EXIF date of any file, by its content
  kMime = 32,    // the MIME type, by the content's first bytes (libmagic)
  kSha256 = 64,  // the digests of the whole content, one bit each in the order of Digest
  kSha1 = 128,
  kMd5 = 256,
  kCrc32 = 512,
  kXxh128 = 1024,
  kVideo = 2048,  // the size, length and codec of a video (libavformat), by its content
  kThumb = 4096,  // a picture's thumbnail, made when missing or older than the picture
};
constexpr FileRead operator|(FileRead a, FileRead b) {
  return static_cast<FileRead>(static_cast<uint16_t>(a) | static_cast<uint16_t>(b));
}
constexpr FileRead operator&(FileRead a, FileRead b) {
  return static_cast<FileRead>(static_cast<uint16_t>(a) & static_cast<uint16_t>(b));
}
constexpr FileRead operator~(FileRead a) {
  return static_cast<FileRead>(~static_cast<uint16_t>(a));
}
// True when `reads` holds any of `of`.
constexpr bool Reads(FileRead reads, FileRead of) { return (reads & of) != FileRead::kNone; }

// One row of a tag table: the tag, the slot its value fills, what it reads.
struct FileTag {
  std::string_view text;
  LineSlot slot;
  FileRead reads;
};

inline constexpr FileTag kMp3Tags[7] = {
    {"<mp3ALBUM>", LineSlot::kMp3Album, FileRead::kMp3},
    {"<mp3ARTIST>", LineSlot::kMp3Artist, FileRead::kMp3},
    {"<mp3COMMENT>", LineSlot::kMp3Comment, FileRead::kMp3},
    {"<mp3TITLE>", LineSlot::kMp3Title, FileRead::kMp3},
    {"<mp3YEAR>", LineSlot::kMp3Year, FileRead::kMp3},
    {"<mp3TRACK>", LineSlot::kMp3Track, FileRead::kMp3},
    {"<mp3GENRE>", LineSlot::kMp3Genre, FileRead::kMp3},
};
inline constexpr FileTag kAudioTags[13] = {
    {"<audioTITLE>", LineSlot::kAudioTitle, FileRead::kAudio},
    {"<audioARTIST>", LineSlot::kAudioArtist, FileRead::kAudio},
    {"<audioALBUM>", LineSlot::kAudioAlbum, FileRead::kAudio},
    {"<audioYEAR>", LineSlot::kAudioYear, FileRead::kAudio},
    {"<audioTRACK>", LineSlot::kAudioTrack, FileRead::kAudio},
    {"<audioGENRE>", LineSlot::kAudioGenre, FileRead::kAudio},
    {"<audioCOMMENT>", LineSlot::kAudioComment, FileRead::kAudio},
    {"<audioLENGTH>", LineSlot::kAudioLength, FileRead::kAudio},
    {"<audioSECONDS>", LineSlot::kAudioSeconds, FileRead::kAudio},
    {"<audioBITRATE>", LineSlot::kAudioBitrate, FileRead::kAudio},
    {"<audioRATE>", LineSlot::kAudioRate, FileRead::kAudio},
    {"<audioCHANNELS>", LineSlot::kAudioChannels, FileRead::kAudio},
    {"<audioCAPTION>", LineSlot::kAudioCaption, FileRead::kAudio},
};
// Width and height as the picture is shown (its EXIF orientation applied),
// and as the file stores it.
inline constexpr FileTag kImgTags[5] = {
    {"<imgWIDTH>", LineSlot::kImgWidth, FileRead::kImage},
    {"<imgHEIGHT>", LineSlot::kImgHeight, FileRead::kImage},
    {"<imgTAKEN>", LineSlot::kImgTaken, FileRead::kImage},
    {"<imgRAWWIDTH>", LineSlot::kImgStoredWidth, FileRead::kImage},
    {"<imgRAWHEIGHT>", LineSlot::kImgStoredHeight, FileRead::kImage},
};
// A video's picture size as shown (its rotation applied), length and codec.
inline constexpr FileTag kVidTags[5] = {
    {"<vidWIDTH>", LineSlot::kVidWidth, FileRead::kVideo},
    {"<vidHEIGHT>", LineSlot::kVidHeight, FileRead::kVideo},
    {"<vidSECONDS>", LineSlot::kVidSeconds, FileRead::kVideo},
    {"<vidLENGTH>", LineSlot::kVidLength, FileRead::kVideo},
    {"<vidCODEC>", LineSlot::kVidCodec, FileRead::kVideo},
};
inline constexpr FileTag kWebTags[16] = {
    {"<RELPATH>", LineSlot::kRelPath, FileRead::kNone},
    {"<urlNAME>", LineSlot::kUrlName, FileRead::kNone},
    {"<urlEXT>", LineSlot::kUrlExt, FileRead::kNone},
    {"<urlPATH>", LineSlot::kUrlPath, FileRead::kNone},
    {"<urlRELPATH>", LineSlot::kUrlRelPath, FileRead::kNone},
    {"<TREEPATH>", LineSlot::kTreePath, FileRead::kNone},
    {"<urlTREEPATH>", LineSlot::kUrlTreePath, FileRead::kNone},
    {"<htmlNAME>", LineSlot::kHtmlName, FileRead::kNone},
    {"<htmlEXT>", LineSlot::kHtmlExt, FileRead::kNone},
    {"<htmlPATH>", LineSlot::kHtmlPath, FileRead::kNone},
    {"<urlFILENAME>", LineSlot::kUrlFileName, FileRead::kNone},
    {"<htmlFILENAME>", LineSlot::kHtmlFileName, FileRead::kNone},
    {"<m3uENTRY>", LineSlot::kM3uEntry, FileRead::kNone},
    // A picture's thumbnail, made in the hidden folder .thumbs beside it.
    {"<thumbURL>", LineSlot::kThumbUrl, FileRead::kThumb},
    {"<thumbWIDTH>", LineSlot::kThumbWidth, FileRead::kThumb},
    {"<thumbHEIGHT>", LineSlot::kThumbHeight, FileRead::kThumb},
};
// The last slot whose value the steps make (media facts and web-safe values).
inline constexpr LineSlot kLastStepsSlot = LineSlot::kThumbHeight;
// Steps 18 to 25, in their order.
inline constexpr FileTag kLateTags[8] = {
    {"<RUSNAME>", LineSlot::kRusName, FileRead::kNone},
    {"<CUTTEXT>", LineSlot::kCutText, FileRead::kCutText},
    {"<SIZE>", LineSlot::kSize, FileRead::kFacts},
    {"<KSIZE>", LineSlot::kKSize, FileRead::kFacts},
    {"<MSIZE>", LineSlot::kMSize, FileRead::kFacts},
    {"<TIME>", LineSlot::kTime, FileRead::kFacts},
    {"<DATE>", LineSlot::kDate, FileRead::kFacts},
    {"<#>", LineSlot::kCounter, FileRead::kNone},
};
// Step 25a: the facts written for people and programs, and the digests of
// the whole content, which the read-ahead makes on its threads.
inline constexpr FileTag kFactTags[] = {
    {"<HSIZE>", LineSlot::kHSize, FileRead::kFacts},
    {"<SISIZE>", LineSlot::kSiSize, FileRead::kFacts},
    {"<ISODATE>", LineSlot::kIsoDate, FileRead::kFacts},
    {"<UTCDATE>", LineSlot::kUtcDate, FileRead::kFacts},
    {"<FDATE>", LineSlot::kFDate, FileRead::kFacts},
    {"<MODE>", LineSlot::kMode, FileRead::kFacts},
    {"<OWNER>", LineSlot::kOwner, FileRead::kFacts},
    {"<GROUP>", LineSlot::kGroup, FileRead::kFacts},
    {"<MIME>", LineSlot::kMime, FileRead::kMime},
    {"<HOSTPATH>", LineSlot::kHostPath, FileRead::kNone},
    {"<SUMSFLAG>", LineSlot::kSumsFlag, FileRead::kNone},
    {"<SUMSNAME>", LineSlot::kSumsName, FileRead::kNone},
    {"<SHA256>", LineSlot::kSha256, FileRead::kSha256},
    {"<SHA1>", LineSlot::kSha1, FileRead::kSha1},
    {"<MD5>", LineSlot::kMd5, FileRead::kMd5},
    {"<CRC32>", LineSlot::kCrc32, FileRead::kCrc32},
    {"<XXH128>", LineSlot::kXxh128, FileRead::kXxh128},
};
// The first digest slot and read; the digests follow in the order of Digest.
inline constexpr LineSlot kFirstDigestSlot = LineSlot::kSha256;
inline constexpr int kDigestCount = 5;
// The digests of `reads`, as a DigestSet (bit i: the i-th digest).
constexpr uint8_t DigestsOf(FileRead reads) {
  return static_cast<uint8_t>((static_cast<uint16_t>(reads) >> 6) & 0x1F);
}
inline constexpr FileRead kDigestReads = FileRead::kSha256 | FileRead::kSha1 | FileRead::kMd5 |
                                         FileRead::kCrc32 | FileRead::kXxh128;
static_assert(std::size(kMp3Tags) == size_t(Mp3Field::kGenre) + 1);
static_assert(std::size(kAudioTags) == size_t(AudioField::kCaption) + 1);
static_assert(std::size(kWebTags) == size_t(WebField::kThumbHeight) + 1);

// The tables of the tags after step 16, the ones that may read a file; a new
// family of file tags adds its table here.
inline constexpr std::span<const FileTag> kFileTagTables[] = {
    kMp3Tags, kAudioTags, kImgTags, kVidTags, kWebTags, kLateTags, kFactTags};

// The names of the forms in their tags, by ValueForm; plain has none.
inline constexpr std::string_view kFormPrefixes[] = {"",    "html", "xml", "url",
                                                     "json", "csv", "sh",  "md"};
static_assert(std::size(kFormPrefixes) == static_cast<size_t>(ValueForm::kCount));

// A value tag that has its forms: its name after the "<", its slot
// (LineSlot::kCount for the drive, which is no slot) and what it reads.
struct FormBase {
  std::string_view name;
  LineSlot slot;
  FileRead reads;
};
// Every value tag but the web-safe ones, which are forms themselves.
extern const std::vector<FormBase> kFormBases;
// The text of the form `form` of kFormBases[base], e.g. "<jsonNAME>"; empty
// where the tag is one of today's web-safe tags, which keep their own
// meaning ("<htmlNAME>", "<urlPATH>", ...).
std::string_view FormTag(ValueForm form, size_t base);

// What the file template `tmpl` reads of every file: the reads of the tags
// it holds, their forms included (ASCII case ignored).
FileRead TemplateReads(std::string_view tmpl);

// The MP3 tags read a file whose extension holds "MP3" (ASCII case ignored),
// and no other.
bool Mp3TagsRead(std::string_view ext);

// The form steps over the value tags whose slot `keep(slot)` takes; each
// value is `formed(form, slot)`, made when the line holds its tag, put in by
// `replace(tag, make_value)` (TagLine::ReplaceBy unless given).
template <typename Keep, typename Formed, typename Replace>
void FormStepsOf(TagLine& line, Keep keep, Formed formed, Replace replace) {
  if (!line.HasChar('<')) return;
  std::string opening;
  for (int f = 1; f < static_cast<int>(ValueForm::kCount); ++f) {
    const auto form = static_cast<ValueForm>(f);
    opening.assign("<").append(kFormPrefixes[f]);
    if (!line.Holds(opening)) continue;
    for (size_t b = 0; b < kFormBases.size(); ++b) {
      const std::string_view tag = FormTag(form, b);
      const LineSlot slot = kFormBases[b].slot;
      if (!tag.empty() && keep(slot)) replace(tag, [&] { return formed(form, slot); });
    }
  }
}
template <typename Keep, typename Formed>
void FormStepsOf(TagLine& line, Keep keep, Formed formed) {
  FormStepsOf(line, keep, formed,
              [&](std::string_view tag, auto&& make_value) { line.ReplaceBy(tag, make_value); });
}

// Step 26, the forms. The MP3, audio and image facts are read here when
// only a form of their tags asks for them.
template <typename Values>
void FormSteps(TagLine& line, Values& values) {
  FormStepsOf(
      line, [](LineSlot) { return true; },
      [&](ValueForm form, LineSlot slot) {
        if (slot >= LineSlot::kMp3Album && slot <= LineSlot::kMp3Genre) values.Mp3Step();
        if (slot >= LineSlot::kAudioTitle && slot <= LineSlot::kAudioCaption) values.AudioStep();
        if (slot >= LineSlot::kImgWidth && slot <= LineSlot::kImgTaken) values.ImageStep(true, true);
        if (slot >= kFirstDigestSlot)
          values.DigestStep(static_cast<uint8_t>(
              1u << (static_cast<int>(slot) - static_cast<int>(kFirstDigestSlot))));
        return values.Formed(form, slot);
      });
}

// Runs the file line steps 1 to 26 on `line`. `values` provides
//   Value(LineSlot) -> a text (called only when the line holds the slot's tag),
//   Drive() -> the drive letter,
//   Mp3Step() -> called once when the line holds "<MP3", before the MP3 tags,
//   AudioStep() -> called once when it holds an audio tag, before them, and
//   ImageStep(size, taken) -> called once when it holds an image tag, before
//     them; `size` when it holds <imgWIDTH> or <imgHEIGHT>, `taken` when it
//     holds <imgTAKEN>;
//   DigestStep(digests) -> called before the digest tags the line holds, with
//     their DigestSet, so that one read makes them all;
//   Formed(form, slot) -> the value of `slot` (kCount: the drive) in `form`,
//     called only when the line holds its tag; the MP3, audio and image steps
//     are called again before the form steps that need them, and read once.
template <typename Values>
void FileLineSteps(TagLine& line, Values& values) {
  auto slot = [&](std::string_view tag, LineSlot s) {
    line.ReplaceBy(tag, [&] { return values.Value(s); });
  };
  // Whole families are passed over at once when the line cannot hold them.
  if (line.HasBang())
    for (int n = 1; n <= 9; ++n) slot(kShortDirTags[n - 1], DirSlot(n));
  if (line.FollowsDigit()) {
    for (int n = 1; n <= 9; ++n) slot(kDirTags[n - 1], DirSlot(n));
    for (int n = 1; n <= 9; ++n) slot(kDTags[n - 1], DirSlot(n));
  }
  if (line.Follows('C'))
    for (int n = 1; n <= 9; ++n) slot(kCutDirTags[n - 1], CutSlot(n));
  slot("!\\", LineSlot::kPathSlash);
  slot("!/", LineSlot::kPath);
  slot("<PATH>", LineSlot::kPath);
  line.ReplaceBy("!:", [&] { return std::string(values.Drive()) + ':'; });
  line.Replace("!;", values.Drive());
  line.Replace("<DRIVE>", values.Drive());
  slot(".!", LineSlot::kDotExt);
  slot(",!", LineSlot::kExt);
  slot("<EXT>", LineSlot::kExt);
  slot("!", LineSlot::kName);
  slot("<NAME>", LineSlot::kName);
  slot("<FILENAME>", LineSlot::kFileName);
  line.ReplaceByText("<TAB>", "\t");
  if (!line.HasChar('<')) return;  // every later tag begins with "<"

  // Every MP3 tag begins with "<mp3": a line without it has nothing to replace.
  if (line.Holds("<MP3")) {
    values.Mp3Step();
    for (const FileTag& tag : kMp3Tags) slot(tag.text, tag.slot);
  }
  // The file is read only for a line that holds one of the tags.
  auto holds_any = [&](const auto& tags) {
    for (const FileTag& tag : tags)
      if (line.Holds(tag.text)) return true;
    return false;
  };
  if (line.Follows('A') && holds_any(kAudioTags)) {
    values.AudioStep();
    for (const FileTag& tag : kAudioTags) slot(tag.text, tag.slot);
  }
  if (line.Follows('I') && holds_any(kImgTags)) {
    values.ImageStep(line.Holds(kImgTags[0].text) || line.Holds(kImgTags[1].text) ||
                         line.Holds(kImgTags[3].text) || line.Holds(kImgTags[4].text),
                     line.Holds(kImgTags[2].text));
    for (const FileTag& tag : kImgTags) slot(tag.text, tag.slot);
  }
  if (line.Follows('V') && holds_any(kVidTags)) {
    values.VideoStep();
    for (const FileTag& tag : kVidTags) slot(tag.text, tag.slot);
  }
  if (line.Follows('R') || line.Follows('U') || line.Follows('T') || line.Follows('H') ||
      line.Follows('M'))
    for (const FileTag& tag : kWebTags) slot(tag.text, tag.slot);
  for (const FileTag& tag : kLateTags) slot(tag.text, tag.slot);
  if (!line.HasChar('<')) return;
  // The digests the line holds are made in one read of the file.
  uint8_t digests = 0;
  for (const FileTag& tag : kFactTags)
    if (tag.slot >= kFirstDigestSlot && line.Holds(tag.text)) digests |= DigestsOf(tag.reads);
  if (digests != 0) values.DigestStep(digests);
  for (const FileTag& tag : kFactTags) slot(tag.text, tag.slot);
  FormSteps(line, values);
}

}  // namespace catalix
