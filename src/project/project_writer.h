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
// last buffered lines on close included.
//
// The file is written in place. A failure after it was created leaves it
// incomplete on disk (the thrown error is then the only report of that):
// FileSystem offers no rename to write a copy first and swap it in.
void SaveProject(FileSystem& fs, const TJobSettings& settings, const std::string& file_name);

}  // namespace catalix
