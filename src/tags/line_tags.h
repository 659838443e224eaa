// Expansion of the tags of file lines (NewsSimpleTag) and directory lines
// (DirSimpleTag). Each step replaces every occurrence of one tag text by one
// value through strtran, in a fixed order, each on the result of the one
// before. The values are data: no later step searches them (tag_step.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "media/audio_facts.h"
#include "platform/file_system.h"
#include "platform/text_writer.h"
#include "settings/job_settings.h"
#include "facts/content_facts.h"
#include "tags/formed_text.h"
#include "tags/tag_step.h"

namespace catalix {

// The file line of one listed file, from the template `line` (after the
// ^-steps, whose data stays marked). `drive` is the letter alone, `path` the
// directory below the drive ("\music\rock", empty for a root), `name` and
// `ext` the file name split at its last dot. Reads the file's facts, MP3
// information and text through `fs` only when the line asks for them; reads
// `cutstart` and `cutend` of `settings`. Throws what reading the MP3
// information raises ("Cannot open file %s", "Stream read error") and the
// IoError of a text read that fails once the file is open ("<CUTTEXT>").
// `file` is the file's engine name when it is not drive ":" path "\" name
// "." ext, where these are shown otherwise than the file system names them
// (platform/host_name.h); null when it is. The audio tags take the facts
// `audio_ahead` holds of the file, the digest and MIME tags those of
// `content_ahead`, where they hold them.
std::string NewsSimpleTag(const TJobSettings& settings, FileSystem& fs, TagLine line,
                          const std::string& drive, const std::string& path,
                          const std::string& name, const std::string& ext, int32_t counter,
                          const std::string* file = nullptr,
                          AudioFactsAhead* audio_ahead = nullptr,
                          ContentFactsAhead* content_ahead = nullptr);

// The column step of a file line, in place: for n = 1 to 100 the first
// "<n>" of the template text is dropped, the text before it cut or padded
// with blanks to n characters, the text after it cut to 255 characters.
// `data` marks the data of `line` and follows the cuts.
void ApplyColumnTags(std::string& line, DataSpans& data);

// The line end of a job's lists, which "<EOL>" writes too: CR LF with
// `crlf`, else LF.
inline LineEnd ListLineEnd(const TJobSettings& settings) {
  return settings.crlf ? LineEnd::kCrLf : LineEnd::kLf;
}

// The line ends of an entry's line, in place: every "<EOL>" (ASCII case
// ignored) of the template text becomes the line end `end`, so one entry
// writes several lines; `data` marks the data of `line`, which keeps its
// "<EOL>". The last step of a file or directory line, after the columns:
// the separator steps of the run that follow change backslashes alone.
void ReplaceLineEnds(std::string& line, const DataSpans& data, LineEnd end);

// The folder `path` (of drive path `startfrom`'s drive) relative to the
// start directory `startfrom`: every name below it followed by `separator`
// ("" for the start directory itself, "Band\Album\" below it).
std::string RelativePath(std::string_view startfrom, std::string_view path, char separator);
// `path` as a URL path: every "\" (runs of them as one) a "/", the UTF-8
// bytes of the rest percent-encoded.
std::string UrlPath(const CodePage& code_page, std::string_view path);

// The host folder a drive stands for, as the "<HOSTPATH>" tags take it.
struct DriveFolderText {
  std::string engine;  // FileSystem::DriveFolder; empty for the host's root
  std::string shown;   // as a line shows it (ShownText), "?" where it cannot
};
// The DriveFolderText of the drive `drive` of `fs`, for lists of `code_page`.
DriveFolderText DriveFolderTextOf(FileSystem& fs, const CodePage& code_page,
                                  const std::string& drive);

// The directory line of the directory drive ":" path, its "<EOL>" the line
// end `end`, its "<HOSTPATH>" the folder on the host with the drive standing
// for `drive_folder`; reads nothing else. With `forms`, the forms of its
// values are made (text/value_forms.h), and every value takes the job's form
// of values.
std::string DirSimpleTag(TagLine line, const std::string& drive, const std::string& path,
                         LineEnd end, const PathForms* forms = nullptr,
                         const DriveFolderText& drive_folder = {});

// dir(n), n = 1 to 9: the n-th directory name counted from the end of
// `path`. dir(1) is the text after the last backslash (the whole path when it
// has none), at most 255 characters; dir(n) the text between the n-th and the
// (n-1)-th backslash from the right, the leftmost backslash standing in for
// missing ones, so a path with fewer names gives an empty text.
std::string DirName(const std::string& path, int n);
// cut(n), n = 1 to 9: `path` from its n-th backslash on (its last one when it
// has fewer, the whole path when it has none), at most 255 characters.
std::string CutDir(const std::string& path, int n);
// The same, as views into `path`.
std::string_view DirNameView(std::string_view path, int n);
std::string_view CutDirView(std::string_view path, int n);

// The host path of the folder `path` (below its drive, as a line shows it:
// "\music\rock", empty for the drive's root) on a drive that stands for the
// host folder `drive_folder` (DriveFolderText::shown): "/media/music/rock",
// every "\" a "/"; empty for the root of a drive of the host's root.
std::string HostFolderPath(std::string_view drive_folder, std::string_view path);
// The same made of real names (UTF-8), for the forms of values: of the drive
// folder `drive_folder` (DriveFolderText::engine) and the folder's engine
// path `engine_path`.
std::string RealHostFolderPath(const CodePage& code_page, std::string_view drive_folder,
                               std::string_view engine_path);

// The name a file line reads the file by: drive ":" path "\" name, then "."
// and ext unless ext is empty.
std::string FullFileName(const std::string& drive, const std::string& path, const std::string& name,
                         const std::string& ext);

}  // namespace catalix
