/*
 * Shortens a long progress text from the front, so that its end stays visible; the limit of 40
 * counts bytes.
 */
#include "generator/progress_display.h"

#include "text/utf8.h"

namespace catalix {

std::string ProgressCaption(std::string_view text) {
  constexpr size_t kWidth = 40;
  constexpr std::string_view kEllipsis = "...";
  if (text.size() <= kWidth) return std::string(text);
  std::string caption(kEllipsis);
  caption.append(text.substr(CharSuffix(text, kWidth - kEllipsis.size())));
  return caption;
}

}  // namespace catalix
