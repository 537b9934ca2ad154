#include "main/about_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zr4::ui {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("aboutWindow");
  setWindowTitle(tr("About"));
  setAttribute(Qt::WA_DeleteOnClose);

  auto* title = new QLabel("<h2>ZR4-Equipment editor</h2>", this);
  title->setObjectName("aboutTitle");
  auto* version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(ZR4_VERSION_TEXT)), this);
  version->setObjectName("aboutVersion");
  auto* terms =
      new QLabel(tr("<p>An editor for the unit equipment files (equip97.eqp and its names file) of the ZR4 wargame.</p>"
                    "<p><b>Terms of use.</b> This program is free software: you may use, share and change it under "
                    "the terms of the GNU General Public License, version 3 or (at your option) any later version. "
                    "It comes without any warranty: you use it at your own risk. Keep a copy of your equipment files before you edit them. "
                    "The game's own files are only read, never changed; the program writes only the equipment files "
                    "you save, equip97.csv, shplist001.txt and test.wav.</p>"
                    "<p>The game and its files belong to their owners; this editor is not made or supported by "
                    "them.</p>"),
                 this);
  terms->setObjectName("aboutTerms");
  terms->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(version);
  layout->addWidget(terms);
  layout->addWidget(buttons);
  resize(460, 320);
}

}  // namespace zr4::ui
