#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "common/app_context.h"
#include "common/dialogs.h"
#include "common/folder_text.h"
#include "common/settings_location.h"
#include "common/translations.h"
#include "main/main_window.h"
#include "model/dropped_folder.h"
#include "settings/game_resources.h"

namespace {

constexpr const char* kUsage =
    "usage: zr4_equip_edit [FOLDER]\n"
    "Starts the ZR4 equipment editor. With FOLDER (a folder holding equip97.eqp and its names file, or\n"
    "that equip97.eqp) it loads that pair as \"Load From\" does.\n"
    "  -h, --help     show this text\n"
    "  -v, --version  show the version\n";

#ifdef _WIN32
// A Windows desktop program starts without a console. Started from one (cmd.exe, PowerShell) with nowhere
// else to write, help and version go to that console.
void writeToParentConsole() {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE) return;  // redirected to a file or pipe: written there
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!std::freopen("CONOUT$", "w", stdout)) return;
  if (!std::freopen("CONOUT$", "w", stderr)) return;
}
#endif

// Help and version need no display, so they are answered before Qt starts. The options are ASCII, so the
// narrow arguments do for them; the folder argument is read through Qt (UTF-16 on Windows).
std::optional<int> answerWithoutWindow(int argc, char** argv) {
#ifdef _WIN32
  bool asked = false;
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"--help", "-h", "--version", "-v"}) asked = asked || std::strcmp(argv[i], option) == 0;
  }
  if (asked) writeToParentConsole();
#endif
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
      std::printf("zr4_equip_edit %s\n", ZR4_VERSION_TEXT);
      return 0;
    }
  }
  return std::nullopt;
}

// The menu's icon from the icon theme; beside an installed program that the theme does not know (another
// prefix), its own copy.
QIcon programIcon() {
  QIcon icon = QIcon::fromTheme(QStringLiteral("org.zr4.equipment_editor"));
  if (!icon.isNull()) return icon;
  const QString icons = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/icons/hicolor/");
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString file = icons + QStringLiteral("%1x%1/apps/org.zr4.equipment_editor.png").arg(size);
    if (QFileInfo::exists(file)) icon.addFile(file, QSize(size, size));
  }
  return icon;
}

int runEditor(int argc, char** argv) {
  if (std::optional<int> code = answerWithoutWindow(argc, argv)) return *code;
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZR4-Equipment editor");
  QApplication::setApplicationVersion(ZR4_VERSION_TEXT);
  QGuiApplication::setDesktopFileName("org.zr4.equipment_editor");
  QApplication::setWindowIcon(programIcon());
  zr4::ui::installTranslations(app);

  // Qt has taken its own options (-platform, -style, ...) out; what is left is ours.
  const QStringList args = QApplication::arguments().mid(1);
  if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith('-'))) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  auto context = std::make_unique<zr4::ui::AppContext>();
  // Folder names stay the operating system's bytes, also when they are no valid UTF-8 (UTF-8 on Windows).
  context->resources.programFolder = zr4::ui::folderBytes(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
  context->resources.programFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
  context->userSettingsFolder = zr4::ui::defaultUserSettingsFolder();
  zr4::ui::locateProgram(*context);
  for (const std::string& message : zr4::loadStartupResources(context->resources)) {
    zr4::ui::dialogs().inform(zr4::ui::startupMessageText(message, zr4::settingsFolderOf(context->resources)));
  }

  zr4::ui::MainWindow window(*context);
  QObject::connect(&window, &zr4::ui::MainWindow::exitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
  window.show();
  if (!args.isEmpty()) {
    const QFileInfo info(args.first());
    const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
    // Anything that is neither a folder nor an equip97.eqp is tried as a folder, so Load From's own
    // message tells what is missing.
    const std::string bytes = zr4::ui::folderBytes(path);
    const QString folder = zr4::ui::folderText(zr4::workFolderForPath(bytes, info.isDir()).value_or(bytes));
    QTimer::singleShot(0, &window, [&window, folder] { window.openWorkFolder(folder); });
  }
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  // The last line of defence: whatever escapes is reported with its reason, never an abort.
  try {
    return runEditor(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zr4_equip_edit: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "zr4_equip_edit: unexpected failure\n");
  }
  return 1;
}
