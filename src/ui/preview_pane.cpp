/*
 * Runs previews of a job on a worker thread and shows the latest result as text. SetJob keeps the
 * newest job and starts a pause; Submit then hands it to Work under mutex_ with a new generation
 * number. Work runs it without the lock and signals the result back to the pane's thread, where
 * Show drops it if a newer job has come up, and Render turns it into lines. Render works from the
 * kept result, so a change of language or of the blanks box needs no new run.
 */
#include "ui/preview_pane.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "platform/errors.h"
#include "platform/host_path.h"
#include "platform/posix_file_system.h"
#include "ui/captions.h"

namespace catalix {

namespace {

// Blanks and tabs as signs that can be seen.
const QChar kBlankSign(0x00B7);  // "·"
const QChar kTabSign(0x2192);    // "→"

}  // namespace

void PreviewPane::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    blanks_->setText(text::PreviewBlanksCaption());
    Render();
  }
  QWidget::changeEvent(event);
}

PreviewPane::PreviewPane(JobFileSystemFactory make_fs, QWidget* parent)
    : QWidget(parent),
      text_(new QPlainTextEdit(this)),
      blanks_(new QCheckBox(text::PreviewBlanksCaption(), this)),
      pause_(new QTimer(this)) {
  // The queued connection to Show copies its arguments through the meta-type system, which has to
  // know PreviewResult.
  qRegisterMetaType<PreviewResult>();

  text_->setObjectName(QStringLiteral("preview"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Columns and indentation show only in a font of fixed pitch. Without a
  // desktop's settings (the offscreen platform, a bare X server) the system's
  // fixed font can come out proportional; then the fixed fonts that setup
  // installs are asked for by name.
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // QFontInfo tells about the font really found, whereas QFont only repeats what was asked for.
  if (!QFontInfo(mono).fixedPitch()) {
    mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("monospace")});
    mono.setStyleHint(QFont::TypeWriter);
  }
  text_->setFont(mono);
  blanks_->setObjectName(QStringLiteral("previewBlanks"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  layout->addWidget(blanks_);

  pause_->setSingleShot(true);
  pause_->setInterval(kPauseMs);
  connect(pause_, &QTimer::timeout, this, &PreviewPane::Submit);
  connect(blanks_, &QCheckBox::toggled, this, &PreviewPane::Render);
  // resultReady is emitted on the worker thread; queued, Show runs on the pane's own thread, the
  // only one that may touch widgets.
  connect(this, &PreviewPane::resultReady, this, &PreviewPane::Show, Qt::QueuedConnection);

  // Started last, when the widgets and connections it reports to exist.
  worker_ =
      std::thread([this, make_fs = std::move(make_fs)]() mutable { Work(std::move(make_fs)); });
}

// stop_ is set under the mutex so that the worker cannot miss it between its check and its wait.
// cancel_ asks a running preview to end early, since join blocks until Work has returned.
PreviewPane::~PreviewPane() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    cancel_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

PreviewPane::JobFileSystemFactory PreviewPane::PosixFiles(DriveMap drives) {
  return [drives = std::move(drives)](const std::string& codepage) {
    auto posix = std::make_unique<PosixFileSystem>(drives, CodePage::ForJob(codepage));
    // `host` does not own the file system. It stays valid when the unique_ptr moves into Files,
    // but only as long as that file system lives, so the two are kept and dropped together.
    FileSystemFactory threads = [host = posix.get()]() -> std::unique_ptr<FileSystem> {
      return host->ForAnotherThread();
    };
    return Files(std::move(posix), std::move(threads));
  };
}

// Each call restarts a running pause, so a burst of changes leads to one Submit after the last.
// While the pane is hidden the job only waits; showEvent starts its pause.
void PreviewPane::SetJob(const TJobSettings& settings) {
  job_ = settings;
  job_waiting_ = true;
  cancel_ = true;  // whatever runs now is out of date
  if (isVisible()) pause_->start();
}

void PreviewPane::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (job_waiting_ && !pause_->isActive()) pause_->start();
}

void PreviewPane::Submit() {
  job_waiting_ = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Overwrites a job not yet taken up. If generation 4 is running and two more jobs are
    // submitted, 5 never runs, 6 is next, and the result of 4 is dropped in Show.
    pending_ = job_;
    ++generation_;
    submitted_codepage_ = job_.codepage;
    // Set again although SetJob has done so: the worker may have cleared it meanwhile on taking up
    // an earlier job.
    cancel_ = true;
  }
  wake_.notify_one();
}

void PreviewPane::Work(JobFileSystemFactory make_fs) {
  Files files;
  std::optional<std::string> made_for;  // the code page the files name in
  PathReport fs_error;                  // why there is no file system to preview with
  const auto make = [&](const std::string& codepage) {
    files = Files();
    fs_error = {};
    // Noted before the attempt, so a failure counts as made: jobs with the same code page repeat
    // fs_error without another try, until the code page changes.
    made_for = codepage;
    try {
      files = make_fs(codepage);
    } catch (const std::exception& e) {
      fs_error = ReportOf(e);
    }
  };
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || pending_; });
    if (stop_) return;
    const TJobSettings job = std::move(*pending_);
    pending_.reset();
    // Read under the same lock as the job, so that number and job belong together. cancel_ is
    // cleared here too, before a later Submit can set it.
    const quint64 generation = generation_;
    cancel_ = false;
    lock.unlock();
    if (made_for != job.codepage) make(job.codepage);
    PreviewResult result;
    if (files.fs) {
      result = RunPreview(job, *files.fs, files.another, cancel_);
    } else {
      result.end = PreviewEnd::kFailed;
      result.error = fs_error;
    }
    emit resultReady(generation, result);
    lock.lock();
  }
}

void PreviewPane::Show(quint64 generation, const PreviewResult& result) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation != generation_) return;  // a newer job is on its way
  }
  // Between SetJob and Submit the generation is still the old one, so the check above would let an
  // outdated result through.
  if (job_waiting_) return;  // the newer job waits out its pause
  shown_ = result;
  shown_codepage_ = submitted_codepage_;
  Render();
  emit previewShown();
}

void PreviewPane::Render() {
  if (!shown_) return;
  const PreviewResult& r = *shown_;
  const CodePage& code_page = ThreadCodePage(shown_codepage_);
  auto shown = [this](QString line) {
    // Changes only the displayed copy. Messages of a refused job and the closing remark do not
    // pass through here and keep their blanks.
    if (blanks_->isChecked()) line.replace(QChar(u' '), kBlankSign).replace(QChar(u'\t'), kTabSign);
    return line;
  };
  auto text = [&code_page, &shown](const std::string& bytes) {
    return shown(QString::fromStdString(code_page.ToUtf8(bytes)));
  };

  QStringList lines;
  if (r.end == PreviewEnd::kRefused) {
    for (const StartProblem problem : r.check_problems) lines << text::StartProblemMessage(problem);
  } else {
    for (const std::string& line : r.lines) lines << text(line);
    // The lines made before the failure stay, and the error follows them.
    if (r.end == PreviewEnd::kFailed)
      lines << shown(QString::fromStdString(ReportWithHostPath(drives_, code_page, r.error)));
    // The remark after the lines stands on a last line of its own.
    QString remark;
    if (r.end == PreviewEnd::kLineLimit)
      remark = r.start_directory_list ? text::PreviewStartListLineLimit(r.lines.size())
                                      : text::PreviewLineLimit(r.lines.size());
    else if (r.end == PreviewEnd::kTimeLimit)
      remark = text::PreviewTimeLimit();
    else if (r.end == PreviewEnd::kCancelled)
      remark = text::PreviewCancelled();
    // The line limit has a wording of its own for the start list; other remarks get it appended
    // after "; ".
    if (r.start_directory_list && r.end != PreviewEnd::kLineLimit)
      remark = remark.isEmpty() ? text::PreviewStartList()
                                : remark + QStringLiteral("; ") + text::PreviewStartList();
    if (!remark.isEmpty()) lines << QStringLiteral("... ") + remark;
  }
  // A new text keeps the place the user scrolled to.
  const int top = text_->verticalScrollBar()->value();
  const int left = text_->horizontalScrollBar()->value();
  text_->setPlainText(lines.join(QLatin1Char('\n')));
  // setPlainText scrolls back to the start, so the values read before it are set again; QScrollBar
  // limits them to the range of a shorter text.
  text_->verticalScrollBar()->setValue(top);
  text_->horizontalScrollBar()->setValue(left);
}

}  // namespace catalix
