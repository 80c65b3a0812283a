#pragma once
// The interface of the test server's one class, shared by the server and the tests that drive it.

#include "platform/automation/dispatch.h"

inline constexpr CLSID CLSID_TestGreeter{0x5E1B7C3A, 0x1D2F, 0x4C6B, {0x9A, 0x41, 0x3B, 0x7E, 0x20, 0xC8, 0x55, 0x01}};
inline constexpr IID IID_IGreeter{0x5E1B7C3A, 0x1D2F, 0x4C6B, {0x9A, 0x41, 0x3B, 0x7E, 0x20, 0xC8, 0x55, 0x02}};
inline constexpr GUID LIBID_GreeterLib{0x5E1B7C3A, 0x1D2F, 0x4C6B, {0x9A, 0x41, 0x3B, 0x7E, 0x20, 0xC8, 0x55, 0x03}};

inline constexpr const char* kGreeterProgId = "FjolmarTest.Greeter";
inline constexpr const char* kGreeterVersionedProgId = "FjolmarTest.Greeter.1";

// A text id that both the server's module and the program's have, with different texts.
inline constexpr UINT kSharedTextId = 107;
// A run-time class that only the server registers.
inline constexpr const char* kServerAppClassName = "CGreeterApp";

class IGreeter : public IDispatch {
 public:
  // "Hej <name>!" times times, blank-separated, in capitals when shout is VARIANT_TRUE; E_INVALIDARG for a
  // negative count.
  virtual HRESULT Greet(BSTR name, LONG times, VARIANT_BOOL shout, BSTR* greeting) = 0;
  // A text of the server module's own string table ("" when it has none).
  virtual HRESULT LoadText(LONG id, BSTR* text) = 0;
  // The server's application name, and setting it.
  virtual HRESULT SetTitle(BSTR title) = 0;
  virtual HRESULT GetTitle(BSTR* title) = 0;
  // Fails with the code given (succeeds for a success code).
  virtual HRESULT Fail(LONG code) = 0;
  // The texts of an array (VT_ARRAY of VT_BSTR or VT_VARIANT) joined by separator.
  virtual HRESULT Join(VARIANT texts, BSTR separator, BSTR* joined) = 0;

 protected:
  ~IGreeter() = default;
};

enum GreeterDispid : DISPID {
  kDispidGreet = 1,
  kDispidLoadText = 2,
  kDispidSetTitle = 3,
  kDispidTitle = 4,
  kDispidFail = 5,
  kDispidJoin = 6,
};
