// Text-file helpers for tests: a TextWriter that collects what it is given,
// and the bytes of lines as the program writes them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/text_writer.h"

namespace catalix {

// Collects everything a TextWriter is given, the line end after each line.
class StringWriter : public TextWriter {
 public:
  void WriteLine(std::string_view line) override { text.append(line).append(line_end_bytes()); }
  void Flush() override {}
  void Close() override {}
  std::string text;
};

// Each line followed by CR LF.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

}  // namespace catalix
