// The event loop's longest stall while the preview pane works on a large
// tree (mapped as drive T). Run through bench/preview/run.
//
//   preview_stall TREE [ROUNDS]
//
// A 1 ms timer ticks on the interface thread; the longest gap between two
// ticks, from the job being set until its preview is shown, is the stall.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/code_page.h"
#include "stall_meter.h"
#include "ui/preview_pane.h"

namespace {

using catalix::TJobSettings;

struct Scenario {
  const char* name;
  std::function<void(TJobSettings&)> job;
  int edits;  // jobs set 60 ms apart before the last one (typing)
};

struct Figures {
  double stall_ms;
  double preview_ms;  // from the last job set to its preview shown, the pause included
  QString remark;     // the last line shown
};

Figures Measure(catalix::PreviewPane& pane, const Scenario& scenario) {
  TJobSettings job;
  job.startfrom = "T:";
  job.singlename = "T:\\wide.txt";
  job.subdir = true;
  job.filebox1 = {"<DRIVE>:<PATH>\\<NAME>.<EXT> <SIZE> <DATE> <TIME>"};
  scenario.job(job);

  StallMeter meter;
  int shown = 0;
  const QMetaObject::Connection counting =
      QObject::connect(&pane, &catalix::PreviewPane::previewShown, [&shown] { ++shown; });
  meter.Start();
  for (int i = 0; i < scenario.edits; ++i) {
    TJobSettings draft = job;
    draft.filebox1.front() += std::string(static_cast<size_t>(i), '.');
    pane.SetJob(draft);
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  const qint64 set_at = meter.Elapsed();
  pane.SetJob(job);
  while (shown == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const qint64 shown_at = meter.Elapsed();
  const double stall_ms = meter.Stop();
  QObject::disconnect(counting);

  const QString text = pane.findChild<QPlainTextEdit*>(QStringLiteral("preview"))->toPlainText();
  return {stall_ms, (shown_at - set_at) / 1e6, text.section(QLatin1Char('\n'), -1)};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: preview_stall TREE [ROUNDS]\n");
    return 64;
  }
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
  catalix::PreviewPane pane(
      catalix::PreviewPane::PosixFiles(catalix::DriveMap(std::string("T=") + argv[1])));
  pane.resize(800, 600);
  pane.show();

  const Scenario scenarios[] = {
      {"200 lines of every file", [](TJobSettings&) {}, 0},
      {"a rare mask (*.Md)", [](TJobSettings& s) { s.mask1box = {"*.Md"}; }, 0},
      {"every file read (CUTTEXT)",
       [](TJobSettings& s) {
         s.filebox1 = {"<NAME> <CUTTEXT>"};
         s.cutstart = "@@";
         s.cutend = "@@";
       },
       0},
      {"no file matches: all 1000 directories", [](TJobSettings& s) { s.mask1box = {"*.none"}; },
       0},
      {"typing: 30 edits, 60 ms apart", [](TJobSettings& s) { s.mask1box = {"*.Md"}; }, 30},
  };
  std::printf("%-40s %12s %12s %12s  %s\n", "scenario", "stall med", "stall max", "preview med",
              "last line");
  for (const Scenario& scenario : scenarios) {
    std::vector<double> stalls, previews;
    QString remark;
    for (int r = 0; r < rounds; ++r) {
      const Figures f = Measure(pane, scenario);
      stalls.push_back(f.stall_ms);
      previews.push_back(f.preview_ms);
      remark = f.remark;
    }
    std::sort(stalls.begin(), stalls.end());
    std::sort(previews.begin(), previews.end());
    std::printf("%-40s %9.1f ms %9.1f ms %9.1f ms  %s\n", scenario.name, stalls[stalls.size() / 2],
                stalls.back(), previews[previews.size() / 2], qPrintable(remark.left(60)));
  }
  return 0;
}
