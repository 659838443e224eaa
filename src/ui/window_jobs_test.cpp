// Whole jobs in the window: "New" and the ready-made jobs of its arrow, and
// the ready-made lines that a pick adds to their lists.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "generator/start_checks.h"
#include "platform/posix_file_system.h"
#include "project/project_reader.h"
#include "testing/window_test_support.h"
#include "ui/list_editor.h"
#include "ui/main_window.h"
#include "ui/ready_jobs.h"

namespace catalix {

class WindowJobsTest : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;

  QString Path(const QString& rel) const { return QDir(tmp_.path()).filePath(rel); }

  // The job a window shows after a load of the ready-made project on top of
  // a fresh job, as catalix-run loads it.
  static TJobSettings Loaded(const QString& file) {
    PosixFileSystem fs = PosixFileSystem::FromEnvironment();
    TJobSettings job;
    std::unique_ptr<TextReader> in = fs.OpenHostText(file.toStdString());
    SettingsSink sink(job);
    ProjectText(*in).Read(fs.code_page(), sink);
    return job;
  }

  // The actions of the new button's menu as it opens.
  static QList<QAction*> ReadyActions(TForm1& w) {
    auto* menu = Find<QMenu>(w, QStringLiteral("readyJobs"));
    emit menu->aboutToShow();
    return menu->actions();
  }

  static QString CodePage(TForm1& w) {
    return Find<QComboBox>(w, QStringLiteral("codepage"))->currentText();
  }

 private slots:
  void initTestCase() {
    PrepareWindowTest(tmp_);
    // The window's folder of ready-made jobs, as the build has it.
    QVERIFY(QDir(tmp_.path()).mkpath(QStringLiteral("jobs")));
    for (const ReadyJob& job : ReadyJobs())
      QVERIFY(QFile::copy(QStringLiteral(CATALIX_SOURCE_DIR "/examples/") + job.file,
                          Path(QStringLiteral("jobs/") + job.file)));
    QVERIFY(QDir(tmp_.path()).mkpath(QStringLiteral("music")));
    QFile(Path(QStringLiteral("music/#1 Hit.mp3"))).open(QIODevice::WriteOnly);
  }

  // Ctrl+N and the new button give the fresh job, its code page included;
  // unsaved changes are asked about first, as closing does.
  void newStartsFromTheFreshJob() {
    TForm1 w(tmp_.path());
    QVERIFY(w.SetSourceDir(Path(QStringLiteral("music"))));
    ListEditor* files = w.Editor(QStringLiteral("file"));
    files->edit()->setText(QStringLiteral("<NAME>"));
    files->ItemAdd();
    Find<QComboBox>(w, QStringLiteral("codepage"))
        ->setCurrentIndex(
            Find<QComboBox>(w, QStringLiteral("codepage"))->findText(QStringLiteral("UTF-8")));
    QCOMPARE(CodePage(w), QStringLiteral("UTF-8"));
    const TJobSettings changed = w.Settings();

    ShownMessage asked;
    AnswerMessage(asked, QMessageBox::Cancel);
    Find<QToolButton>(w, QStringLiteral("newJob"))->click();
    QCOMPARE(asked.shown, 1);
    QVERIFY(w.Settings() == changed);

    AnswerMessage(asked, QMessageBox::Discard);
    for (QShortcut* k : w.findChildren<QShortcut*>())
      if (k->key() == QKeySequence(Qt::CTRL | Qt::Key_N)) emit k->activated();
    QCOMPARE(asked.shown, 2);
    QVERIFY(w.Settings() == TJobSettings{});
    QCOMPARE(CodePage(w), QStringLiteral("WINDOWS-1251"));
    QVERIFY(!w.IsModified());
    QVERIFY(w.ProjectFile().isEmpty());

    // Nothing to lose: no question.
    Find<QToolButton>(w, QStringLiteral("newJob"))->click();
    QCOMPARE(asked.shown, 2);
  }

  // Each ready-made job sets every setting at once: the job is the project
  // loaded on a fresh job, the source folder kept and the list written into
  // it, in the job's code page; the start checks pass, so F5 runs at once.
  void readyJobsSetTheWholeJob() {
    TForm1 w(tmp_.path());
    const QList<QAction*> actions = ReadyActions(w);
    QCOMPARE(actions.size(), ReadyJobs().size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
      const ReadyJob& job = ReadyJobs()[i];
      QCOMPARE(actions[i]->text(), job.Name());
      QVERIFY(w.SetSourceDir(Path(QStringLiteral("music"))));
      w.Editor(QStringLiteral("excl"))->edit()->setText(QStringLiteral("left over"));
      w.Editor(QStringLiteral("excl"))->ItemAdd();
      ShownMessage asked;
      AnswerMessage(asked, QMessageBox::Discard);
      actions[i]->trigger();
      QCOMPARE(asked.shown, 1);

      TJobSettings expected = Loaded(Path(QStringLiteral("jobs/") + job.file));
      expected.startfrom = "T:\\music";
      if (!job.list_name.isEmpty())
        expected.singlename = "T:\\music\\" + job.list_name.toStdString();
      QVERIFY2(w.Settings() == expected, qPrintable(job.file));
      QCOMPARE(CodePage(w),
               job.code_page.isEmpty() ? QStringLiteral("WINDOWS-1251") : job.code_page);
      QVERIFY2(CheckStart(w.Settings()).empty(), qPrintable(job.file));
      QVERIFY(!w.IsModified());
      QVERIFY(w.ProjectFile().isEmpty());
    }
    // The play list runs at once and writes its list into the folder.
    const qsizetype playlist = 0;
    QCOMPARE(ReadyJobs()[playlist].file, QStringLiteral("playlist.cxl"));
    ReadyActions(w)[playlist]->trigger();  // the job is unchanged: no question
    QSignalSpy done(&w, &TForm1::runFinished);
    Find<QToolButton>(w, QStringLiteral("start"))->click();
    QVERIFY(done.wait(30000));
    QFile list(Path(QStringLiteral("music/playlist.m3u8")));
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readAll(), QByteArray("#EXTM3U\r\n#EXTENC:utf-8\r\n# /music\r\n"
                                        "#EXTINF:,#1 Hit\r\n./#1 Hit.mp3\r\n"));
  }

  // The menu names the jobs in the interface language of the moment.
  void namesInBothLanguages() {
    TForm1 w(tmp_.path());
    w.seteng();
    const QList<QAction*> actions = ReadyActions(w);
    for (qsizetype i = 0; i < actions.size(); ++i)
      QCOMPARE(actions[i]->text(), QString::fromLatin1(ReadyJobs()[i].name));
  }

  // A ready-made job that cannot be read says so and changes nothing.
  void aMissingJobChangesNothing() {
    QTemporaryDir elsewhere;
    TForm1 w(elsewhere.path());
    Find<QComboBox>(w, QStringLiteral("codepage"))
        ->setCurrentIndex(
            Find<QComboBox>(w, QStringLiteral("codepage"))->findText(QStringLiteral("UTF-8")));
    w.Editor(QStringLiteral("file"))->edit()->setText(QStringLiteral("typed"));
    const TJobSettings before = w.Settings();
    ShownMessage shown;
    AnswerMessage(shown);
    ReadyActions(w)[0]->trigger();
    QTRY_COMPARE(shown.shown, 1);
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QVERIFY(w.Settings() == before);
    QCOMPARE(CodePage(w), QStringLiteral("UTF-8"));
    QCOMPARE(w.Editor(QStringLiteral("file"))->edit()->text(), QStringLiteral("typed"));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::WindowJobsTest)
#include "window_jobs_test.moc"
