#include "generator/list_run.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "generator/name_parts.h"
#include "generator/progress_display.h"
#include "generator/start_checks.h"
#include "generator/walk_rules.h"
#include "platform/int_convert.h"
#include "tags/filters.h"
#include "tags/footer_tags.h"
#include "tags/line_tags.h"
#include "tags/repl_tags.h"
#include "text/ascii_case.h"

namespace catalix {

namespace {

// The index of the template of a level: entry `level` (counted from 1) of
// `templates`, or the last one.
// REQUIRES: templates is not empty, level >= 1.
size_t TemplateIndex(const TextList& templates, int level) {
  return std::min(static_cast<size_t>(level), templates.size()) - 1;
}

// The running counter is a 32-bit integer that wraps around.
int32_t AddWrapping(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Every run of backslashes becomes one.
void CollapseBackslashes(std::string& line) {
  line.erase(
      std::unique(line.begin(), line.end(), [](char a, char b) { return a == '\\' && b == '\\'; }),
      line.end());
}
// Every backslash becomes a slash when the job asks for slashes.
void SlashStyle(const TJobSettings& s, std::string& line) {
  if (s.slash2) std::replace(line.begin(), line.end(), '\\', '/');
}

}  // namespace

ListRun::ListRun(const TJobSettings& settings, FileSystem& fs, RunObserver& observer)
    : settings_(settings),
      fs_(fs),
      observer_(observer),
      drive_(StartDrive(settings.startfrom)),
      start_path_(StartPath(settings.startfrom)) {
  for (const std::string& tmpl : settings.filebox1)
    compiled_.push_back(FileLineTemplate::Compile(tmpl, drive_));
  if (settings.indent) {
    if (settings.ind_space)
      indent_unit_ = " ";
    else if (settings.ind_tab)
      indent_unit_ = "\t";
    else if (settings.ind_user)
      indent_unit_ = settings.ind_text;
  }
}

template <typename Body>
void ListRun::Guarded(Body body) {
  try {
    body();
  } catch (const RunCancelled&) {
    CloseList();  // a failure to close reports itself instead of the cancel
    throw;
  } catch (...) {
    CloseListQuietly();
    throw;
  }
}

void ListRun::Singledir() {
  Guarded([this] { SingledirBody(); });
}

void ListRun::RecursDir() {
  Guarded([this] { RecursDirBody(); });
}

void ListRun::SingledirBody() {
  CreateList(settings_.singlename);
  for (const std::string& line : settings_.titlememo) list_->WriteLine(line);

  const std::vector<std::string> items = fs_.ListFiles(settings_.startfrom, SetFileMask(settings_));
  counter_ = StrToInt(settings_.cntstart);
  for (const std::string& item : items) {
    if (!settings_.excl1box.empty() && !SetExclu(settings_, item)) continue;
    Progress(start_path_, item);
    FileLine(0, start_path_, item);
    if (!line_.empty()) {
      WriteEntry(line_);
      ++summary_.files;
    }
  }
  summary_.folders = 1;

  for (const std::string& line : settings_.footermemo)
    list_->WriteLine(FooterTag(settings_, line, drive_, start_path_, counter_, 0));
  CloseList();
}

void ListRun::RecursDirBody() {
  masks_ = SetFileMask(settings_);
  counter_ = StrToInt(settings_.cntstart);

  CreateList(settings_.list4dir1 ? DirList(start_path_) : settings_.singlename);
  for (const std::string& line : settings_.titlememo)
    list_->WriteLine(FooterTag(settings_, line, drive_, start_path_, 0, 0));
  if (settings_.list4dir1) CloseList();

  ScanDir(start_path_, 0, 1);
  GetDirs(start_path_, 0);

  // The common list's footer belongs to list4dir0: a hand-made project with
  // neither list choice gets the title and the entries, no footer.
  if (!settings_.list4dir1) {
    if (settings_.list4dir0)
      for (const std::string& line : settings_.footermemo)
        list_->WriteLine(FooterTag(settings_, line, drive_, start_path_, 0, 1));
    CloseList();
  }
}

void ListRun::ScanDir(const std::string& path, int depth, int level) {
  CheckCancel();
  if (settings_.cntdir) counter_ = StrToInt(settings_.cntstart);
  masks_ = SetFileMask(settings_);
  const std::string dir = DirName(path);
  std::vector<std::string>& items = items_;  // their storage serves the next directory
  fs_.ListFilesInto(dir, masks_, items);
  if (items.empty() && settings_.skipempty) return;
  if (!SetExclu(settings_, dir)) return;

  if (settings_.list4dir1) {
    CreateList(DirList(path));
    for (const std::string& line : settings_.titlememo)
      list_->WriteLine(FooterTag(settings_, line, drive_, path, 0, 0));
  }
  Write1Dir(path, depth, level);
  ++summary_.folders;
  for (const std::string& item : items) Write1File(item, path, depth + 1);
  if (settings_.list4dir1) {
    for (const std::string& line : settings_.footermemo)
      list_->WriteLine(FooterTag(settings_, line, drive_, path, counter_, level));
    CloseList();
  }
}

void ListRun::GetDirs(const std::string& path, int depth) {
  // One frame per directory on the current walk path, the start one first.
  struct Frame {
    std::string path;
    int depth;
    std::optional<DirId> id;
    std::vector<Subdir> subdirs;
    size_t next = 0;
  };
  std::vector<Frame> stack;
  const std::string dir = DirName(path);
  stack.push_back({path, depth, fs_.IdentifyDir(dir), fs_.ListSubdirs(dir)});

  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.subdirs.size()) {
      stack.pop_back();
      continue;
    }
    const Subdir& sub = top.subdirs[top.next++];
    const bool on_path =
        std::any_of(stack.begin(), stack.end(), [&sub](const Frame& f) { return f.id == sub.id; });
    if (on_path || !Walkable(sub.name, top.depth + 1)) continue;

    std::string child = top.path;
    child += '\\';
    child += sub.name;
    const int child_depth = top.depth + 1;
    const DirId child_id = sub.id;
    ScanDir(child, child_depth, child_depth + 1);
    std::vector<Subdir> subdirs = fs_.ListSubdirs(DirName(child));
    stack.push_back({std::move(child), child_depth, child_id, std::move(subdirs)});
  }
}

bool ListRun::Walkable(const std::string& name, int level) {
  if (name.find('.') < 2) return false;
  if (!maxlev_) maxlev_ = StrToInt(settings_.maxlev);
  return WalkableSubdir(name, level, *maxlev_);
}

void ListRun::Write1Dir(const std::string& path, int depth, int level) {
  Progress(path, "");
  std::string line;
  if (!settings_.dirbox1.empty()) {
    line = DirSimpleTag(
        DirReplTag(settings_, settings_.dirbox1[TemplateIndex(settings_.dirbox1, level)], drive_,
                   path),
        drive_, path);
  }
  CollapseBackslashes(line);
  SlashStyle(settings_, line);
  WriteIndented(depth, line);
}

void ListRun::Write1File(const std::string& name, const std::string& path, int level) {
  Progress(path, name);
  if (!settings_.excl1box.empty()) {
    scratch_.assign(path);
    scratch_ += '\\';
    scratch_ += name;
    if (!SetExclu(settings_, scratch_)) return;
  }
  if (settings_.list4dir1 && !settings_.basename.empty() &&
      name.find(settings_.basename) != std::string::npos)
    return;
  FileLine(TemplateIndex(settings_.filebox1, level), path, name);
  if (!line_.empty()) {
    WriteIndented(level, line_);
    ++summary_.files;
  }
}

void ListRun::FileLine(size_t index, const std::string& path, const std::string& name) {
  if (list_ && EqualsIgnoreCase(name, list_file_)) list_->Flush();
  const FileNameParts parts = SplitFileName(name);
  std::optional<FileLineTemplate>& compiled = compiled_[index];
  if (!compiled || !compiled->Fill(settings_, fs_, path, parts.name, parts.ext, counter_, line_)) {
    const std::string base(parts.name), ext(parts.ext);
    line_ = NewsSimpleTag(
        settings_, fs_, NewsReplTag(settings_, settings_.filebox1[index], drive_, path, base, ext),
        drive_, path, base, ext, counter_);
  }
  if (!cntstep_) cntstep_ = StrToInt(settings_.cntstep);
  counter_ = AddWrapping(counter_, *cntstep_);
  if (settings_.doubleslash) CollapseBackslashes(line_);
  SlashStyle(settings_, line_);
}

void ListRun::Progress(const std::string& path, std::string_view name) {
  CheckCancel();
  // drive ":" path "\" is made once for the files of a directory.
  if (!progress_path_ || *progress_path_ != path) {
    progress_path_ = path;
    progress_.assign(drive_).append(":").append(path).append("\\");
    progress_prefix_ = progress_.size();
  }
  progress_.resize(progress_prefix_);
  progress_.append(name);
  observer_.Progress(progress_, entries_);
}

void ListRun::CheckCancel() {
  if (observer_.CancelRequested()) throw RunCancelled();
}

void ListRun::CreateList(const std::string& name) {
  list_ = fs_.CreateText(name);
  // The start directory's list is made once for its title and again when its
  // directory is written: one list.
  if (name != last_list_) ++summary_.lists;
  last_list_ = name;
  const size_t slash = name.find_last_of("\\/");
  list_file_ = slash == std::string::npos ? name : name.substr(slash + 1);
}

void ListRun::WriteEntry(std::string_view line) {
  list_->WriteLine(line);
  ++entries_;
}

void ListRun::WriteIndented(int count, std::string_view line) {
  if (indent_unit_.empty() || count <= 0) return WriteEntry(line);
  indented_.clear();
  for (int i = 0; i < count; ++i) indented_ += indent_unit_;
  indented_ += line;
  WriteEntry(indented_);
}

void ListRun::CloseList() {
  if (!list_) return;
  std::unique_ptr<TextWriter> list = std::move(list_);
  list->Close();
}

void ListRun::CloseListQuietly() {
  try {
    CloseList();
  } catch (const std::exception&) {
    // The failure that ended the run is the one reported.
  }
}

std::string ListRun::DirName(const std::string& path) const {
  std::string dir = drive_;
  dir += ':';
  dir += path;
  return dir;
}

std::string ListRun::DirList(const std::string& path) const {
  std::string name = DirName(path);
  name += '\\';
  name += settings_.basename;
  return name;
}

void RunJob(const TJobSettings& settings, FileSystem& fs, RunObserver& observer) {
  const std::string report = CheckStart(settings);
  if (!report.empty()) throw Error(report);
  ListRun run(settings, fs, observer);
  observer.BusyChanged(true);
  try {
    if (settings.subdir)
      run.RecursDir();
    else
      run.Singledir();
  } catch (...) {
    observer.BusyChanged(false);
    throw;
  }
  observer.CaptionChanged(kDoneCaption);
  observer.Finished(run.summary());
  observer.BusyChanged(false);
}

}  // namespace catalix
