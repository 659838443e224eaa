// RunController over a tree in memory on drive T; a gate holds a run at a
// chosen listing so that cancelling is certain to land in the middle of it.
#include <QtTest>

#include <algorithm>
#include <cstring>

#include "generator/list_run.h"
#include "generator/progress_display.h"
#include "platform/read_check.h"
#include "testing/memory_file_system.h"
#include "ui/run_controller.h"

namespace catalix {
namespace {

// Records what a synchronous run reports.
class LastProgress : public SilentObserver {
 public:
  void Progress(std::string_view text, int64_t entries) override {
    text_ = text;
    entries_ = entries;
  }
  std::string text_;
  int64_t entries_ = 0;
};

// A file of 1 TiB of zeros that polls the read check every MiB, as the
// streams of files do.
class Zeros : public ByteStream {
 public:
  static constexpr int64_t kSize = int64_t{1} << 40;
  int64_t Size() override { return kSize; }
  int64_t Position() const override { return position_; }
  void Seek(int64_t position) override { position_ = position; }
  size_t Read(void* buffer, size_t count) override {
    const int64_t n = std::min<int64_t>({static_cast<int64_t>(count), kReadCheckBytes,
                                         std::max<int64_t>(0, kSize - position_)});
    PollReadCheck();
    std::memset(buffer, 0, static_cast<size_t>(n));
    position_ += n;
    return static_cast<size_t>(n);
  }

 private:
  int64_t position_ = 0;
};

// What a controller emitted, and on which threads.
struct Recorder {
  explicit Recorder(RunController& c) {
    auto note = [this](const QString& event) {
      events << event;
      if (QThread::currentThread() != qApp->thread()) foreign_thread = true;
    };
    QObject::connect(
        &c, &RunController::busyChanged, &c,
        [note](bool busy) { note(busy ? QStringLiteral("busy") : QStringLiteral("idle")); },
        Qt::DirectConnection);
    QObject::connect(
        &c, &RunController::progress, &c,
        [this, note](const QString& caption, qint64 entries) {
          note(QStringLiteral("progress"));
          last_caption = caption;
          last_entries = entries;
          ++progress_count;
        },
        Qt::DirectConnection);
    QObject::connect(
        &c, &RunController::captionChanged, &c,
        [note](const QString& caption) { note(QStringLiteral("caption ") + caption); },
        Qt::DirectConnection);
    QObject::connect(
        &c, &RunController::finished, &c,
        [this, note](const QString& e, bool cancelled) {
          note(QStringLiteral("finished"));
          error = e;
          was_cancelled = cancelled;
          done = true;
        },
        Qt::DirectConnection);
  }

  QStringList events;
  bool foreign_thread = false;
  QString last_caption;
  qint64 last_entries = -1;
  int progress_count = 0;
  QString error;
  bool was_cancelled = false;
  bool done = false;
};

}  // namespace

class RunControllerTest : public QObject {
  Q_OBJECT

 private:
  MemoryFileSystem fs_;
  CodePage code_page_{"WINDOWS-1251"};

  // The list `name` of drive T as written so far.
  std::string List(const std::string& name) const {
    return fs_.Contents("T:\\" + name).value_or("");
  }

  // A tree job over T:\src into the common list `list` (a T: drive path).
  static TJobSettings TreeJob(const std::string& list) {
    TJobSettings s;
    s.startfrom = "T:\\src";
    s.singlename = list;
    s.subdir = true;
    s.dirbox1 = {"<PATH>"};
    s.filebox1 = {"<#> <NAME>.<EXT>"};
    s.titlememo = {"title"};
    s.footermemo = {"footer <PATH>"};
    s.codepage = "WINDOWS-1251";
    return s;
  }

 private slots:
  void initTestCase() {
    // A Cyrillic directory name in Windows-1251.
    for (const char* dir : {"src", "src\\a", "src\\a\\deep", "src\\b\xe6", "src\\c"})
      for (int i = 0; i < 5; ++i)
        fs_.AddFile("T:\\" + std::string(dir) + "\\f" + std::to_string(i) + ".mp3", "x");
    for (int i = 0; i < 3000; ++i)
      fs_.AddFile(
          QStringLiteral("T:\\many\\file%1.txt").arg(i, 5, 10, QLatin1Char('0')).toStdString());
  }

  // The list, the signals in order, all on the controller's thread, the last
  // progress that the run reported.
  void writesTheListOfASynchronousRun() {
    LastProgress sync_observer;
    RunJob(TreeJob("T:\\sync.txt"), fs_, sync_observer);

    RunController controller(fs_);
    Recorder rec(controller);
    QVERIFY(!controller.IsRunning());
    controller.Start(TreeJob("T:\\async.txt"));
    QVERIFY(controller.IsRunning());
    QTRY_VERIFY(rec.done);
    QVERIFY(!controller.IsRunning());

    QCOMPARE(List("async.txt"), List("sync.txt"));
    QVERIFY(!rec.foreign_thread);
    QVERIFY(rec.events.size() >= 5);
    QCOMPARE(rec.events.first(), QStringLiteral("busy"));
    QCOMPARE(rec.events.mid(rec.events.size() - 4),
             (QStringList{QStringLiteral("progress"), QStringLiteral("caption Catalix v.4 : Done!"),
                          QStringLiteral("idle"), QStringLiteral("finished")}));
    for (const QString& e : rec.events.mid(1, rec.events.size() - 4))
      QCOMPARE(e, QStringLiteral("progress"));
    QCOMPARE(rec.last_caption,
             QString::fromStdString(code_page_.ToUtf8(ProgressCaption(sync_observer.text_))));
    QVERIFY(rec.last_caption.contains(QStringLiteral("f4.mp3")));
    QCOMPARE(rec.last_entries, qint64(sync_observer.entries_));
    QCOMPARE(rec.error, QString());
    QVERIFY(!rec.was_cancelled);
  }

  // With the drive map, the caption shows the entry's host path, cut at its
  // start to 40 characters.
  void progressShowsHostPaths() {
    const DriveMap drives("T=/srv/music");
    RunController controller(fs_, &drives);
    Recorder rec(controller);
    TJobSettings job = TreeJob("T:\\host.txt");
    job.startfrom = "T:\\src\\b\xe6";  // the Cyrillic folder
    controller.Start(job);
    QTRY_VERIFY(rec.done);
    QCOMPARE(rec.last_caption, QStringLiteral("/srv/music/src/b\u0436/f4.mp3"));
    TJobSettings deep = TreeJob("T:\\host.txt");
    deep.startfrom = "T:\\src\\a";
    const DriveMap long_drive("T=/srv/a/rather/long/folder/of/music");
    RunController cut(fs_, &long_drive);
    Recorder cut_rec(cut);
    cut.Start(deep);
    QTRY_VERIFY(cut_rec.done);
    const QString host = QStringLiteral("/srv/a/rather/long/folder/of/music/src/a/deep/f4.mp3");
    QCOMPARE(cut_rec.last_caption, QStringLiteral("...") + host.right(37));
  }

  // Cancelled while the listing of the second directory is held: the list
  // is left as it was.
  void cancelLeavesTheListAsItWas() {
    fs_.AddFile("T:\\cancelled.txt", "old\r\n");
    RunController controller(fs_);
    CallGate gate(fs_, MemoryFileSystem::Op::kListFiles, 2);
    Recorder rec(controller);
    controller.Start(TreeJob("T:\\cancelled.txt"));
    gate.WaitReached();
    controller.Cancel();
    gate.Open();
    QTRY_VERIFY(rec.done);

    QVERIFY(rec.was_cancelled);
    QCOMPARE(rec.error, QString());
    QCOMPARE(rec.events.last(), QStringLiteral("finished"));
    QVERIFY(!rec.events.contains(QStringLiteral("caption Catalix v.4 : Done!")));
    QVERIFY(rec.events.contains(QStringLiteral("idle")));
    QCOMPARE(List("cancelled.txt"), std::string("old\r\n"));
  }

  // The destructor cancels the run and waits for it, so the list is left as
  // it was when the controller is gone.
  void destroyingCancelsAndJoins() {
    fs_.AddFile("T:\\destroyed.txt", "old\r\n");
    auto controller = std::make_unique<RunController>(fs_);
    CallGate gate(fs_, MemoryFileSystem::Op::kListFiles, 2);
    controller->Start(TreeJob("T:\\destroyed.txt"));
    gate.WaitReached();
    std::thread opener([&gate] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      gate.Open();
    });
    controller.reset();
    opener.join();
    QCOMPARE(List("destroyed.txt"), std::string("old\r\n"));
  }

  void failureGivesTheErrorReport() {
    RunController controller(fs_);
    Recorder rec(controller);
    TJobSettings s = TreeJob("T:\\left.txt");
    s.startfrom = "T:\\missing";
    controller.Start(s);
    QTRY_VERIFY(rec.done);
    // The report names the folder that failed and the list the failure left
    // as it was.
    QCOMPARE(rec.error,
             QStringLiteral("T:\\missing: Invalid filename.\nT:\\left.txt is left as it was."));
    QVERIFY(!rec.was_cancelled);
    QCOMPARE(rec.events, (QStringList{QStringLiteral("busy"), QStringLiteral("idle"),
                                      QStringLiteral("finished")}));

    // The controller runs again after a failure.
    rec.done = false;
    controller.Start(TreeJob("T:\\again.txt"));
    QTRY_VERIFY(rec.done);
    QCOMPARE(rec.error, QString());
  }

  // A cancel (Esc, closing the window) stops a run in the middle of a long
  // read: a <CUTTEXT> of a file of 1 TiB, which would take minutes.
  void cancelStopsALongRead() {
    fs_.AddStream(
        "T:\\huge\\h.txt", [] { return std::make_unique<Zeros>(); }, Zeros::kSize);
    TJobSettings s;
    s.startfrom = "T:\\huge";
    s.singlename = "T:\\huge.txt";
    s.filebox1 = {"<NAME> <CUTTEXT>"};
    s.cutstart = "<start>";
    s.cutend = "<end>";
    RunController controller(fs_);
    Recorder rec(controller);
    controller.Start(s);
    QTest::qWait(200);
    QElapsedTimer timer;
    timer.start();
    controller.Cancel();
    controller.Wait();
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    QTRY_VERIFY(rec.done);
    QVERIFY(rec.was_cancelled);
    QCOMPARE(List("huge.txt"), std::string());
  }

  // The lists a run with a list per folder left out make its error report.
  void listsLeftOutAreReported() {
    fs_.AddDir("T:\\src\\c\\index.txt");
    TJobSettings s = TreeJob("");
    s.list4dir0 = false;
    s.list4dir1 = true;
    s.basename = "index.txt";
    RunController controller(fs_);
    Recorder rec(controller);
    controller.Start(s);
    QTRY_VERIFY(rec.done);
    fs_.Remove("T:\\src\\c\\index.txt");
    QCOMPARE(rec.error, QStringLiteral("Lists left out, each as it was before the run:\n"
                                       "T:\\src\\c\\index.txt: A folder, not a regular file."));
    QVERIFY(!rec.was_cancelled);
    QVERIFY(!List("src\\a\\index.txt").empty());
  }

  // With a drive map, the reports of a failure (a start folder that cannot
  // be listed ends the run) and of the lists left out name every path by its
  // host path; the engine's texts keep drive paths.
  void reportsNameHostPaths() {
    const DriveMap drives("T=/srv/music");
    MemoryFileSystem fs;
    fs.AddFile("T:\\src\\b\xe6\\a.mp3", "x");
    fs.AddFile("T:\\left.txt", "old");
    fs.FailOn(MemoryFileSystem::Op::kListFiles, "T:\\src\\b\xe6");
    TJobSettings s = TreeJob("T:\\left.txt");
    s.startfrom = "T:\\src\\b\xe6";
    RunController controller(fs, &drives);
    Recorder rec(controller);
    controller.Start(s);
    QTRY_VERIFY(rec.done);
    QCOMPARE(rec.error, QStringLiteral("/srv/music/src/b\u0436: File access denied.\n"
                                       "/srv/music/left.txt is left as it was."));
    QCOMPARE(fs.Contents("T:\\left.txt").value_or(""), std::string("old"));

    s.startfrom = "T:\\src";
    fs.AddDir("T:\\src\\index.txt");
    s.order = "natural";
    s.list4dir0 = false;
    s.list4dir1 = true;
    s.basename = "index.txt";
    rec.done = false;
    controller.Start(s);
    QTRY_VERIFY(rec.done);
    QCOMPARE(rec.error, QStringLiteral("Lists left out, each as it was before the run:\n"
                                       "/srv/music/src/index.txt: A folder, not a regular file."));
  }

  // Thousands of entries give few progress signals (about 20 a second of
  // run), the last one naming the last file.
  void progressIsThrottled() {
    TJobSettings s;
    s.startfrom = "T:\\many";
    s.singlename = "T:\\many.txt";
    s.filebox1 = {"<NAME>.<EXT> <SIZE> <DATE>"};
    RunController controller(fs_);
    Recorder rec(controller);
    QElapsedTimer timer;
    timer.start();
    controller.Start(s);
    controller.Wait();
    const qint64 elapsed_ms = timer.elapsed();
    QTRY_VERIFY(rec.done);
    QVERIFY2(
        rec.progress_count <= 2 + elapsed_ms / 50,
        qPrintable(QStringLiteral("%1 signals in %2 ms").arg(rec.progress_count).arg(elapsed_ms)));
    QCOMPARE(rec.last_caption, QStringLiteral("T:\\many\\file02999.txt"));
    QCOMPARE(rec.last_entries, qint64(2999));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::RunControllerTest)
#include "run_controller_test.moc"
