#include "platform/folder_numbers.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace catalix {

namespace {

// The file system options of the mount of the device `dev`, as its line in
// /proc/self/mountinfo gives them ("rw,lowerdir=...,upperdir=..."); empty
// when no line names it.
std::string MountOptions(dev_t dev) {
  const std::string device = std::to_string(major(dev)) + ':' + std::to_string(minor(dev));
  std::ifstream in("/proc/self/mountinfo");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string id, parent, number;
    fields >> id >> parent >> number;
    const size_t dash = line.find(" - ");
    if (number != device || dash == std::string::npos) continue;
    std::istringstream rest(line.substr(dash + 3));
    std::string type, source, options;
    rest >> type >> source >> options;
    return options;
  }
  return {};
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, by);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// An overlay keeps its folders' numbers when xino gives the layers' numbers
// room, or when all its layers lie on one file system. Where a layer's path
// cannot be read back from the options (relative, or escaped), it is taken
// to keep them.
bool OverlayKeepsNumbers(dev_t dev) {
  std::vector<std::string> layers;
  for (const std::string& option : Split(MountOptions(dev), ',')) {
    if (option == "xino=on" || option == "xino=auto") return true;
    for (const char* key : {"lowerdir=", "upperdir="})
      if (option.rfind(key, 0) == 0)
        for (std::string& layer : Split(option.substr(std::string(key).size()), ':'))
          layers.push_back(std::move(layer));
  }
  std::optional<dev_t> first;
  for (const std::string& layer : layers) {
    struct stat st;
    if (layer[0] != '/' || layer.find('\\') != std::string::npos || ::stat(layer.c_str(), &st) != 0)
      return true;
    if (first && *first != st.st_dev) return false;
    first = st.st_dev;
  }
  return true;
}

}  // namespace

bool InodeNumbersNameFolders(int fd) {
  struct statfs fs;
  struct stat st;
  if (::fstatfs(fd, &fs) != 0) return true;
  if (fs.f_type == FUSE_SUPER_MAGIC) return false;
  if (fs.f_type == OVERLAYFS_SUPER_MAGIC && ::fstat(fd, &st) == 0)
    return OverlayKeepsNumbers(st.st_dev);
  return true;
}

}  // namespace catalix
