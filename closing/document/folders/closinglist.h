#pragma once
// The closings of a company folder as the open, welcome and deletion dialogs list them, and the last name of a
// folder path. A closing is named by its folder's whole name everywhere, so that "2011.2" never stands for "2011".

#include <vector>

#include "platform/base/cstring.h"

// Whether the folder holds a closing: "BLKDATA.BIN" (any case) in its "BIN" folder, which is where an open reads it;
// a work folder (IsWorkFolder) never does.
bool HasClosingDataInBin(const char* folder);
// The closing folders (those holding the closing file in their "BIN" folder) of the folder, by their whole names,
// the last one of the folder search first.
std::vector<CString> ListClosings(const char* folder);
// The folder searched for a company's closings: in a standalone start the data folder joined with the company
// folder name, in a client-handler start the data folder itself (which already is the company's folder); in folder
// form.
CString GetClosingsFolder(const char* dataFolder, const char* companyFolderName);
// The last folder name of a path, given with or without its trailing backslash; empty without one.
CString LastFolderName(const char* path);

// Where browsing to a folder leads: while the folder holds a company's or a closing's file ("BOLAG.BIN",
// "KONTO.DBF", "BLKDATA.BIN", or the closing file in its "BIN" folder) the folder lies inside the data folder,
// so the climb goes one folder up, the company name taking the place of the closing name and the folder's own name
// becoming the company name; it stops at the root of a drive or share.
struct CClimbedFolder {
  CString dataFolder;  // in folder form
  CString company;
  CString closing;
};
CClimbedFolder ClimbToDataFolder(const char* chosenFolder);
