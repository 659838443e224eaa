// The one seam between the window's controls and a job: the controls that
// bear the settings' names are read into a TJobSettings (for a run, a save,
// the assistant and the preview), and a ProjectSink puts loaded values into
// them as the user would, so that their change handlers run in file order.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "project/project_reader.h"
#include "settings/job_settings.h"
#include "ui/job_text.h"

class QPlainTextEdit;
class QWidget;

namespace catalix {

class ListEditor;

// The objectName of the control that holds `s`.
QString ControlName(Setting s);
// True for the settings that hold a path (the source directory, the output
// file): the job keeps drive paths, their fields show host paths.
bool IsPathSetting(Setting s);

// The controls of a job inside `window`, found by their objectNames.
class JobControls {
 public:
  // `window` and `text` must outlive the JobControls; the editors of the six
  // lists are found as children of `window` too.
  JobControls(QWidget& window, const JobText& text) : window_(window), text_(text) {}

  // The job as the controls hold it.
  TJobSettings Read() const;
  // The first text or list setting with a character `code_page` cannot
  // hold; nullopt when it holds them all.
  std::optional<Setting> FirstUnholdable(const CodePage& code_page) const;

 private:
  // The texts of a text or list setting as its control shows them.
  QStringList Texts(Setting s) const;

  QWidget& window_;
  const JobText& text_;
};

// Puts loaded values into the controls of `window`: a switch turns its check
// box or radio button on or off (a radio button turned off touches no other
// button of its group), a text replaces the field's text, a list entry is
// appended without running the editor's handlers, the maxlev line shows in
// the level field as loaded.
class ControlsSink : public ProjectSink {
 public:
  ControlsSink(QWidget& window, const JobText& text) : window_(window), text_(text) {}

  void SetSwitch(Setting s, bool on) override;
  void SetText(Setting s, const std::string& text) override;
  void ClearList(Setting s) override;
  void AppendToList(Setting s, const std::string& entry) override;
  void SetMaxlevud(int32_t position) override;

 private:
  QWidget& window_;
  const JobText& text_;
};

// A memo's lines: one per line of its text; the one empty line after a final
// line end is no line. A line separator (U+2028) within a line stands for a
// line feed that is part of the line.
QStringList MemoLines(const QPlainTextEdit& memo);
// Appends `line` to the lines of `memo`.
void AppendMemoLine(QPlainTextEdit& memo, const QString& line);

}  // namespace catalix
