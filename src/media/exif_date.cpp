/*
 * Turns an EXIF date into the slashed form by matching a pattern.
 */
#include "media/image_facts.h"

namespace catalix {

std::string ExifDateTime(std::string_view exif) {
  static constexpr std::string_view kForm = "dddd:dd:dd dd:dd:dd";
  if (exif.size() < kForm.size()) return {};
  for (size_t i = 0; i < kForm.size(); ++i) {
    const bool digit = exif[i] >= '0' && exif[i] <= '9';
    // Only the form counts: month 99 passes, a blank date fails.
    if (kForm[i] == 'd' ? !digit : exif[i] != kForm[i]) return {};
  }
  std::string out(exif.substr(0, kForm.size()));
  out[4] = out[7] = '/';
  return out;
}

}  // namespace catalix
