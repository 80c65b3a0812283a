#!/usr/bin/env python3
"""Checks that every source of a unity build also compiles on its own, as a developer's build compiles it.

A unity batch compiles several sources as one, so a source sees every include of the sources before it in its batch
and builds there even when it lacks an include of its own; a developer's build, one compile a file, then stops at it.
This check compiles each source that a batch hides (every one but the first of its batch) alone, for syntax only,
with the flags and precompiled header of its target in the given build folder, which must be built. It writes a small
Ninja file beside that build, so that a second run checks only what changed since. Exits 1 naming each source that
does not compile alone, with the compiler's message.

Where clang is installed, each source is first checked by clang against its own build of the same precompiled
header: the build's compiler spends about a second of every check restoring its precompiled header and instantiating
the templates left pending in it, clang a tenth of that, and both read the same standard library's headers. Only a
source that clang does not take (a missing include, or code that only the build's compiler reads) is checked again by
the build's compiler, whose answer stands."""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

UNITY_SOURCE = re.compile(r"/CMakeFiles/([^/]+)\.dir/Unity/unity_\d+_cxx\.cxx$")
BATCH_MEMBER = re.compile(r'^#include "(.+)"$', re.M)
CHECK_FOLDER = "compilealone"


def hidden_sources(unity_file):
    """The sources of a batch that compile after another one, in batch order."""
    with open(unity_file, encoding="utf-8") as batch:
        return BATCH_MEMBER.findall(batch.read())[1:]


def alone_command(command, unity_file, source):
    """The batch's compile command turned into a syntax check of one source; None when it has no -c step."""
    words = shlex.split(command)
    if unity_file not in words or "-c" not in words:
        return None
    alone = []
    skip_next = False
    for word in words:
        if skip_next:
            skip_next = False
        elif word == "-o":
            skip_next = True
        elif word == "-c":
            alone.append("-fsyntax-only")
        else:
            alone.append(source if word == unity_file else word)
    return alone


def precompiled_headers(words):
    """The precompiled headers a command starts from: a change of one must check its sources again."""
    return [words[i + 1] + ".gch" for i, word in enumerate(words[:-1]) if word == "-include"]


# The flags that clang reads as the build's compiler does for a syntax check: include folders, macros, the language
# standard and the processor's features. Warnings, optimisation, code generation and the character sets change
# nothing a check of includes looks at, and clang knows other character sets than UTF-8 by no name.
CLANG_KEPT = ("-I", "-D", "-U", "-std=", "-m")
CLANG_KEPT_WITH_VALUE = ("-isystem", "-iquote")


def clang_flags(words):
    flags = []
    for i, word in enumerate(words[1:], 1):
        if word in CLANG_KEPT_WITH_VALUE and i + 1 < len(words):
            flags += [word, words[i + 1]]
        elif word.startswith(CLANG_KEPT):
            flags.append(word)
    return flags


def clang_header_builds(checks):
    """{precompiled header: (clang's build of it, its flags)}: each built with the flags that every check using it
    shares, as clang refuses a precompiled header built with a macro or feature that the check lacks."""
    shared = {}
    for _, _, headers, words in checks:
        flags = clang_flags(words)
        for header in headers:
            header = header[: -len(".gch")]
            shared[header] = [flag for flag in shared.get(header, flags) if flag in flags]
    return {header: (os.path.join(CHECK_FOLDER, "clang", f"pch{n}.pch"), flags)
            for n, (header, flags) in enumerate(sorted(shared.items()))}


def clang_check(clang, source, words, headers, builds):
    """The clang check of a source, with clang's builds of its precompiled headers in place of the compiler's; and
    those builds, which the check waits for."""
    built = [builds[header[: -len(".gch")]][0] for header in headers]
    included = [flag for path in built for flag in ("-include-pch", path)]
    return [clang, "-fsyntax-only", "-w"] + clang_flags(words) + included + [source], built


def ninja_escape(text):
    return text.replace("$", "$$").replace(" ", "$ ").replace(":", "$:")


def source_root(build):
    """The source tree the build folder was configured from."""
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                return line.split("=", 1)[1].strip()
    return "/"


def alone_checks(build, entries):
    """(stamp, source, precompiled headers, command) of each source a batch hides, the stamps below the build."""
    root = source_root(build)
    for entry in entries:
        match = UNITY_SOURCE.search(entry["file"])
        if not match:
            continue  # compiled on its own already
        for source in hidden_sources(entry["file"]):
            words = alone_command(entry["command"], entry["file"], source)
            if words is None:
                continue
            stamp = os.path.join(CHECK_FOLDER, match.group(1), os.path.relpath(source, root).replace("../", "") + ".ok")
            yield stamp, source, [pch for pch in precompiled_headers(words) if os.path.exists(pch)], words


def write_ninja_file(build, entries):
    """Writes the checks' Ninja file and answers how many sources it checks."""
    checks = list(alone_checks(build, entries))
    clang = shutil.which("clang++")
    builds = clang_header_builds(checks) if clang else {}
    lines = [
        "# Generated by tools/compilealone.py: every source a unity batch hides, compiled alone for syntax only.",
        f"builddir = {CHECK_FOLDER}",
        "rule alone",
        "  command = $compile -MD -MF $out.d -MT $out && touch $out",
        "  depfile = $out.d",
        "  deps = gcc",
        "  description = Alone $in",
        "rule quickly_alone",
        "  command = ($quick -MD -MF $out.d -MT $out >/dev/null 2>&1 || $compile -MD -MF $out.d -MT $out) && touch $out",
        "  depfile = $out.d",
        "  deps = gcc",
        "  description = Alone $in",
        "rule clang_header",
        "  command = $compile -MD -MF $out.d -MT $out",
        "  depfile = $out.d",
        "  deps = gcc",
        "  description = Precompiling $in for clang's checks",
        "",
    ]
    for header, (built, flags) in builds.items():
        compile_header = [clang, "-w", "-fpch-instantiate-templates", "-x", "c++-header"] + flags + [header, "-o", built]
        lines.append(f"build {ninja_escape(built)}: clang_header {ninja_escape(header)}")
        lines.append("  compile = " + shlex.join(compile_header).replace("$", "$$"))
    count = 0
    for stamp, source, headers, words in checks:
        quick, clang_headers = clang_check(clang, source, words, headers, builds) if clang else (None, [])
        waits_for = headers + clang_headers
        implicit = " | " + " ".join(ninja_escape(path) for path in waits_for) if waits_for else ""
        lines.append(f"build {ninja_escape(stamp)}: {'quickly_alone' if quick else 'alone'} {ninja_escape(source)}{implicit}")
        lines.append("  compile = " + shlex.join(words).replace("$", "$$"))
        if quick:
            lines.append("  quick = " + shlex.join(quick).replace("$", "$$"))
        count += 1
    os.makedirs(os.path.join(build, CHECK_FOLDER, "clang"), exist_ok=True)
    with open(os.path.join(build, CHECK_FOLDER, "build.ninja"), "w", encoding="utf-8") as ninja_file:
        ninja_file.write("\n".join(lines) + "\n")
    return count


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: compilealone.py BUILD_FOLDER [JOBS]", file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as commands:
        entries = json.load(commands)
    if write_ninja_file(build, entries) == 0:
        return 0
    jobs = sys.argv[2] if len(sys.argv) == 3 else str(os.cpu_count() or 2)
    done = subprocess.run(["ninja", "-C", build, "-f", os.path.join(CHECK_FOLDER, "build.ninja"), "-j", jobs,
                           "-k", "0", "--quiet"])
    if done.returncode != 0:
        print("compilealone: the sources above do not compile on their own (a unity batch hid it): add the includes "
              "they lack.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
