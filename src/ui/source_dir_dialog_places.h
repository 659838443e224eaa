// The places the source chooser offers beside its tree: the home folder, the
// source folders used last and the mounted drives that hold a user's files.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace catalix {

// How many source folders are remembered.
inline constexpr int kRecentSourceFolders = 8;

// The source folders used last (host directories), newest first, as the
// program's settings keep them.
QStringList RecentSourceFolders();
// Puts the host directory `host_dir` first among them, once, and forgets the
// oldest beyond kRecentSourceFolders.
void RememberSourceFolder(const QString& host_dir);

// Whether the file system of type `type` mounted at `root` holds a user's
// files: not one of the kernel's own (proc, sysfs, cgroups, ...), not a
// snap's squashfs image, and nothing below /proc, /sys, /dev, /run or /snap
// but /run/media, where removable drives are mounted.
bool IsUserVolume(const QString& root, const QByteArray& type);

struct SourcePlace {
  enum class Kind { kHome, kRecent, kVolume };
  Kind kind;
  QString label;  // the name shown
  QString host;   // the host directory it moves the chooser to
};

// Home, then the recent folders that still exist, then the mounted user
// volumes (the root file system first), each a host directory.
QList<SourcePlace> SourcePlaces();

}  // namespace catalix
