// FolderIndex: what makes the lists of a run with a list in every folder an
// index a visitor can browse. Each folder's list gets one subfolder line for
// every child folder that got a list of its own (the walk decides which:
// exclusions, `skipempty`, `maxlev`), with the child's name, the link to its
// list, its counts and its size; and the title and footer lines get a link
// to the parent's list and the folder's path from the start folder.
//
// A folder's footer and subfolder lines wait until its children are walked:
// the list is held open meanwhile (OpenListState), then finished.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generator/spooled_lines.h"
#include "platform/code_page.h"
#include "platform/text_writer.h"
#include "settings/job_settings.h"
#include "tags/list_totals.h"

namespace catalix {

// A list being written, set aside while the walk is below its folder.
struct OpenListState {
  std::unique_ptr<TextWriter> writer;  // null when the list was left out
  std::string name;                    // its drive path
  std::optional<std::string> held_entry;
  std::vector<std::string> held_blanks;
  std::unique_ptr<LateTitle> late;  // its title, when it waits for the totals
};

// What a child folder's own list came to, for its line in its parent's list.
struct ChildList {
  std::string name;  // the child's name as the list shows it
  int64_t files = 0;    // file lines in its list
  int64_t folders = 0;  // subfolder lines in its list
  int64_t size = 0;     // the bytes of the files its list lists
};

// A folder's list held until its children are walked.
struct HeldList {
  OpenListState list;
  std::string path;   // the folder's path below the drive
  std::string shown;  // and as the list shows it
  int depth = 0;
  int level = 0;
  int32_t counter = 0;  // the running counter after its files, for the footer
  ListTotals totals;    // and the totals of its list
  ChildList own;        // this folder's counts, for its parent
  std::vector<ChildList> children;
};

// Replaces every occurrence (ASCII case ignored) of each tag of `tags` in
// `line` by its value, in one pass from the left, so a value is data and
// never searched again.
void ReplaceIndexTags(std::string& line,
                      const std::vector<std::pair<std::string_view, std::string>>& tags);

// The subfolder line of `child` from the job's template: <SUBNAME>,
// <SUBLINK> (the child's name, "/" and the list name), each also in its
// url and html forms, <SUBFILES>, <SUBFOLDERS>, <SUBSIZE>. Names are turned
// into UTF-8 for URLs by `code_page`.
std::string SubfolderLine(const TJobSettings& job, const CodePage& code_page,
                          const ChildList& child);

// The index tags of a title, footer or directory line of the folder `shown`
// (a path below the drive, as the list shows it): <TREEDIR> and
// <htmlTREEDIR>, the folder from the start folder's name down
// ("music\Band"; below a drive's root "\Band"); <PARENTLINK> and <urlPARENTLINK>, the link to the
// parent's list in a run with a list in every folder ("../index.html";
// empty for the start folder and in other runs).
void ExpandFolderTags(const TJobSettings& job, const CodePage& code_page,
                      std::string_view start_path, std::string_view shown, std::string& line);

// True when `tmpl` asks for the size of a child's files.
bool AsksForSubfolderSize(std::string_view tmpl);

}  // namespace catalix
