// ProjectSession over a job held by the test in place of the controls: the
// unsaved mark and the title, save and load through the host file system,
// the recent projects, the question before unsaved work goes.
#include "ui/project_session.h"

#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

#include "testing/window_test_support.h"
#include "ui/captions.h"
#include "ui/file_dialog.h"
#include "ui/job_text.h"
#include "ui/window_dialogs.h"
#include "ui/language.h"

namespace catalix {

class ProjectSessionTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir tmp_;

  // A session whose "controls" are `job`; a loaded project goes into it as
  // the window's controls take it.
  struct Fixture {
    explicit Fixture(const QTemporaryDir& tmp)
        : fs(DriveMap("T=" + tmp.path().toStdString()), CodePage("WINDOWS-1251")),
          text(CodePage(fs.code_page().name()), &fs.drives()) {}

    QWidget window;
    TJobSettings job;
    PosixFileSystem fs;
    JobText text;
    WindowDialogs dialogs{&window};
    ProjectSession session{window,
                           [this] { return job; },
                           [this](const ProjectText& project) {
                             SettingsSink sink(job);
                             project.Read(fs.code_page(), sink);
                           },
                           fs,
                           text,
                           dialogs};
  };

  QString Path(const char* name) const { return tmp_.filePath(QLatin1String(name)); }

 private slots:
  void init() {
    PrepareWindowTest(tmp_);
    QSettings().clear();
    RememberLanguage(Language::kRussian);
  }

  // A new job is unmodified until it changes; a save makes it the file's,
  // a change after that marks it again, and a load makes the loaded job the
  // saved one.
  void savedAndModified() {
    Fixture f(tmp_);
    f.session.MarkSaved(QString());
    QCOMPARE(f.session.File(), QString());
    QVERIFY(!f.session.IsModified());
    QCOMPARE(f.session.Title(), text::WindowCaption());
    f.job.startfrom = "T:\\music";
    QVERIFY(f.session.IsModified());

    QSignalSpy title(&f.session, &ProjectSession::titleChanged);
    ShownMessage asked;  // the dialog's own question: create the file?
    AnswerModal<FileDialog>([this, &asked](FileDialog* d) {
      ChooseFile(d, Path("job.cxl"));
      AnswerMessage(asked, QMessageBox::Yes);
      d->accept();
    });
    QSignalSpy can_start(&f.session, &ProjectSession::canStart);
    f.session.SaveChosen();
    QCOMPARE(can_start.count(), 1);
    QCOMPARE(f.session.File(), Path("job.cxl"));
    QVERIFY(!f.session.IsModified());
    QCOMPARE(title.count(), 1);
    QCOMPARE(f.session.Title(), text::WindowCaption() + QStringLiteral(" - job.cxl"));
    f.job.cntstep = "2";
    QCOMPARE(f.session.Title(), text::WindowCaption() + QStringLiteral(" - job.cxl*"));

    // A change reaches the title once the changes of the moment are done.
    f.session.JobChanged();
    f.session.JobChanged();
    QCOMPARE(title.count(), 1);
    QTRY_COMPARE(title.count(), 2);

    Fixture other(tmp_);
    QVERIFY(other.session.Load(Path("job.cxl")));
    QCOMPARE(other.job.startfrom, "T:\\music");
    QCOMPARE(other.job.cntstep, "1");
    QVERIFY(!other.session.IsModified());
    QCOMPARE(other.session.File(), Path("job.cxl"));
  }

  // A project that cannot be read says why and changes nothing of the
  // session.
  void failuresAreShown() {
    Fixture f(tmp_);
    f.session.MarkSaved(QString());
    QSignalSpy can_start(&f.session, &ProjectSession::canStart);
    ShownMessage shown;
    AnswerMessage(shown);
    QVERIFY(!f.session.Load(Path("missing.cxl")));
    QCOMPARE(shown.shown, 1);
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.text, QStringLiteral("File not found."));
    QCOMPARE(f.session.File(), QString());
    QCOMPARE(can_start.count(), 0);
  }

  // The recent projects: newest first, each once, at most ten, offered on
  // the load button's arrow, where a pick loads it.
  void recentProjects() {
    Fixture f(tmp_);
    f.session.MarkSaved(QString());
    for (int i = 0; i < 12; ++i)
      f.session.MarkSaved(tmp_.filePath(QStringLiteral("p%1.cxl").arg(i)));
    f.session.MarkSaved(Path("p5.cxl"));
    const QStringList recent = ProjectSession::Recent();
    QCOMPARE(recent.size(), 10);
    QCOMPARE(recent.first(), Path("p5.cxl"));
    QCOMPARE(recent.at(1), Path("p11.cxl"));
    QCOMPARE(recent.count(Path("p5.cxl")), 1);

    f.job.subdir = true;
    QToolButton load(&f.window);
    f.session.AddRecentMenu(&load);
    QMenu* menu = load.menu();
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 10);
    QCOMPARE(menu->actions().first()->data().toString(), Path("p5.cxl"));
    f.session.MarkSaved(QString());
    ShownMessage shown;
    AnswerMessage(shown);
    menu->actions().first()->trigger();  // p5.cxl was never written
    QCOMPARE(shown.text, QStringLiteral("File not found."));
  }

  // Unsaved changes: Cancel keeps them, Discard lets them go, Save writes
  // the project file it came from.
  void mayDiscard() {
    {
      Fixture f(tmp_);
      f.session.MarkSaved(QString());
      QVERIFY(f.session.MayDiscard());  // nothing to lose: no question
    }
    QFile(Path("keep.cxl")).remove();
    Fixture f(tmp_);
    f.session.MarkSaved(Path("keep.cxl"));
    f.job.basename = "index.html";
    ShownMessage shown;
    AnswerMessage(shown, QMessageBox::Cancel);
    QVERIFY(!f.session.MayDiscard());
    QCOMPARE(shown.text, QStringLiteral("Проект keep.cxl изменен. Сохранить изменения?"));
    ShowLanguage(Language::kEnglish);
    AnswerMessage(shown, QMessageBox::Discard);
    QVERIFY(f.session.MayDiscard());
    QCOMPARE(shown.text, QStringLiteral("keep.cxl has changed. Save the changes?"));
    QVERIFY(!QFile::exists(Path("keep.cxl")));
    AnswerMessage(shown, QMessageBox::Save);
    QVERIFY(f.session.MayDiscard());
    QVERIFY(QFile::exists(Path("keep.cxl")));
    QVERIFY(!f.session.IsModified());
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::ProjectSessionTest)
#include "project_session_test.moc"
