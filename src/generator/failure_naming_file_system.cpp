/*
 * Runs the listing and list-writing calls of the inner file system through Noted, which keeps the
 * name and exception of a call that throws and throws it on. A later failure replaces the one
 * kept, and FailureOf finds it by comparing exception pointers.
 */
#include "generator/failure_naming_file_system.h"

namespace catalix {

std::vector<std::string> FailureNamingFileSystem::ListFiles(const std::string& dir,
                                                            const std::string& masks) {
  return Noted("directory", dir, [&] { return inner().ListFiles(dir, masks); });
}

void FailureNamingFileSystem::ListFilesInto(const std::string& dir, const std::string& masks,
                                            std::vector<std::string>& items) {
  Noted("directory", dir, [&] { inner().ListFilesInto(dir, masks, items); });
}

// Only the making of the writer is covered here; what the writer throws later in its own calls is
// not noted.
std::unique_ptr<TextWriter> FailureNamingFileSystem::CreateText(const std::string& name) {
  return Noted("list", name, [&] { return inner().CreateText(name); });
}

std::unique_ptr<TextWriter> FailureNamingFileSystem::ReplaceText(const std::string& name,
                                                                 ReplaceSync sync) {
  return Noted("list", name, [&] { return inner().ReplaceText(name, sync); });
}

std::unique_ptr<TextWriter> FailureNamingFileSystem::AppendText(const std::string& name) {
  return Noted("list", name, [&] { return inner().AppendText(name); });
}

}  // namespace catalix
