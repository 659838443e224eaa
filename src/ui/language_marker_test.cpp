#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "ui/language_marker.h"

namespace catalix {

namespace {

// Runs `body` in a child process without root rights (as "nobody" when the
// tests run as root), so that permission bits bite; true when it returned
// true. Everything the body touches must be reachable for that user.
bool AsUnprivilegedUser(const std::function<bool()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace

class LanguageMarkerTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir root_;
  QString exe_;
  QString config_;

 private slots:
  void init() {
    QVERIFY(root_.isValid());
    // Reachable for the unprivileged child too.
    QVERIFY(::chmod(QFile::encodeName(root_.path()).constData(), 0777) == 0);
    exe_ = root_.filePath(QStringLiteral("bin"));
    config_ = root_.filePath(QStringLiteral("config/catalix"));
    QVERIFY(QDir().mkpath(exe_));
  }

  void cleanup() {
    ::chmod(QFile::encodeName(exe_).constData(), 0755);
    QDir(exe_).removeRecursively();
    QDir(root_.filePath(QStringLiteral("config"))).removeRecursively();
  }

  void presentAtStartup() {
    const LanguageMarker marker(exe_, config_);
    QVERIFY(!marker.Present());
    WriteFile(marker.ExePath(), QByteArray());
    QVERIFY(marker.Present());
    QCOMPARE(marker.ExePath(), exe_ + QStringLiteral("/eng.ini"));
  }

  // In the configuration folder alone it counts as well.
  void presentInTheConfigFolder() {
    const LanguageMarker marker(exe_, config_);
    QVERIFY(QDir().mkpath(config_));
    WriteFile(marker.ConfigPath(), QByteArray("anything"));
    QVERIFY(marker.Present());
  }

  void readOnlyMarkerCountsAsAbsent() {
    const LanguageMarker marker(exe_, config_);
    WriteFile(marker.ExePath(), QByteArray());
    QVERIFY(::chmod(QFile::encodeName(marker.ExePath()).constData(), 0444) == 0);
    QVERIFY(AsUnprivilegedUser([&] { return !marker.Present(); }));
  }

  void directoryNamedLikeTheMarker() {
    const LanguageMarker marker(exe_, config_);
    QVERIFY(QDir().mkpath(marker.ExePath()));
    QVERIFY(!marker.Present());
    QString error;
    QVERIFY(!marker.Create(error));
    QCOMPARE(error, QStringLiteral("File access denied"));
    error.clear();
    QVERIFY(!marker.Remove(error));
    QCOMPARE(error, QStringLiteral("File access denied"));
    QVERIFY(QFileInfo(marker.ExePath()).isDir());
  }

  void createEmptiesAndRemoveDeletes() {
    const LanguageMarker marker(exe_, config_);
    QString error;
    QVERIFY(marker.Create(error));
    QVERIFY(marker.Present());
    QCOMPARE(ReadFile(marker.ExePath()), QByteArray());
    QVERIFY(!QFile::exists(marker.ConfigPath()));

    WriteFile(marker.ExePath(), QByteArray("old\r\n"));
    QVERIFY(marker.Create(error));
    QCOMPARE(ReadFile(marker.ExePath()), QByteArray());

    QVERIFY(marker.Remove(error));
    QVERIFY(!QFile::exists(marker.ExePath()));
    QVERIFY(!marker.Present());
    QVERIFY(error.isEmpty());
  }

  void removedBehindTheProgramsBack() {
    const LanguageMarker marker(exe_, config_);
    QString error;
    QVERIFY(marker.Create(error));
    QVERIFY(QFile::remove(marker.ExePath()));
    QVERIFY(!marker.Remove(error));
    QCOMPARE(error, QStringLiteral("File not found"));
  }

  // A marker in both places goes from both.
  void removeClearsBothPlaces() {
    const LanguageMarker marker(exe_, config_);
    QVERIFY(QDir().mkpath(config_));
    WriteFile(marker.ExePath(), QByteArray());
    WriteFile(marker.ConfigPath(), QByteArray());
    QString error;
    QVERIFY(marker.Remove(error));
    QVERIFY(!QFile::exists(marker.ExePath()));
    QVERIFY(!QFile::exists(marker.ConfigPath()));
  }

  // An executable's folder where no file can be made (its path runs through
  // a file): the marker lives in the configuration folder.
  void unwritableFolderUsesTheConfigFolder() {
    WriteFile(root_.filePath(QStringLiteral("installed")), QByteArray());
    const LanguageMarker marker(root_.filePath(QStringLiteral("installed/bin")), config_);
    QString error;
    QVERIFY2(marker.Create(error), qPrintable(error));
    QVERIFY(QFile::exists(marker.ConfigPath()));
    QVERIFY(marker.Present());
    QVERIFY(marker.Remove(error));
    QVERIFY(!QFile::exists(marker.ConfigPath()));
    QVERIFY(!marker.Present());
    QVERIFY(!marker.Remove(error));
    QCOMPARE(error, QStringLiteral("File not found"));
  }

  // The same with a folder whose permission bits forbid writing, for a user
  // without root rights.
  void readOnlyFolderUsesTheConfigFolder() {
    const LanguageMarker marker(exe_, config_);
    QVERIFY(::chmod(QFile::encodeName(exe_).constData(), 0555) == 0);
    QVERIFY(AsUnprivilegedUser([&] {
      QString error;
      return marker.Create(error) && QFile::exists(marker.ConfigPath()) &&
             !QFile::exists(marker.ExePath()) && marker.Present() && marker.Remove(error) &&
             !marker.Present();
    }));
  }

  // A marker that an administrator put into a folder the user cannot write
  // is not the user's to delete: the error tells so.
  void markerThatCannotBeRemoved() {
    const LanguageMarker marker(exe_, config_);
    WriteFile(marker.ExePath(), QByteArray());
    QVERIFY(::chmod(QFile::encodeName(exe_).constData(), 0555) == 0);
    QVERIFY(AsUnprivilegedUser([&] {
      QString error;
      return !marker.Remove(error) && error == QStringLiteral("File access denied");
    }));
    QVERIFY(QFile::exists(marker.ExePath()));
  }

  // Neither place can take the marker: the error of the configuration folder.
  void noPlaceForTheMarker() {
    WriteFile(root_.filePath(QStringLiteral("installed")), QByteArray());
    const LanguageMarker marker(root_.filePath(QStringLiteral("installed/bin")),
                                root_.filePath(QStringLiteral("installed/config")));
    QString error;
    QVERIFY(!marker.Create(error));
    QCOMPARE(error, QStringLiteral("Invalid filename"));
    QVERIFY(!marker.Present());
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::LanguageMarkerTest)
#include "language_marker_test.moc"
