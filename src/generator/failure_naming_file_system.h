// FailureNamingFileSystem: a FileSystem that passes every call on to another
// and remembers which list file or directory the last failed call that ends
// a run was about, so that catalix-run can say which file failed and why, as
// command-line tools do. The exception itself goes on unchanged.
#pragma once

#include <exception>
#include <string>

#include "platform/forwarding_file_system.h"

namespace catalix {

class FailureNamingFileSystem : public ForwardingFileSystem {
 public:
  // What a failed call was about.
  struct Failure {
    std::string what;  // "list" or "directory"
    std::string name;  // the engine name
    std::exception_ptr error;
  };

  explicit FailureNamingFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

  // The failure whose exception is `error`; nullptr when none was seen.
  const Failure* FailureOf(const std::exception_ptr& error) const {
    return failure_.error && failure_.error == error ? &failure_ : nullptr;
  }

  std::vector<std::string> ListFiles(const std::string& dir, const std::string& masks) override;
  void ListFilesInto(const std::string& dir, const std::string& masks,
                     std::vector<std::string>& items) override;
  std::unique_ptr<TextWriter> CreateText(const std::string& name) override;
  std::unique_ptr<TextWriter> ReplaceText(const std::string& name,
                                          ReplaceSync sync = ReplaceSync::kWait) override;
  std::unique_ptr<TextWriter> AppendText(const std::string& name) override;

 private:
  // Runs `call`; a throw is noted as a failure about `what` `name`.
  template <typename Call>
  auto Noted(const char* what, const std::string& name, Call&& call) {
    try {
      return call();
    } catch (...) {
      failure_ = {what, name, std::current_exception()};
      throw;
    }
  }

  Failure failure_;
};

}  // namespace catalix
