// DryRunLists: a FileSystem over another that writes no list. Every list the
// run makes is compared, as it is made, with the file of its name, and what
// the run would do to that file is noted: make it, change it, or leave it as
// it is. A list whose folder is missing, or with a link, a folder, a FIFO or
// a device at its name, fails as the real run's would, by the same rule (the
// run leaves it out or ends).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forwarding_file_system.h"

namespace catalix {

enum class ListChange { kNew, kChanged, kUnchanged };

struct ListOutcome {
  std::string name;  // the list's engine name
  ListChange change = ListChange::kNew;
};

class DryRunLists : public ForwardingFileSystem {
 public:
  // `inner` must outlive this. A list named `unfiled` (standard output) is
  // never looked for: it is new each time.
  DryRunLists(FileSystem& inner, std::string unfiled)
      : ForwardingFileSystem(inner), unfiled_(std::move(unfiled)) {}

  std::unique_ptr<TextWriter> CreateText(const std::string& name) override;
  std::unique_ptr<TextWriter> ReplaceText(const std::string& name,
                                          ReplaceSync sync = ReplaceSync::kWait) override;
  // A dry run puts nothing in a list's folder: its scratch files go to the
  // system's temporary folder.
  std::unique_ptr<ScratchFile> MakeScratch(const std::string&) override {
    return ForwardingFileSystem::MakeScratch({});
  }

  // The lists made whole, in the order they were closed.
  const std::vector<ListOutcome>& outcomes() const { return outcomes_; }

 private:
  class Comparer;

  std::string unfiled_;
  std::vector<ListOutcome> outcomes_;
};

}  // namespace catalix
