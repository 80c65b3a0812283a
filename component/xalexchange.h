#pragma once
// The data-exchange component's automation face: its class, interface and type library, the ProgIDs under which
// the main program creates it, and the dispatch ids of the interface's methods.

#include "platform/automation/dispatch.h"

inline constexpr CLSID CLSID_XALExchangeObj{0xDF9E120E, 0x474F, 0x480C, {0x85, 0xE0, 0xFB, 0xCC, 0xAD, 0x88, 0xEE, 0x2E}};
inline constexpr IID IID_IXALExchange{0x915151CC, 0xF9B3, 0x45DD, {0x95, 0x22, 0xEC, 0xF6, 0x99, 0x32, 0x9A, 0x11}};
inline constexpr GUID LIBID_XALEXCHANGELib{0xCAF0AD9A, 0x1927, 0x4242, {0xA2, 0x18, 0x50, 0x1E, 0x85, 0xAD, 0x0C, 0xC5}};

inline constexpr const char* kXALExchangeProgId = "XALExchange.XALExchangeObj.1";
inline constexpr const char* kXALExchangeIndependentProgId = "XALExchange.XALExchangeObj";
inline constexpr const char* kXALExchangeClassDescription = "XALExchangeObj Class";
inline constexpr const char* kXALExchangeLibraryHelp = "XALExchange 1.0 Type Library";
// The library's module, named after its file as the platform names a loaded library's module.
inline constexpr const char* kXALExchangeModuleName = "XALExchange";

enum XALExchangeDispid : DISPID {
  kDispidSetHeaderText = 3,
};

// The exchange interface: one object is created for each command of the main program, which sets the header text
// first and then calls one method.
class IXALExchange : public IDispatch {
 public:
  // The caller's product title: from now on the component's application name, which titles its boxes and its
  // wait dialog. Always S_OK.
  virtual HRESULT SetHeaderText(BSTR header) = 0;

 protected:
  ~IXALExchange() = default;
};
