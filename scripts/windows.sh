#!/usr/bin/env bash
# The Windows build, tested under Wine:
# 1. the core, zr4-equip.exe and the core and command-line tests cross-built with MinGW-w64 (no Qt), the
#    tests run under Wine (headless), zr4-equip.exe's outputs compared byte for byte with the Linux build's;
# 2. the editor, zr4-equip.exe and every test program, UI tests included, built against Qt for Windows
#    (scripts/windows_qt.sh builds it once into a cache folder); the UI tests run under Wine offscreen;
# 3. the portable folder, its zip and the installer (scripts/windows_package.sh), the portable folder's
#    programs run from it alone;
# 4. under Xvfb and a private PulseAudio (scripts/with_desktop.sh, scripts/windows_desktop.sh): the UI tests
#    again with Qt's windows platform plugin, the sound preview heard on PulseAudio's null sink, and the
#    installer end to end (silent install, the editor driven by keyboard, a screenshot, silent uninstall).
# Usage: scripts/windows.sh BUILD_DIR LINUX_ZR4_EQUIP
# ZR4_WINDOWS_PARTS picks parts (default "cli"; "ui", "package" and "desktop" need Qt for Windows, built once
# by scripts/windows_qt.sh, and are not yet part of the default run: the editor's UI tests under Wine have not
# all passed yet. Run them with ZR4_WINDOWS_PARTS="cli ui package desktop").
# (-Wno-restrict: GCC 12 gives a false -Wrestrict on std::string concatenation at -O3.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
linux_tool=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
parts=" ${ZR4_WINDOWS_PARTS:-cli} "
# How long each part took, printed as it ends.
lap=$SECONDS
took() { echo "-- $1: $((SECONDS - lap)) s"; lap=$SECONDS; }

# GoogleTest for the cross compiler, from the sources Debian ships in /usr/src/googletest.
if [ ! -f "$dir/gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$dir/gtest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dir/gtest" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF \
    >/dev/null
  cmake --build "$dir/gtest-build" -j "$(nproc)" >/dev/null
  cmake --install "$dir/gtest-build" >/dev/null
fi

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi

# Headless: no display, no Wine debug output, no Mono or Gecko installers asked for.
export WINEPREFIX=$dir/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
if [ ! -d "$WINEPREFIX" ]; then wineboot --init >/dev/null 2>&1 || true; fi
w() { winepath -w "$1"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ $parts == *" cli "* ]]; then
cmake -S "$root" -B "$dir/zr4" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DZR4_WERROR=ON -DZR4_BUILD_UI=OFF -DCMAKE_CXX_FLAGS=-Wno-restrict -DGTest_DIR="$dir/gtest/lib/cmake/GTest" \
  "${launcher[@]}" >/dev/null
cmake --build "$dir/zr4" -j "$(nproc)" --target zr4-equip core_tests cli_tests

exe=$dir/zr4/src/cli/zr4-equip.exe
# The command-line tests find the tool by its Windows path.
ZR4_CLI=$(winepath -w "$exe")
export ZR4_CLI

echo "== core tests under Wine"
wine "$dir/zr4/tests/core_tests.exe" --gtest_brief=1
echo "== command-line tests under Wine"
wine "$dir/zr4/tests/cli_tests.exe" --gtest_brief=1

echo "== zr4-equip.exe against the Linux build"
# The demo folder: every file but the settings, which hold the folder's absolute path.
"$linux_tool" demo "$work/linux" --units 300 >/dev/null
wine "$exe" demo "$(w "$work/windows")" --units 300 >/dev/null
(cd "$work/linux" && find . -type f ! -name zr4_equipment.ini | sort) >"$work/linux.list"
(cd "$work/windows" && find . -type f ! -name zr4_equipment.ini | sort) >"$work/windows.list"
diff "$work/linux.list" "$work/windows.list"
while read -r f; do cmp "$work/linux/$f" "$work/windows/$f"; done <"$work/linux.list"
# info and export-csv on the same input (the Linux demo): the same bytes, paths aside.
(cd "$work" && "$linux_tool" info linux/data) >"$work/info.linux"
(cd "$work" && wine "$exe" info linux/data) | sed 's|\\|/|g' >"$work/info.windows"
cmp "$work/info.linux" "$work/info.windows"
"$linux_tool" export-csv "$work/linux/data" -o "$work/linux.csv" >/dev/null
wine "$exe" export-csv "$(w "$work/linux/data")" -o "$(w "$work/windows.csv")" >/dev/null
cmp "$work/linux.csv" "$work/windows.csv"
"$linux_tool" export-csv "$work/linux/data" >"$work/linux-stdout.csv"
wine "$exe" export-csv "$(w "$work/linux/data")" >"$work/windows-stdout.csv"
cmp "$work/linux-stdout.csv" "$work/windows-stdout.csv"
mkdir -p "$work/copy-linux" "$work/copy-windows" "$work/copy-fra"
"$linux_tool" copy "$work/linux/data" "$work/copy-linux" >/dev/null
wine "$exe" copy "$(w "$work/linux/data")" "$(w "$work/copy-windows")" >/dev/null
diff <(ls "$work/copy-linux") <(ls "$work/copy-windows")
for f in "$work"/copy-linux/*; do cmp "$f" "$work/copy-windows/$(basename "$f")"; done
# A folder name outside ASCII, given with backslashes and a drive letter.
mkdir -p "$work/Übersicht été"
wine "$exe" copy "$(w "$work/linux/data")" "$(w "$work/Übersicht été")" --to-ext fra >/dev/null
"$linux_tool" copy "$work/linux/data" "$work/copy-fra" --to-ext fra >/dev/null
for f in "$work"/copy-fra/*; do cmp "$f" "$work/Übersicht été/$(basename "$f")"; done
echo "zr4-equip.exe writes the same bytes as the Linux build"
took "core and command-line build and tests"
fi

[[ $parts == *" ui "* || $parts == *" package "* || $parts == *" desktop "* ]] || exit 0

# Qt for Windows: built once, reused from the cache folder afterwards. A build of it already running (another
# checkout, another stage) is waited for rather than started a second time in the same work folder.
while [ ! -f "$("$root/scripts/windows_qt.sh" --print)/.complete" ] && pgrep -f 'scripts/windows_qt\.sh' >/dev/null; do
  echo "waiting for the running build of Qt for Windows ($(date +%H:%M))"
  sleep 60
done
qt=$("$root/scripts/windows_qt.sh" | tail -n 1)
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
ui_targets=()
for src in "$root"/tests/ui/test_*.cpp; do ui_targets+=("ui_$(basename "$src" .cpp)"); done
# Qt's toolchain file finds the Windows Qt and the host tools (moc, rcc, uic) of the same version in /usr
# and then loads the project's own toolchain.
cmake -S "$root" -B "$dir/ui" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release -DZR4_WERROR=ON \
  -DZR4_BUILD_UI=ON -DCMAKE_CXX_FLAGS=-Wno-restrict -DGTest_DIR="$dir/gtest/lib/cmake/GTest" "${launcher[@]}" \
  -DZR4_HOST_EQUIP="$linux_tool" >/dev/null
cmake --build "$dir/ui" -j "$(nproc)" --target zr4_equip_edit zr4-equip "${ui_targets[@]}"
took "Qt for Windows (cache) and the editor's build"
# The test programs find the Qt and MinGW runtime DLLs through Wine's search path; Qt finds its plugins
# beside its own DLLs.
WINEPATH="$(w "$qt/bin");$(w "$gcc_runtime");$(w "/usr/x86_64-w64-mingw32/lib")"
export WINEPATH

if [[ $parts == *" ui "* ]]; then
  echo "== UI tests under Wine, offscreen"
  WINEQT_QPA_PLATFORM=offscreen "$root/scripts/windows_ui_tests.sh" "$dir/ui" offscreen
  took "UI tests offscreen"
fi

name=
if [[ $parts == *" package "* || $parts == *" desktop "* ]]; then
  echo "== portable folder, zip and installer"
  folder=$("$root/scripts/windows_package.sh" "$dir/ui" "$qt" "$dir/package" "$linux_tool" | tail -n 1)
  name=$(basename "$folder")
  # The folder alone: no Qt or MinGW folder on the search path, so a DLL left out stops the program here.
  WINEPATH= wine "$folder/zr4-equip.exe" --version
  WINEPATH= wine "$folder/zr4_equip_edit.exe" --version
  # The zip holds the folder as it is.
  rm -rf "$work/unzipped" && mkdir "$work/unzipped" && (cd "$work/unzipped" && unzip -q "$dir/package/$name.zip")
  diff -r "$folder" "$work/unzipped/$name"
  echo "$name: $(find "$folder" -type f | wc -l) files, $(du -sm "$folder" | cut -f1) MB;" \
    "zip $(du -m "$dir/package/$name.zip" | cut -f1) MB, installer $(du -m "$dir/package/$name-setup.exe" | cut -f1) MB"
  took "portable folder, zip and installer"
fi

if [[ $parts == *" desktop "* ]]; then
  echo "== under Xvfb: UI tests with the windows platform plugin, sound, installer end to end"
  "$root/scripts/with_desktop.sh" "$root/scripts/windows_desktop.sh" "$dir" "$dir/package/$name-setup.exe" \
    "$linux_tool"
  took "desktop runs under Xvfb"
fi
