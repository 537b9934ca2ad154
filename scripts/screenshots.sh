#!/usr/bin/env bash
# Draws the main window on a demo folder, offscreen, in English and in German, into docs/images/ (the
# pictures of the README and of the AppStream data). Usage: scripts/screenshots.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
cmake --build "$build" --target zr4_screenshot zr4-equip zr4_translations >/dev/null
demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
"$build/src/cli/zr4-equip" demo "$demo" --units 60 --program-folder "$demo" >/dev/null
# The folder check looks for the editor beside its settings; a stand-in lets the window show as set up.
touch "$demo/zr4_equip_edit"
LANG=C.UTF-8 LC_ALL= LANGUAGE= QT_QPA_PLATFORM=offscreen \
  "$build/src/app/zr4_screenshot" "$demo" "$root/docs/images/main_window.png" >/dev/null
LANG=de_DE.UTF-8 LC_ALL= LANGUAGE= QT_QPA_PLATFORM=offscreen \
  "$build/src/app/zr4_screenshot" "$demo" "$root/docs/images/main_window_de.png"
