#!/usr/bin/env python3
"""Compiles every source file of the tree on its own, as a tree edited file by file
(QUARB_UNITY_BUILD=OFF) compiles it: each file's own command of a compile_commands.json
made with QUARB_UNITY_BUILD=OFF, run with -fsyntax-only (no object written), several at
once. A file that compiles only after another one of its batch (an include it lacks and
a neighbour brings), or that stops the compiler, is a finding.

Files the build generates (the embedded resources, outside the source folders) are left
to the build itself.

Usage: check_compile_alone.py COMPILE_COMMANDS [-j JOBS]
Exit status 0 when every file compiles, 1 with each failing file's messages otherwise.
"""

import argparse
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

SOURCE_FOLDERS = ("src", "tests", "bench")


def syntax_only(entry):
    """The entry's compile command without its object output, checking syntax only."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg == "-o":
            skip = True
            continue
        if arg.startswith("-o") and len(arg) > 2:
            continue
        if arg in ("-c", "-MD", "-MMD"):
            continue
        if arg in ("-MF", "-MT", "-MQ"):
            skip = True
            continue
        out.append(arg)
    return out + ["-fsyntax-only"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("compile_commands")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    options = parser.parse_args()
    root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    with open(options.compile_commands, encoding="utf-8") as f:
        entries = json.load(f)
    files = []
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        relative = os.path.relpath(path, root)
        if relative.split(os.sep)[0] not in SOURCE_FOLDERS or not path.endswith(".cpp"):
            continue
        files.append((relative, entry))
    if not files:
        print("no source file in " + options.compile_commands)
        return 1

    def compile_one(item):
        relative, entry = item
        run = subprocess.run(syntax_only(entry), cwd=entry["directory"], capture_output=True, text=True)
        return relative, run.returncode, run.stdout + run.stderr

    failures = []
    with ThreadPoolExecutor(max_workers=max(options.jobs, 1)) as pool:
        for relative, code, output in pool.map(compile_one, sorted(files, key=lambda item: item[0])):
            if code != 0:
                failures.append(relative)
                print("== " + relative + " does not compile on its own")
                print(output.rstrip())
    print("%d files compiled on their own, %d failed" % (len(files), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
