#pragma once
// The name under which an SIE file taken in from elsewhere is kept in a folder: "imp" and a number, so that a
// file fetched or copied never overwrites one that is already there.

#include "platform/base/cstring.h"

// The folder (with or without its trailing backslash) + "imp" + N + ".se" for the smallest N from 1 for which
// no such file exists.
CString MakeFreeSieImportName(const CString& folder);
