#include "tags/list_totals.h"

#include "facts/readable_facts.h"
#include "media/audio_facts.h"
#include "text/ascii_case.h"

namespace catalix {

void ListTotals::AddFile(const std::optional<FileFacts>& facts, int audio_seconds) {
  ++files;
  seconds += audio_seconds;
  if (!facts) return;
  bytes += facts->size;
  const bool newer = facts->mtime > newest.mtime ||
                     (facts->mtime == newest.mtime && facts->mtime_ns > newest.mtime_ns);
  if (!any_time || newer) newest = *facts;
  any_time = true;
}

const std::vector<TotalTag>& TotalTags() {
  static const std::vector<TotalTag> tags = {
      {"<FILES>", [](const ListTotals& t) { return std::to_string(t.files); }},
      {"<FOLDERS>", [](const ListTotals& t) { return std::to_string(t.folders); }},
      {"<BYTES>", [](const ListTotals& t) { return std::to_string(t.bytes); }},
      {"<HBYTES>", [](const ListTotals& t) { return ReadableSize(t.bytes, false); }},
      {"<PLAYTIME>",
       [](const ListTotals& t) { return AudioLength(static_cast<int>(t.seconds)); }},
      {"<NEWEST>",
       [](const ListTotals& t) { return t.any_time ? IsoTime(t.newest, false) : std::string(); }},
  };
  return tags;
}

TotalsNeeds TotalsNeedsOf(const TJobSettings& job) {
  TotalsNeeds needs;
  for (const TextList* lines : {&job.titlememo, &job.footermemo})
    for (const std::string& line : *lines) {
      for (const char* tag : {"<BYTES>", "<HBYTES>", "<NEWEST>"})
        if (FindIgnoreCase(line, tag) != std::string::npos) needs.facts = true;
      if (FindIgnoreCase(line, "<PLAYTIME>") != std::string::npos) needs.audio = true;
    }
  return needs;
}

bool UsesTotals(const TextList& lines) {
  for (const std::string& line : lines)
    for (const TotalTag& total : TotalTags())
      if (FindIgnoreCase(line, total.tag) != std::string::npos) return true;
  return false;
}

}  // namespace catalix
