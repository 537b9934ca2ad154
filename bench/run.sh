#!/usr/bin/env bash
# Builds the benchmarks in Release and prints two tables: core (Google Benchmark, medians of 5 repetitions)
# and the UI timings (real windows, offscreen, medians of 7 runs).
# Usage: bench/run.sh [BUILD_DIR]   (default: build-rel-bench beside this script's folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-rel-bench}
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR4_BUILD_BENCH=ON -DZR4_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" --target core_bench ui_timing zr4-equip

echo
echo "Machine: $(nproc) x $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(free -g | awk '/Mem:/ {print $2}') GB, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "Core (median of 5 repetitions; floor: the same work's least cost, where one exists)"
"$dir/bench/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_color=false 2>/dev/null |
  awk '$1 ~ /_median$/ { name = $1; sub(/_median$/, "", name); extra = ""; for (i = 7; i <= NF; ++i) extra = extra $i " ";
                         n += 1; names[n] = name; wall[name] = $2; cpu[name] = $4; unit[name] = $3; more[name] = extra }
       END {
         floorOf["BM_ReadPair"] = "BM_RawReadPair"; budget["BM_ReadPair"] = 3
         printf "| %-30s | %9s | %9s | %-4s | %9s | %6s | %-7s | %-22s |\n", "benchmark", "wall", "CPU", "unit", "floor CPU", "ratio", "budget", "counters"
         printf "|%s|%s|%s|%s|%s|%s|%s|%s|\n", "--------------------------------", "-----------", "-----------", "------", "-----------", "--------", "---------", "------------------------"
         for (i = 1; i <= n; ++i) {
           b = names[i]; f = floorOf[b]; fl = "-"; ra = "-"; bu = "-"
           if (f != "" && cpu[f] > 0) {
             fl = cpu[f]; ra = sprintf("%.2fx", cpu[b] / cpu[f])
             bu = sprintf("<=%dx %s", budget[b], cpu[b] <= budget[b] * cpu[f] ? "ok" : "MISSED")
           }
           printf "| %-30s | %9s | %9s | %-4s | %9s | %6s | %-7s | %-22s |\n", b, wall[b], cpu[b], unit[b], fl, ra, bu, more[b]
         }
       }'
echo
echo "UI (offscreen, median of 7 runs)"
"$dir/bench/ui_timing" 7

echo
echo "Whole process: export-csv of 5000 units against the plain Python reference (interleaved, medians of 9)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$dir/src/cli/zr4-equip" demo "$scratch/demo" --units 5000 >/dev/null
python3 "$root/bench/time_export.py" "$dir/src/cli/zr4-equip" "$scratch/demo/data" "$scratch"
