// StatusLine on a window of its own: what it says while and after a run,
// and what its buttons open.
#include "ui/status_line.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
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

    QString Text() { return main.findChild<QLabel*>(QStringLiteral("statusText"))->text(); }
    QToolButton* Button(const char* name) {
      return main.findChild<QToolButton*>(QLatin1String(name));
    }
  };

  QTemporaryDir tmp_;

 private slots:
  // The folder of the entry at hand: the caption up to its last "\", a
  // drive's root with its "\".
  void progressShowsTheFolder_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("deep") << QStringLiteral("T:\\music\\rock\\a.mp3")
                          << QStringLiteral("Записано строк: 7  T:\\music\\rock");
    QTest::newRow("drive root") << QStringLiteral("T:\\a.mp3")
                                << QStringLiteral("Записано строк: 7  T:\\");
    QTest::newRow("no separator") << QStringLiteral("Done")
                                  << QStringLiteral("Записано строк: 7  Done");
  }
  void progressShowsTheFolder() {
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    Window w;
    w.line->RunStarted(QString());
    QCOMPARE(w.Text(), QStringLiteral("Записано строк: 0  "));
    w.line->Progress(caption, 7);
    QCOMPARE(w.Text(), shown);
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
    w.line->SetEnglish(true);
    w.line->RunStarted(list);
    RunSummary s;
    s.files = 3;
    s.folders = 2;
    s.lists = 1;
    s.inexact_names = 1;
    s.skipped_lists = {"T:\\a\\index.html: A symbolic link, not a regular file"};
    w.line->RunEnded(QString(), false, s);
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^3 files, 2 folders, 1 list, \\d+\\.\\d s; 1 name written "
                                "inexactly; 1 lists skipped$"))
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

  // A failure shows its first line, a cancel that it stopped.
  void failureAndCancel() {
    Window w;
    w.line->RunStarted(QString());
    w.line->RunEnded(QStringLiteral("Disk full.\nlist T:\\l.txt left as it was"), false,
                     RunSummary{});
    QCOMPARE(w.Text(), QStringLiteral("Ошибка: Disk full."));
    w.line->RunStarted(QString());
    w.line->RunEnded(QString(), true, RunSummary{});
    QCOMPARE(w.Text(), QStringLiteral("Остановлено; в списках остались записанные строки"));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::StatusLineTest)
#include "status_line_test.moc"
