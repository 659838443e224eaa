// StatusLine on a window of its own: what it says while and after a run,
// and what its buttons open.
#include "ui/status_line.h"
#include "ui/language.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QMainWindow>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

namespace catalix {

class StatusLineTest : public QObject {
  Q_OBJECT

 private:
  struct Window {
    QMainWindow main;
    QList<QUrl> opened;
    bool opens = true;
    StatusLine* line = new StatusLine(main.statusBar(), [this](const QUrl& url) {
      opened << url;
      return opens;
    });

    // The whole text (the label shows it cut to its width).
    QString Text() { return Label()->accessibleName(); }
    QLabel* Label() { return main.findChild<QLabel*>(QStringLiteral("statusText")); }
    QToolButton* Button(const char* name) {
      return main.findChild<QToolButton*>(QLatin1String(name));
    }
  };

  QTemporaryDir tmp_;

 private slots:
  // Russian unless a test asks for English.
  void init() { ShowLanguage(Language::kRussian); }

  // The folder of the entry at hand: the caption up to its last "\", a
  // drive's root with its "\".
  void progressShowsTheFolder_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("deep") << QStringLiteral("T:\\music\\rock\\a.mp3")
                          << QStringLiteral("T:\\music\\rock");
    QTest::newRow("drive root") << QStringLiteral("T:\\a.mp3") << QStringLiteral("T:\\");
    QTest::newRow("no separator") << QStringLiteral("Done") << QStringLiteral("Done");
  }
  void progressShowsTheFolder() {
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    Window w;
    w.line->RunStarted(QString());
    QCOMPARE(w.Text(), QStringLiteral("Записано строк: 0  0 в секунду  "));
    w.line->Progress(caption, 7);
    // The entries, the entries per second so far, the folder.
    QVERIFY2(QRegularExpression(QStringLiteral("^Записано строк: 7  \\d+ в секунду  ") +
                                QRegularExpression::escape(shown) + QLatin1Char('$'))
                 .match(w.Text())
                 .hasMatch(),
             qPrintable(w.Text()));
  }

  // The Stop button is there while a run goes on and asks for the stop.
  void stopDuringARunOnly() {
    Window w;
    QToolButton* stop = w.Button("stopButton");
    QVERIFY(stop->isHidden());
    w.line->SetBusy(true);
    QVERIFY(!stop->isHidden());
    QSignalSpy asked(w.line, &StatusLine::stopRequested);
    stop->click();
    QCOMPARE(asked.count(), 1);
    w.line->SetBusy(false);
    QVERIFY(stop->isHidden());
  }

  // After a normal end the counts, the inexact names and the lists left out;
  // the open buttons only for a list that exists, each opening its target.
  void endOfARun() {
    const QString list = tmp_.filePath(QStringLiteral("list.txt"));
    Window w;
    ShowLanguage(Language::kEnglish);
    w.line->Retranslate();
    w.line->RunStarted(list);
    RunSummary s;
    s.files = 3;
    s.folders = 2;
    s.lists = 1;
    s.inexact_names = 1;
    s.skipped_lists = {{"T:\\a\\index.html", "A symbolic link, not a regular file"}};
    w.line->RunEnded(QString(), false, s);
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^3 files, 2 folders, 1 list, \\d+\\.\\d s; 1 name written "
                                "inexactly; 1 list skipped$"))
                 .match(w.Text())
                 .hasMatch(),
             qPrintable(w.Text()));
    QVERIFY(w.Button("openListButton")->isHidden());  // no such file yet

    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    w.line->RunStarted(list);
    w.line->RunEnded(QString(), false, RunSummary{});
    QCOMPARE(w.Button("openListButton")->toolTip(), QStringLiteral("Open list"));
    w.Button("openListButton")->click();
    w.Button("showFolderButton")->click();
    QCOMPARE(w.opened, (QList<QUrl>{QUrl::fromLocalFile(list), QUrl::fromLocalFile(tmp_.path())}));
  }

  // Entries passed over or written inexactly are offered behind a button,
  // all of them with their reasons, by their host paths.
  void passedOverEntriesAreOfferedWhole() {
    Window w;
    ShowLanguage(Language::kEnglish);
    w.line->Retranslate();
    w.line->SetPathText([](const std::string& path) {
      return QStringLiteral("/host/") + QString::fromStdString(path.substr(3));
    });
    w.line->RunStarted(QString());
    RunSummary s;
    for (int i = 0; i < 30; ++i)
      s.passed_over.push_back({"T:\\link" + std::to_string(i), PassedOverReason::kFolderLink, {}});
    s.passed_over.push_back(
        {"T:\\locked", PassedOverReason::kUnreadableFolder, "File access denied"});
    w.line->RunEnded(QString(), false, s);
    QToolButton* button = w.Button("passedOverButton");
    QVERIFY(!button->isHidden());
    QCOMPARE(button->text(), QStringLiteral("31 passed over or inexact"));
    button->click();
    auto* box = w.main.findChild<QMessageBox*>(QStringLiteral("passedOverBox"));
    QVERIFY(box);
    const QStringList lines = box->detailedText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 31);
    QCOMPARE(lines[0], QStringLiteral("/host/link0: a link to a folder, not walked"));
    QCOMPARE(lines[30],
             QStringLiteral("/host/locked: folder passed over, it cannot be read: File access denied."));
    box->close();
    w.line->RunStarted(QString());
    QVERIFY(button->isHidden());
  }

  // A failure shows its first line, a cancel that it stopped.
  void failureAndCancel() {
    Window w;
    w.line->RunStarted(QString());
    w.line->RunEnded(QStringLiteral("Disk full.\nlist T:\\l.txt left as it was"), false,
                     RunSummary{});
    QCOMPARE(w.Text(), QStringLiteral("Ошибка: Disk full.; списки, не записанные целиком, "
                                      "остались как были"));
    QVERIFY(w.Label()->toolTip().endsWith(QStringLiteral("list T:\\l.txt left as it was")));
    w.line->RunStarted(QString());
    w.line->RunEnded(QString(), true, RunSummary{});
    QCOMPARE(w.Text(), QStringLiteral("Остановлено; списки, не записанные целиком, остались как были"));

    // Lists left out: the run ended, its counts stay beside them.
    RunSummary s;
    s.files = 3;
    s.lists = 1;
    s.skipped_lists = {{"T:\\a\\index.html", "A symbolic link, not a regular file"}};
    w.line->RunStarted(QString());
    w.line->RunEnded(QStringLiteral("Lists left out, each as it was before the run:\n..."), false, s);
    QVERIFY2(w.Text().startsWith(QStringLiteral("3 ")), qPrintable(w.Text()));
    QVERIFY(w.Text().contains(QStringLiteral("1 ")));
  }

  // During a run a busy bar, the entries, the rate and the folder at hand;
  // a line too long for the window is cut with "..." and whole in its
  // tooltip.
  void progressAndElision() {
    Window w;
    ShowLanguage(Language::kEnglish);
    w.main.resize(400, 270);
    w.main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.main));
    auto* bar = w.main.findChild<QProgressBar*>(QStringLiteral("runProgress"));
    QVERIFY(bar && bar->isHidden());
    w.line->SetBusy(true);
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->maximum(), 0);  // busy, no share known
    w.line->RunStarted(QString());
    w.line->Progress(QStringLiteral("Z:\\music\\a.mp3"), 120);
    QVERIFY2(QRegularExpression(QStringLiteral("^120 entries written  \\d+ per second  Z:\\\\music$"))
                 .match(w.Text())
                 .hasMatch(),
             qPrintable(w.Text()));
    w.line->SetBusy(false);
    QVERIFY(bar->isHidden());
    const QString folder = QStringLiteral("Z:\\") + QString(60, QLatin1Char('x'));
    w.line->Progress(folder + QStringLiteral("\\name"), 5);
    QTRY_VERIFY(w.Label()->text().endsWith(QChar(0x2026)));
    QVERIFY(w.Label()->fontMetrics().horizontalAdvance(w.Label()->text()) <= w.Label()->width());
    QVERIFY(w.Label()->toolTip().endsWith(folder));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::StatusLineTest)
#include "status_line_test.moc"
