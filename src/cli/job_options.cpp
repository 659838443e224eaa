/*
 * Applies command-line setting values to a job in their order, through a SettingsSink, after
 * converting each from UTF-8. A failed conversion returns at once, and the values before it stay
 * in the settings.
 */
#include "cli/job_options.h"

#include <algorithm>
#include <string_view>

#include "cli/run_messages.h"
#include "project/project_reader.h"

namespace catalix {

std::optional<std::string> ApplySettingValues(const std::vector<SettingValue>& values,
                                              const CodePage& code_page, TJobSettings& settings) {
  SettingsSink sink(settings);
  std::vector<Setting> replaced;
  for (const auto& [setting, value] : values) {
    const std::optional<std::string> text = code_page.FromUtf8Exact(value);
    if (!text)
      return run_text::NotInCodePage("--set " + std::string(NameOf(setting)), value,
                                     code_page.name());
    switch (KindOf(setting)) {
      case SettingKind::kSwitch: sink.SetSwitch(setting, *text == "1"); break;
      case SettingKind::kText: sink.SetText(setting, *text); break;
      case SettingKind::kList: {
        // Clearing comes before the empty check, so an empty first value leaves the list empty.
        if (std::find(replaced.begin(), replaced.end(), setting) == replaced.end()) {
          sink.ClearList(setting);
          replaced.push_back(setting);
        }
        if (text->empty()) break;
        std::string_view rest = *text;
        for (size_t end; (end = rest.find('\n')) != std::string_view::npos;
             rest.remove_prefix(end + 1))
          sink.AppendToList(setting, std::string(rest.substr(0, end)));
        // The piece after the last newline is passed on even when empty: "a\nb" gives a and b,
        // "a\n" gives a and an empty string.
        sink.AppendToList(setting, std::string(rest));
        break;
      }
    }
  }
  return std::nullopt;
}

}  // namespace catalix
