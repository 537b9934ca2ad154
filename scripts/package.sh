#!/usr/bin/env bash
# Builds the Debian package into build-package/ and installs it (zr4_equip_edit and zr4-equip in /usr/bin,
# a menu entry, manual pages, bash completion). Pass --no-install to only build the package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" dpkg-dev
ZR4_BUILD_TYPE=Release "$root/scripts/build.sh" "$root/build-package" -DZR4_BUILD_TESTS=OFF
rm -f "$root"/build-package/zr4-equipment-editor_*.deb
(cd "$root/build-package" && cpack -G DEB >/dev/null)
deb=$(ls "$root"/build-package/zr4-equipment-editor_*.deb)
echo "Built $deb"
if [ "${1:-}" != "--no-install" ]; then
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "$deb"
fi
