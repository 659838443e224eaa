/*
 * Holds the table of ready-made project files and finds the folder they lie in. The table keeps
 * bare file names, so a caller joins `file` to the result of ReadyJobsDir. Menu names stay English
 * source texts that Name() translates at each call, so a change of language needs no new table.
 */
#include "ui/ready_jobs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace catalix {

// The context "ReadyJob" must match the one in the table's QT_TRANSLATE_NOOP marks; otherwise the
// lookup fails and the English text comes back.
QString ReadyJob::Name() const { return QCoreApplication::translate("ReadyJob", name); }

const QList<ReadyJob>& ReadyJobs() {
  // QT_TRANSLATE_NOOP only marks the literal for extraction, so `name` points to static storage
  // and never dangles.
  static const QList<ReadyJob> jobs = {
      {QStringLiteral("playlist.cxl"), QT_TRANSLATE_NOOP("ReadyJob", "Play list of a folder (M3U8)"), QStringLiteral("playlist.m3u8"),
       QStringLiteral("UTF-8")},
      {QStringLiteral("gallery.cxl"), QT_TRANSLATE_NOOP("ReadyJob", "Picture gallery (HTML)"), QStringLiteral("gallery.html"), QString()},
      {QStringLiteral("html-index.cxl"), QT_TRANSLATE_NOOP("ReadyJob", "An index in every folder (HTML)"), QString(), QString()},
      {QStringLiteral("file-list.cxl"), QT_TRANSLATE_NOOP("ReadyJob", "File list with sizes and dates"), QStringLiteral("files.txt"), QString()},
      {QStringLiteral("mp3-playlist.cxl"), QT_TRANSLATE_NOOP("ReadyJob", "MP3 list from the ID3v1 tags"), QStringLiteral("mp3-list.txt"), QString()},
      {QStringLiteral("json-list.cxl"), QT_TRANSLATE_NOOP("ReadyJob", "File list for programs (JSON)"), QStringLiteral("files.json"),
       QStringLiteral("UTF-8")},
      {QStringLiteral("csv-list.cxl"), QT_TRANSLATE_NOOP("ReadyJob", "File table with a header row (CSV)"), QStringLiteral("files.csv"),
       QString()},
      {QStringLiteral("markdown-table.cxl"), QT_TRANSLATE_NOOP("ReadyJob", "File table (Markdown)"), QStringLiteral("files.md"),
       QStringLiteral("UTF-8")},
      {QStringLiteral("sha256sums.cxl"), QT_TRANSLATE_NOOP("ReadyJob", "Checksums (SHA256SUMS)"), QStringLiteral("SHA256SUMS"),
       QString()},
      {QStringLiteral("xspf-playlist.cxl"), QT_TRANSLATE_NOOP("ReadyJob", "Play list of a folder (XSPF)"), QStringLiteral("playlist.xspf"),
       QString()},
      {QStringLiteral("pls-playlist.cxl"), QT_TRANSLATE_NOOP("ReadyJob", "Play list of a folder (PLS)"), QStringLiteral("playlist.pls"),
       QStringLiteral("UTF-8")},
  };
  return jobs;
}

QString ReadyJobsDir(const QString& exe_dir) {
  const QString beside = QDir(exe_dir).filePath(QStringLiteral("jobs"));
  // A plain file called `jobs` fails isDir() too, and the search goes on.
  if (QFileInfo(beside).isDir()) return beside;
  const QString installed = QDir(exe_dir).filePath(QStringLiteral("../share/catalix/jobs"));
  // Folds the "..": /usr/bin/../share/catalix/jobs becomes /usr/share/catalix/jobs.
  if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
  // Without LocateDirectory, locate() would look for files only and miss the folder.
  const QString located = QStandardPaths::locate(
      QStandardPaths::GenericDataLocation, QStringLiteral("catalix/jobs"),
      QStandardPaths::LocateDirectory);
  return located.isEmpty() ? beside : located;
}

}  // namespace catalix
