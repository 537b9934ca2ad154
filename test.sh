#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh" xvfb xauth xclip pulseaudio pulseaudio-utils
"$root/scripts/build.sh" "$root/build-test" -DZR4_WERROR=ON
"$root/scripts/with_desktop.sh" ctest --test-dir "$root/build-test" --output-on-failure -j 2
