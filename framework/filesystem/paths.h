#pragma once
// Building, splitting and testing paths. Paths are Windows paths in Windows-1252; the separator is the
// backslash, and a folder path in folder form ends in exactly one (C:\Data\). Nothing here shows a message or
// writes to the log; failures come back as results.

#include "platform/base/cstring.h"

// Joining. AppendPath puts exactly one backslash between a path and a name that begins with at most one;
// AppendPathSimple gives the path folder form and appends the name unchanged.
CString CombinePath(const CString& folder, const char* name);
CString CombineFolderPath(const CString& folder, const char* name);
void AppendPath(CString& path, const char* name);
void AppendPathSimple(CString& path, const char* name);
void AppendExtension(CString& path, const char* extension);
CString& AddBackslash(CString& path);     // an empty text stays empty
CString& RemoveBackslash(CString& path);  // one trailing backslash

// Splitting by the runtime's rules: drive "C:", directory up to the last backslash or slash, name up to the last
// dot, extension from it. Outputs not asked for (null) are left alone. SplitPath gives the folder (drive and
// directory in folder form) and the name, with the extension unless it is asked for separately. SplitPathEx also
// gives the server (\\srv) and the share (data) of a UNC path.
void SplitPath(const char* path, CString* folder, CString* name, CString* extension = nullptr);
void SplitPathEx(const char* path, CString* server, CString* share, CString* drive, CString* directory,
                 CString* name, CString* extension);
CString GetFolderOfPath(const char* path);
CString GetFileNameOfPath(const char* path);
CString GetFileTitleOfPath(const char* path);
CString GetExtensionOfPath(const char* path);
CString GetParentFolder(const char* path);  // C:\A\B\ and C:\A\B give C:\A\ ; C:\ gives C:\ .
CString GetPathRoot(const char* path);      // C:\ , \\srv\data\ , or \ for a relative path
CString GetCurrentDir();                    // not in folder form

// File names: the twelve characters a name may not hold, the test, and the repair.
CString GetInvalidNameChars();
bool IsValidFileName(const char* name);
CString MakeValidFileName(const char* text);
// A text taken into a file name (a company name, an organisation number) without every character that could lead
// the name out of its folder or break it: separators, the drive colon, wildcards, quotes, angle brackets, the bar
// and control characters. What is left never holds a separator, so "..\..\X" becomes the harmless "....X"; the
// caller puts it between a prefix and an extension, or makes a whole name of it with MakeFileNamePart.
CString FileNameCharsOf(const char* text);
// A whole file name made of such a text: trailing dots and blanks dropped (the file system drops them), and a
// name of nothing, or of dots alone, replaced by "_".
CString MakeFileNamePart(const char* text);

// Existence. CheckPath: 0 an existing folder, 1 an existing file, 2 missing (on an existing drive), 3 the path
// or its drive missing or another error, 4 network path not found, 5 network share not found.
int CheckPath(const char* path);
bool PathExists(const char* path);  // an existing folder
bool FileExists(const char* path);  // an existing file or folder (not a drive root); wildcards match anything

// Special shell folders by CSIDL number (5 documents, 26 application data, 35 common application data, 59 the
// CD staging folder). The token is passed through.
bool GetSpecialFolderPath(CString& out, int csidl, void* token = nullptr);
bool GetSpecialFolderDisplayName(CString& out, int csidl);
// A leading special-folder path exchanged for its display name, or back, or for a caller's text, or back.
CString SpecialFolderToDisplayName(const char* text, int csidl);
CString DisplayNameToSpecialFolder(const char* text, int csidl);
CString ReplaceSpecialFolderPrefix(const char* text, int csidl, const char* replacement);
CString RestoreSpecialFolderPrefix(const char* text, int csidl, const char* replacement);

// The root (E:\) of the first CD drive from C: to Z:, or an empty text.
CString FindCdDrive();
