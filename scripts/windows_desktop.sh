#!/usr/bin/env bash
# The Windows build on a desktop: run by scripts/windows.sh inside scripts/with_desktop.sh (a private Xvfb
# and PulseAudio with a null sink), with WINEPREFIX and WINEPATH set.
# 1. Every UI test program under Wine with Qt's windows platform plugin.
# 2. The sound preview's Play heard: the null sink's monitor is recorded while a test plays a sound.
# 3. The installer end to end: silent install; the installed zr4-equip makes a demo folder; the installed
#    editor started on it, found by its title, photographed, one change made and saved by keyboard; the
#    saved pair read by the Linux zr4-equip and compared with the same change made by it; the editor
#    closed; silent uninstall; nothing of the program left.
# Usage: scripts/windows_desktop.sh BUILD_DIR SETUP_EXE LINUX_ZR4_EQUIP
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1 setup=$2 linux_tool=$3
shots=$dir/screenshots
mkdir -p "$shots"
work=$(mktemp -d)
editor_pid=
cleanup() {
  if [ -n "$editor_pid" ]; then kill "$editor_pid" 2>/dev/null || true; fi
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "windows desktop: $*" >&2; import -window root "$shots/failure.png" 2>/dev/null || true; exit 1; }
w() { winepath -w "$1"; }
# Wine's own sound driver for PulseAudio.
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d pulse /f >/dev/null 2>&1

echo "== UI tests under Wine with the windows platform plugin (Xvfb)"
"$root/scripts/windows_ui_tests.sh" "$dir/ui" windows

echo "== the sound preview plays through Wine's audio"
# Peak of a recording of signed 16-bit samples.
peak() { od -An -v -td2 -w2 "$1" | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}'; }
sound_test=${ZR4_WINDOWS_SOUND_TEST:-ui_test_unit_editor soundPlaysToItsEnd}
read -r sound_exe sound_function <<<"$sound_test"
parec -d zr4null.monitor --format=s16le --rate=22050 --channels=1 --raw "$work/silence.raw" &
recorder=$!
sleep 1
kill "$recorder"; wait "$recorder" 2>/dev/null || true
parec -d zr4null.monitor --format=s16le --rate=22050 --channels=1 --raw "$work/sound.raw" &
recorder=$!
status=0
ZR4_REQUIRE_SOUND=1 wine "$dir/ui/tests/$sound_exe.exe" "$sound_function" >"$work/sound.log" 2>&1 || status=$?
sleep 0.5
kill "$recorder"; wait "$recorder" 2>/dev/null || true
grep -E "^(PASS|FAIL|SKIP).*$sound_function|^   Loc:" "$work/sound.log" || true
[ "$status" -eq 0 ] && grep -q "^PASS .*$sound_function" "$work/sound.log" || fail "$sound_test did not pass"
quiet=$(peak "$work/silence.raw") loud=$(peak "$work/sound.raw")
echo "null sink peak: $quiet before, $loud while the test played"
[ "$quiet" -lt 100 ] && [ "$loud" -ge 1000 ] || fail "no sound reached PulseAudio's null sink"

echo "== the portable folder on its own"
# A copy of the folder with a demo whose settings lie beside the programs, no Qt or MinGW folder on Wine's
# search path: the editor starts with the windows plugin and style of the folder and loads the pair.
portable=$work/portable
cp -r "${setup%-setup.exe}" "$portable"
WINEPATH= wine "$portable/zr4-equip.exe" demo "$(w "$work/portable-demo")" --program-folder "$(w "$portable")" --units 20 \
  >/dev/null
WINEPATH= wine "$portable/zr4_equip_edit.exe" "$(w "$work/portable-demo/data")" >"$work/portable.log" 2>&1 &
editor_pid=$!
timeout 120 xdotool search --sync --onlyvisible --name '^ZR4-Equipment editor - ' >/dev/null \
  || fail "the portable editor did not open the demo"
sleep 2
import -window root "$shots/portable.png"
kill "$editor_pid"; wait "$editor_pid" 2>/dev/null || true
editor_pid=
wineserver -k 2>/dev/null || true
echo "the portable editor ran from its folder alone"

echo "== the installer end to end"
c=$WINEPREFIX/drive_c
app="$c/Program Files/ZR4 Equipment Editor"
shortcut="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/ZR4 Equipment Editor.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\zr4-equipment-editor'
# What the prefix holds, its scratch folders aside; the registry is looked at through reg.exe below.
snapshot() {
  (cd "$c" && find . \( -path './users/*/Temp' -o -path './users/*/AppData/Local/Temp' -o -path './windows/temp' \) \
    -prune -o -print | LC_ALL=C sort) >"$1"
}
reg_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
reg_default() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_[A-Z_]* *//p'; }
appdata=$(wine cmd /c 'echo %APPDATA%' | tr -d '\r')
settings=$(winepath -u "$appdata\\zr4-equipment-editor")
# A run stopped half-way leaves its installation and settings behind: they go first.
if [ -f "$app/uninstall.exe" ]; then wine "$app/uninstall.exe" /S; fi
wineserver -w
rm -rf "$settings"
snapshot "$work/before.list"
wine "$setup" /S
wineserver -w
[ -f "$app/zr4_equip_edit.exe" ] && [ -f "$app/zr4-equip.exe" ] && [ -f "$app/uninstall.exe" ] \
  || fail "the silent install left no programs in $app"
[ ! -e "$app/zr4_portable.txt" ] || fail "the installed copy is marked portable"
[ -f "$shortcut" ] || fail "no Start menu entry"
[ "$(reg_value "$uninstall_key" DisplayName)" = "ZR4 Equipment Editor" ] || fail "no Apps & Features entry"
[ "$(reg_value "$uninstall_key" UninstallString)" = '"C:\Program Files\ZR4 Equipment Editor\uninstall.exe"' ] \
  || fail "the Apps & Features entry names no uninstaller"
progid=$(reg_default 'HKLM\Software\Classes\.eqp')
[ "$(reg_default "HKLM\\Software\\Classes\\$progid\\shell\\open\\command")" = \
  '"C:\Program Files\ZR4 Equipment Editor\zr4_equip_edit.exe" "%1"' ] || fail ".eqp does not open the editor"
echo "installed: programs, Start menu entry, Apps & Features entry, .eqp opens the editor"

# A demo game folder made by the installed zr4-equip, its settings file where the installed editor reads it.
demo=$work/demo
mkdir -p "$settings"
wine "$app/zr4-equip.exe" demo "$(w "$demo")" --program-folder "$appdata\\zr4-equipment-editor" >/dev/null
cp -r "$demo/data" "$work/expected"

wine "$app/zr4_equip_edit.exe" "$(w "$demo/data")" >"$work/editor.log" 2>&1 &
editor_pid=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^ZR4-Equipment editor - ' | head -n 1) \
  || fail "no editor window with the loaded pair's title"
echo "editor window: $(xdotool getwindowname "$window")"
sleep 2
import -window root "$shots/editor.png"
[ "$(convert "$shots/editor.png" -format '%k' info:)" -gt 16 ] || fail "the screenshot shows an empty screen"

# One change by keyboard: the filter box (Ctrl+F) narrows the list to unit 5, "Change units" (Ctrl+B) sets the
# hard attack of the units shown to 42, Save (the second stop of the focus chain after the filter box)
# overwrites the pair after its question. The same change made by the Linux zr4-equip gives the bytes.
# Without a window manager a new window gets no keyboard focus by itself: each is focused by its title.
keys() { xdotool key --delay 150 "$@"; sleep 1; }
focus() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | tail -n 1) || fail "no window named $1"
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
}
main_title='^ZR4-Equipment editor - '
focus "$main_title"
keys ctrl+f
xdotool type --delay 60 'unit=5'
sleep 1
keys ctrl+b
focus '^Change units$'
keys alt+f
xdotool type --delay 60 'Hard'   # the first field whose name starts so: Hard attack
keys alt+v
xdotool type --delay 60 '42'
sleep 1
import -window root "$shots/change-units.png"
keys Return
"$linux_tool" edit "$work/expected" --where 'unit=5' --set hard_attack=42 >/dev/null
focus "$main_title"
keys ctrl+f Tab Tab space
# The question has no title of its own (Qt shows the program's name).
focus '^(ZR4-Equipment editor)?$'
import -window root "$shots/save-question.png"
keys Return
# The saved pair: the same files, letter case aside, with the same bytes.
for f in "$work"/expected/*; do
  saved=$(find "$demo/data" -maxdepth 1 -iname "$(basename "$f")" | head -n 1)
  for _ in $(seq 30); do [ -n "$saved" ] && cmp -s "$f" "$saved" && break; sleep 1
    saved=$(find "$demo/data" -maxdepth 1 -iname "$(basename "$f")" | head -n 1); done
  [ -n "$saved" ] && cmp "$f" "$saved" || fail "the editor's save differs from zr4-equip's for $(basename "$f")"
done
"$linux_tool" list "$demo/data" --where 'unit=5' --fields Index,hard_attack | grep -q '^5,42$' \
  || fail "the saved pair does not hold the change"
echo "the editor saved the change; the pair has the same bytes as the Linux zr4-equip's"
import -window root "$shots/saved.png"

# Exit Editor ends the program (closing the window does not): the tenth stop after the filter box while the
# filter hides Add Unit and Delete unit.
focus "$main_title"
keys ctrl+f Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
for _ in $(seq 30); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 1; done
if kill -0 "$editor_pid" 2>/dev/null; then fail "the editor did not end on Exit Editor"; fi
editor_pid=
wineserver -w

# The file type: opening the saved equip97.eqp the way Explorer does (ShellExecute) starts the editor on it.
eqp=$(find "$demo/data" -maxdepth 1 -iname equip97.eqp | head -n 1)
wine start /unix "$eqp"
timeout 120 xdotool search --sync --onlyvisible --name '^ZR4-Equipment editor - ' >/dev/null \
  || fail "opening equip97.eqp did not start the editor on it"
import -window root "$shots/opened-by-file-type.png"
wineserver -k 2>/dev/null || true
wineserver -w
echo "opening equip97.eqp starts the installed editor on its pair"

wine "$app/uninstall.exe" /S
wineserver -w
snapshot "$work/after.list"
# The settings the test wrote for the user stay, as every user's files do; Wine keeps its own files under
# C:\windows.
grep -v -e '/AppData/Roaming/zr4-equipment-editor' -e '^\./windows/' "$work/after.list" \
  | diff <(grep -v '^\./windows/' "$work/before.list") - || fail "the uninstall left files behind (above)"
[ ! -e "$app" ] && [ ! -e "$shortcut" ] || fail "the program folder or the Start menu entry is left"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the Apps & Features entry is left"; fi
if wine reg query "HKLM\\Software\\Classes\\$progid" >/dev/null 2>&1; then fail "the file type is left"; fi
[ -z "$(reg_default 'HKLM\Software\Classes\.eqp')" ] || fail ".eqp still names a program"
echo "uninstalled: no file, Start menu entry, Apps & Features entry or file type left"
