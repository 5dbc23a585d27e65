#!/usr/bin/env python3
"""Generates resources/325_materials.txt, the embedded material table.

The twelve standard materials are written in the fixed columns the reader
expects (MAT 1-5, MRN 6-10, TDTO 11-15, description 16-51, code 54-56, then
E, G, ThermCoef, Density, Fy and Fu in ten columns each), CR LF line ends,
followed by the end line. Deterministic: the same bytes every run.

    python3 tools/gen_materials.py           # write the table
    python3 tools/gen_materials.py --check   # exit 1 when the file differs
"""

import argparse
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(ROOT, "resources", "325_materials.txt")

# MAT, MRN, TDTO, description, code, E, G, ThermCoef, Density, Fy, Fu (values as text,
# written as given).
MATERIALS = [
    (1, 1, 1, "36 ksi Steel", "EMS", "29000", "11200", "6.5e-006", "490", "36", "58"),
    (2, 2, 2, "50 ksi Steel", "EMS", "29000", "11200", "6.5e-006", "490", "50", "65"),
    (3, 3, 0, "60 ksi Steel", "EMS", "29000", "11200", "6.5e-006", "490", "60", "70"),
    (4, 4, 0, "65 ksi Steel", "EMS", "29000", "11200", "6.5e-006", "490", "65", "70"),
    (6, 6, 0, "33 ksi Steel", "EMS", "29000", "11200", "6.5e-006", "490", "33", "54"),
    (7, 7, 0, "42 ksi Steel", "EMS", "29000", "11200", "6.5e-006", "490", "42", "65"),
    (8, 8, 0, "45 ksi Steel", "EMS", "29000", "11200", "6.5e-006", "490", "45", "70"),
    (9, 9, 0, "44 ksi Steel", "EMS", "29000", "11200", "6.5e-006", "490", "44", "70"),
    (10, 10, 0, "44 ksi x 1.33", "EMS", "29000", "11200", "6.5e-006", "490", "58.65", "70"),
    (11, 11, 0, "45 ksi Steel", "EMS", "29000", "11200", "6.5e-006", "490", "45", "60"),
    (12, 12, 0, "Guy Material", "EMS", "24000", "11200", "6.5e-006", "495", "0", "0"),
    (101, 101, 101, "T6-6061 Alum", "EMA", "10600", "3900", "1.28e-005", "173", "40", "45"),
]

TITLES = ["E", "G", "ThermCoef", "Density", "Fy", "Fu"]


def build():
    header = "  MAT  MRN TDTO Description".ljust(52) + "Code" + "".join(t.rjust(10) for t in TITLES)
    # "Code" over columns 53-56 keeps the header as long as the rows.
    lines = [header]
    for mat, mrn, tdto, desc, code, *values in MATERIALS:
        line = "%5d%5d%5d %-35s  %s" % (mat, mrn, tdto, desc, code) + "".join(v.rjust(10) for v in values)
        assert len(line) == 116, line
        lines.append(line)
    assert len(header) == 116, len(header)
    lines.append("END MATERIAL DATA")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=DEFAULT_OUT)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    data = build()
    if args.check:
        try:
            with open(args.out, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        print("up to date" if same else "differs: run tools/gen_materials.py")
        return 0 if same else 1
    with open(args.out, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
