/*
 * Gathers the directories offered beside the tree and keeps the recent ones in QSettings.
 * RecentSourceFolders() reads that list as stored and RememberSourceFolder() rewrites it.
 * SourcePlaces() joins home, the recent folders still there and the mounts IsUserVolume() lets
 * through, one kind after the other.
 */
#include "ui/source_dir_dialog_places.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStorageInfo>
#include <algorithm>
#include <array>

#include "ui/captions.h"

namespace catalix {

namespace {

const QString kRecentKey = QStringLiteral("sourceDirs/recent");

// File systems of the kernel and of packaged images, never a user's files.
constexpr std::array<const char*, 21> kSystemTypes = {
    "proc",      "sysfs",   "devtmpfs",    "devpts", "cgroup",   "cgroup2",  "securityfs",
    "debugfs",   "tracefs", "pstore",      "bpf",    "configfs", "fusectl",  "mqueue",
    "hugetlbfs", "autofs",  "binfmt_misc", "nsfs",   "efivarfs", "squashfs", "rpc_pipefs",
};

// `dir` itself counts as below. The added slash keeps "/runner" from matching "/run".
bool Below(const QString& root, const QString& dir) {
  return root == dir || root.startsWith(dir + QLatin1Char('/'));
}

QString FolderLabel(const QString& host) {
  // fileName() is empty for "/", whose label is then the path itself.
  const QString name = QFileInfo(host).fileName();
  return name.isEmpty() ? host : name;
}

}  // namespace

QStringList RecentSourceFolders() { return QSettings().value(kRecentKey).toStringList(); }

void RememberSourceFolder(const QString& host_dir) {
  QStringList recent = RecentSourceFolders();
  // Taken out before it is put first, so a folder used again is not listed twice: b chosen in [a,
  // b] gives [b, a].
  recent.removeAll(host_dir);
  recent.prepend(host_dir);
  while (recent.size() > kRecentSourceFolders) recent.removeLast();
  QSettings().setValue(kRecentKey, recent);
}

bool IsUserVolume(const QString& root, const QByteArray& type) {
  if (std::any_of(kSystemTypes.begin(), kSystemTypes.end(),
                  [&type](const char* system) { return type == system; }))
    return false;
  // Must come before the loop, where "/run/media/u/DISK" would match "/run".
  if (Below(root, QStringLiteral("/run/media"))) return true;
  for (const char* system : {"/proc", "/sys", "/dev", "/run", "/snap"})
    if (Below(root, QString::fromLatin1(system))) return false;
  return true;
}

QList<SourcePlace> SourcePlaces() {
  QList<SourcePlace> places;
  const QString home = QDir::homePath();
  places.append({SourcePlace::Kind::kHome, text::PlaceHome(), home});
  for (const QString& dir : RecentSourceFolders())
    if (QFileInfo(dir).isDir()) places.append({SourcePlace::Kind::kRecent, FolderLabel(dir), dir});

  QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
  // isRoot() compares as 0 or 1, which puts the root first; the stable sort leaves the others in
  // the order mountedVolumes() gave.
  std::stable_sort(
      volumes.begin(), volumes.end(),
      [](const QStorageInfo& a, const QStorageInfo& b) { return a.isRoot() > b.isRoot(); });
  for (const QStorageInfo& volume : volumes) {
    // A bind mount of a single file (a container's /etc/hosts) is no place.
    if (!volume.isValid() || !volume.isReady() || !QFileInfo(volume.rootPath()).isDir()) continue;
    if (!IsUserVolume(volume.rootPath(), volume.fileSystemType())) continue;
    // A drive by its label, else by its folder's name, as file managers show it.
    QString label = volume.name().isEmpty() ? FolderLabel(volume.rootPath()) : volume.name();
    if (volume.isRoot()) label = text::PlaceRootVolume();
    places.append({SourcePlace::Kind::kVolume, label, volume.rootPath()});
  }
  return places;
}

}  // namespace catalix
