#!/usr/bin/env bash
# Makes the Windows deliverables from a cross build of the editor:
#   OUT_DIR/zr4-equipment-editor-<version>-win64/      the portable folder
#   OUT_DIR/zr4-equipment-editor-<version>-win64.zip   the same folder zipped
#   OUT_DIR/zr4-equipment-editor-<version>-win64-setup.exe   the installer (NSIS, 64-bit)
# The folder holds the two programs, the Qt and MinGW runtime DLLs they need (found by following the import
# tables, nothing else), the Qt plugins they load, translations, qt.conf, README, licences and the
# portable marker.
# Usage: scripts/windows_package.sh BUILD_DIR QT_PREFIX OUT_DIR LINUX_ZR4_EQUIP
# (LINUX_ZR4_EQUIP draws the installer's icon when the build has none.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
qt=$2
mkdir -p "$3"
out=$(cd "$3" && pwd)
linux_tool=$4
triple=x86_64-w64-mingw32

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "windows_package: no project version in $build/CMakeCache.txt" >&2; exit 1; }
name=zr4-equipment-editor-$version-win64
folder=$out/$name
rm -rf "$folder" "$out/$name.zip" "$out/$name-setup.exe"
mkdir -p "$folder"

# The programs and the plugins Qt loads at run time. Charts draws with Qt SVG's help only when linked to it;
# the SVG image plugins come along only then.
programs=("$build/src/app/zr4_equip_edit.exe" "$build/src/cli/zr4-equip.exe")
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)
cp "${programs[@]}" "$folder/"
for p in "${plugins[@]}"; do mkdir -p "$folder/$(dirname "$p")"; cp "$qt/plugins/$p" "$folder/$p"; done
gcc_runtime=$(dirname "$("$triple-g++-posix" -print-file-name=libstdc++-6.dll)")
mapfile -t dlls < <("$root/scripts/windows_dlls.sh" "$qt/bin" "$gcc_runtime" "/usr/$triple/lib" -- \
  "$folder"/*.exe "${plugins[@]/#/$folder/}")
if printf '%s\n' "${dlls[@]}" | grep -qi '/Qt6Svg\.dll$'; then
  for p in imageformats/qsvg.dll iconengines/qsvgicon.dll; do
    mkdir -p "$folder/$(dirname "$p")"; cp "$qt/plugins/$p" "$folder/$p"
  done
  mapfile -t dlls < <("$root/scripts/windows_dlls.sh" "$qt/bin" "$gcc_runtime" "/usr/$triple/lib" -- \
    "$folder"/*.exe "$folder"/*/*.dll)
fi
cp "${dlls[@]}" "$folder/"
# The same input gives the same folder and zip: PE time stamps and file times from the last commit.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec env SOURCE_DATE_EPOCH="$epoch" "$triple-strip" --strip-unneeded {} +

# Translations: the program's own (whatever .qm files the build made) and Qt's for the same languages
# (Debian's qt6-translations-l10n), German and French at least.
mkdir -p "$folder/translations"
languages="de fr"
while IFS= read -r -d '' qm; do
  cp "$qm" "$folder/translations/"
  lang=$(basename "$qm" .qm); lang=${lang##*_}
  [[ " $languages " == *" $lang "* ]] || languages="$languages $lang"
done < <(find "$build" -name '*.qm' -not -path '*/CMakeFiles/*' -print0)
for lang in $languages; do
  if [ -f "/usr/share/qt6/translations/qtbase_$lang.qm" ]; then
    cp "/usr/share/qt6/translations/qtbase_$lang.qm" "$folder/translations/"
  fi
done

# Qt looks for its plugins and translations relative to the folder of the program, not to where it was built.
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$folder/qt.conf"
sed "s/@VERSION@/$version/g" "$root/packaging/windows/README.txt" >"$folder/README.txt"
cp "$root/packaging/windows/zr4_portable.txt" "$folder/zr4_portable.txt"
{
  cat "$root/packaging/copyright"
  printf '\n\n'
  cat "$root/packaging/windows/THIRD-PARTY.txt"
  for f in /usr/share/doc/mingw-w64-common/copyright /usr/share/doc/gcc-mingw-w64-base/copyright; do
    printf '\n\n==== %s ====\n\n' "$(basename "$(dirname "$f")")"
    cat "$f"
  done
  for l in LGPL-3 GPL-3; do printf '\n\n==== %s ====\n\n' "$l"; cat "/usr/share/common-licenses/$l"; done
} >"$folder/LICENSE.txt"
# Windows editors expect CR LF in text files.
for f in README.txt LICENSE.txt zr4_portable.txt qt.conf; do sed -i 's/\r*$/\r/' "$folder/$f"; done

# Names sorted, no extra attributes.
find "$folder" -exec touch -h -d "@$epoch" {} +
(cd "$out" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -qX -9 "$name.zip" -@)

# The installer installs the folder's files but the portable marker, so an installed copy keeps its settings
# per user. The uninstaller deletes exactly the files the installer wrote.
nsis=$out/nsis
rm -rf "$nsis" && mkdir -p "$nsis"
# The installer's own icon: the editor's, as the build made it, else drawn here the same way.
if [ -f "$build/src/app/zr4_equip_edit.ico" ]; then
  cp "$build/src/app/zr4_equip_edit.ico" "$nsis/zr4_equip_edit.ico"
else
  "$linux_tool" demo "$nsis/icon-demo" --units 2 >/dev/null
  for size in 16 32 48 256; do
    "$linux_tool" render-icon "$nsis/icon-demo/game" tank02 --size "$size" -o "$nsis/icon-$size.png" >/dev/null
  done
  convert "$nsis"/icon-16.png "$nsis"/icon-32.png "$nsis"/icon-48.png "$nsis"/icon-256.png "$nsis/zr4_equip_edit.ico"
fi
nsis_path() { printf '%s' "$1" | sed 's|/|\\|g'; }
{
  (cd "$folder" && find . -type d | LC_ALL=C sort) | while read -r d; do
    rel=${d#.}; rel=${rel#/}
    echo "SetOutPath \"\$INSTDIR${rel:+\\$(nsis_path "$rel")}\""
    (cd "$folder/$d" && find . -maxdepth 1 -type f ! -name zr4_portable.txt | LC_ALL=C sort) | while read -r f; do
      echo "File \"$folder/${rel:+$rel/}${f#./}\""
    done
  done
} >"$nsis/files.nsh"
{
  (cd "$folder" && find . -type f ! -name zr4_portable.txt | LC_ALL=C sort) | while read -r f; do
    echo "Delete \"\$INSTDIR\\$(nsis_path "${f#./}")\""
  done
  (cd "$folder" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r d; do
    echo "RMDir \"\$INSTDIR\\$(nsis_path "${d#./}")\""
  done
} >"$nsis/unfiles.nsh"
size_kb=$(du -sk "$folder" | cut -f1)
makensis -V2 -NOCD -DVERSION="$version" -DPAYLOAD="$folder" -DLISTS="$nsis" -DICON="$nsis/zr4_equip_edit.ico" \
  -DSIZE_KB="$size_kb" -DOUTFILE="$out/$name-setup.exe" "$root/packaging/windows/installer.nsi" >"$nsis/makensis.log" \
  || { cat "$nsis/makensis.log" >&2; exit 1; }
echo "$folder"
