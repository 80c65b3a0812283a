#include "platform/automation/variant.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/automation/safearray.h"

namespace {

// The value a by-reference variant refers to, as a variant of its own that does not own anything.
bool Dereference(const VARIANT& source, VARIANT& value) {
  value = VARIANT();
  value.vt = VARTYPE(source.vt & ~VT_BYREF);
  if (!source.byref) return false;
  if (source.vt & VT_ARRAY) {
    value.parray = *source.pparray;
    return true;
  }
  switch (source.vt & VT_TYPEMASK) {
    case VT_UI1: value.bVal = *source.pbVal; return true;
    case VT_I2: value.iVal = *source.piVal; return true;
    case VT_I4: value.lVal = *source.plVal; return true;
    case VT_R8: value.dblVal = *source.pdblVal; return true;
    case VT_BOOL: value.boolVal = *source.pboolVal; return true;
    case VT_ERROR: value.scode = *source.pscode; return true;
    case VT_BSTR: value.bstrVal = *source.pbstrVal; return true;
    case VT_UNKNOWN: value.punkVal = *source.ppunkVal; return true;
    case VT_DISPATCH: value.pdispVal = *source.ppdispVal; return true;
    case VT_VARIANT: value = *source.pvarVal; return !(value.vt & VT_BYREF);
    default: return false;
  }
}

// A whole number read from a value of a numeric, boolean or text type.
HRESULT ReadInteger(const VARIANT& value, long long& number) {
  switch (value.vt) {
    case VT_UI1: number = value.bVal; return S_OK;
    case VT_I2: number = value.iVal; return S_OK;
    case VT_I4: number = value.lVal; return S_OK;
    case VT_BOOL: number = value.boolVal; return S_OK;
    case VT_EMPTY: number = 0; return S_OK;
    case VT_BSTR: break;
    default: return DISP_E_TYPEMISMATCH;
  }
  const CString text = AnsiFromBstr(value.bstrVal);
  if (text.CompareNoCase("True") == 0) number = VARIANT_TRUE;
  else if (text.CompareNoCase("False") == 0) number = VARIANT_FALSE;
  else {
    char* end = nullptr;
    errno = 0;
    number = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str()) return DISP_E_TYPEMISMATCH;
    while (*end == ' ') ++end;
    if (*end) return DISP_E_TYPEMISMATCH;
    if (errno == ERANGE) return DISP_E_OVERFLOW;
  }
  return S_OK;
}

HRESULT ToText(const VARIANT& value, VARIANT& target) {
  long long number = 0;
  if (value.vt == VT_EMPTY) {
    target.bstrVal = SysAllocStringLen(nullptr, 0);
  } else if (value.vt == VT_BOOL) {
    target.bstrVal = SysAllocStringFromAnsi(value.boolVal ? "True" : "False");
  } else {
    const HRESULT read = ReadInteger(value, number);
    if (FAILED(read)) return read;
    target.bstrVal = SysAllocStringFromAnsi(std::to_string(number).c_str());
  }
  target.vt = VT_BSTR;
  return target.bstrVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT ToNumber(const VARIANT& value, VARTYPE type, VARIANT& target) {
  long long number = 0;
  const HRESULT read = ReadInteger(value, number);
  if (FAILED(read)) return read;
  switch (type) {
    case VT_UI1:
      if (number < 0 || number > 255) return DISP_E_OVERFLOW;
      target.bVal = BYTE(number);
      break;
    case VT_I2:
      if (number < INT16_MIN || number > INT16_MAX) return DISP_E_OVERFLOW;
      target.iVal = SHORT(number);
      break;
    case VT_I4:
      if (number < INT32_MIN || number > INT32_MAX) return DISP_E_OVERFLOW;
      target.lVal = LONG(number);
      break;
    case VT_BOOL: target.boolVal = number ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: return DISP_E_TYPEMISMATCH;
  }
  target.vt = type;
  return S_OK;
}

}  // namespace

void VariantInit(VARIANT* value) {
  if (value) *value = VARIANT();
}

HRESULT VariantClear(VARIANT* value) {
  if (!value) return E_INVALIDARG;
  if (!(value->vt & VT_BYREF)) {
    if (value->vt & VT_ARRAY) {
      const HRESULT destroyed = SafeArrayDestroy(value->parray);
      if (FAILED(destroyed)) return destroyed;
    } else if (value->vt == VT_BSTR) {
      SysFreeString(value->bstrVal);
    } else if ((value->vt == VT_DISPATCH || value->vt == VT_UNKNOWN) && value->punkVal) {
      value->punkVal->Release();
    }
  }
  *value = VARIANT();
  return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
  if (!target || !source) return E_INVALIDARG;
  if (target == source) return S_OK;
  VARIANT copy = *source;
  if (!(source->vt & VT_BYREF)) {
    if (source->vt & VT_ARRAY) {
      const HRESULT copied = SafeArrayCopy(source->parray, &copy.parray);
      if (FAILED(copied)) return copied;
    } else if (source->vt == VT_BSTR && source->bstrVal) {
      copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) && source->punkVal) {
      source->punkVal->AddRef();
    }
  }
  VariantClear(target);
  *target = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* target, const VARIANT* source) {
  if (!target || !source) return E_INVALIDARG;
  if (!(source->vt & VT_BYREF)) return VariantCopy(target, source);
  VARIANT value;
  if (!Dereference(*source, value)) return DISP_E_BADVARTYPE;
  return VariantCopy(target, &value);
}

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT /*flags*/, VARTYPE type) {
  if (!target || !source) return E_INVALIDARG;
  VARIANT value = *source;
  if ((source->vt & VT_BYREF) && !Dereference(*source, value)) return DISP_E_BADVARTYPE;
  if (value.vt == type) return VariantCopy(target, &value);
  VARIANT converted;
  const HRESULT result = type == VT_BSTR ? ToText(value, converted) : ToNumber(value, type, converted);
  if (FAILED(result)) return result;
  VariantClear(target);  // after the conversion: target may be the source
  *target = converted;
  return S_OK;
}

CVariant::CVariant(const char* ansiText) {
  vt = VT_BSTR;
  bstrVal = SysAllocStringFromAnsi(ansiText);
}

CVariant::CVariant(LONG value) {
  vt = VT_I4;
  lVal = value;
}

CVariant& CVariant::operator=(const CVariant& other) {
  VariantCopy(this, &other);
  return *this;
}
