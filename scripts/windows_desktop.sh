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
wine "$dir/ui/tests/$sound_exe.exe" "$sound_function" >"$work/sound.log" 2>&1 || status=$?
sleep 0.5
kill "$recorder"; wait "$recorder" 2>/dev/null || true
grep -E "^(PASS|FAIL|SKIP).*$sound_function|^   Loc:" "$work/sound.log" || true
[ "$status" -eq 0 ] && grep -q "^PASS .*$sound_function" "$work/sound.log" || fail "$sound_test did not pass"
quiet=$(peak "$work/silence.raw") loud=$(peak "$work/sound.raw")
echo "null sink peak: $quiet before, $loud while the test played"
[ "$quiet" -lt 100 ] && [ "$loud" -ge 1000 ] || fail "no sound reached PulseAudio's null sink"
