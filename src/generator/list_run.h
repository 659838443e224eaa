// ListRun: one run of the list generator over a job. In single-directory
// mode (Singledir) the files of the start directory become the lines of one
// list; in tree mode (RecursDir) the tree below it is walked depth first, its
// directories and files going into one common list or into a list in every
// listed directory.
//
// List files stay open, buffered, while their lines are written: the single
// and the common list for the whole run, a per-directory list while its
// directory is written. Every line reaches its file in order; at the end, at
// a failure and at a cancel the open list is flushed and closed, so the
// file holds every line written before. When a listed file has the name of
// the open list, the list is flushed first, so that the file's facts read as
// they would with every line already on disk.
//
// Walk rules: subdirectories come in the order of FileSystem::ListSubdirs
// (names without regard to case); a name with a "." among its first two
// characters is not walked; nor is a level beyond `maxlev` (unless 0); nor a
// directory (a link) that is already on the current walk path: that one is
// skipped as if absent. The walk keeps its own stack, so the depth of a tree
// is bounded by memory, not by the call stack.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generator/run_observer.h"
#include "platform/file_system.h"
#include "settings/job_settings.h"
#include "tags/file_line_template.h"

namespace catalix {

class ListRun {
 public:
  // The references must outlive the run. REQUIRES: CheckStart(settings) is
  // empty.
  ListRun(const TJobSettings& settings, FileSystem& fs, RunObserver& observer);

  // Each writes the whole output of its mode. Throws Error (IoError,
  // ConvertError, StreamOpenError, ...) when the run fails and RunCancelled
  // when the observer cancels it; either way the list file that was open is
  // closed with every line written so far.
  void Singledir();
  void RecursDir();

  // What the run has written so far.
  const RunSummary& summary() const { return summary_; }

 private:
  void RecursDirBody();
  void SingledirBody();
  void ScanDir(const std::string& path, int depth, int level);
  // Walks the subdirectories below the directory `path` at `depth`.
  void GetDirs(const std::string& path, int depth);
  void Write1Dir(const std::string& path, int depth, int level);
  void Write1File(const std::string& name, const std::string& path, int level);

  // The file line of a kept file into line_, from file template `index`:
  // ^-steps and tag steps (or the compiled template), counter, separators.
  void FileLine(size_t index, const std::string& path, const std::string& name);
  // Announces an entry; throws RunCancelled when a cancel was asked for.
  void Progress(const std::string& path, std::string_view name);
  void CheckCancel();
  // True when the subdirectory `name` of a directory at `level` is walked by
  // its name and the level limit.
  bool Walkable(const std::string& name, int level);

  // The open list: CreateList truncates, WriteEntry writes an entry line,
  // WriteIndented one after `count` indent units.
  void CreateList(const std::string& name);
  void WriteEntry(std::string_view line);
  void WriteIndented(int count, std::string_view line);
  void CloseList();
  void CloseListQuietly();
  // Runs `body` so that a failure or a cancel closes the open list.
  template <typename Body>
  void Guarded(Body body);

  std::string DirName(const std::string& path) const;  // drive ":" path
  std::string DirList(const std::string& path) const;  // drive ":" path "\" basename

  const TJobSettings& settings_;
  FileSystem& fs_;
  RunObserver& observer_;

  std::string drive_;
  std::string start_path_;
  std::string masks_;
  std::string indent_unit_;        // empty: lines are not indented
  std::optional<int32_t> maxlev_;  // converted when first needed
  int32_t counter_ = 0;
  int64_t entries_ = 0;  // entry lines (directory and file lines) written
  RunSummary summary_;

  // The file templates compiled for the run (nullopt: the steps make the
  // lines), the counter step once converted, the line being made.
  std::vector<std::optional<FileLineTemplate>> compiled_;
  std::optional<int32_t> cntstep_;
  std::string line_;
  std::string indented_;            // reused by WriteIndented
  std::vector<std::string> items_;  // the files of the directory being listed

  std::unique_ptr<TextWriter> list_;
  std::string list_file_;                     // file name (after the last "\") of the open list
  std::string last_list_;                     // the full name of the list made last
  std::string scratch_;                       // reused for exclusion texts
  std::string progress_;                      // the progress text, drive ":" path "\" name
  std::optional<std::string> progress_path_;  // the path it was made for
  size_t progress_prefix_ = 0;                // its length up to the name
};

// The start button without the window: runs the checked job and reports
// through `observer`: busy, progress, kDoneCaption after a normal end, not
// busy at the end in every case. Throws Error holding the check report
// (nothing is touched) when CheckStart(settings) is not empty, and whatever
// the run raises.
void RunJob(const TJobSettings& settings, FileSystem& fs, RunObserver& observer);

}  // namespace catalix
