// Runs started from the window: the start checks' report, the busy state,
// the lists written (the same bytes as catalix-run writes for the job), a
// failure, Esc and closing the window during a run.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <thread>

#include "platform/posix_file_system.h"
#include "project/project_writer.h"
#include "testing/memory_file_system.h"
#include "testing/window_test_support.h"
#include "ui/captions.h"
#include "ui/main_window.h"

namespace catalix {

namespace {

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Touch(const QString& path, const QByteArray& bytes = QByteArray()) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  f.write(bytes);
}

// The lists named `name` anywhere below `root`, by their relative paths.
QMap<QString, QByteArray> Lists(const QString& root, const QString& name) {
  QMap<QString, QByteArray> lists;
  QDir dir(root);
  QStringList stack{root};
  while (!stack.isEmpty()) {
    QDir d(stack.takeLast());
    for (const QFileInfo& i : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
      if (i.isDir())
        stack << i.absoluteFilePath();
      else if (i.fileName() == name)
        lists[dir.relativeFilePath(i.absoluteFilePath())] = ReadFile(i.absoluteFilePath());
    }
  }
  return lists;
}

}  // namespace

class WindowRunTest : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;
  // The tree T:\big of 20,000 files in memory, for the runs held at a gate.
  MemoryFileSystem big_;

  QString Path(const QString& name) const { return tmp_.filePath(name); }
  // The list the runs over big_ write, as written so far.
  QByteArray BigList() const {
    return QByteArray::fromStdString(big_.Contents("T:\\window.txt").value_or(""));
  }

  // Writes `job` as a project file at `file`.
  static void WriteJob(const TJobSettings& job, const QString& file) {
    PosixFileSystem fs = PosixFileSystem::FromEnvironment();
    SaveProject(fs, job, fs.drives().FromHost(file.toStdString()));
  }

  // Starts the run of the window and waits for its end.
  static QList<QVariant> RunAndWait(TForm1& w) {
    QSignalSpy done(&w, &TForm1::runFinished);
    w.findChild<QToolButton*>(QStringLiteral("start"))->click();
    if (!done.wait(60000)) return {};
    return done.takeFirst();
  }

  static TJobSettings TreeJob() {
    TJobSettings job;
    job.startfrom = "T:\\tree";
    job.singlename = "T:\\window.txt";
    job.subdir = true;
    job.dirbox1 = {"[<1DIR>] <#>"};
    job.filebox1 = {"<#>. <NAME>.<EXT> <SIZE>", "  <PATH>\\<NAME> (<2DIR>)"};
    job.titlememo = {"Title of <PATH>"};
    job.footermemo = {"<#> in all"};
    return job;
  }

 private slots:
  void initTestCase() {
    PrepareWindowTest(tmp_);
    const char* files[] = {"tree/b.txt",
                           "tree/A.mp3",
                           "tree/\xd0\x96.txt",
                           "tree/sub/x.txt",
                           "tree/sub/deeper/y.dat",
                           "tree/empty/.hidden",
                           "tree/z/w.txt"};
    for (const char* f : files) Touch(Path(QString::fromUtf8(f)), QByteArray(f));
    for (int i = 0; i < 20000; ++i)
      big_.AddFile("T:\\big\\d" + std::to_string(i / 1000) + "\\f" + std::to_string(i) + ".txt");
  }

  void startChecksReport() {
    TForm1 w;
    ShownMessage shown;
    AnswerMessage(shown);
    w.findChild<QToolButton*>(QStringLiteral("start"))->click();
    QCOMPARE(shown.caption, QStringLiteral("Catalix"));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.text, QStringLiteral("Не указан каталог, где находятся файлы\n"
                                        "Не указано имя конечного файла для списка\n"
                                        "Не создан шаблон для файлов"));
    QVERIFY(!w.IsRunning());
    QCOMPARE(w.windowTitle(), QStringLiteral("Catalix v.4.1."));
  }

  void windowRunWritesWhatCatalixRunWrites_data() {
    QTest::addColumn<int>("mode");  // 0 single directory, 1 common list, 2 per directory
    QTest::newRow("single directory") << 0;
    QTest::newRow("common list") << 1;
    QTest::newRow("per directory") << 2;
  }
  void windowRunWritesWhatCatalixRunWrites() {
    QFETCH(int, mode);
    TJobSettings job = TreeJob();
    job.subdir = mode > 0;
    job.list4dir0 = mode < 2;
    job.list4dir1 = mode == 2;
    job.basename = "index.lst";
    job.cntstep = "2";
    job.ind_tab = true;
    job.ind_space = false;
    WriteJob(job, Path(QStringLiteral("job.cxl")));

    auto outputs = [&] {
      QMap<QString, QByteArray> out =
          Lists(Path(QStringLiteral("tree")), QStringLiteral("index.lst"));
      out[QStringLiteral("common")] = ReadFile(Path(QStringLiteral("window.txt")));
      QFile::remove(Path(QStringLiteral("window.txt")));
      for (const QString& list : out.keys()) QFile::remove(Path(QStringLiteral("tree/") + list));
      return out;
    };

    TForm1 w;
    w.show();
    QVERIFY(w.LoadProjectFile(Path(QStringLiteral("job.cxl"))));
    const QList<QVariant> end = RunAndWait(w);
    QCOMPARE(end, (QList<QVariant>{QString(), false}));
    QCOMPARE(w.windowTitle(), QStringLiteral("Catalix v.4.1. - job.cxl"));
    QVERIFY(w.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->isEnabled());
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    const QMap<QString, QByteArray> window = outputs();

    QProcess run;
    const QString bin =
        qEnvironmentVariable("CATALIX_TEST_BIN", QCoreApplication::applicationDirPath());
    run.start(bin + QStringLiteral("/catalix-run"),
              {QStringLiteral("--quiet"), Path(QStringLiteral("job.cxl"))});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    const QMap<QString, QByteArray> headless = outputs();
    QCOMPARE(window, headless);
    QVERIFY(window.size() == 1 || mode == 2);
    QVERIFY(!window.first().isEmpty() || mode == 2);
    if (mode == 2) QVERIFY(window.size() >= 4);
  }

  // A failure shows the error report box; the window is idle again.
  void runFailureShowsTheErrorReport() {
    TJobSettings job = TreeJob();
    job.startfrom = "T:\\missing";
    job.subdir = false;
    WriteJob(job, Path(QStringLiteral("fail.cxl")));
    TForm1 w;
    QVERIFY(w.LoadProjectFile(Path(QStringLiteral("fail.cxl"))));
    ShownMessage shown;
    AnswerMessage(shown);
    const QList<QVariant> end = RunAndWait(w);
    QVERIFY(!end.value(0).toString().isEmpty());
    QCOMPARE(shown.caption, QStringLiteral("Catalix"));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.text, end.value(0).toString());
    // The folder that failed and the list left as it was are named by their
    // host paths.
    QCOMPARE(shown.text,
             QStringLiteral("%1: Invalid filename.\n%2 оставлен как был.")
                 .arg(Path(QStringLiteral("missing")), Path(QStringLiteral("window.txt"))));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("statusText"))->accessibleName(),
             text::StatusFailed(Path(QStringLiteral("missing")) +
                                QStringLiteral(": Invalid filename.")));
    QVERIFY(w.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->isEnabled());
    QVERIFY(!w.IsRunning());
  }

  // Esc during a run: the busy state shows, the run stops, the list is left
  // as it was, and the caption says the run was cancelled.
  void escCancelsARun() {
    TJobSettings job = TreeJob();
    job.startfrom = "T:\\big";
    job.dirbox1 = {"dir <1DIR>"};
    job.filebox1 = {"file <NAME>.<EXT> <#>"};
    job.footermemo = {};
    job.indent = false;
    WriteJob(job, Path(QStringLiteral("big.cxl")));
    big_.AddFile("T:\\window.txt", "old\r\n");
    // The run holds at its second listing until the test lets it go on, so
    // Esc lands in the middle of it however fast the machine is.
    TForm1 w(QCoreApplication::applicationDirPath(), big_);
    CallGate gate(big_, MemoryFileSystem::Op::kListFiles, 2);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(w.LoadProjectFile(Path(QStringLiteral("big.cxl"))));
    QSignalSpy done(&w, &TForm1::runFinished);
    w.findChild<QToolButton*>(QStringLiteral("start"))->click();
    gate.WaitReached();
    QTRY_COMPARE(w.cursor().shape(), Qt::WaitCursor);
    // The pages stay readable: they switch, their texts are there; what
    // would change the job is off.
    auto* pages = w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* source = w.findChild<QLineEdit*>(QStringLiteral("startfrom"));
    auto* field = w.findChild<QLineEdit*>(QStringLiteral("filetext"));
    auto* tree = w.findChild<QCheckBox*>(QStringLiteral("subdir"));
    auto* add = w.findChild<QToolButton*>(QStringLiteral("file1add"));
    auto* start = w.findChild<QToolButton*>(QStringLiteral("start"));
    QVERIFY(pages->isEnabled() && pages->tabBar()->isEnabled());
    pages->setCurrentIndex(2);
    QCOMPARE(pages->currentIndex(), 2);
    QVERIFY(source->isEnabled() && !source->text().isEmpty());
    QVERIFY(field->isEnabled() && field->isReadOnly());
    QVERIFY(!tree->isEnabled() && !start->isEnabled() && !add->isEnabled());
    QTest::keyClick(&w, Qt::Key_Escape);
    gate.Open();
    QVERIFY(done.wait(60000));
    QCOMPARE(done.takeFirst(), (QList<QVariant>{QString(), true}));
    QCOMPARE(w.windowTitle(), QStringLiteral("Catalix v.4.1. - big.cxl"));
    QVERIFY(!field->isReadOnly() && tree->isEnabled() && start->isEnabled());
    QVERIFY(!add->isEnabled());  // as before the run: the field below it is empty
    QCOMPARE(BigList(), QByteArray("old\r\n"));
  }

  // While a run converts its names on the worker thread, the window converts
  // its texts on the interface thread: neither garbles the other's.
  void windowTextsAndARunConvertAtOnce() {
    const QString name = QStringLiteral("Ёлка Жук Щука");
    for (int i = 0; i < 4000; ++i)
      Touch(Path(QStringLiteral("cyr/Д%1/%2 %3.txt").arg(i / 500).arg(name).arg(i)));
    TJobSettings job = TreeJob();
    job.startfrom = "T:\\cyr";
    job.singlename = "T:\\cyr.txt";
    job.dirbox1 = {};
    job.filebox1 = {"<NAME>"};
    job.titlememo = {};
    job.footermemo = {};
    job.indent = false;
    WriteJob(job, Path(QStringLiteral("cyr.cxl")));
    TForm1 w;
    QVERIFY(w.LoadProjectFile(Path(QStringLiteral("cyr.cxl"))));
    QSignalSpy done(&w, &TForm1::runFinished);
    w.findChild<QToolButton*>(QStringLiteral("start"))->click();
    const std::string bytes = w.jobText().ToJob(name);
    int garbled = 0;
    while (done.isEmpty()) {
      for (int i = 0; i < 100; ++i)
        if (w.jobText().FromJob(w.jobText().ToJob(name)) != name) ++garbled;
      QCoreApplication::processEvents();
    }
    QCOMPARE(garbled, 0);
    QCOMPARE(done.takeFirst(), (QList<QVariant>{QString(), false}));
    // A line a file, and an empty line a directory (it has no template).
    int files = 0;
    for (const QByteArray& line : ReadFile(Path(QStringLiteral("cyr.txt"))).split('\n')) {
      if (line.isEmpty() || line == "\r") continue;
      QVERIFY2(line.startsWith(QByteArray::fromStdString(bytes + " ")), line.constData());
      ++files;
    }
    QCOMPARE(files, 4000);
  }

  // Closing the window during a run asks first: No keeps the run and the
  // window; Yes cancels the run, waits for its end and closes, the list left
  // as it was.
  void closingDuringARunCancelsAndWaits() {
    TForm1 w(QCoreApplication::applicationDirPath(), big_);
    CallGate gate(big_, MemoryFileSystem::Op::kListFiles, 2);
    w.show();
    QVERIFY(w.LoadProjectFile(Path(QStringLiteral("big.cxl"))));
    big_.AddFile("T:\\window.txt", "old\r\n");
    w.findChild<QToolButton*>(QStringLiteral("start"))->click();
    gate.WaitReached();
    ShownMessage asked;
    AnswerMessage(asked, QMessageBox::No);
    QVERIFY(!w.close());
    QCOMPARE(asked.shown, 1);
    QVERIFY(w.IsRunning() && w.isVisible());
    AnswerMessage(asked, QMessageBox::Yes);
    // Closing blocks until the run has ended, so the gate is opened from
    // another thread once the close has asked the run to stop.
    std::atomic<bool> closing = false;
    std::thread opener([&] {
      while (!closing) std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      gate.Open();
    });
    closing = true;
    const bool closed = w.close();
    opener.join();
    QVERIFY(closed);
    QCOMPARE(asked.shown, 2);
    QVERIFY(asked.text.contains(QStringLiteral("Остановить")));
    QVERIFY(!w.isVisible());
    // The worker has ended: the list is left as it was.
    QCOMPARE(BigList(), QByteArray("old\r\n"));
  }

  // A window destroyed during a run (no close first) ends the run before
  // the file system the run uses goes away.
  void destroyingTheWindowDuringARunEndsTheRunFirst() {
    big_.AddFile("T:\\window.txt", "old\r\n");
    auto* w = new TForm1(QCoreApplication::applicationDirPath(), big_);
    CallGate gate(big_, MemoryFileSystem::Op::kListFiles, 2);
    QVERIFY(w->LoadProjectFile(Path(QStringLiteral("big.cxl"))));
    w->findChild<QToolButton*>(QStringLiteral("start"))->click();
    gate.WaitReached();
    QVERIFY(w->IsRunning());
    // The destructor waits for the run: the gate opens from another thread.
    std::thread opener([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      gate.Open();
    });
    delete w;
    opener.join();
    QCOMPARE(BigList(), QByteArray("old\r\n"));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::WindowRunTest)
#include "window_run_test.moc"
