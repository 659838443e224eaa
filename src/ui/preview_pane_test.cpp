/*
 * Drives a PreviewPane and compares the text it ends up showing. The files are real ones in a
 * temporary directory mapped to drive T:, or in-memory ones where a test needs slow or failing
 * reads. A test shows the pane, puts a spy on previewShown, calls SetJob and waits for the signal,
 * because the result comes from another thread after a pause. The spy must exist before SetJob,
 * and the pane must be visible, or no result arrives to wait for. The real tree is written once in
 * initTestCase and is shared, so a test must leave it unchanged.
 */
#include "ui/preview_pane.h"
#include "ui/language.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "testing/memory_file_system.h"

namespace catalix {

namespace {

// Finds the text box by its object name; findChild gives null when the pane names it otherwise,
// and the call on it would crash.
QString Text(PreviewPane& pane) {
  return pane.findChild<QPlainTextEdit*>(QStringLiteral("preview"))->toPlainText();
}

}  // namespace

// Qt Test runs the private slots in their order here, initTestCase first, and calls
// showsTheEngineResult once for each row of the slot with the same name plus "_data".
class PreviewPaneTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir tmp_;
  // Turns the UTF-8 texts of the tests into the bytes that a job in this code page holds.
  CodePage code_page_{"WINDOWS-1251"};

  // Makes the parent directories first, since QFile creates none. A failed QVERIFY leaves this
  // helper, not the test that called it.
  void Write(const QString& rel, const QByteArray& bytes = {}) {
    const QString path = tmp_.filePath(rel);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // With T: mapped to the temporary directory, T:\src\a.txt is the file src/a.txt written by
  // initTestCase.
  PreviewPane::JobFileSystemFactory Files() {
    return PreviewPane::PosixFiles(DriveMap("T=" + tmp_.path().toStdString()));
  }

  // A job over T:\<dir> into T:\list.txt with one file template.
  TJobSettings Job(const QString& dir, const QString& file_template) {
    TJobSettings s;
    s.startfrom = code_page_.FromUtf8(QStringLiteral("T:\\%1").arg(dir).toStdString());
    // The list a real run would write; showsTheEngineResult checks that a preview does not create
    // it.
    s.singlename = "T:\\list.txt";
    s.filebox1 = {code_page_.FromUtf8(file_template.toStdString())};
    s.codepage = "WINDOWS-1251";
    s.slash1 = true;  // the backslash paths of the drive form
    s.slash2 = false;
    return s;
  }

 private slots:
  void initTestCase() {
    ShowLanguage(Language::kRussian);  // the remarks as the Russian interface shows them
    QVERIFY(tmp_.isValid());
    // Five bytes here and none in "b c.txt" give the 5 and 0 that the <SIZE> rows expect.
    Write(QStringLiteral("src/a.txt"), "hello");
    Write(QStringLiteral("src/b c.txt"));
    Write(QStringLiteral("src/sub/d.txt"));
    Write(QStringLiteral("ru/%1.txt").arg(QStringLiteral(u"Песня")));
    // 250 files exceed the 200 lines a preview shows. Counting from 1000 keeps the names at four
    // digits, so their order as text is their order as numbers.
    for (int i = 0; i < 250; ++i) Write(QStringLiteral("big/f%1.txt").arg(1000 + i));
  }

  void showsTheEngineResult_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("file_template");
    QTest::addColumn<int>("mode");  // 0 single directory, 1 common list, 2 one list per directory
    QTest::addColumn<bool>("blanks");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole list") << QStringLiteral("src") << QStringLiteral("<NAME>\t<SIZE>") << 0
                                << false << QStringLiteral("a\t5\nb c\t0");
    // The same job as the row above, so the blanks box alone accounts for the arrow and the dot.
    QTest::newRow("blanks and tabs shown")
        << QStringLiteral("src") << QStringLiteral("<NAME>\t<SIZE>") << 0 << true
        << QStringLiteral(u"a→5\nb·c→0");
    QTest::newRow("code page shown as text")
        << QStringLiteral(u"ru") << QStringLiteral(u"<NAME> и <EXT>") << 0 << false
        << QStringLiteral(u"Песня и txt");
    // The directory lines come from the <PATH> template set in the test body. Names stand one
    // blank deeper than their directory, so d, inside sub, has two.
    QTest::newRow("tree") << QStringLiteral("src") << QStringLiteral("<NAME>") << 1 << false
                          << QStringLiteral("\\src\n a\n b c\n \\src\\sub\n  d");
    // Nothing is cut here, yet a remark follows, because the list of src\sub is left out.
    QTest::newRow("start directory's list")
        << QStringLiteral("src") << QStringLiteral("<NAME>") << 2 << false
        << QStringLiteral("\\src\n a\n b c\n... список начального каталога");
    QString cut;
    for (int i = 0; i < 200; ++i) cut += QStringLiteral("f%1\n").arg(1000 + i);
    QTest::newRow("cut") << QStringLiteral("big") << QStringLiteral("<NAME>") << 0 << false
                         << cut + QStringLiteral("... первые 200 строк");
    QString start_cut = QStringLiteral("\\big\n");
    // The directory line counts towards the 200, which leaves room for 199 names, f1000 to f1198.
    for (int i = 0; i < 199; ++i) start_cut += QStringLiteral(" f%1\n").arg(1000 + i);
    QTest::newRow("cut start directory's list")
        << QStringLiteral("big") << QStringLiteral("<NAME>") << 2 << false
        << start_cut + QStringLiteral("... первые 200 строк списка начального каталога");
    QTest::newRow("failed walk") << QStringLiteral("none") << QStringLiteral("<NAME>") << 0 << false
                                 << QStringLiteral("T:\\none: Invalid filename.");
    // Both start checks fail, and both messages are expected, one to a line.
    QTest::newRow("refused") << QString() << QString() << 0 << false
                             << QStringLiteral(
                                    u"Не указан каталог, где находятся файлы\n"
                                    u"Не создан шаблон для файлов");
  }

  void showsTheEngineResult() {
    QFETCH(QString, dir);
    QFETCH(QString, file_template);
    QFETCH(int, mode);
    QFETCH(bool, blanks);
    QFETCH(QString, expected);

    TJobSettings job = Job(dir, file_template);
    // Job turns an empty dir into "T:\", which is a valid start, and an empty template into a list
    // of one empty line. Both are cleared so that the job really lacks them.
    if (dir.isEmpty()) job.startfrom.clear();
    if (file_template.isEmpty()) job.filebox1.clear();
    // Mode 0 leaves all three flags false; modes 1 and 2 walk the subdirectories and differ in
    // which list flag is set.
    job.subdir = mode > 0;
    job.list4dir0 = mode == 1;
    job.list4dir1 = mode == 2;
    job.basename = "index.txt";
    job.dirbox1 = {"<PATH>"};

    PreviewPane pane(Files());
    pane.findChild<QCheckBox*>(QStringLiteral("previewBlanks"))->setChecked(blanks);
    pane.show();
    QSignalSpy shown(&pane, &PreviewPane::previewShown);
    pane.SetJob(job);
    QVERIFY(shown.wait(5000));
    QCOMPARE(Text(pane), expected);
    // A preview must leave the disk alone: neither the single list nor a directory's own index.txt
    // may appear.
    QVERIFY(!QFile::exists(tmp_.filePath(QStringLiteral("list.txt"))));
    QVERIFY(!QFile::exists(tmp_.path() + QStringLiteral("/%1/index.txt").arg(dir)));
  }

  void theBlanksBoxRedrawsTheShownText() {
    PreviewPane pane(Files());
    // QFontInfo tells of the font really in use, not the one asked for, so a missing fixed font
    // shows up here.
    QVERIFY(
        QFontInfo(pane.findChild<QPlainTextEdit*>(QStringLiteral("preview"))->font()).fixedPitch());
    pane.show();
    QSignalSpy shown(&pane, &PreviewPane::previewShown);
    pane.SetJob(Job(QStringLiteral("src"), QStringLiteral("<NAME>\t.")));
    QVERIFY(shown.wait(5000));
    QCOMPARE(Text(pane), QStringLiteral("a\t.\nb c\t."));
    pane.findChild<QCheckBox*>(QStringLiteral("previewBlanks"))->setChecked(true);
    // There is no wait before this check: the pane has to redraw from the result it keeps, within
    // setChecked, without a new preview.
    QCOMPARE(Text(pane), QStringLiteral(u"a→.\nb·c→."));
  }

  void theNewestJobWins() {
    // The files of T:\src, and of T:\slow, whose facts take 20 ms each and
    // are counted: a preview that reads them runs long enough to be overtaken.
    std::atomic<int> facts{0};
    // A file system returned alone becomes a Files without a thread factory, so no read-ahead adds
    // to the count. The counter is declared before the pane because the hook uses it on the
    // preview thread until the pane's destructor has waited for it.
    auto files = [&facts](const std::string&) -> std::unique_ptr<FileSystem> {
      auto fs = std::make_unique<MemoryFileSystem>();
      fs->AddFile("T:\\src\\a.txt", "hello");
      fs->AddFile("T:\\src\\b c.txt");
      // Read to the end, these 100 files would take at least 2 seconds.
      for (int i = 0; i < 100; ++i) fs->AddFile("T:\\slow\\f" + std::to_string(i) + ".txt");
      fs->SetHook([&facts](const MemoryFileSystem::Call& call) {
        if (call.op != MemoryFileSystem::Op::kGetFacts || !call.name.starts_with("T:\\slow\\"))
          return;
        ++facts;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      });
      return fs;
    };
    PreviewPane pane(files);
    pane.show();
    QSignalSpy shown(&pane, &PreviewPane::previewShown);

    // Jobs set within the pause: only the last one runs.
    pane.SetJob(Job(QStringLiteral("src"), QStringLiteral("first <NAME>")));
    // No events are handled between the two calls, so the pause of the first job cannot run out.
    pane.SetJob(Job(QStringLiteral("src"), QStringLiteral("second <NAME>")));
    QVERIFY(shown.wait(5000));
    QCOMPARE(Text(pane), QStringLiteral("second a\nsecond b c"));

    // A job set while a slow preview runs cancels it and is shown instead.
    pane.SetJob(Job(QStringLiteral("slow"), QStringLiteral("slow <NAME> <SIZE>")));
    // Waits until the slow walk is really reading; otherwise the next job would just replace it
    // within the pause, which is the case tested above.
    QTRY_VERIFY_WITH_TIMEOUT(facts > 0, 5000);
    pane.SetJob(Job(QStringLiteral("src"), QStringLiteral("third <NAME>")));
    QVERIFY(shown.wait(5000));
    QCOMPARE(Text(pane), QStringLiteral("third a\nthird b c"));
    // Gives a late result of the cancelled job time to arrive, so that the count below would catch
    // it.
    QTest::qWait(2 * PreviewPane::kPauseMs);
    QCOMPARE(shown.count(), 2);
    // Twenty reads are at least 400 ms of work, which leaves room for a cancel that lands a little
    // late but is far from the full 100.
    QVERIFY2(facts < 20, "the slow preview ran on after the newer job came");
  }

  // The code page comes with the job: the names are read and the lines
  // shown in the one each job names, the file system made anew only when it
  // changes.
  void theJobNamesItsCodePage() {
    QStringList made;
    const PreviewPane::JobFileSystemFactory posix = Files();
    // Notes each code page asked for, then makes the real files. The list is filled on the preview
    // thread and read here after the last result has been shown.
    PreviewPane pane([&made, &posix](const std::string& codepage) {
      made << QString::fromStdString(codepage);
      return posix(codepage);
    });
    pane.show();
    QSignalSpy shown(&pane, &PreviewPane::previewShown);
    TJobSettings job = Job(QStringLiteral("ru"), QStringLiteral(u"<NAME> и <EXT>"));
    pane.SetJob(job);
    QVERIFY(shown.wait(5000));
    QCOMPARE(Text(pane), QStringLiteral(u"Песня и txt"));
    // The template has to change with the code page, since this letter is one byte in WINDOWS-1251
    // and two in UTF-8.
    job.filebox1 = {"<NAME> \xd0\xb8 <EXT>"};  // "и" in UTF-8
    job.startfrom = "T:\\ru";
    job.codepage = "UTF-8";
    pane.SetJob(job);
    QVERIFY(shown.wait(5000));
    QCOMPARE(Text(pane), QStringLiteral(u"Песня и txt"));
    job.filebox1 = {"<EXT>"};
    pane.SetJob(job);
    QVERIFY(shown.wait(5000));
    // Three jobs but two entries: the third job names UTF-8 again and reuses the file system.
    QCOMPARE(made, (QStringList{QStringLiteral("WINDOWS-1251"), QStringLiteral("UTF-8")}));
  }

  void aFileSystemThatCannotBeMadeIsReported() {
    // The factory throws on the preview thread; the error has to reach the pane as text, with a
    // full stop added.
    PreviewPane pane(
        [](const std::string&) -> std::unique_ptr<FileSystem> { throw Error("No drives"); });
    pane.show();
    QSignalSpy shown(&pane, &PreviewPane::previewShown);
    pane.SetJob(Job(QStringLiteral("src"), QStringLiteral("<NAME>")));
    QVERIFY(shown.wait(5000));
    QCOMPARE(Text(pane), QStringLiteral("No drives."));
  }

  // A failure names what it was about by its host path once the pane has the
  // drives (a start folder that cannot be listed ends the run).
  void aFailureNamesItsPathAsTheUserKnowsIt() {
    PreviewPane pane([](const std::string&) {
      auto fs = std::make_unique<MemoryFileSystem>();
      fs->AddFile("T:\\src\\a.mp3", "x");
      // Fails the listing of the start folder itself, so the walk ends there.
      fs->FailOn(MemoryFileSystem::Op::kListFiles, "T:\\src");
      return std::unique_ptr<FileSystem>(std::move(fs));
    });
    const DriveMap drives("T=/srv/music");
    pane.SetDrives(&drives);
    pane.show();
    QSignalSpy shown(&pane, &PreviewPane::previewShown);
    pane.SetJob(Job(QStringLiteral("src"), QStringLiteral("<NAME>")));
    QVERIFY(shown.wait(5000));
    // Takes the last line, because the error report follows whatever lines the walk gave. The map
    // turns T:\src into /srv/music/src.
    QCOMPARE(Text(pane).section(QLatin1Char('\n'), -1),
             QStringLiteral("/srv/music/src: File access denied."));
  }

  void aHiddenPaneWaitsUntilShown() {
    PreviewPane pane(Files());
    QSignalSpy shown(&pane, &PreviewPane::previewShown);
    pane.SetJob(Job(QStringLiteral("src"), QStringLiteral("<NAME>")));
    // Twice the pause is long enough for a visible pane to have started its preview.
    QTest::qWait(2 * PreviewPane::kPauseMs);
    QCOMPARE(shown.count(), 0);
    // Showing the pane must be enough to start the waiting job; SetJob is not called again.
    pane.show();
    QVERIFY(shown.wait(5000));
    QCOMPARE(Text(pane), QStringLiteral("a\nb c"));
  }
};

}  // namespace catalix

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT is included below.
QTEST_MAIN(catalix::PreviewPaneTest)
#include "preview_pane_test.moc"
