// CodePage: conversion between the job code page (the engine's texts: the
// locale's character set unless CATALIX_CODEPAGE or a choice names another
// iconv code page) and UTF-8 (host file names, the terminal, the window). A
// character the target cannot hold becomes "?".
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace catalix {

class CodePage {
 public:
  // Throws Error when iconv does not know `name`.
  explicit CodePage(const std::string& name);
  // The code page of a job that names `name` (TJobSettings::codepage): the
  // locale's character set where it names none.
  static CodePage ForJob(const std::string& name);
  // CATALIX_CODEPAGE when set, else the locale's character set.
  static CodePage FromEnvironment();
  // The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), as
  // setlocale(LC_ALL, "") would choose it; "UTF-8" for the C and POSIX
  // locales, whose character set is plain ASCII.
  static std::string LocaleName();
  ~CodePage();
  CodePage(CodePage&& other) noexcept;
  // Takes `other`'s code page; references to this object then convert by it.
  CodePage& operator=(CodePage&& other) noexcept;
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  const std::string& name() const { return name_; }
  // True for UTF-8, where a character may take several bytes.
  bool is_utf8() const { return utf8_; }
  // True when ASCII texts stay as they are in both directions.
  bool ascii_compatible() const { return ascii_compatible_; }

  // Job code page -> UTF-8.
  std::string ToUtf8(std::string_view text) const;
  // The same into `out`, whose storage is reused.
  void ToUtf8(std::string_view text, std::string& out) const;
  // UTF-8 -> job code page; invalid UTF-8 bytes and characters the code page
  // cannot hold become "?".
  std::string FromUtf8(std::string_view text) const;
  // The same into `out`, whose storage is reused.
  void FromUtf8(std::string_view text, std::string& out) const;
  // UTF-8 -> job code page when the code page holds every character of
  // valid UTF-8 `text`; nullopt otherwise.
  std::optional<std::string> FromUtf8Exact(std::string_view text) const;
  // True when FromUtf8Exact(text) converts.
  bool CanHold(std::string_view text) const { return FromUtf8Exact(text).has_value(); }
  // The job text of the host name `host`, which may hold any bytes, into
  // `out`: true when it is exact; otherwise every character the code page
  // cannot hold is "?", and every byte that begins no UTF-8 character is
  // U+FFFD in UTF-8 and "?" elsewhere.
  bool FromHostName(std::string_view host, std::string& out) const;

 private:
  // `exact`: stop at the first character that cannot be converted and
  // return false; otherwise it becomes "?".
  bool Convert(iconv_t cd, std::string_view text, std::string& out, bool exact = false) const;
  std::string Convert(iconv_t cd, std::string_view text) const;
  void Close();

  std::string name_;
  bool ascii_compatible_ = true;  // bytes below 128 are ASCII in both directions
  bool utf8_ = false;
  iconv_t to_utf8_;
  iconv_t from_utf8_;
};

// The calling thread's converter of the job code page `name`, as ForJob
// takes it: every thread of a run converts with converters of its own, made
// here once per thread and name, since a converter is not to be shared
// between threads. Valid for the life of the thread.
const CodePage& ThreadCodePage(const std::string& name);

// The code page of text bytes handed in (projects, title and footer files,
// the source of a cut text), which carry no mark of it: valid UTF-8 holding
// non-ASCII is "UTF-8", any other non-ASCII "WINDOWS-1251"; nullopt for
// ASCII only, which reads the same in either.
std::optional<std::string> DetectCodePage(std::string_view bytes);

// `bytes` of the code page `from` (nullopt: ASCII, kept as it is) in the code
// page `to`; a character `to` cannot hold becomes "?".
std::string Recode(std::string_view bytes, const std::optional<std::string>& from,
                   const CodePage& to);

}  // namespace catalix
