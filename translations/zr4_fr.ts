<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>ours</source>
        <translation>la nôtre</translation>
    </message>
    <message>
        <source>theirs</source>
        <translation>la leur</translation>
    </message>
</context>
<context>
    <name>zr4::ui::AboutWindow</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>&lt;p&gt;An editor for the unit equipment files (equip97.eqp and its names file) of the ZR4 wargame.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Terms of use.&lt;/b&gt; This program is free software: you may use, share and change it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes without any warranty: you use it at your own risk. Keep a copy of your equipment files before you edit them. The game&apos;s own files are only read, never changed.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Files the program writes:&lt;/b&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;EQUIP97.EQP and its names file (EQUIP97.TXT, .DEU or .FRA) in the folder you save to, each first written as a temporary file beside it and then renamed over the old one; while a save runs, a journal file stands beside them.&lt;/li&gt;&lt;li&gt;equip97.csv (Generate) and shplist001.txt (Show Stats): beside the program for a portable copy; for an installed copy in the work folder, or your documents folder when that cannot be written.&lt;/li&gt;&lt;li&gt;test.wav (sound preview): beside the program for a portable copy, in your cache folder for an installed copy.&lt;/li&gt;&lt;li&gt;zr4_equipment.ini (Edit Folder Setings) and zr4_recent_folders.txt (Recent folders) in the settings folder.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;The game and its files belong to their owners; this editor is not made or supported by them.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Un éditeur des fichiers d’équipement des unités (equip97.eqp et son fichier de noms) du jeu de guerre ZR4.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Conditions d’utilisation.&lt;/b&gt; Ce programme est un logiciel libre : vous pouvez l’utiliser, le partager et le modifier selon les termes de la licence publique générale GNU, version 3 ou (à votre choix) toute version ultérieure. Il est fourni sans aucune garantie : vous l’utilisez à vos risques. Gardez une copie de vos fichiers d’équipement avant de les modifier. Les fichiers du jeu sont seulement lus, jamais modifiés.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Fichiers écrits par le programme :&lt;/b&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;EQUIP97.EQP et son fichier de noms (EQUIP97.TXT, .DEU ou .FRA) dans le dossier où vous enregistrez ; chacun est d’abord écrit comme fichier temporaire à côté, puis renommé à la place de l’ancien ; pendant un enregistrement, un fichier journal se trouve à côté.&lt;/li&gt;&lt;li&gt;equip97.csv (Generate) et shplist001.txt (Show Stats) : à côté du programme pour une copie portable ; pour une copie installée dans le dossier de travail, ou dans votre dossier Documents s’il n’est pas accessible en écriture.&lt;/li&gt;&lt;li&gt;test.wav (aperçu du son) : à côté du programme pour une copie portable, dans votre dossier de cache pour une copie installée.&lt;/li&gt;&lt;li&gt;zr4_equipment.ini (Edit Folder Setings) et zr4_recent_folders.txt (Recent folders) dans le dossier des réglages.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Le jeu et ses fichiers appartiennent à leurs propriétaires ; cet éditeur n’est ni fait ni soutenu par eux.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>zr4::ui::BatchChangeDialog</name>
    <message>
        <source>Change units</source>
        <translation>Modifier des unités</translation>
    </message>
    <message>
        <source>Units to change</source>
        <translation>Unités à modifier</translation>
    </message>
    <message>
        <source>Selected units (%1)</source>
        <translation>Unités sélectionnées (%1)</translation>
    </message>
    <message>
        <source>Units shown by the filter (%1)</source>
        <translation>Unités affichées par le filtre (%1)</translation>
    </message>
    <message>
        <source>All units (%1)</source>
        <translation>Toutes les unités (%1)</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Champ</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Opération</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>&amp;Field</source>
        <translation>&amp;Champ</translation>
    </message>
    <message>
        <source>&amp;Operation</source>
        <translation>&amp;Opération</translation>
    </message>
    <message>
        <source>&amp;Value</source>
        <translation>&amp;Valeur</translation>
    </message>
    <message>
        <source>Preview of the changes</source>
        <translation>Aperçu des modifications</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Ancien</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>a country name or number (0-31)</source>
        <translation>un nom ou un numéro de pays (0-31)</translation>
    </message>
    <message>
        <source>a bit (1-8), or the whole byte for &quot;set to&quot;</source>
        <translation>un bit (1-8), ou l&apos;octet entier pour « mettre à »</translation>
    </message>
    <message>
        <source>an icon name, up to 6 characters</source>
        <translation>un nom d&apos;icône, 6 caractères au plus</translation>
    </message>
    <message>
        <source>%1 to %2; a percentage for &quot;multiply by %&quot;</source>
        <translation>%1 à %2 ; un pourcentage pour « multiplier par % »</translation>
    </message>
    <message>
        <source>Type the value.</source>
        <translation>Saisissez la valeur.</translation>
    </message>
    <message>
        <source>%1 of %2 units will change.</source>
        <translation>%1 unités sur %2 seront modifiées.</translation>
    </message>
    <message>
        <source> The first %1 are shown.</source>
        <translation> Les %1 premières sont affichées.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::CheckUnitsWindow</name>
    <message>
        <source>Check units</source>
        <translation>Vérifier les unités</translation>
    </message>
    <message>
        <source>Show findings of rule</source>
        <translation>Afficher les constats de la règle</translation>
    </message>
    <message>
        <source>All rules</source>
        <translation>Toutes les règles</translation>
    </message>
    <message>
        <source>&amp;Rule:</source>
        <translation>&amp;Règle :</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Règle</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Gravité</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Constats</translation>
    </message>
    <message>
        <source>Copy report</source>
        <translation>Copier le rapport</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Vérifier à nouveau</translation>
    </message>
    <message>
        <source> bastion.dat was not found, so these rules were skipped:</source>
        <translation> bastion.dat est introuvable, ces règles ont donc été ignorées :</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>zr4::ui::ChecklistWindow</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Report file: %1</source>
        <translation>Fichier du rapport : %1</translation>
    </message>
</context>
<context>
    <name>zr4::ui::CompareCommands</name>
    <message>
        <source>C&amp;ompare</source>
        <translation>C&amp;omparer</translation>
    </message>
    <message>
        <source>Compare with...</source>
        <translation>Comparer avec...</translation>
    </message>
    <message>
        <source>List the fields that differ between this file and another pair.</source>
        <translation>Lister les champs qui diffèrent entre ce fichier et une autre paire.</translation>
    </message>
    <message>
        <source>Merge...</source>
        <translation>Fusionner...</translation>
    </message>
    <message>
        <source>Merge this file (ours) with their mod of the same base file.</source>
        <translation>Fusionner ce fichier (le nôtre) avec leur mod du même fichier de base.</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Comparer avec</translation>
    </message>
    <message>
        <source>Choose the folder that holds the equip97.eqp and equip97.%1 to compare the current file with.</source>
        <translation>Choisissez le dossier qui contient les equip97.eqp et equip97.%1 à comparer avec le fichier actuel.</translation>
    </message>
    <message>
        <source>Compare with this E-file</source>
        <translation>Comparer avec ce fichier E</translation>
    </message>
    <message>
        <source>Merge: the base E-file</source>
        <translation>Fusion : le fichier E de base</translation>
    </message>
    <message>
        <source>The current file is ours. Choose the folder of the base file, the equip97.eqp and equip97.%1 that both mods started from.</source>
        <translation>Le fichier actuel est le nôtre. Choisissez le dossier du fichier de base, les equip97.eqp et equip97.%1 dont les deux mods sont partis.</translation>
    </message>
    <message>
        <source>Use as base</source>
        <translation>Utiliser comme base</translation>
    </message>
    <message>
        <source>Merge: their E-file</source>
        <translation>Fusion : leur fichier E</translation>
    </message>
    <message>
        <source>Choose the folder of their mod, the equip97.eqp and equip97.%1 to merge into the current file.</source>
        <translation>Choisissez le dossier de leur mod, les equip97.eqp et equip97.%1 à fusionner dans le fichier actuel.</translation>
    </message>
    <message>
        <source>Use as theirs</source>
        <translation>Utiliser comme la leur</translation>
    </message>
</context>
<context>
    <name>zr4::ui::CompareModel</name>
    <message>
        <source>(unit only in this file)</source>
        <translation>(unité seulement dans ce fichier)</translation>
    </message>
    <message>
        <source>(unit only in the other file)</source>
        <translation>(unité seulement dans l&apos;autre fichier)</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucune)</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Champ</translation>
    </message>
    <message>
        <source>This file</source>
        <translation>Ce fichier</translation>
    </message>
    <message>
        <source>Other file</source>
        <translation>Autre fichier</translation>
    </message>
</context>
<context>
    <name>zr4::ui::CompareWindow</name>
    <message>
        <source>Compare with %1</source>
        <translation>Comparaison avec %1</translation>
    </message>
    <message>
        <source>Differing fields</source>
        <translation>Champs qui diffèrent</translation>
    </message>
    <message>
        <source>all units, or 12, or 10-20</source>
        <translation>toutes les unités, ou 12, ou 10-20</translation>
    </message>
    <message>
        <source>Unit filter</source>
        <translation>Filtre des unités</translation>
    </message>
    <message>
        <source>Field filter</source>
        <translation>Filtre des champs</translation>
    </message>
    <message>
        <source>All fields</source>
        <translation>Tous les champs</translation>
    </message>
    <message>
        <source>(unit) units only in one file</source>
        <translation>(unit) unités dans un seul fichier</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Unité :</translation>
    </message>
    <message>
        <source>&amp;Field:</source>
        <translation>&amp;Champ :</translation>
    </message>
    <message>
        <source>Give the current file the other file&apos;s values of the selected rows (one change).</source>
        <translation>Donner au fichier actuel les valeurs de l&apos;autre fichier pour les lignes sélectionnées (une modification).</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The files are identical.</source>
        <translation>Les fichiers sont identiques.</translation>
    </message>
    <message>
        <source>%1 differences, %2 shown. This file: %3 units; other file: %4 units.</source>
        <translation>%1 différences, %2 affichées. Ce fichier : %3 unités ; autre fichier : %4 unités.</translation>
    </message>
    <message>
        <source>Select the rows whose other value you want to take.</source>
        <translation>Sélectionnez les lignes dont vous voulez prendre l&apos;autre valeur.</translation>
    </message>
    <message>
        <source>The other file has no unit %1: taking its state removes units %1 to %2 from this file. Go on?</source>
        <translation>L&apos;autre fichier n&apos;a pas d&apos;unité %1 : prendre son état retire les unités %1 à %2 de ce fichier. Continuer ?</translation>
    </message>
</context>
<context>
    <name>zr4::ui::FolderBrowser</name>
    <message>
        <source>&amp;Location:</source>
        <translation>&amp;Emplacement :</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Dossier :</translation>
    </message>
    <message>
        <source>Home folder</source>
        <translation>Dossier personnel</translation>
    </message>
    <message>
        <source>Type or choose a folder.</source>
        <translation>Saisissez ou choisissez un dossier.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder that can be read.</source>
        <translation>« %1 » n’est pas un dossier lisible.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::LoadWorkWindow</name>
    <message>
        <source>Load Equip97.eqp and Equip97.txt</source>
        <translation>Charger Equip97.eqp et Equip97.txt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Choose the folder that holds equip97.eqp and equip97.%1, then click the load button.</source>
        <translation>Choisissez le dossier qui contient equip97.eqp et equip97.%1, puis cliquez sur le bouton de chargement.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::MainWindow</name>
    <message>
        <source>Filter units</source>
        <translation>Filtrer les unités</translation>
    </message>
    <message>
        <source>Filter (Ctrl+F): words of the name, class=TK, country=..., hard_attack&gt;=10, icon=...</source>
        <translation>Filtre (Ctrl+F) : mots du nom, class=TK, country=..., hard_attack&gt;=10, icon=...</translation>
    </message>
    <message>
        <source>Only units that match every term are shown. A word matches the unit name; FIELD OP VALUE compares a field (= != &lt; &lt;= &gt; &gt;=) by its export name or unit, name, class, country, icon. Esc clears the filter.</source>
        <translation>Seules les unités qui remplissent tous les termes sont affichées. Un mot est cherché dans le nom de l&apos;unité ; CHAMP OP VALEUR compare un champ (= != &lt; &lt;= &gt; &gt;=) par son nom d&apos;export ou unit, name, class, country, icon. Échap vide le filtre.</translation>
    </message>
    <message>
        <source>&amp;Filter units</source>
        <translation>&amp;Filtrer les unités</translation>
    </message>
    <message>
        <source>&amp;Go to unit...</source>
        <translation>&amp;Aller à l&apos;unité...</translation>
    </message>
    <message>
        <source>C&amp;hange units...</source>
        <translation>&amp;Modifier des unités...</translation>
    </message>
    <message>
        <source>&amp;Units</source>
        <translation>&amp;Unités</translation>
    </message>
    <message>
        <source>Import CSV...</source>
        <translation>Importer un CSV...</translation>
    </message>
    <message>
        <source>Take changed and added units from a CSV or TSV file in the export&apos;s columns.</source>
        <translation>Prendre les unités modifiées et ajoutées d&apos;un fichier CSV ou TSV aux colonnes de l&apos;export.</translation>
    </message>
    <message>
        <source>Check units...</source>
        <translation>Vérifier les unités...</translation>
    </message>
    <message>
        <source>List what is wrong in the units before the game shows it.</source>
        <translation>Lister ce qui ne va pas dans les unités avant que le jeu ne le montre.</translation>
    </message>
    <message>
        <source>Import CSV</source>
        <translation>Importer un CSV</translation>
    </message>
    <message>
        <source>CSV and TSV files (*.csv *.tsv *.txt);;All files (*)</source>
        <translation>Fichiers CSV et TSV (*.csv *.tsv *.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>

Nothing was imported.</source>
        <translation>

Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>
Take these changes?</source>
        <translation>
Prendre ces modifications ?</translation>
    </message>
    <message>
        <source>%1 of %2 units shown</source>
        <translation>%1 unités sur %2 affichées</translation>
    </message>
    <message>
        <source>Go to unit</source>
        <translation>Aller à l&apos;unité</translation>
    </message>
    <message>
        <source>Unit number:</source>
        <translation>Numéro d&apos;unité :</translation>
    </message>
    <message>
        <source>There is no unit %1; the file has units 0 to %2.</source>
        <translation>Il n&apos;y a pas d&apos;unité %1 ; le fichier a les unités 0 à %2.</translation>
    </message>
    <message>
        <source>Unit %1 is hidden by the filter. Clear the filter (Esc in the filter box) to see it.</source>
        <translation>L&apos;unité %1 est masquée par le filtre. Videz le filtre (Échap dans la zone du filtre) pour la voir.</translation>
    </message>
    <message>
        <source>The recent folder %1 was not found.

Remove it from Recent folders?</source>
        <translation>Le dossier récent %1 est introuvable.

Le retirer des dossiers récents ?</translation>
    </message>
    <message>
        <source>The folder %1 was not found.</source>
        <translation>Le dossier %1 est introuvable.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 n’est pas un dossier.</translation>
    </message>
    <message>
        <source>The folder %1 has no equipment file pair: %2 missing. A work folder holds both equip97.eqp and equip97.%3.</source>
        <translation>Le dossier %1 ne contient pas de paire de fichiers d’équipement : %2 manquant(s). Un dossier de travail contient à la fois equip97.eqp et equip97.%3.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source> are</source>
        <translation> sont</translation>
    </message>
    <message>
        <source> is</source>
        <translation> est</translation>
    </message>
</context>
<context>
    <name>zr4::ui::MergeConflictModel</name>
    <message>
        <source>(unit)</source>
        <translation>(unité)</translation>
    </message>
    <message>
        <source>(no base)</source>
        <translation>(pas de base)</translation>
    </message>
    <message>
        <source>(pick a side)</source>
        <translation>(choisir un côté)</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Champ</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Ours</source>
        <translation>La nôtre</translation>
    </message>
    <message>
        <source>Theirs</source>
        <translation>La leur</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Retenue</translation>
    </message>
</context>
<context>
    <name>zr4::ui::MergeWindow</name>
    <message>
        <source>Merge with %1 (base %2)</source>
        <translation>Fusion avec %1 (base %2)</translation>
    </message>
    <message>
        <source>Conflicts</source>
        <translation>Conflits</translation>
    </message>
    <message>
        <source>Base %1 units, ours (this file) %2, theirs %3. Taken without conflict: %4 from ours, %5 from theirs, %6 the same on both sides.</source>
        <translation>Base %1 unités, la nôtre (ce fichier) %2, la leur %3. Pris sans conflit : %4 de la nôtre, %5 de la leur, %6 identiques des deux côtés.</translation>
    </message>
    <message>
        <source>Take &amp;ours</source>
        <translation>Prendre la &amp;nôtre</translation>
    </message>
    <message>
        <source>Settle the selected conflicts with ours.</source>
        <translation>Régler les conflits sélectionnés avec la nôtre.</translation>
    </message>
    <message>
        <source>Take &amp;theirs</source>
        <translation>Prendre la &amp;leur</translation>
    </message>
    <message>
        <source>Settle the selected conflicts with theirs.</source>
        <translation>Régler les conflits sélectionnés avec la leur.</translation>
    </message>
    <message>
        <source>All ours</source>
        <translation>Toutes les nôtres</translation>
    </message>
    <message>
        <source>All theirs</source>
        <translation>Toutes les leurs</translation>
    </message>
    <message>
        <source>Make merged file</source>
        <translation>Créer le fichier fusionné</translation>
    </message>
    <message>
        <source>Replace the current file with the merged one, not saved yet.</source>
        <translation>Remplacer le fichier actuel par le fichier fusionné, pas encore enregistré.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Close without merging.</source>
        <translation>Fermer sans fusionner.</translation>
    </message>
    <message>
        <source>No conflicts.</source>
        <translation>Aucun conflit.</translation>
    </message>
    <message>
        <source>%1 of %2 conflicts still need a side.</source>
        <translation>%1 conflits sur %2 attendent encore un côté.</translation>
    </message>
    <message>
        <source>Every conflict is settled.</source>
        <translation>Chaque conflit est réglé.</translation>
    </message>
    <message>
        <source>Settle every conflict not yet picked with ours; asks before changing sides picked by hand.</source>
        <translation>Régler chaque conflit non encore tranché avec notre côté ; demande avant de changer les côtés choisis à la main.</translation>
    </message>
    <message>
        <source>Settle every conflict not yet picked with theirs; asks before changing sides picked by hand.</source>
        <translation>Régler chaque conflit non encore tranché avec leur côté ; demande avant de changer les côtés choisis à la main.</translation>
    </message>
    <message>
        <source>%1 conflicts already have %2 picked. Change them to %3 too?

No settles only the rest with %3.</source>
        <translation>%1 conflits ont déjà %2 choisi. Les passer aussi à %3 ?

Non règle seulement les autres avec %3.</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
</context>
<context>
    <name>zr4::ui::PairPickerWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>zr4::ui::RecentFoldersButton</name>
    <message>
        <source>Recent folders</source>
        <translation>Dossiers récents</translation>
    </message>
    <message>
        <source>Load one of the last work folders you loaded, as Load From does.</source>
        <translation>Charger l&apos;un des derniers dossiers de travail chargés, comme le fait Load From.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::SaveEquipmentWindow</name>
    <message>
        <source>New Folder</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <source>Name of a new folder</source>
        <translation>Nom d&apos;un nouveau dossier</translation>
    </message>
    <message>
        <source>Make a new folder inside the chosen folder and choose it.</source>
        <translation>Créer un nouveau dossier dans le dossier choisi et le choisir.</translation>
    </message>
    <message>
        <source>A folder name cannot contain &quot;/&quot; or &quot;\&quot;: %1</source>
        <translation>Un nom de dossier ne peut pas contenir « / » ni « \ » : %1</translation>
    </message>
    <message>
        <source>Unable to make the folder %1</source>
        <translation>Impossible de créer le dossier %1</translation>
    </message>
</context>
<context>
    <name>zr4::ui::SettingsWindow</name>
    <message>
        <source>Settings file: %1</source>
        <translation>Fichier des réglages : %1</translation>
    </message>
</context>
<context>
    <name>zr4::ui::SpreadsheetWindow</name>
    <message>
        <source>The spreadsheet holds changes that are not in the units yet. Choose &quot;Return and Use changes&quot; or &quot;Return without changes&quot; first, then undo or redo.</source>
        <translation>Le tableur contient des modifications qui ne sont pas encore dans les unités. Choisissez d’abord « Return and Use changes » ou « Return without changes », puis annulez ou rétablissez.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::StartupMessages</name>
    <message>
        <source>The &apos;zr4_equipment.ini&apos; file was not found in %1, the folder where this program keeps its settings.<byte value="xd"/>
Choose the &quot;Edit Folder Settings&apos; Menu, and follow the instructions.</source>
        <translation>Le fichier « zr4_equipment.ini » est introuvable dans %1, le dossier où ce programme garde ses réglages.<byte value="xd"/>
Choisissez le menu « Edit Folder Setings » et suivez les instructions.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::UndoActions</name>
    <message>
        <source>Undo history...</source>
        <translation>Historique des annulations...</translation>
    </message>
    <message>
        <source>Undo </source>
        <translation>Annuler : </translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo </source>
        <translation>Rétablir : </translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
</context>
<context>
    <name>zr4::ui::UndoHistoryWindow</name>
    <message>
        <source>Undo history</source>
        <translation>Historique des annulations</translation>
    </message>
    <message>
        <source>&lt;loaded file&gt;</source>
        <translation>&lt;fichier chargé&gt;</translation>
    </message>
</context>
<context>
    <name>zr4::ui::UnitEditorWindow</name>
    <message>
        <source>Cannot create the folder %1 for the sound preview.</source>
        <translation>Impossible de créer le dossier %1 pour l&apos;écoute du son.</translation>
    </message>
    <message>
        <source>Unit %1 has values typed in the unit editor that are not stored. Click &quot;Use unitdata&quot; to keep them, or &quot;Exit Edit Screen&quot; to drop them, then undo or redo.</source>
        <translation>L’unité %1 a des valeurs saisies dans l’éditeur d’unité qui ne sont pas enregistrées. Cliquez sur « Use unitdata » pour les garder ou sur « Exit Edit Screen » pour les abandonner, puis annulez ou rétablissez.</translation>
    </message>
</context>
<context>
    <name>zr4::ui::UnitForm</name>
    <message>
        <source>Country %1</source>
        <translation>Pays %1</translation>
    </message>
</context>
<context>
    <name>zr4::ui::UnitListModel</name>
    <message>
        <source>Class order</source>
        <translation>Ordre des classes</translation>
    </message>
</context>
</TS>
