#include "component/xalexchangeobj.h"

#include <array>
#include <new>

#include "platform/appfw/winapp.h"
#include "platform/automation/bstr.h"
#include "platform/base/modulestate.h"

CXALExchangeObj::CXALExchangeObj(CServerModule& module) : CDispatchObject(GetXALExchangeDescription(), module) {}

HRESULT CXALExchangeObj::SetHeaderText(BSTR header) {
  AFX_MANAGE_STATE(GetServerModule().GetModuleState());
  headerText_ = AnsiFromBstr(header);
  // The name is the application object's copy, which lives as long as the library: the object goes after the
  // command, while the name stays for the library's later boxes.
  if (CWinApp* app = AfxGetApp()) {
    app->m_pszAppName = headerText_;
    AfxGetModuleState()->m_lpszCurrentAppName = app->m_pszAppName.c_str();
  }
  return S_OK;
}

HRESULT CXALExchangeObj::UpdateRegistry(bool registering, const char* modulePath) {
  const ServerClassRegistration& registration = GetXALExchangeClassRegistration();
  return registering ? RegisterServerClass(registration, modulePath) : UnregisterServerClass(registration);
}

IUnknown* CreateXALExchangeObj(CServerModule& module) {
  return static_cast<IXALExchange*>(new (std::nothrow) CXALExchangeObj(module));
}

const InterfaceDescription& GetXALExchangeDescription() {
  static const InterfaceDescription description{
      IID_IXALExchange,
      "IXALExchange",
      {
          DispatchMethod<&IXALExchange::SetHeaderText>(kDispidSetHeaderText, "SetHeaderText", {"Header"}),
      }};
  return description;
}

TypeLibraryRegistration GetXALExchangeTypeLibrary() {
  static const std::array<const InterfaceDescription*, 1> interfaces{&GetXALExchangeDescription()};
  return {LIBID_XALEXCHANGELib, 1, 0, 0x409, kXALExchangeLibraryHelp, interfaces};
}

const ServerClassRegistration& GetXALExchangeClassRegistration() {
  static const ServerClassRegistration registration{CLSID_XALExchangeObj, kXALExchangeClassDescription,
                                                    kXALExchangeProgId, kXALExchangeIndependentProgId, "both"};
  return registration;
}
