#!/usr/bin/env python3
"""Checks that every include of the code runs down the rooms' order, never up or sideways into a later room.

The rooms are listed below from the bottom up: the platform layer, the framework, then the program's three floors
(the closing's data, its windows, start-up). A file belongs to the room whose folder is the longest prefix of its
path; it may include headers of its own room and of rooms listed before it. Tests, benchmarks and build helpers are
not checked. Exits 1, naming each file and include that runs against the order, or each file outside every room."""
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
    "framework/lists", "framework/trees", "framework/gridcells", "framework/gridwindows", "framework/shell",
    # Floor 1, the closing's data: settings and start state, the closing document's data part, form blocks,
    # accounts, the statement templates, the form kit, the closing appendix and its tree, the whole closing document and its file,
    # the closing transactions and action lists that fill its sections, the SIE exchange of its accounts and transactions, the annual report's model,
    # what it reads of the statements, the editor's data side (controller, tree rows, heading manager), the report put to paper,
    # its XBRL facts and instance documents,
    # the closing check's findings and its template and mapping checks, the company and closing folders on disk.
    "closing/settings", "closing/document/data", "closing/forms/engine", "closing/accounts/chart", "closing/accounts/mappingservice", "closing/statements", "closing/forms/kit", "closing/forms/tree",
    "closing/document/file", "closing/transactions", "closing/sie", "closing/report/model", "closing/report/data", "closing/report/editordata", "closing/report/print", "closing/report/xbrl", "closing/checks", "closing/document/folders",
    # Floor 2, the program's windows.
    "windows/forms/ole", "windows/dialogs", "windows/settings", "windows/backups", "windows/pages", "windows/checks", "windows/forms/appendices", "windows/forms/window",
    "windows/accounts/dialogs", "windows/accounts/mappingtable", "windows/accounts/pages", "windows/transactions", "windows/statements",
    "windows/company", "windows/sie", "windows/programlinks", "windows/startguide", "windows/report/editor", "windows/report/window", "windows/opening", "windows/printcentre", "windows/report/filing", "windows/exchange/export", "windows/exchange/audit", "windows/exchange/commands",
    "windows/mainframe",
    # Floor 3, start-up.
    "app",
]
UNCHECKED = ("tests/", "bench/", "tools/", "cmake/")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room_of(path):
    folder = os.path.dirname(path)
    best = None
    for room in ROOMS:
        if folder == room or folder.startswith(room + "/"):
            if best is None or len(room) > len(best):
                best = room
    return best


def main():
    os.chdir(subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                            check=True).stdout.strip())
    files = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "*.h", "*.cpp"],
                           capture_output=True, text=True, check=True).stdout.split()
    rank = {room: i for i, room in enumerate(ROOMS)}
    faults = []
    for path in sorted(set(files)):
        if path.startswith(UNCHECKED) or not os.path.exists(path):
            continue
        room = room_of(path)
        if room is None:
            faults.append(f"{path}: in no room; add its folder to the rooms of tools/checkfloors.py")
            continue
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if not os.path.exists(target):
                    continue  # a system header, a generated one or a name relative to the file
                target_room = room_of(target)
                if target_room is None or rank[target_room] > rank[room]:
                    faults.append(f"{path}:{number}: includes \"{target}\" of room {target_room}, "
                                  f"which lies above its own room {room}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} includes against the rooms' order")
        return 1
    print(f"rooms in order: {len(ROOMS)} rooms, every include runs down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
