// A small in-process server for the tests: one creatable class with a dual interface, its own application object
// and string table, and the four standard entry points.

#include <array>
#include <string>

#include "platform/appfw/winapp.h"
#include "platform/automation/dispatchobject.h"
#include "platform/automation/registration.h"
#include "platform/automation/safearray.h"
#include "platform/base/codepage.h"
#include "platform/base/modulestate.h"
#include "tests/platform/automation/server/greeter.h"

namespace {

// The module is named after the library's file.
constexpr const char* kModuleName = "AutomationTestServer";

constexpr StringResource kStrings[] = {{kSharedTextId, "Texten från servern"}};
const CStringTableRegistration stringRegistration(kModuleName, kStrings);

CServerModule serverModule;

class CGreeterApp : public CWinApp {
  DECLARE_DYNAMIC(CGreeterApp)
};
IMPLEMENT_DYNAMIC(CGreeterApp, CWinApp)

CGreeterApp theApp;

const InterfaceDescription& GreeterDescription();

class CGreeter final : public CDispatchObject<IGreeter> {
 public:
  explicit CGreeter(CServerModule& module) : CDispatchObject(GreeterDescription(), module) {}

  HRESULT Greet(BSTR name, LONG times, VARIANT_BOOL shout, BSTR* greeting) override {
    if (!greeting) return E_POINTER;
    if (times < 0) return E_INVALIDARG;
    CString text;
    for (LONG i = 0; i < times; ++i) text += (i > 0 ? " Hej " : "Hej ") + AnsiFromBstr(name) + "!";
    if (shout == VARIANT_TRUE) {
      for (int i = 0; i < text.GetLength(); ++i) text.SetAt(i, ToUpperAnsi(text[i]));
    }
    SysFreeString(*greeting);  // in and out: the string the caller gave is replaced
    *greeting = SysAllocStringFromAnsi(text);
    return S_OK;
  }

  HRESULT LoadText(LONG id, BSTR* text) override {
    AFX_MANAGE_STATE(GetServerModule().GetModuleState());
    if (!text) return E_POINTER;
    CString loaded;
    loaded.LoadString(UINT(id));
    *text = SysAllocStringFromAnsi(loaded);
    return S_OK;
  }

  HRESULT SetTitle(BSTR title) override {
    AFX_MANAGE_STATE(GetServerModule().GetModuleState());
    // The name lives in the application object, which lives as long as the library.
    AfxGetApp()->m_pszAppName = AnsiFromBstr(title);
    AfxGetModuleState()->m_lpszCurrentAppName = AfxGetApp()->m_pszAppName.c_str();
    return S_OK;
  }

  HRESULT GetTitle(BSTR* title) override {
    AFX_MANAGE_STATE(GetServerModule().GetModuleState());
    if (!title) return E_POINTER;
    *title = SysAllocStringFromAnsi(AfxGetAppName());
    return S_OK;
  }

  HRESULT Fail(LONG code) override { return HRESULT(code); }

  HRESULT Join(VARIANT texts, BSTR separator, BSTR* joined) override {
    if (!joined) return E_POINTER;
    if (!(texts.vt & VT_ARRAY) || SafeArrayGetDim(texts.parray) != 1) return DISP_E_TYPEMISMATCH;
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(texts.parray, 1, &lower);
    SafeArrayGetUBound(texts.parray, 1, &upper);
    CString result;
    for (LONG i = lower; i <= upper; ++i) {
      CVariant element;
      if ((texts.vt & VT_TYPEMASK) == VT_VARIANT) {
        SafeArrayGetElement(texts.parray, &i, &element);
      } else {
        element.vt = VT_BSTR;
        SafeArrayGetElement(texts.parray, &i, &element.bstrVal);
      }
      if (FAILED(VariantChangeType(&element, &element, 0, VT_BSTR))) return DISP_E_TYPEMISMATCH;
      result += (i > lower ? AnsiFromBstr(separator) : CString()) + AnsiFromBstr(element.bstrVal);
    }
    *joined = SysAllocStringFromAnsi(result);
    return S_OK;
  }
};

const InterfaceDescription& GreeterDescription() {
  static const InterfaceDescription description{
      IID_IGreeter,
      "IGreeter",
      {
          DispatchMethod<&IGreeter::Greet>(kDispidGreet, "Greet", {"Name", "Times", "Shout", "Greeting"}),
          DispatchMethod<&IGreeter::LoadText>(kDispidLoadText, "LoadText", {"Id", "Text"}),
          DispatchMethod<&IGreeter::SetTitle>(kDispidSetTitle, "SetTitle", {"Title"}),
          DispatchMethodWithResult<&IGreeter::GetTitle>(kDispidTitle, "Title", {}, "The application's name"),
          DispatchMethod<&IGreeter::Fail>(kDispidFail, "Fail", {"Code"}),
          DispatchMethod<&IGreeter::Join>(kDispidJoin, "Join", {"Texts", "Separator", "Joined"}),
      }};
  return description;
}

IUnknown* CreateGreeter(CServerModule& module) { return static_cast<IGreeter*>(new CGreeter(module)); }

constexpr CreatableClass kClasses[] = {{CLSID_TestGreeter, &CreateGreeter}};

const ServerClassRegistration kRegistration{CLSID_TestGreeter, "Greeter Class", kGreeterVersionedProgId,
                                            kGreeterProgId, "Both"};

TypeLibraryRegistration TypeLibrary() {
  static const std::array<const InterfaceDescription*, 1> interfaces{&GreeterDescription()};
  return {LIBID_GreeterLib, 1, 0, 0x409, "Greeter 1.0 Type Library", interfaces};
}

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  return ServerGetClassObject(kClasses, serverModule, clsid, iid, object);
}

extern "C" HRESULT DllCanUnloadNow() {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  return serverModule.CanUnloadNow();
}

extern "C" HRESULT DllRegisterServer() {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  const CString path = serverModule.GetModuleFileName();
  const HRESULT registered = RegisterServerClass(kRegistration, path);
  return FAILED(registered) ? registered : RegisterTypeLibrary(TypeLibrary(), path);
}

extern "C" HRESULT DllUnregisterServer() {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  const HRESULT unregistered = UnregisterServerClass(kRegistration);
  return FAILED(unregistered) ? unregistered : UnregisterTypeLibrary(TypeLibrary());
}
