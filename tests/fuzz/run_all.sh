#!/usr/bin/env bash
# Replays every fuzz target's regression cases, then fuzzes each target for SECONDS on its seed corpus.
# Fails when any target crashes, hangs, leaks or breaks an invariant.
# Usage: tests/fuzz/run_all.sh BUILD_DIR [SECONDS]   (BUILD_DIR configured with -DZR4_FUZZ=ON)
# ZR4_FUZZ_ONLY=fuzz_shape limits the run to one target.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-5}
bins="$build/tests/fuzz"
corpus="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"

if ! "$bins/make_fuzz_seeds" "$corpus"; then
  echo "make_fuzz_seeds failed" >&2
  exit 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Readers must stay within bounded memory and time whatever the input.
limits=(-rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=10)

failed=()
found=0
for src in "$here"/fuzz_*.cpp; do
  name=$(basename "$src" .cpp)
  [ "$name" = fuzz_support ] && continue
  [ -n "${ZR4_FUZZ_ONLY:-}" ] && [ "$name" != "$ZR4_FUZZ_ONLY" ] && continue
  bin="$bins/$name"
  if [ ! -x "$bin" ]; then
    echo "== $name: not built" >&2
    failed+=("$name (not built)")
    continue
  fi
  found=$((found + 1))

  regressions=("$here/regressions/$name"/*)
  if [ -e "${regressions[0]}" ]; then
    echo "== $name: replaying ${#regressions[@]} regression case(s)"
    if ! "$bin" "${limits[@]}" "${regressions[@]}" >"$artifacts/$name.replay.log" 2>&1; then
      tail -n 40 "$artifacts/$name.replay.log" >&2
      failed+=("$name (regression)")
      continue
    fi
  fi

  echo "== $name: fuzzing for ${seconds}s"
  dirs=("$corpus/$name")
  mkdir -p "$corpus/$name"
  [ -d "$here/corpus/$name" ] && dirs+=("$here/corpus/$name")
  if ! "$bin" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "${dirs[@]}" >"$artifacts/$name.log" 2>&1; then
    tail -n 60 "$artifacts/$name.log" >&2
    echo "== $name FAILED; the input is in $artifacts/$name-*; keep it in tests/fuzz/regressions/$name/" >&2
    failed+=("$name")
    continue
  fi
  grep -E '^stat::number_of_executed_units' "$artifacts/$name.log" | sed "s/^/   /"
done

if [ "$found" -eq 0 ]; then
  echo "no fuzz target was run" >&2
  exit 1
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz failures: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: $found target(s) clean"
