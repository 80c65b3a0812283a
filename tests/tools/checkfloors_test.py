#!/usr/bin/env python3
"""The build's floors: tools/checkfloors.py on small trees with planted faults and on the source tree itself, and
the configuration's check of the tests' links (cmake/FjolmarFloors.cmake) on a small probe project.

Usage: checkfloors_test.py --source DIR --cmake PATH [--generator NAME] [unittest options]"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

ARGUMENTS = None

# A tree of a few rooms, each declaring what it includes: the platform, two framework rooms, three rooms of the
# closing's data (the data part declares settings for its own sources only), a window room and start-up.
CLEAN_TREE = {
    "platform/base/CMakeLists.txt": "fjolmar_platform_part(platform_base)\n",
    "platform/base/wintypes.h": "#pragma once\n",
    "platform/ui/CMakeLists.txt": "fjolmar_platform_part(platform_ui)\n",
    "platform/ui/window.h": '#pragma once\n#include "platform/base/wintypes.h"\n',
    "framework/text/CMakeLists.txt": "fjolmar_library(framework_text DEPS fjolplatform)\n",
    "framework/text/strutil.h": '#pragma once\n#include "platform/base/wintypes.h"\n',
    "framework/values/CMakeLists.txt": "fjolmar_library(framework_values DEPS framework_text fjolplatform)\n",
    "framework/values/num.h": '#pragma once\n#include "framework/text/strutil.h"\n',
    "closing/settings/CMakeLists.txt": "# Settings.\nfjolmar_library(fjolmar_closing_settings DEPS framework_values)\n",
    "closing/settings/settings.h": '#pragma once\n#include "framework/values/num.h"\n',
    "closing/settings/settings.cpp": '#include "closing/settings/settings.h"\n#include "platform/ui/window.h"\n',
    "closing/document/data/CMakeLists.txt":
        "fjolmar_library(fjolmar_closing_document_data DEPS framework_values\n"
        "  PRIVATE_DEPS fjolmar_closing_settings)\n",
    "closing/document/data/basebokfdata.h": '#pragma once\n#include "framework/values/num.h"\n',
    "closing/document/data/basebokfdata.cpp":
        '#include "closing/document/data/basebokfdata.h"\n#include "closing/settings/settings.h"\n',
    "closing/forms/engine/CMakeLists.txt":
        "fjolmar_library(fjolmar_closing_forms_engine DEPS fjolmar_closing_document_data)\n",
    "closing/forms/engine/blkdata.cpp": '#include "closing/document/data/basebokfdata.h"\n#include <vector>\n',
    "windows/dialogs/CMakeLists.txt":
        "fjolmar_library(fjolmar_windows_dialogs DEPS fjolmar_closing_settings\n"
        "  PRIVATE_DEPS fjolmar_closing_forms_engine)\n",
    "windows/dialogs/pdlg.h": '#pragma once\n#include "closing/settings/settings.h"\n',
    "app/CMakeLists.txt":
        "add_library(fjolmar_app STATIC app.cpp)\n"
        "target_link_libraries(fjolmar_app PUBLIC fjolmar_windows_dialogs)\n",
    "app/app.cpp": '#include "windows/dialogs/pdlg.h"\n#include "closing/settings/settings.h"\n',
    "tests/closing/settings/settings_test.cpp": '#include "windows/dialogs/pdlg.h"\n',
    "tools/readme.txt": "not checked\n",
}


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


def run_checker(root):
    checker = os.path.join(ARGUMENTS.source, "tools", "checkfloors.py")
    return subprocess.run([sys.executable, checker, "--root", root], capture_output=True, text=True)


class CheckFloorsTest(unittest.TestCase):
    def check_tree(self, changes):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {**CLEAN_TREE, **changes})
            return run_checker(root)

    def test_clean_tree_passes_and_prints_every_floor(self):
        result = self.check_tree({})
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        for line in ("platform/    below the floors: the platform layer",
                     "framework/   below the floors: the framework",
                     "closing/     floor 1: the closing's data",
                     "windows/     floor 2: the program's windows",
                     "app/         floor 3: start-up",
                     "tests/       not checked",
                     "tools/       not checked"):
            self.assertIn(line, result.stdout)

    def test_planted_faults_fail_with_their_message(self):
        cases = [
            ("an upward include from the closing's data into a window room",
             {"closing/settings/settings.cpp": '#include "windows/dialogs/pdlg.h"\n'},
             'closing/settings/settings.cpp:1: includes "windows/dialogs/pdlg.h" of room windows/dialogs, '
             "which lies above its own room closing/settings"),
            ("an upward include inside the closing's data",
             {"closing/document/data/basebokfdata.cpp": '#include "closing/forms/engine/blkdata.h"\n',
              "closing/forms/engine/blkdata.h": "#pragma once\n"},
             'closing/document/data/basebokfdata.cpp:1: includes "closing/forms/engine/blkdata.h" of room '
             "closing/forms/engine, which lies above its own room closing/document/data"),
            ("an upward include out of the framework",
             {"framework/values/num.h": '#pragma once\n#include "closing/settings/settings.h"\n'},
             'framework/values/num.h:2: includes "closing/settings/settings.h" of room closing/settings, '
             "which lies above its own room framework/values"),
            ("an include of a lower room that is not declared",
             {"closing/settings/CMakeLists.txt": "fjolmar_library(fjolmar_closing_settings DEPS framework_text)\n"},
             'closing/settings/settings.h:2: includes "framework/values/num.h" of room framework/values, which '
             "its room closing/settings does not reach through its declared dependencies"),
            ("an include that only a private dependency of a declared room reaches",
             {"closing/forms/engine/blkdata.cpp": '#include "closing/settings/settings.h"\n'},
             'closing/forms/engine/blkdata.cpp:1: includes "closing/settings/settings.h" of room closing/settings, '
             "which its room closing/forms/engine does not reach through its declared dependencies"),
            ("an include of a room that only a room above declares",
             {"closing/forms/engine/CMakeLists.txt": "fjolmar_library(fjolmar_closing_forms_engine)\n"},
             'closing/forms/engine/blkdata.cpp:1: includes "closing/document/data/basebokfdata.h" of room '
             "closing/document/data, which its room closing/forms/engine does not reach through its declared "
             "dependencies"),
            ("a declaration of a room above",
             {"closing/document/data/CMakeLists.txt":
                  "fjolmar_library(fjolmar_closing_document_data DEPS framework_values\n"
                  "  PRIVATE_DEPS fjolmar_closing_settings fjolmar_windows_dialogs)\n"},
             "closing/document/data/CMakeLists.txt: declares fjolmar_windows_dialogs of room windows/dialogs, "
             "which lies above its own room closing/document/data"),
            ("a source outside every room",
             {"closing/drafts/draft.cpp": "int draft;\n"},
             "closing/drafts/draft.cpp: in no room"),
        ]
        for what, changes, message in cases:
            with self.subTest(what):
                result = self.check_tree(changes)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stdout)
                self.assertIn("1 includes or declarations against the rooms' order and dependencies", result.stdout)

    def test_declarations_of_special_targets_count(self):
        # A server beside the program that uses a room's headers through that library's include directories, and
        # a generated library linked by another target of the room.
        result = self.check_tree({
            "closing/accounts/chart/CMakeLists.txt": "fjolmar_library(fjolmar_closing_accounts_chart DEPS fjolplatform)\n",
            "closing/accounts/chart/mappingapi.h": "#pragma once\n",
            "closing/accounts/mappingservice/CMakeLists.txt":
                "fjolmar_inproc_server(FjolmarMapping server.cpp)\n"
                "target_include_directories(FjolmarMapping PRIVATE\n"
                "  $<TARGET_PROPERTY:fjolmar_closing_accounts_chart,INTERFACE_INCLUDE_DIRECTORIES>)\n"
                "target_link_libraries(FjolmarMapping PRIVATE framework_values)\n",
            "closing/accounts/mappingservice/server.cpp":
                '#include "closing/accounts/chart/mappingapi.h"\n#include "framework/text/strutil.h"\n',
        })
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_source_tree_passes(self):
        result = run_checker(ARGUMENTS.source)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("every include runs down through a declared dependency", result.stdout)


# A probe project for the configuration's check: a window library, a library of the closing's data and a test of
# the closing's data, each in the folder its floor gives it.
PROBE_TREE = {
    "CMakeLists.txt": textwrap.dedent("""\
        cmake_minimum_required(VERSION 3.25)
        project(FloorProbe LANGUAGES CXX)
        include(${FLOORS})
        foreach(dir windows/pages closing/settings tests/closing/settings tests/windows/pages)
          add_subdirectory(${dir})
        endforeach()
        fjolmar_check_test_floors()
        """),
    "windows/pages/CMakeLists.txt": "add_library(fjolmar_windows_pages STATIC pages.cpp)\n",
    "windows/pages/pages.cpp": "int pages;\n",
    "closing/settings/CMakeLists.txt": "add_library(fjolmar_closing_settings STATIC settings.cpp)\n",
    "closing/settings/settings.cpp": "int settings;\n",
    "tests/closing/settings/CMakeLists.txt":
        "add_executable(test_closing_settings main.cpp)\n"
        "target_link_libraries(test_closing_settings PRIVATE fjolmar_closing_settings)\n",
    "tests/closing/settings/main.cpp": "int main() { return 0; }\n",
    "tests/windows/pages/CMakeLists.txt":
        "add_executable(test_windows_pages main.cpp)\n"
        "target_link_libraries(test_windows_pages PRIVATE fjolmar_windows_pages)\n",
    "tests/windows/pages/main.cpp": "int main() { return 0; }\n",
}


class TestFloorsConfigurationTest(unittest.TestCase):
    def configure(self, changes):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root, True)
        write_tree(root, {**PROBE_TREE, **changes})
        command = [ARGUMENTS.cmake, "-S", root, "-B", os.path.join(root, "build"),
                   "-DFLOORS=" + os.path.join(ARGUMENTS.source, "cmake", "FjolmarFloors.cmake")]
        if ARGUMENTS.generator:
            command += ["-G", ARGUMENTS.generator]
        return subprocess.run(command, capture_output=True, text=True)

    def test_clean_probe_configures(self):
        result = self.configure({})
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_data_floor_test_linking_a_window_library_stops_the_configuration(self):
        cases = [
            ("directly",
             {"tests/closing/settings/CMakeLists.txt":
                  "add_executable(test_closing_settings main.cpp)\n"
                  "target_link_libraries(test_closing_settings PRIVATE fjolmar_closing_settings "
                  "fjolmar_windows_pages)\n"},
             "test_closing_settings links fjolmar_windows_pages of floor 2 "
             "(fjolmar_windows_pages <- test_closing_settings)"),
            ("through a private dependency of a static library",
             {"closing/settings/CMakeLists.txt":
                  "add_library(fjolmar_closing_settings STATIC settings.cpp)\n"
                  "target_link_libraries(fjolmar_closing_settings PRIVATE fjolmar_windows_pages)\n"},
             "test_closing_settings links fjolmar_windows_pages of floor 2 "
             "(fjolmar_windows_pages <- fjolmar_closing_settings <- test_closing_settings)"),
            ("a start-up library",
             {"app/CMakeLists.txt": "add_library(fjolmar_app STATIC app.cpp)\n",
              "app/app.cpp": "int app;\n",
              "CMakeLists.txt": PROBE_TREE["CMakeLists.txt"].replace("windows/pages closing", "windows/pages app closing"),
              "tests/closing/settings/CMakeLists.txt":
                  "add_executable(test_closing_settings main.cpp)\n"
                  "target_link_libraries(test_closing_settings PRIVATE fjolmar_app)\n"},
             "test_closing_settings links fjolmar_app of floor 3 (fjolmar_app <- test_closing_settings)"),
        ]
        for what, changes, message in cases:
            with self.subTest(what):
                result = self.configure(changes)
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertIn("A test of the closing's data links a library of the windows or of start-up",
                              result.stderr)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--generator")
    ARGUMENTS, rest = parser.parse_known_args()
    ARGUMENTS.source = os.path.abspath(ARGUMENTS.source)
    unittest.main(argv=[sys.argv[0]] + rest)
