#!/usr/bin/env bash
# Cross-builds the core, zr4-equip.exe and the core and command-line tests for 64-bit Windows with
# MinGW-w64, runs the tests under Wine (headless), and compares zr4-equip.exe's outputs byte for byte
# with the Linux build's on the same input.
# Usage: scripts/windows.sh BUILD_DIR LINUX_ZR4_EQUIP
# (-Wno-restrict: GCC 12 gives a false -Wrestrict on std::string concatenation at -O3.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
linux_tool=$2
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

cmake -S "$root" -B "$dir/zr4" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DZR4_WERROR=ON -DZR4_BUILD_UI=OFF -DCMAKE_CXX_FLAGS=-Wno-restrict -DGTest_DIR="$dir/gtest/lib/cmake/GTest" >/dev/null
cmake --build "$dir/zr4" -j "$(nproc)" --target zr4-equip core_tests cli_tests

export WINEPREFIX=$dir/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
if [ ! -d "$WINEPREFIX" ]; then wineboot --init >/dev/null 2>&1 || true; fi

echo "== core tests under Wine"
wine "$dir/zr4/tests/core_tests.exe" --gtest_brief=1
echo "== command-line tests under Wine"
wine "$dir/zr4/tests/cli_tests.exe" --gtest_brief=1

echo "== zr4-equip.exe against the Linux build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exe=$dir/zr4/src/cli/zr4-equip.exe
win() { wine "$exe" "$@" | tr -d '\r' ; }
"$linux_tool" demo "$work/linux" --units 300 >/dev/null
wine "$exe" demo "$(winepath -w "$work/windows")" --units 300 >/dev/null
for f in data/equip97.eqp data/equip97.txt; do cmp "$work/linux/$f" "$work/windows/$f"; done
diff <("$linux_tool" info "$work/linux/data" | sed "s|$work/linux|ROOT|g") \
     <(wine "$exe" info "$(winepath -w "$work/linux/data")" | tr -d '\r' | sed "s|$(winepath -w "$work/linux" | sed 's/\\/\\\\/g')|ROOT|g")
"$linux_tool" export-csv "$work/linux/data" -o "$work/linux.csv" >/dev/null
wine "$exe" export-csv "$(winepath -w "$work/linux/data")" -o "$(winepath -w "$work/windows.csv")" >/dev/null
cmp "$work/linux.csv" "$work/windows.csv"
mkdir -p "$work/copy-linux" "$work/copy-windows"
"$linux_tool" copy "$work/linux/data" "$work/copy-linux" >/dev/null
wine "$exe" copy "$(winepath -w "$work/linux/data")" "$(winepath -w "$work/copy-windows")" >/dev/null
for f in $(ls "$work/copy-linux"); do cmp "$work/copy-linux/$f" "$work/copy-windows/$f"; done
echo "zr4-equip.exe writes the same bytes as the Linux build"
