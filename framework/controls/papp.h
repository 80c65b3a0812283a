#pragma once
// CPApp: the framework's application base. The shell's application class derives from it and from CAppSupport.

#include "platform/appfw/winapp.h"

class CPApp : public CWinApp {
  DECLARE_DYNAMIC(CPApp)
 public:
  CPApp() : CWinApp(nullptr) {}
  ~CPApp() override;
};
