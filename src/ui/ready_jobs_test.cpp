#include "ui/ready_jobs.h"
#include "ui/language.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace catalix {

class ReadyJobsTest : public QObject {
  Q_OBJECT

 private slots:
  // Every job of the menu is a project of the build's jobs folder (copied
  // from examples/), with a name in each language, no two alike.
  void everyJobIsThereAndNamed() {
    const QString dir = ReadyJobsDir(qEnvironmentVariable("CATALIX_TEST_BIN"));
    QSet<QString> names;
    for (const ReadyJob& job : ReadyJobs()) {
      QFile built(QDir(dir).filePath(job.file));
      QFile source(QStringLiteral(CATALIX_SOURCE_DIR "/examples/") + job.file);
      QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(built.fileName()));
      QVERIFY(source.open(QIODevice::ReadOnly));
      QCOMPARE(built.readAll(), source.readAll());
      ShowLanguage(Language::kRussian);
      const QString russian = job.Name();
      ShowLanguage(Language::kEnglish);
      const QString english = job.Name();
      QVERIFY(!russian.isEmpty() && !english.isEmpty() && russian != english);
      names << russian << english;
    }
    QCOMPARE(names.size(), 2 * ReadyJobs().size());
  }

  // Beside the executable in the build, in share/catalix once installed.
  void foundInTheBuildAndInstalled() {
    QTemporaryDir root;
    const QDir top(root.path());
    QVERIFY(top.mkpath(QStringLiteral("build/bin/jobs")));
    QVERIFY(top.mkpath(QStringLiteral("usr/bin")));
    QVERIFY(top.mkpath(QStringLiteral("usr/share/catalix/jobs")));
    QCOMPARE(ReadyJobsDir(top.filePath(QStringLiteral("build/bin"))),
             top.filePath(QStringLiteral("build/bin/jobs")));
    QCOMPARE(ReadyJobsDir(top.filePath(QStringLiteral("usr/bin"))),
             top.filePath(QStringLiteral("usr/share/catalix/jobs")));
    // None at all: the folder beside the executable, to be named as missing.
    QVERIFY(top.mkpath(QStringLiteral("bare/bin")));
    QCOMPARE(ReadyJobsDir(top.filePath(QStringLiteral("bare/bin"))),
             top.filePath(QStringLiteral("bare/bin/jobs")));
  }
};

}  // namespace catalix

QTEST_GUILESS_MAIN(catalix::ReadyJobsTest)
#include "ready_jobs_test.moc"
