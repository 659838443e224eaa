// ListRun: one run of the list generator over a job. In single-directory
// mode (Singledir) the files of the start directory become the lines of one
// list; in tree mode (RecursDir) the tree below it is walked depth first, its
// directories and files going into one common list or into a list in every
// listed directory.
//
// Every list is written whole or not at all (FileSystem::ReplaceText): the
// single and the common list replace the old one at the end of the run, a
// per-directory list (through the run's ListSink) when its directory is
// written. A
// failure or a cancel leaves the list being written as it was before the run
// and tells the observer which (ListLeft). A run never lists its own lists
// (OwnLists), whatever the mode.
//
// With a list per directory, a list that cannot be written (a link, a FIFO or
// a folder in its place, a folder that refuses it, a full disk) is left out
// and named in the summary's skipped_lists with the reason, and the walk goes
// on. Its directory is still walked and counted, its lines only go nowhere,
// so that every other list is what it would be with that one written. The
// sink may make those lists on threads of its own (ListSink::Finish); their
// failures are named the same way. Any
// other failure, and every failure of a single or common list, ends the run.
//
// Walk rules (walk_rules.h): subdirectories come in the order of
// FileSystem::ListSubdirs (names without regard to case); a link to a
// directory is not walked, so the walk stays in the start directory's real
// tree, and is named in the summary's passed_over; a hidden name is not
// walked (a name with a dot further on, "R.E.M.", is); nor is a level
// beyond `maxlev` (unless 0); nor a directory already walked in this run
// (reached again through a mount): that one is skipped as if absent. A
// folder below the start folder that cannot be listed is passed over and
// named with the error. The walk keeps its own stack, so the depth of a
// tree is bounded by memory, not by the call stack.
//
// A name the job's code page cannot hold, or one holding a "\" or a control
// character, never stops a run: the walk and every read use the file
// system's own name for it, the lines show it with "?" (or U+FFFD) where the
// line cannot hold it, and the summary counts such names (inexact_names)
// and names each in passed_over.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generator/list_sink.h"
#include "generator/file_order.h"
#include "generator/folder_index.h"
#include "generator/own_lists.h"
#include "facts/content_facts.h"
#include "generator/run_observer.h"
#include "generator/run_plan.h"
#include "media/audio_facts.h"
#include "platform/file_system.h"
#include "settings/job_settings.h"
#include "tags/file_line_template.h"
#include "tags/formed_text.h"
#include "tags/line_tags.h"
#include "tags/list_totals.h"

namespace catalix {

// What a run goes through: the file system it lists, reads and writes
// through, the sink of its per-directory lists, and the audio facts read
// ahead of it (none: the lines read them).
struct RunIo {
  FileSystem& fs;
  ListSink& lists;
  AudioFactsAhead* audio_ahead = nullptr;
  ContentFactsAhead* content_ahead = nullptr;
};

class ListRun {
 public:
  // The references must outlive the run. REQUIRES: CheckStart(plan.job) is
  // empty.
  ListRun(const RunPlan& plan, const RunIo& io, RunObserver& observer);

  // Each writes the whole output of its mode. Throws Error (IoError,
  // ConvertError, StreamOpenError, ...) when the run fails and RunCancelled
  // when the observer cancels it; either way the list being written is left
  // as it was. Reads of file contents poll the cancel too (ScopedReadCheck).
  void Singledir();
  void RecursDir();

  // What the run has written so far.
  const RunSummary& summary() const { return summary_; }

 private:
  void RecursDirBody();
  void SingledirBody();
  // Paths and names are the file system's (platform/host_name.h); `shown`
  // ones are as the list shows them, the very same string where the two
  // agree.
  // False when the folder could not be listed (below the start folder: it
  // is passed over and named, and nothing below it is walked).
  // `id` is the folder's identity, by which the run's own lists are known.
  bool ScanDir(const std::string& path, int depth, int level, const std::optional<DirId>& id);
  // The footer of the folder `path` (shown as `shown`).
  void WriteFooter(const std::string& path, const std::string& shown, int32_t counter, int level,
                   const ListTotals& totals);
  // Writes the subfolder lines and the footer of a held list and closes it;
  // tells `parent` (the held list of the folder above) what it came to.
  void FinishHeld(HeldList& held, HeldList* parent);
  // Sets the open list aside, and takes one set aside back.
  OpenListState StashList();
  void RestoreList(OpenListState state);
  // Puts the files `items` of the folder `dir` into the job's order; a file
  // that order cannot read is named and taken out.
  void Order(const std::string& dir, std::vector<std::string>& items);
  // `line` with the folder tags of the folder `shown` (folder_index.h).
  std::string FolderTags(const std::string& shown, std::string line);
  // Lists the files of the folder `dir` at `depth` into `items`; false when
  // a folder below the start folder cannot be listed (named as passed over).
  bool ListFolder(const std::string& dir, int depth, std::vector<std::string>& items);
  // The directory line and the file lines of the directory just listed.
  void WriteDirEntries(const std::string& path, const std::string& shown, int depth, int level);
  // Walks the subdirectories below the directory `path` at `depth`.
  void GetDirs(const std::string& path, int depth);
  void Write1Dir(const std::string& path, const std::string& shown_path, int depth, int level);
  // What the forms of the values of a directory, title or footer line of the
  // directory `path` need; null for a job without forms.
  const PathForms* Forms(const std::string& path);
  // The host folder of the run's drive, asked once.
  const DriveFolderText& DriveFolder();
  void Write1File(const std::string& item, const std::string& path, const std::string& shown_path,
                  int level);
  // Counts the file line of a listed item of the folder `path`.
  void CountFile(const std::string& item, const std::string& path);
  // Counts the entry `name` (a drive path) written inexactly, and names it.
  // Names the links to files the listing of `dir` left out by the owner rule.
  void NameRefusedLinks(const std::string& dir);
  // Names the file `item` of `path` that failed as `e` says; it gets no line.
  void PassOverFile(const std::string& path, const std::string& item, const Error& e);
  // Names the file `item` of the folder `dir` that could not be read.
  void NameUnreadable(const std::string& dir, const std::string& item, const Error& e);
  void CountInexact(std::string name);
  // Names the link to a folder at `path`, at `level`, as passed over, unless
  // the level limit or the user's exclusions leave it out anyway.
  void PassOverLink(const std::string& path, int level);
  // `text` as a list shows it: `text` itself, or its shown form in
  // `scratch` when it holds a name the code page cannot hold.
  const std::string& Shown(const std::string& text, std::string& scratch) const;

  // The file line of a kept file into line_, from file template `index`:
  // ^-steps and tag steps (or the compiled template), counter, separators.
  void FileLine(size_t index, const std::string& path, const std::string& item,
                const std::string& shown_path, const std::string& shown_name);
  // Announces an entry; throws RunCancelled when a cancel was asked for.
  void Progress(const std::string& path, std::string_view name);
  void CheckCancel();
  // True when the subdirectory `sub` of a directory at `level` is walked by
  // the walk's rules (walk_rules.h).
  bool Walkable(const Subdir& sub, int level);
  // The level limit (0: none); throws ConvertError when it is no number.
  int32_t MaxLevel();

  // The open list: CreateList starts its replacement, WriteText writes a
  // line, WriteEntry an entry line (followed by `entrysep` when another
  // comes after it), WriteIndented one after `count` indent
  // units, CloseList puts it in place. A failure of any of them ends the run,
  // but for a per-directory list, which is left out (LeaveOut): the
  // directory's lines go nowhere, and the run goes on.
  void CreateList(const std::string& name);
  // CreateList, then the title of the list of the folder `path` (shown as
  // `shown`), or, when the title sums the list, the lines after it held
  // until CloseList knows the totals.
  void OpenList(const std::string& name, const std::string& path, const std::string& shown);
  // A title line of the list of the folder `path`, with `totals` (none: the
  // totals tags stay as typed).
  std::string TitleLine(const std::string& line, const std::string& path, const std::string& shown,
                        const ListTotals* totals);
  // Writes `line` to the open list, or holds it behind its late title.
  void Put(std::string_view line);
  void WriteText(std::string_view line);
  // `blank`: the entry's line is empty but for its indentation.
  void WriteEntry(std::string_view line, bool blank);
  // Writes the entry held back for the entry separator, if any, followed by
  // `separator`.
  void WriteHeldEntry(std::string_view separator);
  void WriteIndented(int count, std::string_view line);
  // `totals`: of the list, for a title that waited for them.
  void CloseList(const ListTotals& totals);
  template <typename Write>
  void OnList(Write write);
  void LeaveOut(const Error& e);
  // Adds the per-directory lists that the sink failed to make
  // (ListSink::Finish) to the summary's skipped_lists.
  void TakeFinishedLists();
  bool PerDirectoryLists() const { return plan_.per_directory_lists; }
  // Runs `body` so that a failure or a cancel leaves the open list as it was.
  template <typename Body>
  void Guarded(Body body);

  std::string DirName(const std::string& path) const;  // drive ":" path
  std::string DirList(const std::string& path) const;  // drive ":" path "\" basename

  const RunPlan& plan_;
  const TJobSettings& settings_;  // plan_.job
  FileSystem& fs_;
  ListSink& lists_;
  AudioFactsAhead* audio_ahead_;
  ContentFactsAhead* content_ahead_;
  class SerialContent;
  std::unique_ptr<ContentFactsAhead> serial_content_;  // with a digest cache and no read-ahead
  RunObserver& observer_;
  const CodePage* code_page_;  // the job's, to show the names it cannot hold

  const std::string& drive_;       // plan_.drive
  const std::string& start_path_;  // plan_.start_path
  std::string charset_;            // what <CHARSET> gives in titles and footers
  std::string indent_unit_;        // empty: lines are not indented
  bool value_forms_ = false;       // lines may hold formed values (kKeptBackslash)
  std::optional<PathForms> forms_;  // the last Forms() made
  std::optional<DriveFolderText> drive_folder_;  // DriveFolder() once asked
  ListTotals totals_;               // of the list being written
  TotalsNeeds totals_needs_;        // what its title's and footer's totals take of every file
  bool late_title_ = false;         // the title sums the list: it is written last
  int32_t counter_ = 0;
  int64_t entries_ = 0;  // entry lines (directory and file lines) written
  RunSummary summary_;
  std::optional<OwnLists> own_lists_;  // made as the run begins
  // A browsable index: each folder's list gets a line for every subfolder
  // with a list of its own (folder_index.h); `index_size_` when those lines
  // show the size of its files.
  bool index_ = false;
  FileOrder order_ = FileOrder::kName;  // of the files of every folder
  bool thumbs_ = false;  // the file lines make thumbnails: stale ones are removed
  bool index_size_ = false;
  std::optional<HeldList> pending_;  // the list ScanDir just held, for GetDirs
  int64_t folder_files_ = 0;          // file lines of the folder being listed
  int64_t folder_size_ = 0;           // and the bytes of their files
  std::optional<DirId> start_id_;      // the start directory's identity

  // The file templates compiled for the run (nullopt: the steps make the
  // lines), the counter step once converted, the line being made.
  std::vector<std::optional<FileLineTemplate>> compiled_;
  std::optional<int32_t> cntstep_;
  std::string line_;
  std::string indented_;                 // reused by WriteIndented
  std::string shown_path_, shown_name_;  // the shown forms, where they differ
  std::string file_;                     // the file system's name of the file of a line
  std::vector<std::string> items_;       // the files of the directory being listed

  std::unique_ptr<TextWriter> list_;
  std::unique_ptr<LateTitle> late_;           // the open list's title, when it waits
  std::optional<std::string> held_entry_;     // the last entry line, until the next
  std::vector<std::string> held_blanks_;      // the empty lines that came after it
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
void RunJob(const RunPlan& plan, const RunIo& io, RunObserver& observer);
// The same through `fs` alone, its per-directory lists made as they are
// written (DirectLists).
void RunJob(const RunPlan& plan, FileSystem& fs, RunObserver& observer);
void RunJob(const TJobSettings& settings, FileSystem& fs, RunObserver& observer);

}  // namespace catalix
