#pragma once
// VARIANT: the tagged value of automation calls. A VARIANT owns what it holds (a string, an interface
// reference, a safe array) unless it holds it by reference (VT_BYREF); VariantClear gives it back.

#include <cstdint>

#include "platform/automation/bstr.h"
#include "platform/automation/hresult.h"

class IUnknown;
class IDispatch;
struct SAFEARRAY;

using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_UI1 = 17,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  WORD wReserved1 = 0;
  WORD wReserved2 = 0;
  WORD wReserved3 = 0;
  union {
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    BYTE* pbVal;
    SHORT* piVal;
    LONG* plVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    void* byref = nullptr;
  };
};
using VARIANTARG = VARIANT;

void VariantInit(VARIANT* value);
// Gives back what the value owns and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* value);
// A deep copy: strings and arrays copied, interfaces with a reference added. The target is cleared first.
HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
// As VariantCopy, with a VT_BYREF source copied as the value it refers to.
HRESULT VariantCopyInd(VARIANT* target, const VARIANT* source);
// The value converted to type among VT_I2, VT_I4, VT_UI1, VT_BOOL and VT_BSTR (or a copy when it already has the
// type); a by-reference source is read through. DISP_E_TYPEMISMATCH when it cannot be read as that type,
// DISP_E_OVERFLOW when the number does not fit. Target and source may be the same.
HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE type);

// Owns one VARIANT and clears it.
class CVariant : public VARIANT {
 public:
  CVariant() = default;
  explicit CVariant(const char* ansiText);
  explicit CVariant(LONG value);
  ~CVariant() { VariantClear(this); }
  CVariant(const CVariant& other) : VARIANT() { VariantCopy(this, &other); }
  CVariant& operator=(const CVariant& other);
};
