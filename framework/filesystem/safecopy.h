#pragma once
// Safe copy and move of folder trees and single files. A safe copy never overwrites a target file directly: every
// file is first copied next to its target as "~PTMP~" + name + "~PTMP~", the copies can be verified, then the old
// files are deleted and the copies get their final names. A failure while copying or verifying removes the
// temporary copies again; every failure is told to the user with the step that failed.
// Results: 0 success, the system's error code of the failed step, -1 a verification found a missing copy or a
// different size, -2 the user cancelled, or the cause code of a file exception.
// Symbolic links in a tree are copied as links and never entered.

#include "platform/base/cstring.h"

class CPFileProgress;

// The mark of a temporary copy.
inline constexpr char kTempCopyMark[] = "~PTMP~";

int CopyFolderTreeSafe(const char* source, const char* target, bool recursive, bool verify,
                       CPFileProgress* progress = nullptr, int controlId = 0);
int MoveFolderTreeSafe(const char* source, const char* target, bool recursive, bool verify,
                       CPFileProgress* progress = nullptr, int controlId = 0);

// The three steps of the safe tree copy.
int CopyToTempNames(const char* source, const char* target, bool recursive, CPFileProgress* progress = nullptr,
                    int controlId = 0);
int VerifyTempCopies(const char* source, const char* target, bool recursive);
int RenameTempCopies(const char* folder, bool recursive);

// Deletes the files whose names end with the mark (marked) or do not (not marked), read-only ones included.
int DeleteMarkedFiles(const char* folder, bool marked, bool recursive);
// Removes what an interrupted safe copy left behind.
int DeleteTempCopies(const char* folder);

int CopyFileSafe(const char* source, const char* target, bool verify);
int MoveFileSafe(const char* source, const char* target, bool verify);
