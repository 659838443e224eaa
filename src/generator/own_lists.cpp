#include "generator/own_lists.h"

#include <algorithm>

namespace catalix {

OwnLists::OwnLists(const TJobSettings& job, FileSystem& fs) {
  if (job.subdir && job.list4dir1) {
    every_folder_ = job.basename;
    return;
  }
  const std::string& list = job.singlename;
  const size_t slash = list.find_last_of("\\/");
  std::string folder;
  if (slash != std::string::npos)
    folder = list.substr(0, slash == 2 && list[1] == ':' ? 3 : slash);
  else if (list.size() > 2 && list[1] == ':')
    folder = list.substr(0, 2);
  else
    folder = ".";
  one_name_ = slash == std::string::npos ? list.substr(folder == "." ? 0 : 2) : list.substr(slash + 1);
  one_folder_ = fs.IdentifyDir(folder);
}

void OwnLists::DropFrom(const std::optional<DirId>& folder, std::vector<std::string>& items) const {
  const std::string* name = nullptr;
  if (!every_folder_.empty())
    name = &every_folder_;
  else if (one_folder_ && folder && *one_folder_ == *folder)
    name = &one_name_;
  if (!name || name->empty()) return;
  std::erase(items, *name);
}

}  // namespace catalix
