// PreviewDock in a window of its own: the eye button, the room the preview
// gets below the pages, and one read of the job for a burst of changes.
#include "ui/preview_dock.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "testing/window_test_support.h"
#include "ui/language.h"

namespace catalix {

class PreviewDockTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir tmp_;
  const std::string code_page_ = "WINDOWS-1251";

  // A window of pages (at least 150 pixels high) and the dock below them;
  // the job read counts its reads.
  struct Fixture {
    Fixture(const QTemporaryDir& tmp, const std::string& code_page) {
      pages->setMinimumHeight(150);
      panes->addWidget(pages);
      window.setCentralWidget(panes);
      button->setCheckable(true);
      auto* pane = new PreviewPane(
          PreviewPane::PosixFiles(DriveMap("T=" + tmp.path().toStdString())), panes);
      dock = new PreviewDock(window, *panes, *pages, *button, pane, [this, code_page] {
        ++reads;
        TJobSettings job;
        job.startfrom = "T:";
        job.singlename = "T:\\list.txt";
        job.filebox1 = {"<NAME>"};
        job.codepage = code_page;
        return job;
      });
    }

    QMainWindow window;
    QSplitter* panes = new QSplitter(Qt::Vertical);
    QWidget* pages = new QWidget;
    QToolButton* button = new QToolButton(&window);
    PreviewDock* dock = nullptr;
    int reads = 0;
  };

 private slots:
  void initTestCase() { PrepareWindowTest(tmp_); }
  void init() {
    QSettings().clear();
    RememberLanguage(Language::kRussian);
  }

  // Off at first; the button shows it, makes a low window taller and is
  // remembered for the next start; pressed again it hides it.
  void theButtonShowsAndHides() {
    {
      Fixture f(tmp_, code_page_);
      f.window.resize(400, 270);
      f.window.show();
      PreviewPane& pane = f.dock->pane();
      QVERIFY(!f.button->isChecked());
      QVERIFY(pane.isHidden());
      f.button->click();
      QVERIFY(pane.isVisible());
      QCOMPARE(f.window.height(), 470);
      QVERIFY(QSettings().value(QStringLiteral("window/preview")).toBool());
      f.button->click();
      QVERIFY(pane.isHidden());
      QCOMPARE(f.window.height(), 470);
      f.button->click();
      QCOMPARE(f.window.height(), 470);  // tall enough now
    }
    Fixture again(tmp_, code_page_);
    QVERIFY(again.button->isChecked());
    QVERIFY(!again.dock->pane().isHidden());
  }

  // The pages keep their minimum height; the preview keeps the height it
  // was dragged to while there is room, and gets what is left when there is
  // less.
  void thePagesKeepTheirRoom() {
    Fixture f(tmp_, code_page_);
    f.window.resize(400, 600);
    f.window.show();
    f.button->click();
    QTRY_COMPARE(f.panes->sizes().value(1), 200);
    const int total = f.panes->height() - f.panes->handleWidth();
    f.panes->setSizes({total - 120, 120});
    emit f.panes->splitterMoved(total - 120, 1);
    f.window.resize(400, 700);
    QTRY_COMPARE(f.panes->sizes().value(1), 120);
    f.window.resize(400, 120);
    QTRY_COMPARE(f.panes->sizes().value(0), 150);
    QCOMPARE(f.panes->sizes().value(1), f.panes->height() - f.panes->handleWidth() - 150);
    QVERIFY(f.panes->sizes().value(1) < 120);
  }

  // A burst of changes reads the job once, when the burst is over, and the
  // preview shows it.
  void aBurstReadsTheJobOnce() {
    QFile file(tmp_.filePath(QStringLiteral("a.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Fixture f(tmp_, code_page_);
    f.window.show();
    f.button->click();
    QSignalSpy shown(&f.dock->pane(), &PreviewPane::previewShown);
    QTRY_COMPARE(f.reads, 1);  // showing it previews the job
    QVERIFY(shown.wait(5000));
    for (int i = 0; i < 3; ++i) f.dock->Schedule();
    QCOMPARE(f.reads, 1);
    QTRY_COMPARE(f.reads, 2);
    QVERIFY(shown.wait(5000));
    QCOMPARE(f.dock->pane().findChild<QPlainTextEdit*>(QStringLiteral("preview"))->toPlainText(),
             QStringLiteral("a"));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::PreviewDockTest)
#include "preview_dock_test.moc"
