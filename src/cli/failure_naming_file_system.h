// FailureNamingFileSystem: a FileSystem that passes every call on to another
// and remembers which list file or directory the last failed call that ends
// a run was about, so that catalix-run can say which file failed and why, as
// command-line tools do. The exception itself goes on unchanged.
#pragma once

#include <exception>
#include <string>

#include "platform/file_system.h"

namespace catalix {

class FailureNamingFileSystem : public FileSystem {
 public:
  // What a failed call was about.
  struct Failure {
    std::string what;  // "list" or "directory"
    std::string name;  // the engine name
    std::exception_ptr error;
  };

  explicit FailureNamingFileSystem(FileSystem& inner) : inner_(inner) {}

  // The failure whose exception is `error`; nullptr when none was seen.
  const Failure* FailureOf(const std::exception_ptr& error) const {
    return failure_.error && failure_.error == error ? &failure_ : nullptr;
  }

  std::vector<std::string> ListFiles(const std::string& dir, const std::string& masks) override;
  void ListFilesInto(const std::string& dir, const std::string& masks,
                     std::vector<std::string>& items) override;
  std::vector<Subdir> ListSubdirs(const std::string& dir) override {
    return inner_.ListSubdirs(dir);
  }
  std::optional<DirId> IdentifyDir(const std::string& dir) override {
    return inner_.IdentifyDir(dir);
  }
  std::optional<FileFacts> GetFacts(const std::string& name) override {
    return inner_.GetFacts(name);
  }
  std::optional<FileFacts> GetFactsIn(const std::string& dir, std::string_view base) override {
    return inner_.GetFactsIn(dir, base);
  }
  std::unique_ptr<TextWriter> CreateText(const std::string& name) override;
  std::unique_ptr<TextWriter> ReplaceText(const std::string& name) override;
  std::unique_ptr<TextWriter> AppendText(const std::string& name) override;
  std::unique_ptr<TextReader> OpenText(const std::string& name) override {
    return inner_.OpenText(name);
  }
  std::unique_ptr<ByteStream> OpenStream(const std::string& name) override {
    return inner_.OpenStream(name);
  }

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

  FileSystem& inner_;
  Failure failure_;
};

}  // namespace catalix
