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
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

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

    QElapsedTimer clock;
    qint64 last = 0, stall = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      stall = std::max(stall, now - last);
      last = now;
    });
    bool done = false;
    QString error;
    QObject::connect(&window, &catalix::TForm1::runFinished,
                     [&](const QString& e, bool) { done = true, error = e; });
    clock.start();
    tick.start();
    window.findChild<QAbstractButton*>(QStringLiteral("start"))->click();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 end = clock.nsecsElapsed();
    tick.stop();
    stall = std::max(stall, end - last);
    if (!error.isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    std::printf("%.4f %.1f\n", end / 1e9, stall / 1e6);
    std::fflush(stdout);
  }
  return 0;
}
