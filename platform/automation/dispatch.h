#pragma once
// Late binding: IDispatch finds members by name (GetIDsOfNames) and calls them by dispatch id (Invoke) with their
// arguments as VARIANTs, last argument first. ITypeInfo is the description of an interface that serves both.

#include "platform/automation/unknown.h"
#include "platform/automation/variant.h"

using DISPID = LONG;
using MEMBERID = DISPID;

constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_PROPERTYPUT = -3;

constexpr WORD DISPATCH_METHOD = 1;
constexpr WORD DISPATCH_PROPERTYGET = 2;
constexpr WORD DISPATCH_PROPERTYPUT = 4;

struct DISPPARAMS {
  VARIANTARG* rgvarg = nullptr;  // the arguments in reverse order
  DISPID* rgdispidNamedArgs = nullptr;
  UINT cArgs = 0;
  UINT cNamedArgs = 0;
};

// What a failed call tells beyond its code. The strings belong to whoever receives the structure.
struct EXCEPINFO {
  WORD wCode = 0;
  WORD wReserved = 0;
  BSTR bstrSource = nullptr;
  BSTR bstrDescription = nullptr;
  BSTR bstrHelpFile = nullptr;
  DWORD dwHelpContext = 0;
  void* pvReserved = nullptr;
  void* pfnDeferredFillIn = nullptr;
  SCODE scode = 0;
};

// Frees the strings of an EXCEPINFO and empties it.
void ClearExcepInfo(EXCEPINFO* info);

class ITypeInfo;

class IDispatch : public IUnknown {
 public:
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) = 0;
  // names[0] is a member, the others its parameters; their ids are written to ids (DISPID_UNKNOWN and
  // DISP_E_UNKNOWNNAME for a name not found). Names are matched without regard to case.
  virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
  // A failing member answers DISP_E_EXCEPTION with its code in exception->scode (or its code itself without
  // exception); a bad argument answers DISP_E_TYPEMISMATCH with its position (in rgvarg) in *argError.
  virtual HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argError) = 0;

 protected:
  ~IDispatch() = default;
};

// The description of one interface: its members, their names, and the call of a member on an instance.
class ITypeInfo : public IUnknown {
 public:
  virtual HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) = 0;
  virtual HRESULT Invoke(void* instance, MEMBERID member, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argError) = 0;
  // The member's name and its description (either pointer may be null); the caller frees both.
  virtual HRESULT GetDocumentation(MEMBERID member, BSTR* name, BSTR* doc, DWORD* helpContext, BSTR* helpFile) = 0;

 protected:
  ~ITypeInfo() = default;
};
