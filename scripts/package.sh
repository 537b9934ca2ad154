#!/usr/bin/env bash
# Builds the Debian package into build-package/ (scripts/package_build.sh: Debian's hardening flags, a
# -dbgsym package beside it) and installs it (zr4_equip_edit and zr4-equip in /usr/bin, a menu entry, the
# file type of equip97.eqp, manual pages, bash completion, German and French translations). Pass
# --no-install to only build the package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" dpkg-dev
"$root/scripts/package_build.sh" "$root/build-package"
deb=$(ls "$root"/build-package/zr4-equipment-editor_*.deb)
echo "Built $deb"
if [ "${1:-}" != "--no-install" ]; then
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "$deb"
fi
