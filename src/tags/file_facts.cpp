#include "tags/file_facts.h"

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/text_reader.h"
#include "tags/text_helpers.h"
#include "text/utf8.h"

namespace catalix {

namespace {

// The two digits of 0 to 99, for each in turn.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The last two decimal digits of `value` at `out`; returns the end. (Every
// field of the packed time fits two digits, the year four.)
char* PutTwoDigits(char* out, unsigned value) {
  std::memcpy(out, &kDigitPairs[2 * (value % 100)], 2);
  return out + 2;
}

constexpr size_t kCutTextLength = 255;
constexpr size_t kChunk = 64 * 1024;

// The text of the cut-text tag in the rest of a line that holds the start
// marker at the start of `after`: the part of the next 255 characters before
// the end marker.
std::string CutBetween(std::string_view after, std::string_view end_marker) {
  const size_t end = after.substr(0, CharPrefix(after, kCutTextLength)).find(end_marker);
  return end == std::string_view::npos ? std::string() : std::string(after.substr(0, end));
}

// The cut text of the current line of `reader`, or nullopt when the line
// does not hold the start marker. The line is consumed to its end, or after
// the start marker to the 255 characters that follow it. It is read in
// chunks; the last bytes of one chunk stay in front of the next, so that a
// marker spanning two chunks is found.
std::optional<std::string> CutFromLine(TextReader& reader, std::string_view start_marker,
                                       std::string_view end_marker, const CodePage* job) {
  std::string window, part, held;
  const size_t keep = start_marker.size() - 1;
  bool line_ended = false;
  // The bytes read in, in the job code page: the file may be UTF-8 or
  // Windows-1251 whatever the job's, and is read by what it is. A UTF-8
  // sequence cut at the end of a chunk waits for the rest.
  auto read_part = [&](size_t limit) {
    line_ended = reader.ReadLinePart(part, limit);
    if (!job) return;
    held += part;
    const size_t ready = line_ended ? held.size() : Utf8CompleteLength(held);
    const std::string_view bytes(held.data(), ready);
    part = Recode(bytes, DetectCodePage(bytes), *job);
    held.erase(0, ready);
  };
  while (!line_ended) {
    read_part(kChunk);
    window += part;
    const size_t at = window.find(start_marker);
    if (at == std::string::npos) {
      if (window.size() > keep) window.erase(0, window.size() - keep);
      continue;
    }
    std::string after = window.substr(at + start_marker.size());
    // Up to 255 characters, of up to four bytes each in a UTF-8 job.
    const size_t limit = kCutTextLength * (JobTextIsUtf8() ? 4 : 1);
    while (after.size() < limit && !line_ended) {
      read_part(limit - after.size());
      after += part;
    }
    return CutBetween(after, end_marker);
  }
  return std::nullopt;
}

}  // namespace

int64_t SizeOf(const std::optional<FileFacts>& facts) { return facts ? facts->size : -1; }

std::string_view TimeText(const std::optional<FileFacts>& facts, TimeBuffer& buffer) {
  if (!facts || !facts->time_valid) return {};
  const uint32_t t = facts->dos_time;
  char* p = PutTwoDigits(buffer.data(), (t >> 11) & 31);
  *p++ = ':';
  p = PutTwoDigits(p, (t >> 5) & 63);
  *p++ = ':';
  PutTwoDigits(p, (t & 31) * 2);
  return std::string_view(buffer.data(), 8);
}

std::string_view DateText(const std::optional<FileFacts>& facts, TimeBuffer& buffer) {
  if (!facts || !facts->time_valid) return {};
  const uint32_t t = facts->dos_time;
  const unsigned year = ((t >> 25) & 127) + 1980;
  char* p = PutTwoDigits(PutTwoDigits(buffer.data(), year / 100), year);
  *p++ = '/';
  p = PutTwoDigits(p, (t >> 21) & 15);
  *p++ = '/';
  PutTwoDigits(p, (t >> 16) & 31);
  return std::string_view(buffer.data(), 10);
}

std::string TimeOf(const std::optional<FileFacts>& facts) {
  TimeBuffer buffer;
  return std::string(TimeText(facts, buffer));
}

std::string DateOf(const std::optional<FileFacts>& facts) {
  TimeBuffer buffer;
  return std::string(DateText(facts, buffer));
}

int64_t getsize(FileSystem& fs, const std::string& name) { return SizeOf(fs.GetFacts(name)); }
std::string gettime(FileSystem& fs, const std::string& name) { return TimeOf(fs.GetFacts(name)); }
std::string getdate(FileSystem& fs, const std::string& name) { return DateOf(fs.GetFacts(name)); }

std::string cuttext(FileSystem& fs, const TJobSettings& settings, const std::string& name) {
  const std::string& start_marker = settings.cutstart;
  const std::string& end_marker = settings.cutend;
  // An empty marker never occurs, so the result is empty whatever the file
  // holds: no need to read it.
  if (start_marker.empty() || end_marker.empty()) return {};
  std::unique_ptr<TextReader> reader;
  try {
    reader = fs.OpenText(name);
  } catch (const IoError&) {
    return {};
  }
  while (!reader->Eof())
    if (std::optional<std::string> text =
            CutFromLine(*reader, start_marker, end_marker, &ThreadCodePage(settings.codepage)))
      return *text;
  return {};
}

std::string lat2rus(std::string_view text) {
  static constexpr std::string_view kLatin = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // The Cyrillic letters of code page 1251, letter i for letter i of kLatin.
  static constexpr std::string_view kCyrillic =
      "\xE0\xE1\xF6\xE4\xE5\xF4\xE3\xF5\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xEA\xF0\xF1\xF2\xF3\xE2"
      "\xE2\xEA\xE8\xE7"
      "\xC0\xC1\xD6\xC4\xC5\xD4\xC3\xD5\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xCA\xD0\xD1\xD2\xD3\xC2"
      "\xC2\xCA\xC8\xC7";
  static_assert(kLatin.size() == kCyrillic.size());
  std::string out(text);
  if (!JobTextIsUtf8()) {
    for (char& c : out) {
      const size_t at = kLatin.find(c);
      if (at != std::string_view::npos) c = kCyrillic[at];
    }
    return out;
  }
  // The same letters in UTF-8: Windows-1251 0xC0 to 0xFF are U+0410 to
  // U+044F, two bytes each.
  out.clear();
  for (const char c : text) {
    const size_t at = kLatin.find(c);
    if (at == std::string_view::npos) {
      out += c;
      continue;
    }
    const unsigned cp = 0x410 + (static_cast<unsigned char>(kCyrillic[at]) - 0xC0);
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace catalix
