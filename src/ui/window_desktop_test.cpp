// The window as a desktop user meets it: the status line of a run, the
// tooltips and shortcuts, the unsaved mark and the question on closing,
// recent projects, folders and projects handed over by drops and by
// `catalix ARG`, and the live preview at the window's smallest size.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cstdio>
#include <fstream>

#include "platform/posix_file_system.h"
#include "project/project_writer.h"
#include "testing/memory_file_system.h"
#include "testing/window_test_support.h"
#include "ui/captions.h"
#include "ui/file_dialog.h"
#include "ui/list_editor.h"
#include "ui/main_window.h"
#include "ui/language.h"

namespace catalix {

namespace {

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  f.write("x");
}

// Runs the window's job and waits for its end.
bool RunAndWait(TForm1& w) {
  QSignalSpy done(&w, &TForm1::runFinished);
  Find<QToolButton>(w, QStringLiteral("start"))->click();
  return done.wait(60000);
}

// The status line's whole text (the label shows it cut to its width).
QString StatusOf(TForm1& w) {
  return Find<QLabel>(w, QStringLiteral("statusText"))->accessibleName();
}

// Sends a drag of `path` onto the window and drops it; true when the window
// took the drag.
bool Drop(TForm1& w, const QString& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  const QPoint at = w.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
  return true;
}

// Presses the window's shortcut `key`: the shortcut of the window bound to
// it, which must be on.
void Press(TForm1& w, const QKeySequence& key) {
  for (QShortcut* k : w.findChildren<QShortcut*>())
    if (k->parent() == &w && k->key() == key) {
      if (!k->isEnabled()) qFatal("shortcut %s is off", qPrintable(key.toString()));
      emit k->activated();
      return;
    }
  qFatal("no shortcut %s", qPrintable(key.toString()));
}

}  // namespace

class WindowDesktopTest : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;
  ShownMessage message_;

  QString Path(const QString& name) const { return tmp_.filePath(name); }

  static void WriteJob(const TJobSettings& job, const QString& file) {
    PosixFileSystem fs = PosixFileSystem::FromEnvironment();
    SaveProject(fs, job, fs.drives().FromHost(file.toStdString()));
  }

  static TJobSettings TreeJob() {
    TJobSettings job;
    job.startfrom = "T:\\tree";
    job.singlename = "T:\\out\\list.txt";
    job.subdir = true;
    job.filebox1 = {"<NAME>.<EXT>"};
    return job;
  }

 private slots:
  void initTestCase() {
    PrepareWindowTest(tmp_);
    for (const char* f : {"tree/a.txt", "tree/b.txt", "tree/sub/c.txt"})
      Touch(Path(QString::fromLatin1(f)));
    QDir().mkpath(Path(QStringLiteral("out")));
  }
  void init() {
    message_ = ShownMessage();
    QSettings().clear();
    RememberLanguage(Language::kRussian);
  }

  // After a run: the counts and the time in the interface language, with
  // the list to open (the start folder's own with one list per folder) and
  // its folder, both through the desktop's handler.
  void statusLineAfterARun_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("per_folder");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("list");
    QTest::newRow("common list") << false << false
                                 << QStringLiteral("^3 файла, 2 папки, 1 список, \\d+,\\d с$")
                                 << QStringLiteral("out/list.txt");
    QTest::newRow("per folder, English")
        << true << true << QStringLiteral("^3 files, 2 folders, 2 lists, \\d+\\.\\d s$")
        << QStringLiteral("tree/index.lst");
  }
  void statusLineAfterARun() {
    QFETCH(bool, english);
    QFETCH(bool, per_folder);
    QFETCH(QString, status);
    QFETCH(QString, list);
    TJobSettings job = TreeJob();
    job.list4dir0 = !per_folder;
    job.list4dir1 = per_folder;
    job.basename = "index.lst";
    WriteJob(job, Path(QStringLiteral("job.cxl")));
    TForm1 w(tmp_.path());
    if (english) w.seteng();
    QList<QUrl> opened;
    w.SetUrlOpener([&opened](const QUrl& url) {
      opened << url;
      return true;
    });
    QVERIFY(w.LoadProjectFile(Path(QStringLiteral("job.cxl"))));
    auto* open = Find<QToolButton>(w, QStringLiteral("openListButton"));
    auto* folder = Find<QToolButton>(w, QStringLiteral("showFolderButton"));
    QVERIFY(open->isHidden() && folder->isHidden());
    QVERIFY(RunAndWait(w));
    QVERIFY2(QRegularExpression(status).match(StatusOf(w)).hasMatch(), qPrintable(StatusOf(w)));
    // The run's caption is gone: the title names the project again.
    QCOMPARE(w.windowTitle(), QStringLiteral("Catalix v.4.1. - job.cxl"));
    QVERIFY(!open->isHidden() && !folder->isHidden());
    QCOMPARE(open->toolTip(),
             english ? QStringLiteral("Open list") : QStringLiteral("Открыть список"));
    QCOMPARE(folder->toolTip(),
             english ? QStringLiteral("Show folder") : QStringLiteral("Показать папку"));
    open->click();
    folder->click();
    QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(Path(list)),
                                  QUrl::fromLocalFile(QFileInfo(Path(list)).absolutePath())}));
    // A handler that cannot open it: the window says so.
    w.SetUrlOpener([](const QUrl&) { return false; });
    AnswerMessage(message_);
    open->click();
    QCOMPARE(message_.shown, 1);
    QVERIFY(message_.text.contains(Path(list)));
  }

  // The ready-made "long file list" and "full path" lines, and the title
  // picker's <HOSTPATH>, give the paths of this computer in a fresh job; a
  // loaded project's own drive-form lines keep their form.
  void readyMadePathsAreHostPaths() {
    const auto lines = [this] {
      QFile list(Path(QStringLiteral("out/list.txt")));
      QStringList read;
      if (list.open(QIODevice::ReadOnly))  // without the indentation by depth
        for (const QString& line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n')))
          if (!line.isEmpty()) read << line.trimmed();
      return read;
    };
    const QString tree = Path(QStringLiteral("hosted"));  // a tree of its own
    for (const char* f : {"hosted/a.txt", "hosted/b.txt", "hosted/sub/c.txt"})
      Touch(Path(QString::fromLatin1(f)));
    {
      TForm1 w(tmp_.path());
      auto* source = Find<QLineEdit>(w, QStringLiteral("startfrom"));
      auto* target = Find<QLineEdit>(w, QStringLiteral("singlename"));
      source->setText(tree);
      source->setModified(true);
      target->setText(Path(QStringLiteral("out/list.txt")));
      target->setModified(true);
      Find<QCheckBox>(w, QStringLiteral("subdir"))->setChecked(true);
      for (const char* picker : {"ReadyDir", "ReadyFile"}) {  // their first lines
        auto* ready = Find<QComboBox>(w, QLatin1String(picker));
        ready->setCurrentIndex(0);
        emit ready->activated(0);
      }
      auto* title_tags = Find<QComboBox>(w, QStringLiteral("titletags"));  // its last tag
      title_tags->setCurrentIndex(title_tags->count() - 1);
      emit title_tags->activated(title_tags->count() - 1);
      QCOMPARE(Find<QPlainTextEdit>(w, QStringLiteral("titlememo"))->toPlainText(),
               QStringLiteral("<HOSTPATH>"));
      QVERIFY(RunAndWait(w));
      QCOMPARE(lines(),
               (QStringList{tree, tree + QStringLiteral("/"), tree + QStringLiteral("/a.txt"),
                            tree + QStringLiteral("/b.txt"), tree + QStringLiteral("/sub/"),
                            tree + QStringLiteral("/sub/c.txt")}));
    }
    TJobSettings job = TreeJob();
    job.startfrom = "T:\\hosted";
    job.slash1 = true;
    job.slash2 = false;
    job.dirbox1 = {"<DRIVE>:<PATH>\\"};
    job.filebox1 = {"<DRIVE>:<PATH>\\<FILENAME>"};
    WriteJob(job, Path(QStringLiteral("drives.cxl")));
    TForm1 w(tmp_.path());
    QVERIFY(w.LoadProjectFile(Path(QStringLiteral("drives.cxl"))));
    QVERIFY(RunAndWait(w));
    QCOMPARE(lines().value(1), QStringLiteral("T:\\hosted\\a.txt"));
  }

  // A name the code page cannot hold is listed with its facts, and the
  // status line says how many such names the run wrote.
  void statusNotesNamesWrittenInexactly() {
    Touch(Path(QStringLiteral("odd/a.txt")));
    // Bytes that are no UTF-8, which no code page holds (and which Qt cannot
    // remove with the temporary folder: removed here).
    const std::string odd = tmp_.path().toStdString() + "/odd/z\xFF.txt";
    QVERIFY(std::ofstream(odd).good());
    struct Remove {
      std::string name;
      ~Remove() { std::remove(name.c_str()); }
    } remove{odd};
    TJobSettings job = TreeJob();
    job.startfrom = "T:\\odd";
    WriteJob(job, Path(QStringLiteral("job.cxl")));
    TForm1 w(tmp_.path());
    w.seteng();
    QVERIFY(w.LoadProjectFile(Path(QStringLiteral("job.cxl"))));
    QVERIFY(RunAndWait(w));
    QVERIFY2(StatusOf(w).startsWith(QStringLiteral("2 files, 1 folder, 1 list, ")),
             qPrintable(StatusOf(w)));
    QVERIFY2(StatusOf(w).endsWith(QStringLiteral(" s; 1 name written inexactly")),
             qPrintable(StatusOf(w)));
  }

  // The counts in words: Russian takes three forms (1, 2 to 4, 5 and up,
  // the teens always the last), English two.
  void statusCountsInWords_data() {
    QTest::addColumn<qint64>("files");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("status");
    const struct {
      qint64 n;
      bool english;
      const char* text;
    } rows[] = {{1, false, "1 файл"},     {3, false, "3 файла"},      {5, false, "5 файлов"},
                {11, false, "11 файлов"}, {12, false, "12 файлов"},   {21, false, "21 файл"},
                {22, false, "22 файла"},  {111, false, "111 файлов"}, {0, false, "0 файлов"},
                {1, true, "1 file"},      {2, true, "2 files"},       {0, true, "0 files"}};
    for (const auto& r : rows)
      QTest::newRow(r.text) << r.n << r.english << QString::fromUtf8(r.text);
  }
  void statusCountsInWords() {
    QFETCH(qint64, files);
    QFETCH(bool, english);
    QFETCH(QString, status);
    ShowLanguage(english ? Language::kEnglish : Language::kRussian);
    QCOMPARE(text::StatusDone(files, 1, 1, 2.4),
             status + (english ? QStringLiteral(", 1 folder, 1 list, 2.4 s")
                               : QStringLiteral(", 1 папка, 1 список, 2,4 с")));
  }

  // A failed run: what failed, beside the error box. A cancelled one (by
  // the Stop button, shown only during the run): that it stopped.
  void statusLineAfterAFailureAndACancel() {
    {
      TJobSettings job = TreeJob();
      job.singlename = "T:\\missing\\list.txt";
      WriteJob(job, Path(QStringLiteral("fail.cxl")));
      TForm1 w(tmp_.path());
      QVERIFY(w.LoadProjectFile(Path(QStringLiteral("fail.cxl"))));
      QString status_at_box;
      AnswerModal<QMessageBox>([&](QMessageBox* box) {
        status_at_box = StatusOf(w);
        message_.text = box->text();
        box->accept();
      });
      QVERIFY(RunAndWait(w));
      QVERIFY2(status_at_box.startsWith(QStringLiteral("Ошибка: ")), qPrintable(status_at_box));
      // What failed, and what became of the lists.
      QVERIFY(message_.text.contains(status_at_box.mid(8).section(QStringLiteral("; "), 0, 0)));
      QVERIFY(status_at_box.endsWith(QStringLiteral("списки, не записанные целиком, остались как были")));
      QVERIFY(Find<QToolButton>(w, QStringLiteral("openListButton"))->isHidden());
    }
    TJobSettings job = TreeJob();
    WriteJob(job, Path(QStringLiteral("stop.cxl")));
    // The run goes over a tree in memory and holds at its second listing.
    MemoryFileSystem tree;
    for (const char* f : {"T:\\tree\\a.txt", "T:\\tree\\sub\\c.txt", "T:\\tree\\z\\d.txt"})
      tree.AddFile(f);
    tree.AddDir("T:\\out");
    TForm1 w(tmp_.path(), tree);
    CallGate gate(tree, MemoryFileSystem::Op::kListFiles, 2);
    QVERIFY(w.LoadProjectFile(Path(QStringLiteral("stop.cxl"))));
    auto* stop = Find<QToolButton>(w, QStringLiteral("stopButton"));
    QVERIFY(stop->isHidden());
    QSignalSpy done(&w, &TForm1::runFinished);
    Find<QToolButton>(w, QStringLiteral("start"))->click();
    gate.WaitReached();
    QTRY_VERIFY(!stop->isHidden());
    QVERIFY(stop->toolTip().contains(QStringLiteral("Esc")));
    QVERIFY2(StatusOf(w).startsWith(QStringLiteral("Записано строк: ")), qPrintable(StatusOf(w)));
    stop->click();
    gate.Open();
    QVERIFY(done.wait(60000));
    QCOMPARE(done.takeFirst().at(1).toBool(), true);
    QVERIFY(stop->isHidden());
    QCOMPARE(StatusOf(w), QStringLiteral("Остановлено; списки, не записанные целиком, остались как были"));
  }

  // Every icon button says what it does, in the interface language, with its
  // shortcut where it has one.
  void tooltips() {
    TForm1 w(tmp_.path());
    QStringList russian;
    for (QToolButton* b : w.findChildren<QToolButton*>()) {
      // Qt's arrows of the tab bars, and the marks inside an edit field.
      if (b->window() != &w || qobject_cast<QTabBar*>(b->parentWidget()) ||
          qobject_cast<QLineEdit*>(b->parentWidget()))
        continue;
      QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
      russian << b->toolTip();
    }
    QVERIFY2(russian.size() >= 44, qPrintable(QString::number(russian.size())));
    const struct {
      const char* name;
      const char* shortcut;
    } keys[] = {{"start", "F5, Ctrl+Enter"}, {"SpeedButton1", "Ctrl+O"}, {"SpeedButton2", "Ctrl+S"},
                {"SpeedButton5", "F1"},      {"file1add", "Enter"},      {"excl1del", "Delete"},
                {"newJob", "Ctrl+N"}};
    for (const auto& k : keys)
      QVERIFY(Find<QToolButton>(w, QLatin1String(k.name))
                  ->toolTip()
                  .endsWith(QStringLiteral("(%1)").arg(QLatin1String(k.shortcut))));
    QCOMPARE(Find<QToolButton>(w, QStringLiteral("SpeedButton2"))->toolTip(),
             QStringLiteral("Сохранить проект; стрелка - сохранить как другой (Ctrl+S)"));
    w.seteng();
    QCOMPARE(Find<QToolButton>(w, QStringLiteral("SpeedButton2"))->toolTip(),
             QStringLiteral("Save the project; the arrow saves it as another (Ctrl+S)"));
    QCOMPARE(Find<QToolButton>(w, QStringLiteral("dir1up"))->toolTip(), QStringLiteral("Move up"));
  }

  // F5 and Ctrl+Enter start, Ctrl+O loads, Ctrl+S saves, F1 opens the help;
  // in a list editor Enter adds and Delete removes.
  void shortcuts() {
    TForm1 w(tmp_.path());
    QList<QUrl> opened;
    w.SetUrlOpener([&opened](const QUrl& url) {
      opened << url;
      return true;
    });
    QFile(Path(QStringLiteral("cxhelp.html"))).open(QIODevice::WriteOnly);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return)}) {
      AnswerMessage(message_);  // the start checks' report of an empty job
      Press(w, key);
      QTRY_COMPARE(message_.shown, 1);
      message_ = ShownMessage();
    }
    QString title;
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence(Qt::CTRL | Qt::Key_S)}) {
      title.clear();
      AnswerModal<FileDialog>([&title](FileDialog* d) {
        title = d->windowTitle();
        d->reject();
      });
      Press(w, key);
      QTRY_VERIFY(!title.isEmpty());
    }
    QCOMPARE(title, QStringLiteral("Сохранить настройки"));
    Press(w, QKeySequence(Qt::Key_F1));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].toLocalFile(), Path(QStringLiteral("cxhelp.html")));
    QFile::remove(Path(QStringLiteral("cxhelp.html")));

    // The file templates: a ready-made one picked is added at once, Enter
    // adds the one typed; Delete in the list removes the selected entry.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Find<QTabWidget>(w, QStringLiteral("PageControl1"))->setCurrentIndex(2);
    ListEditor* e = w.Editor(QStringLiteral("file"));
    auto* ready = Find<QComboBox>(w, QStringLiteral("ReadyFile"));
    ready->setCurrentIndex(1);
    emit ready->activated(1);
    const QString picked = QStringLiteral("<FILENAME>");
    QCOMPARE(e->Entries(), QStringList{picked});
    e->edit()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), e->edit());
    QTest::keyClicks(e->edit(), QStringLiteral("<NAME>"));
    QTest::keyClick(e->edit(), Qt::Key_Enter);
    QCOMPARE(e->Entries(), (QStringList{picked, QStringLiteral("<NAME>")}));
    QTest::keyClick(e->edit(), Qt::Key_Return);  // an empty field adds nothing
    QCOMPARE(e->Entries().size(), 2);
    e->box()->setFocus();
    QTest::keyClick(e->box(), Qt::Key_Delete);  // nothing selected: nothing goes
    QCOMPARE(e->Entries().size(), 2);
    e->box()->setCurrentRow(0);
    QTest::keyClick(e->box(), Qt::Key_Delete);
    QCOMPARE(e->Entries(), QStringList{QStringLiteral("<NAME>")});

    // The keyboard's order in an editor: list, field, add, modify, ...
    auto next = [](QWidget* from) {
      QWidget* n = from->nextInFocusChain();
      while (!(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
      return n;
    };
    QCOMPARE(next(e->box()), e->edit());
    QCOMPARE(next(e->edit()), e->add());
    QCOMPARE(next(e->add()), e->modif());
    AnswerMessage(message_, QMessageBox::Discard);
    QVERIFY(w.close());
  }

  // The title names the project and marks unsaved changes; closing with
  // unsaved changes asks Save / Discard / Cancel.
  void unsavedMarkAndQuestion() {
    TForm1 w(tmp_.path());
    auto* cntstart = Find<QLineEdit>(w, QStringLiteral("cntstart"));
    QVERIFY(!w.IsModified());
    cntstart->setText(QStringLiteral("5"));
    QTRY_VERIFY(w.IsModified());
    QCoreApplication::processEvents();
    QCOMPARE(w.windowTitle(), QStringLiteral("Catalix v.4.1."));  // no name: exactly this

    // Cancel keeps the window; Save asks for a name and writes the project.
    w.show();
    AnswerMessage(message_, QMessageBox::Cancel);
    QVERIFY(!w.close());
    QCOMPARE(message_.text, QStringLiteral("Задание изменено. Сохранить его в проект?"));
    QVERIFY(w.isVisible());
    const QString file = Path(QStringLiteral("saved.cxl"));
    QFile::remove(file);
    AnswerModal<QMessageBox>([file](QMessageBox* box) {
      AnswerModal<FileDialog>([file](FileDialog* d) {
        ChooseFile(d, file);
        AnswerModal<QMessageBox>([](QMessageBox* ask) { ask->button(QMessageBox::Yes)->click(); });
        d->accept();
      });
      box->button(QMessageBox::Save)->click();
    });
    QVERIFY(w.close());
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(w.ProjectFile(), file);
    QCOMPARE(w.windowTitle(), QStringLiteral("Catalix v.4.1. - saved.cxl"));

    // A named project: the mark comes and goes with the changes; Save on
    // closing writes it without a dialog.
    TForm1 again(tmp_.path());
    QVERIFY(again.LoadProjectFile(file));
    QCOMPARE(Find<QLineEdit>(again, QStringLiteral("cntstart"))->text(), QStringLiteral("5"));
    QCOMPARE(again.windowTitle(), QStringLiteral("Catalix v.4.1. - saved.cxl"));
    auto* step = Find<QLineEdit>(again, QStringLiteral("cntstep"));
    step->setText(QStringLiteral("3"));
    QTRY_COMPARE(again.windowTitle(), QStringLiteral("Catalix v.4.1. - saved.cxl*"));
    step->setText(QStringLiteral("1"));
    QTRY_COMPARE(again.windowTitle(), QStringLiteral("Catalix v.4.1. - saved.cxl"));
    step->setText(QStringLiteral("7"));
    again.show();
    AnswerMessage(message_, QMessageBox::Save);
    QVERIFY(again.close());
    QCOMPARE(message_.text, QStringLiteral("Проект saved.cxl изменен. Сохранить изменения?"));
    TForm1 third(tmp_.path());
    QVERIFY(third.LoadProjectFile(file));
    QCOMPARE(Find<QLineEdit>(third, QStringLiteral("cntstep"))->text(), QStringLiteral("7"));
    // Unchanged: closed without a question.
    QVERIFY(third.close());
  }

  // Ctrl+S writes the project it came from in place, without a dialog or a
  // question; Ctrl+Shift+S (and the save button's arrow) asks for a file.
  // Loading over unsaved work and Ctrl+Q ask Save / Discard / Cancel first.
  void saveSavesInPlace() {
    const QString file = Path(QStringLiteral("inplace.cxl"));
    WriteJob(TreeJob(), file);
    TForm1 w(tmp_.path());
    QVERIFY(w.LoadProjectFile(file));
    w.show();
    auto* step = Find<QLineEdit>(w, QStringLiteral("cntstep"));
    step->setText(QStringLiteral("4"));
    QTRY_COMPARE(w.windowTitle(), QStringLiteral("Catalix v.4.1. - inplace.cxl*"));
    // Any modal window here is a fault: it is recorded and closed.
    int modals = 0;
    QTimer guard;
    connect(&guard, &QTimer::timeout, [&modals] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        ++modals;
        m->close();
      }
    });
    guard.start(5);
    Press(w, QKeySequence(Qt::CTRL | Qt::Key_S));
    guard.stop();
    QCOMPARE(modals, 0);
    QTRY_COMPARE(w.windowTitle(), QStringLiteral("Catalix v.4.1. - inplace.cxl"));
    TForm1 reread(tmp_.path());
    QVERIFY(reread.LoadProjectFile(file));
    QCOMPARE(Find<QLineEdit>(reread, QStringLiteral("cntstep"))->text(), QStringLiteral("4"));

    QString title;
    auto saveAsTitle = [&title] {
      title.clear();
      AnswerModal<FileDialog>([&title](FileDialog* d) {
        title = d->windowTitle();
        d->reject();
      });
    };
    saveAsTitle();
    Press(w, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(title, QStringLiteral("Сохранить настройки"));
    auto* save_as = w.findChild<QAction*>(QStringLiteral("saveAs"));
    QVERIFY(save_as);
    QCOMPARE(save_as->text(), QStringLiteral("Сохранить как..."));
    saveAsTitle();
    save_as->trigger();
    QCOMPARE(title, QStringLiteral("Сохранить настройки"));

    // Loading over unsaved work: Cancel keeps it and opens no dialog.
    step->setText(QStringLiteral("6"));
    QTRY_VERIFY(w.IsModified());
    AnswerMessage(message_, QMessageBox::Cancel);
    Press(w, QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(message_.text, QStringLiteral("Проект inplace.cxl изменен. Сохранить изменения?"));
    QCOMPARE(step->text(), QStringLiteral("6"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // Ctrl+Q asks the same: Cancel keeps the window, Discard closes it.
    message_ = ShownMessage();
    AnswerMessage(message_, QMessageBox::Cancel);
    Press(w, QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(message_.shown, 1);
    QVERIFY(w.isVisible());
    AnswerMessage(message_, QMessageBox::Discard);
    Press(w, QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(message_.shown, 2);
    QVERIFY(!w.isVisible());
  }

  // Every change to a list editor is undone by Ctrl+Z and done again by
  // Ctrl+Shift+Z; after a delete the next entry is selected. A project load
  // empties the history.
  void undoRedoOfTheLists() {
    TForm1 w(tmp_.path());
    ListEditor* files = w.Editor(QStringLiteral("file"));
    auto add = [files](const QString& entry) {
      files->edit()->setText(entry);
      files->add()->click();
    };
    auto select = [files](int row) {
      files->box()->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    };
    const QKeySequence undo(Qt::CTRL | Qt::Key_Z), redo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    add(a);
    add(b);
    add(c);
    select(0);
    files->del()->click();
    QCOMPARE(files->Entries(), (QStringList{b, c}));
    QCOMPARE(files->box()->currentRow(), 0);  // the next one, ready for another Delete
    QVERIFY(files->del()->isEnabled());
    files->del()->click();
    select(0);
    files->del()->click();
    QVERIFY(files->Entries().isEmpty());
    Press(w, undo);
    Press(w, undo);
    QCOMPARE(files->Entries(), (QStringList{b, c}));
    Press(w, undo);
    QCOMPARE(files->Entries(), (QStringList{a, b, c}));
    QCOMPARE(files->box()->currentRow(), 0);  // as it was before the delete
    Press(w, redo);
    QCOMPARE(files->Entries(), (QStringList{b, c}));

    // Modify and move, and an add undone back to the empty list.
    select(1);
    files->edit()->setText(QStringLiteral("x"));
    files->modif()->click();
    files->up()->click();
    QCOMPARE(files->Entries(), (QStringList{QStringLiteral("x"), b}));
    Press(w, undo);
    QCOMPARE(files->Entries(), (QStringList{b, QStringLiteral("x")}));
    Press(w, undo);
    QCOMPARE(files->Entries(), (QStringList{b, c}));

    // Replacement pairs keep their numbers through undo.
    ListEditor* pairs = w.Editor(QStringLiteral("repl0"));
    for (const QString& e : {a, b}) {
      pairs->edit()->setText(e);
      pairs->add()->click();
    }
    pairs->box()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    pairs->del()->click();
    QCOMPARE(pairs->Entries(), QStringList{QStringLiteral("01: b")});
    Press(w, undo);
    QCOMPARE(pairs->Entries(), (QStringList{QStringLiteral("01: a"), QStringLiteral("02: b")}));

    // A mask group is added to the masks typed, once, and undone as one.
    ListEditor* masks = w.Editor(QStringLiteral("mask"));
    masks->edit()->setText(QStringLiteral("*.txt"));
    masks->add()->click();
    auto* groups = Find<QComboBox>(w, QStringLiteral("inclhelp"));
    groups->setCurrentIndex(0);
    emit groups->activated(0);
    emit groups->activated(0);
    const QStringList picked = masks->Entries();
    QCOMPARE(picked.first(), QStringLiteral("*.txt"));
    QVERIFY(picked.contains(QStringLiteral("*.jpg")));
    QCOMPARE(picked.count(QStringLiteral("*.jpg")), 1);
    Press(w, undo);
    QCOMPARE(masks->Entries(), QStringList{QStringLiteral("*.txt")});

    // In an edit field with nothing of its own to undo, Ctrl+Z is the
    // lists'; with typing of its own, the field's.
    auto overridden = [](QWidget* field, const QKeySequence& key) {
      QKeyEvent e(QEvent::ShortcutOverride, key[0].key(), key[0].keyboardModifiers());
      e.ignore();
      QApplication::sendEvent(field, &e);
      return e.isAccepted();
    };
    QVERIFY(!overridden(files->edit(), undo));
    QTest::keyClicks(files->edit(), QStringLiteral("typed"));
    QVERIFY(overridden(files->edit(), undo));

    // A project replaces the lists: nothing to undo into.
    const QString file = Path(QStringLiteral("undo.cxl"));
    WriteJob(TreeJob(), file);
    QVERIFY(w.LoadProjectFile(file));
    const QStringList loaded = files->Entries();
    Press(w, undo);
    QCOMPARE(files->Entries(), loaded);
  }

  // Every tab and every picker, and the mark beside it, has a name in the
  // language shown; the pickers' lists fit the screen, each item whole in
  // its tooltip.
  void tabsAndPickersAreNamed() {
    TForm1 w(tmp_.path());
    const char* const pickers[] = {"ReadyDir", "ReadyFile", "dirtags",   "filetags",
                                   "inclhelp", "titletags", "footertags"};
    for (bool english : {false, true}) {
      if (english) w.seteng();
      for (const char* pages : {"PageControl1", "PageControl2"}) {
        auto* tabs = Find<QTabWidget>(w, QLatin1String(pages));
        for (int i = 0; i < tabs->count(); ++i) QVERIFY(!tabs->tabToolTip(i).isEmpty());
      }
      QStringList tips;
      for (const char* name : pickers) {
        auto* picker = Find<QComboBox>(w, QLatin1String(name));
        tips << picker->toolTip();
        QCOMPARE(Find<QWidget>(w, QLatin1String(name) + QStringLiteral("Mark"))->toolTip(),
                 picker->toolTip());
        QCOMPARE(picker->itemData(0, Qt::ToolTipRole).toString(), picker->itemText(0));
        QVERIFY(picker->view()->minimumWidth() <=
                w.screen()->availableGeometry().width());
      }
      tips.removeDuplicates();
      QCOMPARE(tips.size(), std::size(pickers));
      QVERIFY(Find<QWidget>(w, QStringLiteral("maxlev"))->toolTip().endsWith(
          english ? QStringLiteral("0 = no limit") : QStringLiteral("0 = без ограничения")));
      QCOMPARE(tips.last(), english ? QStringLiteral("Tags of footer lines: the one picked goes in at the cursor")
                                    : QStringLiteral("Теги строк окончания: выбранный вставляется у курсора"));
    }
  }

  // The last 10 projects loaded or saved, newest first, on the load
  // button's menu; the open dialog starts in the folder used last, else in
  // the home folder.
  void recentProjectsAndOpenFolder() {
    TForm1 w(tmp_.path());
    QString folder;
    AnswerModal<FileDialog>([&folder](FileDialog* d) {
      folder = d->directory().absolutePath();
      d->reject();
    });
    Find<QToolButton>(w, QStringLiteral("SpeedButton1"))->click();
    QCOMPARE(folder, QDir::homePath());

    QDir().mkpath(Path(QStringLiteral("projects")));
    QStringList files;
    for (int i = 0; i < 12; ++i) {
      TJobSettings job;
      job.cntstart = std::to_string(i);
      files.prepend(Path(QStringLiteral("projects/p%1.cxl").arg(i)));
      WriteJob(job, files.first());
      QVERIFY(w.LoadProjectFile(files.first()));
    }
    QCOMPARE(TForm1::RecentProjects(), files.mid(0, 10));
    QMenu* menu = Find<QMenu>(w, QStringLiteral("recentProjects"));
    QCOMPARE(Find<QToolButton>(w, QStringLiteral("SpeedButton1"))->menu(), menu);
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 10);
    QCOMPARE(menu->actions()[3]->data().toString(), files[3]);
    menu->actions()[3]->trigger();
    QCOMPARE(w.ProjectFile(), files[3]);
    QCOMPARE(Find<QLineEdit>(w, QStringLiteral("cntstart"))->text(), QStringLiteral("8"));
    QCOMPARE(TForm1::RecentProjects().first(), files[3]);

    // Loaded through the dialog: it opens there next time.
    AnswerModal<FileDialog>([&](FileDialog* d) {
      ChooseFile(d, files[0]);
      d->accept();
    });
    Find<QToolButton>(w, QStringLiteral("SpeedButton1"))->click();
    AnswerModal<FileDialog>([&folder](FileDialog* d) {
      folder = d->directory().absolutePath();
      d->reject();
    });
    Find<QToolButton>(w, QStringLiteral("SpeedButton1"))->click();
    QCOMPARE(folder, Path(QStringLiteral("projects")));
  }

  // A folder from the file manager becomes the source, as the chooser
  // would take it; a project loads; anything else is not taken.
  void dropsAndArguments() {
    TJobSettings job;
    job.cntstep = "4";
    WriteJob(job, Path(QStringLiteral("dropped.cxl")));
    TForm1 w(tmp_.path());
    auto* startfrom = Find<QLineEdit>(w, QStringLiteral("startfrom"));
    QVERIFY(Drop(w, Path(QStringLiteral("tree/sub"))));
    QCOMPARE(startfrom->text(), Path(QStringLiteral("tree/sub")));  // the host path
    QCOMPARE(w.Settings().startfrom, "T:\\tree\\sub");
    QVERIFY(Drop(w, Path(QStringLiteral("dropped.cxl"))));
    QCOMPARE(Find<QLineEdit>(w, QStringLiteral("cntstep"))->text(), QStringLiteral("4"));
    QCOMPARE(w.ProjectFile(), Path(QStringLiteral("dropped.cxl")));
    QVERIFY(!Drop(w, Path(QStringLiteral("tree/a.txt"))));
    // A name the job code page cannot hold: the chooser's refusal.
    const QString foreign = Path(QStringLiteral("tree/日本"));
    QDir().mkpath(foreign);
    AnswerMessage(message_);
    QVERIFY(Drop(w, foreign));
    QCOMPARE(
        message_.text,
        QStringLiteral("Имя %1 не записывается в кодовой странице WINDOWS-1251.").arg(foreign));
    QVERIFY(startfrom->text().isEmpty());  // as the dropped project left it

    // `catalix DIR` and `catalix FILE.cxl`.
    TForm1 started(tmp_.path());
    QVERIFY(started.OpenArgument(Path(QStringLiteral("tree"))));
    QCOMPARE(Find<QLineEdit>(started, QStringLiteral("startfrom"))->text(),
             Path(QStringLiteral("tree")));
    QVERIFY(started.OpenArgument(tmp_.path()));
    QCOMPARE(Find<QLineEdit>(started, QStringLiteral("startfrom"))->text(), tmp_.path());
    QCOMPARE(started.Settings().startfrom, "T:");
    QVERIFY(started.OpenArgument(Path(QStringLiteral("dropped.cxl"))));
    QCOMPARE(Find<QLineEdit>(started, QStringLiteral("cntstep"))->text(), QStringLiteral("4"));
  }

  // A path typed or pasted into the source or the list field is taken as
  // its chooser takes it, on Enter or on start; a refused one gives the
  // chooser's message and leaves the field as it was.
  void typedPaths() {
    TForm1 w(tmp_.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* startfrom = Find<QLineEdit>(w, QStringLiteral("startfrom"));
    auto* singlename = Find<QLineEdit>(w, QStringLiteral("singlename"));
    auto paste = [](QLineEdit* field, const QString& text, bool enter = true) {
      field->setFocus();
      field->selectAll();
      field->insert(text);
      if (enter) QTest::keyClick(field, Qt::Key_Return);
    };
    // Taken on start though Enter was not pressed (the run then lacks a list).
    AnswerMessage(message_);
    paste(startfrom, Path(QStringLiteral("tree")), false);
    Find<QToolButton>(w, QStringLiteral("start"))->click();
    QCOMPARE(w.Settings().startfrom, "T:\\tree");
    QCOMPARE(message_.shown, 1);  // only the start's own message

    paste(startfrom, Path(QStringLiteral("tree/sub/")));
    QCOMPARE(startfrom->text(), Path(QStringLiteral("tree/sub")));
    QCOMPARE(w.Settings().startfrom, "T:\\tree\\sub");
    const QString foreign = Path(QStringLiteral("tree/日本"));
    QDir().mkpath(foreign);
    const QString cp = QStringLiteral("WINDOWS-1251");
    const struct {
      QLineEdit* field;
      QString typed, message;
    } refused[] = {
        {startfrom, foreign, text::NotInCodePage(foreign, cp)},
        {singlename, foreign + QStringLiteral("/a.txt"),
         text::NotInCodePage(foreign + QStringLiteral("/a.txt"), cp)},
        {startfrom, Path(QStringLiteral("tree/a.txt")),
         text::NotADirectory(Path(QStringLiteral("tree/a.txt")))},
        {singlename, Path(QStringLiteral("nowhere/list.txt")),
         text::FolderMissing(Path(QStringLiteral("nowhere")))},
    };
    paste(singlename, Path(QStringLiteral("out/list.txt")));
    QCOMPARE(w.Settings().singlename, "T:\\out\\list.txt");
    const QString list = singlename->text();
    for (const auto& r : refused) {
      message_ = ShownMessage();
      AnswerMessage(message_);
      paste(r.field, r.typed);
      QCOMPARE(message_.text, r.message);
      QCOMPARE(message_.shown, 1);
      QCOMPARE(startfrom->text(), Path(QStringLiteral("tree/sub")));
      QCOMPARE(singlename->text(), list);
    }
    QCOMPARE(w.Settings().startfrom, "T:\\tree\\sub");
  }

  // On a screen-filling window the list editors and the preview take the
  // room: the preview stands beside the pages at their whole height, and the
  // file templates fill most of it; on a small window the preview is below
  // the pages again.
  void aLargeWindowIsUsed() {
    TForm1 w(tmp_.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(1920, 1080);
    QTRY_COMPARE(w.size(), QSize(1920, 1080));
    auto* pages = Find<QTabWidget>(w, QStringLiteral("PageControl1"));
    pages->setCurrentWidget(Find<QWidget>(w, QStringLiteral("fileTab")));
    auto* list = Find<QListWidget>(w, QStringLiteral("filebox1"));
    const auto share = [&w](QWidget* c) { return double(c->height()) / w.height(); };
    QTRY_VERIFY2(share(list) > 0.7, qPrintable(QString::number(share(list))));

    Find<QToolButton>(w, QStringLiteral("previewButton"))->click();
    auto* splitter = Find<QSplitter>(w, QStringLiteral("previewSplitter"));
    auto* preview = Find<QPlainTextEdit>(w, QStringLiteral("preview"));
    QTRY_COMPARE(splitter->orientation(), Qt::Horizontal);
    QTRY_VERIFY(qAbs(preview->width() - list->width()) < w.width() / 10);  // half each
    QVERIFY2(share(list) > 0.7, qPrintable(QString::number(share(list))));
    QVERIFY2(share(preview) > 0.8, qPrintable(QString::number(share(preview))));
    // The other editors take the height too.
    for (const char* page_and_list : {"dirTab/dirbox1", "replTab/repl0box", "exclTab/mask1box",
                                      "TabSheet6/titlememo"}) {
      const QStringList names = QString::fromLatin1(page_and_list).split(QLatin1Char('/'));
      pages->setCurrentWidget(Find<QWidget>(w, names[0]));
      QWidget* editor = Find<QWidget>(w, names[1]);
      QTRY_VERIFY2(share(editor) > 0.6, page_and_list);
    }

    // A window a third lower, as wide: still beside. Narrow: below, a third
    // of the height at least.
    w.resize(1366, 768);
    QTRY_COMPARE(w.size(), QSize(1366, 768));
    QTRY_COMPARE(splitter->orientation(), Qt::Horizontal);
    w.resize(800, 900);
    QTRY_COMPARE(splitter->orientation(), Qt::Vertical);
    QTRY_VERIFY(3 * splitter->sizes().value(1) >= splitter->height() - splitter->handleWidth() - 3);
  }

  // At 400 x 270 with the preview on, after maximise and restore, the pages
  // keep their minimum, every control of the main page and the status line
  // can be reached, and the splitter moves.
  void previewAtTheSmallestSize() {
    TForm1 w(tmp_.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Find<QToolButton>(w, QStringLiteral("previewButton"))->click();
    w.showMaximized();
    QTRY_VERIFY(w.isMaximized());
    w.showNormal();
    w.resize(400, 270);
    QTRY_COMPARE(w.size(), QSize(400, 270));
    auto* pages = Find<QTabWidget>(w, QStringLiteral("PageControl1"));
    auto* splitter = Find<QSplitter>(w, QStringLiteral("previewSplitter"));
    // Less room than the pages' minimum: the preview gets nothing.
    QVERIFY(w.centralWidget()->height() < pages->minimumSizeHint().height());
    QTRY_COMPARE(splitter->sizes().value(1), 0);
    QVERIFY(w.statusBar()->isVisible());
    const QRect inside = w.rect();
    for (const char* name : {"SpeedButton9", "startfrom", "SpeedButton3", "singlename", "codepage",
                             "start", "SpeedButton1", "bexpert", "statusText"}) {
      QWidget* c = Find<QWidget>(w, QLatin1String(name));
      const QRect at(c->mapTo(&w, QPoint(0, 0)), c->size());
      QVERIFY2(
          c->isVisible() && inside.contains(at) && at.height() >= c->minimumSizeHint().height(),
          name);
    }
    // The handle moves: the preview grows as the window does, and shrinks
    // again to nothing when dragged down.
    w.resize(400, 600);
    QTRY_COMPARE(w.size(), QSize(400, 600));
    // The preview at its first height, 200, the pages the rest.
    QTRY_VERIFY(qAbs(splitter->sizes().value(1) - 200) <= 2);
    QTest::qWait(50);  // the handle placed after the last fit
    const QList<int> before = splitter->sizes();
    QSplitterHandle* handle = splitter->handle(1);
    const QPointF grip = handle->rect().center();
    auto mouse = [handle](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
      QMouseEvent e(type, at, handle->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
      QApplication::sendEvent(handle, &e);
    };
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    mouse(QEvent::MouseMove, grip + QPointF(0, 60), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, grip + QPointF(0, 60), Qt::NoButton);
    QCOMPARE(splitter->sizes().value(1), before.value(1) - 60);
    // The height given by hand stays while the window changes and has room.
    w.resize(400, 520);
    QTRY_COMPARE(w.size(), QSize(400, 520));
    QTRY_COMPARE(splitter->sizes().value(1), before.value(1) - 60);
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::WindowDesktopTest)
#include "window_desktop_test.moc"
