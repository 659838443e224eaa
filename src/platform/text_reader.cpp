#include "platform/text_reader.h"

#include <algorithm>
#include <cstring>

namespace catalix {

namespace {
constexpr size_t kBlock = 64 * 1024;
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kEndOfData = 26;
}  // namespace

TextReader::TextReader(std::unique_ptr<ByteStream> stream) : stream_(std::move(stream)) {}

bool TextReader::Fill() {
  if (ended_) return false;
  if (pos_ < buffer_.size()) return true;
  buffer_.resize(kBlock);
  const size_t n = stream_->Read(buffer_.data(), kBlock);
  buffer_.resize(n);
  pos_ = 0;
  // Where the data ends inside this block, if it does: found once per block.
  const void* eod = n ? std::memchr(buffer_.data(), kEndOfData, n) : nullptr;
  end_of_data_ = eod ? static_cast<size_t>(static_cast<const char*>(eod) - buffer_.data()) : kNone;
  if (n == 0) ended_ = true;
  return n > 0;
}

bool TextReader::Eof() { return !Fill() || pos_ == end_of_data_; }

std::string TextReader::ReadLine() {
  std::string line, part;
  while (!ReadLinePart(part, kBlock)) line += part;
  line += part;
  return line;
}

bool TextReader::ReadLinePart(std::string& out, size_t limit) {
  out.clear();
  while (out.size() < limit) {
    if (!Fill()) return true;
    const char* begin = buffer_.data() + pos_;
    const size_t avail = std::min(buffer_.size() - pos_, limit - out.size());
    // The line goes on up to the next CR or byte 26, whichever comes first.
    const void* cr = std::memchr(begin, kCR, avail);
    size_t n = cr ? static_cast<size_t>(static_cast<const char*>(cr) - begin) : avail;
    if (end_of_data_ >= pos_ && end_of_data_ - pos_ < n) n = end_of_data_ - pos_;
    out.append(begin, n);
    pos_ += n;
    if (n == avail) continue;
    if (pos_ == end_of_data_) {
      ended_ = true;
      return true;
    }
    ++pos_;  // the CR
    if (Fill() && buffer_[pos_] == kLF) ++pos_;
    return true;
  }
  // `limit` bytes read: the line ends here only if a line end follows.
  if (!Fill()) return true;
  if (pos_ == end_of_data_) {
    ended_ = true;
    return true;
  }
  if (buffer_[pos_] != kCR) return false;
  ++pos_;
  if (Fill() && buffer_[pos_] == kLF) ++pos_;
  return true;
}

std::string TextReader::ReadRest() {
  std::string rest;
  while (Fill() && pos_ != end_of_data_) {
    const size_t end = std::min(buffer_.size(), end_of_data_);
    rest.append(buffer_, pos_, end - pos_);
    pos_ = end;
  }
  if (pos_ == end_of_data_) ended_ = true;
  return rest;
}

}  // namespace catalix
