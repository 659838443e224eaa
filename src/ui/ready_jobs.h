// The ready-made jobs of "New from a ready-made job": complete projects (the
// example projects, installed with the program) that set every setting of a
// typical job at once, each with its name in both interface languages.
#pragma once

#include <QList>
#include <QString>

namespace catalix {

struct ReadyJob {
  QString file;     // the project file in the folder of ready-made jobs
  const char* name;  // its name in the menu, translated when shown
  // The name of the common list the job writes into its source folder;
  // empty for a job with a list in every folder, whose project names it.
  QString list_name;
  // The code page the job's list must be written in (an iconv name); empty
  // when the job declares the charset it is written in and any will do.
  QString code_page;

  QString Name() const;
};

// The ready-made jobs, in the order of the menu.
const QList<ReadyJob>& ReadyJobs();

// The folder of the ready-made jobs for the executable folder `exe_dir`:
// `jobs` beside it in the build, `../share/catalix/jobs` below it once
// installed, else `catalix/jobs` in the desktop's data folders. When none
// exists, the folder beside the executable, to be named as missing.
QString ReadyJobsDir(const QString& exe_dir);

}  // namespace catalix
