#pragma once
// Giving a new closing's work folder its final name. The folder was just written, so a virus scanner or the
// desktop's indexer may still hold it: the rename waits a moment, tells the user once and tries again, then lets
// the user try again or give up.

#include <cstdint>
#include <functional>

#include "platform/base/cstring.h"

// The wait between attempts, in milliseconds; tests install one that does not sleep. Answers the previous one
// (empty restores the system's sleep).
using ClosingRenameSleep = std::function<void(uint32_t milliseconds)>;
ClosingRenameSleep SetClosingRenameSleep(ClosingRenameSleep sleep);

// Renames the folder (trailing backslashes of the source removed); false when the user gave up.
bool RenameClosingFolder(const CString& from, const CString& to);
