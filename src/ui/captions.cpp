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
      {QStringLiteral("dirlines"), QStringLiteral("Строки каталогов"),
       QStringLiteral("Directory lines")},
      {QStringLiteral("indent"), QStringLiteral("Делать отступы"), QStringLiteral("Indent")},
      {QStringLiteral("ind_space"), QStringLiteral("Пробел"), QStringLiteral("Space")},
      {QStringLiteral("ind_tab"), QStringLiteral("Табулятор"), QStringLiteral("Tab")},
      {QStringLiteral("maxlevlab"), QStringLiteral("Max уровень вложенности для каталогов"),
       QStringLiteral("Max subdirectories level")},
      {QStringLiteral("GroupBox1"), QStringLiteral("Формат пути"), QStringLiteral("Path mode")},
      {QStringLiteral("GroupBox9"), QStringLiteral("Источник"), QStringLiteral("Source")},
      {QStringLiteral("singlelist"), QStringLiteral("Записать в"), QStringLiteral("Write to")},
      {QStringLiteral("baselabel"), QStringLiteral("Имя файлов"), QStringLiteral("Files name")},
      {QStringLiteral("crlf"), QStringLiteral("Концы строк CR LF (Windows)"),
       QStringLiteral("CR LF line ends (Windows)")},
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
      {QStringLiteral("valuegroup"), QStringLiteral("Значения"), QStringLiteral("Values")},
      {QStringLiteral("valueforlabel"), QStringLiteral("Пишутся для"),
       QStringLiteral("Written for")},
      {QStringLiteral("entryseplabel"), QStringLiteral("Между записями"),
       QStringLiteral("Between entries")},
      {QStringLiteral("datefmtlabel"), QStringLiteral("Формат <FDATE>"),
       QStringLiteral("<FDATE> format")},
      {QStringLiteral("orderlabel"), QStringLiteral("Порядок файлов"),
       QStringLiteral("Order of files")},
      {QStringLiteral("orderdesc"), QStringLiteral("По убыванию"), QStringLiteral("Descending")},
      {QStringLiteral("subfolderlinelabel"), QStringLiteral("Строка подпапки в списке папки"),
       QStringLiteral("Subfolder line in a folder's list")},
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
  return QStringLiteral(
      "Текст (*.txt)|*.txt|HTML (*.html,*.htm)|*.html;*.htm|Все файлы (*.*)|*.*|"
      "Плей-лист (*.m3u, *.m3u8)|*.m3u;*.m3u8");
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

// Catalix has no home page of its own on the web: its home page is the
// help that comes with it.
QString HomePageCaption() { return QStringLiteral("cxhelp.html"); }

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

QString CodePageTooltip() { return QStringLiteral("Кодовая страница списков и файла настроек"); }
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

namespace {

struct Tooltip {
  const char* name;  // the button, or for a list editor button the end of its name
  const char* russian;
  const char* english;
  const char* shortcut;
};

// The window's icon buttons.
constexpr Tooltip kTooltips[] = {
    {"SpeedButton9", "Выбрать каталог-источник", "Choose the source folder", ""},
    {"SpeedButton3", "Выбрать файл списка", "Choose the list file", ""},
    {"start", "Пуск: составить список", "Start: write the list", "F5, Ctrl+Enter"},
    {"newJob", "Новое задание; стрелка - готовые задания",
     "New job; the arrow offers ready-made jobs", "Ctrl+N"},
    {"SpeedButton1", "Открыть проект; стрелка - недавние проекты",
     "Open a project; the arrow lists recent projects", "Ctrl+O"},
    {"SpeedButton2", "Сохранить проект", "Save the project", "Ctrl+S"},
    {"SpeedButton5", "Помощь", "Help", "F1"},
    {"SpeedButton4", "English / русский интерфейс", "English / Russian interface", ""},
    {"bexpert", "Помошник: что еще нужно для пуска", "Assistant: what a run still lacks", ""},
    {"previewButton", "Показать или скрыть предпросмотр списка", "Show or hide the list preview",
     ""},
    {"titleload", "Загрузить начало списка из файла", "Load the list title from a file", ""},
    {"footerload", "Загрузить конец списка из файла", "Load the list footer from a file", ""},
    {"stopButton", "Остановить", "Stop", "Esc"},
};

// The five buttons of every list editor, by the end of their names.
constexpr Tooltip kEditorTooltips[] = {
    {"dn", "Переместить вниз", "Move down", ""},
    {"up", "Переместить вверх", "Move up", ""},
    {"del", "Удалить выбранную строку", "Delete the selected entry", "Delete"},
    {"add", "Добавить строку из поля ввода", "Add the entry typed below", "Enter"},
    {"modif", "Заменить выбранную строку строкой из поля ввода",
     "Replace the selected entry with the one typed", ""},
};

QString TooltipText(const Tooltip& t, bool english) {
  QString tip = QString::fromUtf8(english ? t.english : t.russian);
  if (*t.shortcut) tip += QStringLiteral(" (%1)").arg(QString::fromUtf8(t.shortcut));
  return tip;
}

// "1 файл", "2 файла", "5 файлов"; "1 file", "2 files".
QString Count(qint64 n, bool english, const char* en_one, const char* en_many, const char* ru_one,
              const char* ru_few, const char* ru_many) {
  const char* word;
  if (english) {
    word = n == 1 ? en_one : en_many;
  } else {
    const qint64 tens = n % 100, ones = n % 10;
    word = (tens >= 11 && tens <= 14) ? ru_many
           : ones == 1                ? ru_one
           : (ones >= 2 && ones <= 4) ? ru_few
                                      : ru_many;
  }
  return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(word));
}

}  // namespace

QString ButtonTooltip(const QString& name, bool english) {
  for (const Tooltip& t : kTooltips)
    if (name == QLatin1String(t.name)) return TooltipText(t, english);
  for (const char* prefix : {"dir1", "file1", "repl0", "repl1", "mask1", "excl1"})
    if (name.startsWith(QLatin1String(prefix)))
      for (const Tooltip& t : kEditorTooltips)
        if (name == QLatin1String(prefix) + QLatin1String(t.name)) return TooltipText(t, english);
  return QString();
}

QString StatusRunning(qint64 entries, const QString& folder, bool english) {
  return english ? QStringLiteral("%1 entries written  %2").arg(entries).arg(folder)
                 : QStringLiteral("Записано строк: %1  %2").arg(entries).arg(folder);
}
QString StatusDone(qint64 files, qint64 folders, qint64 lists, double seconds, bool english) {
  const QString time =
      english ? QString::number(seconds, 'f', 1)
              : QString::number(seconds, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
  return QStringLiteral("%1, %2, %3, %4 %5")
      .arg(Count(files, english, "file", "files", "файл", "файла", "файлов"),
           Count(folders, english, "folder", "folders", "папка", "папки", "папок"),
           Count(lists, english, "list", "lists", "список", "списка", "списков"), time,
           english ? QStringLiteral("s") : QStringLiteral("с"));
}
QString StatusInexact(qint64 names, bool english) {
  return english ? Count(names, true, "name", "names", "", "", "") +
                       QStringLiteral(" written inexactly")
                 : QStringLiteral("имён записано неточно: %1").arg(names);
}
QString StatusSkipped(qint64 lists, bool english) {
  return english ? QStringLiteral("%1 lists skipped").arg(lists)
                 : QStringLiteral("пропущено списков: %1").arg(lists);
}
QList<std::pair<QString, QString>> OrderItems(bool english) {
  const auto item = [english](const char* name, const char* ru, const char* en) {
    return std::pair{QString::fromLatin1(name),
                     english ? QString::fromUtf8(en) : QString::fromUtf8(ru)};
  };
  return {item("name", "по имени", "by name"),
          item("natural", "по имени, числа как числа", "natural (numbers as numbers)"),
          item("track", "по номеру дорожки", "by track number"),
          item("taken", "по дате съёмки", "by date taken"),
          item("modified", "по дате изменения", "by modification time"),
          item("size", "по размеру", "by size")};
}
QString PassedOverCaption(qint64 entries, bool english) {
  return english ? QStringLiteral("%1 passed over or inexact").arg(entries)
                 : QStringLiteral("пропущено или неточно: %1").arg(entries);
}
QString PassedOverHead(bool english) {
  return english ? QStringLiteral("What the run passed over or wrote inexactly:")
                 : QStringLiteral("Что прогон пропустил или записал неточно:");
}
QString PassedOverTooltip(bool english) {
  return english ? QStringLiteral("Show every entry passed over or written inexactly, and why")
                 : QStringLiteral("Показать всё пропущенное или записанное неточно и почему");
}
QString PassedOverReasonText(PassedOverReason reason, const QString& error, bool english) {
  switch (reason) {
    case PassedOverReason::kUnreadableFolder:
      return (english ? QStringLiteral("folder passed over, it cannot be read: ")
                      : QStringLiteral("папка пропущена, её нельзя прочесть: ")) +
             error;
    case PassedOverReason::kFolderLink:
      return english ? QStringLiteral("a link to a folder, not walked")
                     : QStringLiteral("ссылка на папку, не обходится");
    case PassedOverReason::kInexactName:
      return english ? QStringLiteral("written with ? where the code page cannot hold it")
                     : QStringLiteral("записано со знаком ? там, где кодовая страница не может");
  }
  return {};
}
QString StatusFailed(const QString& error, bool english) {
  return (english ? QStringLiteral("Failed: ") : QStringLiteral("Ошибка: ")) + error;
}
QString StatusCancelled(bool english) {
  return english ? QStringLiteral("Stopped; the lists keep the lines written so far")
                 : QStringLiteral("Остановлено; в списках остались записанные строки");
}
QString StopCaption(bool english) {
  return english ? QStringLiteral("Stop") : QStringLiteral("Стоп");
}
QString OpenListCaption(bool english) {
  return english ? QStringLiteral("Open list") : QStringLiteral("Открыть список");
}
QString ShowFolderCaption(bool english) {
  return english ? QStringLiteral("Show folder") : QStringLiteral("Показать папку");
}
QString NotOpened(const QString& file, bool english) {
  return english ? QStringLiteral("No program could open %1.").arg(file)
                 : QStringLiteral("Не удалось открыть %1: нет программы для него.").arg(file);
}

QString TitleWithProject(const QString& project_name, bool modified) {
  if (project_name.isEmpty()) return WindowCaption();
  return WindowCaption() + QStringLiteral(" - ") + project_name +
         (modified ? QStringLiteral("*") : QString());
}
QString AskSaveChanges(const QString& project_name, bool english) {
  if (project_name.isEmpty())
    return english ? QStringLiteral("The job has changed. Save it as a project?")
                   : QStringLiteral("Задание изменено. Сохранить его в проект?");
  return english ? QStringLiteral("%1 has changed. Save the changes?").arg(project_name)
                 : QStringLiteral("Проект %1 изменен. Сохранить изменения?").arg(project_name);
}
QString NoRecentProjects(bool english) {
  return english ? QStringLiteral("No recent projects") : QStringLiteral("Нет недавних проектов");
}

QString HelpNotOpened(const QString& file, bool english) {
  return english ? QStringLiteral(
                       "The help could not be opened: no browser started for\n%1\n\nOpen "
                       "this file in a web browser by hand, e.g. xdg-open \"%1\".")
                       .arg(file)
                 : QStringLiteral(
                       "Не удалось открыть помощь: браузер не запустился для\n%1\n\nОткройте "
                       "этот файл в браузере вручную, например: xdg-open \"%1\".")
                       .arg(file);
}

}  // namespace text
}  // namespace catalix
