// ListTotals: what one list holds, summed for the tags of its title and
// footer: <FILES>, <FOLDERS>, <BYTES>, <HBYTES>, <PLAYTIME>, <NEWEST>.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "settings/job_settings.h"

namespace catalix {

struct ListTotals {
  int64_t files = 0, folders = 0;
  int64_t bytes = 0;    // of the files whose facts could be taken
  int64_t seconds = 0;  // the playing time of the audio files among them
  bool any_time = false;
  FileFacts newest;  // the newest modification time among them (any_time)

  // Adds a file of `facts` (nullopt: not found) and `seconds` of audio.
  void AddFile(const std::optional<FileFacts>& facts, int seconds);
};

// What a run must take of every listed file for the totals its titles and
// footers ask for: its facts (<BYTES>, <HBYTES>, <NEWEST>) and its audio
// facts (<PLAYTIME>); files and folders are always counted.
struct TotalsNeeds {
  bool facts = false;
  bool audio = false;
};
TotalsNeeds TotalsNeedsOf(const TJobSettings& job);

// True when a line of `lines` holds a tag of the totals (in either form).
bool UsesTotals(const TextList& lines);

// The tags of the totals and their values, for the title and footer steps.
struct TotalTag {
  const char* tag;
  std::string (*value)(const ListTotals&);
};
const std::vector<TotalTag>& TotalTags();

}  // namespace catalix
