// Writes a text file of the program: bytes as they are held, every line
// ended by CR LF (or LF, where the writer is told so), no byte-order mark,
// no end-of-file marker. Output is buffered; every failure (creating,
// writing, flushing, closing) throws the IoError of its cause.
#pragma once

#include <string_view>

namespace catalix {

// What ends each line of a text file.
enum class LineEnd { kCrLf, kLf };

inline constexpr std::string_view LineEndBytes(LineEnd end) {
  return end == LineEnd::kLf ? std::string_view("\n") : std::string_view("\r\n");
}

class TextWriter {
 public:
  virtual ~TextWriter() = default;

  // Appends `line` and the line end.
  virtual void WriteLine(std::string_view line) = 0;
  // Hands everything written so far to the file.
  virtual void Flush() = 0;
  // Flushes and closes; further writes are not allowed. A writer destroyed
  // without Close() closes quietly (errors are lost), so callers close.
  virtual void Close() = 0;

  // Ends the lines written from now on with `end`; CR LF until it is called.
  // A writer that passes its lines on passes this on too.
  virtual void SetLineEnd(LineEnd end) { line_end_ = end; }

 protected:
  LineEnd line_end() const { return line_end_; }
  std::string_view line_end_bytes() const { return LineEndBytes(line_end_); }

 private:
  LineEnd line_end_ = LineEnd::kCrLf;
};

}  // namespace catalix
