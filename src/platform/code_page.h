// CodePage: conversion between the job code page (the engine's single-byte
// texts; Windows-1251 unless CATALIX_CODEPAGE names another iconv code page)
// and UTF-8 (host file names, the terminal). A character the target cannot
// hold becomes "?".
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace catalix {

class CodePage {
 public:
  // Throws Error when iconv does not know `name`.
  explicit CodePage(const std::string& name = "WINDOWS-1251");
  static CodePage FromEnvironment();
  ~CodePage();
  CodePage(CodePage&& other) noexcept;
  CodePage& operator=(CodePage&&) = delete;
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  const std::string& name() const { return name_; }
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

 private:
  std::string Convert(iconv_t cd, std::string_view text) const;

  std::string name_;
  bool ascii_compatible_ = true;  // bytes below 128 are ASCII in both directions
  iconv_t to_utf8_;
  iconv_t from_utf8_;
};

}  // namespace catalix
