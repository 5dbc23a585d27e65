#!/usr/bin/env python3
"""Writes resources/326_leg_patterns.txt, the embedded leg patterns.

Six patterns; for n brace points (k = 1..n) joints divide the lines from the
top points to the support at the ratios k/(n+1). The member layout of each
pattern is documented in docs/reference-data-curves.md. Running it again
gives the same bytes.
"""
import os

HEADER = [
    "QUARB 9 Leg pattern data",
    "/",
    "/  Reference points: 1 = top of leg, 2 = top right diagonal, 3 = top left diagonal, 4 = support",
    "/  Joint = Label, From, To, Ratio",
    "/  Member = Label, From, To, Face, kz, kx",
    "/          Face = L for left face, R for right face, or D for diagonal face",
    "/          kz = X for Xbrace, 2 for kz = 2, or blank for kz = 1",
    "/          kx = blank indicates kx = 1, otherwise 2 for kx = 2, etc",
    "/          For kz = X, the first two members must have the same label and must cross",
    "/ Brace points must go from 0 to 20",
    "/",
]


def leg_ratio(k, n):
    # Up to nine decimals, trailing zeros dropped: 0.5, 0.333333333, 0.047619048.
    return ("%.9f" % (k / (n + 1))).rstrip("0").rstrip(".")


def diagonal_ratio(k, n):
    return "%.7f" % (k / (n + 1))


def joint(label, a, b, ratio):
    return "  Joint = %s, %s, %s, %s" % (label, a, b, ratio)


def member(label, a, b, face, kz="", kx=""):
    fields = [label, a, b, face]
    if kz or kx:
        fields.append(kz)
    if kx:
        fields.append(kx)
    return "  Member = " + ", ".join(fields)


def leg_joint_label(i):
    return "1" if i == 1 else "L%d" % i


def leg_a(n):
    lines = []
    for k in range(1, n + 1):
        r = leg_ratio(k, n)
        lines += [joint("L%d" % (k + 1), 1, 4, r), joint("D%dR" % (k + 1), 2, 4, r),
                  joint("D%dL" % (k + 1), 3, 4, r)]
    by_face = {}
    for f in "RL":
        by_face[f] = []
        for i in range(1, n + 1):
            by_face[f].append(member("L%d" % (2 * i - 1), leg_joint_label(i), "D%d%s" % (i + 1, f), f))
            by_face[f].append(member("L%d" % (2 * i), "L%d" % (i + 1), "D%d%s" % (i + 1, f), f))
    if n == 20:
        # This definition lists every left-face line before the right-face lines.
        lines += by_face["L"] + by_face["R"]
    else:
        for a, b in zip(by_face["R"], by_face["L"]):
            lines += [a, b]
    return lines


def leg_b(n):
    lines = []
    for k in range(1, n + 1):
        r = leg_ratio(k, n)
        lines += [joint("L%d" % (k + 1), 1, 4, r), joint("D%dR" % (k + 1), 2, 4, r),
                  joint("D%dL" % (k + 1), 3, 4, r)]
    if n == 0:
        return lines
    lines += [joint("L2R", "L2", "D2R", "0.5"), joint("L2L", "L2", "D2L", "0.5")]
    groups = [
        lambda f: [member("L1", "1", "L2" + f, f)],
        lambda f: [member("L2", "L2", "L2" + f, f), member("L2", "D2" + f, "L2" + f, f)],
    ]
    if n >= 2:
        groups += [
            lambda f: [member("L3A", "L3", "L2" + f, f)],
            lambda f: [member("L3B", "L2" + f, "D3" + f, f)],
            lambda f: [member("L4", "L3", "D3" + f, f)],
        ]
        for i in range(3, n + 1):
            groups.append(lambda f, i=i: [member("L%d" % (2 * i - 1), "L%d" % i, "D%d%s" % (i + 1, f), f)])
            groups.append(lambda f, i=i: [member("L%d" % (2 * i), "L%d" % (i + 1), "D%d%s" % (i + 1, f), f)])
    for g in groups:
        lines += g("R") + g("L")
    return lines


def diagonal_joints(n):
    lines = []
    for k in range(1, n + 1):
        r = diagonal_ratio(k, n)
        lines += [joint("D%dR" % (k + 1), 2, 4, r), joint("D%dL" % (k + 1), 3, 4, r)]
    return lines


def diagonal_x_pairs(n):
    lines = []
    for i in range(2, n + 1):
        lines += [member("D%d" % i, "D%dR" % i, "D%dL" % (i + 1), "D", "X"),
                  member("D%d" % i, "D%dL" % i, "D%dR" % (i + 1), "D", "X")]
    lines.append(member("D%d" % (n + 1), "D%dR" % (n + 1), "D%dL" % (n + 1), "D"))
    return lines


def diagonal_a(n, diaphragm):
    if n == 0:
        return [member("D0", "2", "3", "D")] if diaphragm else []
    lines = diagonal_joints(n) + [joint("D0", 3, 2, "0.50")]
    if diaphragm:
        lines += [member("D0", "3", "D0", "D", "", "2"), member("D0", "2", "D0", "D", "", "2")]
    lines += [member("D1", "D2R", "D0", "D"), member("D1", "D2L", "D0", "D")]
    return lines + diagonal_x_pairs(n)


def diagonal_b(n, diaphragm):
    if n == 0:
        return [member("D0", "2", "3", "D")] if diaphragm else []
    lines = diagonal_joints(n)
    if diaphragm:
        lines.append(member("D0", "2", "3", "D"))
    lines += [member("D1", "D2R", "3", "D", "X"), member("D1", "D2L", "2", "D", "X")]
    return lines + diagonal_x_pairs(n)


PATTERNS = [
    ("Leg A", 20, leg_a),
    ("Leg B", 16, leg_b),
    ("Diagonal A With Diaphragm", 20, lambda n: diagonal_a(n, True)),
    ("Diagonal A Without Diaphragm", 20, lambda n: diagonal_a(n, False)),
    ("Diagonal B With Diaphragm", 20, lambda n: diagonal_b(n, True)),
    ("Diagonal B Without Diaphragm", 20, lambda n: diagonal_b(n, False)),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    lines = list(HEADER)
    for name, most, make in PATTERNS:
        lines.append("Pattern = %s" % name)
        for n in range(0, most + 1):
            lines.append("Brace Points = %d" % n)
            lines += make(n)
        lines.append("/")
    lines.append("END LEG PATTERN DATA")
    with open(os.path.join(root, "resources", "326_leg_patterns.txt"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
