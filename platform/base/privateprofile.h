#pragma once
// The private-profile functions: ini files on Windows paths, read and written as the platform does (see
// profiletext.h for the file's rules). A file name without a folder is taken from the Windows folder. A read sees
// the file as it is, and a write replaces it whole (new file, then rename), except for the kept reads below.

#include "platform/base/wintypes.h"

// The value of a key, or default (trailing blanks removed; null means empty) when the file, section or key is
// missing. A null section lists the section names, a null key the section's key names, each ended by a zero
// and the list by a second zero. Answers the characters copied without the final zero; a value cut to fit
// answers size - 1, a cut list size - 2.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size,
                               LPCSTR file);

// The value read as a decimal number (a leading sign; "0x" for hexadecimal); the reading stops at the first other
// character, so a value without digits gives 0. The default only when the key is missing.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file);

// The same two reads of a file that the program alone writes while it runs, its own profile: the file is read once
// and kept as read until it is written through these functions, so that the hundreds of values a start reads cost
// one reading of the file. A change that another process makes shows after the next write here, which reads the
// file afresh under the store's lock, or after a flush (below); a drive mapped anew lets go of every kept file.
DWORD GetKeptProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size, LPCSTR file);
UINT GetKeptProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file);

// Sets a key (creating the file and section as needed). A null value removes the key, a null key the section,
// a null section only lets go of a kept copy, so that the next kept read sees the file as it is (every write goes
// to the disk at once). FALSE, with the reason in GetLastError, when the file cannot be read or written.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// The Windows folder ("C:\WINDOWS", in the data root), where ini files without a folder live.
UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
