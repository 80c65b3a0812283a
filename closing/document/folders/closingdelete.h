#pragma once
// Deleting a closing folder or a whole company folder for good, after the user's "Ja". The open closing is closed
// first, so that this program's own lock of it goes; a closing another program holds open is refused.

#include "platform/base/cstring.h"

// Asks "Ska fjolmaret '%s' tas bort?" or "Ska företaget '%s' tas bort?" with the folder's last name (the path
// taken with or without its trailing backslash) and deletes: a closing's files with its "BIN" and
// "LastFileOpened" folders (other sub-folders such as "Kraschad" stay, and with them the folder), or the whole
// company folder. A path that could not be removed is said. A read-only file among those it would delete stops it
// before anything goes, and is named. A folder that is a link goes as the link alone: nothing in the folder it
// points to is deleted or made (not even the lock file). True when the deletion was carried out.
bool DeleteClosingOrCompany(const CString& folder, bool closing);
