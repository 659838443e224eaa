// Reads a project file and hands its values, one at a time and in file
// order, to a ProjectSink.
//
// The reader is tolerant: sections may come in any order, be repeated (the
// last occurrence wins; a list is emptied at each) or be missing (their
// settings keep their values); any line that is no known header is skipped
// on its own; value lines missing at the end read as empty; only the exact
// text "1" turns a switch on. A list ends at a line that starts with "[" or
// ends with "]", which is then read as the next line to handle. The file's
// last line, when it is not read as a value or list entry, counts only if it
// is a list header: that list is emptied. Nothing is reset first, except
// that the settings of the sections after "[footer]" first take the values a
// project that does not name them is read with (ProjectSection::unnamed).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/text_reader.h"
#include "project/setting.h"
#include "settings/job_settings.h"

namespace catalix {

// Receives the values of a project file. A window puts each into the control
// named by the setting, as if the user had set it, so that the control's
// change handler runs in file order; the engine's SettingsSink stores them.
class ProjectSink {
 public:
  virtual ~ProjectSink() = default;

  // REQUIRES: KindOf(s) == SettingKind::kSwitch.
  virtual void SetSwitch(Setting s, bool on) = 0;
  // REQUIRES: KindOf(s) == SettingKind::kText.
  virtual void SetText(Setting s, const std::string& text) = 0;
  // REQUIRES: KindOf(s) == SettingKind::kList, for these two.
  virtual void ClearList(Setting s) = 0;
  virtual void AppendToList(Setting s, const std::string& entry) = 0;
  // The number a `maxlev` line converted to, right after SetText(maxlev):
  // the position of the level control that follows `maxlev`.
  virtual void SetMaxlevud(int32_t position) = 0;
};

// The largest project file read, as for title and footer files: a bigger
// one is no project (and would take the memory of its lines).
inline constexpr int64_t kMaxProjectBytes = 16 * 1024 * 1024;

// The most file templates, and the most directory templates, a project may
// hold: one for each level of a tree 10,000 folders deep, far more than any
// job uses, while a million of them would take a gigabyte to hold.
inline constexpr size_t kMaxLevelTemplates = 10000;

// A project holding more than kMaxLevelTemplates file or directory
// templates: "A project with more than 10000 file templates cannot be
// loaded" (or "directory templates").
class TooManyTemplatesError : public Error {
 public:
  explicit TooManyTemplatesError(bool files);
};

// A project file of more than kMaxProjectBytes.
class ProjectTooLargeError : public Error {
 public:
  ProjectTooLargeError();
};

// Reads the project file `in` to its end, applying every value to `sink`.
// Throws ProjectTooLargeError (nothing read) for a file of more than
// kMaxProjectBytes, TooManyTemplatesError at the template past
// kMaxLevelTemplates, ConvertError when a `maxlev` line is no whole number
// (after handing it to SetText; the rest of the file is not read) and the
// IoError of a failing read. Values handed over before a failure stay with
// the sink.
void ReadProject(TextReader& in, ProjectSink& sink);

// Hands every value of `settings` to `sink` in file order, as loading the
// file that WriteProject makes of them would: a fresh window shows
// TJobSettings{} this way, so that no control keeps a default of its own.
// Throws ConvertError as ReadProject does for a `maxlev` that is no number.
void SendSettings(const TJobSettings& settings, ProjectSink& sink);

// Applies values to a TJobSettings as the window's controls take them:
// a radio button turned on turns the other buttons of its group off, one
// turned off touches no other button; `tagscomm` and `tagscomm1` mirror each
// other, so setting either gives both its value.
class SettingsSink : public ProjectSink {
 public:
  explicit SettingsSink(TJobSettings& settings) : settings_(settings) {}

  void SetSwitch(Setting s, bool on) override;
  void SetText(Setting s, const std::string& text) override;
  void ClearList(Setting s) override;
  void AppendToList(Setting s, const std::string& entry) override;
  // The record holds `maxlev` as text only.
  void SetMaxlevud(int32_t) override {}

 private:
  TJobSettings& settings_;
};

// A project file read whole. Its bytes carry no mark of their code page, so
// it is taken from them (DetectCodePage): a UTF-8 project holding non-ASCII
// is UTF-8, any other non-ASCII is Windows-1251, and an ASCII-only project
// reads the same in every code page.
class ProjectText {
 public:
  // Reads `in` to its end; a file holding no CR at all is read with its LFs
  // as line ends. Throws ProjectTooLargeError (nothing read) for
  // more than kMaxProjectBytes, the IoError of a failing read.
  explicit ProjectText(TextReader& in);

  // The code page the bytes show; nullopt when they are ASCII only.
  const std::optional<std::string>& code_page() const { return code_page_; }

  // Reads the project into `sink` as ReadProject does, its texts converted
  // into `job` (a character `job` cannot hold becomes "?").
  void Read(const CodePage& job, ProjectSink& sink) const;

 private:
  std::string bytes_;  // the data read, a file without CR given CR LF line ends
  std::optional<std::string> code_page_;
};

// Opens the project file `file_name` and reads it into `settings`, on top of
// what they hold. Throws what FileSystem::OpenText and ReadProject throw;
// values applied before a failure stay in `settings`.
void LoadProject(FileSystem& fs, const std::string& file_name, TJobSettings& settings);

}  // namespace catalix
