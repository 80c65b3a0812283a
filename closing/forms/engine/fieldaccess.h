#pragma once
// Reaching a bound field value through its registry entry. The registry keys storage and text on the type code
// given at binding, not on the value's class; integers bound as longs (and the other way round) are reached here
// whichever class holds them. A value of a class that does not fit its code is not reached at all.

#include <cstdint>

#include "closing/forms/engine/blkfields.h"

namespace fieldaccess {

inline CInt* AsInt(CPTypeInfo* value) { return dynamic_cast<CInt*>(value); }
inline CLong* AsLong(CPTypeInfo* value) { return dynamic_cast<CLong*>(value); }
inline CNum* AsNum(CPTypeInfo* value) { return dynamic_cast<CNum*>(value); }
inline CBlkDate* AsDate(CPTypeInfo* value) { return dynamic_cast<CBlkDate*>(value); }
inline CBlkString* AsText(CPTypeInfo* value) { return dynamic_cast<CBlkString*>(value); }
inline CBlkBool* AsCheck(CPTypeInfo* value) { return dynamic_cast<CBlkBool*>(value); }

// The integer of an integer or long field: false when the value is neither.
inline bool GetInteger(CPTypeInfo* value, int32_t& number, bool& empty) {
  if (CInt* i = AsInt(value)) {
    number = int(*i);
    empty = i->GetState() == kStateEmpty;
    return true;
  }
  if (CLong* l = AsLong(value)) {
    number = l->GetValue();
    empty = l->GetState() == kStateEmpty;
    return true;
  }
  return false;
}

// Sets an integer or long field through its setters (SetNull or SetValue).
inline void SetInteger(CPTypeInfo* value, int32_t number, bool empty) {
  if (CInt* i = AsInt(value)) {
    if (empty)
      i->SetNull();
    else
      i->SetValue(number);
  } else if (CLong* l = AsLong(value)) {
    if (empty)
      l->SetNull();
    else
      l->SetValue(number);
  }
}

inline CString IntegerText(CPTypeInfo* value) {
  if (CInt* i = AsInt(value)) return i->GetText();
  if (CLong* l = AsLong(value)) return l->GetText();
  return CString();
}

inline bool SetIntegerText(CPTypeInfo* value, const char* text) {
  if (CInt* i = AsInt(value)) return i->SetText(text);
  if (CLong* l = AsLong(value)) return l->SetText(text);
  return false;
}

inline bool IsNumberCode(int32_t code) { return code >= 8 && code <= 14 && code != 13; }

}  // namespace fieldaccess
