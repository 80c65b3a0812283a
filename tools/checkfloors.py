#!/usr/bin/env python3
"""Checks that every include of the code runs down the rooms' order and through the rooms' declared dependencies.

The rooms are listed below from the bottom up: the platform layer, the framework, then the program's three floors
(the closing's data, its windows, start-up), one top-level folder a floor. A file belongs to the room whose folder
is the longest prefix of its path. It may include headers of its own room and of a room that its room reaches:

- the included room lies at or below the including room in the order (never up a floor or into a later room), and
- the including room declares it in its CMakeLists.txt (fjolmar_library's DEPS and PRIVATE_DEPS, or the
  target_link_libraries of the room's other targets, or a target's use of another library's include directories),
  or declares a room that reaches it through its public dependencies (DEPS, PUBLIC, INTERFACE), as CMake passes
  on a library's usage requirements.

The data-exchange component (component/) is a deliverable of its own: it may include and declare the platform layer
and the framework only, and no room of the program may include it (it lies above them all).

The platform's parts make one shared library, fjolplatform: they keep to their order among themselves, and a room
that links fjolplatform reaches every one of them. A declared dependency on a room above the declaring one is a
fault as well: a lower room that needs a higher one declares a seam that the higher room fills. Tests, benchmarks
and build helpers are not checked. Prints the floor of every top-level folder and exits 1, naming each file and
include that breaks the rule, each declaration that runs up, and each file outside every room.

Usage: checkfloors.py [--root DIR]   (default: the git work tree of the current folder)"""
import argparse
import os
import re
import subprocess
import sys

ROOMS = [
    # The platform layer.
    "platform/base", "platform/compress", "platform/xml", "platform/ui", "platform/gdi", "platform/printer",
    "platform/appfw", "platform/pdf", "platform/grid", "platform/automation", "platform/display",
    "platform/richedit",
    # The framework.
    "framework/text", "framework/messages", "framework/values", "framework/filesystem", "framework/services",
    "framework/controls", "framework/files", "framework/markup", "framework/dialogs", "framework/print",
    "framework/lists", "framework/trees", "framework/gridcells", "framework/gridwindows", "framework/shell", "framework/commands",
    # Floor 1, the closing's data: settings and start state, the closing document's data part, form blocks,
    # accounts, the statement templates, the form kit, the closing appendix and its tree, the whole closing document and its file,
    # the closing transactions and action lists that fill its sections, the SIE exchange of its accounts and transactions, the annual report's model,
    # what it reads of the statements, the editor's data side (controller, tree rows, heading manager), the report put to paper,
    # its XBRL facts and instance documents,
    # the closing check's findings and its template and mapping checks, the appendix forms by family (each adding its
    # findings to the closing check), the company and closing folders on disk.
    "closing/settings", "closing/document/data", "closing/forms/engine", "closing/accounts/chart", "closing/accounts/mappingservice", "closing/statements", "closing/forms/kit", "closing/forms/tree",
    # The appendix forms, one room a family, above the kit and the tree they stand on.
    "closing/appendices/rowforms",
    "closing/document/file", "closing/transactions", "closing/sie", "closing/report/model", "closing/report/data", "closing/report/editordata", "closing/report/print", "closing/report/xbrl", "closing/checks",
    "closing/assetimport",
    "closing/appendices/assets", "closing/appendices/equity",
    "closing/appendices/employer",
    "closing/appendices/socialfees",
    "closing/appendices/payables",
    "closing/appendices/computing",
    "closing/appendices/stock",
    "closing/appendices/fixedrows",
    "closing/appendices/taxforms",
    "closing/appendices/payroll",
    "closing/appendices/property",
    "closing/appendices/taxadjust",
    "closing/appendices/sheets",
    "closing/appendices/vat",
    "closing/document/folders",
    # Floor 2, the program's windows.
    "windows/forms/ole", "windows/dialogs", "windows/settings", "windows/backups", "windows/pages", "windows/checks", "windows/forms/appendices", "windows/forms/window",
    "windows/accounts/dialogs", "windows/accounts/mappingtable", "windows/accounts/pages", "windows/transactions", "windows/statements",
    "windows/company", "windows/sie", "windows/programlinks", "windows/startguide", "windows/report/editor", "windows/report/window", "windows/opening", "windows/printcentre", "windows/report/filing", "windows/exchange/export", "windows/exchange/audit", "windows/exchange/commands",
    "windows/exchange/assets",
    "windows/exchange/automation",
    "windows/mainframe",
    # Floor 3, start-up.
    "app",
    # The second deliverable, the data-exchange component: beside the program's floors, on the platform layer and
    # a framework of its own.
    "component",
]
# The top-level folders from the bottom up, with the floor each stands for.
FLOORS = [
    ("platform", "below the floors: the platform layer"),
    ("framework", "below the floors: the framework"),
    ("closing", "floor 1: the closing's data"),
    ("windows", "floor 2: the program's windows"),
    ("app", "floor 3: start-up"),
    ("component", "its own deliverable: the data-exchange component"),
]
# A deliverable of its own stands on these layers alone, whatever it declares.
DELIVERABLE_LAYERS = {"component": ("platform/", "framework/")}
UNCHECKED = ("tests", "bench", "tools", "cmake")
PLATFORM_LIBRARY = "fjolplatform"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# The calls of a CMakeLists that declare a target and what it links or includes.
CALL = re.compile(r'\b(fjolmar_library|fjolmar_platform_part|fjolmar_inproc_server|add_library|add_executable|'
                  r'target_link_libraries|target_include_directories)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)', re.S)
PUBLIC_KEYWORDS = {"DEPS", "PUBLIC", "INTERFACE"}
PRIVATE_KEYWORDS = {"PRIVATE_DEPS", "PRIVATE"}
TARGET_INCLUDES = re.compile(r'\$<TARGET_PROPERTY:([A-Za-z0-9_]+),INTERFACE_INCLUDE_DIRECTORIES>')


def room_of(path):
    folder = os.path.dirname(path)
    best = None
    for room in ROOMS:
        if folder == room or folder.startswith(room + "/"):
            if best is None or len(room) > len(best):
                best = room
    return best


def list_files(root):
    """Every file of the work tree below root, as paths relative to it; outside git, every file but hidden ones
    and build folders."""
    listed = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"], cwd=root,
                            capture_output=True, text=True)
    if listed.returncode == 0:
        return sorted(set(listed.stdout.split("\n")) - {""})
    files = []
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [name for name in subfolders if not name.startswith(".") and name != "build"]
        files += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    return sorted(files)


class Declarations:
    """The libraries each room makes and the libraries each room declares, read from the rooms' CMakeLists."""

    def __init__(self, root, files):
        self.room_of_library = {}
        self.public = {}       # room -> libraries it declares publicly
        self.private = {}      # room -> libraries it declares for its own sources only
        self.declared_in = {}  # (room, library) -> the CMakeLists that declares it
        self._reach = {}
        self._passed_on = {}
        for path in files:
            room = room_of(path) if os.path.basename(path) == "CMakeLists.txt" else None
            if room is not None:
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
                    self._read(room, path, re.sub(r'#[^\n]*', '', text.read()))

    def _read(self, room, path, text):
        public = self.public.setdefault(room, set())
        private = self.private.setdefault(room, set())
        for call, arguments in CALL.findall(text):
            words = arguments.split()
            if not words:
                continue
            if call in ("fjolmar_library", "fjolmar_platform_part", "fjolmar_inproc_server", "add_library",
                        "add_executable"):
                self.room_of_library[words[0]] = room
            if call == "target_include_directories":
                self._declare(room, path, private, TARGET_INCLUDES.findall(arguments))
                continue
            if call not in ("fjolmar_library", "fjolmar_platform_part", "target_link_libraries"):
                continue
            kind = private if call == "target_link_libraries" else None
            for word in words[1:]:
                if word in PUBLIC_KEYWORDS:
                    kind = public
                elif word in PRIVATE_KEYWORDS:
                    kind = private
                elif kind is not None:
                    self._declare(room, path, kind, [word])

    def _declare(self, room, path, kind, libraries):
        for library in libraries:
            kind.add(library)
            self.declared_in.setdefault((room, library), path)

    def rooms(self, libraries):
        """The rooms that the libraries stand for; the platform library stands for every platform part."""
        found = set()
        for library in libraries:
            if library == PLATFORM_LIBRARY:
                found.update(room for room in ROOMS if room.startswith("platform/"))
            elif library in self.room_of_library:
                found.add(self.room_of_library[library])
        return found

    def reach(self, room):
        """The rooms whose headers the room may include: its own, those it declares, and what those pass on."""
        if room not in self._reach:
            self._reach[room] = {room}
            for declared in self.rooms(self.public.get(room, set()) | self.private.get(room, set())):
                self._reach[room] |= {declared} | self.passed_on(declared)
        return self._reach[room]

    def passed_on(self, room):
        """The rooms that a room's public dependencies pass on to a room that declares it."""
        if room not in self._passed_on:
            self._passed_on[room] = set()
            if room.startswith("platform/"):
                self._passed_on[room] = {other for other in ROOMS if other.startswith("platform/")}
            for declared in self.rooms(self.public.get(room, set())):
                self._passed_on[room] |= {declared} | self.passed_on(declared)
        return self._passed_on[room]


def print_floors(files):
    tops = sorted({path.split("/")[0] for path in files if "/" in path and not path.startswith(".")})
    floors = dict(FLOORS)
    print("floors of the top-level folders:")
    for top in [name for name, _ in FLOORS] + [name for name in tops if name not in floors]:
        if top in floors:
            print(f"  {top + '/':<12} {floors[top]}")
        elif top in UNCHECKED:
            print(f"  {top + '/':<12} not checked")
        else:
            print(f"  {top + '/':<12} no floor")


RANK = {room: i for i, room in enumerate(ROOMS)}


def declaration_faults(declarations):
    """Each declared dependency on a room above the declaring one."""
    faults = []
    for (room, library), path in sorted(declarations.declared_in.items()):
        for declared in sorted(declarations.rooms([library])):
            layers = DELIVERABLE_LAYERS.get(room)
            if layers and declared != room and not declared.startswith(layers):
                faults.append(f"{path}: declares {library} of room {declared}, on which its deliverable {room} "
                              f"does not stand")
            elif RANK[declared] > RANK[room]:
                faults.append(f"{path}: declares {library} of room {declared}, which lies above its own room {room}")
    return faults


def include_faults(root, path, declarations):
    """Each include of the file that runs up the rooms' order or reaches a room its room does not declare."""
    room = room_of(path)
    if room is None:
        return [f"{path}: in no room; add its folder to the rooms of tools/checkfloors.py"]
    faults = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match or not os.path.exists(os.path.join(root, match.group(1))):
                continue  # no include, or a system header, a generated one or a name relative to the file
            target = match.group(1)
            target_room = room_of(target)
            layers = DELIVERABLE_LAYERS.get(room)
            if layers and target_room != room and not (target_room or "").startswith(layers):
                faults.append(f"{path}:{number}: includes \"{target}\" of room {target_room}, "
                              f"which its deliverable {room} does not stand on")
            elif target_room is None or RANK[target_room] > RANK[room]:
                faults.append(f"{path}:{number}: includes \"{target}\" of room {target_room}, "
                              f"which lies above its own room {room}")
            elif not room.startswith("platform/") and target_room not in declarations.reach(room):
                faults.append(f"{path}:{number}: includes \"{target}\" of room {target_room}, "
                              f"which its room {room} does not reach through its declared dependencies")
    return faults


def check(root, files):
    declarations = Declarations(root, files)
    faults = declaration_faults(declarations)
    for path in files:
        if path.endswith((".h", ".cpp")) and not path.startswith(tuple(top + "/" for top in UNCHECKED)):
            faults += include_faults(root, path, declarations)
    return faults


def main():
    parser = argparse.ArgumentParser(description="Checks the includes against the rooms' order and dependencies.")
    parser.add_argument("--root", help="the source tree to check (default: the git work tree of the current folder)")
    arguments = parser.parse_args()
    root = arguments.root or subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                                            check=True).stdout.strip()
    files = list_files(root)
    print_floors(files)
    faults = check(root, files)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} includes or declarations against the rooms' order and dependencies")
        return 1
    print(f"rooms in order: {len(ROOMS)} rooms, every include runs down through a declared dependency")
    return 0


if __name__ == "__main__":
    sys.exit(main())
