#include "ui/ready_jobs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace catalix {

const QList<ReadyJob>& ReadyJobs() {
  static const QList<ReadyJob> jobs = {
      {QStringLiteral("playlist.cxl"), QStringLiteral("Плей-лист папки (M3U8)"),
       QStringLiteral("Play list of a folder (M3U8)"), QStringLiteral("playlist.m3u8"),
       QStringLiteral("UTF-8")},
      {QStringLiteral("gallery.cxl"), QStringLiteral("Галерея картинок (HTML)"),
       QStringLiteral("Picture gallery (HTML)"), QStringLiteral("gallery.html"), QString()},
      {QStringLiteral("html-index.cxl"), QStringLiteral("Оглавление в каждой папке (HTML)"),
       QStringLiteral("An index in every folder (HTML)"), QString(), QString()},
      {QStringLiteral("file-list.cxl"), QStringLiteral("Список файлов с размерами и датами"),
       QStringLiteral("File list with sizes and dates"), QStringLiteral("files.txt"), QString()},
      {QStringLiteral("mp3-playlist.cxl"), QStringLiteral("Список MP3 по тегам ID3v1"),
       QStringLiteral("MP3 list from the ID3v1 tags"), QStringLiteral("mp3-list.txt"), QString()},
      {QStringLiteral("json-list.cxl"), QStringLiteral("Список файлов для программ (JSON)"),
       QStringLiteral("File list for programs (JSON)"), QStringLiteral("files.json"),
       QStringLiteral("UTF-8")},
      {QStringLiteral("csv-list.cxl"), QStringLiteral("Таблица файлов с заголовком (CSV)"),
       QStringLiteral("File table with a header row (CSV)"), QStringLiteral("files.csv"),
       QString()},
      {QStringLiteral("markdown-table.cxl"), QStringLiteral("Таблица файлов (Markdown)"),
       QStringLiteral("File table (Markdown)"), QStringLiteral("files.md"),
       QStringLiteral("UTF-8")},
      {QStringLiteral("sha256sums.cxl"), QStringLiteral("Контрольные суммы (SHA256SUMS)"),
       QStringLiteral("Checksums (SHA256SUMS)"), QStringLiteral("SHA256SUMS"), QString()},
      {QStringLiteral("xspf-playlist.cxl"), QStringLiteral("Плей-лист папки (XSPF)"),
       QStringLiteral("Play list of a folder (XSPF)"), QStringLiteral("playlist.xspf"),
       QString()},
      {QStringLiteral("pls-playlist.cxl"), QStringLiteral("Плей-лист папки (PLS)"),
       QStringLiteral("Play list of a folder (PLS)"), QStringLiteral("playlist.pls"),
       QStringLiteral("UTF-8")},
  };
  return jobs;
}

QString ReadyJobsDir(const QString& exe_dir) {
  const QString beside = QDir(exe_dir).filePath(QStringLiteral("jobs"));
  if (QFileInfo(beside).isDir()) return beside;
  const QString installed = QDir(exe_dir).filePath(QStringLiteral("../share/catalix/jobs"));
  if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
  const QString located = QStandardPaths::locate(
      QStandardPaths::GenericDataLocation, QStringLiteral("catalix/jobs"),
      QStandardPaths::LocateDirectory);
  return located.isEmpty() ? beside : located;
}

}  // namespace catalix
