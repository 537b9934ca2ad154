#!/usr/bin/env bash
# Builds the benchmarks in Release and prints two tables: core (Google Benchmark, medians of 5 repetitions)
# and the UI timings (real windows, offscreen, medians of 7 runs).
# Usage: bench/run.sh [BUILD_DIR]   (default: build-rel-bench beside this script's folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-rel-bench}
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR4_BUILD_BENCH=ON -DZR4_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" --target core_bench ui_timing

echo
echo "Machine: $(nproc) x $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(free -g | awk '/Mem:/ {print $2}') GB, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "Core (median of 5 repetitions)"
"$dir/bench/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_color=false 2>/dev/null |
  awk 'BEGIN { printf "| %-34s | %10s | %10s | %-4s | %-14s |\n|%s|%s|%s|%s|%s|\n", "benchmark", "wall", "CPU", "unit", "counters",
               "------------------------------------", "------------", "------------", "------", "----------------" }
       $1 ~ /_median$/ { name = $1; sub(/_median$/, "", name); extra = ""; for (i = 7; i <= NF; ++i) extra = extra $i " ";
                         printf "| %-34s | %10s | %10s | %-4s | %-14s |\n", name, $2, $4, $3, extra }'
echo
echo "UI (offscreen, median of 7 runs)"
"$dir/bench/ui_timing" 7
