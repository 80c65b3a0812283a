#pragma once
// CWinApp: the application object of the class library, as far as the program asks of it: its name, module and
// command line, the profile (an ini file; no registry key is set by this program), the main window and the
// wait-cursor count. An application object belongs to the module whose state is current when it is constructed
// (modulestate.h): the last one constructed in a module is the one AfxGetApp answers while that module's state is
// current.

#include "platform/base/globalmemory.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/base/cstring.h"
#include "platform/base/resources.h"

struct AFX_MODULE_STATE;
class CWnd;
class CDC;
struct PRINTDLGA;

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // Without a name the application is named after its program file (without extension); the profile is that
  // name with ".INI", a file of the Windows folder.
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
  BOOL WriteProfileInt(const char* section, const char* entry, int value);
  CString GetProfileString(const char* section, const char* entry, const char* defaultText = nullptr);
  BOOL WriteProfileString(const char* section, const char* entry, const char* value);

  // The application's printer: its names and mode blocks, the default printer's until one is chosen
  // (printerdefaults.cpp).
  BOOL GetPrinterDeviceDefaults(PRINTDLGA* data);
  BOOL CreatePrinterDC(CDC& dc);
  // Takes the blocks as the application's printer, freeing the earlier ones when told to.
  void SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld = TRUE);

  void BeginWaitCursor() { ++m_nWaitCursorCount; }
  void EndWaitCursor() {
    if (m_nWaitCursorCount > 0) --m_nWaitCursorCount;
  }

  CString m_pszAppName;
  CString m_pszProfileName;
  CString m_lpCmdLine;  // the arguments after the program's name
  HINSTANCE m_hInstance = nullptr;
  CWnd* m_pMainWnd = nullptr;
  int m_nWaitCursorCount = 0;
  HGLOBAL m_hDevMode = nullptr;  // owned
  HGLOBAL m_hDevNames = nullptr;  // owned

 private:
  AFX_MODULE_STATE* m_pModuleState;  // the module the object belongs to
};

// The current module's application object, or null before one exists.
CWinApp* AfxGetApp();
// The current module's application name: the one the module set (AFX_MODULE_STATE::m_lpszCurrentAppName), else
// its application object's; "" without either.
const char* AfxGetAppName();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
