#!/usr/bin/env bash
# Builds the editor, makes the demo game folder and runs the editor on it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh" xvfb xauth
"$root/scripts/build.sh" "$root/build" -DZR4_BUILD_TESTS=OFF
demo="$root/build/demo"
if [ ! -f "$demo/zr4_equipment.ini" ]; then
  "$root/build/src/cli/zr4-equip" demo "$demo"
fi
# The editor reads its settings from the folder it runs from, so it runs from the demo folder.
cp "$root/build/src/app/zr4_equip_edit" "$demo/zr4_equip_edit"
cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
  echo "No display found; running the editor under Xvfb."
  exec xvfb-run -a -s "-screen 0 1280x800x24" ./zr4_equip_edit
fi
exec ./zr4_equip_edit
