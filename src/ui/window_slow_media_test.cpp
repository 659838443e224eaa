// The window against a slow media read: a FUSE view of a folder
// (testing/failing_fs) in which every read of one .mp3 waits a while, as on
// a disk that retries or a far share. Reading its tags takes many seconds;
// the preview keeps its one-second budget all the same, and closing the
// window during a slow run and preview ends both at once.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/posix_file_system.h"
#include "project/project_writer.h"
#include "testing/test_fuse_mount.h"
#include "testing/window_test_support.h"
#include "ui/captions.h"
#include "ui/main_window.h"
#include "ui/preview_pane.h"

namespace catalix {

class WindowSlowMediaTest : public QObject {
  Q_OBJECT

 private:
  // Each request to read music/slow.mp3 (128 KiB at most) waits this long;
  // its tags take some 40 of them.
  static constexpr int kReadDelayMs = 400;

  QTemporaryDir tmp_;
  std::optional<TestFuseMount> mount_;

  std::string Path(const char* rel) const {
    return tmp_.filePath(QString::fromUtf8(rel)).toStdString();
  }

  // A job over the slow folder whose template reads every file's tags.
  static TJobSettings SlowJob() {
    TJobSettings s;
    s.startfrom = "T:\\mnt\\music";
    s.singlename = "T:\\list.txt";
    s.filebox1 = {"<NAME> <audioARTIST>"};
    s.codepage = "WINDOWS-1251";
    return s;
  }

 private slots:
  void initTestCase() { PrepareWindowTest(tmp_); }

  // A FUSE mount of its own for each test: a read of the slow file the test
  // before made is in the kernel's cache.
  void init() {
    QDir().mkpath(tmp_.filePath(QStringLiteral("real/music")));
    QDir().mkpath(tmp_.filePath(QStringLiteral("mnt")));
    // Zeros, in which the audio reader searches for a frame up to its limit.
    std::ofstream(Path("real/music/slow.mp3"), std::ios::binary) << std::string(10'000'000, '\0');
    std::ofstream(Path("real/music/a.mp3"), std::ios::binary) << "x";
    const QString server = QCoreApplication::applicationDirPath() + QStringLiteral("/failing_fs");
    mount_.emplace(server.toStdString(), Path("real"), Path("mnt"),
                   "slow_read=/music/slow.mp3,read_delay_ms=" + std::to_string(kReadDelayMs));
    QVERIFY2(mount_->mounted(), mount_->error().c_str());
  }
  void cleanup() { mount_.reset(); }

  // The preview stops at its budget in the middle of the slow file's tags
  // and says so, where reading them whole would take ten seconds.
  void thePreviewKeepsItsBudgetAgainstASlowRead() {
    PreviewPane pane(PreviewPane::PosixFiles(DriveMap("T=" + tmp_.path().toStdString())));
    pane.show();
    QSignalSpy shown(&pane, &PreviewPane::previewShown);
    pane.SetJob(SlowJob());
    // The pause, the budget and the few requests that were under way.
    QVERIFY(shown.wait(PreviewPane::kPauseMs + 1000 + 3 * kReadDelayMs));
    const QString text = pane.findChild<QPlainTextEdit*>(QStringLiteral("preview"))->toPlainText();
    QCOMPARE(text.section(QLatin1Char('\n'), -1),
             QStringLiteral("... ") + text::PreviewTimeLimit());
  }

  // Closing the window during a run and a preview that both read the slow
  // file stops them at once: the window, its run and its preview are gone
  // within a read or two, not after the file's ten seconds. The program's
  // main() only returns after that.
  void closingTheWindowDuringASlowRunEndsItAtOnce() {
    {
      PosixFileSystem fs = PosixFileSystem::FromEnvironment();
      SaveProject(fs, SlowJob(), "T:\\slow.cxl");
    }
    auto w = std::make_unique<TForm1>();
    w->show();
    QVERIFY(w->LoadProjectFile(tmp_.filePath(QStringLiteral("slow.cxl"))));
    auto* preview = Find<QToolButton>(*w, QStringLiteral("previewButton"));
    if (!preview->isChecked()) preview->click();
    Find<QToolButton>(*w, QStringLiteral("start"))->click();
    QVERIFY(w->IsRunning());
    QTest::qWait(PreviewPane::kPauseMs + 300);  // both are in the slow file now
    QVERIFY(w->IsRunning());
    ShownMessage asked;
    AnswerMessage(asked, QMessageBox::Yes);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(w->close());
    w.reset();
    const qint64 ms = timer.elapsed();
    QCOMPARE(asked.shown, 1);
    QVERIFY2(ms < 2000, qPrintable(QStringLiteral("the window took %1 ms to close").arg(ms)));
    QVERIFY(!QFile::exists(tmp_.filePath(QStringLiteral("list.txt"))));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::WindowSlowMediaTest)
#include "window_slow_media_test.moc"
