// The field primitives of CVendroAPI: each translates the program field index, calls the library on the current
// record buffer, keeps the result record and answers through CheckError unless stated otherwise.

#include <memory>

#include "framework/files/optionalvalue.h"
#include "framework/files/vendroapi.h"
#include "framework/values/date.h"
#include "framework/values/intvalue.h"
#include "framework/values/num.h"
#include "framework/text/strutil.h"

namespace {

constexpr int kStringBufferSize = 160;
constexpr int kRowsField = 36;

// Store outcomes by library code.
struct StoreOutcome {
  int32_t code;
  int outcome;
};
constexpr StoreOutcome kStoreOutcomes[] = {{1005, 1}, {108, 3}, {39, 4}, {37, 7}, {273, 8}};
constexpr int32_t kStoreCodeListRefused = 279;

}  // namespace

CString CVendroAPI::ReadFieldText(ULKDATA data, int libraryField) {
  if (!ulk_.getStr) return CString();
  auto bytes = std::make_unique<char[]>(kStringBufferSize + 1);
  char* pointer = bytes.get();
  Keep(ulk_.getStr(data, libraryField, &pointer, kStringBufferSize));
  return CString(bytes.get());
}

// Reading.

bool CVendroAPI::GetString(int index, CString& text) {
  const CString read = ReadFieldText(currentData_, MapFieldIndex(index));
  if (!read.IsEmpty()) text = read;
  return CheckError();
}

bool CVendroAPI::GetString(int index, COptionalString& text) {
  const CString read = ReadFieldText(currentData_, MapFieldIndex(index));
  const bool ok = CheckError();
  if (ok) text.Set(read);
  return ok;
}

bool CVendroAPI::GetString2(int index, char* ch) {
  if (!ulk_.getStr) return false;
  char bytes[2] = {0, 0};
  char* pointer = bytes;
  Keep(ulk_.getStr(currentData_, MapFieldIndex(index), &pointer, 1));
  *ch = bytes[0];
  return CheckError();
}

bool CVendroAPI::GetDate(int index, CPDate& date) {
  date.Clear();
  if (!ulk_.getDate) return false;
  int32_t day = 0;
  Keep(ulk_.getDate(currentData_, MapFieldIndex(index), &day));
  const bool ok = CheckError();
  if (ok) date.SetJulianDay(day);
  return ok;
}

bool CVendroAPI::GetDate(int index, COptionalDate& date) {
  CPDateEx read;
  const bool ok = GetDate(index, read);
  if (ok) date.Set(read);
  return ok;
}

bool CVendroAPI::GetDouble(int index, double& x) {
  if (!ulk_.getDouble) return false;
  Keep(ulk_.getDouble(currentData_, MapFieldIndex(index), &x));
  return CheckError();
}

namespace {

template <class Number>
bool ReadNumber(CVendroAPI& api, int index, Number& x) {
  double read = 0;
  if (!api.GetDouble(index, read)) return false;
  x = NumFromDouble<Number>(read);
  return true;
}

}  // namespace

bool CVendroAPI::GetNum(int index, CNum0& x) { return ReadNumber(*this, index, x); }
bool CVendroAPI::GetNum2(int index, CNum2& x) { return ReadNumber(*this, index, x); }
bool CVendroAPI::GetNum4(int index, CNum4& x) { return ReadNumber(*this, index, x); }
bool CVendroAPI::GetNum6(int index, CNum6& x) { return ReadNumber(*this, index, x); }

bool CVendroAPI::GetBool(int index, bool& flag) {
  if (!ulk_.getBool) return false;
  int32_t value = 0;
  Keep(ulk_.getBool(currentData_, MapFieldIndex(index), &value));
  flag = value != 0;
  return CheckError();
}

bool CVendroAPI::GetBool(int index, COptionalBool& flag) {
  bool value = false;
  const bool ok = GetBool(index, value);
  if (ok) flag.Set(value);
  return ok;
}

bool CVendroAPI::GetLength(int index, int& length) {
  if (!ulk_.getLength) return false;
  int32_t value = 0;
  Keep(ulk_.getLength(currentData_, MapFieldIndex(index), &value));
  const bool ok = CheckError();
  if (ok) length = value;
  return ok;
}

ULKDATA CVendroAPI::GetRowData(int row) {
  if (!ulk_.getData) return nullptr;
  ULKDATA rowData = nullptr;
  Keep(ulk_.getData(currentData_, kRowsField, row, &rowData));
  return rowData;
}

// Writing.

bool CVendroAPI::SetString(int index, const CString& text) {
  if (!ulk_.getLength || !ulk_.setStr) return false;
  const int field = MapFieldIndex(index);
  const CString written = text.IsEmpty() ? CString(" ") : text;
  int32_t length = 0;
  Keep(ulk_.getLength(currentData_, field, &length));
  CheckError();
  // The library may read up to the field's length from the text.
  std::string buffer = written.str();
  if (length > 0 && buffer.size() < size_t(length)) buffer.resize(size_t(length), '\0');
  Keep(ulk_.setStr(currentData_, field, buffer.c_str()));
  return CheckError();
}

bool CVendroAPI::SetDate(int index, const CPDate& date) {
  const int day = date.GetJulianDay();
  if (day == -1 || !ulk_.setDate) return false;
  Keep(ulk_.setDate(currentData_, MapFieldIndex(index), day));
  return CheckError();
}

bool CVendroAPI::SetDouble(int index, double x) {
  if (!ulk_.setDouble) return false;
  Keep(ulk_.setDouble(currentData_, MapFieldIndex(index), x));
  return CheckError();
}

bool CVendroAPI::SetBool(int index, bool flag) {
  if (!ulk_.setBool) return false;
  Keep(ulk_.setBool(currentData_, MapFieldIndex(index), flag ? 1 : 0));
  return CheckError();
}

// Positioning and searching.

bool CVendroAPI::SetSortOrder(int order) {
  if (!ulk_.setSortOrder) return false;
  Keep(ulk_.setSortOrder(currentData_, order));
  return CheckError();
}

bool CVendroAPI::First() {
  if (!ulk_.first) return false;
  Keep(ulk_.first(currentData_));
  return lastResult_.word[0] == kUlkNoMoreRecords ? false : CheckError();
}

bool CVendroAPI::Next() {
  if (!ulk_.next) return false;
  Keep(ulk_.next(currentData_));
  return lastResult_.word[0] == kUlkNoMoreRecords ? false : CheckError();
}

bool CVendroAPI::FindKey(int index, double x) {
  if (!SetDouble(index, x) || !ulk_.find) return false;
  Keep(ulk_.find(currentData_));
  if (lastResult_.word[0] == kUlkNotFound) return false;
  return lastResult_.word[0] == 0 ? true : CheckError();
}

bool CVendroAPI::Find(int index, const CNum& key) {
  const double x = key.ToDouble();
  if (!SetDouble(index, x) || !ulk_.find) return false;
  Keep(ulk_.find(currentData_));
  if (lastResult_.word[0] == kUlkNotFound) return false;
  if (lastResult_.word[0] == 0) return FieldEqualsNumber(index, x);
  return CheckError();
}

bool CVendroAPI::FindText(int index, const CString& text) {
  SetString(index, text);
  if (!ulk_.find) return false;
  Keep(ulk_.find(currentData_));
  if (lastResult_.word[0] == kUlkNotFound) return false;
  if (lastResult_.word[0] == 0) return FieldEqualsText(MapFieldIndex(index), text);
  return CheckError();
}

bool CVendroAPI::FieldEqualsText(int libraryField, const CString& text) {
  CString read = ReadFieldText(currentData_, libraryField);
  if (!CheckError()) return false;
  CString wanted = text;
  read.MakeUpper();
  wanted.MakeUpper();
  return CompareNoCase(read, wanted) == 0;
}

bool CVendroAPI::FieldEqualsNumber(int index, double x) {
  double read = 0;
  return GetDouble(index, read) && read == x;
}

bool CVendroAPI::FieldEqualsBool(int index, bool flag) {
  bool read = false;
  return GetBool(index, read) && read == flag;
}

bool CVendroAPI::FindText2(int index1, const CString& text1, int index2, const CString& text2) {
  return FindText2Bool(index1, text1, index2, text2, -1, false);
}

// boolIndex -1: no flag is set or required.
bool CVendroAPI::FindText2Bool(int index1, const CString& text1, int index2, const CString& text2, int boolIndex,
                               bool flag) {
  FreeData();
  if (!ulk_.createData || !ulk_.next) return false;
  currentData_ = ulk_.createData(currentTable_);
  SetString(index2, text2);
  if (boolIndex >= 0) SetBool(boolIndex, flag);
  bool found = FindText(index1, text1);
  while (found) {
    if (!FieldEqualsText(MapFieldIndex(index1), text1)) return false;
    if (FieldEqualsText(MapFieldIndex(index2), text2) && (boolIndex < 0 || FieldEqualsBool(boolIndex, flag))) {
      return true;
    }
    Keep(ulk_.next(currentData_));
    const int32_t code = lastResult_.word[0];
    if (code == kUlkNotFound || code == kUlkNoMoreRecords) return false;
    found = code == 0 || CheckError();
  }
  return false;
}

// Storing and deleting.

bool CVendroAPI::Store(CInt& outcome) {
  if (!ulk_.add || !ulk_.update) return false;
  Keep(recordMode_ == 0 ? ulk_.add(currentData_) : ulk_.update(currentData_));
  const int32_t code = lastResult_.word[0];
  if (code == 0) return true;
  for (const StoreOutcome& known : kStoreOutcomes) {
    if (known.code == code) {
      outcome = known.outcome;
      return false;
    }
  }
  if (code == kStoreCodeListRefused) {
    if (lastResult_.word[2] == 70) outcome = 2;
    if (lastResult_.word[2] == 71) outcome = 5;
    return false;
  }
  return CheckError();
}

bool CVendroAPI::DeleteByKey(int index, const CString& text) {
  if (!SetString(index, text) || !ulk_.deleteRecord) return false;
  Keep(ulk_.deleteRecord(currentData_));
  if (lastResult_.word[0] == 0) currentData_ = nullptr;  // the library has released it
  return CheckError();
}
