#include "ui/assistant.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "settings/job_settings.h"

namespace catalix {

namespace {

// The messages, in the order in which they can appear.
constexpr QStringView kLookAround = u"Посмотрим, что Вы тут понаделали...";
constexpr QStringView kNoSource =
    u"Укажите каталог, где находятся файлы, которые Вы хотите занести в список. Это делается на "
    u"главной вкладке в разделе \"Источник\". Нажмите на кнопочку с папкой и выберите каталог.";
constexpr QStringView kNoOutput =
    u"Необходимо создать файл, в который будет записан Ваш список файлов. Это делается на главной "
    u"вкладке в разделе \"Записать в\". Нажмите кнопочку и укажите любое имя файла.";
constexpr QStringView kNoCommonList =
    u"Так как Вы указали программе сделать список вложенных каталогов тоже, то теперь нужно "
    u"указать имя файла, в который будет записан Ваш список. Это делается на главной вкладке в "
    u"разделе \"Записать в\". Нажмите кнопочку и укажите любое имя файла.";
constexpr QStringView kNoBaseName =
    u"Если Вы хотите создать списки файлов для каждого вложенного каталога, Вы должны указать имя "
    u"файла, которым будут называться списки. Напишите имя в разделе \"Записать в\" в строчке "
    u"\"Имя файлов\".";
constexpr QStringView kNoFileTemplate =
    u"Самое главное - создать хотя бы один шаблон для файлов. Это делается на вкладке шаблонов для "
    u"файлов. Почитайте помощь по тегам и добавте в список свой шаблон. Либо выберите готовый.";
constexpr QStringView kAllFilled =
    u"Поздравляю! Вы все правильно заполнили. Теперь нажимайте на пуск.";
constexpr QStringView kReadHelp =
    u"Вы можете сделать свой список более сложным с помощью имеющихся настроек. Что бы изучить "
    u"возможности программы подробнее - почитайте помощь.";

}  // namespace

QStringList Advice(const TJobSettings& settings) {
  QStringList lines{kLookAround.toString()};
  bool ok = true;
  // Each missing item: an empty line, then its message. Empty means length
  // zero; a text of blanks counts as filled.
  const auto missing = [&](QStringView message) {
    lines << QString() << message.toString();
    ok = false;
  };
  if (settings.startfrom.empty()) missing(kNoSource);
  if (settings.subdir) {
    if (settings.list4dir0) {
      if (settings.singlename.empty()) missing(kNoCommonList);
    } else if (settings.basename.empty()) {
      missing(kNoBaseName);
    }
  } else if (settings.singlename.empty()) {
    missing(kNoOutput);
  }
  if (settings.filebox1.empty()) missing(kNoFileTemplate);
  if (ok) lines << QString() << kAllFilled.toString() << QString() << kReadHelp.toString();
  return lines;
}

TFormE::TFormE(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      memo_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("FormE"));
  setWindowTitle(QStringLiteral("Помошник"));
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
