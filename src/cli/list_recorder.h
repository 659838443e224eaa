// ListRecorder: a FileSystem that passes every call on to another and notes
// the name of every list whose writer was closed, so that the report can
// name the lists a run wrote. A per-directory list handed to threads of the
// file system below may still fail after its close; the run names those
// among the lists left out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forwarding_file_system.h"

namespace catalix {

class ListRecorder : public ForwardingFileSystem {
 public:
  explicit ListRecorder(FileSystem& inner) : ForwardingFileSystem(inner) {}

  std::unique_ptr<TextWriter> ReplaceText(const std::string& name) override;
  std::unique_ptr<TextWriter> ReplaceTextUnsynced(const std::string& name) override;

  // The engine names of the lists closed, in the order they were closed.
  const std::vector<std::string>& closed() const { return closed_; }

 private:
  std::unique_ptr<TextWriter> Recorded(std::string name, std::unique_ptr<TextWriter> writer);

  std::vector<std::string> closed_;
};

}  // namespace catalix
