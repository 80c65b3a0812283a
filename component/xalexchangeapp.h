#pragma once
// CXALExchangeApp: the component's application object. It answers the framework's application-support questions
// with the component's own texts and sets the screen metrics its dialogs are scaled by itself, since it runs inside
// another program's process; its server module counts what keeps the library loaded.

#include "framework/controls/appsupport.h"
#include "platform/appfw/winapp.h"

class CServerModule;

class CXALExchangeApp : public CWinApp, public CAppSupport {
  DECLARE_DYNAMIC(CXALExchangeApp)
 public:
  explicit CXALExchangeApp(CServerModule& serverModule);

  // Run when the library is loaded and before it is unloaded, in the library's own module state.
  BOOL InitInstance() override;
  int ExitInstance() override;

  UINT GetProfileNameId() override;
  UINT GetProductNameId() override;
  UINT GetAppTitleId() override;

  CServerModule& GetServerModule() const { return serverModule_; }

  // The fixed screen metrics of the component's dialogs.
  static constexpr int kDpi = 96;
  static constexpr int kCharHeight = 14;

 protected:
  void ReadScreenMetrics() override;

 private:
  CServerModule& serverModule_;
};

// The application object of the library (null while none lives, as in a test process).
CXALExchangeApp* GetXALExchangeApp();
