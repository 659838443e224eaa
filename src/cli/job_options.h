// The settings given on the command line, put into a job on top of what it
// holds (a fresh job, or a loaded project): options win.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/run_options.h"
#include "platform/code_page.h"
#include "settings/job_settings.h"

namespace catalix {

// Puts `values` into `settings` in their order, as the window's controls
// take them: a radio button turned on turns the other buttons of its group
// off, `tagscomm` and `tagscomm1` mirror each other. The first value of a
// list replaces the list, every further one adds to it; each value is split
// at newlines into entries, and an empty value adds none. Values are UTF-8,
// converted into `code_page`. Returns the message about the first value the
// code page cannot hold (nothing of it is put in); nullopt when all are in.
std::optional<std::string> ApplySettingValues(const std::vector<SettingValue>& values,
                                              const CodePage& code_page, TJobSettings& settings);

}  // namespace catalix
