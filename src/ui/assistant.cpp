/*
 * Turns the problems CheckStart finds in a job into lines of advice and shows them in a read-only
 * memo. The form keeps no settings, so its text is as fresh as the last FormShow call, which the
 * owner makes when the job changes.
 */
#include "ui/assistant.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "generator/start_checks.h"
#include "settings/job_settings.h"
#include "ui/captions.h"

namespace catalix {

QStringList Advice(const TJobSettings& settings) {
  QStringList lines{text::AdviceStart()};
  // Each reason the start checks give: an empty line, then its advice.
  // Empty means length zero; a text of blanks counts as filled.
  const std::vector<StartProblem> problems = CheckStart(settings);
  for (const StartProblem problem : problems) {
    lines << QString();
    switch (problem) {
      case StartProblem::kNoSource: lines << text::NoSourceAdvice(); break;
      case StartProblem::kNoTarget:
        // The same problem has two texts: with subdirectories on, the missing file is the common
        // list of the whole tree.
        lines << (settings.subdir ? text::NoCommonListAdvice() : text::NoOutputAdvice());
        break;
      case StartProblem::kNoBasename: lines << text::NoBaseNameAdvice(); break;
      case StartProblem::kBadBasename: lines << text::BadBaseNameAdvice(); break;
      case StartProblem::kNoTemplate: lines << text::NoFileTemplateAdvice(); break;
    }
  }
  if (problems.empty())
    lines << QString() << text::AllFilledAdvice() << QString() << text::ReadHelpAdvice();
  return lines;
}

// CustomizeWindowHint drops the default title bar buttons, so the title and the close button are
// named again.
TFormE::TFormE(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      memo_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("FormE"));
  setWindowTitle(text::AssistantTitle());
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo_);
  resize(200, 400);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().topLeft());
}

void TFormE::FormShow(const TJobSettings& settings) {
  memo_->setPlainText(Advice(settings).join(QLatin1Char('\n')));
}

void TFormE::changeEvent(QEvent* event) {
  // Just the title is renewed here; the memo takes the new language with the next FormShow.
  if (event->type() == QEvent::LanguageChange) setWindowTitle(text::AssistantTitle());
  QWidget::changeEvent(event);
}

void TFormE::closeEvent(QCloseEvent* event) {
  // Accepting lets Qt hide the window after this handler returns. The form is not deleted and can
  // be shown again.
  event->accept();
  emit closedByUser();
}

}  // namespace catalix
