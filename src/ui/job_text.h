// JobText: the window's border to the job code page, and the one place the
// window holds it. The engine holds every text of a job as bytes of that
// code page (the locale's character set at start, CATALIX_CODEPAGE or the
// code page box naming another); the controls show them as QString. A
// character the code page cannot hold never reaches a job: the guarded
// controls refuse it where it is typed or pasted and say so in a short
// message beside the control.
#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "platform/drive_map.h"
#include "platform/errors.h"

class QLineEdit;

namespace catalix {

class JobText {
 public:
  // Converts by `code_page`; `drives`, when given, must outlive the JobText.
  explicit JobText(CodePage code_page, const DriveMap* drives = nullptr)
      : code_page_(std::move(code_page)), drives_(drives) {}

  // The job code page of the interface thread, the window's one: a reference
  // stays valid across SetCodePage.
  const CodePage& code_page() const { return code_page_; }
  // Converts by `code_page` from now on; the controls keep their texts as
  // characters, so the next read of the job gives them in it.
  void SetCodePage(CodePage code_page) { code_page_ = std::move(code_page); }

  QString FromJob(std::string_view bytes) const;
  // A character the code page cannot hold becomes "?"; the guarded controls
  // never hold one.
  std::string ToJob(const QString& text) const;
  // A path setting's text: a drive path of the job shows as its host path
  // (any other text as it is), and a host path the field holds goes into the
  // job as its drive path (one no drive holds as it is).
  QString PathFromJob(std::string_view bytes) const;
  std::string PathToJob(const QString& text) const;
  // The report of the failure `e` as the user reads it, the path it names
  // shown as its host path.
  QString ErrorText(const Error& e) const;
  // True when the code page holds every character of `text`.
  bool CanHold(const QString& text) const;
  // `text` without the characters the code page cannot hold; those go to
  // `refused` (each once, in order of appearance).
  QString Holdable(const QString& text, QString& refused) const;

  // Makes `edit` refuse typed or pasted characters the code page cannot hold.
  void Guard(QLineEdit* edit) const;
  // Shows the refusal of `refused` beside `widget`.
  void ShowRefusal(QWidget* widget, const QString& refused) const;

 private:
  CodePage code_page_;
  const DriveMap* drives_;
};

// A memo (title, footer) that refuses typed, pasted or dropped characters the
// job code page cannot hold.
class JobMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  JobMemo(const JobText& text, QWidget* parent = nullptr);

  // Replaces the memo's lines by `lines` (UTF-8, as a title or footer file
  // is read), without the characters the code page cannot hold; those are
  // shown refused beside the memo.
  void SetLoadedLines(const std::vector<std::string>& lines);

 signals:
  // Characters were refused (also shown beside the memo).
  void refused(const QString& characters);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // `text` with what the code page cannot hold removed and reported.
  QString Filter(const QString& text);

  const JobText& text_;
};

}  // namespace catalix
