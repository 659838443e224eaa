// StallMeter: the event loop's longest stall, for the benchmark programs.
// From Start() a 1 ms timer ticks on the interface thread; the longest gap
// between two ticks, or from the last tick to Stop(), is the stall.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

class StallMeter {
 public:
  StallMeter() {
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(1);
    QObject::connect(&tick_, &QTimer::timeout, [this] { Note(); });
  }

  void Start() {
    clock_.start();
    last_ = stall_ = 0;
    tick_.start();
  }
  // Nanoseconds since Start().
  qint64 Elapsed() const { return clock_.nsecsElapsed(); }
  // Stops the timer; the longest stall in milliseconds.
  double Stop() {
    Note();
    tick_.stop();
    return stall_ / 1e6;
  }

 private:
  void Note() {
    const qint64 now = clock_.nsecsElapsed();
    stall_ = std::max(stall_, now - last_);
    last_ = now;
  }

  QElapsedTimer clock_;
  QTimer tick_;
  qint64 last_ = 0;
  qint64 stall_ = 0;
};
