// RunController: one run of the list generator off the interface thread. It
// owns the worker thread and turns the run's RunObserver calls into queued
// signals, so the window repaints and stays movable while a run goes on.
//
// Every signal is emitted on the thread the controller lives in, in the order
// busyChanged(true), progress..., captionChanged (normal end only),
// busyChanged(false), finished. The last progress of a run is always
// delivered before the end; in between, progress is thinned out to about 20
// signals a second, so that redrawing never slows the run.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "generator/run_observer.h"
#include "platform/code_page.h"
#include "platform/drive_map.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "settings/job_settings.h"

namespace catalix {

class RunController : public QObject {
  Q_OBJECT

 public:
  // `fs` must outlive the controller; the controller is the only user of `fs`
  // while a run goes on. A run converts by the code page its job names
  // (TJobSettings::codepage), and so do the texts it reports. With `drives`,
  // the progress shows host paths (`drives` must outlive the controller).
  // With `threads` (file systems over the files of `fs`) a run reads the tree
  // ahead on threads of its own; without, one directory after another.
  explicit RunController(FileSystem& fs, const DriveMap* drives = nullptr,
                         FileSystemFactory threads = nullptr, QObject* parent = nullptr);
  // Cancels a run that is still going and waits for it to end.
  ~RunController() override;

  // Starts RunJob on a worker thread with a copy of `settings`; its texts
  // are converted by the job's code page (TJobSettings::codepage) from now
  // on. REQUIRES: !IsRunning() and CheckStart(settings) is empty.
  void Start(const TJobSettings& settings);
  // Asks the run to stop after the entry at hand (or the MiB being read); the
  // list being written is left as it was. Does nothing when no run goes on.
  void Cancel();
  // Blocks until the worker has ended (finished() is still delivered by the
  // event loop afterwards).
  void Wait();
  // True from Start() until finished() has been emitted.
  bool IsRunning() const;
  // What the last run made, once finished() reported a normal end; empty
  // counts after a failure or a cancel.
  const RunSummary& summary() const { return summary_; }
  // The drive path `path` (an engine text) as the user knows it: its host
  // path, a control character in a name shown as "?".
  QString HostPathText(const std::string& path) const;

 signals:
  void busyChanged(bool busy);
  // The caption for the entry at hand (through ProgressCaption), at most
  // about 20 times a second.
  void progress(const QString& caption, qint64 entries);
  // kDoneCaption at a normal end.
  void captionChanged(const QString& caption);
  // The run is over: `error` is the error report (ErrorReport of the
  // failure, and a line for the list it left as it was), after a normal end
  // the report of the lists left out, or empty;
  // `cancelled` when it stopped on Cancel().
  void finished(const QString& error, bool cancelled);

 private:
  class Observer;

  // The interface thread's converter of the code page of the run started
  // last (the locale's before the first).
  const CodePage& JobCodePage() const;
  // Job code page bytes as text.
  QString Text(const std::string& bytes) const;
  // The text of the run's end: the report `error` of its failure with a line
  // for each list it `left` as it was, or after a normal end the report of
  // the lists left out; every list and path named as the user knows it.
  QString ReportText(const PathReport& error, const std::vector<std::string>& left) const;
  // The caption of the progress text `bytes` (a drive path).
  QString ProgressText(const std::string& bytes) const;

  FileSystem& fs_;
  const FileSystemFactory threads_;
  std::string codepage_;  // the code page of the run started last
  const DriveMap* drives_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  bool running_ = false;
  RunSummary summary_;
};

}  // namespace catalix
