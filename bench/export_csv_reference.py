#!/usr/bin/env python3
"""Reference for the export's speed: a plain struct + csv script that writes the same bytes as
`zr4-equip export-csv DIR -o FILE` for a well-formed pair. Usage: export_csv_reference.py DIR FILE"""
import csv
import os
import re
import struct
import sys

RECORD_SIZE = 73
# (header, offset, struct format); None marks the name and "icon" the icon name, in export order.
NUMBERS = [("Index", 0, "<h"), None]
NUMBERS += [(n, o, "B") for n, o in [
    ("class", 2), ("soft_attack", 3), ("hard_attack", 4), ("air_attack", 5), ("naval_attack", 6),
    ("ground_defence", 7), ("air_defence", 8), ("close_defence", 9), ("target_type", 10), ("initiative", 11),
    ("gun_range", 12), ("spotting_range", 13), ("ranged_def_mod", 14), ("move_mode", 15),
    ("movement_method", 16), ("movement", 17), ("fuel", 18), ("ammo", 19), ("unknown1", 20),
    ("prestige_cost", 21)]]
NUMBERS += [("nn_prestige", 22, "<h")]
NUMBERS += [(n, o, "B") for n, o in [
    ("unknown2", 24), ("month_expired", 25), ("month_avail", 26), ("year_avail", 27), ("year_expired", 28),
    ("non_org_transp", 29), ("country(1)", 30), ("country(2)", 31), ("country(3)", 32), ("country(4)", 33),
    ("unit_special(1)", 34), ("unit_special(2)", 35), ("unknown4", 36), ("unknown5", 37), ("bomb_size", 38)]]
NUMBERS += [("icon_name", 39, "icon")]
NUMBERS += [(n, o, "<h") for n, o in [("attack_sound", 45), ("move_sound", 47), ("death_sound", 49)]]
NUMBERS += [("unknown6(%d)" % i, 51 + i, "B") for i in range(22)]


def find(folder, name):
    for entry in os.listdir(folder):
        if entry.lower() == name:
            return os.path.join(folder, entry)
    sys.exit("no %s in %s" % (name, folder))


def main():
    folder, out = sys.argv[1], sys.argv[2]
    with open(find(folder, "equip97.eqp"), "rb") as f:
        eqp = f.read()
    with open(find(folder, "equip97.txt"), "rb") as f:
        names = re.split(rb"\r\n|\r|\n", f.read().decode("latin-1").encode("latin-1"))
    count = struct.unpack_from("<h", eqp, 0)[0]
    with open(out, "w", newline="", encoding="latin-1") as f:
        writer = csv.writer(f, quoting=csv.QUOTE_NONNUMERIC, lineterminator="\r\n")
        writer.writerow(["Name" if c is None else c[0] for c in NUMBERS])
        for unit in range(count):
            base = 2 + unit * RECORD_SIZE
            row = []
            for column in NUMBERS:
                if column is None:
                    row.append(names[unit].decode("latin-1").strip(" ") if unit < len(names) else "")
                elif column[2] == "icon":
                    row.append(eqp[base + 39:base + 45].replace(b"\0", b" ").decode("latin-1"))
                else:
                    row.append(struct.unpack_from(column[2], eqp, base + column[1])[0])
            writer.writerow(row)


main()
