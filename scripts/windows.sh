#!/usr/bin/env bash
# Cross-builds the core, zr4-equip.exe and the core and command-line tests for 64-bit Windows with
# MinGW-w64, runs the tests under Wine (headless), and compares zr4-equip.exe's outputs byte for byte
# with the Linux build's on the same input.
# Usage: scripts/windows.sh BUILD_DIR LINUX_ZR4_EQUIP
# (-Wno-restrict: GCC 12 gives a false -Wrestrict on std::string concatenation at -O3.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
linux_tool=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake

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
cmake -S "$root" -B "$dir/zr4" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DZR4_WERROR=ON -DZR4_BUILD_UI=OFF -DCMAKE_CXX_FLAGS=-Wno-restrict -DGTest_DIR="$dir/gtest/lib/cmake/GTest" \
  "${launcher[@]}" >/dev/null
cmake --build "$dir/zr4" -j "$(nproc)" --target zr4-equip core_tests cli_tests

# Headless: no display, no Wine debug output, no Mono or Gecko installers asked for.
export WINEPREFIX=$dir/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
if [ ! -d "$WINEPREFIX" ]; then wineboot --init >/dev/null 2>&1 || true; fi
exe=$dir/zr4/src/cli/zr4-equip.exe
# The command-line tests find the tool by its Windows path.
ZR4_CLI=$(winepath -w "$exe")
export ZR4_CLI

echo "== core tests under Wine"
wine "$dir/zr4/tests/core_tests.exe" --gtest_brief=1
echo "== command-line tests under Wine"
wine "$dir/zr4/tests/cli_tests.exe" --gtest_brief=1

echo "== zr4-equip.exe against the Linux build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
w() { winepath -w "$1"; }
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
