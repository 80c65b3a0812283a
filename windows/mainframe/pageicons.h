#pragma once
// The program's 29 icons of page kinds and tree rows: pictures drawn for the program and held as icon resources
// of its module, and the shared handles the main window loads from them once and destroys when the program ends.
// The trees draw the shared handles (GetSharedIcon): folder, document and sum rows, the appendices by kind and
// work status, the appendices' action marks, the annual report's headings.

#include <span>

#include "platform/ui/handles.h"

// The ids, in the order the frame loads them.
std::span<const int> PageIconIds();
// Adds the pictures to the program's module once a run.
void EnsurePageIconPictures();
// Loads every icon into the shared handles; false when one is missing (the others are loaded all the same).
bool LoadPageIcons();
// Destroys the shared handles; the trees draw no icon afterwards.
void DestroyPageIcons();
