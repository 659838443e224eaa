// TestFileSystem: an in-memory FileSystem for the tag tests. Files are held
// by their full engine name with the facts GetFacts reports; every call is
// counted, so a test can show that a line touches no file it does not ask
// for. Streams may also come from a factory, for contents too large to hold.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/file_system.h"

namespace catalix {

class TestFileSystem : public FileSystem {
 public:
  using StreamFactory = std::function<std::unique_ptr<ByteStream>()>;

  // Adds the file `name` holding `bytes`; its size is the length of `bytes`.
  void Add(const std::string& name, const std::string& bytes, bool time_valid = false,
           uint32_t dos_time = 0) {
    files_[name] = {[bytes] { return std::make_unique<MemoryStream>(bytes); },
                    FileFacts{static_cast<int64_t>(bytes.size()), time_valid, dos_time}};
  }
  // Adds the file `name` whose contents `open` makes anew at every opening;
  // `open` may be empty for a file whose facts alone are read.
  void AddStream(const std::string& name, StreamFactory open, int64_t size) {
    files_[name] = {std::move(open), FileFacts{size, false, 0}};
  }

  int get_facts = 0;
  int open_text = 0;
  int open_stream = 0;
  int other = 0;  // listings, directory identity, writers
  int calls() const { return get_facts + open_text + open_stream + other; }

  std::vector<std::string> ListFiles(const std::string&, const std::string&) override {
    ++other;
    return {};
  }
  std::vector<Subdir> ListSubdirs(const std::string&) override {
    ++other;
    return {};
  }
  std::optional<DirId> IdentifyDir(const std::string&) override {
    ++other;
    return std::nullopt;
  }
  std::optional<FileFacts> GetFacts(const std::string& name) override {
    ++get_facts;
    const auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second.facts;
  }
  std::unique_ptr<TextWriter> CreateText(const std::string&) override {
    ++other;
    throw IoError(5);
  }
  std::unique_ptr<TextWriter> AppendText(const std::string&) override {
    ++other;
    throw IoError(5);
  }
  std::unique_ptr<TextReader> OpenText(const std::string& name) override {
    ++open_text;
    const auto it = files_.find(name);
    if (it == files_.end() || !it->second.open) throw IoError(2);
    return std::make_unique<TextReader>(it->second.open());
  }
  std::unique_ptr<ByteStream> OpenStream(const std::string& name) override {
    ++open_stream;
    const auto it = files_.find(name);
    if (it == files_.end() || !it->second.open) throw StreamOpenError(name);
    return it->second.open();
  }

 private:
  struct File {
    StreamFactory open;
    FileFacts facts;
  };
  std::map<std::string, File> files_;
};

}  // namespace catalix
