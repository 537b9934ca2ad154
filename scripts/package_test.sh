#!/usr/bin/env bash
# Makes the Debian package from a build folder and checks it as a user would meet it: lintian, the
# AppStream and desktop entry validators, then unpacked into a throw-away root, the installed zr4-equip
# --version, man zr4-equip, and the installed editor started under Xvfb on a demo folder by a user whose
# program folder is read-only, so that its settings come from the user's own configuration folder.
# Usage: scripts/package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
app_id=org.zr4.equipment_editor

echo "-- making the package"
rm -f "$build"/zr4-equipment-editor_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zr4-equipment-editor_*.deb)
version=$(dpkg-deb -f "$deb" Version)
echo "$(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"

echo "-- lintian"
lintian --fail-on error --info "$deb" 2> >(grep -v "root privileges" >&2)

work=$(mktemp -d)
editor_pid=""
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
dpkg -x "$deb" "$work/root"
usr="$work/root/usr"
echo "-- installed files"
(cd "$work/root" && find . -type f | sort)

echo "-- appstreamcli and desktop-file-validate"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$usr/share/applications/$app_id.desktop"

echo "-- zr4-equip --version and man zr4-equip"
[ "$("$usr/bin/zr4-equip" --version)" = "zr4-equip $version" ] || { echo "wrong zr4-equip --version"; exit 1; }
[ "$("$usr/bin/zr4_equip_edit" --version)" = "zr4_equip_edit $version" ] || { echo "wrong editor --version"; exit 1; }
for page in zr4-equip zr4_equip_edit; do
  MANPATH="$usr/share/man" MANWIDTH=80 man -P cat "$page" 2>/dev/null | grep -q "^NAME" ||
    { echo "man $page shows no page"; exit 1; }
done

echo "-- the installed editor on the demo folder, settings in the user's folder"
home="$work/home"
config="$home/.config/zr4-equipment-editor"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
"$usr/bin/zr4-equip" demo "$work/demo" --program-folder "$config" >/dev/null
# An installed program's folder is read-only to its user. Root may write anywhere, so root runs the editor
# as nobody.
chmod -R a-w "$usr/bin"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
cat >"$work/run_editor.sh" <<SCRIPT
#!/usr/bin/env bash
# Starts the editor on the work folder and waits until its title shows the loaded file, whose version
# text comes from the game folder that only the settings file names.
"$usr/bin/zr4_equip_edit" "$work/demo/work" >"$home/editor.log" 2>&1 &
echo \$! >"$home/editor.pid"
for _ in \$(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q 'ZR4-Equipment editor - ZR4 demo 1.02 - TRN compatible E-file,'; then
    exit 0
  fi
  sleep 0.2
done
echo "the editor's window never showed the loaded demo file; windows:"
xwininfo -root -tree | grep '"' || true
cat "$home/editor.log"
exit 1
SCRIPT
chmod 755 "$work/run_editor.sh"
status=0
env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb \
  "${as_user[@]}" xvfb-run -a -s "-screen 0 1280x800x24" "$work/run_editor.sh" || status=$?
editor_pid=$(cat "$home/editor.pid" 2>/dev/null || true)
[ "$status" -eq 0 ] || exit "$status"
[ -f "$config/zr4_recent_folders.txt" ] || { echo "the recent folders were not kept in $config"; exit 1; }
if [ -n "$(find "$usr/bin" -type f ! -name 'zr4*equip*')" ]; then
  echo "the editor wrote into its program folder"; exit 1
fi
echo "package checks passed"
