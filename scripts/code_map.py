#!/usr/bin/env python3
"""The code map, CODE-MAP.md: one line for each header of the tree, and for each source
file without a header of its own (a program's main, a benchmark), giving the first
sentence of the file's opening comment.

  scripts/code_map.py --write   writes CODE-MAP.md from the files
  scripts/code_map.py --check   exits 1, naming each difference, when CODE-MAP.md is not
                                what --write would write (a file missing or gone, a line
                                that differs from its file's comment)
"""
import argparse
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MAP = ROOT / "CODE-MAP.md"
# The example project that the README shows as it stands, built against the installed library.
LEFT_OUT = ("libhygromap/example/",)
# A period that ends a sentence: followed by white space or the end, not that of an abbreviation.
SENTENCE_END = re.compile(r"(?<!\be\.g)(?<!\bi\.e)(?<!\betc)\.(?=\s|$)")

HEADING = """# Code map

One line for each header of the tree, and for each source file without a header of its
own (a program's `main`, a benchmark): the first sentence of its opening comment. Written
by `scripts/code_map.py --write`; the test `code_map.UpToDate` fails when a file is missing
here, listed but gone, or its line differs from its comment. Tests (`*_test.cpp`) are left
out: each stands beside the code it tests. CONTRIBUTING.md has the layers.
"""


def listed_sources():
    """The tree's .hpp and .cpp files: as git knows them (tracked, or new and not ignored),
    or outside a checkout every one but those in build folders."""
    try:
        return subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "*.hpp", "*.cpp"],
                              cwd=ROOT, check=True, capture_output=True, text=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        return [str(p.relative_to(ROOT)) for ext in ("*.hpp", "*.cpp") for p in ROOT.rglob(ext)
                if not p.relative_to(ROOT).parts[0].startswith("build")]


def tracked_sources():
    listed = listed_sources()
    # Folder by folder, each folder's files before those of its subfolders.
    paths = sorted({p for p in listed if (ROOT / p).is_file() and not p.startswith(LEFT_OUT)},
                   key=lambda p: (str(pathlib.PurePosixPath(p).parent), p))
    headers = {p for p in paths if p.endswith(".hpp")}
    return [p for p in paths
            if p in headers or (not p.endswith("_test.cpp") and p[:-len(".cpp")] + ".hpp" not in headers)]


def opening_sentence(path):
    """The first sentence of the comment that opens the file, after #pragma once."""
    lines = []
    for line in (ROOT / path).read_text(encoding="utf-8").splitlines():
        stripped = line.strip()
        if not lines and (not stripped or stripped == "#pragma once"):
            continue
        if not stripped.startswith("//"):
            break
        lines.append(stripped[2:].strip())
    text = " ".join(lines)
    end = SENTENCE_END.search(text)
    return text[:end.start() + 1] if end else text


def code_map():
    out = [HEADING]
    folder = None
    for path in tracked_sources():
        parent = str(pathlib.PurePosixPath(path).parent)
        if parent != folder:
            folder = parent
            out.append(f"\n## {folder}/\n\n")
        sentence = opening_sentence(path) or "(no opening comment)"
        out.append(f"- `{pathlib.PurePosixPath(path).name}`: {sentence}\n")
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--write", action="store_true")
    mode.add_argument("--check", action="store_true")
    args = parser.parse_args()
    expected = code_map()
    if args.write:
        MAP.write_text(expected, encoding="utf-8")
        return 0
    actual = MAP.read_text(encoding="utf-8") if MAP.exists() else ""
    if actual == expected:
        return 0
    want, have = expected.splitlines(), actual.splitlines()
    for line in want:
        if line not in have:
            print(f"CODE-MAP.md lacks: {line}")
    for line in have:
        if line not in want:
            print(f"CODE-MAP.md should not have: {line}")
    print("run scripts/code_map.py --write, and read the lines it changes", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
