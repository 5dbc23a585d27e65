#!/usr/bin/env python3
"""Checks the folders of src/ against their layers, and keeps wxWidgets out of the core.

Layers, lowest first:
    model -> modelfile -> generation -> checker -> analysis -> the other core folders
    -> app (the application object, the document, the update manager, the services)
    -> the feature folders (records, options, leg, edit, ...; see RANKS)
    -> ui (src/ui/, the shared window pieces) -> the folders' windows
    (src/<folder>/ui/: view/ui, reports/ui, ... in their folders' order, then the
    features' windows in WINDOW_RANKS' order) -> app/ui (the main frame) -> main
A file may include its own folder and any folder below it; an include of a folder
above is a back edge and fails, unless it is one of ALLOWED_BACK_EDGES (the
aggregates, whose reasons docs/architecture.md gives). The analysis asks the model
checker for its errors, so the checker sits just below the analysis. Window folders
of one rank are siblings and never include each other (view/ui and reports/ui
share what they need through src/ui/). Within the window folders no two files
include each other, directly or around a circle (a file and its header count as
one), so the frame and its tools form no circle.

The aggregates' members whose bodies live above src/model (CConfig's and CModelData's
definitions in other folders) are listed in docs/architecture.md under "Aggregate
members defined above the model"; a definition missing from that list, or a listed
one that no longer exists, is a finding, so a new one is a decision written down.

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
import shutil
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
    # The other core folders: the calculators, the reports and DRQ's core (which
    # includes only the base) rank beside the plot engine.
    "calculators": 5,
    "reports": 5,
    "wireload": 5,
    "app": 6,
    # The feature folders: each one a feature's core with its windows in ui/ below it.
    # Record forms, record kinds and the record dialog host come first: the options,
    # the leg sheets and the edit pane are made of them.
    "records": 7,
    "modeltools": 7,
    "limittools": 7,
    "clearance": 7,
    "options": 8,
    "leg": 8,
    # The footing tools' input pages are record form tables.
    "footing": 8,
    "edit": 9,
    "memberdesign": 9,
}
# Every folder of src/ (but ui/ and main/) has its rank in RANKS: a folder without
# one is a finding, and ranks here meanwhile.
OTHER_CORE_RANK = 5
# The shared window pieces (src/ui/) sit below every folder's windows, which follow
# their folders' order: src/<folder>/ui/ ranks UI_RANK + 1 + the folder's rank,
# unless WINDOW_RANKS gives it.
UI_RANK = 10
# The features' windows, above the core folders' windows (view/ui, reports/ui, ...
# at UI_RANK + 1 + 5). The record form's host (records/ui) shows the option editors;
# the options sheet and the leg dialogs register with the record dialog opener
# there; the edit pane opens them.
# The main frame (app/ui) holds every tool and ranks above them all; the tools reach
# the frame only through ui/FrameHost.h.
WINDOW_RANKS = {
    "records": 17,
    "modeltools": 17,
    "limittools": 17,
    "clearance": 17,
    "options": 18,
    "memberdesign": 18,
    # The footing tools' windows are the record form's host in a tool's window.
    "footing": 18,
    "leg": 19,
    "edit": 20,
    "app": 21,
}
MAIN_RANK = 30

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
    if parts[0] == "ui":
        return UI_RANK
    if "ui" in parts[1:-1]:
        return WINDOW_RANKS.get(parts[0], UI_RANK + 1 + RANKS.get(parts[0], OTHER_CORE_RANK))
    if parts[0] == "main":
        return MAIN_RANK
    return RANKS.get(parts[0], OTHER_CORE_RANK)


def is_core(path):
    parts = path.split("/")
    return len(parts) >= 2 and parts[0] not in ("ui", "main") and "ui" not in parts[1:-1]


def window_folder(path):
    """The window folder of a path ("ui", "view/ui"), or None for core and main files."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "ui":
        return "ui"
    if "ui" in parts[1:-1]:
        return parts[0] + "/ui"
    return None


def unit_of(path):
    """A file and its header are one unit: the path without its suffix."""
    return os.path.splitext(path)[0]


def include_circles(edges):
    """The circles of a graph {unit: set(units)}: its strongly connected parts of two or more."""
    index, low, on_stack, stack, circles = {}, {}, set(), [], []
    counter = [0]

    def visit(start):
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == node:
                        break
                if len(part) > 1:
                    circles.append(sorted(part))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return sorted(circles)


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
    window_edges = {}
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
            own, other = window_folder(rel), window_folder(target)
            if own and other and own != other and target_rank == rank:
                findings.append(f"{rel}: includes {target}, a sibling window folder of the same layer")
            if own and other and unit_of(rel) != unit_of(target):
                window_edges.setdefault(unit_of(rel), set()).add(unit_of(target))
        if is_core(rel):
            body = strip_comments(INCLUDE.sub("", text))
            match = WX_NAME.search(body)
            if match:
                findings.append(f"{rel}: a core file names wxWidgets ({match.group(0)})")
    for circle in include_circles(window_edges):
        findings.append("window files include each other around a circle: " + " -> ".join(circle))
    for rel, target in sorted(ALLOWED_BACK_EDGES - used_exceptions):
        findings.append(f"allowed back edge {rel} -> {target} no longer exists: remove it from the list")
    return findings


AGGREGATES = ("CConfig", "CModelData")
AGGREGATE_HEADING = "### Aggregate members defined above the model"
DEFINITION = re.compile(r"^(?![ \t])[^;{}()\n]*?\b(" + "|".join(AGGREGATES) + r")::(~?\w+)\s*\(", re.M)


def aggregate_definitions(src):
    """{(file, "Class::Member")} for the aggregates' members defined outside src/model."""
    found = set()
    for rel, full in source_files(src):
        if not rel.endswith((".cpp", ".cc")) or rel.startswith("model/"):
            continue
        with open(full, encoding="utf-8", errors="replace") as f:
            body = strip_comments(f.read())
        for cls, member in DEFINITION.findall(body):
            found.add((rel, f"{cls}::{member}"))
    return found


def documented_aggregate_members(doc):
    """The list under AGGREGATE_HEADING, in a fenced block: "folder/File.cpp: Class::A, Class::B",
    continued on following lines until the next file."""
    listed = set()
    with open(doc, encoding="utf-8") as f:
        lines = f.read().split("\n")
    try:
        start = lines.index(AGGREGATE_HEADING)
    except ValueError:
        return None
    fenced = False
    file = ""
    for line in lines[start + 1:]:
        if line.startswith("```"):
            if fenced:
                break
            fenced = True
            continue
        if not fenced:
            continue
        words = line.replace(",", " ").split()
        if words and words[0].endswith((".cpp:", ".cc:")):
            file = words.pop(0)[:-1]
        for member in words:
            listed.add((file, member))
    return listed


def check_ranks(src):
    """Every folder of src/ has its rank, and a feature folder's windows theirs."""
    findings = []
    for name in sorted(os.listdir(src)):
        if not os.path.isdir(os.path.join(src, name)) or name in ("ui", "main"):
            continue
        if name not in RANKS:
            findings.append(f"{name}/: a folder without a rank; give it one in RANKS of scripts/check_layers.py")
        elif RANKS[name] > RANKS["app"] and os.path.isdir(os.path.join(src, name, "ui")) and name not in WINDOW_RANKS:
            findings.append(f"{name}/ui/: a feature's windows without a rank; give them one in WINDOW_RANKS")
    return findings


def check_aggregate_members(src, doc):
    listed = documented_aggregate_members(doc)
    if listed is None:
        return [f"{doc}: the heading '{AGGREGATE_HEADING}' and its list are missing"]
    found = aggregate_definitions(src)
    findings = [f"{rel}: defines {member} above src/model; add it to the list in docs/architecture.md"
                for rel, member in sorted(found - listed)]
    findings += [f"docs/architecture.md lists {member} in {rel}, which no longer defines it: remove it"
                 for rel, member in sorted(listed - found)]
    return findings


UNITY_INCLUDE = re.compile(r'^#include\s+"([^"]+)"', re.M)


def compiled_files(entry):
    """The sources one compile command compiles: the file itself, or the files a
    batched (unity) build's generated file includes."""
    file = os.path.abspath(os.path.join(entry["directory"], entry["file"]))
    if not re.fullmatch(r"unity_\d+_\w+\.\w+", os.path.basename(file)):
        return [file]
    try:
        with open(file, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return [file]
    return [os.path.abspath(os.path.join(os.path.dirname(file), p)) for p in UNITY_INCLUDE.findall(text)]


def check_compile_commands(path, root):
    findings = []
    with open(path, encoding="utf-8") as f:
        commands = json.load(f)
    for entry in commands:
        args = entry.get("arguments") or shlex.split(entry["command"])
        flag = None
        for i, arg in enumerate(args):
            value = arg
            if arg in ("-I", "-isystem", "-iquote", "-idirafter", "-D") and i + 1 < len(args):
                value = arg + args[i + 1]
            if value.startswith(("-I", "-isystem", "-iquote", "-idirafter", "-D")) and WX_FLAG.search(value):
                flag = value
                break
        if flag is None:
            continue
        for compiled in compiled_files(entry):
            file = os.path.relpath(compiled, root).replace(os.sep, "/")
            parts = file.split("/")
            if parts[0] not in ("src", "tests", "bench") or "ui" in parts[1:-1] or parts[:2] == ["src", "main"]:
                continue
            if parts[:2] == ["tests", "ui"]:
                continue
            findings.append(f"{file}: compiled with wxWidgets' {flag}")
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
            "app/ui/MainFrame.cpp": '#include "app/ui/MainFrame.h"\n#include "app/ui/Tool.h"\n#include "view/ui/View.h"\n',
            "app/ui/Tool.h": '#include "ui/Controls.h"\n',
            "view/ui/View.h": '#include "ui/Controls.h"\n#include "view/Plot.h"\n',
            "reports/ui/Report.h": '#include "ui/Controls.h"\n',
            "view/Plot.h": "",
            "ui/Controls.h": '#include "app/Application.h"\n',
            "app/Application.h": '#include "analysis/Analysis.h"\n// wxFrame in a comment is fine\n',
            "app/ui/Frame.cpp": '#include "app/ui/MainFrame.h"\n#include "edit/ui/EditPane.h"\n',
            "records/RecordForm.h": '#include "app/Application.h"\n',
            "leg/LegSheet.h": '#include "records/RecordForm.h"\n',
            "edit/EditPane.h": '#include "leg/LegSheet.h"\n',
            "records/ui/Opener.h": '#include "ui/Controls.h"\n#include "records/RecordForm.h"\n',
            "options/ui/Sheet.h": '#include "ui/Controls.h"\n#include "records/ui/Opener.h"\n',
            "leg/ui/LegDlg.h": '#include "records/ui/Opener.h"\n#include "leg/LegSheet.h"\n',
            "edit/ui/EditPane.h": '#include "leg/ui/LegDlg.h"\n#include "edit/EditPane.h"\n#include "ui/Controls.h"\n',
        }.items():
            os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
            with open(os.path.join(src, rel), "w") as f:
                f.write(text)
        if check_includes(src) or check_ranks(src):
            print("self-test: the clean tree fails:", check_includes(src) + check_ranks(src))
            return 1
        planted = {
            "checker/Planted.cpp": ('#include "analysis/Analysis.h"\n', "a layer above"),
            "model/Planted.h": ('#include "modelfile/LineKinds.h"\n', "a layer above"),
            "analysis/Planted.cpp": ('#include "app/ui/MainFrame.h"\n', "a layer above"),
            "generation/Planted.cpp": ("#include <wx/string.h>\n", "includes wxWidgets"),
            "app/Planted.cpp": ("void f(wxString s);\n", "names wxWidgets"),
            "ui/Planted.cpp": ('#include "view/ui/View.h"\n', "a layer above"),
            "view/ui/Planted.cpp": ('#include "reports/ui/Report.h"\n', "a sibling window folder"),
            "app/ui/Tool.cpp": ('#include "app/ui/MainFrame.h"\n', "around a circle"),
            "app/Planted.h": ('#include "records/RecordForm.h"\n', "a layer above"),
            "records/Planted.h": ('#include "edit/EditPane.h"\n', "a layer above"),
            "ui/Planted.h": ('#include "options/ui/Sheet.h"\n', "a layer above"),
            "leg/ui/Planted.cpp": ('#include "app/ui/MainFrame.h"\n', "a layer above"),
            "records/ui/Planted.cpp": ('#include "options/ui/Sheet.h"\n', "a layer above"),
            "view/ui/Planted.h": ('#include "edit/ui/EditPane.h"\n', "a layer above"),
        }
        os.makedirs(os.path.join(src, "modelfile"), exist_ok=True)
        open(os.path.join(src, "modelfile/LineKinds.h"), "w").close()
        failed = 0
        for rel, (text, expected) in planted.items():
            with open(os.path.join(src, rel), "w") as f:
                f.write(text)
            findings = check_includes(src)
            os.remove(os.path.join(src, rel))
            if not any((rel in line or os.path.splitext(rel)[0] + " " in line + " ") and expected in line for line in findings):
                print(f"self-test: {rel} ({text.strip()}) is not found: {findings}")
                failed = 1
        # A folder without a rank, and a feature's windows without theirs.
        for rel in ("newtool/NewTool.h", "clearance/ui/ClearanceDlg.h"):
            os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
            open(os.path.join(src, rel), "w").close()
        saved = WINDOW_RANKS.pop("clearance")
        findings = check_ranks(src)
        WINDOW_RANKS["clearance"] = saved
        for expected in ("newtool/: a folder without a rank", "clearance/ui/: a feature's windows without a rank"):
            if not any(expected in line for line in findings):
                print(f"self-test: '{expected}' is not found: {findings}")
                failed = 1
        if len(findings) != 2:
            print(f"self-test: a ranked folder is a finding: {findings}")
            failed = 1
        for folder in ("newtool", "clearance"):
            shutil.rmtree(os.path.join(src, folder))
        doc = os.path.join(tmp, "architecture.md")
        with open(doc, "w") as f:
            f.write(AGGREGATE_HEADING + "\n```\ngeneration/Steps.cpp: CConfig::Generate, CModelData::Recover\n```\n")
        with open(os.path.join(src, "generation/Steps.cpp"), "w") as f:
            f.write("void CConfig::Generate()\n{\n    CConfig::Helper();\n}\n// CModelData::Old()\n"
                    "int\nCModelData::Recover(int body) const\n{\n}\n")
        if check_aggregate_members(src, doc):
            print("self-test: the listed aggregate members fail:", check_aggregate_members(src, doc))
            failed = 1
        with open(os.path.join(src, "analysis/Extra.cpp"), "w") as f:
            f.write("double CConfig::NewResult(int member) const { return 0; }\n")
        findings = check_aggregate_members(src, doc)
        if not any("analysis/Extra.cpp" in line and "CConfig::NewResult" in line for line in findings):
            print(f"self-test: an unlisted aggregate member is not found: {findings}")
            failed = 1
        os.remove(os.path.join(src, "analysis/Extra.cpp"))
        os.remove(os.path.join(src, "generation/Steps.cpp"))
        if not any("CModelData::Recover" in line and "no longer" in line for line in check_aggregate_members(src, doc)):
            print("self-test: a stale listed aggregate member is not found")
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
        # A batched build compiles generated files that include the sources.
        unity = os.path.join(tmp, "build", "Unity")
        os.makedirs(unity)
        with open(os.path.join(unity, "unity_0_cxx.cxx"), "w") as f:
            f.write(f'/* generated */\n#include "{tmp}/src/app/ui/MainFrame.cpp"\n\n#include "{tmp}/src/view/Plot.cpp"\n')
        with open(path, "w") as f:
            json.dump([{"directory": tmp, "file": "build/Unity/unity_0_cxx.cxx",
                        "command": "c++ -isystem /usr/include/wx-3.2 -c build/Unity/unity_0_cxx.cxx"}], f)
        findings = check_compile_commands(path, tmp)
        if len(findings) != 1 or "src/view/Plot.cpp" not in findings[0]:
            print(f"self-test: a batched core file's wx include path is not found alone: {findings}")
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
    findings += check_ranks(os.path.join(root, "src"))
    findings += check_aggregate_members(os.path.join(root, "src"), os.path.join(root, "docs", "architecture.md"))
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
