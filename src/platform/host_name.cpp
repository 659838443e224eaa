/*
 * Carries host names that the code page cannot hold through engine texts by putting them between
 * two marks. EngineNameOfHost writes the marks; the other two functions split a text at them and
 * treat the marked and unmarked parts differently, one for UTF-8 output and one for display.
 */
#include "platform/host_name.h"

namespace catalix {

namespace {

// Calls `text_part(view)` for each run of `text` outside the marks and
// `host_part(view)` for each marked host name, in order. A mark left open
// runs to the end.
template <typename Text, typename Host>
void ForEachPart(std::string_view text, Text text_part, Host host_part) {
  while (!text.empty()) {
    const size_t open = text.find(kHostNameOpen);
    if (open == std::string_view::npos) return text_part(text);
    if (open > 0) text_part(text.substr(0, open));
    text.remove_prefix(open + 1);
    const size_t close = text.find(kHostNameClose);
    // With no closing mark, `close` is npos and substr takes all that is left.
    host_part(text.substr(0, close));
    if (close == std::string_view::npos) return;
    text.remove_prefix(close + 1);
  }
}

}  // namespace

bool EngineNameOfHost(const CodePage& code_page, std::string_view host, std::string& out) {
  if (code_page.FromHostName(host, out)) return true;
  // assign discards whatever the failed conversion left in `out`.
  out.assign(1, kHostNameOpen).append(host).append(1, kHostNameClose);
  return false;
}

std::string EngineTextToUtf8(const CodePage& code_page, std::string_view text) {
  if (!HoldsHostName(text)) return code_page.ToUtf8(text);
  std::string out;
  // Marked names are copied as they are; converting them from the code page would garble them.
  ForEachPart(
      text, [&](std::string_view part) { out += code_page.ToUtf8(part); },
      [&](std::string_view host) { out += host; });
  return out;
}

std::string ShownText(const CodePage* code_page, std::string_view text) {
  if (!HoldsHostName(text)) return std::string(text);
  std::string out, shown;
  ForEachPart(
      text, [&](std::string_view part) { out += part; },
      [&](std::string_view host) {
        if (!code_page) return void(out += host);
        // The result is ignored on purpose: a marked name is expected not to fit, and the text
        // left in `shown` is used.
        code_page->FromHostName(host, shown);
        out += shown;
      });
  return out;
}

}  // namespace catalix
