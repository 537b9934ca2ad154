/*
 * Builds the "How do I..." dialog: a read-only text browser filled once with HTML, and a Close
 * button. helpHtml assembles the page from two colour-legend tables, each row made by swatch,
 * followed by one heading and paragraph per task. The constructor hands that page to the browser
 * and lays the browser out above the button, giving the browser all the spare height.
 */
#include "main/help_window.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zr4::ui {

namespace {

// One legend row: an empty 60-pixel cell painted in the given colour, then its meaning. Both
// arguments go in through QString::arg without escaping, so they must already be valid HTML text.
QString swatch(const char* colour, const char* meaning) {
  return QStringLiteral("<tr><td style=\"background-color:%1\" width=\"60\">&nbsp;</td><td>%2</td></tr>")
      .arg(QLatin1String(colour), QLatin1String(meaning));
}

// The page is plain concatenation, so the order of the += steps is the order on screen: the two
// legends first, then one heading and paragraph per task. Because the browser reads the text as
// HTML, a literal ">" in the text is written as &gt; (as in "Edit &gt; Copy" or
// "hard_attack&gt;=10").
QString helpHtml() {
  QString html;
  html += "<h2>How do I...</h2>";
  // A one-pixel border with no cell spacing draws the legend as a grid, so that each colour cell
  // reads as a separate swatch beside its meaning.
  html += "<h3>Colours of the boxes</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"border-color:#a0a0a0; border-style:solid\">";
  html += swatch("#808000", "Dark yellow: the unit-name box.");
  html += swatch("#ffffff", "White: a box to type in.");
  html += swatch("#c0c0c0", "Grey: information or a computed value.");
  html += swatch("#0000ff", "Blue: a drop-down list.");
  html += swatch("#00ff00", "Green: a box to double-click for a choice.");
  html += swatch("#c0ffff", "Light blue: a path whose file was found.");
  html += swatch("#ffc0c0", "Light red: a path in error.");
  html += "</table>";
  html += "<h3>Colour of the main window</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"border-color:#a0a0a0; border-style:solid\">";
  // The unit and icon limits in these four rows are only text; nothing here reads them, so a
  // change to the limits that choose the main window's colour has to be repeated in these strings.
  html += swatch("#e0e0e0", "Normal: the original game can play the file (at most 1000 units, 400 icons).");
  html += swatch("#ff8000", "Orange: more than 1000 units or more than 400 icons; a userpatch is needed.");
  html += swatch("#ff80ff", "Pink: more than 2000 units; a later userpatch is needed.");
  html += swatch("#ff0000", "Red: more than 2700 units or more than 2000 icons; no version of the game can play it.");
  html += "</table>";
  // Menu and button names in bold are written as their captions read on screen, so that a user can
  // find them; a renamed caption needs the same change in this text.
  html +=
      "<h3>...set up the folders?</h3><p>Choose <b>Edit Folder Setings</b> in the menu. Pick the folder of "
      "each file; a light blue box means the file was found. Then click the save button.</p>";
  html +=
      "<h3>...load an equipment file?</h3><p><b>Load Default</b> loads equip97.eqp and its names file from "
      "the folders of the settings. <b>Load From</b> opens a window in which you choose a folder that "
      "holds a work copy of both files.</p>";
  html +=
      "<h3>...edit a unit?</h3><p>Double-click its row in the list. Change the values and click "
      "<b>Use unitdata</b> to keep them.</p>";
  html +=
      "<h3>...sort the list?</h3><p>Left-click a cell of the column to sort by, then right-click the list. "
      "Adding, deleting, the suffix buttons and the spreadsheet work only while the list is sorted by "
      "<b>#</b>: click a cell of the # column and right-click to get back to unit order.</p>";
  html +=
      "<h3>...add or delete a unit?</h3><p>Click a unit in the list, then <b>Add Unit</b> (a blank unit is "
      "inserted below it) or <b>Delete unit</b>. The units after it are renumbered.</p>";
  html += "<h3>...edit all units at once?</h3><p>Choose <b>SpreadSheet</b> in the menu.</p>";
  html +=
      "<h3>...copy units to another program?</h3><p>Select cells in the list and choose "
      "<b>Edit &gt; Copy</b>; the cells are put on the clipboard separated by tabs.</p>";
  html +=
      "<h3>...check the icons?</h3><p><b>Show Stats</b> lists every icon with its use count, writes "
      "shplist001.txt and lists the icons that the graphics archive lacks. <b>Refresh</b> counts the icons "
      "again.</p>";
  html +=
      "<h3>...export to a spreadsheet program?</h3><p><b>Generate</b> writes all units to equip97.csv in "
      "the program folder.</p>";
  html +=
      "<h3>...mark special abilities in the names?</h3><p>The <b>Add</b> button of the [A/PBEM] suffix "
      "frame appends [A], [P], [B], [E] or [M] letters to the names; <b>Remove</b> takes them off.</p>";
  // The filter terms named here are a separate string from the filter box's placeholder and
  // tooltip in the main window; the examples should stay the same in both places.
  html +=
      "<h3>...find units?</h3><p>Type into the <b>Filter</b> box above the list (Ctrl+F): words of the name, "
      "or terms such as <code>class=TK</code>, <code>country=...</code>, <code>hard_attack&gt;=10</code> or "
      "<code>icon=...</code>. Only units that match every term are shown, and the count beside the box says "
      "how many; a unit you edit so that it no longer matches leaves the list. Esc in the box clears it. "
      "<b>Edit &gt; Go to unit...</b> (Ctrl+G) selects a unit by its number and shows it in the middle of "
      "the list.</p>";
  html +=
      "<h3>...change many units at once?</h3><p>Select rows (or filter the list) and choose <b>Edit &gt; "
      "Change units...</b> (Ctrl+B): pick a field, a value and which units; OK changes them all as one "
      "step.</p>";
  html +=
      "<h3>...take a change back?</h3><p><b>Edit &gt; Undo</b> (Ctrl+Z) and <b>Redo</b> (Ctrl+Shift+Z or "
      "Ctrl+Y) work from every window; <b>Undo history...</b> lists every step. While the spreadsheet holds "
      "changes not returned yet, or the unit editor holds values not stored with <b>Use unitdata</b>, Undo "
      "waits and says so, so that nothing you typed is lost.</p>";
  html +=
      "<h3>...compare or merge two mods?</h3><p><b>Compare &gt; Compare with...</b> lists every field that "
      "differs between this file and another pair; a double-click opens the unit, and the selected "
      "differences can be taken over. <b>Compare &gt; Merge...</b> merges this file (ours) with their mod of "
      "the same base file: settle each conflict with ours or theirs, then <b>Make merged file</b>. The merge "
      "is one step that Undo takes back; nothing is written until you save.</p>";
  html +=
      "<h3>...bring units back from a spreadsheet program?</h3><p><b>Units &gt; Import CSV...</b> reads a "
      "CSV or TSV file in the columns of <b>Generate</b>'s export (the Index column names each unit), shows "
      "every change and applies them as one step when you agree.</p>";
  html +=
      "<h3>...find mistakes before the game does?</h3><p><b>Units &gt; Check units...</b> lists what is "
      "wrong in the units (missing icons, values out of range, duplicate names, ...). Double-click a finding "
      "to open its unit; <b>Copy report</b> puts the list on the clipboard.</p>";
  html +=
      "<h3>...save my work?</h3><p><b>Save</b> writes into the work folder (the folder you loaded from), "
      "<b>Save Default</b> into the folders of the settings and <b>Save In...</b> into a folder you choose. "
      "Save In is a \"save as\": the chosen folder becomes the work folder, so a later <b>Save</b> writes "
      "there and it heads <b>Recent folders</b>. Existing files are only replaced after you agree. A * in "
      "the title means there are unsaved changes.</p>";
  html +=
      "<h3>...quit?</h3><p>Click <b>Exit Editor</b>. If there are unsaved changes you are asked whether to "
      "save them.</p>";
  return html;
}

}  // namespace

// text_ is created in the initializer list with the dialog as its parent, so text() returns a live
// browser as soon as the constructor has run.
HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), text_(new QTextBrowser(this)) {
  setObjectName("helpWindow");
  setWindowTitle("How do I...");
  // The main window creates a new help dialog for each request, so each one is marked to be
  // deleted when it is closed.
  setAttribute(Qt::WA_DeleteOnClose);
  text_->setObjectName("helpText");
  text_->setHtml(helpHtml());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The box's Close button emits rejected; connecting it to reject closes the dialog.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_, 1);
  layout->addWidget(buttons);
  // The start size leaves room for the colour tables and several task paragraphs; the browser
  // scrolls for the rest.
  resize(640, 620);
}

}  // namespace zr4::ui
