#pragma once
// Creating folders with their parents, deleting folder trees and files, the read-only attribute, and waiting for
// a file. Results are bools (true = done) except SetReadOnly; nothing throws or shows a message.
// Tree walks never enter a symbolic link: a link met in a tree is removed as the link itself, so a link to a
// folder elsewhere cannot make a tree deletion reach outside the tree.

#include "platform/base/wintypes.h"

bool CreateFolder(const char* path);      // one folder; true when it existed or was made
bool CreateFolderPath(const char* path);  // the folder and every missing folder above it
bool IsFolderEmpty(const char* folder);   // also true for a folder that cannot be searched
bool DeleteFolderTree(const char* folder);
bool DeleteEmptyFolderTree(const char* folder);  // stops with false at the first file

bool DeleteFileSafe(const char* path, bool clearReadOnly);  // true when the file is gone
DWORD SetReadOnly(const char* path, bool readOnly);         // 0 or the system's error code
bool DeleteFilesByMask(const char* folder, const char* mask, bool recursive);
bool WaitForFile(const char* path);  // up to 29 waits of 500 ms
