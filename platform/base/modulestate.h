#pragma once
// Module state: what belongs to one module (the program, or a component loaded into its process) while all of
// them share one window system: the module's instance, the module whose resources it finds, its application
// object and the application's name. One state is current on each thread; a component's entry points make their
// own state current for as long as they run (AFX_MANAGE_STATE), and a library's start-up code runs in its own.

#include "platform/base/resources.h"

class CWinApp;

struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;  // null: the instance's own resources
  CWinApp* m_pCurrentWinApp = nullptr;
  const char* m_lpszCurrentAppName = nullptr;  // text owned by the module (its application object)
};

// The state current on the calling thread: the program's until a module makes its own current.
AFX_MODULE_STATE* AfxGetModuleState();
// The program's state.
AFX_MODULE_STATE* AfxGetAppModuleState();
// The state of a module, made at the first call; it lives as long as the process.
AFX_MODULE_STATE* GetModuleStateOf(HINSTANCE module);
// Makes a state current on the calling thread (null: the program's) and answers the one it replaces.
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);

// Makes a state current for the lifetime of the object and restores the previous one after.
class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : previous_(AfxSetModuleState(state)) {}
  ~AFX_MAINTAIN_STATE2() { AfxSetModuleState(previous_); }
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* previous_;
};

#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE2 afxManagedState_(state)

// The current module's instance and the module its resources come from.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
