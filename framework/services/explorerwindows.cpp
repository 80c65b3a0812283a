/*
 * Opens folders in the desktop's file manager and finds windows by their titles. A posted opening
 * keeps the folder and returns; the main window's later call without post runs the shell command
 * and then brings a window showing the folder to the front. Both searches go through
 * FindExplorerWindow, which walks the top-level windows from the topmost down.
 */
#include "framework/services/explorerwindows.h"

#include "framework/messages/appmessages.h"
#include "framework/values/format.h"
#include "framework/text/frameworkstrings.h"
#include "framework/services/shellhelpers.h"
#include "framework/text/strutil.h"
#include "framework/text/textres.h"
#include "platform/base/drives.h"
#include "platform/base/shellexec.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// The string id of the application's title.
constexpr UINT kExplorerwindowsApplicationTitleId = 2;
constexpr const char* kExplorerClasses[] = {"ExploreWClass", "CabinetWClass"};

// Must be set before the first posted opening, as PostMessage with a null window reaches no
// window.
HWND g_openingWindow = nullptr;

// The posted message carries only this text's address, so it must outlive the call. It holds one
// folder, the latest posted.
CString& KeptFolder() {
  static CString folder;
  return folder;
}

CString Lower(const char* text) {
  CString lower = text ? text : "";
  lower.MakeLower();
  return lower;
}

// The caller passes text already in lower case, since only the title is lowered here.
bool IsTaken(HWND window, const CString& text, const CString& applicationTitle, bool includeExplorer) {
  char title[260] = {};
  GetWindowText(window, title, sizeof title);
  if (title[0] == '\0') return false;
  char className[260] = {};
  GetClassName(window, className, sizeof className);
  if (Lower(title).Find(text) < 0) return false;
  if (!applicationTitle.IsEmpty() && ContainsText(className, applicationTitle, true)) return false;
  if (includeExplorer) return true;
  for (const char* explorer : kExplorerClasses) {
    if (ContainsText(className, explorer, true)) return false;
  }
  return true;
}

}  // namespace

HWND FindExplorerWindow(const char* text, bool includeExplorer) {
  const CString wanted = Lower(text);
  const CString applicationTitle = LoadResString(kExplorerwindowsApplicationTitleId);
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (IsTaken(window, wanted, applicationTitle, includeExplorer)) return window;
  }
  return nullptr;
}

bool IsFolderWindowOpen(const char* text) { return FindExplorerWindow(text, false) != nullptr; }

void AllowExplorerForeground(const char*) {}

void SetFolderOpeningWindow(HWND mainWindow) { g_openingWindow = mainWindow; }

bool OpenFolderInExplorer(const char* folder, bool showError, bool post) {
  if (post) {
    KeptFolder() = folder ? folder : "";
    PostMessage(g_openingWindow, WM_OPEN_FOLDER_LATER, reinterpret_cast<WPARAM>(&KeptFolder()), showError ? 1 : 0);
    return true;
  }
  // ShellExecute reports failure by values up to 32.
  if (SafeShellExecute(nullptr, "open", folder, nullptr, nullptr, SW_SHOWNORMAL) <= 32) {
    if (showError) ShowWarning(FormatRes(IDS_OPEN_FOLDER_FAILED, PathAsUserKnowsIt(folder ? folder : "")));
    return false;
  }
  CString shown = folder;
  // The search text goes without its closing backslash, so that "C:\Data\" also finds a title
  // ending in "C:\Data".
  if (shown.GetLength() > 0 && shown[shown.GetLength() - 1] == '\\') shown.Delete(shown.GetLength() - 1);
  if (const HWND window = FindExplorerWindow(shown, true)) {
    AllowExplorerForeground(nullptr);
    SetForegroundWindow(window);
  }
  return true;
}
