/*
 * Gathers a stream's bytes up to a cap, converts them to UTF-8 by the code page they show, and
 * only then cuts them into lines.
 */
#include "platform/text_file_lines.h"

#include <memory>

#include "platform/code_page.h"

namespace catalix {

MemoCapacityError::MemoCapacityError(const std::string& file_name)
    : Error("File ", file_name, " is larger than 16 MiB and cannot be loaded") {}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const size_t end = bytes.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes);
      break;
    }
    lines.emplace_back(bytes.substr(0, end));
    // The bounds check comes first because the CR may be the last byte. In "a\r\nb" the pair goes
    // as one end; in "a\n\rb" each byte ends a line.
    const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    bytes.remove_prefix(end + (crlf ? 2 : 1));
  }
  return lines;
}

std::vector<std::string> ReadTextFileLines(FileSystem& fs, const std::string& name) {
  const std::unique_ptr<ByteStream> stream = fs.OpenStream(name);
  std::string bytes;
  try {
    char buffer[64 * 1024];
    while (const size_t count = stream->Read(buffer, sizeof buffer)) {
      // Checked before appending, so an oversized file is dropped without being held whole;
      // exactly 16 MiB passes.
      if (static_cast<int64_t>(bytes.size() + count) > kMaxMemoFileBytes)
        throw MemoCapacityError(name);
      bytes.append(buffer, count);
    }
  } catch (const IoError&) {
    throw StreamOpenError(name);
  }
  const std::optional<std::string> code_page = DetectCodePage(bytes);
  if (code_page && *code_page != "UTF-8") bytes = CodePage(*code_page).ToUtf8(bytes);
  return SplitTextLines(bytes);
}

}  // namespace catalix
