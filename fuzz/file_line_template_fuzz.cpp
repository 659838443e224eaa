// Holds the compiled file template and the line steps together: the input
// gives a template, a path, a name, an extension, a counter and the fields of
// an MP3 file's ID3v1 tag (and the text of a file for the cut-text tag).
// The first byte chooses a single-byte or a UTF-8 job. Wherever the
// compiled template fills a line, it must be the line of the steps; where
// the steps throw, the fill must throw too or leave the line to them. Names,
// paths, tag fields and texts are data: whatever tags and "!" they hold,
// they come out as they are. The audio, image and web-safe tags are left to
// the steps, which run the media readers over the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "tags/file_line_template.h"
#include "tags/line_tags.h"
#include "testing/memory_file_system.h"
#include "text/utf8.h"

namespace {

using namespace catalix;

// The next field of the input: the bytes up to the next byte 0 (or the end).
std::string_view Field(std::string_view& input) {
  const size_t end = input.find('\0');
  const std::string_view field = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return field;
}

std::string Id3v1(std::string_view title, std::string_view artist, std::string_view album) {
  auto field = [](std::string_view text, size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, '\0');
    return out;
  };
  return "TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field("1999", 4) +
         field("", 28) + std::string(1, '\0') + "\x05\x11";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  const JobTextScope mode(input[0] & 1);
  input.remove_prefix(1);
  const std::string tmpl(Field(input));
  const std::string path(Field(input));
  const std::string name(Field(input));
  const std::string ext(Field(input));
  const std::string_view title = Field(input), artist = Field(input), album = Field(input);
  const std::string text(Field(input));
  const int32_t counter = static_cast<int32_t>(input.size()) - 8;
  if (tmpl.size() > 4096) return 0;

  MemoryFileSystem fs;
  const std::string full = FullFileName("C", path, name, ext);
  fs.AddFile(full, std::string(200, '\0') + text + Id3v1(title, artist, album), 0x2A5A5A5A);
  TJobSettings settings;
  settings.cutstart = "[";
  settings.cutend = "]";

  std::string expected, line;
  bool steps_threw = false, fill_threw = false, filled = false;
  try {
    expected = NewsSimpleTag(settings, fs, TagLine(tmpl), "C", path, name, ext, counter);
  } catch (const Error&) {
    steps_threw = true;
  }
  if (NewsSimpleTag(settings, fs, TagLine("<NAME>|! <PATH>"), "C", path, name, ext, counter) !=
      name + "|" + name + " " + path)
    std::abort();
  std::optional<FileLineTemplate> compiled = FileLineTemplate::Compile(tmpl, "C");
  if (!compiled) return 0;
  try {
    filled = compiled->Fill(settings, fs, path, name, ext, counter, line);
  } catch (const Error&) {
    fill_threw = true;
  }
  if (fill_threw && !steps_threw) std::abort();
  if (filled && !steps_threw && line != expected) std::abort();
  return 0;
}
