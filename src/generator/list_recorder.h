// ListRecorder: a FileSystem that passes every call on to another and notes
// the name of every list whose writer was closed, so that a report can name
// the lists a run wrote. The run stack puts it on top when asked to note the
// lists, and notes the lists of its sink (those in every directory, made on
// threads of their own) through Noted().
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

  // `list`, a writer of the list `name`, whose Close() notes the name once
  // it has closed `list`. The recorder must outlive it.
  std::unique_ptr<TextWriter> Noted(const std::string& name, std::unique_ptr<TextWriter> list);

  // The engine names of the lists closed, in the order they were closed.
  const std::vector<std::string>& closed() const { return closed_; }

 private:
  std::vector<std::string> closed_;
};

}  // namespace catalix
