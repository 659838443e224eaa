// ListRecorder: a FileSystem that passes every call on to another and notes
// the name of every list whose writer was closed, so that the report can
// name the lists a run wrote. As a layer of the run stack it makes the run
// write a list in every folder on the run's own thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forwarding_file_system.h"

namespace catalix {

class ListRecorder : public ForwardingFileSystem {
 public:
  explicit ListRecorder(FileSystem& inner) : ForwardingFileSystem(inner) {}

  std::unique_ptr<TextWriter> ReplaceText(const std::string& name,
                                          ReplaceSync sync = ReplaceSync::kWait) override;

  // The engine names of the lists closed, in the order they were closed.
  const std::vector<std::string>& closed() const { return closed_; }

 private:
  std::vector<std::string> closed_;
};

}  // namespace catalix
