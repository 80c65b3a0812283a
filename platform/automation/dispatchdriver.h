#pragma once
// COleDispatchDriver: the class library's client of an automation object, calling its members by dispatch id
// with arguments described by a string of VTS_ codes. Failures of a call are raised as the class library's
// exceptions: COleDispatchException when the object reported a failure of its own, COleException otherwise.

#include <cstdarg>

#include "platform/automation/dispatch.h"
#include "platform/automation/oleexception.h"

// Argument codes: each one byte, a by-reference argument with VT_MFCBYREF added.
constexpr BYTE VT_MFCBYREF = 0x40;
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_BSTR "\x08"  // an 8-bit text (const char*), passed as an automation string
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"  // a BOOL, passed as an automation flag
#define VTS_VARIANT "\x0C"  // const VARIANT*
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PBSTR "\x48"  // BSTR*: the object allocates the string, the caller frees it
#define VTS_PBOOL "\x4B"  // VARIANT_BOOL*
#define VTS_PVARIANT "\x4C"

class COleDispatchDriver {
 public:
  COleDispatchDriver() = default;
  explicit COleDispatchDriver(IDispatch* dispatch, BOOL autoRelease = TRUE);
  virtual ~COleDispatchDriver();
  COleDispatchDriver(const COleDispatchDriver&) = delete;
  COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

  // Creates an object of the class (a ProgID or a "{...}" class id) and holds its IDispatch. False with the
  // reason in error (when given) when the class is not registered or the object cannot be created.
  BOOL CreateDispatch(REFCLSID clsid, COleException* error = nullptr);
  BOOL CreateDispatch(const char* progId, COleException* error = nullptr);
  void AttachDispatch(IDispatch* dispatch, BOOL autoRelease = TRUE);
  IDispatch* DetachDispatch();
  // Releases the object (when held with autoRelease) and lets servers that nothing holds any more be unloaded.
  void ReleaseDispatch();

  // Calls the member: flags DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT; paramInfo the VTS_
  // codes of the arguments that follow; returnType VT_EMPTY for no result, or the type of *returnValue: VT_I2
  // (SHORT), VT_I4 (LONG), VT_BOOL (BOOL), VT_BSTR (CString), VT_DISPATCH (IDispatch*, the caller's reference),
  // VT_VARIANT (VARIANT, the caller's to clear).
  void InvokeHelper(DISPID member, WORD flags, VARTYPE returnType, void* returnValue, const BYTE* paramInfo, ...);
  void InvokeHelperV(DISPID member, WORD flags, VARTYPE returnType, void* returnValue, const BYTE* paramInfo,
                     va_list arguments);

  IDispatch* m_lpDispatch = nullptr;
  BOOL m_bAutoRelease = TRUE;
};
