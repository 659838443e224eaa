// RunPlan: what a walk needs of a job, worked out once before the run, so
// that the run and its read-ahead take the same start directory, masks,
// level limit and list names from one place, and the read-ahead reads of
// every file what the tag tables say the job's file templates read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "facts/digest_cache.h"
#include "settings/job_settings.h"
#include "tags/file_line_steps.h"

namespace catalix {

struct RunPlan {
  TJobSettings job;
  bool tree = false;                 // the tree below the start directory is walked
  bool per_directory_lists = false;  // a list in every listed directory
  std::string drive;                 // the start directory's drive letter
  std::string start_path;            // its path below the drive
  std::string root;                  // the name its files are listed by
  std::string masks;                 // the file masks of every listing
  // The level limit of the walk; nullopt when the job's is no number, which
  // the run raises when it first needs it.
  std::optional<int32_t> maxlev;
  // The single or common list (none with a list in every directory): its
  // folder, a drive path ("." for a name without one), and its name there.
  std::string list_folder, list_name;
  // The names (without folder) of the lists the run writes.
  std::vector<std::string> list_names;
  // What the file lines, and the totals of the titles and footers, read of
  // every file.
  FileRead reads = FileRead::kNone;
  // The digests made before, where the user keeps them and the lines read
  // digests (facts/digest_cache.h); saved by RunJob.
  std::shared_ptr<DigestCache> digest_cache;

  // drive ":" path: the name of the directory at `path` below the drive.
  std::string DirName(std::string_view path) const;
  // True when `name` is the name of a list of the run (ASCII case ignored).
  bool IsListName(std::string_view name) const;
};

// The plan of `job`.
RunPlan PlanRun(const TJobSettings& job);

}  // namespace catalix
