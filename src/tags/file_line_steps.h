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
//   17b <imgWIDTH>, <imgHEIGHT>, <imgTAKEN>
//   17c <RELPATH>, <urlNAME>, <urlEXT>, <urlPATH>, <urlRELPATH>, <htmlNAME>,
//       <htmlEXT>, <htmlPATH>, <urlFILENAME>, <htmlFILENAME>, <m3uENTRY>
//   18 "<RUSNAME>"   19 "<CUTTEXT>"   20 "<SIZE>"      21 "<KSIZE>"
//   22 "<MSIZE>"     23 "<TIME>"      24 "<DATE>"      25 "<#>"
// then the column tags <1> to <100> (ApplyColumnTags) and, last, <EOL>
// (ReplaceLineEnds) in the template text; the separator steps of the run
// after them change backslashes alone, so a line end stays as it is.
#pragma once

#include <cstdint>
#include <string_view>

#include "tags/tag_step.h"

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
  kImgWidth,  // the three image facts, in the order of kImgTags
  kImgHeight,
  kImgTaken,
  kRelPath,  // the web-safe values, in the order of kWebTags
  kUrlName,
  kUrlExt,
  kUrlPath,
  kUrlRelPath,
  kHtmlName,
  kHtmlExt,
  kHtmlPath,
  kUrlFileName,
  kHtmlFileName,
  kM3uEntry,
  kRusName,
  kCutText,
  kSize,
  kKSize,
  kMSize,
  kTime,
  kDate,
  kCounter,
  kCount
};

inline LineSlot DirSlot(int n) {
  return static_cast<LineSlot>(static_cast<int>(LineSlot::kDir1) + n - 1);
}
inline LineSlot CutSlot(int n) {
  return static_cast<LineSlot>(static_cast<int>(LineSlot::kCut1) + n - 1);
}

inline constexpr std::string_view kShortDirTags[9] = {"1!/", "2!/", "3!/", "4!/", "5!/",
                                                      "6!/", "7!/", "8!/", "9!/"};
inline constexpr std::string_view kMp3Tags[7] = {"<mp3ALBUM>", "<mp3ARTIST>", "<mp3COMMENT>",
                                                 "<mp3TITLE>", "<mp3YEAR>",   "<mp3TRACK>",
                                                 "<mp3GENRE>"};

inline constexpr std::string_view kAudioTags[13] = {
    "<audioTITLE>", "<audioARTIST>",   "<audioALBUM>",  "<audioYEAR>",    "<audioTRACK>",
    "<audioGENRE>", "<audioCOMMENT>",  "<audioLENGTH>", "<audioSECONDS>", "<audioBITRATE>",
    "<audioRATE>",  "<audioCHANNELS>", "<audioCAPTION>"};
inline constexpr std::string_view kImgTags[3] = {"<imgWIDTH>", "<imgHEIGHT>", "<imgTAKEN>"};
inline constexpr std::string_view kWebTags[11] = {
    "<RELPATH>", "<urlNAME>",  "<urlEXT>",      "<urlPATH>",      "<urlRELPATH>", "<htmlNAME>",
    "<htmlEXT>", "<htmlPATH>", "<urlFILENAME>", "<htmlFILENAME>", "<m3uENTRY>"};
// The last slot whose value the steps make (media facts and web-safe values).
inline constexpr LineSlot kLastStepsSlot = LineSlot::kM3uEntry;

inline LineSlot SlotAfter(LineSlot first, int i) {
  return static_cast<LineSlot>(static_cast<int>(first) + i);
}

// Runs the file line steps 1 to 25 on `line`. `values` provides
//   Value(LineSlot) -> a text (called only when the line holds the slot's tag),
//   Drive() -> the drive letter,
//   Mp3Step() -> called once when the line holds "<MP3", before the MP3 tags,
//   AudioStep() -> called once when it holds an audio tag, before them, and
//   ImageStep(size, taken) -> called once when it holds an image tag, before
//     them; `size` when it holds <imgWIDTH> or <imgHEIGHT>, `taken` when it
//     holds <imgTAKEN>.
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
    for (int i = 0; i < 7; ++i)
      slot(kMp3Tags[i], static_cast<LineSlot>(static_cast<int>(LineSlot::kMp3Album) + i));
  }
  // The file is read only for a line that holds one of the tags.
  auto holds_any = [&](const auto& tags) {
    for (const std::string_view tag : tags)
      if (line.Holds(tag)) return true;
    return false;
  };
  if (line.Follows('A') && holds_any(kAudioTags)) {
    values.AudioStep();
    for (int i = 0; i < 13; ++i) slot(kAudioTags[i], SlotAfter(LineSlot::kAudioTitle, i));
  }
  if (line.Follows('I') && holds_any(kImgTags)) {
    values.ImageStep(line.Holds(kImgTags[0]) || line.Holds(kImgTags[1]), line.Holds(kImgTags[2]));
    for (int i = 0; i < 3; ++i) slot(kImgTags[i], SlotAfter(LineSlot::kImgWidth, i));
  }
  if (line.Follows('R') || line.Follows('U') || line.Follows('H') || line.Follows('M'))
    for (int i = 0; i < 11; ++i) slot(kWebTags[i], SlotAfter(LineSlot::kRelPath, i));
  slot("<RUSNAME>", LineSlot::kRusName);
  slot("<CUTTEXT>", LineSlot::kCutText);
  slot("<SIZE>", LineSlot::kSize);
  slot("<KSIZE>", LineSlot::kKSize);
  slot("<MSIZE>", LineSlot::kMSize);
  slot("<TIME>", LineSlot::kTime);
  slot("<DATE>", LineSlot::kDate);
  slot("<#>", LineSlot::kCounter);
}

}  // namespace catalix
