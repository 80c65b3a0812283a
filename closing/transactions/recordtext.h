#pragma once
// The typed primitives of the closing file's transaction and action records over a record source: a text is a
// 16-bit length, its bytes and a zero byte; a date is a text of year, month and day joined by "-" (empty for an
// empty date, "#" for an invalid one); an amount is a text with "." as decimal separator. A read that the bytes
// left cannot satisfy fails and the record is damaged.

#include <cstdint>

#include "closing/forms/engine/recordio.h"
#include "framework/values/date.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

bool ReadRecordDate(CRecordSource& source, CPDateEx& date);
bool WriteRecordDate(CRecordSink& sink, const CPDateEx& date);
bool ReadRecordAmount(CRecordSource& source, CNum2& amount);
bool WriteRecordAmount(CRecordSink& sink, const CNum2& amount);
CString RecordDateText(const CPDateEx& date);
// A count of records of at least leastBytes each that the bytes left can hold; false for one they cannot, so that
// a damaged count ends the section instead of running a loop over it.
bool ReadRecordCount(CRecordSource& source, uint32_t leastBytes, int32_t& count);
