// The one place where the paths the user knows (host paths, "/home/u/music")
// meet the drive paths that jobs, projects and tags keep ("Z:\home\u\music"):
// what the window, the chooser and catalix-run show and take in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/code_page.h"
#include "platform/drive_map.h"
#include "platform/errors.h"

namespace catalix {

// Why a host path has no drive path in a job.
enum class DrivePathProblem {
  kNone,
  kNoDrive,   // no drive of the map holds it
  kCodePage,  // the job's code page cannot hold its name
};

struct DrivePathOfHost {
  std::string absolute;  // the host path made absolute and normal (UTF-8)
  std::string name;      // its drive path in the job code page; empty on a problem
  DrivePathProblem problem = DrivePathProblem::kNone;
};

// The drive path of the host path `host` (UTF-8; relative to the current
// directory when not absolute; "." and ".." resolved as text): the drive
// whose folder holds it (the longest wins), the rest with "\" separators, in
// `code_page`.
DrivePathOfHost HostToDrivePath(const DriveMap& drives, const CodePage& code_page,
                                const std::string& host);

// The host path (UTF-8) of the drive path `name` (in `code_page`); nullopt
// when it names no mapped drive.
std::optional<std::string> DriveToHostPath(const DriveMap& drives, const CodePage& code_page,
                                           std::string_view name);

// An engine text that shows a path (a progress caption, which may begin with
// "..." where it was cut) as the user knows it, in UTF-8: a drive path of a
// mapped drive becomes its host path, and otherwise every "\" becomes "/".
std::string ShownAsHostPath(const DriveMap& drives, const CodePage& code_page,
                            std::string_view text);

// The error report `report` in UTF-8 with the path it names shown as the
// user knows it: a drive path of a mapped drive as its host path (`drives`
// may be null: then the path stays as it is).
std::string ReportWithHostPath(const DriveMap* drives, const CodePage& code_page,
                               const PathReport& report);

}  // namespace catalix
