#!/usr/bin/env python3
"""Generates resources/310_sections.txt, the embedded section database.

Rolled shapes come from the AISC Shapes Database v16.0 (US customary columns);
welded angles, cruciforms, double angles, guy strands and metric angles are
computed from their dimensions by the formulas documented in
docs/reference-data.md. Standard library only; the output depends on nothing
but the input table, so running it again gives the same bytes.

    python3 tools/gen_sections.py            # write the catalogue
    python3 tools/gen_sections.py --check    # exit 1 when the file differs
    python3 tools/gen_sections.py --aisc PATH --out PATH

The AISC table is tools/data/aisc-shapes-database-v16.0.csv (committed with its
source note, tools/data/README.md), or the file QUARB_AISC_CSV names; --check
exits 2 when it cannot be found.
"""

import argparse
import csv
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
AISC_NAME = "aisc-shapes-database-v16.0.csv"


def default_aisc():
    """QUARB_AISC_CSV, else the copy committed in tools/data."""
    if os.environ.get("QUARB_AISC_CSV"):
        return os.environ["QUARB_AISC_CSV"]
    return os.path.join(HERE, "data", AISC_NAME)


DEFAULT_OUT = os.path.join(ROOT, "resources", "310_sections.txt")

GAP_IN = 0.375          # spacing between the two angles of a double angle / cruciform
GAP_MM = GAP_IN * 25.4  # the same spacing for metric double angles
STEEL_LB_FT3 = 490.0    # density used for computed weights (AISC uses the same)
STEEL_KG_M3 = 7850.0    # density used for computed metric weights

# ---------------------------------------------------------------------------
# Number formatting: every value right-aligned in 10 columns, at most 9 characters
# so that neighbouring fields always stay apart, with as many significant digits
# as fit (up to 6).


def fmt(v):
    if v is None:
        v = 0.0
    if abs(v) < 5e-7:
        v = 0.0
    for digits in range(6, 0, -1):
        s = "%.*g" % (digits, v)
        if "e" in s:
            # Rewrite in plain decimals; the columns never need exponents.
            s = ("%.6f" % v).rstrip("0").rstrip(".")
        if len(s) <= 9:
            return s.rjust(10)
    raise ValueError("value too wide: %r" % v)


# ---------------------------------------------------------------------------
# Geometry


def flat_width_ratio(long_leg, k, t):
    """w/t of an angle: the flat width of the longer leg, from the toe of the
    fillet (the k distance from the heel) to the tip, over the thickness."""
    return (long_leg - k) / t


def angle_props(long_leg, short_leg, t):
    """Sharp-cornered angle (two rectangles); the long leg is vertical.

    Returns area, x (centroid from the heel along the short leg), y (along the
    long leg), Ix (about the horizontal centroidal axis), Iy, Iz (least principal),
    J (thin-walled: sum of b t^3 / 3 of the two plates).
    """
    rects = [(0.0, short_leg, 0.0, t), (0.0, t, t, long_leg)]
    area = sum((x2 - x1) * (y2 - y1) for x1, x2, y1, y2 in rects)
    cx = sum((x2 - x1) * (y2 - y1) * (x1 + x2) / 2 for x1, x2, y1, y2 in rects) / area
    cy = sum((x2 - x1) * (y2 - y1) * (y1 + y2) / 2 for x1, x2, y1, y2 in rects) / area
    ixx = sum((x2 - x1) * (y2 - y1) ** 3 / 12 + (x2 - x1) * (y2 - y1) * ((y1 + y2) / 2 - cy) ** 2
              for x1, x2, y1, y2 in rects)
    iyy = sum((y2 - y1) * (x2 - x1) ** 3 / 12 + (x2 - x1) * (y2 - y1) * ((x1 + x2) / 2 - cx) ** 2
              for x1, x2, y1, y2 in rects)
    ixy = sum((x2 - x1) * (y2 - y1) * ((x1 + x2) / 2 - cx) * ((y1 + y2) / 2 - cy)
              for x1, x2, y1, y2 in rects)
    iz = (ixx + iyy) / 2 - math.sqrt(((ixx - iyy) / 2) ** 2 + ixy ** 2)
    j = (long_leg + short_leg - t) * t ** 3 / 3
    return dict(A=area, x=cx, y=cy, Ix=ixx, Iy=iyy, Iz=iz, J=j)


def double_angle(single, gap, long_back_to_back=True):
    """Two angles back to back with `gap` between them.

    `single` has A, x, y, Ix, Iy, J, leg_v (the leg along y) and leg_h. With
    long_back_to_back the vertical legs are placed back to back (as given); else
    the angle is turned so that its horizontal leg becomes the back-to-back leg.
    """
    if long_back_to_back:
        a, x, y, ix, iy = single["A"], single["x"], single["y"], single["Ix"], single["Iy"]
        leg_v, leg_h = single["leg_v"], single["leg_h"]
    else:
        a, x, y, ix, iy = single["A"], single["y"], single["x"], single["Iy"], single["Ix"]
        leg_v, leg_h = single["leg_h"], single["leg_v"]
    ix2 = 2 * ix
    iy2 = 2 * (iy + a * (x + gap / 2) ** 2)
    area = 2 * a
    return dict(A=area, X=leg_h + gap / 2, Y=y, Ix=ix2, Iy=iy2, J=2 * single["J"],
                Rx=math.sqrt(ix2 / area), Ry=math.sqrt(iy2 / area),
                Sx=ix2 / max(y, leg_v - y), Sy=iy2 / (leg_h + gap / 2),
                Leg1=leg_v, Leg2=leg_h)


def cruciform(single, gap):
    """Four equal angles, heels towards the centre, legs back to back with `gap`."""
    a, c, i = single["A"], single["x"], single["Ix"]
    area = 4 * a
    ix = 4 * (i + a * (c + gap / 2) ** 2)
    leg = single["leg_v"]
    return dict(A=area, Ix=ix, Iy=ix, J=4 * single["J"], Rx=math.sqrt(ix / area), Ry=math.sqrt(ix / area),
                Sx=ix / (leg + gap / 2), Sy=ix / (leg + gap / 2), X=leg + gap / 2, Y=leg + gap / 2)


# ---------------------------------------------------------------------------
# Fractions in descriptions


def inch_text(v):
    """3.5 -> "3-1/2", 0.25 -> "1/4", 1.125 -> "1-1/8" (sixteenths)."""
    n = int(round(v * 16))
    whole, rest = divmod(n, 16)
    if rest == 0:
        return "%d" % whole
    den = 16
    while rest % 2 == 0:
        rest //= 2
        den //= 2
    frac = "%d/%d" % (rest, den)
    return frac if whole == 0 else "%d-%s" % (whole, frac)


def mm_text(v):
    return ("%g" % v)


# ---------------------------------------------------------------------------
# Rows


class Row:
    def __init__(self, code, desc, metric=False):
        self.sec = 0
        self.mid = 0
        self.avail = 2
        self.code = code
        self.desc = desc
        self.metric = metric
        self.common = dict(Weight=0, Area=0, K=0, X=0, Y=0, Ix=0, Iy=0, J=0, Rx=0, Ry=0, Sx=0, Sy=0, WW=0)
        self.extra = [0.0] * 5

    def text(self):
        if len(self.desc) > 26:
            raise ValueError("description too long: " + self.desc)
        head = "%7d%7d%5d  %-26s  %s%5s" % (self.sec, self.mid, self.avail, self.desc,
                                          "M" if self.metric else "E", self.code)
        c = self.common
        nums = [c["Weight"], c["Area"], c["K"], c["X"], c["Y"], c["Ix"], c["Iy"], c["J"], c["Rx"], c["Ry"],
                c["Sx"], c["Sy"], c["WW"]] + list(self.extra)
        line = head + "".join(fmt(v) for v in nums)
        assert len(line) == 235, (len(line), line)
        return line


COMMON_TITLES = ("    SEC    MID AVAIL  Description                 E/M Code"
                 "    Weight      Area         K         X         Y        Ix        Iy         J"
                 "        Rx        Ry        Sx        Sy WindWidth")


def title_line(extra_titles):
    return ("/" + COMMON_TITLES[1:] + "".join(t.rjust(10) for t in extra_titles)).rstrip()


ANGLE_TITLES = ["Leg1", "Leg2", "Th", "Rz", "b_t"]
W_TITLES = ["Depth", "Bf", "Tf", "Tw", ""]
C_TITLES = ["Depth", "Bf", "Tf", "Tw", "e0"]
PIPE_TITLES = ["Wall Th", "Out Dia", "", "", ""]
HSS_TITLES = ["Wall th", "Height", "Width", "", ""]
GUY_TITLES = ["RBS", "Dia", "", "", ""]
DUMMY_TITLES = ["", "", "", "", ""]


def num(s):
    s = s.strip()
    if s in ("", "–", "-", "\u2013"):
        return 0.0
    return float(s)


def aisc_desc(label):
    return label.replace("X", "x")


def load_aisc(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    head = rows[0][:84]
    out = []
    for r in rows[1:]:
        if not r or not r[0]:
            continue
        out.append(dict(zip(head, r[:84])))
    return out


# ---------------------------------------------------------------------------
# Availability (AVAIL): 2 for the sizes a fabricator keeps in stock, 1 for rarer
# rolled sizes (a design search takes them only when a profile asks for Avail 1),
# 0 for the dummies, which are never design candidates.


def rolled_angle_avail(long_leg, t):
    """Rolled angles: the legs over 8 in (L10, L12) and the odd sixteenths above
    5/16 in (7/16, 9/16) are rolled by few mills; every other size is stock."""
    if long_leg > 8.0:
        return 1
    if round(t * 16) in (7, 9):
        return 1
    return 2


def aisc_avail(r):
    """Other rolled shapes: stock, except those the table marks with a special
    note (T_F "T": the jumbo W and WT shapes with flanges over 2 in, and the
    tapered-flange M5x18.9 and MT2.5x9.45)."""
    return 1 if r["T_F"].strip() == "T" else 2


def common_from_aisc(row, r):
    row.avail = aisc_avail(r)
    c = row.common
    c["Weight"] = num(r["W"])
    c["Area"] = num(r["A"])
    c["K"] = num(r["kdes"])
    c["Ix"] = num(r["Ix"])
    c["Iy"] = num(r["Iy"])
    c["J"] = num(r["J"])
    c["Rx"] = num(r["rx"])
    c["Ry"] = num(r["ry"])
    c["Sx"] = num(r["Sx"])
    c["Sy"] = num(r["Sy"])


def single_angle_rows(aisc):
    equal, unequal = [], []
    for r in aisc:
        if r["Type"] != "L":
            continue
        b, d, t = num(r["b"]), num(r["d"]), num(r["t"])
        long_leg, short_leg = max(b, d), min(b, d)
        code = "SE" if long_leg == short_leg else "SU"
        row = Row(code, aisc_desc(r["AISC_Manual_Label"]))
        common_from_aisc(row, r)
        c = row.common
        c["X"], c["Y"] = num(r["x"]), num(r["y"])
        c["WW"] = long_leg
        bt = flat_width_ratio(long_leg, c["K"], t)
        row.extra = [long_leg, short_leg, t, num(r["rz"]), bt]
        row.avail = rolled_angle_avail(long_leg, t)
        (equal if code == "SE" else unequal).append(row)
        row.single = dict(A=c["Area"], x=c["X"], y=c["Y"], Ix=c["Ix"], Iy=c["Iy"], J=c["J"], leg_v=long_leg,
                          leg_h=short_leg, rz=num(r["rz"]), bt=bt, W=c["Weight"], K=c["K"], t=t,
                          avail=row.avail)
    return equal, unequal


def double_angle_row(code, desc, s, long_back_to_back, metric):
    if metric:
        # Lengths in mm, properties in cm units: work in cm, give lengths back in mm.
        cm = dict(s, x=s["x"] / 10, y=s["y"] / 10, leg_v=s["leg_v"] / 10, leg_h=s["leg_h"] / 10)
        d = double_angle(cm, GAP_MM / 10, long_back_to_back)
        for k in ("X", "Y", "Leg1", "Leg2"):
            d[k] *= 10
    else:
        d = double_angle(s, GAP_IN, long_back_to_back)
    row = Row(code, desc, metric)
    c = row.common
    c["Weight"] = 2 * s["W"]
    c["Area"] = d["A"]
    c["K"] = s["K"]
    for k in ("X", "Y", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy"):
        c[k] = d[k]
    # Across the outstanding legs the wind meets both of them and the gap between.
    c["WW"] = max(2 * d["Leg2"] + (GAP_MM if metric else GAP_IN), d["Leg1"])
    row.extra = [d["Leg1"], d["Leg2"], s["t"], s["rz"], s["bt"]]
    row.avail = s["avail"]
    return row


def double_angle_rows(equal, unequal):
    de, dl, ds = [], [], []
    for a in equal:
        de.append(double_angle_row("DE", "2" + a.desc, a.single, True, False))
    for a in unequal:
        dl.append(double_angle_row("DL", "2" + a.desc + "LLBB", a.single, True, False))
        ds.append(double_angle_row("DS", "2" + a.desc + "SLBB", a.single, False, False))
    return de, dl, ds


def sharp_angle_single(leg, t, metric, k):
    """Properties of a sharp-cornered equal angle; k is the k distance (heel to the
    toe of the fillet) that its flat width, and so b_t, is measured from."""
    p = angle_props(leg, leg, t)
    area = p["A"]
    bt = flat_width_ratio(leg, k, t)
    if metric:
        # mm in, cm-based units out
        weight = area * 1e-6 * STEEL_KG_M3
        s = dict(A=area / 100.0, x=p["x"], y=p["y"], Ix=p["Ix"] / 1e4, Iy=p["Iy"] / 1e4, J=p["J"] / 1e4,
                 leg_v=leg, leg_h=leg, rz=math.sqrt(p["Iz"] / area) / 10.0, bt=bt, W=weight, K=k, t=t)
        s["Rx"] = math.sqrt(p["Ix"] / area) / 10.0
        s["Sx"] = p["Ix"] / (leg - p["y"]) / 1e3
    else:
        weight = area / 144.0 * STEEL_LB_FT3
        s = dict(A=area, x=p["x"], y=p["y"], Ix=p["Ix"], Iy=p["Iy"], J=p["J"], leg_v=leg, leg_h=leg,
                 rz=math.sqrt(p["Iz"] / area), bt=bt, W=weight, K=k, t=t)
        s["Rx"] = math.sqrt(p["Ix"] / area)
        s["Sx"] = p["Ix"] / (leg - p["y"])
    s["avail"] = 2
    return s


def single_row_from(code, desc, s, metric):
    row = Row(code, desc, metric)
    c = row.common
    c["Weight"], c["Area"], c["K"] = s["W"], s["A"], s["K"]
    c["X"], c["Y"] = s["x"], s["y"]
    c["Ix"], c["Iy"], c["J"] = s["Ix"], s["Iy"], s["J"]
    c["Rx"], c["Ry"] = s["Rx"], s["Rx"]
    c["Sx"], c["Sy"] = s["Sx"], s["Sx"]
    c["WW"] = s["leg_v"]
    row.extra = [s["leg_v"], s["leg_h"], s["t"], s["rz"], s["bt"]]
    row.avail = s["avail"]
    return row


# Welded angles: two plates welded at the heel, sharp corner.
WELDED_LEGS = [16, 14, 12, 11, 10, 9, 8]
WELDED_THICKNESSES = [1.25, 1.125, 1.0, 0.875, 0.75, 0.625]


def welded_rows():
    rows = []
    for leg in WELDED_LEGS:
        for t in WELDED_THICKNESSES:
            # Two plates meet at the heel: the flat width of a leg is what stands
            # beyond the other plate's thickness.
            s = sharp_angle_single(leg, t, False, t)
            rows.append(single_row_from("SW", "WL%dx%dx%s" % (leg, leg, inch_text(t)), s, False))
    return rows


def cruciform_rows(equal):
    rows = []
    for a in equal:
        s = a.single
        if not 4.0 <= s["leg_v"] <= 8.0:
            continue
        d = cruciform(s, GAP_IN)
        row = Row("4L", "4" + a.desc)
        c = row.common
        c["Weight"] = 4 * s["W"]
        c["Area"] = d["A"]
        c["K"] = s["K"]
        for k in ("X", "Y", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy"):
            c[k] = d[k]
        c["WW"] = 2 * s["leg_v"] + GAP_IN
        row.extra = [s["leg_v"], s["leg_h"], s["t"], s["rz"], s["bt"]]
        row.avail = s["avail"]
        rows.append(row)
    return rows


def rolled_rows(aisc, kind, code):
    rows = []
    for r in aisc:
        if r["Type"] != kind:
            continue
        row = Row(code, aisc_desc(r["AISC_Manual_Label"]))
        common_from_aisc(row, r)
        c = row.common
        d, bf, tf, tw = num(r["d"]), num(r["bf"]), num(r["tf"]), num(r["tw"])
        if code in ("CH", "MC"):
            c["X"], c["Y"] = num(r["x"]), d / 2
            row.extra = [d, bf, tf, tw, num(r["eo"])]
        elif code in ("WT", "MT", "ST"):
            c["X"], c["Y"] = bf / 2, num(r["y"])
            row.extra = [d, bf, tf, tw, 0.0]
        else:
            c["X"], c["Y"] = bf / 2, d / 2
            row.extra = [d, bf, tf, tw, 0.0]
        c["WW"] = max(bf, d)
        rows.append(row)
    return rows


def pipe_rows(aisc):
    rows = []
    for r in aisc:
        if r["Type"] != "PIPE":
            continue
        row = Row("PP", r["AISC_Manual_Label"])
        common_from_aisc(row, r)
        od, t = num(r["OD"]), num(r["tdes"])
        c = row.common
        c["X"] = c["Y"] = od / 2
        c["WW"] = od
        row.extra = [t, od, 0.0, 0.0, 0.0]
        rows.append(row)
    return rows


def hss_rows(aisc):
    square, rect, round_ = [], [], []
    for r in aisc:
        if r["Type"] != "HSS":
            continue
        desc = aisc_desc(r["AISC_Manual_Label"])
        t = num(r["tdes"])
        od = num(r["OD"])
        if od > 0:
            row = Row("RD", desc)
            h = w = od
            target = round_
        else:
            h, w = num(r["Ht"]), num(r["B"])
            if h == w:
                row, target = Row("TS", desc), square
            else:
                row, target = Row("TR", desc), rect
        common_from_aisc(row, r)
        c = row.common
        c["X"], c["Y"] = w / 2, h / 2
        c["WW"] = max(h, w)
        row.extra = [t, h, w, 0.0, 0.0]
        target.append(row)
    return square, rect, round_


# Guy strands: nominal diameter (inches), wires, minimum breaking strength (lbf).
GUY_STRANDS = [
    ("EHS", "3/16", 7, 3990), ("EHS", "1/4", 7, 6650), ("EHS", "5/16", 7, 11200),
    ("EHS", "3/8", 7, 15400), ("EHS", "7/16", 7, 20800), ("EHS", "1/2", 7, 26900),
    ("EHS", "9/16", 7, 35000), ("EHS", "5/8", 7, 42400), ("EHS", "3/4", 19, 58300),
    ("EHS", "7/8", 19, 79700), ("EHS", "1", 19, 104500),
    ("HS", "1/4", 7, 4750), ("HS", "5/16", 7, 8000), ("HS", "3/8", 7, 10800),
    ("HS", "7/16", 7, 14500), ("HS", "1/2", 7, 18800), ("HS", "9/16", 7, 24500),
    ("HS", "5/8", 7, 29600),
]


def frac_value(text):
    if "/" in text:
        n, d = text.split("/")
        return int(n) / int(d)
    return float(text)


def guy_rows():
    rows = []
    for grade, dia_text, wires, rbs in GUY_STRANDS:
        dia = frac_value(dia_text)
        wire = dia / 3.0 if wires == 7 else dia / 5.0
        area = wires * math.pi * wire ** 2 / 4
        inertia = wires * math.pi * wire ** 4 / 64
        row = Row("GY", "%s %s" % (dia_text, grade))
        c = row.common
        c["Weight"] = area / 144.0 * STEEL_LB_FT3
        c["Area"] = area
        c["X"] = c["Y"] = dia / 2
        c["Ix"] = c["Iy"] = inertia
        c["J"] = 2 * inertia
        c["Rx"] = c["Ry"] = math.sqrt(inertia / area)
        c["Sx"] = c["Sy"] = inertia / (dia / 2)
        c["WW"] = dia
        row.extra = [rbs / 1000.0, dia, 0.0, 0.0, 0.0]
        rows.append(row)
    return rows


DUMMY_AREAS = [0.010, 0.100, 0.500, 1.000, 5.000, 10.000]


def dummy_rows():
    rows = []
    for a in DUMMY_AREAS:
        row = Row("DM", "Dummy - Area = %.3f" % a)
        d = math.sqrt(4 * a / math.pi)
        i = math.pi * d ** 4 / 64
        c = row.common
        c["Area"] = a
        c["X"] = c["Y"] = d / 2
        c["Ix"] = c["Iy"] = i
        c["J"] = 2 * i
        c["Rx"] = c["Ry"] = d / 4
        c["Sx"] = c["Sy"] = i / (d / 2)
        row.avail = 0
        rows.append(row)
    return rows


# Metric equal angles (leg, thickness in mm), largest first.
METRIC_ANGLES = [
    (250, [35, 28, 25, 22, 20]),
    (200, [28, 26, 24, 22, 20, 18, 16]),
    (180, [20, 18, 16]),
    (160, [19, 17, 15]),
    (150, [18, 16, 15, 14, 12, 10]),
    (140, [15, 13]),
    (130, [16, 14, 12]),
    (120, [15, 13, 12, 11, 10]),
    (110, [12, 10]),
    (100, [16, 14, 12, 10, 8, 7]),
    (90, [11, 10, 9, 8, 7, 6]),
    (80, [14, 12, 10, 8, 7, 6]),
    (75, [12, 10, 8, 7, 6]),
    (70, [11, 9, 8, 7, 6, 5]),
    (65, [11, 9, 8, 7]),
    (60, [10, 8, 7, 6, 5]),
    (55, [10, 8, 6, 5]),
    (50, [9, 8, 7, 6, 5, 4, 3]),
    (45, [6, 5, 4.5, 4, 3]),
    (40, [6, 5, 4, 3]),
    (35, [5, 4, 3]),
]


def metric_root_radius(leg_mm, t_mm, equal):
    """Root radius (mm) of a metric angle: the fillet, kdes - t, of the rolled AISC
    equal angle nearest in leg width and then in thickness, to the whole mm."""
    leg_in, t_in = leg_mm / 25.4, t_mm / 25.4
    leg = min(sorted({a.single["leg_v"] for a in equal}), key=lambda b: abs(b - leg_in))
    same = [a.single for a in equal if a.single["leg_v"] == leg]
    near = min(same, key=lambda a: (abs(a["t"] - t_in), a["t"]))
    return round((near["K"] - near["t"]) * 25.4)


def metric_rows(equal):
    singles, doubles = [], []
    for leg, ts in METRIC_ANGLES:
        for t in ts:
            s = sharp_angle_single(leg, t, True, t + metric_root_radius(leg, t, equal))
            name = "L%dx%dx%s" % (leg, leg, mm_text(t))
            singles.append(single_row_from("SE", name, s, True))
            doubles.append(double_angle_row("DE", "2" + name, s, True, True))
    return singles, doubles


def number(rows, first):
    for i, row in enumerate(rows):
        row.sec = first + i


def build(aisc_path):
    aisc = load_aisc(aisc_path)
    dummy = dummy_rows()
    welded = welded_rows()
    se, su = single_angle_rows(aisc)
    cross = cruciform_rows(se)
    de, dl, ds = double_angle_rows(se, su)
    w = rolled_rows(aisc, "W", "WF")
    m = rolled_rows(aisc, "M", "M")
    s = rolled_rows(aisc, "S", "S")
    hp = rolled_rows(aisc, "HP", "HP")
    ch = rolled_rows(aisc, "C", "CH")
    mc = rolled_rows(aisc, "MC", "MC")
    wt = rolled_rows(aisc, "WT", "WT")
    mt = rolled_rows(aisc, "MT", "MT")
    st = rolled_rows(aisc, "ST", "ST")
    pp = pipe_rows(aisc)
    ts, tr, rd = hss_rows(aisc)
    gy = guy_rows()
    mse, mde = metric_rows(se)

    number(dummy, 1)
    number(welded, 100)
    number(cross, 200)
    # The equal angles are numbered so that L8x8x1-1/8 keeps the number 2000.
    anchor = [r.desc for r in se].index("L8x8x1-1/8")
    number(se, 2000 - anchor)
    number(su, 2200)
    number(de, 3000)
    number(dl, 3200)
    number(ds, 3400)
    number(ch, 5000)
    number(mc, 5100)
    number(pp, 6000)
    number(ts, 7000)
    number(tr, 7500)
    number(gy, 9000)
    number(mse, 15000)
    number(mde, 16162 - len(mde) + 1)

    groups = [
        ("DUMMY", DUMMY_TITLES, [dummy], []),
        ("WELDED", ANGLE_TITLES, [welded], []),
        ("CRUCIFORM", ANGLE_TITLES, [cross],
         ["/ Four angles, heels at the centre, legs back to back with 3/8 inch spacing"]),
        ("SINGLE ANGLE", ANGLE_TITLES, [se, su], []),
        ("DOUBLE ANGLE", ANGLE_TITLES, [de, dl, ds],
         ["/ Double angle properties assume 3/8 inch spacing between the two angles"]),
        ("W-SHAPES", W_TITLES, [w, m, s, hp], []),
        ("C SHAPES", C_TITLES, [ch, mc], []),
        ("T SHAPES", W_TITLES, [wt, mt, st], []),
        ("PIPES", PIPE_TITLES, [pp], []),
        ("HSS", HSS_TITLES, [ts, tr, rd], []),
        ("GUY", GUY_TITLES, [gy], ["/ RBS in kips; strand diameter in inches"]),
        ("METRIC SINGLE ANGLES", ANGLE_TITLES, [mse],
         ["/ Metric rows: kg/m, cm2, mm, cm4, cm, cm3 (converted when read)"]),
        ("METRIC DOUBLE ANGLES", ANGLE_TITLES, [mde],
         ["/ Metric rows: kg/m, cm2, mm, cm4, cm, cm3 (converted when read)",
          "/ Double angle properties assume 3/8 inch (9.525 mm) spacing between the two angles"]),
    ]

    lines = ["QUARB SECTION DATABASE", '/ Lines with a "/" in column 1 are ignored']
    seen = set()
    ids = set()
    for name, titles, parts, notes in groups:
        lines.append("/ BEGIN SECTION - " + name)
        lines.extend(notes)
        lines.append(title_line(titles))
        for part in parts:
            for row in part:
                if row.desc in seen:
                    raise ValueError("repeated description " + row.desc)
                seen.add(row.desc)
                if row.sec:
                    if row.sec in ids or row.sec > 65535:
                        raise ValueError("bad section number %d" % row.sec)
                    ids.add(row.sec)
                lines.append(row.text())
        lines.append("/ END SECTION")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--aisc", default=None, help="the AISC shapes table (CSV)")
    ap.add_argument("--out", default=DEFAULT_OUT)
    ap.add_argument("--check", action="store_true", help="compare with the committed file instead of writing")
    ap.add_argument("--counts", action="store_true", help="print the number of rows per code")
    args = ap.parse_args()
    aisc = args.aisc or default_aisc()
    if not os.path.exists(aisc):
        print("AISC shapes table not found: " + aisc, file=sys.stderr)
        return 2
    data = build(aisc)
    if args.counts:
        counts = {}
        for line in data.decode("ascii").split("\r\n"):
            if line and not line.startswith("/") and not line.startswith("QUARB"):
                key = line[47:50].strip() + line[50:55].strip()
                counts[key] = counts.get(key, 0) + 1
        for k, v in counts.items():
            print("%-4s %d" % (k, v))
        print("total %d, bytes %d" % (sum(counts.values()), len(data)))
    if args.check:
        try:
            with open(args.out, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        print("up to date" if same else "differs: run tools/gen_sections.py")
        return 0 if same else 1
    if not args.counts:
        with open(args.out, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
