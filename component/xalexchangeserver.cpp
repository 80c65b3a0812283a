// The library's entry points, its server module and its application object: the four exports are all that the
// library shows the process (exports.map), each run in the library's own module state.

#include "component/xalexchangeapp.h"
#include "component/xalexchangeobj.h"
#include "platform/automation/servermodule.h"
#include "platform/base/modulestate.h"

namespace {

CServerModule serverModule;
CXALExchangeApp theApp(serverModule);

// The application object is initialised while the library loads and ended before it is unloaded, as the
// platform's library start-up and clean-up run them, both in the library's own state.
struct CAppLifetime {
  CAppLifetime() { theApp.InitInstance(); }
  ~CAppLifetime() { theApp.ExitInstance(); }
};
CAppLifetime appLifetime;

constexpr CreatableClass kClasses[] = {{CLSID_XALExchangeObj, &CreateXALExchangeObj}};

}  // namespace

extern "C" HRESULT DllCanUnloadNow() {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  return serverModule.CanUnloadNow();
}

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  return ServerGetClassObject(kClasses, serverModule, clsid, iid, object);
}

extern "C" HRESULT DllRegisterServer() {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  const CString path = serverModule.GetModuleFileName();
  const HRESULT registered = CXALExchangeObj::UpdateRegistry(true, path);
  return FAILED(registered) ? registered : RegisterTypeLibrary(GetXALExchangeTypeLibrary(), path);
}

extern "C" HRESULT DllUnregisterServer() {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  const HRESULT unregistered = CXALExchangeObj::UpdateRegistry(false, serverModule.GetModuleFileName());
  return FAILED(unregistered) ? unregistered : UnregisterTypeLibrary(GetXALExchangeTypeLibrary());
}
