#include "ui/language_marker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>

#include "platform/errors.h"

namespace catalix {

namespace {

constexpr QLatin1String kMarkerName("eng.ini");

QString ErrnoText(int err) { return QString::fromStdString(IoError::FromErrno(err).what()); }

// Whether the program may create files in the folder `dir`.
bool MayCreateIn(const QString& dir) {
  return ::faccessat(AT_FDCWD, QFile::encodeName(dir).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Whether `path` names an entry of any kind (a dangling link included).
bool Exists(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Whether the existing file `path` opens for reading and writing.
bool OpensForReadWrite(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Creates `path` empty, or empties it; 0 or the errno of the failure.
int CreateEmpty(const QString& path) {
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace

LanguageMarker::LanguageMarker(const QString& exe_dir, const QString& config_dir)
    : exe_dir_(exe_dir),
      config_dir_(config_dir.isEmpty()
                      ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                      : config_dir) {}

QString LanguageMarker::ExePath() const { return QDir(exe_dir_).filePath(kMarkerName); }

QString LanguageMarker::ConfigPath() const {
  return config_dir_.isEmpty() ? QString() : QDir(config_dir_).filePath(kMarkerName);
}

bool LanguageMarker::Present() const {
  return OpensForReadWrite(ExePath()) ||
         (!config_dir_.isEmpty() && OpensForReadWrite(ConfigPath()));
}

bool LanguageMarker::Create(QString& error) const {
  QString path = ExePath();
  if (!MayCreateIn(exe_dir_) && !config_dir_.isEmpty()) {
    // An installed program: the marker goes to the user's configuration.
    QDir().mkpath(config_dir_);
    path = ConfigPath();
  }
  if (const int err = CreateEmpty(path)) {
    error = ErrnoText(err);
    return false;
  }
  return true;
}

bool LanguageMarker::Remove(QString& error) const {
  bool found = false;
  int first_error = 0;
  for (const QString& path : {ExePath(), ConfigPath()}) {
    if (path.isEmpty() || !Exists(path)) continue;
    found = true;
    if (::unlink(QFile::encodeName(path).constData()) != 0 && !first_error) first_error = errno;
  }
  if (!found) first_error = ENOENT;
  if (first_error) {
    error = ErrnoText(first_error);
    return false;
  }
  return true;
}

}  // namespace catalix
