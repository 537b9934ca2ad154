<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>ours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>theirs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::AboutWindow</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;An editor for the unit equipment files (equip97.eqp and its names file) of the ZR4 wargame.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Terms of use.&lt;/b&gt; This program is free software: you may use, share and change it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes without any warranty: you use it at your own risk. Keep a copy of your equipment files before you edit them. The game&apos;s own files are only read, never changed; the program writes only the equipment files you save, equip97.csv, shplist001.txt and test.wav.&lt;/p&gt;&lt;p&gt;The game and its files belong to their owners; this editor is not made or supported by them.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::ChecklistWindow</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report file: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::CompareCommands</name>
    <message>
        <source>C&amp;ompare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List the fields that differ between this file and another pair.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge this file (ours) with their mod of the same base file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder that holds the equip97.eqp and equip97.%1 to compare the current file with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with this E-file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge: the base E-file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current file is ours. Choose the folder of the base file, the equip97.eqp and equip97.%1 that both mods started from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use as base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge: their E-file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder of their mod, the equip97.eqp and equip97.%1 to merge into the current file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use as theirs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::CompareModel</name>
    <message>
        <source>(unit only in this file)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(unit only in the other file)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::CompareWindow</name>
    <message>
        <source>Compare with %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Differing fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all units, or 12, or 10-20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(unit) units only in one file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Field:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take other value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the current file the other file&apos;s values of the selected rows (one change).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The files are identical.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 differences, %2 shown. This file: %3 units; other file: %4 units.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the rows whose other value you want to take.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The other file has no unit %1: taking its state removes units %1 to %2 from this file. Go on?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::FolderBrowser</name>
    <message>
        <source>&amp;Location:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::LoadWorkWindow</name>
    <message>
        <source>Load Equip97.eqp and Equip97.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder that holds equip97.eqp and equip97.%1, then click the load button.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::MergeConflictModel</name>
    <message>
        <source>(unit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no base)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(pick a side)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::MergeWindow</name>
    <message>
        <source>Merge with %1 (base %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflicts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base %1 units, ours (this file) %2, theirs %3. Taken without conflict: %4 from ours, %5 from theirs, %6 the same on both sides.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take &amp;ours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settle the selected conflicts with ours.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take &amp;theirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settle the selected conflicts with theirs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All ours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settle every conflict with ours.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All theirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settle every conflict with theirs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make merged file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace the current file with the merged one, not saved yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close without merging.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No conflicts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 conflicts still need a side.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every conflict is settled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::PairPickerWindow</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::SaveEquipmentWindow</name>
    <message>
        <source>New Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of a new folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make a new folder inside the chosen folder and choose it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A folder name cannot contain &quot;/&quot; or &quot;\&quot;: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to make the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zr4::ui::UnitEditorWindow</name>
    <message>
        <source>Cannot create the folder %1 for the sound preview.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
