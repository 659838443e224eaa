// Writes a text file of the program: bytes as they are held, every line
// ended by CR LF, no byte-order mark, no end-of-file marker. Output is
// buffered; every failure (creating, writing, flushing, closing) throws the
// IoError of its cause.
#pragma once

#include <string_view>

namespace catalix {

class TextWriter {
 public:
  virtual ~TextWriter() = default;

  // Appends `line` and CR LF.
  virtual void WriteLine(std::string_view line) = 0;
  // Hands everything written so far to the file.
  virtual void Flush() = 0;
  // Flushes and closes; further writes are not allowed. A writer destroyed
  // without Close() closes quietly (errors are lost), so callers close.
  virtual void Close() = 0;
};

}  // namespace catalix
