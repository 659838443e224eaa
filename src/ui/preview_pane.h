// PreviewPane: the live preview of the job being edited. It shows the first
// lines the job would write (RunPreview), follows every new job after a short
// pause, and runs the previews on a thread of its own, so the window never
// waits for a walk. A newer job cancels the preview that runs; only the
// newest job's result is shown.
//
// The text is the preview's lines joined by "\n" (bytes of the job code page
// the previewed job names, shown as text); a cut list ends in a remark line of its own
// ("... first 200 lines"), a list of one per directory in a remark that it
// is the start directory's; a failed walk shows the lines and then the error
// report; a job the start checks refuse shows their messages instead.
#pragma once

#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/code_page.h"
#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "preview/preview_run.h"
#include "settings/job_settings.h"

class QCheckBox;
class QPlainTextEdit;
class QTimer;

namespace catalix {

class PreviewPane : public QWidget {
  Q_OBJECT

 public:
  // What the previews read the tree through: the file system of the preview
  // thread and, when the tree may be read ahead, the maker of file systems
  // over the same files for the read-ahead's threads (none: one directory
  // after another). A file system alone is read without threads.
  struct Files {
    Files() = default;
    // Implicit: a factory may give a file system alone.
    Files(std::unique_ptr<FileSystem> files, FileSystemFactory threads = nullptr)
        : fs(std::move(files)), another(std::move(threads)) {}

    std::unique_ptr<FileSystem> fs;
    FileSystemFactory another;
  };
  // Makes the files that the previews read the tree through, their names in
  // the job code page `codepage` (TJobSettings::codepage, empty for the
  // locale's). It is called on the preview thread, which is then the only
  // user of what it makes, at first and again whenever a job names another
  // code page: the window's own file system is never shared with it.
  using JobFileSystemFactory = std::function<Files(const std::string& codepage)>;

  explicit PreviewPane(JobFileSystemFactory make_fs, QWidget* parent = nullptr);
  // Cancels the preview that runs and waits for its thread.
  ~PreviewPane() override;

  // A factory of PosixFileSystem over `drives`, read ahead on threads.
  static JobFileSystemFactory PosixFiles(DriveMap drives);

  // The drives by which a failure line shows the path it names as its host
  // path (none at first: the path is shown as the job names it).
  void SetDrives(const DriveMap* drives) { drives_ = drives; }

  // Previews `settings` once no newer job came for a short pause (about 250
  // ms); the preview that runs is cancelled at once. While the pane is
  // hidden nothing runs: the last job set is previewed when it is shown.
  void SetJob(const TJobSettings& settings);

  // The pause between the last SetJob and the start of its preview.
  static constexpr int kPauseMs = 250;

 signals:
  // The text of a new preview result was put into the pane.
  void previewShown();
  // From the preview thread to the pane: the result of job `generation`.
  void resultReady(quint64 generation, const catalix::PreviewResult& result);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Hands the job set last to the preview thread.
  void Submit();
  void Show(quint64 generation, const PreviewResult& result);
  void Render();
  void Work(JobFileSystemFactory make_fs);

  const DriveMap* drives_ = nullptr;
  QPlainTextEdit* text_;
  QCheckBox* blanks_;
  QTimer* pause_;
  TJobSettings job_;
  bool job_waiting_ = false;  // a job was set that has not been submitted
  std::optional<PreviewResult> shown_;
  std::string shown_codepage_;      // the code page of the job whose result is shown
  std::string submitted_codepage_;  // that of the job submitted last

  // Shared with the preview thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<TJobSettings> pending_;
  quint64 generation_ = 0;  // of the job submitted last
  bool stop_ = false;
  std::atomic<bool> cancel_{false};  // the running preview stops at its next entry
  std::thread worker_;
};

}  // namespace catalix

Q_DECLARE_METATYPE(catalix::PreviewResult)
