#pragma once
// Field values of the old dBase tables as the closing's records take them: texts converted from the DOS code page,
// numbers as decimal text, dates by the program's date parser, amounts with "." as decimal separator.

#include <cstdint>

#include "framework/files/dbfreader.h"
#include "framework/values/date.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

CString OldTableText(const CString& oem);
int32_t OldTableNumber(const CString& text);
void OldTableDate(const CString& text, CPDateEx& date);
void OldTableAmount(const CString& text, CNum2& amount);
// The part of a text split at tabs; empty when it has fewer parts.
CString TabPart(const CString& text, int part);

// Opening an old table for its import. A table that is there counts as read only when it opens whole and has the
// field every record is keyed by: anything else (a damaged header, another table under the name) is not taken for
// an empty table, since the closing would then lose its contents for good once the table is deleted.
enum class EOldTable { kMissing, kOpened, kUnreadable };
EOldTable OpenOldTable(CDbfReader& table, const CString& path, const char* keyField);
