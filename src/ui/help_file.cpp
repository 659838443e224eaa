/*
 * Probes the candidate places from nearest to farthest, so a copy beside the executable wins over
 * an installed one; the path returned may name no existing file.
 */
#include "ui/help_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace catalix {

QString HelpFile(const QString& exe_dir) {
  const QString beside = QDir(exe_dir).filePath(QStringLiteral("cxhelp.html"));
  if (QFileInfo::exists(beside)) return beside;
  const QString installed = QDir(exe_dir).filePath(QStringLiteral("../share/catalix/cxhelp.html"));
  // Folds the "..", so /opt/bin/../share/catalix becomes /opt/share/catalix.
  if (QFileInfo::exists(installed)) return QDir::cleanPath(installed);
  const QString located = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                 QStringLiteral("catalix/cxhelp.html"));
  return located.isEmpty() ? beside : located;
}

}  // namespace catalix
