#!/usr/bin/env bash
# Runs every UI test program of a Windows build under Wine (WINEPREFIX and WINEPATH set by the caller) and
# shows their failures, skips with their reasons and totals; fails when any test failed.
# Usage: scripts/windows_ui_tests.sh BUILD_DIR LABEL [QTTEST ARGUMENTS...]
set -euo pipefail
build=$1 label=$2
shift 2
# A crash ends the program with its report instead of Wine's crash window, which would wait for a click.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
failed=()
for exe in "$build"/tests/ui_test_*.exe; do
  t=$(basename "$exe" .exe)
  log=$build/tests/$t.$label.log
  status=0
  timeout 900 wine "$exe" "$@" >"$log" 2>&1 || status=$?
  grep -E '^(FAIL|SKIP|XPASS|QFATAL|Totals)|^   Loc:' "$log" | sed "s/^/$t: /" || true
  if [ "$status" -ne 0 ] || ! grep -q '^Totals: .* 0 failed' "$log"; then failed+=("$t"); fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "UI tests failed under Wine ($label): ${failed[*]} (logs: $build/tests/*.$label.log)" >&2
  exit 1
fi
echo "UI tests passed under Wine ($label)"
