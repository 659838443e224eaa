/*
 * Translates between drive paths such as "M:\rock" and host paths such as "/media/music/rock".
 * Both constructors fill one table of upper-case letters and host directories; the text form
 * starts from the default, so Z is there before the entries are read. ToHost looks a directory up
 * by letter, FromHost searches for a letter by directory, and both rely on stored directories
 * having no trailing slash, the root excepted.
 */
#include "platform/drive_map.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace catalix {

namespace {

char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string WithoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// True when `path` lies in `dir` (a directory without trailing "/").
bool IsUnder(const std::string& path, const std::string& dir) {
  // The root is itself the separator, so the test below would look for a second slash in "/etc"
  // and fail.
  if (dir == "/") return !path.empty() && path[0] == '/';
  // The prefix must end at a slash or at the end of the path, or "/media/musicals" would count as
  // lying in "/media/music".
  return path.compare(0, dir.size(), dir) == 0 &&
         (path.size() == dir.size() || path[dir.size()] == '/');
}

// `rest` (a path below a drive's folder, "/" separators, starting with "/")
// with "." and ".." resolved, where ".." at the drive's folder stays there:
// as on the platform of drive paths, "C:\.." is "C:\".
std::string ClampedBelowDrive(const std::string& rest) {
  std::vector<std::string_view> parts;
  const std::string_view path(rest);
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (const std::string_view part : parts) out.append("/").append(part);
  // "/a/.." leaves no parts and becomes "/", while "/a/b/" keeps its last slash.
  if (out.empty() || rest.back() == '/') out += '/';
  return out;
}

}  // namespace

DriveMap::DriveMap() { drives_['Z'] = "/"; }

DriveMap::DriveMap(const std::string& entries) : DriveMap() {
  size_t start = 0;
  while (start <= entries.size()) {
    size_t end = entries.find(';', start);
    if (end == std::string::npos) end = entries.size();
    const std::string entry = entries.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    if (entry.size() < 3 || !IsLetter(entry[0]) || entry[1] != '=' || entry[2] != '/')
      throw Error("Invalid drive entry '" + entry + "': expected LETTER=/host/dir");
    // A later entry for the same letter replaces the earlier one, which is also how Z gets
    // redefined.
    drives_[UpperLetter(entry[0])] = WithoutTrailingSlashes(entry.substr(2));
  }
}

DriveMap DriveMap::FromEnvironment() {
  const char* entries = std::getenv("CATALIX_DRIVES");
  return entries ? DriveMap(entries) : DriveMap();
}

std::string DriveMap::ToHost(const std::string& path) const {
  std::string rest = path;
  std::string host;
  if (path.size() >= 2 && path[1] == ':') {
    const auto it = drives_.find(UpperLetter(path[0]));
    if (!IsLetter(path[0]) || it == drives_.end()) throw IoError(3);
    host = it->second;
    rest = path.substr(2);
  }
  for (char& c : rest)
    if (c == '\\') c = '/';
  if (host.empty()) return rest;
  if (rest.empty()) return host;
  if (rest[0] != '/') rest.insert(0, 1, '/');
  // Without ".." the rest passes as it stands, doubled slashes included. The search also hits a
  // name like "a..b", which survives because the clamping compares whole parts.
  if (rest.find("..") != std::string::npos) {
    rest = ClampedBelowDrive(rest);
    if (rest == "/") return host;
  }
  return host == "/" ? rest : host + rest;
}

std::string DriveMap::FromHost(const std::string& host_path) const {
  const std::string path = WithoutTrailingSlashes(host_path);
  // Letters are visited in order and a longer directory is needed to win, so of two letters with
  // the same directory the lower one is used.
  const std::pair<const char, std::string>* best = nullptr;
  for (const auto& entry : drives_)
    if (IsUnder(path, entry.second) && (!best || entry.second.size() > best->second.size()))
      best = &entry;
  if (!best) return {};
  std::string rest = best->second == "/" ? path : path.substr(best->second.size());
  if (rest == "/") rest.clear();
  for (char& c : rest)
    if (c == '/') c = '\\';
  std::string drive_path(1, best->first);
  drive_path += ':';
  drive_path += rest;
  return drive_path;
}

}  // namespace catalix
