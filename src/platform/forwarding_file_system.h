// ForwardingFileSystem: a FileSystem that passes every call on to another.
// Wrappers that change or watch a few calls derive from it and override just
// those; every other call, the fast forms (ListFilesInto, GetFactsIn) and
// ReplaceText included, reaches the inner file system
// unchanged.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace catalix {

// Holds a reference to the inner file system and no other state, and hands back each result as it
// came. A call the inner file system makes on itself does not come back through the wrapper, so a
// class that overrides GetFacts alone does not see what GetFactsIn asks for: related forms have to
// be overridden together.
class ForwardingFileSystem : public FileSystem {
 public:
  // `inner` must outlive the wrapper.
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  std::vector<std::string> ListFiles(const std::string& dir, const std::string& masks) override {
    return inner_.ListFiles(dir, masks);
  }
  // `items` is the caller's own vector, handed through by reference. Overriding ListFiles leaves
  // this path as it was.
  void ListFilesInto(const std::string& dir, const std::string& masks,
                     std::vector<std::string>& items) override {
    inner_.ListFilesInto(dir, masks, items);
  }
  std::vector<std::string> TakeRefusedLinks() override { return inner_.TakeRefusedLinks(); }
  std::vector<Subdir> ListSubdirs(const std::string& dir) override {
    return inner_.ListSubdirs(dir);
  }
  std::optional<DirId> IdentifyDir(const std::string& dir) override {
    return inner_.IdentifyDir(dir);
  }
  void BeginWalk(const std::string& start) override { inner_.BeginWalk(start); }
  std::optional<FileFacts> GetFacts(const std::string& name) override {
    return inner_.GetFacts(name);
  }
  std::optional<FileFacts> GetFactsIn(const std::string& dir, std::string_view base) override {
    return inner_.GetFactsIn(dir, base);
  }
  std::string DriveFolder(const std::string& drive) override { return inner_.DriveFolder(drive); }
  // The writer belongs to the caller and comes straight from the inner file system, so the lines
  // written to it do not pass through the wrapper.
  std::unique_ptr<TextWriter> CreateText(const std::string& name) override {
    return inner_.CreateText(name);
  }
  // `sync` is passed on explicitly, so a default argument of the inner file system never comes
  // into play.
  std::unique_ptr<TextWriter> ReplaceText(const std::string& name,
                                          ReplaceSync sync = ReplaceSync::kWait) override {
    return inner_.ReplaceText(name, sync);
  }
  void CheckReplaceable(const std::string& name) override { inner_.CheckReplaceable(name); }
  std::unique_ptr<ScratchFile> MakeScratch(const std::string& list) override {
    return inner_.MakeScratch(list);
  }
  void MakeFolder(const std::string& name) override { inner_.MakeFolder(name); }
  void RemoveFile(const std::string& name) override { inner_.RemoveFile(name); }
  void ReplaceFile(const std::string& name, std::string_view bytes) override {
    inner_.ReplaceFile(name, bytes);
  }
  std::unique_ptr<TextWriter> AppendText(const std::string& name) override {
    return inner_.AppendText(name);
  }
  std::unique_ptr<TextReader> OpenText(const std::string& name) override {
    return inner_.OpenText(name);
  }
  std::unique_ptr<ByteStream> OpenStream(const std::string& name) override {
    return inner_.OpenStream(name);
  }

 protected:
  // Gives derived classes the wrapped file system: an override that called its own method again
  // instead would recurse without end.
  FileSystem& inner() { return inner_; }

 private:
  FileSystem& inner_;
};

}  // namespace catalix
