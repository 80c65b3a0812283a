#!/usr/bin/env python3
"""A build configured again builds nothing: the run command configures before every build, so a file that the
configuration writes anew each time (the generated sources of the targets without sources of their own) would
compile and relink the program at every start. A small probe project on the build's own conventions
(cmake/Fjolmar.cmake: the shared precompiled header and the shared platform library, both made from such files) is
configured, built, configured again, and built again, which must find no work.

Usage: reconfigure_test.py --source DIR --cmake PATH [--generator NAME] [unittest options]"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGUMENTS = None

PROBE_TREE = {
    "CMakeLists.txt": (
        "cmake_minimum_required(VERSION 3.25)\n"
        "project(RebuildProbe LANGUAGES C CXX)\n"
        "set(CMAKE_CXX_STANDARD 20)\n"
        "set(CMAKE_POSITION_INDEPENDENT_CODE ON)\n"
        "include(cmake/Fjolmar.cmake)\n"
        "find_package(GTest REQUIRED)\n"
        "fjolmar_precompiled_headers()\n"
        "fjolmar_add_tree(platform)\n"
        "fjolmar_platform_library()\n"),
    "platform/base/CMakeLists.txt": "fjolmar_platform_part(platform_base)\n",
    "platform/base/base.cpp": "int ProbeBase() { return 1; }\n",
}

# What the probe builds: every target that stands on a generated source.
TARGETS = ["fjolmar_pch_library", "fjolplatform"]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


class ReconfigureTest(unittest.TestCase):
    def run_step(self, command):
        result = subprocess.run(command, capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, " ".join(command) + "\n" + result.stdout + result.stderr)
        return result.stdout

    def test_a_build_configured_again_has_no_work(self):
        if ARGUMENTS.generator != "Ninja":
            self.skipTest("the check reads Ninja's answer")
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root, True)
        write_tree(root, PROBE_TREE)
        # The build's own conventions and precompiled headers, as the project's root holds them.
        os.symlink(os.path.join(ARGUMENTS.source, "cmake"), os.path.join(root, "cmake"))
        build = os.path.join(root, "build")
        configure = [ARGUMENTS.cmake, "-S", root, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
        build_targets = [ARGUMENTS.cmake, "--build", build, "--target"] + TARGETS
        self.run_step(configure)
        self.run_step(build_targets)
        self.run_step(configure)
        second = self.run_step(build_targets + ["--", "-d", "explain"])
        self.assertIn("no work to do", second, second)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--generator")
    ARGUMENTS, rest = parser.parse_known_args()
    ARGUMENTS.source = os.path.abspath(ARGUMENTS.source)
    unittest.main(argv=[sys.argv[0]] + rest)
