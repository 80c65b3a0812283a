#include "platform/appfw/winapp.h"

#include "platform/base/modulestate.h"
#include "platform/base/privateprofile.h"
#include "platform/base/versionres.h"

namespace {

CString ProgramTitle(HINSTANCE module) {
  char path[261] = {};
  GetModuleFileNameA(module, path, sizeof path);
  CString name = path;
  const int slash = name.ReverseFind('\\');
  if (slash >= 0) name = name.Mid(slash + 1);
  const int dot = name.ReverseFind('.');
  if (dot > 0) name = name.Left(dot);
  return name;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(const char* appName)
    : m_hInstance(AfxGetInstanceHandle()), m_pModuleState(AfxGetModuleState()) {
  m_pszAppName = appName && *appName ? CString(appName) : ProgramTitle(m_hInstance);
  m_pszProfileName = m_pszAppName + ".INI";
  m_pModuleState->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp() {
  SelectPrinter(nullptr, nullptr);
  if (m_pModuleState->m_pCurrentWinApp == this) m_pModuleState->m_pCurrentWinApp = nullptr;
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) {
  return GetPrivateProfileIntA(section, entry, defaultValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
  CString text;
  text.Format("%d", value);
  return WritePrivateProfileStringA(section, entry, text, m_pszProfileName);
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultText) {
  // Grows the buffer until the value fits, so long texts are read whole.
  for (DWORD size = 256;; size *= 2) {
    CString value;
    const DWORD length =
        GetPrivateProfileStringA(section, entry, defaultText, value.GetBuffer(int(size)), size, m_pszProfileName);
    value.ReleaseBuffer(int(length));
    if (length + 1 < size || size >= (1u << 20)) return value;
  }
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
  return WritePrivateProfileStringA(section, entry, value, m_pszProfileName);
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

const char* AfxGetAppName() {
  const AFX_MODULE_STATE* state = AfxGetModuleState();
  if (state->m_lpszCurrentAppName) return state->m_lpszCurrentAppName;
  return state->m_pCurrentWinApp ? state->m_pCurrentWinApp->m_pszAppName.c_str() : "";
}

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}
