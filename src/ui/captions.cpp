#include "ui/captions.h"

namespace catalix {

const QList<ControlCaption>& EnglishCaptions() {
  static const QList<ControlCaption> captions = {
      {QStringLiteral("liststyle"), QStringLiteral("Дерево"), QStringLiteral("Tree")},
      {QStringLiteral("subdir"), QStringLiteral("Субкаталоги"), QStringLiteral("Subdirs")},
      {QStringLiteral("list4dir0"), QStringLiteral("Общий список"), QStringLiteral("Common list")},
      {QStringLiteral("list4dir1"), QStringLiteral("В каждом каталоге"),
       QStringLiteral("In each dir")},
      {QStringLiteral("skipempty"), QStringLiteral("Пропускать пустые"),
       QStringLiteral("Skip empty")},
      {QStringLiteral("indent"), QStringLiteral("Делать отступы"), QStringLiteral("Indent")},
      {QStringLiteral("ind_space"), QStringLiteral("Пробел"), QStringLiteral("Space")},
      {QStringLiteral("ind_tab"), QStringLiteral("Табулятор"), QStringLiteral("Tab")},
      {QStringLiteral("maxlevlab"), QStringLiteral("Max уровень вложенности для каталогов"),
       QStringLiteral("Max subdirectories level")},
      {QStringLiteral("GroupBox1"), QStringLiteral("Формат пути"), QStringLiteral("Path mode")},
      {QStringLiteral("GroupBox9"), QStringLiteral("Источник"), QStringLiteral("Source")},
      {QStringLiteral("singlelist"), QStringLiteral("Записать в"), QStringLiteral("Write to")},
      {QStringLiteral("baselabel"), QStringLiteral("Имя файлов"), QStringLiteral("Files name")},
      {QStringLiteral("cntgroup"), QStringLiteral("Счетчик"), QStringLiteral("Counter")},
      {QStringLiteral("Label16"), QStringLiteral("Начальное значение"),
       QStringLiteral("Start from")},
      {QStringLiteral("Label17"), QStringLiteral("Шаг"), QStringLiteral("Step")},
      {QStringLiteral("cntall"), QStringLiteral("Сквозной"), QStringLiteral("Common")},
      {QStringLiteral("cntdir"), QStringLiteral("По каталогам"), QStringLiteral("For each dir")},
      {QStringLiteral("GroupBox2"), QStringLiteral("Пуск"), QStringLiteral("Start")},
      {QStringLiteral("GroupBox8"), QStringLiteral("Шаблоны для каталогов"),
       QStringLiteral("Directories pattern")},
      {QStringLiteral("GroupBox7"), QStringLiteral("Шаблоны для файлов"),
       QStringLiteral("Files pattern")},
      {QStringLiteral("GroupBox4"), QStringLiteral("Заменить..."), QStringLiteral("Replace...")},
      {QStringLiteral("GroupBox5"), QStringLiteral("...на"), QStringLiteral("...with")},
      {QStringLiteral("GroupBox10"), QStringLiteral("Включить"), QStringLiteral("Include")},
      {QStringLiteral("GroupBox6"), QStringLiteral("Исключить"), QStringLiteral("Exclude")},
      {QStringLiteral("Panel6"), QStringLiteral("Добавить в начало списка"),
       QStringLiteral("List title")},
      {QStringLiteral("Panel7"), QStringLiteral("Добавить в конец списка"),
       QStringLiteral("List footer")},
      {QStringLiteral("SpeedButton4"), QString(), QString()},
      {QStringLiteral("Label14"), QStringLiteral("<CUTTEXT> между"),
       QStringLiteral("String from text between")},
      {QStringLiteral("Label18"), QStringLiteral("и"), QStringLiteral("and")},
  };
  return captions;
}

namespace {

// Captions that stay the same in English mode.
const QList<ControlCaption>& OtherCaptions() {
  static const QList<ControlCaption> captions = {
      {QStringLiteral("GroupBox11"), QStringLiteral("Отступы"), QString()},
      {QStringLiteral("tagscomm1"), QStringLiteral("<!--<TAG>-->"), QString()},
      {QStringLiteral("tagscomm"), QStringLiteral("<!--<TAG>-->"), QString()},
      {QStringLiteral("Label4"), QStringLiteral("\\\\"), QString()},
      {QStringLiteral("Label15"), QStringLiteral("->"), QString()},
      {QStringLiteral("Label13"), QStringLiteral("\\"), QString()},
      // The example path beside slash1 and the example address beside slash2.
      {QStringLiteral("slash1drive"), QStringLiteral("c:"), QString()},
      {QStringLiteral("slash1sep1"), QStringLiteral("\\"), QString()},
      {QStringLiteral("slash1path"), QStringLiteral("path"), QString()},
      {QStringLiteral("slash1sep2"), QStringLiteral("\\"), QString()},
      {QStringLiteral("slash1file"), QStringLiteral("filename.ext"), QString()},
      {QStringLiteral("slash2scheme"), QStringLiteral("http:"), QString()},
      {QStringLiteral("slash2sep1"), QStringLiteral("//"), QString()},
      {QStringLiteral("slash2host"), QStringLiteral("www.host.com"), QString()},
      {QStringLiteral("slash2sep2"), QStringLiteral("/"), QString()},
      {QStringLiteral("slash2file"), QStringLiteral("index.html"), QString()},
  };
  return captions;
}

}  // namespace

QString CaptionOf(const QString& name) {
  for (const QList<ControlCaption>* table : {&EnglishCaptions(), &OtherCaptions()})
    for (const ControlCaption& c : *table)
      if (c.name == name) return c.russian;
  return QString();
}

namespace text {

QString WindowCaption() { return QStringLiteral("Catalix v.4.1."); }
QString ApplicationName() { return QStringLiteral("Catalix"); }
QString MessageCaption() { return QStringLiteral("Catalix"); }
QString CancelledCaption() { return QStringLiteral("Catalix v.4 : Cancelled!"); }
QString FileTextTooltip() { return QStringLiteral("String mask "); }

QString DoubleSeparator(bool forward) {
  return forward ? QStringLiteral("//") : QStringLiteral("\\\\");
}
QString SingleSeparator(bool forward) {
  return forward ? QStringLiteral("/") : QStringLiteral("\\");
}

QString ListFilter() {
  return QStringLiteral("Текст (*.txt)|*.txt|HTML (*.html,*.htm)|*.html;*.htm|Все файлы (*.*)|*.*");
}
QString ListSaveTitle() { return QStringLiteral("Сохранить список"); }
QString ListDefaultSuffix() { return QStringLiteral("txt"); }
QString ProjectSaveFilter() {
  return QStringLiteral("Файл Catalix (*.cxl)|*.cxl|Все файлы (*.*)|*.*");
}
QString ProjectSaveTitle() { return QStringLiteral("Сохранить настройки"); }
QString ProjectSuffix() { return QStringLiteral("cxl"); }
QString OpenFilter() {
  return QStringLiteral(
      "Файлы Catalix (*.cxl)|*.cxl|Текст (*.txt)|*.txt|HTML (*.html, *.htm)|*.html;*.htm|"
      "Все файлы (*.*)|*.*");
}
QString OpenTitle() { return QStringLiteral("Открыть"); }
QString UntitledName() { return QStringLiteral("Untitled"); }

QString AskReplace(const QString& file) {
  return QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(file);
}
QString AskCreate(const QString& file) {
  return QStringLiteral("Файл %1 не существует.\nСоздать его?").arg(file);
}
QString FolderMissing(const QString& folder) {
  return QStringLiteral("Папка %1 не существует.").arg(folder);
}

QString SourceDirTitle() { return QStringLiteral("Выбор каталога"); }
QString SourceDirNoPath() { return QStringLiteral("Введите или выберите каталог."); }
QString SourceDirNotFull() {
  return QStringLiteral("Введите полный путь, например /home или Z:\\home.");
}
QString SourceDirUnmapped(QChar letter) {
  return QStringLiteral("Диск %1: не назначен в CATALIX_DRIVES.").arg(letter);
}
QString NotADirectory(const QString& path) {
  return QStringLiteral("%1 не является каталогом.").arg(path);
}
QString AskCreateDir(const QString& path) {
  return QStringLiteral("Каталог %1 не существует.\nСоздать его?").arg(path);
}
QString DirNotCreated(const QString& path) {
  return QStringLiteral("Не удалось создать каталог %1.").arg(path);
}

QString RestartForRussian() {
  return QStringLiteral("Русский интерфейс будет после перезагрузки программы.");
}

// The project's addresses, in this one place.
QString HomePage() { return QStringLiteral("https://catalix.example.org/"); }
QString HomePageCaption() { return QStringLiteral("catalix.example.org"); }
QString HomePageTooltip() { return QStringLiteral("Home Page"); }
QString SupportMail() { return QStringLiteral("support@catalix.example.org"); }
QString SupportMailLink() { return QStringLiteral("mailto:") + SupportMail(); }
QString ContactCaption() { return QStringLiteral("Авторы Catalix"); }

QString AssistantTitle() { return QStringLiteral("Помошник"); }
QString AdviceStart() { return QStringLiteral("Посмотрим, что Вы тут понаделали..."); }
QString NoSourceAdvice() {
  return QStringLiteral(
      "Укажите каталог, где находятся файлы, которые Вы хотите занести в список. Это делается на "
      "главной вкладке в разделе \"Источник\". Нажмите на кнопочку с папкой и выберите каталог.");
}
QString NoOutputAdvice() {
  return QStringLiteral(
      "Необходимо создать файл, в который будет записан Ваш список файлов. Это делается на главной "
      "вкладке в разделе \"Записать в\". Нажмите кнопочку и укажите любое имя файла.");
}
QString NoCommonListAdvice() {
  return QStringLiteral(
      "Так как Вы указали программе сделать список вложенных каталогов тоже, то теперь нужно "
      "указать имя файла, в который будет записан Ваш список. Это делается на главной вкладке в "
      "разделе \"Записать в\". Нажмите кнопочку и укажите любое имя файла.");
}
QString NoBaseNameAdvice() {
  return QStringLiteral(
      "Если Вы хотите создать списки файлов для каждого вложенного каталога, Вы должны указать имя "
      "файла, которым будут называться списки. Напишите имя в разделе \"Записать в\" в строчке "
      "\"Имя файлов\".");
}
QString NoFileTemplateAdvice() {
  return QStringLiteral(
      "Самое главное - создать хотя бы один шаблон для файлов. Это делается на вкладке шаблонов "
      "для файлов. Почитайте помощь по тегам и добавте в список свой шаблон. Либо выберите "
      "готовый.");
}
QString BadBaseNameAdvice() {
  return QStringLiteral(
      "Имя файлов для списков по каталогам не должно содержать \\ и /: каждый список "
      "записывается в свой каталог. Исправьте имя в разделе \"Записать в\" в строчке "
      "\"Имя файлов\".");
}
QString AllFilledAdvice() {
  return QStringLiteral("Поздравляю! Вы все правильно заполнили. Теперь нажимайте на пуск.");
}
QString ReadHelpAdvice() {
  return QStringLiteral(
      "Вы можете сделать свой список более сложным с помощью имеющихся настроек. Что бы изучить "
      "возможности программы подробнее - почитайте помощь.");
}

QString StartProblemMessage(StartProblem problem) {
  switch (problem) {
    case StartProblem::kNoSource: return QStringLiteral("Не указан каталог, где находятся файлы");
    case StartProblem::kNoTarget:
      return QStringLiteral("Не указано имя конечного файла для списка");
    case StartProblem::kNoBasename:
      return QStringLiteral("Не указано имя файла для списков по каталогам");
    case StartProblem::kBadBasename:
      return QStringLiteral("Имя файла для списков по каталогам не должно содержать \\ и /");
    case StartProblem::kNoTemplate: return QStringLiteral("Не создан шаблон для файлов");
  }
  return QString();
}

QString CodePageTooltip() {
  return QStringLiteral("Кодовая страница списков и файла настроек");
}
QString CodePageRefused(const QString& control, const QString& code_page) {
  return QStringLiteral(
             "Текст в поле %1 содержит знаки, которых нет в кодовой странице %2. Кодовая "
             "страница не изменена.")
      .arg(control, code_page);
}

QString NotOnDrive(const QString& path) {
  return QStringLiteral("%1 не лежит ни на одном диске CATALIX_DRIVES.").arg(path);
}
QString NotInCodePage(const QString& path, const QString& code_page) {
  return QStringLiteral("Имя %1 не записывается в кодовой странице %2.").arg(path, code_page);
}
QString PreviewBlanksCaption() { return QStringLiteral("Show blanks and tabs"); }
QString PreviewLineLimit(qsizetype lines) { return QStringLiteral("first %1 lines").arg(lines); }
QString PreviewStartListLineLimit(qsizetype lines) {
  return QStringLiteral("first %1 lines of the start directory's list").arg(lines);
}
QString PreviewTimeLimit() { return QStringLiteral("stopped after 1 second of walking"); }
QString PreviewCancelled() { return QStringLiteral("cancelled"); }
QString PreviewStartList() { return QStringLiteral("the start directory's list"); }

QString Refused(const QString& characters, const QString& code_page) {
  return QStringLiteral("Нет в кодовой странице %1: %2").arg(code_page, characters);
}

}  // namespace text
}  // namespace catalix
