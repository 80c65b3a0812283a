#pragma once
// Opening a file for writing with a way out when its folder cannot be written: the user is asked and may pick
// another folder, the default data folder or the one tried, until the file opens or the user gives up.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CFile;

// Opens file for writing at path (the create flag is added to openFlags), creating its folder first. Each failed
// attempt asks the user: messageFormat (one %s for the path) when given and not empty, else "Kan ej skapa filen",
// followed, unless the folder is the floppy root, by the offer of the default data folder. True when the file is
// open; finalPath, when given, receives the path last tried.
bool OpenFileWithFolderRetry(CFile& file, const char* path, UINT openFlags, const char* messageFormat = nullptr,
                             CString* finalPath = nullptr);
