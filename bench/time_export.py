#!/usr/bin/env python3
"""Times `zr4-equip export-csv` against the plain Python reference, whole processes, interleaved,
and prints the medians of 9 runs of each (wall and CPU of the child) and their ratio.
Usage: time_export.py ZR4_EQUIP DIR SCRATCH_FOLDER"""
import os
import statistics
import sys
import time

tool, folder, scratch = sys.argv[1], sys.argv[2], sys.argv[3]
reference = os.path.join(os.path.dirname(os.path.abspath(__file__)), "export_csv_reference.py")
ours_out = os.path.join(scratch, "ours.csv")
ref_out = os.path.join(scratch, "reference.csv")
commands = {
    "zr4-equip export-csv": [tool, "export-csv", folder, "-o", ours_out],
    "python struct + csv": [sys.executable, reference, folder, ref_out],
}


def timed(argv):
    # posix_spawn starts the child without running any Python in it before the exec (subprocess's fork
    # path closes descriptors and more in the child first), so the child's CPU time is the program's own.
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit("%s failed" % " ".join(argv))
    return wall * 1000, (usage.ru_utime + usage.ru_stime) * 1000


results = {name: ([], []) for name in commands}
for _ in range(9):
    for name, argv in commands.items():
        wall, cpu = timed(argv)
        results[name][0].append(wall)
        results[name][1].append(cpu)
with open(ours_out, "rb") as a, open(ref_out, "rb") as b:
    same = a.read() == b.read()
print("| %-22s | %9s | %9s |" % ("export-csv, 5000 units", "wall ms", "CPU ms"))
print("|%s|%s|%s|" % ("-" * 24, "-" * 11, "-" * 11))
medians = {}
for name, (walls, cpus) in results.items():
    medians[name] = (statistics.median(walls), statistics.median(cpus))
    print("| %-22s | %9.1f | %9.1f |" % (name, medians[name][0], medians[name][1]))
ours, ref = medians["zr4-equip export-csv"], medians["python struct + csv"]
ratio = ref[1] / ours[1] if ours[1] > 0 else float("inf")
print("CPU ratio %.1fx (goal >= 20x): %s; outputs %s" % (
    ratio, "ok" if ratio >= 20 else "MISSED", "byte-identical" if same else "DIFFER"))
if not same:
    sys.exit(1)
