#include "tags/list_relative_path.h"

#include <vector>

#include "tags/line_tags.h"
#include "text/ascii_case.h"

namespace catalix {

std::vector<std::string_view> NamesOf(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const size_t end = std::min(path.find_first_of("\\/"), path.size());
    const std::string_view name = path.substr(0, end);
    path.remove_prefix(std::min(end + 1, path.size()));
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!names.empty()) names.pop_back();
      continue;
    }
    names.push_back(name);
  }
  return names;
}

bool ListOnDrive(const TJobSettings& settings, std::string_view drive) {
  const std::string_view list = settings.singlename;
  return list.size() >= 2 && list[1] == ':' && drive.size() == 1 &&
         AsciiUpper(list[0]) == AsciiUpper(drive[0]);
}

std::vector<std::string_view> ListFolderNames(const TJobSettings& settings) {
  const std::string_view list = settings.singlename;
  const size_t slash = list.find_last_of("\\/");
  return NamesOf(slash == std::string_view::npos ? std::string_view() : list.substr(2, slash - 2));
}

std::string ListRelativePath(const TJobSettings& settings, std::string_view drive,
                             std::string_view path, char separator) {
  if (settings.subdir && settings.list4dir1) return {};  // the entry's folder holds its list
  if (!ListOnDrive(settings, drive)) return RelativePath(settings.startfrom, path, separator);
  const std::vector<std::string_view> from = ListFolderNames(settings);
  const std::vector<std::string_view> to = NamesOf(path);
  size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  std::string out;
  for (size_t i = common; i < from.size(); ++i) out.append("..").append(1, separator);
  for (size_t i = common; i < to.size(); ++i) out.append(to[i]).append(1, separator);
  return out;
}

}  // namespace catalix
