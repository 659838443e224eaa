// StandardOutputList: a FileSystem that passes every call on to another, but
// writes the list of one name to a descriptor (standard output) as the run
// makes it, so that a list can be piped. What it has written stays written: a
// run that fails part way leaves a part of the list there, and catalix-run
// says so and exits with a failure.
#pragma once

#include <memory>
#include <string>

#include "platform/forwarding_file_system.h"

namespace catalix {

class StandardOutputList : public ForwardingFileSystem {
 public:
  // Lists named `name` (ReplaceText) go to `fd`; `inner` must outlive this.
  StandardOutputList(FileSystem& inner, std::string name, int fd)
      : ForwardingFileSystem(inner), name_(std::move(name)), fd_(fd) {}

  std::unique_ptr<TextWriter> ReplaceText(const std::string& name,
                                          ReplaceSync sync = ReplaceSync::kWait) override;
  // Standard output has no folder: its scratch files go to the system's
  // temporary folder.
  std::unique_ptr<ScratchFile> MakeScratch(const std::string& list) override {
    return ForwardingFileSystem::MakeScratch(list == name_ ? std::string() : list);
  }

 private:
  std::string name_;
  int fd_;
};

// A TextWriter onto the open descriptor `fd`, which it does not close:
// lines are buffered and written with write(2); a failure throws the IoError
// of its errno.
std::unique_ptr<TextWriter> DescriptorTextWriter(int fd);

}  // namespace catalix
