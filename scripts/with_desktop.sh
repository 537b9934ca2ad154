#!/usr/bin/env bash
# Runs a command with an X server (for the clipboard tests) and a PulseAudio server with a null sink
# (for the sound tests), both private to this run.
set -euo pipefail
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR="$runtime"
cleanup() {
  pulseaudio --kill >/dev/null 2>&1 || true
  rm -rf "$runtime"
}
trap cleanup EXIT
if command -v pulseaudio >/dev/null; then
  pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
    --load="module-null-sink sink_name=zr4null" --load="module-native-protocol-unix" \
    --system=no >/dev/null 2>&1 || echo "warning: PulseAudio did not start; sound tests will report it"
fi
exec xvfb-run -a -s "-screen 0 1280x800x24" "$@"
