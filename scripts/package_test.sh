#!/usr/bin/env bash
# Builds the Debian package twice, as Debian builds packages (scripts/package_build.sh), and checks it as a
# user would meet it:
#  - the two builds, in two folders, give the same bytes;
#  - hardening-check passes on both programs; lintian, appstreamcli and desktop-file-validate pass;
#  - unpacked into a throw-away root: --version, the manual pages, and every option of every command's
#    --help in the manual page and the bash completion and no other (tests/packaging/completion_test.sh);
#  - the file type: xdg-mime names the type of an equip97.eqp and the editor as its default program;
#  - root runs the editor: nothing is written under the install prefix, the settings stay in root's home;
#  - a user runs the manual page's example as written: `zr4-equip demo ~/zr4demo` writes the settings
#    where the installed editor reads them, and the editor shows the demo file from them;
#  - under LANG=de_DE.UTF-8 the main window's menus are German, read through the package's translations.
# Usage: scripts/package_test.sh BUILD_DIR SECOND_BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app_id=org.zr4.equipment_editor

echo "-- two package builds"
"$root/scripts/package_build.sh" "$1"
"$root/scripts/package_build.sh" "$2"
build=$(cd "$1" && pwd)
build2=$(cd "$2" && pwd)
deb=$(ls "$build"/zr4-equipment-editor_*.deb)
for package in "$build"/zr4-equipment-editor*.*deb; do
  other="$build2/$(basename "$package")"
  cmp "$package" "$other" || {
    echo "$(basename "$package") differs between the two builds"
    diff <(dpkg-deb -c "$package") <(dpkg-deb -c "$other") || true
    exit 1
  }
  echo "$(basename "$package"): the same bytes from both builds"
done
ls "$build"/zr4-equipment-editor-dbgsym_*.ddeb >/dev/null
version=$(dpkg-deb -f "$deb" Version)
[ "$version" = "$(dpkg-parsechangelog -l "$root/packaging/changelog" -SVersion)" ] ||
  { echo "package version $version is not the changelog's"; exit 1; }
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

echo "-- hardening-check"
# Control flow integrity (CET) needs every object of a program marked, the C library's start files among
# them, which Debian 12 does not build so; dpkg-buildflags there does not ask for it either.
hardening-check --nocfprotection "$usr/bin/zr4_equip_edit" "$usr/bin/zr4-equip"

echo "-- appstreamcli and desktop-file-validate"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$usr/share/applications/$app_id.desktop"

echo "-- --version, the manual pages, and the options of --help, the manual page and the completion"
[ "$("$usr/bin/zr4-equip" --version)" = "zr4-equip $version" ] || { echo "wrong zr4-equip --version"; exit 1; }
[ "$("$usr/bin/zr4_equip_edit" --version)" = "zr4_equip_edit $version" ] || { echo "wrong editor --version"; exit 1; }
for page in zr4-equip zr4_equip_edit; do
  MANPATH="$usr/share/man" MANWIDTH=80 man -P cat "$page" 2>/dev/null | grep -q "^NAME" ||
    { echo "man $page shows no page"; exit 1; }
done
bash "$root/tests/packaging/completion_test.sh" "$usr/bin/zr4-equip" "$root"

echo "-- the file type of equip97.eqp"
xdg_data="$work/xdg-data"
mkdir -p "$xdg_data/mime/packages" "$xdg_data/applications" "$work/xdg-home" "$work/file"
cp "$usr/share/mime/packages/zr4-equipment-editor.xml" "$xdg_data/mime/packages/"
cp "$usr/share/applications/$app_id.desktop" "$xdg_data/applications/"
update-mime-database "$xdg_data/mime" >/dev/null
update-desktop-database "$xdg_data/applications" >/dev/null
"$usr/bin/zr4-equip" demo "$work/file" --units 3 --program-folder "$work/file" >/dev/null
cp "$work/file/work/equip97.eqp" "$work/file/EQUIP97.EQP"
for file in "$work/file/work/equip97.eqp" "$work/file/EQUIP97.EQP"; do
  type=$(env -i PATH="$PATH" HOME="$work/xdg-home" XDG_DATA_HOME="$work/xdg-home" \
    XDG_DATA_DIRS="$xdg_data:/usr/share" xdg-mime query filetype "$file")
  [ "$type" = "application/x-zr4-equipment" ] || { echo "xdg-mime gives $type for $file"; exit 1; }
done
default=$(env -i PATH="$PATH" HOME="$work/xdg-home" XDG_DATA_HOME="$work/xdg-home" XDG_DATA_DIRS="$xdg_data:/usr/share" \
  xdg-mime query default application/x-zr4-equipment)
[ "$default" = "$app_id.desktop" ] || { echo "xdg-mime names '$default' as the default program"; exit 1; }
echo "equip97.eqp: application/x-zr4-equipment, opened by $default"

# Starts the installed editor on a work folder under Xvfb and waits until its title shows the loaded file,
# whose version text comes from the game folder that only the settings file names.
cat >"$work/run_editor.sh" <<SCRIPT
#!/usr/bin/env bash
"$usr/bin/zr4_equip_edit" "\$1" >"\$HOME/editor.log" 2>&1 &
echo \$! >"\$HOME/editor.pid"
for _ in \$(seq 1 150); do
  window=\$(xwininfo -root -tree 2>/dev/null | grep 'ZR4-Equipment editor - ZR4 demo 1.02 - TRN compatible E-file,' | awk '{print \$1}' | head -1)
  if [ -n "\$window" ]; then
    # The window manager's class names the program as the menu entry does.
    class=\$(xprop -id "\$window" WM_CLASS)
    echo "\$class"
    [ "\$class" = 'WM_CLASS(STRING) = "zr4_equip_edit", "ZR4-Equipment editor"' ] || exit 1
    exit 0
  fi
  sleep 0.2
done
echo "the editor's window never showed the loaded demo file; windows:"
xwininfo -root -tree | grep '"' || true
cat "\$HOME/editor.log"
exit 1
SCRIPT
chmod 755 "$work/run_editor.sh"
# Runs the editor as the given user (root: as root) with its own home, then stops it.
run_editor() {
  local home=$1 folder=$2 status=0
  shift 2
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
    "$@" xvfb-run -a -s "-screen 0 1280x800x24" "$work/run_editor.sh" "$folder" || status=$?
  editor_pid=$(cat "$home/editor.pid" 2>/dev/null || true)
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  editor_pid=""
  return "$status"
}

if [ "$(id -u)" -eq 0 ]; then
  echo "-- root runs the installed editor: nothing is written under the install prefix"
  root_home="$work/root-home"
  "$usr/bin/zr4-equip" demo "$work/root-demo" --program-folder "$root_home/.config/zr4-equipment-editor" >/dev/null
  touch "$work/before-root-run"
  run_editor "$root_home" "$work/root-demo/work"
  written=$(find "$work/root" -newer "$work/before-root-run")
  [ -z "$written" ] || { echo "root's run wrote under the install prefix: $written"; exit 1; }
  [ -f "$root_home/.config/zr4-equipment-editor/zr4_recent_folders.txt" ] ||
    { echo "root's recent folders were not kept in root's home"; exit 1; }
fi

echo "-- a user runs the manual page's example: zr4-equip demo ~/zr4demo, then the editor on it"
home="$work/home"
mkdir -p "$home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  # An installed program's folder belongs to root; a user may not write it.
  chown -R nobody:nogroup "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
config="$home/.config/zr4-equipment-editor"
env -i PATH="$PATH" HOME="$home" "${as_user[@]}" "$usr/bin/zr4-equip" demo "$home/zr4demo" >/dev/null
[ -f "$config/zr4_equipment.ini" ] || { echo "zr4-equip demo did not write $config/zr4_equipment.ini"; exit 1; }
if env -i PATH="$PATH" HOME="$home" "${as_user[@]}" "$usr/bin/zr4-equip" demo "$home/zr4demo2" 2>/dev/null; then
  echo "a second zr4-equip demo replaced the user's settings"; exit 1
fi
run_editor "$home" "$home/zr4demo/work" "${as_user[@]}"
[ -f "$config/zr4_recent_folders.txt" ] || { echo "the recent folders were not kept in $config"; exit 1; }
if [ -n "$(find "$usr/bin" -type f ! -name 'zr4*equip*')" ]; then
  echo "the editor wrote into its program folder"; exit 1
fi

echo "-- German under LANG=de_DE.UTF-8, from the package's translations"
cmake --build "$build" --target zr4_screenshot >/dev/null
cp "$build/src/app/zr4_screenshot" "$usr/bin/"
"$usr/bin/zr4-equip" demo "$work/shot" --units 40 --program-folder "$work/shot" >/dev/null
menus=$(LANG=de_DE.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$usr/bin/zr4_screenshot" "$work/shot" "$work/de.png")
echo "menus: $(echo $menus)"
for menu in Bearbeiten Einheiten Vergleichen; do
  grep -qx "$menu" <<<"$menus" || { echo "no German menu $menu"; exit 1; }
done
menus=$(LANG=C.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$usr/bin/zr4_screenshot" "$work/shot" "$work/en.png")
grep -qx "Edit" <<<"$menus" || { echo "the English menus changed: $(echo $menus)"; exit 1; }
echo "package checks passed"
