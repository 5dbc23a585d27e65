#!/usr/bin/env python3
"""Writes resources/324_limit_curves.txt, the embedded limit curves.

Sixty curves of normalised load (fraction of the member's capacity, compression
negative) against normalised displacement (0.05 is the elastic limit). The
formulas and every authored value are documented in
docs/reference-data-curves.md. Running it again gives the same bytes.
"""
import os

ELASTIC = 0.05  # normalised displacement at which the capacity is reached

# Curves given as they are (load, displacement).
CURVE_1 = [(-0.100, -1.000), (-0.110, -0.930), (-0.200, -0.370), (-0.500, -0.130),
           (-1.000, -0.050), (0.0, 0.0), (1.000, 0.050), (1.000, 1.000)]
CURVE_30 = [(-1.000, -1.080), (-1.000, -0.050), (0.0, 0.0), (1.000, 0.050), (1.000, 1.000)]
CURVE_60 = [(-1, -1.38), (-1, -0.35), (-0.6, -0.08), (0, 0), (1, 0.05), (1, 1)]

# Curves 2 to 29: post-buckling unloading, 4 steepness values x 7 residual floors.
STEEPNESS = [0.25, 0.5, 1.0, 2.0]
RESIDUAL = [0.00, 0.05, 0.10, 0.15, 0.20, 0.25, 0.30]
UNLOAD_DISPLACEMENTS = [1.000, 0.930, 0.370, 0.130, 0.050]

# Curves 31 to 59: Ramberg-Osgood load-shortening up to the capacity, then a plateau.
RO_EXPONENT = 3.5
RO_LOADS = [0.9, 0.8, 0.6, 0.4]
PLATEAU_LENGTH = 1.03


def fixed3(v):
    text = "%.3f" % v
    return "0.000" if text == "-0.000" else text


def shortest(v):
    v = round(v, 4)
    if v == 0:
        return "0"
    text = ("%.4f" % v).rstrip("0").rstrip(".")
    return text


def unloading_curve(c, r):
    points = []
    for d in UNLOAD_DISPLACEMENTS:
        m = d / ELASTIC
        p = r + (1.0 - r) / (1.0 + c * (m - 1.0))
        points.append((-round(p, 3), -d))
    points += [(0.0, 0.0), (1.0, ELASTIC), (1.0, 1.0)]
    return points


def ramberg_osgood_curve(alpha):
    peak = ELASTIC * (1.0 + alpha)
    points = [(-1.0, -(peak + PLATEAU_LENGTH)), (-1.0, -peak)]
    for p in RO_LOADS:
        points.append((-p, -ELASTIC * (p + alpha * p ** RO_EXPONENT)))
    points += [(0.0, 0.0), (1.0, ELASTIC), (1.0, 1.0)]
    return points


def curves():
    out = [(1, CURVE_1, fixed3)]
    for k in range(28):
        out.append((2 + k, unloading_curve(STEEPNESS[k // 7], RESIDUAL[k % 7]), fixed3))
    out.append((30, CURVE_30, fixed3))
    for i in range(1, 30):
        out.append((30 + i, ramberg_osgood_curve(0.2 * i), shortest))
    out.append((60, CURVE_60, shortest))
    return out


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    lines = ["Quarb Limit Curve Data", "//Load,Displacement", "BEGIN SECTION - Limit Curve Data"]
    for number, points, fmt in curves():
        lines.append("Curve %d" % number)
        for load, disp in points:
            lines.append("%s,%s" % (fmt(load), fmt(disp)))
    lines.append("END SECTION - Limit Curve Data")
    with open(os.path.join(root, "resources", "324_limit_curves.txt"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
