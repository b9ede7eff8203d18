#!/usr/bin/env python3
"""Fails when a folder reaches up a layer: an #include or a target_link_libraries naming a folder on a later line
of scripts/layers.txt, or an #include of a folder whose target the including folder does not link (directly or
through what it links). Test folders are left out of that: their programs link what their fixtures need.
It fails too when a file outside a folder's tests/ includes a header of it, or a CMakeLists.txt compiles one of its
sources: what the tests of two folders share lies in tests/support."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_layers():
    rank = {}
    with open(os.path.join(ROOT, "scripts", "layers.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if line:
                level = len(set(rank.values()))
                for folder in line:
                    rank[folder] = level
    return rank


def target_of(folder):
    return folder.replace("/", "_") if folder.startswith("platform/") else folder


def read_links(rank):
    """Each folder's direct links to other folders, from the target_link_libraries of its CMakeLists.txt."""
    by_target = {target_of(folder): folder for folder in rank}
    by_target["sorvaldinet"] = "server"
    links = {folder: set() for folder in rank}
    for folder in rank:
        path = os.path.join(ROOT, folder, "CMakeLists.txt")
        if not os.path.exists(path):
            continue
        text = open(path, encoding="utf-8").read()
        for match in re.finditer(r"target_link_libraries\(\s*(\S+)([^)]*)\)", text):
            owner = by_target.get(match.group(1))
            if owner != folder:
                continue  # a test or tool target of the folder
            for word in match.group(2).split():
                if word in by_target and by_target[word] != folder:
                    links[folder].add(by_target[word])
    return links


def closure(links):
    reach = {}

    def visit(folder):
        if folder not in reach:
            reach[folder] = set()
            for other in links[folder]:
                reach[folder] |= {other} | visit(other)
        return reach[folder]

    for folder in links:
        visit(folder)
    return reach


def folder_of(path, rank):
    for folder in sorted(rank, key=len, reverse=True):
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


SKIPPED = ("node_modules", "build", ".git")


def tests_reached_from_outside(rank):
    """Each include of a folder's tests/ from outside it, and each source of a folder's tests/ that another
    folder's CMakeLists.txt names."""
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
    from_cmake = re.compile(r"\$\{(?:PROJECT|CMAKE)_SOURCE_DIR\}/(\S+?/tests/[^\s)]+)")
    faults = []
    for base, dirs, files in os.walk(ROOT):
        dirs[:] = [d for d in dirs if d not in SKIPPED]
        for name in files:
            if name.endswith((".cpp", ".h")):
                pattern = include
            elif name == "CMakeLists.txt":
                pattern = from_cmake
            else:
                continue
            path = os.path.join(base, name)
            rel = os.path.relpath(path, ROOT)
            for number, line in enumerate(open(path, encoding="utf-8"), 1):
                for m in pattern.finditer(line):
                    owner = folder_of(m.group(1), rank)
                    tests = f"{owner}/tests/"
                    if owner is None or not m.group(1).startswith(tests) or rel.startswith(tests):
                        continue
                    faults.append(
                        f"{rel}:{number} uses {m.group(1)}, a test file of {owner} only: "
                        "shared test files belong in tests/support"
                    )
    return faults


def main():
    rank = read_layers()
    links = read_links(rank)
    reach = closure(links)
    faults = []
    for folder, linked in sorted(links.items()):
        for other in sorted(linked):
            if rank[other] > rank[folder]:
                faults.append(f"{folder}/CMakeLists.txt links {other}, a later layer")
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
    for folder in rank:
        for base, dirs, files in os.walk(os.path.join(ROOT, folder)):
            dirs[:] = [d for d in dirs if d not in ("tests",) + SKIPPED]
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                rel = os.path.relpath(path, ROOT)
                if folder_of(rel, rank) != folder:
                    continue  # a nested folder of its own (platform/... under platform)
                for number, line in enumerate(open(path, encoding="utf-8"), 1):
                    m = include.match(line)
                    if not m:
                        continue
                    other = folder_of(m.group(1), rank)
                    if other is None or other == folder:
                        continue
                    where = f"{rel}:{number} includes {m.group(1)}"
                    if rank[other] > rank[folder]:
                        faults.append(f"{where}: {other} is a later layer than {folder}")
                    elif other not in reach[folder]:
                        faults.append(f"{where}: {folder} does not link {target_of(other)}")
    faults += tests_reached_from_outside(rank)
    for fault in faults:
        print(fault)
    if faults:
        print(
            f"{len(faults)} reach(es) across the layers of scripts/layers.txt or into another folder's tests "
            "(see ARCHITECTURE.md)"
        )
        return 1
    print("layers: every include and link stays on its layer or below, and every folder's tests/ to itself")
    return 0


if __name__ == "__main__":
    sys.exit(main())
