/*
 * Settles at construction which list name to drop, and whether in every folder or one, then erases
 * it from listings.
 */
#include "generator/own_lists.h"

#include <algorithm>

namespace catalix {

OwnLists::OwnLists(const RunPlan& plan, FileSystem& fs) {
  if (plan.per_directory_lists) {
    every_folder_ = plan.job.basename;
    return;
  }
  one_name_ = plan.list_name;
  one_folder_ = fs.IdentifyDir(plan.list_folder);
}

void OwnLists::DropFrom(const std::optional<DirId>& folder, std::vector<std::string>& items) const {
  const std::string* name = nullptr;
  // With either folder identity unknown, name stays null and the items are kept whole.
  if (!every_folder_.empty())
    name = &every_folder_;
  else if (one_folder_ && folder && *one_folder_ == *folder)
    name = &one_name_;
  if (!name || name->empty()) return;
  // Matches exactly, so "List.txt" stays when the name is "list.txt".
  std::erase(items, *name);
}

}  // namespace catalix
