#include <QtTest>

#include "ui/main_window.h"

namespace catalix {

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void captionAndMinimumSize() {
    TForm1 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Catalix v.4.1."));
    QCOMPARE(w.minimumSize(), QSize(400, 270));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::MainWindowTest)
#include "main_window_test.moc"
