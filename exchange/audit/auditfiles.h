#pragma once
// The audit export's files on disk: whole files written under a temporary name and put in place only when
// complete, so that a failure never leaves half a file for the component to pack; and the clean-up of the work
// files and of the data-exchange component's tables after the package was made.

#include "platform/base/cstring.h"

// Writes the bytes to path through a temporary file beside it; false, and path as it was, on any failure.
bool WriteFileReplacing(const CString& path, const CString& bytes);
// The temporary name a file of the audit export is written under before it takes its place.
CString PendingFileName(const CString& path);

// Deletes the six audit work files of the stem from the export folder (with its trailing backslash), then the
// folder itself when nothing is left in it but empty folders. Missing files are passed over.
void DeleteAuditWorkFiles(const CString& exportFolder, const CString& stem);
// The component's tables in its folder "XALData" of the data folder: deleted only while no other program holds
// the folder's lock file; the folder goes when it is left empty. False when the lock was held.
bool DeleteXalDataTables(const CString& dataFolder);
