#include "ui/run_controller.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "generator/list_run.h"
#include "generator/progress_display.h"
#include "generator/run_observer.h"
#include "generator/run_stack.h"
#include "platform/errors.h"
#include "platform/host_name.h"
#include "platform/host_path.h"

namespace catalix {

namespace {

// Least time between two progress signals: about 20 a second.
constexpr std::chrono::milliseconds kProgressInterval(50);

}  // namespace

// Runs on the worker thread. Everything it reports is posted to the
// controller's thread as bytes of the job code page and converted there.
class RunController::Observer : public RunObserver {
 public:
  explicit Observer(RunController& controller) : controller_(controller) {}

  void BusyChanged(bool busy) override {
    if (!busy) FlushProgress();
    Post([busy](RunController& c) { emit c.busyChanged(busy); });
  }

  // Sends the caption at once when the last signal is old enough; otherwise
  // keeps the text so that FlushProgress can send it later.
  void Progress(std::string_view text, int64_t entries) override {
    pending_.assign(text);
    pending_entries_ = entries;
    const auto now = std::chrono::steady_clock::now();
    if (has_sent_ && now - last_sent_ < kProgressInterval) {
      has_pending_ = true;
      return;
    }
    has_sent_ = true;
    last_sent_ = now;
    SendProgress();
  }

  void CaptionChanged(std::string_view caption) override {
    FlushProgress();
    Post(
        [bytes = std::string(caption)](RunController& c) { emit c.captionChanged(c.Text(bytes)); });
  }

  bool CancelRequested() override { return controller_.cancel_.load(std::memory_order_relaxed); }
  void Finished(const RunSummary& summary) override {
    Post([summary](RunController& c) { c.summary_ = summary; });
  }
  void ListLeft(std::string_view list) override { left_.emplace_back(list); }

  // The lists the failure left as they were.
  const std::vector<std::string>& left() const { return left_; }

  // Sends the progress that was held back, if any.
  void FlushProgress() {
    if (has_pending_) SendProgress();
  }

  // Posts `emit_on(controller)` to the controller's thread.
  template <typename Emit>
  void Post(Emit emit_on) {
    RunController* c = &controller_;
    QMetaObject::invokeMethod(
        c, [c, emit_on]() { emit_on(*c); }, Qt::QueuedConnection);
  }

 private:
  void SendProgress() {
    has_pending_ = false;
    const qint64 entries = pending_entries_;
    Post([bytes = pending_, entries](RunController& c) {
      emit c.progress(c.ProgressText(bytes), entries);
    });
  }

  RunController& controller_;
  std::string pending_;  // the last progress text
  int64_t pending_entries_ = 0;
  bool has_pending_ = false;  // pending_ has not been sent
  bool has_sent_ = false;
  std::chrono::steady_clock::time_point last_sent_{};
  std::vector<std::string> left_;  // the lists left as they were
};

RunController::RunController(FileSystem& fs, const DriveMap* drives, FileSystemFactory threads,
                             QObject* parent)
    : QObject(parent), fs_(fs), threads_(std::move(threads)), drives_(drives) {}

RunController::~RunController() {
  Cancel();
  Wait();
}

void RunController::Start(const TJobSettings& settings) {
  Wait();  // the thread of an earlier run has posted its end already
  codepage_ = settings.codepage;
  cancel_ = false;
  running_ = true;
  summary_ = RunSummary();
  worker_ = std::thread([this, settings]() {
    Observer observer(*this);
    PathReport error;
    bool cancelled = false;
    std::optional<RunPlan> plan;
    std::optional<RunStack> stack;  // goes before the plan it was made for
    try {
      plan = PlanRun(settings);
      RunJob(*plan, stack.emplace(*plan, fs_, threads_, kAutoJobs).io(), observer);
    } catch (const RunCancelled&) {
      cancelled = true;
    } catch (const std::exception& e) {
      error = stack ? stack->FailureReport(e) : ReportOf(e);
    }
    observer.FlushProgress();
    observer.Post([error, left = observer.left(), cancelled](RunController& c) {
      c.running_ = false;
      emit c.finished(c.ReportText(error, left), cancelled);
    });
  });
}

void RunController::Cancel() {
  if (worker_.joinable()) cancel_ = true;
}

void RunController::Wait() {
  if (worker_.joinable()) worker_.join();
}

bool RunController::IsRunning() const { return running_; }

const CodePage& RunController::JobCodePage() const { return ThreadCodePage(codepage_); }

QString RunController::Text(const std::string& bytes) const {
  return QString::fromStdString(EngineTextToUtf8(JobCodePage(), bytes));
}

QString RunController::ReportText(const PathReport& error,
                                  const std::vector<std::string>& left) const {
  const auto shown = [this](const PathReport& report) {
    return QString::fromStdString(ReportWithHostPath(drives_, JobCodePage(), report));
  };
  QString text;
  if (!error.text.empty()) {
    text = shown(error);
    for (const std::string& list : left)
      text += QLatin1Char('\n') + QCoreApplication::translate("RunController", "%1 is left as it was.").arg(HostPathText(list));
  } else if (!summary_.skipped_lists.empty()) {
    text = QCoreApplication::translate("RunController",
                                      "Lists left out, each as it was before the run:");
    for (const LeftOutList& left_out : summary_.skipped_lists)
      text += QLatin1Char('\n') +
              shown({ErrorReport(left_out.list + ": " + left_out.reason), left_out.list, 0});
  }
  return text;
}

QString RunController::HostPathText(const std::string& path) const {
  QString host =
      drives_ ? QString::fromStdString(ShownAsHostPath(*drives_, JobCodePage(), path)) : Text(path);
  for (QChar& c : host)
    if (c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char('?');
  return host;
}

QString RunController::ProgressText(const std::string& bytes) const {
  if (!drives_) return Text(ProgressCaption(bytes));
  // The host path, cut at its start as ProgressCaption cuts.
  const QString host = QString::fromStdString(ShownAsHostPath(*drives_, JobCodePage(), bytes));
  constexpr qsizetype kWidth = 40;
  if (host.size() <= kWidth) return host;
  return QStringLiteral("...") + host.right(kWidth - 3);
}

}  // namespace catalix
