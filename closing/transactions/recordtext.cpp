/*
 * Reads and writes dates, amounts and record counts on top of the plain record texts. An empty
 * text stands for null in both directions, so an amount that was never filled in does not come
 * back as 0.
 */
#include "closing/transactions/recordtext.h"

#include <cstring>
#include <string>

#include "closing/forms/engine/recordio.h"
#include "framework/values/numtext.h"

CString RecordDateText(const CPDateEx& date) {
  if (date.IsNull()) return CString();
  if (!date.IsValid()) return CString("#");
  CString text;
  text.Format("%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  return text;
}

bool ReadRecordDate(CRecordSource& source, CPDateEx& date) {
  CString text;
  if (!ReadRecordText(source, text)) return false;
  if (text.IsEmpty())
    date.SetNull();
  else
    date.Parse(text);
  return true;
}

bool WriteRecordDate(CRecordSink& sink, const CPDateEx& date) { return WriteRecordText(sink, RecordDateText(date)); }

bool ReadRecordAmount(CRecordSource& source, CNum2& amount) {
  CString text;
  if (!ReadRecordText(source, text)) return false;
  if (text.IsEmpty())
    amount.SetNull();
  else
    amount.SetText(text, '.', 0);
  return true;
}

bool WriteRecordAmount(CRecordSink& sink, const CNum2& amount) {
  if (amount.IsNull()) return WriteRecordText(sink, CString());
  return WriteRecordText(sink, amount.GetFileText());
}

bool ReadRecordCount(CRecordSource& source, uint32_t leastBytes, int32_t& count) {
  if (!source.ReadInt32(count)) return false;
  // The sign is tested first, since -1 cast to unsigned would be huge. Dividing the bytes left,
  // instead of multiplying the count, rules out overflow; leastBytes must not be 0.
  return count >= 0 && uint64_t(count) <= source.BytesLeft() / leastBytes;
}
