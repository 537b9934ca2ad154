/*
 * Builds a modal-style information dialog with the program title, the build's version text, and a
 * word-wrapped rich-text description of the terms of use and of every file the editor writes. Its
 * only button closes it through `accept`.
 */
#include "main/about_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zr4::ui {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("aboutWindow");
  setWindowTitle(tr("About"));
  // With this attribute Qt deletes the dialog when it closes, so a caller must not keep using or
  // deleting the pointer afterwards.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* title = new QLabel("<h2>ZR4-Equipment editor</h2>", this);
  title->setObjectName("aboutTitle");
  // `QStringLiteral` needs a string literal, so `ZR4_VERSION_TEXT` has to expand to one at build
  // time.
  auto* version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(ZR4_VERSION_TEXT)), this);
  version->setObjectName("aboutVersion");
  // The text is rich text (paragraphs and a list) passed through `tr` as one string, so a
  // translation replaces it whole.
  auto* terms =
      new QLabel(tr("<p>An editor for the unit equipment files (equip97.eqp and its names file) of the ZR4 wargame.</p>"
                    "<p><b>Terms of use.</b> This program is free software: you may use, share and change it under "
                    "the terms of the GNU General Public License, version 3 or (at your option) any later version. "
                    "It comes without any warranty: you use it at your own risk. Keep a copy of your equipment files before you edit them. "
                    "The game's own files are only read, never changed.</p>"
                    "<p><b>Files the program writes:</b></p><ul>"
                    "<li>EQUIP97.EQP and its names file (EQUIP97.TXT, .DEU or .FRA) in the folder you save to, "
                    "each first written as a temporary file beside it and then renamed over the old one; while a "
                    "save runs, a journal file stands beside them.</li>"
                    "<li>equip97.csv (Generate) and shplist001.txt (Show Stats): beside the program for a portable "
                    "copy; for an installed copy in the work folder, or your documents folder when that cannot be "
                    "written.</li>"
                    "<li>test.wav (sound preview): beside the program for a portable copy, in your cache folder for an "
                    "installed copy.</li>"
                    "<li>zr4_equipment.ini (Edit Folder Setings) and zr4_recent_folders.txt (Recent folders) in "
                    "the settings folder.</li></ul>"
                    "<p>The game and its files belong to their owners; this editor is not made or supported by "
                    "them.</p>"),
                 this);
  terms->setObjectName("aboutTerms");
  // Without word wrap the long paragraphs would make the dialog as wide as the longest line.
  terms->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // Only `accepted` is connected, because the box has just an Ok button; the title-bar close still
  // rejects and closes.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(version);
  layout->addWidget(terms);
  layout->addWidget(buttons);
  // This sets only the starting size, and the user can resize the dialog.
  resize(520, 460);
}

}  // namespace zr4::ui
