#!/usr/bin/env python3
"""Writes resources/419_cva_random_data.txt, the CVA random data sets.

Each set is drawn from Python's Mersenne Twister (random.Random(seed).random(),
whose sequence for a given integer seed is stable across Python versions), with
the normal and lognormal variates formed here by Box-Muller so that no library
algorithm can change them. Draws outside the stated range are drawn again (truncated
distributions); the smallest and largest draws are then replaced by the stated
extremes, so each set has exactly the count, minimum and maximum the catalogue
names. Distributions and seeds: docs/reference-data-curves.md. Running it
again gives the same bytes.
"""
import math
import os
import random

SEED = 20240419


class Source:
    def __init__(self, seed):
        self.rng = random.Random(seed)

    def uniform(self):
        return self.rng.random()

    def normal(self):
        # Box-Muller; 1 - u keeps the logarithm away from 0.
        u1 = 1.0 - self.rng.random()
        u2 = self.rng.random()
        return math.sqrt(-2.0 * math.log(u1)) * math.cos(2.0 * math.pi * u2)


def draw(count, variate, low, high):
    # Truncated to the stated range: a draw outside it is drawn again.
    values = []
    while len(values) < count:
        v = variate()
        if low <= v <= high:
            values.append(v)
    return values


def finish(values, low, high):
    i_min = min(range(len(values)), key=lambda i: values[i])
    i_max = max(range(len(values)), key=lambda i: values[i])
    values[i_min] = low
    values[i_max] = high
    return values


def uniform_set(src, count, a, b, low, high):
    return finish(draw(count, lambda: a + (b - a) * src.uniform(), low, high), low, high)


def normal_set(src, count, mean, sd, low, high):
    return finish(draw(count, lambda: mean + sd * src.normal(), low, high), low, high)


def skewed_set(src, count, median_excess, sigma, low, high):
    # Ratio of actual to nominal yield stress: 1 plus a lognormal excess.
    return finish(draw(count, lambda: 1.0 + median_excess * math.exp(sigma * src.normal()), low, high), low, high)


def trimmed(fmt):
    def f(v):
        text = fmt % v
        if "." in text:
            text = text.rstrip("0").rstrip(".")
        return text
    return f


SETS = [
    # number, header title text, values function, format
    (1, "Uniform distribution 0.95 to 1.05",
     lambda s: uniform_set(s, 20000, 0.95, 1.05, 0.9500025, 1.0499974), lambda v: "%.7f" % v),
    (2, "Uniform distribution 0.90 to 1.10",
     lambda s: uniform_set(s, 10000, 0.90, 1.10, 0.9, 1.1), trimmed("%.7f")),
    (3, "Normal distribution, Mean = 1.0, Std dev = 0.04",
     lambda s: normal_set(s, 10000, 1.0, 0.04, 0.8396262527, 1.1382315531), lambda v: "%.10f" % v),
    (4, "50 ksi Skewed",
     lambda s: skewed_set(s, 6438, 0.12, 0.7, 1.000039925, 1.637792525), lambda v: "%.9f" % v),
    (5, "36 ksi Skewed",
     lambda s: skewed_set(s, 3394, 0.10, 0.6, 1.000281379, 1.388798316), lambda v: "%.9f" % v),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    lines = [
        "Data sections begin with a BEGIN SECTION line and end with an END SECTION line.",
        "Text outside the sections is ignored.",
        "The random data serve the Capacity Variation Analysis (CVA).",
        "Each data set starts with a header line: Name = number, title",
        "followed by one value per line.",
        "BEGIN SECTION - CVA Random Data",
    ]
    for number, title, make, fmt in SETS:
        src = Source(SEED + number)
        lines.append("Name = %d, %s" % (number, title))
        lines.extend(fmt(v) for v in make(src))
    lines.append("END SECTION - CVA RANDOM DATA")
    with open(os.path.join(root, "resources", "419_cva_random_data.txt"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
