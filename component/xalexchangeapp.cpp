#include "component/xalexchangeapp.h"

#include "component/xalexchangeids.h"
#include "framework/dialogs/pmessageboxservice.h"
#include "framework/filesystem/appprofile.h"
#include "framework/text/textres.h"
#include "platform/automation/servermodule.h"
#include "platform/base/modulestate.h"

namespace {

CXALExchangeApp*& CurrentApp() {
  static CXALExchangeApp* app = nullptr;
  return app;
}

}  // namespace

IMPLEMENT_DYNAMIC(CXALExchangeApp, CWinApp)

CXALExchangeApp::CXALExchangeApp(CServerModule& serverModule)
    : serverModule_(serverModule) {
  CurrentApp() = this;
}

CXALExchangeApp* GetXALExchangeApp() { return CurrentApp(); }

BOOL CXALExchangeApp::InitInstance() {
  m_hInstance = AfxGetInstanceHandle();
  Init();
  // The older settings (the last folder a file was written to) live in the section of the old product name.
  CApplicationProfile profile = GetApplicationProfile();
  profile.oldProductSection = LoadResString(IDS_XAL_PRODUCT_NAME);
  SetApplicationProfile(profile);
  // The component's copy of the framework shows its boxes and the archive engine's questions on its own boxes.
  InstallPMessageBoxService();
  return CWinApp::InitInstance();
}

int CXALExchangeApp::ExitInstance() {
  if (CurrentApp() == this) CurrentApp() = nullptr;
  return CWinApp::ExitInstance();
}

UINT CXALExchangeApp::GetProfileNameId() { return IDS_XAL_INI_NAME; }
UINT CXALExchangeApp::GetProductNameId() { return IDS_XAL_PRODUCT_NAME; }
UINT CXALExchangeApp::GetAppTitleId() { return IDS_XAL_APP_TITLE; }

// The screen's dots per inch belong to the process's one drawing layer, which the program has set; the component's
// framework takes the character height its dialogs were made for.
void CXALExchangeApp::ReadScreenMetrics() { SetDisplayFontHeight(kCharHeight); }
