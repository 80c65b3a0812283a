#pragma once
// Small helpers of the main window's commands that open, delete, import and export closings: a free name for an
// imported SIE file, copying a data file of a closing into another closing folder, the rule for company and
// closing folder names, and deleting folders. None has state; failures come back as results, no message is shown.

#include "closing/document/folders/closingcopy.h"
#include "platform/base/cstring.h"

// The folder + "imp" + N + ".se" for the smallest N from 1 for which no such file exists.
CString MakeFreeImportFileName(const CString& folder);
// A company or closing folder name: none of / \ : * ? " < > | and no dot, so that a name never reads as a file
// with an extension or climbs out of its parent.
bool IsValidFolderName(const char* name);
// Deletes the folder's files (its sub-folders are kept) and then the folder; true only when the folder is gone, so
// a folder that still holds a sub-folder answers false. The current directory is moved out of the folder first.
bool DeleteFolderFilesOnly(const CString& folder);
// Deletes the folder with every file and sub-folder; true when the folder is gone.
bool DeleteFolderRecursive(const CString& folder);
