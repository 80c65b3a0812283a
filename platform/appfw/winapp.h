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

#include <memory>
#include <vector>

#include "platform/ui/message.h"

struct AFX_MODULE_STATE;
class CDocTemplate;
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

  // Start and end of the program's run; Run pumps messages (through PreTranslateMessage) until WM_QUIT or until
  // the main window is gone, then answers ExitInstance.
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  virtual int Run();
  // The pre-translation of every retrieved message of the thread's loops: ProcessMessageFilter, then the
  // framework windows from the message's window up to its top-level window.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // A filter every message passes before its windows see it; true swallows it.
  virtual BOOL ProcessMessageFilter(int code, MSG* msg);
  // Help: the base remembers the last request only (the program shows its help file).
  virtual void WinHelp(uintptr_t data, UINT command);
  // Recent files: how many the list holds (0..16), and the list itself, newest first.
  void LoadStdProfileSettings(UINT maxRecentFiles = 4);
  virtual void AddToRecentFileList(const char* path);
  UINT GetRecentFileCount() const { return m_nMaxMRU; }
  const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }
  // Document templates, owned by the application and deleted with it.
  void AddDocTemplate(CDocTemplate* docTemplate);
  const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
  void CloseAllDocuments(BOOL endSession);
  BOOL SaveAllModified();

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
  int m_nCmdShow = 1;  // SW_SHOWNORMAL
  uintptr_t m_lastHelpData = 0;
  UINT m_lastHelpCommand = 0;
  HGLOBAL m_hDevMode = nullptr;  // owned
  HGLOBAL m_hDevNames = nullptr;  // owned

 private:
  AFX_MODULE_STATE* m_pModuleState;  // the module the object belongs to
  UINT m_nMaxMRU = 0;
  std::vector<CString> m_recentFiles;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;  // the module the object belongs to
};

// The current module's application object, or null before one exists.
CWinApp* AfxGetApp();
// The current module's application name: the one the module set (AFX_MODULE_STATE::m_lpszCurrentAppName), else
// its application object's; "" without either.
const char* AfxGetAppName();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
