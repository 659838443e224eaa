/*
 * Fills in the index tags of subfolder, title, footer and directory lines. SubfolderLine and
 * ExpandFolderTags work out the values for one folder and pass them as a table to
 * ReplaceIndexTags, which finds the tags through TagAt. SubfolderLine returns a filled copy of the
 * job's template, while ExpandFolderTags changes the caller's line in place. Nothing is kept
 * between calls.
 */
#include "generator/folder_index.h"

#include "text/ascii_case.h"
#include "text/web_escape.h"

namespace catalix {

namespace {

// REQUIRES: at <= line.size(). Beyond that the unsigned subtraction would wrap around, and the
// loop would read outside the line.
bool TagAt(std::string_view line, size_t at, std::string_view tag) {
  if (line.size() - at < tag.size()) return false;
  for (size_t i = 0; i < tag.size(); ++i)
    if (AsciiUpper(line[at + i]) != AsciiUpper(tag[i])) return false;
  return true;
}

// Tries only the positions of a '<', so `tag` has to begin with one.
bool HoldsTag(std::string_view line, std::string_view tag) {
  for (size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1))
    if (TagAt(line, at, tag)) return true;
  return false;
}

}  // namespace

void ReplaceIndexTags(std::string& line,
                      const std::vector<std::pair<std::string_view, std::string>>& tags) {
  if (line.find('<') == std::string::npos) return;
  std::string out;
  out.reserve(line.size());
  for (size_t at = 0; at < line.size();) {
    const std::pair<std::string_view, std::string>* hit = nullptr;
    // The first tag that fits wins. The tags of both callers end in '>', so none is the beginning
    // of another and their order in the table does not matter.
    if (line[at] == '<')
      for (const auto& tag : tags)
        if (TagAt(line, at, tag.first)) {
          hit = &tag;
          break;
        }
    if (!hit) {
      out += line[at++];
      continue;
    }
    out += hit->second;
    at += hit->first.size();
  }
  line = std::move(out);
}

std::string SubfolderLine(const TJobSettings& job, const CodePage& code_page,
                          const ChildList& child) {
  const std::string url_name = PercentEncoded(code_page.ToUtf8(child.name), false);
  const std::string url_list = PercentEncoded(code_page.ToUtf8(job.basename), false);
  std::string line = job.subfolderline;
  ReplaceIndexTags(line, {
                             {"<SUBNAME>", child.name},
                             {"<urlSUBNAME>", url_name},
                             {"<htmlSUBNAME>", HtmlEscaped(child.name)},
                             {"<SUBLINK>", child.name + '/' + job.basename},
                             {"<urlSUBLINK>", url_name + '/' + url_list},
                             {"<htmlSUBLINK>", HtmlEscaped(child.name + '/' + job.basename)},
                             {"<SUBFILES>", std::to_string(child.files)},
                             {"<SUBFOLDERS>", std::to_string(child.folders)},
                             {"<SUBSIZE>", std::to_string(child.size)},
                         });
  return line;
}

void ExpandFolderTags(const TJobSettings& job, const CodePage& code_page,
                      std::string_view start_path, std::string_view shown, std::string& line) {
  if (line.find('<') == std::string::npos) return;
  // The start folder's own name, the last name of its path; none for the
  // root of a drive, whose folders then begin with the separator.
  const size_t slash = start_path.rfind('\\');
  // With start_path "\data\music" and shown "\data\music\Band" the last separator is at 5, which
  // gives "music"; the rest of `shown` from 11 on makes it "music\Band".
  std::string tree = slash == std::string_view::npos ? std::string()
                                                     : std::string(start_path.substr(slash + 1));
  if (shown.size() > start_path.size()) tree.append(shown.substr(start_path.size()));
  if (job.slash2)
    for (char& c : tree)
      if (c == '\\') c = '/';
  // Only lengths are compared: `shown` is taken to be start_path or a path under it. When this is
  // false the link values are empty, and the tags still vanish from the line.
  const bool below = job.subdir && job.list4dir1 && shown.size() > start_path.size();
  const std::string parent = below ? "../" + job.basename : std::string();
  const std::string url_parent =
      below ? "../" + PercentEncoded(code_page.ToUtf8(job.basename), false) : std::string();
  ReplaceIndexTags(line, {
                             {"<TREEDIR>", tree},
                             {"<htmlTREEDIR>", HtmlEscaped(tree)},
                             {"<PARENTLINK>", parent},
                             {"<urlPARENTLINK>", url_parent},
                         });
}

// ListRun looks up file sizes for a folder's sum only when this holds.
bool AsksForSubfolderSize(std::string_view tmpl) { return HoldsTag(tmpl, "<SUBSIZE>"); }

}  // namespace catalix
