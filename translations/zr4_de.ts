<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>ours</source>
        <translation>unsere</translation>
    </message>
    <message>
        <source>theirs</source>
        <translation>ihre</translation>
    </message>
</context>
<context>
    <name>zr4::ui::AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>&lt;p&gt;An editor for the unit equipment files (equip97.eqp and its names file) of the ZR4 wargame.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Terms of use.&lt;/b&gt; This program is free software: you may use, share and change it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes without any warranty: you use it at your own risk. Keep a copy of your equipment files before you edit them. The game&apos;s own files are only read, never changed.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Files the program writes:&lt;/b&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;EQUIP97.EQP and its names file (EQUIP97.TXT, .DEU or .FRA) in the folder you save to, each first written as a temporary file beside it and then renamed over the old one; while a save runs, a journal file stands beside them.&lt;/li&gt;&lt;li&gt;equip97.csv (Generate) and shplist001.txt (Show Stats): beside the program for a portable copy; for an installed copy in the work folder, or your documents folder when that cannot be written.&lt;/li&gt;&lt;li&gt;test.wav (sound preview): beside the program for a portable copy, in your cache folder for an installed copy.&lt;/li&gt;&lt;li&gt;zr4_equipment.ini (Edit Folder Setings) and zr4_recent_folders.txt (Recent folders) in the settings folder.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;The game and its files belong to their owners; this editor is not made or supported by them.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Ein Editor für die Ausrüstungsdateien der Einheiten (equip97.eqp und seine Namensdatei) des Kriegsspiels ZR4.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Nutzungsbedingungen.&lt;/b&gt; Dieses Programm ist freie Software: Sie dürfen es unter den Bedingungen der GNU General Public License, Version 3 oder (nach Ihrer Wahl) jeder späteren Version, nutzen, weitergeben und ändern. Es wird ohne jede Gewährleistung geliefert: Die Nutzung erfolgt auf eigene Gefahr. Sichern Sie Ihre Ausrüstungsdateien, bevor Sie sie bearbeiten. Die Dateien des Spiels werden nur gelesen, nie geändert.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Dateien, die das Programm schreibt:&lt;/b&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;EQUIP97.EQP und seine Namensdatei (EQUIP97.TXT, .DEU oder .FRA) in dem Ordner, in den Sie speichern; jede wird zuerst als temporäre Datei daneben geschrieben und dann über die alte umbenannt; während einer Speicherung liegt eine Journaldatei daneben.&lt;/li&gt;&lt;li&gt;equip97.csv (Generate) und shplist001.txt (Show Stats): neben dem Programm bei einer portablen Kopie; bei einer installierten Kopie im Arbeitsordner oder, wenn dieser nicht beschreibbar ist, in Ihrem Dokumente-Ordner.&lt;/li&gt;&lt;li&gt;test.wav (Klangvorschau): neben dem Programm bei einer portablen Kopie, in Ihrem Cache-Ordner bei einer installierten Kopie.&lt;/li&gt;&lt;li&gt;zr4_equipment.ini (Edit Folder Setings) und zr4_recent_folders.txt (Recent folders) im Einstellungsordner.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Das Spiel und seine Dateien gehören ihren Eigentümern; dieser Editor wird nicht von ihnen hergestellt oder unterstützt.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>zr4::ui::BatchChangeDialog</name>
    <message>
        <source>Change units</source>
        <translation>Einheiten ändern</translation>
    </message>
    <message>
        <source>Units to change</source>
        <translation>Zu ändernde Einheiten</translation>
    </message>
    <message>
        <source>Selected units (%1)</source>
        <translation>Ausgewählte Einheiten (%1)</translation>
    </message>
    <message>
        <source>Units shown by the filter (%1)</source>
        <translation>Vom Filter gezeigte Einheiten (%1)</translation>
    </message>
    <message>
        <source>All units (%1)</source>
        <translation>Alle Einheiten (%1)</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>&amp;Field</source>
        <translation>&amp;Feld</translation>
    </message>
    <message>
        <source>&amp;Operation</source>
        <translation>&amp;Vorgang</translation>
    </message>
    <message>
        <source>&amp;Value</source>
        <translation>&amp;Wert</translation>
    </message>
    <message>
        <source>Preview of the changes</source>
        <translation>Vorschau der Änderungen</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>a country name or number (0-31)</source>
        <translation>ein Ländername oder eine Nummer (0-31)</translation>
    </message>
    <message>
        <source>a bit (1-8), or the whole byte for &quot;set to&quot;</source>
        <translation>ein Bit (1-8) oder für „setzen auf“ das ganze Byte</translation>
    </message>
    <message>
        <source>an icon name, up to 6 characters</source>
        <translation>ein Symbolname, höchstens 6 Zeichen</translation>
    </message>
    <message>
        <source>%1 to %2; a percentage for &quot;multiply by %&quot;</source>
        <translation>%1 bis %2; ein Prozentwert für „multiplizieren mit %“</translation>
    </message>
    <message>
        <source>Type the value.</source>
        <translation>Geben Sie den Wert ein.</translation>
    </message>
    <message>
        <source>%1 of %2 units will change.</source>
        <translation>%1 von %2 Einheiten werden geändert.</translation>
    </message>
    <message>
        <source> The first %1 are shown.</source>
        <translation> Die ersten %1 werden gezeigt.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::CheckUnitsWindow</name>
    <message>
        <source>Check units</source>
        <translation>Einheiten prüfen</translation>
    </message>
    <message>
        <source>Show findings of rule</source>
        <translation>Befunde dieser Regel zeigen</translation>
    </message>
    <message>
        <source>All rules</source>
        <translation>Alle Regeln</translation>
    </message>
    <message>
        <source>&amp;Rule:</source>
        <translation>&amp;Regel:</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regel</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Schwere</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message>
        <source>Copy report</source>
        <translation>Bericht kopieren</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Erneut prüfen</translation>
    </message>
    <message>
        <source> bastion.dat was not found, so these rules were skipped:</source>
        <translation> bastion.dat wurde nicht gefunden, daher wurden diese Regeln übersprungen:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>zr4::ui::ChecklistWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Report file: %1</source>
        <translation>Berichtsdatei: %1</translation>
    </message>
</context>
<context>
    <name>zr4::ui::CompareCommands</name>
    <message>
        <source>C&amp;ompare</source>
        <translation>&amp;Vergleichen</translation>
    </message>
    <message>
        <source>Compare with...</source>
        <translation>Vergleichen mit ...</translation>
    </message>
    <message>
        <source>List the fields that differ between this file and another pair.</source>
        <translation>Die Felder auflisten, in denen sich diese Datei von einem anderen Dateipaar unterscheidet.</translation>
    </message>
    <message>
        <source>Merge...</source>
        <translation>Zusammenführen ...</translation>
    </message>
    <message>
        <source>Merge this file (ours) with their mod of the same base file.</source>
        <translation>Diese Datei (unsere) mit deren Mod derselben Basisdatei zusammenführen.</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>Choose the folder that holds the equip97.eqp and equip97.%1 to compare the current file with.</source>
        <translation>Wählen Sie den Ordner mit der equip97.eqp und equip97.%1, mit denen die aktuelle Datei verglichen werden soll.</translation>
    </message>
    <message>
        <source>Compare with this E-file</source>
        <translation>Mit dieser E-Datei vergleichen</translation>
    </message>
    <message>
        <source>Merge: the base E-file</source>
        <translation>Zusammenführen: die Basis-E-Datei</translation>
    </message>
    <message>
        <source>The current file is ours. Choose the folder of the base file, the equip97.eqp and equip97.%1 that both mods started from.</source>
        <translation>Die aktuelle Datei ist unsere. Wählen Sie den Ordner der Basisdatei, der equip97.eqp und equip97.%1, von denen beide Mods ausgingen.</translation>
    </message>
    <message>
        <source>Use as base</source>
        <translation>Als Basis verwenden</translation>
    </message>
    <message>
        <source>Merge: their E-file</source>
        <translation>Zusammenführen: deren E-Datei</translation>
    </message>
    <message>
        <source>Choose the folder of their mod, the equip97.eqp and equip97.%1 to merge into the current file.</source>
        <translation>Wählen Sie den Ordner deren Mod, die equip97.eqp und equip97.%1, die in die aktuelle Datei eingearbeitet werden sollen.</translation>
    </message>
    <message>
        <source>Use as theirs</source>
        <translation>Als deren verwenden</translation>
    </message>
</context>
<context>
    <name>zr4::ui::CompareModel</name>
    <message>
        <source>(unit only in this file)</source>
        <translation>(Einheit nur in dieser Datei)</translation>
    </message>
    <message>
        <source>(unit only in the other file)</source>
        <translation>(Einheit nur in der anderen Datei)</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>This file</source>
        <translation>Diese Datei</translation>
    </message>
    <message>
        <source>Other file</source>
        <translation>Andere Datei</translation>
    </message>
</context>
<context>
    <name>zr4::ui::CompareWindow</name>
    <message>
        <source>Compare with %1</source>
        <translation>Vergleich mit %1</translation>
    </message>
    <message>
        <source>Differing fields</source>
        <translation>Abweichende Felder</translation>
    </message>
    <message>
        <source>all units, or 12, or 10-20</source>
        <translation>alle Einheiten, oder 12, oder 10-20</translation>
    </message>
    <message>
        <source>Unit filter</source>
        <translation>Einheitenfilter</translation>
    </message>
    <message>
        <source>Field filter</source>
        <translation>Feldfilter</translation>
    </message>
    <message>
        <source>All fields</source>
        <translation>Alle Felder</translation>
    </message>
    <message>
        <source>(unit) units only in one file</source>
        <translation>(unit) Einheiten nur in einer Datei</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Einheit:</translation>
    </message>
    <message>
        <source>&amp;Field:</source>
        <translation>&amp;Feld:</translation>
    </message>
    <message>
        <source>Give the current file the other file&apos;s values of the selected rows (one change).</source>
        <translation>Der aktuellen Datei die Werte der anderen Datei in den ausgewählten Zeilen geben (eine Änderung).</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The files are identical.</source>
        <translation>Die Dateien sind gleich.</translation>
    </message>
    <message>
        <source>%1 differences, %2 shown. This file: %3 units; other file: %4 units.</source>
        <translation>%1 Unterschiede, %2 gezeigt. Diese Datei: %3 Einheiten; andere Datei: %4 Einheiten.</translation>
    </message>
    <message>
        <source>Select the rows whose other value you want to take.</source>
        <translation>Wählen Sie die Zeilen, deren anderen Wert Sie übernehmen wollen.</translation>
    </message>
    <message>
        <source>The other file has no unit %1: taking its state removes units %1 to %2 from this file. Go on?</source>
        <translation>Die andere Datei hat keine Einheit %1: Ihren Stand zu übernehmen entfernt die Einheiten %1 bis %2 aus dieser Datei. Fortfahren?</translation>
    </message>
</context>
<context>
    <name>zr4::ui::FolderBrowser</name>
    <message>
        <source>&amp;Location:</source>
        <translation>&amp;Ort:</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>Home folder</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <source>Type or choose a folder.</source>
        <translation>Ordner eingeben oder auswählen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder that can be read.</source>
        <translation>„%1“ ist kein lesbarer Ordner.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::LoadWorkWindow</name>
    <message>
        <source>Load Equip97.eqp and Equip97.txt</source>
        <translation>Equip97.eqp und Equip97.txt laden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Choose the folder that holds equip97.eqp and equip97.%1, then click the load button.</source>
        <translation>Wählen Sie den Ordner mit equip97.eqp und equip97.%1 und klicken Sie dann auf die Schaltfläche zum Laden.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::MainWindow</name>
    <message>
        <source>Filter units</source>
        <translation>Einheiten filtern</translation>
    </message>
    <message>
        <source>Filter (Ctrl+F): words of the name, class=TK, country=..., hard_attack&gt;=10, icon=...</source>
        <translation>Filter (Strg+F): Wörter des Namens, class=TK, country=..., hard_attack&gt;=10, icon=...</translation>
    </message>
    <message>
        <source>Only units that match every term are shown. A word matches the unit name; FIELD OP VALUE compares a field (= != &lt; &lt;= &gt; &gt;=) by its export name or unit, name, class, country, icon. Esc clears the filter.</source>
        <translation>Nur Einheiten, auf die jeder Begriff zutrifft, werden gezeigt. Ein Wort wird im Einheitennamen gesucht; FELD OP WERT vergleicht ein Feld (= != &lt; &lt;= &gt; &gt;=) über seinen Exportnamen oder unit, name, class, country, icon. Esc leert den Filter.</translation>
    </message>
    <message>
        <source>&amp;Filter units</source>
        <translation>Einheiten &amp;filtern</translation>
    </message>
    <message>
        <source>&amp;Go to unit...</source>
        <translation>&amp;Gehe zu Einheit ...</translation>
    </message>
    <message>
        <source>C&amp;hange units...</source>
        <translation>Einheiten ä&amp;ndern ...</translation>
    </message>
    <message>
        <source>&amp;Units</source>
        <translation>&amp;Einheiten</translation>
    </message>
    <message>
        <source>Import CSV...</source>
        <translation>CSV importieren ...</translation>
    </message>
    <message>
        <source>Take changed and added units from a CSV or TSV file in the export&apos;s columns.</source>
        <translation>Geänderte und neue Einheiten aus einer CSV- oder TSV-Datei mit den Spalten des Exports übernehmen.</translation>
    </message>
    <message>
        <source>Check units...</source>
        <translation>Einheiten prüfen ...</translation>
    </message>
    <message>
        <source>List what is wrong in the units before the game shows it.</source>
        <translation>Auflisten, was an den Einheiten falsch ist, bevor das Spiel es zeigt.</translation>
    </message>
    <message>
        <source>Import CSV</source>
        <translation>CSV importieren</translation>
    </message>
    <message>
        <source>CSV and TSV files (*.csv *.tsv *.txt);;All files (*)</source>
        <translation>CSV- und TSV-Dateien (*.csv *.tsv *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>

Nothing was imported.</source>
        <translation>

Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>
Take these changes?</source>
        <translation>
Diese Änderungen übernehmen?</translation>
    </message>
    <message>
        <source>%1 of %2 units shown</source>
        <translation>%1 von %2 Einheiten gezeigt</translation>
    </message>
    <message>
        <source>Go to unit</source>
        <translation>Gehe zu Einheit</translation>
    </message>
    <message>
        <source>Unit number:</source>
        <translation>Einheitennummer:</translation>
    </message>
    <message>
        <source>There is no unit %1; the file has units 0 to %2.</source>
        <translation>Es gibt keine Einheit %1; die Datei hat die Einheiten 0 bis %2.</translation>
    </message>
    <message>
        <source>Unit %1 is hidden by the filter. Clear the filter (Esc in the filter box) to see it.</source>
        <translation>Einheit %1 wird vom Filter verborgen. Leeren Sie den Filter (Esc im Filterfeld), um sie zu sehen.</translation>
    </message>
    <message>
        <source>The recent folder %1 was not found.

Remove it from Recent folders?</source>
        <translation>Der zuletzt benutzte Ordner %1 wurde nicht gefunden.

Aus den zuletzt benutzten Ordnern entfernen?</translation>
    </message>
    <message>
        <source>The folder %1 was not found.</source>
        <translation>Der Ordner %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>The folder %1 has no equipment file pair: %2 missing. A work folder holds both equip97.eqp and equip97.%3.</source>
        <translation>Der Ordner %1 enthält kein Paar von Ausrüstungsdateien: %2 nicht vorhanden. Ein Arbeitsordner enthält sowohl equip97.eqp als auch equip97.%3.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source> are</source>
        <translation> sind</translation>
    </message>
    <message>
        <source> is</source>
        <translation> ist</translation>
    </message>
</context>
<context>
    <name>zr4::ui::MergeConflictModel</name>
    <message>
        <source>(unit)</source>
        <translation>(Einheit)</translation>
    </message>
    <message>
        <source>(no base)</source>
        <translation>(keine Basis)</translation>
    </message>
    <message>
        <source>(pick a side)</source>
        <translation>(Seite wählen)</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>Ours</source>
        <translation>Unsere</translation>
    </message>
    <message>
        <source>Theirs</source>
        <translation>Ihre</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Übernommen</translation>
    </message>
</context>
<context>
    <name>zr4::ui::MergeWindow</name>
    <message>
        <source>Merge with %1 (base %2)</source>
        <translation>Zusammenführen mit %1 (Basis %2)</translation>
    </message>
    <message>
        <source>Conflicts</source>
        <translation>Konflikte</translation>
    </message>
    <message>
        <source>Base %1 units, ours (this file) %2, theirs %3. Taken without conflict: %4 from ours, %5 from theirs, %6 the same on both sides.</source>
        <translation>Basis %1 Einheiten, unsere (diese Datei) %2, ihre %3. Ohne Konflikt übernommen: %4 aus unserer, %5 aus ihrer, %6 auf beiden Seiten gleich.</translation>
    </message>
    <message>
        <source>Take &amp;ours</source>
        <translation>&amp;Unsere nehmen</translation>
    </message>
    <message>
        <source>Settle the selected conflicts with ours.</source>
        <translation>Die ausgewählten Konflikte mit unserer Seite lösen.</translation>
    </message>
    <message>
        <source>Take &amp;theirs</source>
        <translation>&amp;Ihre nehmen</translation>
    </message>
    <message>
        <source>Settle the selected conflicts with theirs.</source>
        <translation>Die ausgewählten Konflikte mit ihrer Seite lösen.</translation>
    </message>
    <message>
        <source>All ours</source>
        <translation>Alle unsere</translation>
    </message>
    <message>
        <source>All theirs</source>
        <translation>Alle ihre</translation>
    </message>
    <message>
        <source>Make merged file</source>
        <translation>Zusammengeführte Datei erstellen</translation>
    </message>
    <message>
        <source>Replace the current file with the merged one, not saved yet.</source>
        <translation>Die aktuelle Datei durch die zusammengeführte ersetzen, noch nicht gespeichert.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close without merging.</source>
        <translation>Schließen, ohne zusammenzuführen.</translation>
    </message>
    <message>
        <source>No conflicts.</source>
        <translation>Keine Konflikte.</translation>
    </message>
    <message>
        <source>%1 of %2 conflicts still need a side.</source>
        <translation>%1 von %2 Konflikten brauchen noch eine Seite.</translation>
    </message>
    <message>
        <source>Every conflict is settled.</source>
        <translation>Jeder Konflikt ist gelöst.</translation>
    </message>
    <message>
        <source>Settle every conflict not yet picked with ours; asks before changing sides picked by hand.</source>
        <translation>Jeden noch offenen Konflikt mit unserer Seite lösen; fragt, bevor von Hand gewählte Seiten geändert werden.</translation>
    </message>
    <message>
        <source>Settle every conflict not yet picked with theirs; asks before changing sides picked by hand.</source>
        <translation>Jeden noch offenen Konflikt mit ihrer Seite lösen; fragt, bevor von Hand gewählte Seiten geändert werden.</translation>
    </message>
    <message>
        <source>%1 conflicts already have %2 picked. Change them to %3 too?

No settles only the rest with %3.</source>
        <translation>Bei %1 Konflikten ist bereits %2 gewählt. Auch diese auf %3 ändern?

Nein löst nur die übrigen mit %3.</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
</context>
<context>
    <name>zr4::ui::PairPickerWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>zr4::ui::RecentFoldersButton</name>
    <message>
        <source>Recent folders</source>
        <translation>Zuletzt geöffnete Ordner</translation>
    </message>
    <message>
        <source>Load one of the last work folders you loaded, as Load From does.</source>
        <translation>Einen der zuletzt geladenen Arbeitsordner laden, wie es Load From tut.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::SaveEquipmentWindow</name>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Name of a new folder</source>
        <translation>Name eines neuen Ordners</translation>
    </message>
    <message>
        <source>Make a new folder inside the chosen folder and choose it.</source>
        <translation>Einen neuen Ordner im gewählten Ordner anlegen und ihn wählen.</translation>
    </message>
    <message>
        <source>A folder name cannot contain &quot;/&quot; or &quot;\&quot;: %1</source>
        <translation>Ein Ordnername darf weder „/“ noch „\“ enthalten: %1</translation>
    </message>
    <message>
        <source>Unable to make the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>zr4::ui::SettingsWindow</name>
    <message>
        <source>Settings file: %1</source>
        <translation>Einstellungsdatei: %1</translation>
    </message>
</context>
<context>
    <name>zr4::ui::SpreadsheetWindow</name>
    <message>
        <source>The spreadsheet holds changes that are not in the units yet. Choose &quot;Return and Use changes&quot; or &quot;Return without changes&quot; first, then undo or redo.</source>
        <translation>Die Tabelle enthält Änderungen, die noch nicht in den Einheiten sind. Wählen Sie zuerst „Return and Use changes“ oder „Return without changes“, dann rückgängig machen oder wiederholen.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::StartupMessages</name>
    <message>
        <source>The &apos;zr4_equipment.ini&apos; file was not found in %1, the folder where this program keeps its settings.<byte value="xd"/>
Choose the &quot;Edit Folder Settings&apos; Menu, and follow the instructions.</source>
        <translation>Die Datei „zr4_equipment.ini“ wurde nicht in %1 gefunden, dem Ordner, in dem dieses Programm seine Einstellungen aufbewahrt.<byte value="xd"/>
Wählen Sie den Menüpunkt „Edit Folder Setings“ und folgen Sie den Anweisungen.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::UndoActions</name>
    <message>
        <source>Undo history...</source>
        <translation>Rückgängig-Verlauf ...</translation>
    </message>
    <message>
        <source>Undo </source>
        <translation>Rückgängig: </translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo </source>
        <translation>Wiederholen: </translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
</context>
<context>
    <name>zr4::ui::UndoHistoryWindow</name>
    <message>
        <source>Undo history</source>
        <translation>Rückgängig-Verlauf</translation>
    </message>
    <message>
        <source>&lt;loaded file&gt;</source>
        <translation>&lt;geladene Datei&gt;</translation>
    </message>
</context>
<context>
    <name>zr4::ui::UnitEditorWindow</name>
    <message>
        <source>Cannot create the folder %1 for the sound preview.</source>
        <translation>Der Ordner %1 für die Klangvorschau kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Unit %1 has values typed in the unit editor that are not stored. Click &quot;Use unitdata&quot; to keep them, or &quot;Exit Edit Screen&quot; to drop them, then undo or redo.</source>
        <translation>Einheit %1 hat im Einheiten-Editor eingegebene Werte, die nicht gespeichert sind. Klicken Sie auf „Use unitdata“, um sie zu behalten, oder auf „Exit Edit Screen“, um sie zu verwerfen, dann rückgängig machen oder wiederholen.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::UnitForm</name>
    <message>
        <source>Country %1</source>
        <translation>Land %1</translation>
    </message>
</context>
<context>
    <name>zr4::ui::UnitListModel</name>
    <message>
        <source>Class order</source>
        <translation>Klassenreihenfolge</translation>
    </message>
</context>
</TS>
