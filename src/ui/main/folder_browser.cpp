/*
 * Lets the user pick a folder from a location box, a typed path or a folder tree, and lists the
 * files of the chosen folder. Two QFileSystemModels back the views: one holds folders only for the
 * tree, and the other holds the files of the current folder. Typed, chosen and clicked folders all
 * go through showFolder. showFolder records folder_, updates the location box, the file list and
 * the tree, and emits folderChanged. setFolderValid tracks whether the typed text names a readable
 * folder and signals only when that changes. Because the tree loads in the background,
 * followChosenFolder_ keeps selecting the chosen folder as its parents arrive, until the user
 * works in the tree.
 */
#include "main/folder_browser.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace zr4::ui {

namespace {
bool readableFolder(const QString& path) {
  QFileInfo info(path);
  // A folder also needs the executable flag, which lets it be entered and listed.
  return info.isDir() && info.isReadable() && info.isExecutable();
}

// A typed folder: "~" is the home folder; anything else must be a whole path.
QString typedPath(const QString& text) {
  // Example: "~/games" becomes the home path plus "/games". A relative text such as "games" gives
  // an empty string, which callers treat as invalid.
  QString path = text.trimmed();
  if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) path = QDir::homePath() + path.mid(1);
  return QDir::isAbsolutePath(path) ? QDir::fromNativeSeparators(path) : QString();
}

// A drive or volume as the system shows it: "C:\ (Games)" on Windows, "/media/games" elsewhere.
QString locationLabel(const QString& root) {
  const QString shown = QDir::toNativeSeparators(root);
#ifdef Q_OS_WIN
  // Only on Windows is the volume name added, and only when it differs from the root path.
  const QString name = QStorageInfo(root).displayName();
  if (!name.isEmpty() && QDir::toNativeSeparators(name) != shown) return shown + QStringLiteral(" (") + name + ')';
#endif
  return shown;
}
}  // namespace

FolderBrowser::FolderBrowser(const QString& startFolder, QWidget* parent)
    : QWidget(parent),
      locationBox_(new QComboBox(this)),
      pathEdit_(new QLineEdit(this)),
      problemLabel_(new QLabel(this)),
      folderView_(new QTreeView(this)),
      fileView_(new QListView(this)),
      folderModel_(new QFileSystemModel(this)),
      fileModel_(new QFileSystemModel(this)) {
  locationBox_->setObjectName("locationBox");
  pathEdit_->setObjectName("folderPathEdit");
  problemLabel_->setObjectName("folderProblemLabel");
  problemLabel_->setStyleSheet(QStringLiteral("color: #b00000;"));
  problemLabel_->hide();
  folderView_->setObjectName("folderView");
  fileView_->setObjectName("fileView");

  // Folders and drives only; "." and ".." are left out of the tree.
  folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  // An empty root path makes the model start from the top of the file system, so drives and roots
  // appear.
  folderModel_->setRootPath(QString());
  folderView_->setModel(folderModel_);
  // Only the name column stays; size, type and date are hidden.
  for (int c = 1; c < folderModel_->columnCount(); ++c) folderView_->hideColumn(c);
  folderView_->header()->hide();
  folderView_->setMinimumWidth(260);
  folderView_->viewport()->installEventFilter(this);
  // Key events go to the tree itself, while mouse and wheel events go to its viewport, so both
  // need the filter.
  folderView_->installEventFilter(this);

  fileModel_->setFilter(QDir::Files);
  fileView_->setModel(fileModel_);
  // The file list is for looking only; nothing in it can be picked.
  fileView_->setSelectionMode(QAbstractItemView::NoSelection);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(folderView_);
  splitter->addWidget(fileView_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);

  auto* top = new QHBoxLayout;
  auto* locationLabel = new QLabel(tr("&Location:"), this);
  locationLabel->setBuddy(locationBox_);
  top->addWidget(locationLabel);
  top->addWidget(locationBox_, 1);
  auto* pathLabel = new QLabel(tr("&Folder:"), this);
  pathLabel->setBuddy(pathEdit_);
  top->addWidget(pathLabel);
  top->addWidget(pathEdit_, 3);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addWidget(problemLabel_);
  layout->addWidget(splitter, 1);

  fillLocations();
  connect(locationBox_, &QComboBox::activated, this, &FolderBrowser::chooseLocation);
  connect(folderView_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
    // Moving the current item, by click or by keys, makes it the folder; setFolder refuses
    // unreadable ones.
    if (index.isValid()) setFolder(folderModel_->filePath(index));
  });
  connect(folderView_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit folderActivated(folderModel_->filePath(index));
  });
  // The tree fills in the background; show the chosen folder once its parents have been read.
  connect(folderModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    // directoryLoaded fires once per folder read. Only a loaded folder whose path begins the
    // chosen path can bring the chosen folder into the model.
    if (!followChosenFolder_ || !folder_.startsWith(loaded)) return;
    const QModelIndex index = folderModel_->index(folder_);
    if (!index.isValid()) return;
    // The index is set only when it differs, so currentChanged does not fire again for the folder
    // already chosen.
    if (folderView_->currentIndex() != index) folderView_->setCurrentIndex(index);
    folderView_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  });
  // textEdited fires only for the user's edits, not for setText in setFolder, so updating the box
  // does not loop back here.
  connect(pathEdit_, &QLineEdit::textEdited, this, &FolderBrowser::takeTypedFolder);
  connect(pathEdit_, &QLineEdit::returnPressed, this, [this] {
    const QString path = typedPath(pathEdit_->text());
    // On Enter, a valid path is rewritten in clean native form through setFolder. Invalid text
    // stays as takeTypedFolder left it.
    if (!path.isEmpty() && readableFolder(path)) setFolder(path);
  });

  // Falls back to the home folder; if that cannot be read either, folder_ stays empty.
  if (!setFolder(startFolder)) setFolder(QDir::homePath());
}

QString FolderBrowser::folder() const { return folder_; }

bool FolderBrowser::eventFilter(QObject* watched, QEvent* event) {
  // Once the user works in the tree, it no longer jumps back to the chosen folder as parts load.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress ||
      event->type() == QEvent::Wheel) {
    // The event is only observed: it still reaches the tree.
    followChosenFolder_ = false;
  }
  return QWidget::eventFilter(watched, event);
}

bool FolderBrowser::setFolder(const QString& path) {
  if (path.isEmpty() || !readableFolder(path)) return false;
  // absolutePath gives folder_ one form, so the comparisons below compare like with like.
  const QString clean = QDir(path).absolutePath();
  // The tree follows a typed folder and reports it back: the text being typed stays as it is.
  if (clean == folder_ && folderValid_) return true;
  pathEdit_->setText(QDir::toNativeSeparators(clean));
  setFolderValid(true);
  // The same folder, once invalid, only gets its text and validity back; the views are not
  // rebuilt.
  if (clean != folder_) showFolder(clean);
  return true;
}

// Runs on every keystroke. Invalid text shows the message and marks the browser invalid, but the
// views stay on the last good folder.
void FolderBrowser::takeTypedFolder(const QString& text) {
  const QString path = typedPath(text);
  if (path.isEmpty() || !readableFolder(path)) {
    setFolderValid(false, text.trimmed());
    return;
  }
  setFolderValid(true);
  // The box keeps the text as typed; only the views follow.
  const QString clean = QDir(path).absolutePath();
  if (clean != folder_) showFolder(clean);
}

void FolderBrowser::setFolderValid(bool valid, const QString& text) {
  if (valid) {
    problemLabel_->hide();
  } else {
    // The message is refreshed on every call, even when validity does not change, because it
    // quotes the text being typed.
    problemLabel_->setText(text.isEmpty() ? tr("Type or choose a folder.")
                                          : tr("\"%1\" is not a folder that can be read.").arg(text));
    problemLabel_->show();
  }
  if (valid == folderValid_) return;
  folderValid_ = valid;
  emit folderValidChanged(valid);
}

void FolderBrowser::showFolder(const QString& clean) {
  folder_ = clean;
  // Each new folder is followed again until the user next works in the tree.
  followChosenFolder_ = true;
  // The location box names the drive (volume root) of the folder shown.
  const QString root = QStorageInfo(clean).rootPath();
  if (!root.isEmpty()) {
    int at = locationBox_->findData(root);
    // A volume not yet in the box is added, so the box can always name the drive shown.
    if (at < 0) {
      locationBox_->addItem(locationLabel(root), root);
      at = locationBox_->count() - 1;
    }
    locationBox_->setCurrentIndex(at);
  }
  // setRootPath starts loading the folder and returns the index the list view uses as its root.
  fileView_->setRootIndex(fileModel_->setRootPath(clean));
  const QModelIndex index = folderModel_->index(clean);
  // The index may not exist yet while the tree is still loading; the directoryLoaded handler
  // selects it later.
  if (index.isValid() && folderView_->currentIndex() != index) {
    folderView_->setCurrentIndex(index);
    folderView_->scrollTo(index);
  }
  emit folderChanged(clean);
}

void FolderBrowser::fillLocations() {
  // Each item's data is the path chooseLocation opens; the home folder comes first.
  locationBox_->addItem(tr("Home folder"), QDir::homePath());
  // Windows: every drive letter (C:/, D:/, ...); elsewhere "/" and the mounted volumes.
  for (const QFileInfo& drive : QDir::drives())
    locationBox_->addItem(locationLabel(drive.absoluteFilePath()), drive.absoluteFilePath());
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    // Skips volumes that are not usable and roots already added as drives.
    if (!volume.isValid() || !volume.isReady() || locationBox_->findData(root) >= 0) continue;
    locationBox_->addItem(locationLabel(root), root);
  }
}

// Connected to activated, which fires only for the user's choices, not for setCurrentIndex in
// showFolder.
void FolderBrowser::chooseLocation(int index) {
  // A location that cannot be read is ignored; the view stays where it was.
  setFolder(locationBox_->itemData(index).toString());
}

}  // namespace zr4::ui
