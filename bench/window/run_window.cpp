// A run started from the window, timed, with the event loop's longest stall
// while it goes on. Run through bench/window-run.
//
//   window_run PROJECT ROUNDS
//
// Each round: a fresh window loads PROJECT, the start button is pressed, and
// the run is timed from the press until the window has the result. A 1 ms
// timer ticks on the interface thread meanwhile; the longest gap between two
// ticks is the stall. Prints one line per round: "seconds stall_ms".
#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "stall_meter.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Catalix"));
  QApplication::setOrganizationName(QStringLiteral("Catalix-bench"));
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_run PROJECT ROUNDS\n");
    return 64;
  }
  const QString project = QString::fromLocal8Bit(argv[1]);
  const int rounds = std::max(1, std::atoi(argv[2]));
  for (int round = 0; round < rounds; ++round) {
    catalix::TForm1 window;
    window.show();
    if (!window.LoadProjectFile(project)) return 1;
    QApplication::processEvents();

    StallMeter meter;
    bool done = false;
    QString error;
    QObject::connect(&window, &catalix::TForm1::runFinished,
                     [&](const QString& e, bool) { done = true, error = e; });
    meter.Start();
    window.findChild<QAbstractButton*>(QStringLiteral("start"))->click();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 end = meter.Elapsed();
    const double stall_ms = meter.Stop();
    if (!error.isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    std::printf("%.4f %.1f\n", end / 1e9, stall_ms);
    std::fflush(stdout);
  }
  return 0;
}
