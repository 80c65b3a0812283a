#pragma once
// The typed fields every data file of a closing is made of: texts with a 16-bit length, 32-bit and 16-bit
// integers in little-endian order, and fixed-decimal numbers stored as their text. The typed cache file derives
// from this and supplies the two byte operations, so caching, failure state and exceptions stay the file's.

#include <cstdint>

#include "framework/types/num.h"
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CPTypedFields {
 public:
  virtual ~CPTypedFields() = default;

  // The file's own write and cached read; the read answers the number of bytes it delivered.
  virtual void Write(const void* data, UINT count) = 0;
  virtual UINT ReadCached(void* data, UINT count) = 0;

  // A text field: length n (the bytes up to the first NUL), then the n bytes and a NUL. A text longer than the
  // length field can count (65535 bytes) is refused: nothing is written and the answer is false.
  bool WriteString(const CString& text);
  void WriteLong(int32_t value);
  void WriteShort(int16_t value);
  // The text ends at the first NUL among the bytes read; a short read leaves what was read.
  void ReadString(CString& text);
  int32_t ReadLong();
  int16_t ReadShort();
  // Reads count bytes; the answer is true whatever happened, as the file's state tells the caller.
  bool ReadBytes(void* buffer, UINT count);

  // Numbers as text fields: all decimals of the type, '.' as decimal character, no grouping; "#" for an invalid
  // number and the empty text for a null one.
  bool WriteNum0(const CNum0& value) { return WriteNumber(value); }
  bool WriteNum2(const CNum2& value) { return WriteNumber(value); }
  bool WriteNum(const CNum6& value) { return WriteNumber(value); }
  CNum0 ReadNum0() { return ReadNumber<CNum0>(); }
  CNum1 ReadNum1() { return ReadNumber<CNum1>(); }
  CNum2 ReadNum2() { return ReadNumber<CNum2>(); }
  CNum3 ReadNum3() { return ReadNumber<CNum3>(); }
  CNum4 ReadNum4() { return ReadNumber<CNum4>(); }
  CNum6 ReadNum6() { return ReadNumber<CNum6>(); }

  static constexpr UINT kMaxTextLength = 0xFFFF;

 private:
  bool WriteNumber(const CNum& value) { return WriteString(value.GetText(0, '.', 0)); }

  template <class Number>
  Number ReadNumber() {
    CString text;
    ReadString(text);
    Number value;
    value.SetText(text, '.', 0);  // the parse's answer is not looked at: the number's state tells
    return value;
  }
};
