#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (MinGW-w64) from Debian's own source packages, once, into a cache folder
# outside the tree, and prints that folder (the Qt prefix) on its last line of output.
# The folder's name holds the Qt version and a hash of the options and patches below, so a change of either
# builds afresh and an unchanged one is reused:
#   ${XDG_CACHE_HOME:-~/.cache}/zr4-equipment-editor/qt-<version>-mingw64-<hash>
# The host Qt (Debian's qt6-base-dev of the same version) provides moc, rcc, uic and the other host tools.
# Usage: scripts/windows_qt.sh          (build or reuse; prints the prefix)
#        scripts/windows_qt.sh --print  (print the prefix without building)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
triple=x86_64-w64-mingw32

version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+~-].*//')
# Qt modules built after qtbase, in this order. Each is a Debian source package of the same version.
# (qt6-svg and qt6-charts, for a chart window, belong here once their sources can be fetched: the package
# mirror this project builds from serves the binary packages but not these two source packages.)
modules=()

qtbase_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DBUILD_WITH_PCH=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_openssl=OFF -DFEATURE_icu=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_sql_sqlite=OFF -DFEATURE_jpeg=OFF
  -DINPUT_opengl=no
)
toolchain=$root/cmake/mingw-w64-x86_64-qt.cmake
patches=$root/cmake/qt-patches
# What goes into the built Qt: its options, modules, toolchain and patches (not this script's other lines).
hash=$( (printf '%s\n' "${qtbase_options[@]}" "${modules[@]}"; cat "$toolchain" "$patches"/*.patch) \
  | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zr4-equipment-editor
prefix=$cache/qt-$version-mingw64-$hash
if [ "${1:-}" = --print ]; then echo "$prefix"; exit 0; fi
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

work=$cache/work-$version-$hash
mkdir -p "$work"
jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

# Debian's source packages need a deb-src entry: one is derived from the machine's own Debian entries.
need_sources() {
  if apt-get source --print-uris "$1" >/dev/null 2>&1; then return; fi
  local sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  local src=/etc/apt/sources.list.d/zr4-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -n 's/^Types:.*\bdeb\b.*/Types: deb-src/;p' /etc/apt/sources.list.d/debian.sources | $sudo_cmd tee "$src" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo_cmd tee /etc/apt/sources.list.d/zr4-deb-src.list >/dev/null
  fi
  $sudo_cmd apt-get update >/dev/null
}

# Unpacks a Debian source package of this Qt version into the work folder; prints its source folder.
unpack() {
  local package=$1
  if ! ls -d "$work/src-$package"/*/ >/dev/null 2>&1; then
    need_sources "$package"
    rm -rf "$work/src-$package" && mkdir -p "$work/src-$package"
    (cd "$work/src-$package" && apt-get source --download-only "$package=$(apt-cache showsrc "$package" \
      | awk -v v="$version" '/^Version:/ && index($2, v) == 1 {print $2; exit}')" >/dev/null \
      && dpkg-source --no-check -x ./*.dsc >/dev/null)
  fi
  ls -d "$work/src-$package"/*/ | head -1
}

echo "== Qt $version for Windows into $prefix (once; later runs reuse it)" >&2
started=$SECONDS
src=$(unpack qt6-base)
if [ ! -f "$src/.zr4-patched" ]; then
  for p in "$patches"/qtbase-*.patch; do patch -d "$src" -p1 --forward <"$p" >&2; done
  touch "$src/.zr4-patched"
fi
cmake -S "$src" -B "$work/build-qtbase" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${launcher[@]}" "${qtbase_options[@]}" >"$work/configure-qtbase.log" 2>&1 \
  || { tail -40 "$work/configure-qtbase.log" >&2; exit 1; }
cmake --build "$work/build-qtbase" -j "$jobs" >"$work/build-qtbase.log" 2>&1 \
  || { grep -m5 -B2 -A10 'error' "$work/build-qtbase.log" >&2; tail -20 "$work/build-qtbase.log" >&2; exit 1; }
cmake --install "$work/build-qtbase" >/dev/null
echo "qtbase: $((SECONDS - started)) s" >&2

for m in ${modules[@]+"${modules[@]}"}; do
  msrc=$(unpack "$m")
  cmake -S "$msrc" -B "$work/build-$m" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "${launcher[@]}" >"$work/configure-$m.log" 2>&1 \
    || { tail -40 "$work/configure-$m.log" >&2; exit 1; }
  cmake --build "$work/build-$m" -j "$jobs" >"$work/build-$m.log" 2>&1 \
    || { grep -m5 -B2 -A10 'error' "$work/build-$m.log" >&2; exit 1; }
  cmake --install "$work/build-$m" >/dev/null
  echo "$m: $((SECONDS - started)) s" >&2
done
touch "$prefix/.complete"
# The build trees are large (over 1 GB) and not needed once installed.
rm -rf "$work"
echo "Qt for Windows built in $((SECONDS - started)) s" >&2
echo "$prefix"
