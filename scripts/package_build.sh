#!/usr/bin/env bash
# Builds the programs as Debian builds its packages and makes the Debian package (and its -dbgsym package)
# in BUILD_DIR: Debian's hardening flags from dpkg-buildflags (stack protector, _FORTIFY_SOURCE, relro and
# now, PIE), -O2 -g with the symbols stripped into the -dbgsym package, and file names in the debug data
# and in __FILE__ relative to the source and build folders, so that the bytes do not depend on where the
# build ran. Time stamps come from the changelog. Usage: scripts/package_build.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
dir=$(cd "$1" && pwd)
cd "$root"
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$root/packaging/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
# No compiler cache: ccache rewrites source paths relative to its base folder before compiling, which
# puts other file names into the debug data than a plain build does.
# The build folder's map comes last, so that it wins over the source folder's for the files inside it.
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DZR4_BUILD_TESTS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER= \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS -ffile-prefix-map=$dir=." \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$dir" -j "${ZR4_JOBS:-$(nproc)}"
rm -f "$dir"/zr4-equipment-editor*.deb "$dir"/zr4-equipment-editor*.ddeb
(cd "$dir" && cpack -G DEB >/dev/null)
# CPack writes the -dbgsym package's md5sums with the absolute path of its staging folder, which names the
# build folder (and differs between builds); dpkg wants paths relative to the root. Rewrite that one file.
for ddeb in "$dir"/zr4-equipment-editor-dbgsym_*.ddeb; do
  [ -f "$ddeb" ] || continue
  unpacked=$(mktemp -d)
  dpkg-deb -R "$ddeb" "$unpacked/root"
  sed -i -E 's#^([0-9a-f]+  )/.*/_CPack_Packages/[^/]+/DEB/[^/]+/#\1#' "$unpacked/root/DEBIAN/md5sums"
  find "$unpacked/root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  dpkg-deb --root-owner-group -Zgzip --build "$unpacked/root" "$ddeb" >/dev/null
  rm -rf "$unpacked"
done
ls "$dir"/zr4-equipment-editor_*.deb >/dev/null
