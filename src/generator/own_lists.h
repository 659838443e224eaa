// OwnLists: the lists a run writes, as its listings meet them. A run never
// lists its own lists: the single or common list is known by the identity
// of its folder (device and inode) and its name, so no other spelling of its
// path lets it in; a list in every folder by its name. Their hidden copies
// are hidden names, which no listing holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generator/run_plan.h"
#include "platform/file_system.h"

namespace catalix {

class OwnLists {
 public:
  // The lists the run of `plan` writes, their folders looked up in `fs`.
  OwnLists(const RunPlan& plan, FileSystem& fs);

  // Drops the run's own lists from `items`, the listing of the folder whose
  // identity is `folder` (nullopt: not known).
  void DropFrom(const std::optional<DirId>& folder, std::vector<std::string>& items) const;

 private:
  std::string every_folder_;        // the name of the list in every folder, or empty
  std::optional<DirId> one_folder_;  // the folder of the single or common list
  std::string one_name_;            // and its name there
};

}  // namespace catalix
