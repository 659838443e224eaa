<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
    <context>
        <name>Captions</name>
        <message>
            <source>Tree</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Subdirs</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Common list</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>In each dir</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Skip empty</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Indent</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Space</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Tab</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Max subdirectories level</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Path mode</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Source</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Write to</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Files name</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>CR LF line ends (Windows)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Counter</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Start from</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Step</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Common</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>For each dir</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Start</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Directories pattern</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Files pattern</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Replace...</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>...with</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Include</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Exclude</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>List title</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>List footer</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>String from text between</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>and</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Values</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Written for</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Between entries</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>&lt;FDATE&gt; format</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Indents</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>String mask </source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Text (*.txt)|*.txt|HTML (*.html,*.htm)|*.html;*.htm|All files (*.*)|*.*|Play list (*.m3u, *.m3u8)|*.m3u;*.m3u8</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Save list</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Catalix file (*.cxl)|*.cxl|All files (*.*)|*.*</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Save settings</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Catalix files (*.cxl)|*.cxl|Text (*.txt)|*.txt|HTML (*.html, *.htm)|*.html;*.htm|All files (*.*)|*.*</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Open</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Untitled</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>File %1 already exists.
Replace it?</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>File %1 does not exist.
Create it?</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Folder %1 does not exist.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Choose a folder</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Type or choose a folder.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Type a full path, for example /home or Z:\home.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Drive %1: is not mapped in CATALIX_DRIVES.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>%1 is not a folder.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Folder %1 does not exist.
Create it?</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Folder %1 could not be created.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>The Russian interface comes when the program is started again.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Assistant</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Let us see what you have done here...</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Name the folder holding the files you want in the list. This is done on the main page, in "%1": press the button with the folder and choose a folder.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Make a file your list of files is written to. This is done on the main page, in "%1": press the button and give any file name.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>As you asked for a list of the subfolders too, now name the file your list is written to. This is done on the main page, in "%1": press the button and give any file name.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>If you want a list of files in every subfolder, name the file the lists are called. Write the name in "%1", on the line "%2".</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Most important is to make at least one template for files. This is done on the page of the file templates. Read the help on the tags and add your template to the list, or choose a ready-made one.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>The file name of the lists in every folder must not hold \ or /: each list is written into its own folder. Correct the name in "%1", on the line "%2".</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Congratulations! You have filled in everything right. Now press Start.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>You can make your list richer with the settings there are. To learn more of what the program can do, read the help.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>No folder holding the files is given</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>No name of the list file is given</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>No file name of the lists in every folder is given</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>The file name of the lists in every folder must not hold \ or /</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>No template for files is made</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Code page of the lists and the project file</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>The text in the field %1 holds characters the code page %2 does not have. The code page is not changed.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>%1 lies on no drive of CATALIX_DRIVES.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>The name %1 cannot be written in the code page %2.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Show blanks and tabs</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>stopped after 1 second of walking</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>cancelled</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>the start directory's list</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Not in the code page %1: %2</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Choose the source folder</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Choose the list file</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Start: write the list</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>New job; the arrow offers ready-made jobs</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Open a project; the arrow lists recent projects</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Save the project; the arrow saves it as another</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Help</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>English / Russian interface</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Assistant: what a run still lacks</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Show or hide the list preview</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Load the list title from a file</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Load the list footer from a file</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Stop</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Move down</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Move up</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Delete the selected entry</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Add the entry typed below</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Replace the selected entry with the one typed</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>%1, %2, %3, %4 s</source>
            <translation type="unfinished" />
        </message>
        <message numerus="yes">
            <source>%n file(s)</source>
            <translation>
                <numerusform>%n file</numerusform>
                <numerusform>%n files</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n folder(s)</source>
            <translation>
                <numerusform>%n folder</numerusform>
                <numerusform>%n folders</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n list(s)</source>
            <translation>
                <numerusform>%n list</numerusform>
                <numerusform>%n lists</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n name(s) written inexactly</source>
            <translation>
                <numerusform>%n name written inexactly</numerusform>
                <numerusform>%n names written inexactly</numerusform>
            </translation>
        </message>
        <message>
            <source>%1 passed over or inexact</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>What the run passed over or wrote inexactly:</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Show every entry passed over or written inexactly, and why</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>folder passed over, it cannot be read: </source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>a link to a folder, not walked</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file passed over, it cannot be read: </source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>a link to another user's file, not followed</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>written with ? where the code page cannot hold it</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Failed: %1; every list not written whole was left as it was</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Stopped; every list not written whole was left as it was</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Open list</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Show folder</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>No program could open %1.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>The job has changed. Save it as a project?</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>%1 has changed. Save the changes?</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>No recent projects</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>The help could not be opened: no browser started for
%1

Open this file in a web browser by hand, e.g. xdg-open "%1".</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Stop</source>
            <comment>the button of a run</comment>
            <translation type="unfinished" />
        </message>
        <message numerus="yes">
            <source>first %n line(s)</source>
            <translation>
                <numerusform>first %n line</numerusform>
                <numerusform>first %n lines</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>first %n line(s) of the start directory's list</source>
            <translation>
                <numerusform>first %n line of the start directory's list</numerusform>
                <numerusform>first %n lines of the start directory's list</numerusform>
            </translation>
        </message>
        <message>
            <source>Subfolder line in a folder's list</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Thumbnails</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Order of files</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Descending</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>by name</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>natural (numbers as numbers)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>by track number</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>by date taken</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>by modification time</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>by size</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Directory lines</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Save as...</source>
            <translation type="unfinished" />
        </message>
        <message numerus="yes">
            <source>%n list(s) skipped</source>
            <translation>
                <numerusform>%n list skipped</numerusform>
                <numerusform>%n lists skipped</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n entry(s) written  %1</source>
            <translation>
                <numerusform>%n entry written  %1</numerusform>
                <numerusform>%n entries written  %1</numerusform>
            </translation>
        </message>
        <message>
            <source>%1 matches nothing: a file name holds no / or \.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>%1 matches nothing: names beginning with . are hidden and not listed.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>%1 per second  %2</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>A run is writing the lists. Stop it and close the window? The lists not written whole are left as they were.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Ready-made folder lines: the one picked is added to the list</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Ready-made file lines: the one picked is added to the list</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Tags of folder lines: the one picked goes in at the cursor</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Tags of file lines: the one picked goes in at the cursor</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Groups of masks: the one picked is added to the masks</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>How deep into subfolders the run goes: 0 = no limit</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Tags of title lines: the one picked goes in at the cursor</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Tags of footer lines: the one picked goes in at the cursor</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>Pickers</name>
        <message>
            <source>Full path</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Last folder</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Last two folders</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>File list, long</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>File list, short</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>File list, short, with a counter</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Links to the files</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Picture gallery</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>MP3 list</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>M3U8 play list</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Gallery with sizes</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>drive name without the colon</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>full path without the closing slash</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>folder name by its nesting level, where x=1...9</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file name</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file type without the dot</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>counter</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file size in bytes</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file size in KB (1024 bytes)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file size in MB (1024 KB)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file date</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file time</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>cuts x folders off the left, where x=1...9</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file name transliterated into Russian letter by letter.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>string from the file's text</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>inserts a tab</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>album from the MP3 file's header</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>artist from the MP3 file's header</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>comment from the MP3 file's header</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>title from the MP3 file's header</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>year from the MP3 file's header</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>track number</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>genre</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>title from the audio file's tags (MP3, FLAC, Ogg, Opus, M4A...)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>artist from the audio file's tags</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>album from the audio file's tags</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>year from the audio file's tags</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>track number (empty when there is none)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>genre from the audio file's tags</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>comment from the audio file's tags</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>length, m:ss or h:mm:ss</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>length in whole seconds (for #EXTINF)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>bitrate, kbit/s</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>sample rate, Hz</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>number of channels</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>caption for a player: artist - title, the file name without tags</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>picture width in pixels as shown (EXIF orientation applied)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>picture height in pixels as shown (EXIF orientation applied)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>picture width as the file stores it</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>picture height as the file stores it</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>date and time taken, from EXIF</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>folder path from the list's folder, a slash after every name</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file name for a link (URL)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file type for a link (URL)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>path for a link (URL), with /</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>path from the list's folder for a link (URL)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>folder path from the start folder, a slash after every name</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>path from the start folder for a link (URL)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file name for HTML text</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>file type for HTML text</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>path for HTML text</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>full file name, a dot only with an extension</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>full file name for a link (URL)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>full file name for HTML text</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>play list entry: path from the list's folder and full name, #1 as ./#1</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>video width as shown (its rotation applied)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>video height as shown (its rotation applied)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>video length in whole seconds</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>video length, m:ss or h:mm:ss</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>video codec (h264, vp9, ...)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>link to the picture's thumbnail in .thumbs (URL)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>thumbnail width</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>thumbnail height</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>folder from the start folder down</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>folder from the start folder down, for HTML text</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>line end: one entry over several lines</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Pictures</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>HTML files</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>JSON entry (values written for JSON, “,” between entries)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>CSV record (values written for CSV)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Markdown table row</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>SHA256SUMS line (sha256sum -c)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>XSPF track (values written for XML)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>PLS entry</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>size for people, IEC units: 1.4 MiB</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>size for people, SI units: 1.5 MB</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>modification time, ISO 8601, local with its offset</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>modification time, ISO 8601 in UTC</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>modification time in the job's strftime format</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>permissions as ls -l shows them</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>the file's owner</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>the file's group</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>content type (MIME), e.g. image/png</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>SHA-256 checksum of the whole file</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>SHA-1 checksum</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>MD5 checksum</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>CRC-32 checksum</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>fast XXH128 checksum</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>path from the list's folder for a checksum file (sha256sum -c)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>\ at the start of a checksum line whose name is escaped</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>name for a JSON string; json, xml, html, csv, sh, md go before any value tag</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>name for XML text and attributes</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>name for a quoted CSV field</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>name as a shell word</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>name for Markdown text and tables</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Audio files</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Video files</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>path from the list&apos;s folder back to the start folder</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>files in the list (title and footer alike)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>folders in the list</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>bytes of the files listed</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>bytes of the files listed, IEC units: 1.4 MiB</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>playing time of the audio files listed</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>newest modification time listed, ISO 8601</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>the list&apos;s code page as a charset name</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>link to the list of the folder above</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>QAbstractFileIconProvider</name>
        <message>
            <source>Folder</source>
            <comment>All other platforms</comment>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Shortcut</source>
            <comment>All other platforms</comment>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Drive</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Unknown</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>ReadyJob</name>
        <message>
            <source>Play list of a folder (M3U8)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Picture gallery (HTML)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>An index in every folder (HTML)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>File list with sizes and dates</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>MP3 list from the ID3v1 tags</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>File list for programs (JSON)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>File table with a header row (CSV)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>File table (Markdown)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Checksums (SHA256SUMS)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Play list of a folder (XSPF)</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Play list of a folder (PLS)</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>RunController</name>
        <message>
            <source>%1 is left as it was.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Lists left out, each as it was before the run:</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>TForm1</name>
        <message>
            <source>Job</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Directory templates</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>File templates</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Replacements</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Include and exclude</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>List title</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>List footer</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Source and target</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Tree and indents</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Path format and counter</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Ready-made directory templates</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Ready-made file templates</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Tags of directory lines</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Tags of file lines</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Groups of masks</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Code page</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Source folder</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>List file</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Files name</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Max subdirectories level</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Indent text</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Tags of title lines</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Tags of footer lines</source>
            <translation type="unfinished" />
        </message>
    </context>
</TS>
