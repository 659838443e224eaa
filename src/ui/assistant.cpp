#include "ui/assistant.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "settings/job_settings.h"
#include "ui/captions.h"

namespace catalix {

QStringList Advice(const TJobSettings& settings) {
  QStringList lines{text::AdviceStart()};
  bool ok = true;
  // Each missing item: an empty line, then its message. Empty means length
  // zero; a text of blanks counts as filled.
  const auto missing = [&](const QString& message) {
    lines << QString() << message;
    ok = false;
  };
  if (settings.startfrom.empty()) missing(text::NoSourceAdvice());
  if (settings.subdir) {
    if (settings.list4dir0) {
      if (settings.singlename.empty()) missing(text::NoCommonListAdvice());
    } else if (settings.basename.empty()) {
      missing(text::NoBaseNameAdvice());
    }
  } else if (settings.singlename.empty()) {
    missing(text::NoOutputAdvice());
  }
  if (settings.filebox1.empty()) missing(text::NoFileTemplateAdvice());
  if (ok) lines << QString() << text::AllFilledAdvice() << QString() << text::ReadHelpAdvice();
  return lines;
}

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

void TFormE::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closedByUser();
}

}  // namespace catalix
