#include "platform/code_page.h"

#include <cerrno>
#include <cstdlib>

#include "platform/errors.h"
#include "text/byte_scan.h"

namespace catalix {

namespace {

// Length of the UTF-8 sequence that starts with `lead`, 1 for a stray byte.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

CodePage::CodePage(const std::string& name) : name_(name) {
  to_utf8_ = iconv_open("UTF-8", name.c_str());
  from_utf8_ = iconv_open(name.c_str(), "UTF-8");
  if (to_utf8_ == reinterpret_cast<iconv_t>(-1) || from_utf8_ == reinterpret_cast<iconv_t>(-1)) {
    if (to_utf8_ != reinterpret_cast<iconv_t>(-1)) iconv_close(to_utf8_);
    if (from_utf8_ != reinterpret_cast<iconv_t>(-1)) iconv_close(from_utf8_);
    throw Error("Unknown code page '" + name + "'");
  }
  // Single-byte code pages that keep ASCII as it is let ASCII texts pass
  // without a call into iconv.
  const std::string probe = "Az09 .\\/:~";
  ascii_compatible_ = Convert(to_utf8_, probe) == probe && Convert(from_utf8_, probe) == probe;
}

CodePage CodePage::FromEnvironment() {
  const char* name = std::getenv("CATALIX_CODEPAGE");
  return (name && *name) ? CodePage(name) : CodePage();
}

CodePage::~CodePage() {
  if (to_utf8_ != reinterpret_cast<iconv_t>(-1)) iconv_close(to_utf8_);
  if (from_utf8_ != reinterpret_cast<iconv_t>(-1)) iconv_close(from_utf8_);
}

CodePage::CodePage(CodePage&& other) noexcept
    : name_(std::move(other.name_)),
      ascii_compatible_(other.ascii_compatible_),
      to_utf8_(other.to_utf8_),
      from_utf8_(other.from_utf8_) {
  other.to_utf8_ = reinterpret_cast<iconv_t>(-1);
  other.from_utf8_ = reinterpret_cast<iconv_t>(-1);
}

std::string CodePage::ToUtf8(std::string_view text) const {
  if (ascii_compatible_ && IsAsciiText(text)) return std::string(text);
  return Convert(to_utf8_, text);
}

void CodePage::ToUtf8(std::string_view text, std::string& out) const {
  if (ascii_compatible_ && IsAsciiText(text))
    out.assign(text);
  else
    out = Convert(to_utf8_, text);
}

void CodePage::FromUtf8(std::string_view text, std::string& out) const {
  if (ascii_compatible_ && IsAsciiText(text))
    out.assign(text);
  else
    out = Convert(from_utf8_, text);
}

std::string CodePage::FromUtf8(std::string_view text) const {
  if (ascii_compatible_ && IsAsciiText(text)) return std::string(text);
  return Convert(from_utf8_, text);
}

std::string CodePage::Convert(iconv_t cd, std::string_view text) const {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
  std::string out;
  out.reserve(text.size() * 2);
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char buffer[256];
  while (in_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof(buffer);
    const size_t rc = iconv(cd, &in, &in_left, &dst, &dst_left);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: the character at `in` cannot be converted. Skip one
    // source character (a whole UTF-8 sequence when the source is UTF-8).
    size_t skip = cd == from_utf8_ ? Utf8Length(static_cast<unsigned char>(*in)) : 1;
    if (skip > in_left) skip = in_left;
    in += skip;
    in_left -= skip;
    out += '?';
  }
  return out;
}

}  // namespace catalix
