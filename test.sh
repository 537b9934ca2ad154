#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: the plain suite, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short run of every fuzz target on its corpus, and the
# Debian package checked and run from a throw-away root, and the Windows build (MinGW-w64, Qt for Windows
# built once into a cache folder): every test program, the portable folder and the installer under Wine.
# ZR4_TEST_STAGES picks stages (default "plain sanitize fuzz package windows").
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
stages=${ZR4_TEST_STAGES:-plain sanitize fuzz package windows}
"$root/scripts/deps.sh" xvfb xauth xclip pulseaudio pulseaudio-utils gnumeric bash-completion \
  dpkg-dev lintian appstream desktop-file-utils man-db x11-utils devscripts xdg-utils shared-mime-info \
  libfile-mimeinfo-perl \
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 nsis zip unzip xdotool imagemagick \
  icoutils qt6-translations-l10n

for stage in $stages; do
  case $stage in
    plain)
      echo "== plain build and tests"
      "$root/scripts/build.sh" "$root/build-test" -DZR4_WERROR=ON
      "$root/scripts/with_desktop.sh" ctest --test-dir "$root/build-test" --output-on-failure -j 2
      ;;
    sanitize)
      echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
      ZR4_BUILD_TYPE=Debug "$root/scripts/build.sh" "$root/build-asan" -DZR4_WERROR=ON \
        -DZR4_SANITIZE=address,undefined
      # Qt and the system libraries keep caches for the life of the process; leak checks stay for fuzzing.
      ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$root/scripts/with_desktop.sh" ctest --test-dir "$root/build-asan" --output-on-failure -j 2
      ;;
    fuzz)
      if ls "$root"/tests/fuzz/fuzz_*.cpp >/dev/null 2>&1; then
        echo "== short fuzz runs"
        CXX=clang++ CC=clang "$root/scripts/build.sh" "$root/build-fuzz" -DZR4_BUILD_UI=OFF -DZR4_FUZZ=ON
        "$root/tests/fuzz/run_all.sh" "$root/build-fuzz" "${ZR4_FUZZ_SECONDS:-5}"
      fi
      ;;
    package)
      echo "== Debian package: two hardened builds compared, lintian, validators, and the installed programs run"
      echo "   from a throw-away root"
      "$root/scripts/package_test.sh" "$root/build-package" "$root/build-package-2"
      ;;
    windows)
      echo "== Windows: the editor, zr4-equip.exe and the tests cross-built, packaged and run under Wine"
      started=$SECONDS
      # The Linux tool of the plain build gives the bytes zr4-equip.exe must match.
      "$root/scripts/build.sh" "$root/build-test" -DZR4_WERROR=ON
      "$root/scripts/windows.sh" "$root/build-windows" "$root/build-test/src/cli/zr4-equip"
      echo "Windows stage: $((SECONDS - started)) s"
      ;;
    *) echo "unknown stage $stage" >&2; exit 2 ;;
  esac
done
echo "All tests passed."
