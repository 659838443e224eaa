/*
 * Converts text between a named code page and UTF-8 through a pair of iconv descriptors that each
 * CodePage owns. The constructor opens both and probes whether ASCII passes unchanged; if so, the
 * public conversions copy ASCII texts and leave iconv alone. Other texts go through Convert, which
 * either puts '?' for what it cannot convert or, in exact mode, reports failure. The descriptors
 * carry conversion state that even const calls change, so one object must not convert on two
 * threads at once; ThreadCodePage gives each thread its own.
 */
#include "platform/code_page.h"

#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/errors.h"
#include "text/byte_scan.h"
#include "text/utf8.h"

namespace catalix {

namespace {

// What iconv_open returns on failure; it also marks a descriptor that is closed or moved away.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The iconv names of UTF-8, in any letter case.
bool IsUtf8Name(std::string name) {
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return name == "UTF-8" || name == "UTF8";
}

}  // namespace

CodePage::CodePage(const std::string& name) : name_(name) {
  to_utf8_ = iconv_open("UTF-8", name.c_str());
  from_utf8_ = iconv_open(name.c_str(), "UTF-8");
  if (to_utf8_ == kNoConverter || from_utf8_ == kNoConverter) {
    // The destructor does not run when a constructor throws, so the descriptor that did open is
    // closed here.
    Close();
    throw Error("Unknown code page '" + name + "'");
  }
  utf8_ = IsUtf8Name(name);
  // Single-byte code pages that keep ASCII as it is let ASCII texts pass
  // without a call into iconv.
  const std::string probe = "Az09 .\\/:~";
  // Needs both descriptors open. A page with two-byte units, such as UTF-16, fails the probe, and
  // all its texts go through iconv.
  ascii_compatible_ = Convert(to_utf8_, probe) == probe && Convert(from_utf8_, probe) == probe;
}

CodePage CodePage::ForJob(const std::string& name) {
  return CodePage(name.empty() ? LocaleName() : name);
}

// The reference stays good until the calling thread ends, since the map is never trimmed and holds
// its pages by pointer. An empty name is a key of its own, so the locale is looked up once per
// thread. When the constructor throws, the entry stays null and the next call tries again.
const CodePage& ThreadCodePage(const std::string& name) {
  thread_local std::map<std::string, std::unique_ptr<const CodePage>> pages;
  std::unique_ptr<const CodePage>& page = pages[name];
  if (!page) page = std::make_unique<const CodePage>(CodePage::ForJob(name));
  return *page;
}

CodePage CodePage::FromEnvironment() {
  const char* name = std::getenv("CATALIX_CODEPAGE");
  return CodePage((name && *name) ? std::string(name) : LocaleName());
}

std::string CodePage::LocaleName() {
  // A locale object of its own: the process's locale (and with it the
  // formatting of numbers) stays as it is.
  std::string name;
  if (const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0))) {
    name = nl_langinfo_l(CODESET, user);
    freelocale(user);
  }
  // These names mean plain ASCII, as in the "C" locale; UTF-8 contains it and can hold other
  // characters too.
  if (name.empty() || name == "ANSI_X3.4-1968" || name == "ASCII") return "UTF-8";
  // A character set iconv does not know is no job code page.
  const iconv_t probe = iconv_open("UTF-8", name.c_str());
  if (probe == kNoConverter) return "UTF-8";
  iconv_close(probe);
  return name;
}

void CodePage::Close() {
  if (to_utf8_ != kNoConverter) iconv_close(to_utf8_);
  if (from_utf8_ != kNoConverter) iconv_close(from_utf8_);
  to_utf8_ = from_utf8_ = kNoConverter;
}

CodePage::~CodePage() { Close(); }

CodePage::CodePage(CodePage&& other) noexcept
    : name_(std::move(other.name_)),
      ascii_compatible_(other.ascii_compatible_),
      utf8_(other.utf8_),
      to_utf8_(other.to_utf8_),
      from_utf8_(other.from_utf8_) {
  // The source gives up its descriptors, so its destructor does not close them a second time.
  other.to_utf8_ = kNoConverter;
  other.from_utf8_ = kNoConverter;
}

CodePage& CodePage::operator=(CodePage&& other) noexcept {
  if (this == &other) return *this;
  Close();
  name_ = std::move(other.name_);
  ascii_compatible_ = other.ascii_compatible_;
  utf8_ = other.utf8_;
  to_utf8_ = other.to_utf8_;
  from_utf8_ = other.from_utf8_;
  other.to_utf8_ = other.from_utf8_ = kNoConverter;
  return *this;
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

// Malformed UTF-8 is refused before conversion, so a result stands for the whole input with
// nothing replaced.
std::optional<std::string> CodePage::FromUtf8Exact(std::string_view text) const {
  if (ascii_compatible_ && IsAsciiText(text)) return std::string(text);
  if (!IsValidUtf8(text)) return std::nullopt;
  std::string out;
  if (!Convert(from_utf8_, text, out, true)) return std::nullopt;
  return out;
}

// True means `out` holds the name without loss. On false `out` is still filled, with replacements
// where needed, so callers have a text to use.
bool CodePage::FromHostName(std::string_view host, std::string& out) const {
  if (ascii_compatible_ && IsAsciiText(host)) {
    out.assign(host);
    return true;
  }
  if (IsValidUtf8(host)) {
    if (utf8_) {
      out.assign(host);
      return true;
    }
    if (Convert(from_utf8_, host, out, true)) return true;
    // The failed exact attempt may have left part of the name in `out`; this call starts it over.
    FromUtf8(host, out);
    return false;
  }
  const std::string replaced = WithInvalidReplaced(host);
  if (utf8_)
    out = replaced;
  else
    FromUtf8(replaced, out);
  return false;
}

std::string CodePage::Convert(iconv_t cd, std::string_view text) const {
  std::string out;
  Convert(cd, text, out);
  return out;
}

// `text` must not view into `out`, which is cleared before the input is read. With `exact`, false
// can leave `out` partly filled.
bool CodePage::Convert(iconv_t cd, std::string_view text, std::string& out, bool exact) const {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
  out.clear();
  out.reserve(text.size() * 2);
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char buffer[256];
  while (in_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof(buffer);
    const size_t rc = iconv(cd, &in, &in_left, &dst, &dst_left);
    // Appended before the result is looked at, because iconv also delivers what it converted ahead
    // of an error.
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc != static_cast<size_t>(-1)) continue;
    // Only the 256-byte buffer was full; `in` has moved on, so the next round goes on from there.
    if (errno == E2BIG) continue;
    if (exact) return false;
    // EILSEQ or EINVAL: the character at `in` cannot be converted. Skip one
    // source character (a whole UTF-8 sequence when the source is UTF-8).
    size_t skip = cd == from_utf8_ ? Utf8SequenceLength(static_cast<unsigned char>(*in)) : 1;
    // A sequence cut off by the end of the text may claim more bytes than remain, and in_left
    // would wrap around.
    if (skip > in_left) skip = in_left;
    in += skip;
    in_left -= skip;
    out += '?';
  }
  // Some converters (glibc's UTF-8 -> Windows-1251 among them) take a
  // character they cannot hold without an error; the exact conversion
  // checks the way back.
  return !exact || Convert(to_utf8_, out) == text;
}

// Nullopt means that ASCII alone gives no hint. The fallback is a guess: a lone byte 0xC0 is not
// valid UTF-8, so it yields WINDOWS-1251.
std::optional<std::string> DetectCodePage(std::string_view bytes) {
  if (IsAsciiText(bytes)) return std::nullopt;
  return IsValidUtf8(bytes) ? "UTF-8" : "WINDOWS-1251";
}

std::string Recode(std::string_view bytes, const std::optional<std::string>& from,
                   const CodePage& to) {
  // Bytes already in the target page are copied as they are, so malformed ones survive instead of
  // becoming '?'. The names are compared letter for letter; another spelling merely takes the
  // longer way.
  if (!from || *from == to.name() || (to.is_utf8() && *from == "UTF-8")) return std::string(bytes);
  if (*from == "UTF-8") return to.FromUtf8(bytes);
  // Goes through UTF-8 and opens a converter pair for this call; throws Error when iconv does not
  // know `from`.
  return to.FromUtf8(CodePage(*from).ToUtf8(bytes));
}

}  // namespace catalix
