#pragma once
// The program's own folders on the user's desktop folders: its application-data folder (which holds the private
// ini file), the default folder of documents, the folder shared by all users for this version, and the template
// folder below the program's base folder. Folders are given in folder form and created when missing.

#include "platform/base/cstring.h"

inline constexpr int kProgramVersionYear = 2012;

// The user's application-data folder + "KAXO\KAXO Fjolmar\"; empty when the system names no such folder.
CString GetAppDataFolder();
// The documents folder + "KAXO\KAXO Fjolmar\2012\"; without a documents folder the fixed "C:\KAXOData\Fjolmar\",
// and empty, after a warning, when that cannot be made.
CString GetAppDefaultFolder();
// The common application-data folder + "KAXO\KAXO Fjolmar\2012\", or the base folder when there is none.
CString GetSharedVersionFolder();
// The default folder of documents the program saves: standalone the documents folder + "KAXO\KAXO Fjolmar\2012\"
// (the documents folder itself when that cannot be made); for a client-handler start the folder above the data
// folder + "Dokument\".
CString GetDefaultDataFolder();

// The program's base folder: the application-support object's program folder unless start-up set another.
CString GetProgramBaseFolder();
void SetProgramBaseFolder(const CString& folder);
// The base folder + "mall\" + the name; with an empty name the template folder itself.
CString GetMallFilePath(const char* name);

// Creates a missing folder with its parents; false when it still does not exist.
bool EnsureFolderPath(const CString& folder);

// The closing's current data folder (the live start record's data folder) joined with a file name.
CString MakeDataFolderPath(const char* name);
