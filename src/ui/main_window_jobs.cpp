// TForm1's whole jobs: "New" starts from the fresh job, and the arrow of the
// new button offers the ready-made jobs, complete projects that set every
// setting of a typical job at once.
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "project/project_reader.h"
#include "ui/job_controls.h"
#include "ui/main_window.h"

#include <QUndoStack>
#include "ui/project_session.h"
#include "ui/ready_jobs.h"
#include "ui/run_controller.h"

namespace catalix {

void TForm1::BuildNewMenu() {
  auto* button = findChild<QToolButton*>(QStringLiteral("newJob"));
  auto* menu = new QMenu(button);
  menu->setObjectName(QStringLiteral("readyJobs"));
  button->setMenu(menu);
  button->setPopupMode(QToolButton::MenuButtonPopup);
  connect(button, &QToolButton::clicked, this, &TForm1::NewJob);
  // Filled anew each time it opens, in the interface language of the moment.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    menu->clear();
    for (const ReadyJob& job : ReadyJobs())
      connect(menu->addAction(job.Name()), &QAction::triggered, this,
              [this, job] { StartJob(&job); });
  });
}

void TForm1::NewJob() { StartJob(nullptr); }

bool TForm1::StartJob(const ReadyJob* job) {
  if (run_->IsRunning()) return false;
  const QString ready = job ? ReadyJobsDir(exe_dir_) + QLatin1Char('/') + job->file : QString();
  // A ready-made job keeps the source folder chosen, and writes its list there.
  const QString source = job ? startfrom_->text() : QString();
  return session_->New(ready, [&](const ProjectText* project) {
    ControlsSink sink(*this, text_);
    SendSettings(TJobSettings{}, sink);
    undo_->clear();  // the lists are the new job's
    const QString code_page = job && !job->code_page.isEmpty()
                                  ? job->code_page
                                  : QString::fromStdString(CodePage::FromEnvironment().name());
    SwitchCodePage(code_page.toStdString(), false);
    if (!project) return;
    try {
      project->Read(text_.code_page(), sink);
    } catch (const Error& e) {
      ShowErrorReport(e);
    }
    startfrom_->setText(source);
    if (!source.isEmpty() && !job->list_name.isEmpty())
      singlename_->setText(
          text_.PathFromJob(text_.PathToJob(source) + '\\' + job->list_name.toStdString()));
  });
}

}  // namespace catalix
