<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>Captions</name>
        <message>
            <source>Tree</source>
            <translation>Дерево</translation>
        </message>
        <message>
            <source>Subdirs</source>
            <translation>Субкаталоги</translation>
        </message>
        <message>
            <source>Common list</source>
            <translation>Общий список</translation>
        </message>
        <message>
            <source>In each dir</source>
            <translation>В каждом каталоге</translation>
        </message>
        <message>
            <source>Skip empty</source>
            <translation>Пропускать пустые</translation>
        </message>
        <message>
            <source>Indent</source>
            <translation>Делать отступы</translation>
        </message>
        <message>
            <source>Space</source>
            <translation>Пробел</translation>
        </message>
        <message>
            <source>Tab</source>
            <translation>Табулятор</translation>
        </message>
        <message>
            <source>Max subdirectories level</source>
            <translation>Max уровень вложенности для каталогов</translation>
        </message>
        <message>
            <source>Path mode</source>
            <translation>Формат пути</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Источник</translation>
        </message>
        <message>
            <source>Write to</source>
            <translation>Записать в</translation>
        </message>
        <message>
            <source>Files name</source>
            <translation>Имя файлов</translation>
        </message>
        <message>
            <source>CR LF line ends (Windows)</source>
            <translation>Концы строк CR LF (Windows)</translation>
        </message>
        <message>
            <source>Counter</source>
            <translation>Счетчик</translation>
        </message>
        <message>
            <source>Start from</source>
            <translation>Начальное значение</translation>
        </message>
        <message>
            <source>Step</source>
            <translation>Шаг</translation>
        </message>
        <message>
            <source>Common</source>
            <translation>Сквозной</translation>
        </message>
        <message>
            <source>For each dir</source>
            <translation>По каталогам</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Пуск</translation>
        </message>
        <message>
            <source>Directories pattern</source>
            <translation>Шаблоны для каталогов</translation>
        </message>
        <message>
            <source>Files pattern</source>
            <translation>Шаблоны для файлов</translation>
        </message>
        <message>
            <source>Replace...</source>
            <translation>Заменить...</translation>
        </message>
        <message>
            <source>...with</source>
            <translation>...на</translation>
        </message>
        <message>
            <source>Include</source>
            <translation>Включить</translation>
        </message>
        <message>
            <source>Exclude</source>
            <translation>Исключить</translation>
        </message>
        <message>
            <source>List title</source>
            <translation>Добавить в начало списка</translation>
        </message>
        <message>
            <source>List footer</source>
            <translation>Добавить в конец списка</translation>
        </message>
        <message>
            <source>String from text between</source>
            <translation>&lt;CUTTEXT&gt; между</translation>
        </message>
        <message>
            <source>and</source>
            <translation>и</translation>
        </message>
        <message>
            <source>Values</source>
            <translation>Значения</translation>
        </message>
        <message>
            <source>Written for</source>
            <translation>Пишутся для</translation>
        </message>
        <message>
            <source>Between entries</source>
            <translation>Между записями</translation>
        </message>
        <message>
            <source>&lt;FDATE&gt; format</source>
            <translation>Формат &lt;FDATE&gt;</translation>
        </message>
        <message>
            <source>Indents</source>
            <translation>Отступы</translation>
        </message>
        <message>
            <source>String mask </source>
            <translation>Маска строки </translation>
        </message>
        <message>
            <source>Text (*.txt)|*.txt|HTML (*.html,*.htm)|*.html;*.htm|All files (*.*)|*.*|Play list (*.m3u, *.m3u8)|*.m3u;*.m3u8</source>
            <translation>Текст (*.txt)|*.txt|HTML (*.html,*.htm)|*.html;*.htm|Все файлы (*.*)|*.*|Плей-лист (*.m3u, *.m3u8)|*.m3u;*.m3u8</translation>
        </message>
        <message>
            <source>Save list</source>
            <translation>Сохранить список</translation>
        </message>
        <message>
            <source>Catalix file (*.cxl)|*.cxl|All files (*.*)|*.*</source>
            <translation>Файл Catalix (*.cxl)|*.cxl|Все файлы (*.*)|*.*</translation>
        </message>
        <message>
            <source>Save settings</source>
            <translation>Сохранить настройки</translation>
        </message>
        <message>
            <source>Catalix files (*.cxl)|*.cxl|Text (*.txt)|*.txt|HTML (*.html, *.htm)|*.html;*.htm|All files (*.*)|*.*</source>
            <translation>Файлы Catalix (*.cxl)|*.cxl|Текст (*.txt)|*.txt|HTML (*.html, *.htm)|*.html;*.htm|Все файлы (*.*)|*.*</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Открыть</translation>
        </message>
        <message>
            <source>Untitled</source>
            <translation>Без имени</translation>
        </message>
        <message>
            <source>File %1 already exists.
Replace it?</source>
            <translation>Файл %1 уже существует.
Заменить его?</translation>
        </message>
        <message>
            <source>File %1 does not exist.
Create it?</source>
            <translation>Файл %1 не существует.
Создать его?</translation>
        </message>
        <message>
            <source>Folder %1 does not exist.</source>
            <translation>Папка %1 не существует.</translation>
        </message>
        <message>
            <source>Choose a folder</source>
            <translation>Выбор каталога</translation>
        </message>
        <message>
            <source>Type or choose a folder.</source>
            <translation>Введите или выберите каталог.</translation>
        </message>
        <message>
            <source>Type a full path, for example /home or Z:\home.</source>
            <translation>Введите полный путь, например /home или Z:\home.</translation>
        </message>
        <message>
            <source>Drive %1: is not mapped in CATALIX_DRIVES.</source>
            <translation>Диск %1: не назначен в CATALIX_DRIVES.</translation>
        </message>
        <message>
            <source>%1 is not a folder.</source>
            <translation>%1 не является каталогом.</translation>
        </message>
        <message>
            <source>Folder %1 does not exist.
Create it?</source>
            <translation>Каталог %1 не существует.
Создать его?</translation>
        </message>
        <message>
            <source>Folder %1 could not be created.</source>
            <translation>Не удалось создать каталог %1.</translation>
        </message>
        <message>
            <source>Home</source>
            <translation>Домашний каталог</translation>
        </message>
        <message>
            <source>File system</source>
            <translation>Файловая система</translation>
        </message>
        <message>
            <source>Recent folders</source>
            <translation>Недавние каталоги</translation>
        </message>
        <message>
            <source>Mounted drives</source>
            <translation>Подключённые диски</translation>
        </message>
        <message>
            <source>The Russian interface comes when the program is started again.</source>
            <translation>Русский интерфейс будет после перезагрузки программы.</translation>
        </message>
        <message>
            <source>Assistant</source>
            <translation>Помошник</translation>
        </message>
        <message>
            <source>Let us see what you have done here...</source>
            <translation>Посмотрим, что Вы тут понаделали...</translation>
        </message>
        <message>
            <source>Name the folder holding the files you want in the list. This is done on the main page, in "%1": press the button with the folder and choose a folder.</source>
            <translation>Укажите каталог, где находятся файлы, которые Вы хотите занести в список. Это делается на главной вкладке в разделе "%1". Нажмите на кнопочку с папкой и выберите каталог.</translation>
        </message>
        <message>
            <source>Make a file your list of files is written to. This is done on the main page, in "%1": press the button and give any file name.</source>
            <translation>Необходимо создать файл, в который будет записан Ваш список файлов. Это делается на главной вкладке в разделе "%1". Нажмите кнопочку и укажите любое имя файла.</translation>
        </message>
        <message>
            <source>As you asked for a list of the subfolders too, now name the file your list is written to. This is done on the main page, in "%1": press the button and give any file name.</source>
            <translation>Так как Вы указали программе сделать список вложенных каталогов тоже, то теперь нужно указать имя файла, в который будет записан Ваш список. Это делается на главной вкладке в разделе "%1". Нажмите кнопочку и укажите любое имя файла.</translation>
        </message>
        <message>
            <source>If you want a list of files in every subfolder, name the file the lists are called. Write the name in "%1", on the line "%2".</source>
            <translation>Если Вы хотите создать списки файлов для каждого вложенного каталога, Вы должны указать имя файла, которым будут называться списки. Напишите имя в разделе "%1" в строчке "%2".</translation>
        </message>
        <message>
            <source>Most important is to make at least one template for files. This is done on the page of the file templates. Read the help on the tags and add your template to the list, or choose a ready-made one.</source>
            <translation>Самое главное - создать хотя бы один шаблон для файлов. Это делается на вкладке шаблонов для файлов. Почитайте помощь по тегам и добавте в список свой шаблон. Либо выберите готовый.</translation>
        </message>
        <message>
            <source>The file name of the lists in every folder must not hold \ or /: each list is written into its own folder. Correct the name in "%1", on the line "%2".</source>
            <translation>Имя файлов для списков по каталогам не должно содержать \ и /: каждый список записывается в свой каталог. Исправьте имя в разделе "%1" в строчке "%2".</translation>
        </message>
        <message>
            <source>Congratulations! You have filled in everything right. Now press Start.</source>
            <translation>Поздравляю! Вы все правильно заполнили. Теперь нажимайте на пуск.</translation>
        </message>
        <message>
            <source>You can make your list richer with the settings there are. To learn more of what the program can do, read the help.</source>
            <translation>Вы можете сделать свой список более сложным с помощью имеющихся настроек. Что бы изучить возможности программы подробнее - почитайте помощь.</translation>
        </message>
        <message>
            <source>No folder holding the files is given</source>
            <translation>Не указан каталог, где находятся файлы</translation>
        </message>
        <message>
            <source>No name of the list file is given</source>
            <translation>Не указано имя конечного файла для списка</translation>
        </message>
        <message>
            <source>No file name of the lists in every folder is given</source>
            <translation>Не указано имя файла для списков по каталогам</translation>
        </message>
        <message>
            <source>The file name of the lists in every folder must not hold \ or /</source>
            <translation>Имя файла для списков по каталогам не должно содержать \ и /</translation>
        </message>
        <message>
            <source>No template for files is made</source>
            <translation>Не создан шаблон для файлов</translation>
        </message>
        <message>
            <source>Code page of the lists and the project file</source>
            <translation>Кодовая страница списков и файла настроек</translation>
        </message>
        <message>
            <source>The text in the field %1 holds characters the code page %2 does not have. The code page is not changed.</source>
            <translation>Текст в поле %1 содержит знаки, которых нет в кодовой странице %2. Кодовая страница не изменена.</translation>
        </message>
        <message>
            <source>%1 lies on no drive of CATALIX_DRIVES.</source>
            <translation>%1 не лежит ни на одном диске CATALIX_DRIVES.</translation>
        </message>
        <message>
            <source>The name %1 cannot be written in the code page %2.</source>
            <translation>Имя %1 не записывается в кодовой странице %2.</translation>
        </message>
        <message>
            <source>Show blanks and tabs</source>
            <translation>Показывать пробелы и табуляции</translation>
        </message>
        <message>
            <source>stopped after 1 second of walking</source>
            <translation>остановлено после 1 секунды обхода</translation>
        </message>
        <message>
            <source>cancelled</source>
            <translation>отменено</translation>
        </message>
        <message>
            <source>the start directory's list</source>
            <translation>список начального каталога</translation>
        </message>
        <message>
            <source>Not in the code page %1: %2</source>
            <translation>Нет в кодовой странице %1: %2</translation>
        </message>
        <message>
            <source>Choose the source folder</source>
            <translation>Выбрать каталог-источник</translation>
        </message>
        <message>
            <source>Choose the list file</source>
            <translation>Выбрать файл списка</translation>
        </message>
        <message>
            <source>Start: write the list</source>
            <translation>Пуск: составить список</translation>
        </message>
        <message>
            <source>New job; the arrow offers ready-made jobs</source>
            <translation>Новое задание; стрелка - готовые задания</translation>
        </message>
        <message>
            <source>Open a project; the arrow lists recent projects</source>
            <translation>Открыть проект; стрелка - недавние проекты</translation>
        </message>
        <message>
            <source>Save the project; the arrow saves it as another</source>
            <translation>Сохранить проект; стрелка - сохранить как другой</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Помощь</translation>
        </message>
        <message>
            <source>English / Russian interface</source>
            <translation>English / русский интерфейс</translation>
        </message>
        <message>
            <source>Assistant: what a run still lacks</source>
            <translation>Помошник: что еще нужно для пуска</translation>
        </message>
        <message>
            <source>Show or hide the list preview</source>
            <translation>Показать или скрыть предпросмотр списка</translation>
        </message>
        <message>
            <source>Load the list title from a file</source>
            <translation>Загрузить начало списка из файла</translation>
        </message>
        <message>
            <source>Load the list footer from a file</source>
            <translation>Загрузить конец списка из файла</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Остановить</translation>
        </message>
        <message>
            <source>Move down</source>
            <translation>Переместить вниз</translation>
        </message>
        <message>
            <source>Move up</source>
            <translation>Переместить вверх</translation>
        </message>
        <message>
            <source>Delete the selected entry</source>
            <translation>Удалить выбранную строку</translation>
        </message>
        <message>
            <source>Add the entry typed below</source>
            <translation>Добавить строку из поля ввода</translation>
        </message>
        <message>
            <source>Replace the selected entry with the one typed</source>
            <translation>Заменить выбранную строку строкой из поля ввода</translation>
        </message>
        <message>
            <source>%1, %2, %3, %4 s</source>
            <translation>%1, %2, %3, %4 с</translation>
        </message>
        <message numerus="yes">
            <source>%n file(s)</source>
            <translation>
                <numerusform>%n файл</numerusform>
                <numerusform>%n файла</numerusform>
                <numerusform>%n файлов</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n folder(s)</source>
            <translation>
                <numerusform>%n папка</numerusform>
                <numerusform>%n папки</numerusform>
                <numerusform>%n папок</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n list(s)</source>
            <translation>
                <numerusform>%n список</numerusform>
                <numerusform>%n списка</numerusform>
                <numerusform>%n списков</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n name(s) written inexactly</source>
            <translation>
                <numerusform>имён записано неточно: %n</numerusform>
                <numerusform>имён записано неточно: %n</numerusform>
                <numerusform>имён записано неточно: %n</numerusform>
            </translation>
        </message>
        <message>
            <source>%1 passed over or inexact</source>
            <translation>пропущено или неточно: %1</translation>
        </message>
        <message>
            <source>What the run passed over or wrote inexactly:</source>
            <translation>Что прогон пропустил или записал неточно:</translation>
        </message>
        <message>
            <source>Show every entry passed over or written inexactly, and why</source>
            <translation>Показать всё пропущенное или записанное неточно и почему</translation>
        </message>
        <message>
            <source>folder passed over, it cannot be read: </source>
            <translation>папка пропущена, её нельзя прочесть: </translation>
        </message>
        <message>
            <source>a link to a folder, not walked</source>
            <translation>ссылка на папку, не обходится</translation>
        </message>
        <message>
            <source>file passed over, it cannot be read: </source>
            <translation>файл пропущен, его нельзя прочесть: </translation>
        </message>
        <message>
            <source>a link to another user's file, not followed</source>
            <translation>ссылка на файл другого владельца, не прослежена</translation>
        </message>
        <message>
            <source>written with ? where the code page cannot hold it</source>
            <translation>записано со знаком ? там, где кодовая страница не может</translation>
        </message>
        <message>
            <source>Failed: %1; every list not written whole was left as it was</source>
            <translation>Ошибка: %1; списки, не записанные целиком, остались как были</translation>
        </message>
        <message>
            <source>Stopped; every list not written whole was left as it was</source>
            <translation>Остановлено; списки, не записанные целиком, остались как были</translation>
        </message>
        <message>
            <source>Open list</source>
            <translation>Открыть список</translation>
        </message>
        <message>
            <source>Show folder</source>
            <translation>Показать папку</translation>
        </message>
        <message>
            <source>No program could open %1.</source>
            <translation>Не удалось открыть %1: нет программы для него.</translation>
        </message>
        <message>
            <source>The job has changed. Save it as a project?</source>
            <translation>Задание изменено. Сохранить его в проект?</translation>
        </message>
        <message>
            <source>%1 has changed. Save the changes?</source>
            <translation>Проект %1 изменен. Сохранить изменения?</translation>
        </message>
        <message>
            <source>No recent projects</source>
            <translation>Нет недавних проектов</translation>
        </message>
        <message>
            <source>The help could not be opened: no browser started for
%1

Open this file in a web browser by hand, e.g. xdg-open "%1".</source>
            <translation>Не удалось открыть помощь: браузер не запустился для
%1

Откройте этот файл в браузере вручную, например: xdg-open "%1".</translation>
        </message>
        <message>
            <source>Stop</source>
            <comment>the button of a run</comment>
            <translation>Стоп</translation>
        </message>
        <message numerus="yes">
            <source>first %n line(s)</source>
            <translation>
                <numerusform>первая %n строка</numerusform>
                <numerusform>первые %n строки</numerusform>
                <numerusform>первые %n строк</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>first %n line(s) of the start directory's list</source>
            <translation>
                <numerusform>первая %n строка списка начального каталога</numerusform>
                <numerusform>первые %n строки списка начального каталога</numerusform>
                <numerusform>первые %n строк списка начального каталога</numerusform>
            </translation>
        </message>
        <message>
            <source>Subfolder line in a folder's list</source>
            <translation>Строка подпапки в списке папки</translation>
        </message>
        <message>
            <source>Thumbnails</source>
            <translation>Миниатюры</translation>
        </message>
        <message>
            <source>Order of files</source>
            <translation>Порядок файлов</translation>
        </message>
        <message>
            <source>Descending</source>
            <translation>По убыванию</translation>
        </message>
        <message>
            <source>by name</source>
            <translation>по имени</translation>
        </message>
        <message>
            <source>natural (numbers as numbers)</source>
            <translation>по имени, числа как числа</translation>
        </message>
        <message>
            <source>by track number</source>
            <translation>по номеру дорожки</translation>
        </message>
        <message>
            <source>by date taken</source>
            <translation>по дате съёмки</translation>
        </message>
        <message>
            <source>by modification time</source>
            <translation>по дате изменения</translation>
        </message>
        <message>
            <source>by size</source>
            <translation>по размеру</translation>
        </message>
        <message>
            <source>Directory lines</source>
            <translation>Строки каталогов</translation>
        </message>
        <message>
            <source>Save as...</source>
            <translation>Сохранить как...</translation>
        </message>
        <message numerus="yes">
            <source>%n list(s) skipped</source>
            <translation>
                <numerusform>пропущено списков: %n</numerusform>
                <numerusform>пропущено списков: %n</numerusform>
                <numerusform>пропущено списков: %n</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n entry(s) written  %1</source>
            <translation>
                <numerusform>Записано строк: %n  %1</numerusform>
                <numerusform>Записано строк: %n  %1</numerusform>
                <numerusform>Записано строк: %n  %1</numerusform>
            </translation>
        </message>
        <message>
            <source>%1 matches nothing: a file name holds no / or \.</source>
            <translation>%1 ничему не соответствует: в имени файла не бывает / и \.</translation>
        </message>
        <message>
            <source>%1 matches nothing: names beginning with . are hidden and not listed.</source>
            <translation>%1 ничему не соответствует: имена, начинающиеся с точки, скрыты и в список не попадают.</translation>
        </message>
        <message>
            <source>%1 per second  %2</source>
            <translation>%1 в секунду  %2</translation>
        </message>
        <message>
            <source>A run is writing the lists. Stop it and close the window? The lists not written whole are left as they were.</source>
            <translation>Идёт прогон, списки пишутся. Остановить его и закрыть окно? Списки, не записанные целиком, останутся как были.</translation>
        </message>
        <message>
            <source>Ready-made folder lines: the one picked is added to the list</source>
            <translation>Готовые строки каталогов: выбранная добавляется в список</translation>
        </message>
        <message>
            <source>Ready-made file lines: the one picked is added to the list</source>
            <translation>Готовые строки файлов: выбранная добавляется в список</translation>
        </message>
        <message>
            <source>Tags of folder lines: the one picked goes in at the cursor</source>
            <translation>Теги строк каталогов: выбранный вставляется у курсора</translation>
        </message>
        <message>
            <source>Tags of file lines: the one picked goes in at the cursor</source>
            <translation>Теги строк файлов: выбранный вставляется у курсора</translation>
        </message>
        <message>
            <source>Groups of masks: the one picked is added to the masks</source>
            <translation>Группы масок: выбранная добавляется к маскам</translation>
        </message>
        <message>
            <source>How deep into subfolders the run goes: 0 = no limit</source>
            <translation>Насколько глубоко в подкаталоги идёт прогон: 0 = без ограничения</translation>
        </message>
        <message>
            <source>Tags of title lines: the one picked goes in at the cursor</source>
            <translation>Теги строк начала: выбранный вставляется у курсора</translation>
        </message>
        <message>
            <source>Tags of footer lines: the one picked goes in at the cursor</source>
            <translation>Теги строк окончания: выбранный вставляется у курсора</translation>
        </message>
    </context>
    <context>
        <name>Pickers</name>
        <message>
            <source>Full path</source>
            <translation>Полный путь</translation>
        </message>
        <message>
            <source>Last folder</source>
            <translation>Последний каталог</translation>
        </message>
        <message>
            <source>Last two folders</source>
            <translation>Последние два каталога</translation>
        </message>
        <message>
            <source>File list, long</source>
            <translation>Список файлов длинный</translation>
        </message>
        <message>
            <source>File list, short</source>
            <translation>Список файлов короткий</translation>
        </message>
        <message>
            <source>File list, short, with a counter</source>
            <translation>Список файлов короткий с счетчиком</translation>
        </message>
        <message>
            <source>Links to the files</source>
            <translation>Ссылки на файлы</translation>
        </message>
        <message>
            <source>Picture gallery</source>
            <translation>Галерея картинок</translation>
        </message>
        <message>
            <source>MP3 list</source>
            <translation>Список MP3</translation>
        </message>
        <message>
            <source>M3U8 play list</source>
            <translation>Плей-лист M3U8</translation>
        </message>
        <message>
            <source>Gallery with sizes</source>
            <translation>Галерея с размерами</translation>
        </message>
        <message>
            <source>drive name without the colon</source>
            <translation>имя диска без двоеточия</translation>
        </message>
        <message>
            <source>full path without the closing slash</source>
            <translation>полный путь без концевого слеша</translation>
        </message>
        <message>
            <source>folder name by its nesting level, where x=1...9</source>
            <translation>имя каталога по уровню вложенности, где х=1...9</translation>
        </message>
        <message>
            <source>file name</source>
            <translation>имя файла</translation>
        </message>
        <message>
            <source>file type without the dot</source>
            <translation>тип файла без точки</translation>
        </message>
        <message>
            <source>counter</source>
            <translation>счетчик</translation>
        </message>
        <message>
            <source>file size in bytes</source>
            <translation>размер файла в байтах</translation>
        </message>
        <message>
            <source>file size in KB (1024 bytes)</source>
            <translation>размер файла в К-байтах (1024 байт)</translation>
        </message>
        <message>
            <source>file size in MB (1024 KB)</source>
            <translation>размер файла в М-байтах (1024 К-байт)</translation>
        </message>
        <message>
            <source>file date</source>
            <translation>дата файла</translation>
        </message>
        <message>
            <source>file time</source>
            <translation>время файла</translation>
        </message>
        <message>
            <source>cuts x folders off the left, where x=1...9</source>
            <translation>обрезает x каталогов слева, где x=1...9</translation>
        </message>
        <message>
            <source>file name transliterated into Russian letter by letter.</source>
            <translation>имя файла переведенное транслитом на русский по буквам.</translation>
        </message>
        <message>
            <source>string from the file's text</source>
            <translation>строка из текста файла</translation>
        </message>
        <message>
            <source>inserts a tab</source>
            <translation>вставляет табулятор</translation>
        </message>
        <message>
            <source>album from the MP3 file's header</source>
            <translation>название альбома из заголовка MP3-файла</translation>
        </message>
        <message>
            <source>artist from the MP3 file's header</source>
            <translation>название артиста из заголовка MP3-файла</translation>
        </message>
        <message>
            <source>comment from the MP3 file's header</source>
            <translation>коментарии из заголовка MP3-файла</translation>
        </message>
        <message>
            <source>title from the MP3 file's header</source>
            <translation>заглавие из заголовка MP3-файла</translation>
        </message>
        <message>
            <source>year from the MP3 file's header</source>
            <translation>год из заголовка MP3-файла</translation>
        </message>
        <message>
            <source>track number</source>
            <translation>номер записи</translation>
        </message>
        <message>
            <source>genre</source>
            <translation>жанр</translation>
        </message>
        <message>
            <source>title from the audio file's tags (MP3, FLAC, Ogg, Opus, M4A...)</source>
            <translation>название из тегов звукового файла (MP3, FLAC, Ogg, Opus, M4A...)</translation>
        </message>
        <message>
            <source>artist from the audio file's tags</source>
            <translation>исполнитель из тегов звукового файла</translation>
        </message>
        <message>
            <source>album from the audio file's tags</source>
            <translation>альбом из тегов звукового файла</translation>
        </message>
        <message>
            <source>year from the audio file's tags</source>
            <translation>год из тегов звукового файла</translation>
        </message>
        <message>
            <source>track number (empty when there is none)</source>
            <translation>номер дорожки (пусто, если его нет)</translation>
        </message>
        <message>
            <source>genre from the audio file's tags</source>
            <translation>жанр из тегов звукового файла</translation>
        </message>
        <message>
            <source>comment from the audio file's tags</source>
            <translation>комментарий из тегов звукового файла</translation>
        </message>
        <message>
            <source>length, m:ss or h:mm:ss</source>
            <translation>длительность, м:сс или ч:мм:сс</translation>
        </message>
        <message>
            <source>length in whole seconds (for #EXTINF)</source>
            <translation>длительность в целых секундах (для #EXTINF)</translation>
        </message>
        <message>
            <source>bitrate, kbit/s</source>
            <translation>битрейт, кбит/с</translation>
        </message>
        <message>
            <source>sample rate, Hz</source>
            <translation>частота дискретизации, Гц</translation>
        </message>
        <message>
            <source>number of channels</source>
            <translation>число каналов</translation>
        </message>
        <message>
            <source>caption for a player: artist - title, the file name without tags</source>
            <translation>название для плеера: исполнитель - название, без тегов имя файла</translation>
        </message>
        <message>
            <source>picture width in pixels as shown (EXIF orientation applied)</source>
            <translation>ширина картинки, как её показывают (с поворотом EXIF)</translation>
        </message>
        <message>
            <source>picture height in pixels as shown (EXIF orientation applied)</source>
            <translation>высота картинки, как её показывают (с поворотом EXIF)</translation>
        </message>
        <message>
            <source>picture width as the file stores it</source>
            <translation>ширина, как картинка записана в файле</translation>
        </message>
        <message>
            <source>picture height as the file stores it</source>
            <translation>высота, как картинка записана в файле</translation>
        </message>
        <message>
            <source>date and time taken, from EXIF</source>
            <translation>дата и время съемки из EXIF</translation>
        </message>
        <message>
            <source>folder path from the list's folder, a slash after every name</source>
            <translation>путь папки от папки списка, с косой после каждого имени</translation>
        </message>
        <message>
            <source>file name for a link (URL)</source>
            <translation>имя файла для ссылки (URL)</translation>
        </message>
        <message>
            <source>file type for a link (URL)</source>
            <translation>тип файла для ссылки (URL)</translation>
        </message>
        <message>
            <source>path for a link (URL), with /</source>
            <translation>путь для ссылки (URL), через /</translation>
        </message>
        <message>
            <source>path from the list's folder for a link (URL)</source>
            <translation>путь от папки списка для ссылки (URL)</translation>
        </message>
        <message>
            <source>folder path from the start folder, a slash after every name</source>
            <translation>путь папки от начальной, с косой после каждого имени</translation>
        </message>
        <message>
            <source>path from the start folder for a link (URL)</source>
            <translation>путь от начальной папки для ссылки (URL)</translation>
        </message>
        <message>
            <source>file name for HTML text</source>
            <translation>имя файла для текста HTML</translation>
        </message>
        <message>
            <source>file type for HTML text</source>
            <translation>тип файла для текста HTML</translation>
        </message>
        <message>
            <source>path for HTML text</source>
            <translation>путь для текста HTML</translation>
        </message>
        <message>
            <source>full file name, a dot only with an extension</source>
            <translation>полное имя файла, точка только при расширении</translation>
        </message>
        <message>
            <source>full file name for a link (URL)</source>
            <translation>полное имя файла для ссылки (URL)</translation>
        </message>
        <message>
            <source>full file name for HTML text</source>
            <translation>полное имя файла для текста HTML</translation>
        </message>
        <message>
            <source>play list entry: path from the list's folder and full name, #1 as ./#1</source>
            <translation>запись плей-листа: путь от папки списка и полное имя, #1 как ./#1</translation>
        </message>
        <message>
            <source>video width as shown (its rotation applied)</source>
            <translation>ширина кадра видео, как его показывают (с поворотом)</translation>
        </message>
        <message>
            <source>video height as shown (its rotation applied)</source>
            <translation>высота кадра видео, как его показывают (с поворотом)</translation>
        </message>
        <message>
            <source>video length in whole seconds</source>
            <translation>длительность видео в целых секундах</translation>
        </message>
        <message>
            <source>video length, m:ss or h:mm:ss</source>
            <translation>длительность видео, м:сс или ч:мм:сс</translation>
        </message>
        <message>
            <source>video codec (h264, vp9, ...)</source>
            <translation>кодек видео (h264, vp9, ...)</translation>
        </message>
        <message>
            <source>link to the picture's thumbnail in .thumbs (URL)</source>
            <translation>ссылка на миниатюру картинки в .thumbs (URL)</translation>
        </message>
        <message>
            <source>thumbnail width</source>
            <translation>ширина миниатюры</translation>
        </message>
        <message>
            <source>thumbnail height</source>
            <translation>высота миниатюры</translation>
        </message>
        <message>
            <source>folder from the start folder down</source>
            <translation>папка от начальной папки вниз</translation>
        </message>
        <message>
            <source>folder from the start folder down, for HTML text</source>
            <translation>папка от начальной вниз для текста HTML</translation>
        </message>
        <message>
            <source>line end: one entry over several lines</source>
            <translation>конец строки: одна запись в несколько строк</translation>
        </message>
        <message>
            <source>Pictures</source>
            <translation>Графические файлы</translation>
        </message>
        <message>
            <source>HTML files</source>
            <translation>Файлы HTML</translation>
        </message>
        <message>
            <source>JSON entry (values written for JSON, “,” between entries)</source>
            <translation>Запись JSON (значения для JSON, между записями «,»)</translation>
        </message>
        <message>
            <source>CSV record (values written for CSV)</source>
            <translation>Строка CSV (значения для CSV)</translation>
        </message>
        <message>
            <source>Markdown table row</source>
            <translation>Строка таблицы Markdown</translation>
        </message>
        <message>
            <source>SHA256SUMS line (sha256sum -c)</source>
            <translation>Строка SHA256SUMS (sha256sum -c)</translation>
        </message>
        <message>
            <source>XSPF track (values written for XML)</source>
            <translation>Дорожка XSPF (значения для XML)</translation>
        </message>
        <message>
            <source>PLS entry</source>
            <translation>Запись PLS</translation>
        </message>
        <message>
            <source>size for people, IEC units: 1.4 MiB</source>
            <translation>размер для человека, единицы IEC: 1.4 MiB</translation>
        </message>
        <message>
            <source>size for people, SI units: 1.5 MB</source>
            <translation>размер для человека, единицы SI: 1.5 MB</translation>
        </message>
        <message>
            <source>modification time, ISO 8601, local with its offset</source>
            <translation>время изменения ISO 8601, местное со смещением</translation>
        </message>
        <message>
            <source>modification time, ISO 8601 in UTC</source>
            <translation>время изменения ISO 8601 в UTC</translation>
        </message>
        <message>
            <source>modification time in the job's strftime format</source>
            <translation>время изменения в формате strftime задания</translation>
        </message>
        <message>
            <source>permissions as ls -l shows them</source>
            <translation>права доступа, как в ls -l</translation>
        </message>
        <message>
            <source>the file's owner</source>
            <translation>владелец файла</translation>
        </message>
        <message>
            <source>the file's group</source>
            <translation>группа файла</translation>
        </message>
        <message>
            <source>content type (MIME), e.g. image/png</source>
            <translation>тип содержимого (MIME), например image/png</translation>
        </message>
        <message>
            <source>folder by its path on this computer: /home/u/music</source>
            <translation>папка по её пути на этом компьютере: /home/u/music</translation>
        </message>
        <message>
            <source>SHA-256 checksum of the whole file</source>
            <translation>контрольная сумма SHA-256 всего файла</translation>
        </message>
        <message>
            <source>SHA-1 checksum</source>
            <translation>контрольная сумма SHA-1</translation>
        </message>
        <message>
            <source>MD5 checksum</source>
            <translation>контрольная сумма MD5</translation>
        </message>
        <message>
            <source>CRC-32 checksum</source>
            <translation>контрольная сумма CRC-32</translation>
        </message>
        <message>
            <source>fast XXH128 checksum</source>
            <translation>быстрая контрольная сумма XXH128</translation>
        </message>
        <message>
            <source>path from the list's folder for a checksum file (sha256sum -c)</source>
            <translation>путь от папки списка для файла сумм (sha256sum -c)</translation>
        </message>
        <message>
            <source>\ at the start of a checksum line whose name is escaped</source>
            <translation>\ в начале строки суммы, если имя экранировано</translation>
        </message>
        <message>
            <source>name for a JSON string; json, xml, html, csv, sh, md go before any value tag</source>
            <translation>имя для строки JSON; так же json, xml, html, csv, sh, md перед любым тегом значения</translation>
        </message>
        <message>
            <source>name for XML text and attributes</source>
            <translation>имя для текста и атрибутов XML</translation>
        </message>
        <message>
            <source>name for a quoted CSV field</source>
            <translation>имя для поля CSV в кавычках</translation>
        </message>
        <message>
            <source>name as a shell word</source>
            <translation>имя как слово командной строки</translation>
        </message>
        <message>
            <source>name for Markdown text and tables</source>
            <translation>имя для текста и таблиц Markdown</translation>
        </message>
        <message>
            <source>Audio files</source>
            <translation>Звуковые файлы</translation>
        </message>
        <message>
            <source>Video files</source>
            <translation>Видеофайлы</translation>
        </message>
        <message>
            <source>path from the list&apos;s folder back to the start folder</source>
            <translation>путь из папки списка обратно к папке-источнику</translation>
        </message>
        <message>
            <source>files in the list (title and footer alike)</source>
            <translation>файлов в списке (в начале и в окончании)</translation>
        </message>
        <message>
            <source>folders in the list</source>
            <translation>папок в списке</translation>
        </message>
        <message>
            <source>bytes of the files listed</source>
            <translation>байтов в файлах списка</translation>
        </message>
        <message>
            <source>bytes of the files listed, IEC units: 1.4 MiB</source>
            <translation>байтов в файлах списка, в единицах IEC: 1.4 MiB</translation>
        </message>
        <message>
            <source>playing time of the audio files listed</source>
            <translation>длительность звуковых файлов списка</translation>
        </message>
        <message>
            <source>newest modification time listed, ISO 8601</source>
            <translation>самое новое время изменения в списке, ISO 8601</translation>
        </message>
        <message>
            <source>the list&apos;s code page as a charset name</source>
            <translation>кодировка списка, как её называет HTML: utf-8</translation>
        </message>
        <message>
            <source>link to the list of the folder above</source>
            <translation>ссылка на список папки уровнем выше</translation>
        </message>
    </context>
    <context>
        <name>QAbstractFileIconProvider</name>
        <message>
            <source>Folder</source>
            <comment>All other platforms</comment>
            <translation>Папка</translation>
        </message>
        <message>
            <source>Shortcut</source>
            <comment>All other platforms</comment>
            <translation>Ярлык</translation>
        </message>
        <message>
            <source>Drive</source>
            <translation>Диск</translation>
        </message>
        <message>
            <source>Unknown</source>
            <translation>Неизвестный</translation>
        </message>
    </context>
    <context>
        <name>ReadyJob</name>
        <message>
            <source>Play list of a folder (M3U8)</source>
            <translation>Плей-лист папки (M3U8)</translation>
        </message>
        <message>
            <source>Picture gallery (HTML)</source>
            <translation>Галерея картинок (HTML)</translation>
        </message>
        <message>
            <source>An index in every folder (HTML)</source>
            <translation>Оглавление в каждой папке (HTML)</translation>
        </message>
        <message>
            <source>File list with sizes and dates</source>
            <translation>Список файлов с размерами и датами</translation>
        </message>
        <message>
            <source>MP3 list from the ID3v1 tags</source>
            <translation>Список MP3 по тегам ID3v1</translation>
        </message>
        <message>
            <source>File list for programs (JSON)</source>
            <translation>Список файлов для программ (JSON)</translation>
        </message>
        <message>
            <source>File table with a header row (CSV)</source>
            <translation>Таблица файлов со строкой заголовков (CSV)</translation>
        </message>
        <message>
            <source>File table (Markdown)</source>
            <translation>Таблица файлов (Markdown)</translation>
        </message>
        <message>
            <source>Checksums (SHA256SUMS)</source>
            <translation>Контрольные суммы (SHA256SUMS)</translation>
        </message>
        <message>
            <source>Play list of a folder (XSPF)</source>
            <translation>Плей-лист папки (XSPF)</translation>
        </message>
        <message>
            <source>Play list of a folder (PLS)</source>
            <translation>Плей-лист папки (PLS)</translation>
        </message>
    </context>
    <context>
        <name>RunController</name>
        <message>
            <source>%1 is left as it was.</source>
            <translation>%1 оставлен как был.</translation>
        </message>
        <message>
            <source>Lists left out, each as it was before the run:</source>
            <translation>Пропущенные списки, каждый остался как был до прогона:</translation>
        </message>
    </context>
    <context>
        <name>TForm1</name>
        <message>
            <source>Job</source>
            <translation>Задание</translation>
        </message>
        <message>
            <source>Directory templates</source>
            <translation>Шаблоны для каталогов</translation>
        </message>
        <message>
            <source>File templates</source>
            <translation>Шаблоны для файлов</translation>
        </message>
        <message>
            <source>Replacements</source>
            <translation>Замены</translation>
        </message>
        <message>
            <source>Include and exclude</source>
            <translation>Включить и исключить</translation>
        </message>
        <message>
            <source>List title</source>
            <translation>Начало списка</translation>
        </message>
        <message>
            <source>List footer</source>
            <translation>Конец списка</translation>
        </message>
        <message>
            <source>Source and target</source>
            <translation>Источник и список</translation>
        </message>
        <message>
            <source>Tree and indents</source>
            <translation>Дерево и отступы</translation>
        </message>
        <message>
            <source>Path format and counter</source>
            <translation>Формат пути и счетчик</translation>
        </message>
        <message>
            <source>Ready-made directory templates</source>
            <translation>Готовые шаблоны для каталогов</translation>
        </message>
        <message>
            <source>Ready-made file templates</source>
            <translation>Готовые шаблоны для файлов</translation>
        </message>
        <message>
            <source>Tags of directory lines</source>
            <translation>Теги строк каталогов</translation>
        </message>
        <message>
            <source>Tags of file lines</source>
            <translation>Теги строк файлов</translation>
        </message>
        <message>
            <source>Groups of masks</source>
            <translation>Группы масок</translation>
        </message>
        <message>
            <source>Code page</source>
            <translation>Кодовая страница</translation>
        </message>
        <message>
            <source>Source folder</source>
            <translation>Каталог-источник</translation>
        </message>
        <message>
            <source>List file</source>
            <translation>Файл списка</translation>
        </message>
        <message>
            <source>Files name</source>
            <translation>Имя файлов</translation>
        </message>
        <message>
            <source>Max subdirectories level</source>
            <translation>Max уровень вложенности для каталогов</translation>
        </message>
        <message>
            <source>Indent text</source>
            <translation>Текст отступа</translation>
        </message>
        <message>
            <source>Tags of title lines</source>
            <translation>Теги строк начала</translation>
        </message>
        <message>
            <source>Tags of footer lines</source>
            <translation>Теги строк окончания</translation>
        </message>
    </context>
</TS>
