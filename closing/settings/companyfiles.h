#pragma once
// The company and closing folders of a data folder as the backup and deletion rooms see them: which sub-folders
// are companies (they hold the company keyword file "BOLAG.BIN") and closings (they hold "BLKDATA.BIN"), the
// company file's name and type, and the removal of a folder's files.

#include <vector>

#include "platform/base/cstring.h"

inline constexpr char kCompanyFileName[] = "BOLAG.BIN";
// The start guide builds a new closing in "~tmp #1" (or the first free number) of the company folder.
inline constexpr char kGuideWorkFolderMark[] = "~tmp #";

// True when the folder (its last name) is a work folder: a received or restored closing being built or set aside,
// or the start guide's new closing. Whatever it holds, it is no closing of the user's, and no list shows it.
bool IsWorkFolder(const char* folder);
// True when the folder is a closing: no work folder, and its BIN folder (or the folder itself) holds
// "BLKDATA.BIN" (any case).
bool HasClosingData(const char* folder);
// The first field of the company file's BOLAG record; empty when the file cannot be read. An empty file name
// means "BOLAG.BIN".
CString ReadCompanyFile(const char* folder, const char* fileName = "");
// The COMPANYTYPE value of the company file; empty when there is none.
CString ReadCompanyType(const char* folder);
// Creates the company file with its BOLAG and COMPANYTYPE records; false when it cannot be written.
bool WriteCompanyFile(const char* path, const char* name, const char* type);

// The companies of a data folder in listing order: their folder names, company names and display texts (the
// name, the fill character and the folder name, or the folder name alone for a nameless company).
struct CCompanyScan {
  std::vector<CString> folders;
  std::vector<CString> names;
  std::vector<CString> display;
};
CCompanyScan ScanCompanies(const char* dataFolder, char fill = ' ');

// The names of the sub-folders of a folder, in listing order, without "." and "..".
std::vector<CString> ListSubfolders(const char* folder);

// Deletes the folder's files (not its sub-folders) and then the folder when it is empty; false when a file
// cannot be deleted, whose path then goes to notDeleted when given. A folder that is a link is removed as the link,
// and nothing where it points is touched.
bool DeleteFolderFiles(const char* folder, CString* notDeleted = nullptr);

// A name that may stand as one folder name inside the data folder: not empty, no '\', '/' or ':', no control
// character, not "." or "..", no ".." in it. Names from an archive pass this before any folder is made of them.
bool IsPlainFolderName(const char* name);
