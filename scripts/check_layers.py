#!/usr/bin/env python3
"""Checks the folders of src/ against their layers, and keeps wxWidgets out of the core.

Layers, lowest first:
    model -> modelfile -> generation -> checker -> analysis -> the other core folders
    -> app -> ui folders (src/<folder>/ui/) -> main
A file may include its own folder and any folder below it; an include of a folder
above is a back edge and fails, unless it is one of ALLOWED_BACK_EDGES (the
aggregates, whose reasons docs/architecture.md gives). The analysis asks the model
checker for its errors, so the checker sits just below the analysis.

Core files (every src/ file outside ui/ folders and main/) never name wxWidgets.
With --compile-commands FILE (CMake's compile_commands.json), no compile command of
a core, test or benchmark file outside ui/ folders may carry wxWidgets' include
path or definitions.

Exit status 0 when every rule holds, 1 with one line per finding otherwise.
--self-test plants a back edge, a wx include and a wx include path in a scratch
tree and checks that each one is found.
"""

import argparse
import json
import os
import re
import shlex
import sys
import tempfile

RANKS = {
    "model": 0,
    "modelfile": 1,
    "generation": 2,
    "checker": 3,
    "analysis": 4,
    # The plot engine and its drawing records; the calculators draw with them.
    "view": 5,
    # The design tools (the leg extension designer's core in design/legdesigner/)
    # draw on the plot engine's canvas and read the analysis' redundant rules.
    "design": 5,
    # Any other core folder (calculators, reports, design, wireload, ...) ranks here.
    "app": 6,
}
OTHER_CORE_RANK = 5
UI_RANK = 7
MAIN_RANK = 8

# (including file, included file) pairs that go up a layer on purpose.
ALLOWED_BACK_EDGES = {
    # CConfig holds its load data, member capacities and analysis results by value.
    ("model/Config.h", "analysis/ResultData.h"),
    ("model/Config.h", "generation/Capacity.h"),
    ("model/Config.h", "generation/LoadData.h"),
    # CModelData constructs its analysis engine and its model checker.
    ("model/ModelData.cpp", "analysis/Analysis.h"),
    ("model/ModelData.cpp", "checker/ModelChecker.h"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
WX_NAME = re.compile(r'#\s*include\s*[<"]wx/|\bwx[A-Z]\w*|\bWX[A-Z_]+\b')
WX_FLAG = re.compile(r'(^|/)wx(-[0-9.]+)?(/|$)|__WX|WXUSINGDLL')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def rank_of(path):
    """The layer of a path relative to src/ ("model/Config.h", "app/ui/MainFrame.h")."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if "ui" in parts[1:-1]:
        return UI_RANK
    if parts[0] == "main":
        return MAIN_RANK
    return RANKS.get(parts[0], OTHER_CORE_RANK)


def is_core(path):
    parts = path.split("/")
    return len(parts) >= 2 and "ui" not in parts[1:-1] and parts[0] != "main"


def source_files(src):
    for root, _dirs, files in os.walk(src):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                full = os.path.join(root, name)
                yield os.path.relpath(full, src).replace(os.sep, "/"), full


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r'"(\\.|[^"\\\n])*"', '""', text)


def check_includes(src):
    findings = []
    used_exceptions = set()
    for rel, full in source_files(src):
        with open(full, encoding="utf-8", errors="replace") as f:
            text = f.read()
        rank = rank_of(rel)
        for quote, target in INCLUDE.findall(text):
            if target.startswith("wx/") and is_core(rel):
                findings.append(f"{rel}: a core file includes wxWidgets ({target})")
                continue
            if quote != '"' or "/" not in target or rank is None:
                continue
            target_rank = rank_of(target)
            if target_rank is None or not os.path.exists(os.path.join(src, target)):
                continue
            if target_rank > rank:
                if (rel, target) in ALLOWED_BACK_EDGES:
                    used_exceptions.add((rel, target))
                else:
                    findings.append(f"{rel}: includes {target}, a layer above its own")
        if is_core(rel):
            body = strip_comments(INCLUDE.sub("", text))
            match = WX_NAME.search(body)
            if match:
                findings.append(f"{rel}: a core file names wxWidgets ({match.group(0)})")
    for rel, target in sorted(ALLOWED_BACK_EDGES - used_exceptions):
        findings.append(f"allowed back edge {rel} -> {target} no longer exists: remove it from the list")
    return findings


def check_compile_commands(path, root):
    findings = []
    with open(path, encoding="utf-8") as f:
        commands = json.load(f)
    for entry in commands:
        file = os.path.relpath(os.path.abspath(os.path.join(entry["directory"], entry["file"])), root)
        file = file.replace(os.sep, "/")
        parts = file.split("/")
        if parts[0] not in ("src", "tests", "bench") or "ui" in parts[1:-1] or parts[:2] == ["src", "main"]:
            continue
        if parts[:2] == ["tests", "ui"]:
            continue
        args = entry.get("arguments") or shlex.split(entry["command"])
        for i, arg in enumerate(args):
            value = arg
            if arg in ("-I", "-isystem", "-iquote", "-idirafter", "-D") and i + 1 < len(args):
                value = arg + args[i + 1]
            if value.startswith(("-I", "-isystem", "-iquote", "-idirafter", "-D")) and WX_FLAG.search(value):
                findings.append(f"{file}: compiled with wxWidgets' {value}")
                break
    return findings


def self_test():
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src")
        for rel, text in {
            "model/Joint.h": "#pragma once\n",
            "model/Config.h": '#include "analysis/ResultData.h"\n#include "generation/Capacity.h"\n'
            '#include "generation/LoadData.h"\n',
            "model/ModelData.cpp": '#include "analysis/Analysis.h"\n#include "checker/ModelChecker.h"\n',
            "generation/Capacity.h": '#include "model/Joint.h"\n',
            "generation/LoadData.h": "",
            "checker/ModelChecker.h": '#include "model/Joint.h"\n',
            "analysis/Analysis.h": '#include "checker/ModelChecker.h"\n',
            "analysis/ResultData.h": "",
            "app/ui/MainFrame.h": '#include <wx/frame.h>\n#include "app/Application.h"\n',
            "app/Application.h": '#include "analysis/Analysis.h"\n// wxFrame in a comment is fine\n',
        }.items():
            os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
            with open(os.path.join(src, rel), "w") as f:
                f.write(text)
        if check_includes(src):
            print("self-test: the clean tree fails:", check_includes(src))
            return 1
        planted = {
            "checker/Planted.cpp": ('#include "analysis/Analysis.h"\n', "a layer above"),
            "model/Planted.h": ('#include "modelfile/LineKinds.h"\n', "a layer above"),
            "analysis/Planted.cpp": ('#include "app/ui/MainFrame.h"\n', "a layer above"),
            "generation/Planted.cpp": ("#include <wx/string.h>\n", "includes wxWidgets"),
            "app/Planted.cpp": ("void f(wxString s);\n", "names wxWidgets"),
        }
        os.makedirs(os.path.join(src, "modelfile"), exist_ok=True)
        open(os.path.join(src, "modelfile/LineKinds.h"), "w").close()
        failed = 0
        for rel, (text, expected) in planted.items():
            with open(os.path.join(src, rel), "w") as f:
                f.write(text)
            findings = check_includes(src)
            os.remove(os.path.join(src, rel))
            if not any(rel in line and expected in line for line in findings):
                print(f"self-test: {rel} ({text.strip()}) is not found: {findings}")
                failed = 1
        commands = [
            {"directory": tmp, "file": "src/model/Joint.cpp",
             "command": "c++ -I/x/src -isystem /usr/include/wx-3.2 -c src/model/Joint.cpp"},
            {"directory": tmp, "file": "src/app/ui/MainFrame.cpp",
             "command": "c++ -isystem /usr/include/wx-3.2 -D__WXGTK__ -c src/app/ui/MainFrame.cpp"},
        ]
        path = os.path.join(tmp, "compile_commands.json")
        with open(path, "w") as f:
            json.dump(commands, f)
        findings = check_compile_commands(path, tmp)
        if len(findings) != 1 or "src/model/Joint.cpp" not in findings[0]:
            print(f"self-test: the core's wx include path is not found alone: {findings}")
            failed = 1
    print("self-test: " + ("failed" if failed else "every planted fault is found"))
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--compile-commands", help="compile_commands.json of a build to check for wx flags")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    root = os.path.abspath(args.root)
    findings = check_includes(os.path.join(root, "src"))
    if args.compile_commands:
        findings += check_compile_commands(args.compile_commands, root)
    for line in findings:
        print(line)
    if findings:
        print(f"{len(findings)} layering finding(s); see scripts/check_layers.py and docs/architecture.md")
        return 1
    print("layers: every include follows the layers; the core names no wxWidgets")
    return 0


if __name__ == "__main__":
    sys.exit(main())
