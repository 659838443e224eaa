// Reads a text file line by line by the one rule of the program's text files:
// a line ends at a CR; an LF directly after that CR belongs to the line end;
// an LF anywhere else is an ordinary character; a byte 26 or the physical
// end of the file ends the data; text after the last CR is a last line
// without a line end; a line asked for after the end reads as empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/byte_stream.h"

namespace catalix {

class TextReader {
 public:
  explicit TextReader(std::unique_ptr<ByteStream> stream);

  // The size of the stream read, in bytes.
  int64_t Size() { return stream_->Size(); }

  // True when no data is left: the physical end, or a byte 26 next.
  bool Eof();

  // Reads the next line without its line end. Past the end returns an empty
  // line. Throws IoError when the underlying read fails.
  std::string ReadLine();

  // Reads at most `limit` more bytes of the current line into `out`
  // (replacing its contents). Returns true when the line ended (its line end,
  // if any, is consumed), false when `limit` bytes were read and the line goes
  // on; the next call continues the same line. For reading huge lines in
  // bounded memory.
  bool ReadLinePart(std::string& out, size_t limit);

  // Reads the rest of the data, up to the physical end or a byte 26, as the
  // bytes it is, line ends included. Throws IoError as ReadLine does.
  std::string ReadRest();

 private:
  // Makes sure at least one byte is buffered; false at the physical end.
  bool Fill();

  std::unique_ptr<ByteStream> stream_;
  std::string buffer_;
  size_t pos_ = 0;
  bool ended_ = false;  // a byte 26 or the physical end was reached
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t end_of_data_ = kNone;  // offset of the first byte 26 in buffer_, if any
};

}  // namespace catalix
