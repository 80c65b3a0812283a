#pragma once
// Holding an open file against other programs. CFile's sharing rules (sharemodes.h) hold between the opens of one
// program; a second program on the same host meets this lock instead: a lock on the whole file, taken without
// waiting on a file that is open, and released when the file closes.

#include "platform/base/wintypes.h"

class CFile;

// TRUE when the lock is taken. FALSE with ERROR_SHARING_VIOLATION when another program holds the file, so that
// callers meet the same failure as a conflicting open within the program; FALSE with the host's error otherwise.
BOOL LockFileAgainstOtherPrograms(const CFile& file);
