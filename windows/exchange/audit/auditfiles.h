#pragma once
// The clean-up after the audit package was made: the work files in the export folder and the data-exchange
// component's tables.

#include <vector>

#include "platform/base/cstring.h"

// Deletes the audit work files one run made (names in the export folder, with its trailing backslash), then the
// folder itself when nothing is left in it but empty folders. Missing files are passed over, and so is a name that
// is not one plain file name of the folder: the clean-up never reaches outside it.
void DeleteAuditWorkFiles(const CString& exportFolder, const std::vector<CString>& made);
// The component's tables in its folder "XALData" of the data folder: deleted only while no other program holds
// the folder's lock file; the folder goes when it is left empty. False when the lock was held.
bool DeleteXalDataTables(const CString& dataFolder);
