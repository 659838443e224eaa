/*
 * Sends the list of one name to a descriptor and passes other names on to the file system below.
 * FdWriter gathers lines in a buffer that goes out once it holds 64 KiB, and on Flush, Close or
 * destruction.
 */
#include "cli/standard_output_list.h"

#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"

namespace catalix {

namespace {

constexpr size_t kBufferBytes = 64 * 1024;

class FdWriter : public TextWriter {
 public:
  explicit FdWriter(int fd) : fd_(fd) { buffer_.reserve(kBufferBytes); }
  ~FdWriter() override {
    try {
      Flush();
    } catch (const Error&) {
      // Destroyed without Close: the failure is lost, as the interface says.
    }
  }

  void WriteLine(std::string_view line) override {
    buffer_.append(line).append(line_end_bytes());
    if (buffer_.size() >= kBufferBytes) Flush();
  }

  void Flush() override {
    size_t done = 0;
    // One write may take only a part: if 4096 of 65536 bytes go out, the next call starts at
    // offset 4096 with 61440 left.
    while (done < buffer_.size()) {
      const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // Emptied before the throw, so the destructor's Flush does not send the same bytes again.
        buffer_.clear();
        ThrowErrno(errno);
      }
      done += static_cast<size_t>(n);
    }
    buffer_.clear();
  }

  void Close() override { Flush(); }

 private:
  int fd_;
  std::string buffer_;
};

}  // namespace

std::unique_ptr<TextWriter> DescriptorTextWriter(int fd) { return std::make_unique<FdWriter>(fd); }

std::unique_ptr<TextWriter> StandardOutputList::ReplaceText(const std::string& name,
                                                            ReplaceSync sync) {
  if (name == name_) return DescriptorTextWriter(fd_);
  return ForwardingFileSystem::ReplaceText(name, sync);
}

}  // namespace catalix
