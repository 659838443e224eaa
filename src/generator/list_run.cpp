#include "generator/list_run.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "generator/file_order.h"
#include "generator/folder_index.h"
#include "generator/name_parts.h"
#include "tags/thumbnail_cache.h"
#include "generator/progress_display.h"
#include "generator/start_checks.h"
#include "generator/walk_rules.h"
#include "platform/code_page.h"
#include "platform/host_name.h"
#include "platform/int_convert.h"
#include "platform/read_check.h"
#include "tags/file_line_steps.h"
#include "tags/filters.h"
#include "tags/formed_text.h"
#include "tags/footer_tags.h"
#include "tags/list_entry_values.h"
#include "tags/line_tags.h"
#include "tags/repl_tags.h"
#include "text/ascii_case.h"
#include "text/utf8.h"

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

// True when a template or a title or footer line may hold a form of a value
// or a play-list entry: their backslashes are kept from the separator steps.
bool UsesForms(const TJobSettings& s) {
  for (const TextList* texts : {&s.filebox1, &s.dirbox1, &s.titlememo, &s.footermemo})
    for (const std::string& text : *texts)
      for (size_t f = 1; f < std::size(kFormPrefixes); ++f)
        if (FindIgnoreCase(text, std::string("<").append(kFormPrefixes[f])) != std::string::npos ||
            FindIgnoreCase(text, "<SUMS") != std::string::npos ||
            FindIgnoreCase(text, "<m3uENTRY>") != std::string::npos)
          return true;
  return false;
}

}  // namespace

// The digests of a file for a run without read-ahead that keeps digests:
// made on the run's thread through the cache (facts/digest_cache.h).
class ListRun::SerialContent final : public ContentFactsAhead {
 public:
  SerialContent(FileSystem& fs, const RunPlan& plan) : fs_(fs), plan_(plan) {}
  const ContentFacts* FindContent(const std::string& name) override {
    facts_.digested = DigestsOf(plan_.reads);
    facts_.digests = DigestsOfFile(fs_, name, facts_.digested, plan_.digest_cache.get());
    return &facts_;
  }

 private:
  FileSystem& fs_;
  const RunPlan& plan_;
  ContentFacts facts_;
};

ListRun::ListRun(const RunPlan& plan, const RunIo& io, RunObserver& observer)
    : plan_(plan),
      settings_(plan.job),
      fs_(io.fs),
      lists_(io.lists),
      audio_ahead_(io.audio_ahead),
      content_ahead_(io.content_ahead),
      serial_content_(!io.content_ahead && plan.digest_cache
                          ? std::make_unique<SerialContent>(io.fs, plan)
                          : nullptr),
      observer_(observer),
      code_page_(&ThreadCodePage(plan.job.codepage)),
      drive_(plan.drive),
      start_path_(plan.start_path),
      charset_(CharsetName(code_page_->name())) {
  // The forms of values are made by the steps, and their escapes' backslashes
  // are kept from the separator steps.
  value_forms_ = JobValueForm(settings_) != ValueForm::kPlain || UsesForms(settings_);
  totals_needs_ = TotalsNeedsOf(settings_);
  late_title_ = UsesTotals(settings_.titlememo);
  for (const std::string& tmpl : settings_.filebox1)
    compiled_.push_back(JobValueForm(settings_) == ValueForm::kPlain
                            ? FileLineTemplate::Compile(tmpl, drive_)
                            : std::nullopt);
  order_ = FileOrderNamed(settings_.order);
  for (const std::string& tmpl : settings_.filebox1)
    thumbs_ |= FindIgnoreCase(tmpl, "<thumb") != std::string::npos;
  index_ = PerDirectoryLists() && !settings_.subfolderline.empty();
  index_size_ = index_ && AsksForSubfolderSize(settings_.subfolderline);
  if (settings_.indent) {
    if (settings_.ind_space)
      indent_unit_ = " ";
    else if (settings_.ind_tab)
      indent_unit_ = "\t";
    else if (settings_.ind_user)
      indent_unit_ = settings_.ind_text;
  }
}

template <typename Body>
void ListRun::Guarded(Body body) {
  // Long reads of file contents stop at a cancel too.
  ScopedReadCheck read_check([this] { CheckCancel(); });
  try {
    body();
  } catch (...) {
    // The list being written stays as it was before the run; those closed
    // before are in place, as in a run that writes them one by one.
    held_entry_.reset();
    held_blanks_.clear();
    late_.reset();
    if (list_) {
      list_.reset();
      observer_.ListLeft(last_list_);
    }
    try {
      TakeFinishedLists();
    } catch (...) {
    }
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
  fs_.BeginWalk(plan_.root);
  OpenList(settings_.singlename, start_path_, start_path_);

  std::vector<std::string> items = fs_.ListFiles(plan_.root, plan_.masks);
  NameRefusedLinks(plan_.root);
  OwnLists(plan_, fs_).DropFrom(fs_.IdentifyDir(plan_.root), items);
  Order(plan_.root, items);
  counter_ = StrToInt(settings_.cntstart);
  for (const std::string& item : items) {
    const std::string& name = Shown(item, shown_name_);
    if (!settings_.excl1box.empty() && !SetExclu(settings_, name)) continue;
    Progress(start_path_, name);
    FileLine(0, start_path_, item, start_path_, name);
    if (!line_.empty()) {
      WriteEntry(line_, false);
      CountFile(item, start_path_);
    }
  }
  summary_.folders = 1;
  // Once its lines are made: the listing of .thumbs is no listing of the run's.
  if (thumbs_) RemoveStaleThumbnails(fs_, plan_.root);
  totals_.folders = 1;

  for (const std::string& line : settings_.footermemo)
    WriteText(FooterTag(settings_, line, drive_, start_path_, counter_, 0, charset_,
                        Forms(start_path_), &totals_, DriveFolder()));
  CloseList(totals_);
}

void ListRun::RecursDirBody() {
  fs_.BeginWalk(plan_.root);
  counter_ = StrToInt(settings_.cntstart);

  // The common list's title comes first; a list per directory gets its title
  // when its directory is scanned.
  if (!settings_.list4dir1) OpenList(settings_.singlename, start_path_, start_path_);

  own_lists_.emplace(plan_, fs_);
  start_id_ = fs_.IdentifyDir(DirName(start_path_));
  ScanDir(start_path_, 0, 1, start_id_);
  GetDirs(start_path_, 0);
  if (thumbs_) RemoveStaleThumbnails(fs_, DirName(start_path_));
  if (PerDirectoryLists()) TakeFinishedLists();

  // The common list's footer belongs to list4dir0: a hand-made project with
  // neither list choice gets the title and the entries, no footer.
  if (!settings_.list4dir1) {
    if (settings_.list4dir0)
      for (const std::string& line : settings_.footermemo)
        WriteText(
            FolderTags(start_path_, FooterTag(settings_, line, drive_, start_path_, 0, 1, charset_,
                                              Forms(start_path_), &totals_, DriveFolder())));
    CloseList(totals_);
  }
}

bool ListRun::ScanDir(const std::string& path, int depth, int level,
                      const std::optional<DirId>& id) {
  CheckCancel();
  if (settings_.cntdir) counter_ = StrToInt(settings_.cntstart);
  const std::string dir = DirName(path);
  std::vector<std::string>& items = items_;  // their storage serves the next directory
  if (!ListFolder(dir, depth, items)) return false;
  own_lists_->DropFrom(id, items);
  Order(dir, items);
  // The path as the list shows it: the same string unless a name on it is
  // one the code page cannot hold.
  const std::string& shown = Shown(path, shown_path_);
  const bool listed = !(items.empty() && settings_.skipempty) &&
                      SetExclu(settings_, &shown == &path ? dir : DirName(shown));
  if (!settings_.list4dir1) {
    if (listed) WriteDirEntries(path, shown, depth, level);
    return true;
  }
  // The start directory always gets its list, with the title at least.
  if (!listed && depth != 0) return true;
  OpenList(DirList(path), path, shown);
  folder_files_ = folder_size_ = 0;
  if (listed) WriteDirEntries(path, shown, depth, level);
  if (index_) {
    // The footer waits for the lines of the subfolders with lists of their own.
    pending_.emplace();
    pending_->list = StashList();
    pending_->path = path;
    pending_->shown = shown;
    pending_->depth = depth;
    pending_->level = level;
    pending_->counter = counter_;
    pending_->totals = totals_;
    pending_->own = {shown.substr(shown.rfind('\\') + 1), folder_files_, 0, folder_size_};
    return true;
  }
  if (listed) WriteFooter(path, shown, counter_, level, totals_);
  CloseList(totals_);
  return true;
}

void ListRun::WriteFooter(const std::string& path, const std::string& shown, int32_t counter,
                          int level, const ListTotals& totals) {
  for (const std::string& line : settings_.footermemo)
    WriteText(FolderTags(shown, FooterTag(settings_, line, drive_, shown, counter, level, charset_,
                                          Forms(path), &totals, DriveFolder())));
}

void ListRun::FinishHeld(HeldList& held, HeldList* parent) {
  RestoreList(std::move(held.list));
  for (const ChildList& child : held.children) {
    std::string line = SubfolderLine(settings_, *code_page_, child);
    SlashStyle(settings_, line);
    WriteIndented(held.depth + 1, line);
  }
  held.own.folders = static_cast<int64_t>(held.children.size());
  WriteFooter(held.path, held.shown, held.counter, held.level, held.totals);
  const bool written = list_ != nullptr;
  CloseList(held.totals);
  if (parent && written) parent->children.push_back(std::move(held.own));
}

OpenListState ListRun::StashList() {
  OpenListState state{std::move(list_), last_list_, std::move(held_entry_), std::move(held_blanks_),
                      std::move(late_)};
  list_.reset();
  late_.reset();
  held_entry_.reset();
  held_blanks_.clear();
  return state;
}

void ListRun::RestoreList(OpenListState state) {
  list_ = std::move(state.writer);
  last_list_ = std::move(state.name);
  held_entry_ = std::move(state.held_entry);
  held_blanks_ = std::move(state.held_blanks);
  late_ = std::move(state.late);
}

void ListRun::Order(const std::string& dir, std::vector<std::string>& items) {
  if (order_ == FileOrder::kName && !settings_.orderdesc) return;
  SortFiles(order_, settings_.orderdesc, fs_, audio_ahead_, *code_page_, dir, items,
            [&](const std::string& item, const Error& e) { NameUnreadable(dir, item, e); });
}

std::string ListRun::FolderTags(const std::string& shown, std::string line) {
  ExpandFolderTags(settings_, *code_page_, start_path_, shown, line);
  return line;
}

bool ListRun::ListFolder(const std::string& dir, int depth, std::vector<std::string>& items) {
  // The start folder that cannot be listed ends the run; a folder below it
  // is passed over and named, and the walk goes on.
  if (depth == 0) {
    fs_.ListFilesInto(dir, plan_.masks, items);
    NameRefusedLinks(dir);
    return true;
  }
  try {
    fs_.ListFilesInto(dir, plan_.masks, items);
    NameRefusedLinks(dir);
    return true;
  } catch (const IoError& e) {
    summary_.passed_over.push_back({dir, PassedOverReason::kUnreadableFolder, e.what()});
    return false;
  }
}

void ListRun::WriteDirEntries(const std::string& path, const std::string& shown, int depth,
                              int level) {
  Write1Dir(path, shown, depth, level);
  ++summary_.folders;
  ++totals_.folders;
  if (HoldsHostName(std::string_view(path).substr(path.rfind('\\') + 1))) CountInexact(DirName(path));
  for (const std::string& item : items_) Write1File(item, path, shown, depth + 1);
}

void ListRun::GetDirs(const std::string& path, int depth) {
  // One frame per directory on the current walk path, the start one first.
  struct Frame {
    std::string path;
    int depth;
    std::vector<Subdir> subdirs;
    size_t next = 0;
    std::optional<HeldList> held;  // its list, when its footer waits for its subfolders
  };
  std::vector<Frame> stack;
  const std::string dir = DirName(path);
  // No directory is walked twice, whatever way leads to it again.
  std::set<std::pair<uint64_t, uint64_t>> walked;
  if (start_id_) walked.emplace(start_id_->device, start_id_->inode);
  stack.push_back({path, depth, fs_.ListSubdirs(dir), 0, std::move(pending_)});
  pending_.reset();
  // A failure leaves every held list as it was, and says so.
  struct LeftOnFailure {
    std::vector<Frame>& stack;
    RunObserver& observer;
    ~LeftOnFailure() {
      if (!std::uncaught_exceptions()) return;
      for (Frame& frame : stack)
        if (frame.held && frame.held->list.writer) observer.ListLeft(frame.held->list.name);
    }
  } left{stack, observer_};

  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.subdirs.size()) {
      if (top.held) FinishHeld(*top.held, stack.size() > 1 && stack[stack.size() - 2].held
                                              ? &*stack[stack.size() - 2].held
                                              : nullptr);
      stack.pop_back();
      continue;
    }
    const Subdir& sub = top.subdirs[top.next++];
    std::string child = top.path;
    child += '\\';
    child += sub.name;
    if (sub.link) {
      PassOverLink(child, top.depth + 1);
      continue;
    }
    if (!Walkable(sub, top.depth + 1) || !walked.emplace(sub.id.device, sub.id.inode).second)
      continue;

    const int child_depth = top.depth + 1;
    if (!ScanDir(child, child_depth, child_depth + 1, sub.id)) continue;
    std::vector<Subdir> subdirs = fs_.ListSubdirs(DirName(child));
    // Once its lines are made: the listing of .thumbs is no listing of the run's.
    if (thumbs_) RemoveStaleThumbnails(fs_, DirName(child));
    stack.push_back({std::move(child), child_depth, std::move(subdirs), 0, std::move(pending_)});
    pending_.reset();
  }
}

bool ListRun::Walkable(const Subdir& sub, int level) {
  return WalkableSubdir(sub, level, MaxLevel());
}

int32_t ListRun::MaxLevel() {
  // A limit that is no number fails here, where the walk first needs it.
  return plan_.maxlev ? *plan_.maxlev : StrToInt(settings_.maxlev);
}

void ListRun::PassOverLink(const std::string& path, int level) {
  // Only a link the walk would have entered is named: not one below the
  // level limit, nor one the user's exclusions leave out.
  if (!WithinLevelLimit(level, MaxLevel())) return;
  std::string dir = DirName(path);
  if (!settings_.excl1box.empty() && !SetExclu(settings_, Shown(dir, scratch_))) return;
  summary_.passed_over.push_back({std::move(dir), PassedOverReason::kFolderLink, {}});
}

void ListRun::NameRefusedLinks(const std::string& dir) {
  for (const std::string& link : fs_.TakeRefusedLinks()) {
    std::string path = dir;
    if (!path.ends_with('\\')) path += '\\';
    summary_.passed_over.push_back({path + link, PassedOverReason::kRefusedLink, {}});
  }
}

void ListRun::CountInexact(std::string name) {
  ++summary_.inexact_names;
  summary_.passed_over.push_back({std::move(name), PassedOverReason::kInexactName, {}});
}

void ListRun::Write1Dir(const std::string& path, const std::string& shown_path, int depth,
                        int level) {
  Progress(shown_path, "");
  if (!settings_.dirlines) return;  // a list of files alone
  std::string line;
  if (!settings_.dirbox1.empty()) {
    line = DirSimpleTag(
        DirReplTag(settings_, settings_.dirbox1[TemplateIndex(settings_.dirbox1, level)], drive_,
                   shown_path),
        drive_, shown_path, ListLineEnd(settings_), Forms(path), DriveFolder());
    ExpandFolderTags(settings_, *code_page_, start_path_, shown_path, line);
  }
  CollapseBackslashes(line);
  SlashStyle(settings_, line);
  if (value_forms_) RestoreBackslashes(line);
  WriteIndented(depth, line);
}

void ListRun::Write1File(const std::string& item, const std::string& path,
                         const std::string& shown_path, int level) {
  const std::string& name = Shown(item, shown_name_);
  Progress(shown_path, name);
  if (!settings_.excl1box.empty()) {
    scratch_.assign(shown_path);
    scratch_ += '\\';
    scratch_ += name;
    if (!SetExclu(settings_, scratch_)) return;
  }
  if (settings_.list4dir1 && !settings_.basename.empty() &&
      name.find(settings_.basename) != std::string::npos)
    return;
  FileLine(TemplateIndex(settings_.filebox1, level), path, item, shown_path, name);
  if (!line_.empty()) {
    WriteIndented(level, line_);
    CountFile(item, path);
  }
}

void ListRun::CountFile(const std::string& item, const std::string& path) {
  ++summary_.files;
  std::optional<FileFacts> facts;
  int seconds = 0;
  if (totals_needs_.facts || totals_needs_.audio) {
    const std::string name = DirName(path) + '\\' + item;
    if (totals_needs_.facts) facts = fs_.GetFacts(name);
    if (totals_needs_.audio) {
      // A file that cannot be read adds no playing time; its line was written.
      try {
        const AudioFacts* ahead = audio_ahead_ ? audio_ahead_->Find(name) : nullptr;
        const AudioFacts audio = ahead ? *ahead
                                       : ReadAudioFacts(*fs_.OpenStream(name), name,
                                                        ThreadCodePage(settings_.codepage));
        if (audio.has_audio) seconds = audio.seconds;
      } catch (const IoError&) {
      } catch (const StreamReadError&) {
      } catch (const StreamOpenError&) {
      }
    }
  }
  totals_.AddFile(facts, seconds);
  ++folder_files_;
  if (index_size_)
    if (const std::optional<FileFacts> facts = fs_.GetFactsIn(DirName(path), item))
      folder_size_ += facts->size;
  if (HoldsHostName(item)) CountInexact(DirName(path) + '\\' + item);
}

const std::string& ListRun::Shown(const std::string& text, std::string& scratch) const {
  if (!HoldsHostName(text)) return text;
  scratch = ShownText(code_page_, text);
  return scratch;
}

void ListRun::FileLine(size_t index, const std::string& path, const std::string& item,
                       const std::string& shown_path, const std::string& shown_name) {
  // The file system's name of the file, where the list shows it otherwise.
  const std::string* file = nullptr;
  if (&path != &shown_path || &item != &shown_name) {
    file_ = DirName(path);
    file_.append(1, '\\').append(item);
    file = &file_;
  }
  const FileNameParts parts = SplitFileName(shown_name);
  std::optional<FileLineTemplate>& compiled = compiled_[index];
  // A file that cannot be opened (or vanished since the listing), whose
  // reading fails, or that shrinks while it is read, is named and gets no
  // line; the run goes on.
  try {
    if (!compiled ||
        !compiled->Fill(settings_, fs_, shown_path, parts.name, parts.ext, counter_, line_, file)) {
      const std::string base(parts.name), ext(parts.ext);
      line_ = NewsSimpleTag(
          settings_, fs_,
          NewsReplTag(settings_, settings_.filebox1[index], drive_, shown_path, base, ext), drive_,
          shown_path, base, ext, counter_, file, audio_ahead_,
          serial_content_ ? serial_content_.get() : content_ahead_);
    }
  } catch (const IoError& e) {
    return PassOverFile(path, item, e);
  } catch (const StreamReadError& e) {
    return PassOverFile(path, item, e);
  } catch (const StreamOpenError& e) {
    return PassOverFile(path, item, e);
  }
  if (!cntstep_) cntstep_ = StrToInt(settings_.cntstep);
  counter_ = AddWrapping(counter_, *cntstep_);
  if (settings_.doubleslash) CollapseBackslashes(line_);
  SlashStyle(settings_, line_);
  if (value_forms_) RestoreBackslashes(line_);
}

void ListRun::PassOverFile(const std::string& path, const std::string& item, const Error& e) {
  line_.clear();
  NameUnreadable(DirName(path), item, e);
}

void ListRun::NameUnreadable(const std::string& dir, const std::string& item, const Error& e) {
  std::string name = dir;
  if (!name.ends_with('\\')) name += '\\';
  // The entry names the file; an open's own text would name it once more.
  const auto* open = dynamic_cast<const StreamOpenError*>(&e);
  std::string why = open ? open->reason() : e.what();
  if (why.empty()) why = "Cannot open the file";
  summary_.passed_over.push_back({name + item, PassedOverReason::kUnreadableFile, std::move(why)});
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

template <typename Write>
void ListRun::OnList(Write write) {
  if (!PerDirectoryLists()) return write();  // a failure ends the run
  try {
    write();
  } catch (const Error& e) {
    LeaveOut(e);
  }
}

void ListRun::LeaveOut(const Error& e) {
  // The list stays as it was. Its directory's entries are still made, only
  // not written, so that every other list (its counter too) is what it would
  // be with this one written.
  list_.reset();
  late_.reset();
  held_entry_.reset();
  held_blanks_.clear();
  TakeFinishedLists();  // the lists closed before this one are named first
  summary_.skipped_lists.push_back({last_list_, e.what()});
}

void ListRun::TakeFinishedLists() {
  for (FailedList& failed : lists_.Finish()) {
    try {
      std::rethrow_exception(failed.error);
    } catch (const Error& e) {
      summary_.skipped_lists.push_back({std::move(failed.name), e.what()});
    }
  }
}

void ListRun::CreateList(const std::string& name) {
  totals_ = {};
  // The start directory's list counts once however often it is named.
  if (name != last_list_) ++summary_.lists;
  last_list_ = name;
  // The many lists of a per-directory run are not each waited for on the
  // disk: that would cost several times the run.
  OnList([&] {
    list_ = PerDirectoryLists() ? lists_.NewList(name) : fs_.ReplaceText(name);
    list_->SetLineEnd(ListLineEnd(settings_));
  });
}

void ListRun::OpenList(const std::string& name, const std::string& path, const std::string& shown) {
  CreateList(name);
  if (!late_title_) {
    for (const std::string& line : settings_.titlememo)
      WriteText(TitleLine(line, path, shown, nullptr));
  } else if (list_) {
    // The list is replaced whole, so its title can wait for its totals: the
    // lines after it are held (in a scratch file once they are many) and
    // put behind it when the list is closed.
    late_ = std::make_unique<LateTitle>(LateTitle{path, shown, SpooledLines(fs_, name)});
  }
}

std::string ListRun::TitleLine(const std::string& line, const std::string& path,
                               const std::string& shown, const ListTotals* totals) {
  // The list of a single folder writes its title as typed, but for the totals
  // and the host path.
  if (!plan_.tree)
    return SingleFolderTitle(settings_, line, shown, Forms(path), totals, DriveFolder());
  return FolderTags(shown, FooterTag(settings_, line, drive_, shown, 0, 0, charset_, Forms(path),
                                     totals, DriveFolder()));
}

void ListRun::Put(std::string_view line) {
  if (late_)
    late_->lines.Add(line);
  else
    list_->WriteLine(line);
}

void ListRun::WriteText(std::string_view line) {
  WriteHeldEntry({});
  if (list_) OnList([&] { Put(line); });  // none: left out
}

void ListRun::WriteEntry(std::string_view line, bool blank) {
  ++entries_;
  if (settings_.entrysep.empty() || (blank && !held_entry_)) {
    if (list_) OnList([&] { Put(line); });
    return;
  }
  if (!list_) return;
  // The separator follows an entry only once another comes after it; an
  // empty directory line is no entry of its own there and waits behind it.
  if (blank) {
    held_blanks_.emplace_back(line);
    return;
  }
  WriteHeldEntry(settings_.entrysep);
  held_entry_.emplace(line);
}

void ListRun::WriteHeldEntry(std::string_view separator) {
  if (!held_entry_) return;
  held_entry_->append(separator);
  if (list_) {
    OnList([&] {
      Put(*held_entry_);
      for (const std::string& blank : held_blanks_) Put(blank);
    });
  }
  held_entry_.reset();
  held_blanks_.clear();
}

void ListRun::WriteIndented(int count, std::string_view line) {
  if (indent_unit_.empty() || count <= 0) return WriteEntry(line, line.empty());
  indented_.clear();
  for (int i = 0; i < count; ++i) indented_ += indent_unit_;
  indented_ += line;
  WriteEntry(indented_, line.empty());
}

void ListRun::CloseList(const ListTotals& totals) {
  WriteHeldEntry({});
  if (!list_) return;
  OnList([&] {
    if (late_) {
      for (const std::string& line : settings_.titlememo)
        list_->WriteLine(TitleLine(line, late_->path, late_->shown, &totals));
      late_->lines.WriteTo(*list_);
    }
    list_->Close();
  });
  late_.reset();
  list_.reset();
}

const PathForms* ListRun::Forms(const std::string& path) {
  if (!value_forms_) return nullptr;
  forms_.emplace(PathForms{settings_, *code_page_, path});
  return &*forms_;
}

const DriveFolderText& ListRun::DriveFolder() {
  if (!drive_folder_) drive_folder_ = DriveFolderTextOf(fs_, *code_page_, drive_);
  return *drive_folder_;
}

std::string ListRun::DirName(const std::string& path) const { return plan_.DirName(path); }

std::string ListRun::DirList(const std::string& path) const {
  std::string name = DirName(path);
  name += '\\';
  name += settings_.basename;
  return name;
}

void RunJob(const TJobSettings& settings, FileSystem& fs, RunObserver& observer) {
  RunJob(PlanRun(settings), fs, observer);
}

void RunJob(const RunPlan& plan, FileSystem& fs, RunObserver& observer) {
  DirectLists lists(fs);
  RunJob(plan, {fs, lists}, observer);
}

void RunJob(const RunPlan& plan, const RunIo& io, RunObserver& observer) {
  std::vector<StartProblem> problems = CheckStart(plan.job);
  if (!problems.empty()) throw StartRefused(std::move(problems));
  // The tags count characters of the job's code page.
  const JobTextScope text_mode(ThreadCodePage(plan.job.codepage).is_utf8());
  ListRun run(plan, io, observer);
  observer.BusyChanged(true);
  try {
    if (plan.tree)
      run.RecursDir();
    else
      run.Singledir();
  } catch (...) {
    if (plan.digest_cache) plan.digest_cache->Save();  // what was made stays made
    observer.BusyChanged(false);
    throw;
  }
  if (plan.digest_cache) plan.digest_cache->Save();
  observer.CaptionChanged(kDoneCaption);
  observer.Finished(run.summary());
  observer.BusyChanged(false);
}

}  // namespace catalix
