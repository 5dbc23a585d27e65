#!/usr/bin/env python3
"""Writes resources/drq/318_drq_configuration.txt, DRQ's embedded load configuration.

Four sections in fixed columns (docs/drq-configuration.md gives the source or
rule of every value):
  Wire Data                      the wire catalogue of the wire picker
  Wire Load Definition           the load parameters of each wire load
  Analysis Load Case Definition  wind velocity and direction of each load case
  Load Case Definition           which load cases and wire loads a structure gets

Conductor diameters and weights come from their stranding (wire counts and
area), ground strands from their wire gauges, by the closed formulas below.
Lines end with CR LF; running it again gives the same bytes. With --check it
writes nothing and fails when the committed file differs.
"""
import math
import os
import sys

# ---------------------------------------------------------------- wire data
LB_PER_IN3_PER_G_PER_CM3 = 0.0361273
ALUMINUM_DENSITY = 2.703  # g/cm3, aluminium 1350
STEEL_DENSITY = 7.78      # g/cm3, galvanized steel core wire
ALUMOWELD_DENSITY = 6.59  # g/cm3, aluminium-clad steel
ALUMINUM_LAY_RATIO = 14.0
STEEL_LAY_RATIO = 25.0


def lay_factor(ratio):
    """Length of a helical wire per length of conductor, lay length = ratio x layer diameter."""
    return math.sqrt(1.0 + (math.pi / ratio) ** 2)


def wire_weight(count, diameter, density, factor):
    """Pounds per foot of `count` wires of `diameter` inches."""
    return count * math.pi / 4.0 * diameter * diameter * 12.0 * density * LB_PER_IN3_PER_G_PER_CM3 * factor


# Stranding: (steel/aluminium wire diameter ratio, steel core diameter in steel
# wires, aluminium layers).
ACSR_STRANDING = {
    (6, 1): (1.0, 1, 1), (12, 7): (1.0, 3, 1), (18, 1): (1.0, 1, 2), (24, 7): (2 / 3, 3, 2),
    (26, 7): (7 / 9, 3, 2), (30, 7): (1.0, 3, 2), (30, 19): (0.6, 5, 2), (36, 1): (1.0, 1, 3),
    (45, 7): (2 / 3, 3, 3), (54, 7): (1.0, 3, 3), (54, 19): (0.6, 5, 3), (72, 7): (2 / 3, 3, 4),
    (84, 19): (0.6, 5, 4),
}

ACSR = [  # name, kcmil, aluminium wires, steel wires
    ("Turkey", 26.24, 6, 1), ("Swan", 41.74, 6, 1), ("Sparrow", 66.36, 6, 1), ("Robin", 83.69, 6, 1),
    ("Raven", 105.6, 6, 1), ("Quail", 133.1, 6, 1), ("Pigeon", 167.8, 6, 1), ("Penguin", 211.6, 6, 1),
    ("Petrel", 101.8, 12, 7), ("Minorca", 110.8, 12, 7), ("Leghorn", 134.6, 12, 7), ("Guinea", 159.0, 12, 7),
    ("Dotterel", 176.9, 12, 7), ("Dorking", 190.8, 12, 7), ("Cochin", 211.3, 12, 7),
    ("Waxwing", 266.8, 18, 1), ("Partridge", 266.8, 26, 7), ("Ostrich", 300.0, 26, 7), ("Merlin", 336.4, 18, 1),
    ("Linnet", 336.4, 26, 7), ("Oriole", 336.4, 30, 7), ("Chickadee", 397.5, 18, 1), ("Brant", 397.5, 24, 7),
    ("Ibis", 397.5, 26, 7), ("Lark", 397.5, 30, 7), ("Pelican", 477.0, 18, 1), ("Flicker", 477.0, 24, 7),
    ("Hawk", 477.0, 26, 7), ("Hen", 477.0, 30, 7), ("Osprey", 556.5, 18, 1), ("Parakeet", 556.5, 24, 7),
    ("Dove", 556.5, 26, 7), ("Eagle", 556.5, 30, 7), ("Peacock", 605.0, 24, 7), ("Squab", 605.0, 26, 7),
    ("Wood Duck", 605.0, 30, 7), ("Teal", 605.0, 30, 19), ("Kingbird", 636.0, 18, 1), ("Swift", 636.0, 36, 1),
    ("Rook", 636.0, 24, 7), ("Grosbeak", 636.0, 26, 7), ("Scoter", 636.0, 30, 7), ("Egret", 636.0, 30, 19),
    ("Flamingo", 666.6, 24, 7), ("Gannet", 666.6, 26, 7), ("Stilt", 715.5, 24, 7), ("Starling", 715.5, 26, 7),
    ("Redwing", 715.5, 30, 19), ("Tern", 795.0, 45, 7), ("Cuckoo", 795.0, 24, 7), ("Condor", 795.0, 54, 7),
    ("Drake", 795.0, 26, 7), ("Mallard", 795.0, 30, 19), ("Ruddy", 900.0, 45, 7), ("Canary", 900.0, 54, 7),
    ("Rail", 954.0, 45, 7), ("Catbird", 954.0, 36, 1), ("Cardinal", 954.0, 54, 7), ("Ortolan", 1033.5, 45, 7),
    ("Curlew", 1033.5, 54, 7), ("Bluejay", 1113.0, 45, 7), ("Finch", 1113.0, 54, 19), ("Bunting", 1192.5, 45, 7),
    ("Grackle", 1192.5, 54, 19), ("Bittern", 1272.0, 45, 7), ("Pheasant", 1272.0, 54, 19),
    ("Dipper", 1351.5, 45, 7), ("Martin", 1351.5, 54, 19), ("Bobolink", 1431.0, 45, 7), ("Plover", 1431.0, 54, 19),
    ("Nuthatch", 1510.5, 45, 7), ("Parrot", 1510.5, 54, 19), ("Lapwing", 1590.0, 45, 7), ("Falcon", 1590.0, 54, 19),
    ("Chukar", 1780.0, 84, 19), ("Bluebird", 2156.0, 84, 19), ("Kiwi", 2167.0, 72, 7),
]

AAC = [  # name, kcmil, wires
    ("Rose", 41.74, 7), ("Iris", 52.62, 7), ("Pansy", 66.36, 7), ("Poppy", 105.6, 7), ("Aster", 133.1, 7),
    ("Phlox", 167.8, 7), ("Oxlip", 211.6, 7), ("Daisy", 266.8, 7), ("Laurel", 266.8, 19), ("Tulip", 336.4, 19),
    ("Canna", 397.5, 19), ("Cosmos", 477.0, 19), ("Syringa", 477.0, 37), ("Dahlia", 556.5, 19),
    ("Mistletoe", 556.5, 37), ("Orchid", 636.0, 37), ("Violet", 715.5, 37), ("Arbutus", 795.0, 37),
    ("Magnolia", 954.0, 37), ("Goldenrod", 954.0, 61), ("Bluebell", 1033.5, 37),
]

# Layers of an all-aluminium stranding: 7 wires one layer over the centre wire,
# 19 two, 37 three, 61 four.
AAC_LAYERS = {7: 1, 19: 2, 37: 3, 61: 4}

EHS = [("1/4 EHS", 0.080), ("5/16 EHS", 0.109), ("3/8 EHS", 0.120), ("7/16 EHS", 0.145), ("1/2 EHS", 0.165)]
AWG_DIAMETER = {5: 0.1819, 6: 0.1620, 7: 0.1443, 8: 0.1285, 9: 0.1144, 10: 0.1019}
ALUMOWELD = [(7, 10), (7, 9), (7, 8), (7, 7), (7, 6), (7, 5), (19, 10), (19, 9), (19, 8)]

# Fibres: authored values (no stranding formula describes an optical cable).
FIBERS = [
    ("ADSS24CC4", 0.524, 0.1120), ("ADSS48CC5", 0.598, 0.1440), ("ADSS72CC6", 0.673, 0.1850),
    ("ADSS96CC6", 0.709, 0.2070), ("ADSS144CC7", 0.803, 0.2590), ("OPGW 24F", 0.528, 0.3890),
    ("OPGW 36F", 0.567, 0.4310), ("OPGW 48F", 0.606, 0.4860), ("OPGW 72F", 0.646, 0.5540),
    ("OPGW 96F", 0.697, 0.6220),
]

COMMON = {
    "Penguin ACSR", "Linnet ACSR", "Ibis ACSR", "Hawk ACSR", "Dove ACSR", "Grosbeak ACSR", "Drake ACSR",
    "Rail ACSR", "Cardinal ACSR", "Bluejay ACSR", "Bittern ACSR", "Falcon ACSR", "Chukar ACSR", "Arbutus AAC",
    "3/8 EHS", "7/16 EHS", "7#8 Alumoweld", "ADSS72CC6", "OPGW 48F",
}


def acsr_row(name, kcmil, aluminum, steel):
    ratio, core, layers = ACSR_STRANDING[(aluminum, steel)]
    da = round(math.sqrt(kcmil * 1000.0 / aluminum) / 1000.0, 4)
    ds = round(da * ratio, 4)
    diameter = core * ds + 2 * layers * da
    steel_factor = (1.0 + (steel - 1) * lay_factor(STEEL_LAY_RATIO)) / steel
    weight = (wire_weight(aluminum, da, ALUMINUM_DENSITY, lay_factor(ALUMINUM_LAY_RATIO))
              + wire_weight(steel, ds, STEEL_DENSITY, steel_factor))
    return name + " ACSR", diameter, weight


def stranded_row(name, count, wire, density, layers):
    """A strand of equal wires: a straight centre wire and `layers` helical layers."""
    diameter = (2 * layers + 1) * wire
    factor = (1.0 + (count - 1) * lay_factor(ALUMINUM_LAY_RATIO)) / count
    return name, diameter, wire_weight(count, wire, density, factor)


def wire_data():
    rows = []
    for name, kcmil, al, st in ACSR:
        rows.append(("Conductor",) + acsr_row(name, kcmil, al, st))
    for name, kcmil, count in AAC:
        wire = round(math.sqrt(kcmil * 1000.0 / count) / 1000.0, 4)
        rows.append(("Conductor",) + stranded_row(name + " AAC", count, wire, ALUMINUM_DENSITY, AAC_LAYERS[count]))
    for name, wire in EHS:
        rows.append(("Ground Wire",) + stranded_row(name, 7, wire, STEEL_DENSITY, 1))
    for count, gauge in ALUMOWELD:
        rows.append(("Ground Wire",) + stranded_row("%d#%d Alumoweld" % (count, gauge), count, AWG_DIAMETER[gauge],
                                                    ALUMOWELD_DENSITY, 1 if count == 7 else 2))
    for name, diameter, weight in FIBERS:
        rows.append(("Fiber", name, diameter, weight))
    lines = []
    for kind, name, diameter, weight in rows:
        line = "%-14s%-25s%10s%10s" % (kind, name, "%.3f" % diameter, "%.4f" % weight)
        if name in COMMON:
            line += " " * 10 + "X"
        lines.append(line)
    return lines


# ------------------------------------------------------- wire load definitions
def pressure(velocity):
    """Wind pressure on a wire, psf: 0.00256 V^2 (V in mph)."""
    return round(0.00256 * velocity * velocity, 3)


ZONES = [("1/2", 0.5), ("3/4", 0.75), ("1", 1.0)]
RIME_CASE = {"1/2": "2R-4-0In", "3/4": "3R-4-0In", "1": "4R-4-0In"}
GLAZE_CASE = {"1/2": "1-8-0In", "3/4": "1.5-8-0In", "1": "2-8-0In"}
RIME_DENSITY = 15.0
GLAZE_DENSITY = 57.0
# Longitudinal load of unbalanced ice per subconductor, kips, for the 3/4" zone;
# other zones in proportion to the zone.
UNBALANCED_X = {"C": 13.0, "G": 6.5, "F": 6.5}


def wire_load(label, press=0.0, ice=0.0, density=0.0, span=1.0, impact=1.0, v=1.0, t=1.0, l=1.0, slope=0.0,
              cross=(1.25, 1.25, 1.00), case="None", x=0.0):
    def num(value, width):
        text = ("%.4f" % value).rstrip("0").rstrip(".")
        return "%*s" % (width, text)
    def opt(value, width):
        return " " * width if value == 0.0 else num(value, width)
    line = "%-25s" % label + opt(x, 5) + opt(0.0, 5) + opt(0.0, 5)
    line += num(press, 10) + num(ice, 10) + num(density, 10) + num(span, 10) + num(impact, 10)
    line += num(v, 10) + num(t, 10) + num(l, 10) + num(slope, 10)
    line += "".join("%10s" % ("%.2f" % c) for c in cross)
    line += "%-15s" % case + "%-15s" % case
    return line


def wire_load_definitions():
    rows = []
    for speed in (100, 95, 90, 85):
        for angle in (90, 60):
            rows.append(wire_load("Ext Wind %d - %d mph" % (angle, speed), press=pressure(speed), span=0.7,
                                  case="0-25-0In"))
    # Listed in the order of the labels: per zone rime then glaze.
    for zone, z in ZONES:
        rows.append(wire_load('Ext Rime %s" ice zone' % zone, press=round(pressure(40.0), 1), ice=4 * z,
                              density=RIME_DENSITY, case=RIME_CASE[zone]))
        rows.append(wire_load('Ext Glaze %s" ice zone' % zone, press=round(pressure(56.6), 1), ice=2 * z,
                              density=GLAZE_DENSITY, case=GLAZE_CASE[zone]))
    rows.append(wire_load("Suspension Construction", span=0.0, impact=0.0, v=1.5, t=0.0, l=0.0, slope=4.0,
                          cross=(1.0, 1.0, 1.0), case="0-0-30In"))
    rows.append(wire_load("Deadend Construction", span=0.0, impact=0.0, v=1.5, t=0.0, l=0.0, slope=2.0,
                          cross=(1.0, 1.0, 1.0), case="0-0-30In"))
    rows.append(wire_load("NESC", press=4.1, ice=0.25, density=GLAZE_DENSITY, v=1.5, t=2.5, l=1.65,
                          cross=(1.0, 1.0, 1.0), case="0.25-8-15In"))
    rows.append(wire_load("Everyday", case="0-0-30In"))
    rows.append(wire_load("Broken Conductor 0.67", impact=0.67, case="0-0-30In"))
    rows.append(wire_load("Broken Conductor 1.33", impact=1.33, case="0-0-30In"))
    for zone, z in ZONES:
        for kind in ("G", "F", "C"):
            rows.append(wire_load('Unbalanced %s" Ice %s' % (zone, kind), ice=1.5 * z, density=GLAZE_DENSITY,
                                  x=round(UNBALANCED_X[kind] * z / 0.75, 2), case="None"))
    rows.append(wire_load("Strain DE", press=round(pressure(40.0), 1), case="0-0-30In"))
    return rows


# ------------------------------------------------- analysis load case definitions
def analysis_load_cases():
    rows = [("A1", 120, -90), ("A2", 120, -60), ("A1_95", 114, -90), ("A2_95", 114, -60),
            ("A1_90", 108, -90), ("A2_90", 108, -60), ("A1_85", 102, -90), ("A2_85", 102, -60)]
    rows += [("B1", 40, -90), ("B3", 40, -90), ("B5", 40, -90), ("B2", 56.6, -90), ("B4", 56.6, -90),
             ("B6", 56.6, -90)]
    rows += [("C", 0, -90), ("DM", 73, -90)]
    rows += [("E%d" % i, 0, -90) for i in range(1, 7)]
    rows += [("G", 0, -90), ("G1", 0, -90), ("G2", 0, -90)]
    rows += [("GF%d" % i, 0, -90) for i in range(1, 10)]
    for suffix in ("", "_95", "_90", "_85"):
        rows += [("A1D1" + suffix, 120, -90), ("A1D2" + suffix, 120, -90),
                 ("A2D1" + suffix, 120, -60), ("A2D2" + suffix, 120, -60)]
    rows += [("B%dD%d" % (b, d), 40, -90) for b in (1, 3, 5) for d in (1, 2)]
    rows += [("B%dD%d" % (b, d), 56.6, -90) for b in (2, 4, 6) for d in (1, 2)]
    rows += [("DMD1", 73, -90), ("DMD2", 73, -90), ("F1", 40, -90), ("F2", 40, -90)]
    lines = []
    for label, velocity, direction in rows:
        # Velocity right-aligned in columns 6-15, direction in 16-25; the label
        # (columns 1-7) overlaps the velocity's first columns.
        head = "%-10s" % label
        lines.append(head + "%5s" % ("%g" % velocity) + "%10s" % ("%g" % direction))
    return lines


# ------------------------------------------------------ load case definitions
KIND_COLUMNS = {"L": 5, "W": 10, "S": 15}
CIRCUIT_COLUMNS = {"1": 25, "2": 35}
CONFIG_COLUMNS = {"FDE": 45, "SDE": 50, "LS": 60, "MS": 70, "HS": 80}
ICE_COLUMNS = {"1/2": 90, "3/4": 95, "1": 100}
WIND_COLUMNS = {85: 105, 90: 110, 95: 115, 100: 120}
ALL_KINDS = "LWS"
ALL_CIRCUITS = "12"
ALL_CONFIGS = ("FDE", "SDE", "LS", "MS", "HS")
SUSPENSIONS = ("LS", "MS", "HS")
ALL_ZONES = ("1/2", "3/4", "1")
ALL_WINDS = (85, 90, 95, 100)


def load_case(kinds, circuits, configs, zones, winds, case, attachment, bol, aol, required=""):
    chars = [" "] * 122
    for k in kinds:
        chars[KIND_COLUMNS[k] - 1] = "X"
    for c in circuits:
        chars[CIRCUIT_COLUMNS[c] - 1] = "X"
    for c in configs:
        chars[CONFIG_COLUMNS[c] - 1] = "X"
    for z in zones:
        chars[ICE_COLUMNS[z] - 1] = "X"
    for w in winds:
        chars[WIND_COLUMNS[w] - 1] = "X"
    line = "".join(chars) + "%-8s" % case + " " * 5 + "%-5s" % attachment + "%-25s" % bol + "%-25s" % aol
    if required:
        line += "%10s" % required
    return line


def wind_speed_of(label):
    for suffix, speed in (("_95", 95), ("_90", 90), ("_85", 85)):
        if label.endswith(suffix):
            return speed
    return 100


def load_case_definitions():
    rows = []
    # Extreme wind.
    for label in ("A1", "A2", "A1_95", "A2_95", "A1_90", "A2_90", "A1_85", "A2_85"):
        angle = 90 if label.startswith("A1") else 60
        speed = wind_speed_of(label)
        load = "Ext Wind %d - %d mph" % (angle, speed)
        rows.append(load_case(ALL_KINDS if angle == 90 else "L", ALL_CIRCUITS, ALL_CONFIGS, ALL_ZONES, (speed,),
                              label, "ALL", load, load))
    # Extreme ice.
    for b in range(1, 7):
        zone = ALL_ZONES[(b - 1) // 2]
        load = ('Ext Rime %s" ice zone' if b % 2 else 'Ext Glaze %s" ice zone') % zone
        rows.append(load_case(ALL_KINDS, ALL_CIRCUITS, ALL_CONFIGS, (zone,), ALL_WINDS, "B%d" % b, "ALL", load, load))
    # Construction.
    rows.append(load_case(ALL_KINDS, ALL_CIRCUITS, SUSPENSIONS, ALL_ZONES, ALL_WINDS, "C", "ALL",
                          "Suspension Construction", "Suspension Construction"))
    rows.append(load_case(ALL_KINDS, ALL_CIRCUITS, ("FDE", "SDE"), ALL_ZONES, ALL_WINDS, "C", "ALL",
                          "Deadend Construction", "Deadend Construction"))
    # NESC.
    rows.append(load_case(ALL_KINDS, ALL_CIRCUITS, ALL_CONFIGS, ALL_ZONES, ALL_WINDS, "DM", "ALL", "NESC", "NESC"))
    # Broken conductor.
    for e in range(1, 7):
        circuits = ALL_CIRCUITS if e <= 3 else "2"
        case = "E%d" % e
        rows.append(load_case("L", circuits, ("LS",), ALL_ZONES, ALL_WINDS, case, "C%d" % e,
                              "Broken Conductor 0.67", "None"))
        rows.append(load_case("L", circuits, ("MS", "HS"), ALL_ZONES, ALL_WINDS, case, "C%d" % e,
                              "Broken Conductor 1.33", "None"))
        rows.append(load_case("L", circuits, SUSPENSIONS, ALL_ZONES, ALL_WINDS, case, "ALL", "Everyday", "Everyday"))
    # Unbalanced ice.
    for zone in ALL_ZONES:
        ice = lambda kind: 'Unbalanced %s" Ice %s' % (zone, kind)
        common = ("L", ALL_CIRCUITS, SUSPENSIONS, (zone,), ALL_WINDS)
        for f in range(1, 10):
            case, attachment = "GF%d" % f, "F%d" % f
            rows.append(load_case(*common, case, "ALL_C", ice("C"), ice("C"), attachment))
            rows.append(load_case(*common, case, attachment, ice("F"), "None", attachment))
            rows.append(load_case(*common, case, "ALL_G", ice("G"), ice("G"), attachment))
            rows.append(load_case(*common, case, "ALL_F", ice("F"), ice("F"), attachment))
        for g, other in (("G1", "G2"), ("G2", "G1")):
            rows.append(load_case(*common, g, "ALL_C", ice("C"), ice("C"), g))
            rows.append(load_case(*common, g, g, ice("G"), "None", g))
            rows.append(load_case(*common, g, other, ice("G"), ice("G"), g))
            rows.append(load_case(*common, g, "ALL_F", ice("F"), ice("F"), g))
    # Dead-end cases: one side loaded.
    for suffix in ("", "_95", "_90", "_85"):
        speed = wind_speed_of(suffix) if suffix else 100
        for a, angle in (("A1", 90), ("A2", 60)):
            load = "Ext Wind %d - %d mph" % (angle, speed)
            for d in (1, 2):
                rows.append(load_case(ALL_KINDS, ALL_CIRCUITS, ("FDE",), ALL_ZONES, (speed,),
                                      "%sD%d%s" % (a, d, suffix), "ALL", load if d == 1 else "None",
                                      "None" if d == 1 else load))
    for b in range(1, 7):
        zone = ALL_ZONES[(b - 1) // 2]
        load = ('Ext Rime %s" ice zone' if b % 2 else 'Ext Glaze %s" ice zone') % zone
        for d in (1, 2):
            rows.append(load_case(ALL_KINDS, ALL_CIRCUITS, ("FDE",), (zone,), ALL_WINDS, "B%dD%d" % (b, d), "ALL",
                                  load if d == 1 else "None", "None" if d == 1 else load))
    for d in (1, 2):
        rows.append(load_case(ALL_KINDS, ALL_CIRCUITS, ("FDE",), ALL_ZONES, ALL_WINDS, "DMD%d" % d, "ALL",
                              "NESC" if d == 1 else "None", "None" if d == 1 else "NESC"))
    # Strain dead end.
    rows.append(load_case("L", ALL_CIRCUITS, ("SDE",), ALL_ZONES, ALL_WINDS, "F1", "ALL", "Strain DE", "None"))
    rows.append(load_case("L", ALL_CIRCUITS, ("SDE",), ALL_ZONES, ALL_WINDS, "F2", "ALL", "None", "Strain DE"))
    return rows


# --------------------------------------------------------------------- text
PROSE = [
    "DRQ.Configuration - the load configuration of the wire-load program.",
    "Four sections, each between BEGIN SECTION - name and END SECTION - name.",
    "Inside a section, empty lines and lines starting with / are comments; every other line is",
    "a row read by fixed columns (1-based). A field is empty when the row is shorter than its last",
    "column; a mark is an X in its column. See docs/drq-configuration.md.",
    "",
]


def section(name, notes, rows):
    return ["BEGIN SECTION - " + name] + ["/ " + n for n in notes] + rows + ["END SECTION - " + name, ""]


def text():
    lines = list(PROSE)
    lines += section("Wire Data", ["Type 1-14, Wire 15-39, Diameter (in) 40-49, Unit Weight (lb/ft) 50-59, "
                                   "Common mark 70"], wire_data())
    lines += section("Wire Load Definition", [
        "Label 1-25, constant load X Y Z (kips) 26-30 31-35 36-40, wind pressure (psf) 41-50,",
        "ice thickness (in) 51-60, ice density (pcf) 61-70, span factor 71-80, impact factor 81-90,",
        "overload factors V T L 91-100 101-110 111-120, construction slope 121-130,",
        "crossing factors weight wind tension 131-140 141-150 151-160, tension case 161-175, vspan case 176-190",
    ], wire_load_definitions())
    lines += section("Analysis Load Case Definition", [
        "Quarb Load Case 1-7, velocity (mph) 6-15, wind direction (degrees) 16-25",
    ], analysis_load_cases())
    lines += section("Load Case Definition", [
        "Marks: Lattice Steel 5, Wood Pole 10, Steel Pole 15, Single 25, Double 35, Full Dead End 45,",
        "Strain Dead End 50, Light 60, Medium 70, Heavy Suspension 80, Ice Zone 1/2 90, 3/4 95, 1 100,",
        "Wind 85 105, 90 110, 95 115, 100 120. Quarb Load Case 123-130, Attachment 136-140,",
        "BOL Wire Load 141-165, AOL Wire Load 166-190, Required Attachment 191-200",
    ], load_case_definitions())
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "resources", "drq", "318_drq_configuration.txt")
    data = text()
    if "--check" in sys.argv[1:]:
        with open(path, "rb") as f:
            if f.read() != data:
                print("%s differs from what tools/gen_drq_configuration.py writes" % path)
                return 1
        return 0
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
