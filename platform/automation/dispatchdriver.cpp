#include "platform/automation/dispatchdriver.h"

#include <cstring>
#include <vector>

#include "platform/automation/cocreate.h"
#include "platform/automation/registration.h"

namespace {

bool IsArgumentCode(BYTE code) {
  const VARTYPE type = VARTYPE(code & ~VT_MFCBYREF);
  return type == VT_I2 || type == VT_I4 || type == VT_BOOL || type == VT_BSTR || type == VT_VARIANT ||
         (type == VT_DISPATCH && !(code & VT_MFCBYREF));
}

// One argument read from the list by its code (one that IsArgumentCode accepts).
CVariant ReadArgument(BYTE code, va_list& arguments) {
  CVariant value;
  const VARTYPE type = VARTYPE(code & ~VT_MFCBYREF);
  if (code & VT_MFCBYREF) {
    value.vt = VARTYPE(type | VT_BYREF);
    value.byref = va_arg(arguments, void*);
    return value;
  }
  switch (type) {
    case VT_I2:
      value.vt = VT_I2;
      value.iVal = SHORT(va_arg(arguments, int));
      break;
    case VT_I4:
      value.vt = VT_I4;
      value.lVal = LONG(va_arg(arguments, int));
      break;
    case VT_BOOL:
      value.vt = VT_BOOL;
      value.boolVal = va_arg(arguments, int) ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_BSTR:
      value.vt = VT_BSTR;
      value.bstrVal = SysAllocStringFromAnsi(va_arg(arguments, const char*));
      break;
    case VT_DISPATCH:
      value.vt = VT_DISPATCH;
      value.pdispVal = va_arg(arguments, IDispatch*);
      if (value.pdispVal) value.pdispVal->AddRef();
      break;
    default: VariantCopy(&value, va_arg(arguments, const VARIANT*)); break;
  }
  return value;
}

[[noreturn]] void ThrowFailure(HRESULT result, EXCEPINFO& exception) {
  if (result != DISP_E_EXCEPTION) throw COleException(result);
  COleDispatchException error(AnsiFromBstr(exception.bstrDescription), exception.dwHelpContext, exception.wCode);
  error.m_scError = exception.scode ? exception.scode : DISP_E_EXCEPTION;
  error.m_strSource = AnsiFromBstr(exception.bstrSource);
  ClearExcepInfo(&exception);
  throw error;
}

void StoreResult(CVariant& result, VARTYPE returnType, void* returnValue) {
  if (returnType != VT_VARIANT && result.vt != returnType) {
    const HRESULT converted = VariantChangeType(&result, &result, 0, returnType);
    if (FAILED(converted)) throw COleException(converted);
  }
  switch (returnType) {
    case VT_I2: *static_cast<SHORT*>(returnValue) = result.iVal; break;
    case VT_I4: *static_cast<LONG*>(returnValue) = result.lVal; break;
    case VT_BOOL: *static_cast<BOOL*>(returnValue) = result.boolVal ? TRUE : FALSE; break;
    case VT_BSTR: *static_cast<CString*>(returnValue) = AnsiFromBstr(result.bstrVal); break;
    case VT_DISPATCH:
      *static_cast<IDispatch**>(returnValue) = result.pdispVal;  // the reference passes to the caller
      result.vt = VT_EMPTY;
      break;
    case VT_VARIANT:
      *static_cast<VARIANT*>(returnValue) = result;  // so does the value
      result.vt = VT_EMPTY;
      break;
    default: throw COleException(DISP_E_BADVARTYPE);
  }
}

}  // namespace

COleDispatchDriver::COleDispatchDriver(IDispatch* dispatch, BOOL autoRelease)
    : m_lpDispatch(dispatch), m_bAutoRelease(autoRelease) {}

COleDispatchDriver::~COleDispatchDriver() { ReleaseDispatch(); }

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, COleException* error) {
  IDispatch* dispatch = nullptr;
  const HRESULT created =
      CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  if (FAILED(created)) {
    if (error) error->m_sc = created;
    return FALSE;
  }
  AttachDispatch(dispatch, TRUE);
  return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(const char* progId, COleException* error) {
  const CBstr name(progId);
  CLSID clsid;
  const HRESULT found = CLSIDFromString(name ? static_cast<BSTR>(name) : u"", &clsid);
  if (FAILED(found)) {
    if (error) error->m_sc = found;
    return FALSE;
  }
  return CreateDispatch(clsid, error);
}

void COleDispatchDriver::AttachDispatch(IDispatch* dispatch, BOOL autoRelease) {
  ReleaseDispatch();
  m_lpDispatch = dispatch;
  m_bAutoRelease = autoRelease;
}

IDispatch* COleDispatchDriver::DetachDispatch() {
  IDispatch* dispatch = m_lpDispatch;
  m_lpDispatch = nullptr;
  return dispatch;
}

void COleDispatchDriver::ReleaseDispatch() {
  if (!m_lpDispatch) return;
  if (m_bAutoRelease) m_lpDispatch->Release();
  m_lpDispatch = nullptr;
  CoFreeUnusedLibraries();
}

void COleDispatchDriver::InvokeHelper(DISPID member, WORD flags, VARTYPE returnType, void* returnValue,
                                      const BYTE* paramInfo, ...) {
  va_list arguments;
  va_start(arguments, paramInfo);
  try {
    InvokeHelperV(member, flags, returnType, returnValue, paramInfo, arguments);
  } catch (...) {
    va_end(arguments);
    throw;
  }
  va_end(arguments);
}

void COleDispatchDriver::InvokeHelperV(DISPID member, WORD flags, VARTYPE returnType, void* returnValue,
                                       const BYTE* paramInfo, va_list arguments) {
  if (!m_lpDispatch) throw COleException(E_UNEXPECTED);
  const size_t count = paramInfo ? std::strlen(reinterpret_cast<const char*>(paramInfo)) : 0;
  for (size_t i = 0; i < count; ++i) {
    if (!IsArgumentCode(paramInfo[i])) throw COleException(DISP_E_BADVARTYPE);
  }
  std::vector<CVariant> values(count);
  va_list list;
  va_copy(list, arguments);
  for (size_t i = 0; i < count; ++i) values[count - 1 - i] = ReadArgument(paramInfo[i], list);
  va_end(list);

  DISPPARAMS params;
  params.rgvarg = values.empty() ? nullptr : values.data();
  params.cArgs = UINT(count);
  DISPID propertyPut = DISPID_PROPERTYPUT;
  if (flags & DISPATCH_PROPERTYPUT) {  // the value put is the one named argument
    params.rgdispidNamedArgs = &propertyPut;
    params.cNamedArgs = 1;
  }
  CVariant result;
  EXCEPINFO exception;
  UINT argError = 0;
  const HRESULT called = m_lpDispatch->Invoke(member, IID_NULL, 0, flags, &params,
                                              returnType == VT_EMPTY ? nullptr : &result, &exception, &argError);
  if (FAILED(called)) ThrowFailure(called, exception);
  if (returnType != VT_EMPTY) StoreResult(result, returnType, returnValue);
}
