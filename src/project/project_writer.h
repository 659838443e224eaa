// Writes a job's settings as a project file: all fourteen sections in their
// fixed order (project_format.h), every value exactly as held, switches as
// "1" or "0".
#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/text_writer.h"
#include "settings/job_settings.h"

namespace catalix {

// Writes the lines of `settings` to `out`; does not close it. Throws the
// IoError of a failing write.
void WriteProject(const TJobSettings& settings, TextWriter& out);

// Creates (or replaces) the project file `file_name`, writes `settings` and
// closes the file. Returns only when every line has reached the file and the
// close succeeded; any failure throws its IoError, a failure to flush the
// last buffered lines on close included. The lines go through
// FileSystem::ReplaceText, so a save that fails leaves an existing project
// as it was instead of half overwritten.
void SaveProject(FileSystem& fs, const TJobSettings& settings, const std::string& file_name);

}  // namespace catalix
