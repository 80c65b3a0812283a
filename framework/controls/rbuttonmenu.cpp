#include "framework/controls/rbuttonmenu.h"

#include "framework/controls/ctrlmessages.h"
#include "platform/appfw/winapp.h"
#include "framework/text/frameworkstrings.h"
#include "framework/text/textres.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/styles.h"

namespace {

CRButtonMenu* instance = nullptr;
CRBMCommandWnd* commandWindow = nullptr;


// The top-level window reached from the active window through parents and owners.
HWND TopLevelOfActiveWindow() {
  HWND top = nullptr;
  for (HWND hwnd = ::GetActiveWindow(); hwnd; hwnd = ::GetParent(hwnd)) top = hwnd;
  return top;
}

}  // namespace

BEGIN_MESSAGE_MAP(CRBMCommandWnd, CWnd)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
  ON_MESSAGE(WM_MEASUREITEM, OnMeasureItem)
END_MESSAGE_MAP()

CRBMCommandWnd::CRBMCommandWnd() {
  const HWND top = TopLevelOfActiveWindow();
  // Without any window to live in, an invisible top-level window owns the popup instead.
  const DWORD style = top ? WS_CHILD : WS_POPUP;
  CreateEx(0, "Static", "", style, 10, 10, 10, 10, top, nullptr);
}

CRBMCommandWnd::~CRBMCommandWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL CRBMCommandWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam != 0 || !instance) return FALSE;
  return instance->DispatchCommand(LOWORD(DWORD(wParam))) != 0;
}

// Owner-drawn items of the menu are the main window's to measure and draw: it draws those of its own menus.
LRESULT CRBMCommandWnd::OnMeasureItem(WPARAM wParam, LPARAM lParam) { return ForwardMenuItem(WM_MEASUREITEM, wParam, lParam); }
LRESULT CRBMCommandWnd::OnDrawItem(WPARAM wParam, LPARAM lParam) { return ForwardMenuItem(WM_DRAWITEM, wParam, lParam); }

LRESULT CRBMCommandWnd::ForwardMenuItem(UINT message, WPARAM wParam, LPARAM lParam) {
  // Both item structures begin with the control type.
  const UINT controlType = lParam ? *reinterpret_cast<const UINT*>(lParam) : 0;
  const HWND mainWindow = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
  if (controlType == ODT_MENU && mainWindow) return ::SendMessage(mainWindow, message, wParam, lParam);
  return Default();
}

CRButtonMenu::CRButtonMenu() { instance = this; }

CRButtonMenu::~CRButtonMenu() {
  if (menu) DestroyMenu(menu);
  delete commandWindow;
  commandWindow = nullptr;
  if (instance == this) instance = nullptr;
}

CRButtonMenu* CRButtonMenu::Current() {
  // Lives to the end of the run and is never destroyed: at program exit the window system it would tear down
  // (its popup and command window) may already be gone.
  static CRButtonMenu* const theMenu = new CRButtonMenu;
  return theMenu;
}

CRButtonMenu* CRButtonMenu::Begin(CWnd* window, int x, int y) {
  CRButtonMenu* menu = Current();
  menu->Reset(window, x, y);
  return menu;
}

void CRButtonMenu::Reset(CWnd* target, int x, int y) {
  // The command window dies with the window it lives in; a new one is made for the next menu.
  if (commandWindow && !commandWindow->m_hWnd) {
    delete commandWindow;
    commandWindow = nullptr;
  }
  if (!commandWindow) commandWindow = new CRBMCommandWnd;
  window = target;
  // Tracking is over once Track returns (its command is only posted), so a shown popup is destroyed as well as
  // one never shown; keeping it would leak one menu for every menu shown.
  if (menu) DestroyMenu(menu);
  menu = CreatePopupMenu();
  shown = false;
  point = POINT{x, y};
  if (target && target->m_hWnd) ::ClientToScreen(target->m_hWnd, &point);
  count = 0;
}

void CRButtonMenu::AddItem(const char* text, UINT command, bool enabled, CWnd* target, UINT flags) {
  if (count >= kRButtonMenuSlots) return;
  const UINT id = kRButtonMenuFirstId + count;
  AppendMenu(menu, MF_STRING | flags, id, StripMnemonics(text));
  if (!enabled) EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
  CWnd* owner = target ? target : window;
  targets[count] = owner ? owner->m_hWnd : nullptr;
  commands[count] = command;
  ++count;
}

void CRButtonMenu::AddSeparator() {
  if (menu && GetMenuItemCount(menu) > 0) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
}

void CRButtonMenu::AddEditItems(CWnd* target, bool editable, bool hasSelection, int undoState) {
  AddSeparator();
  AddItem(LoadResString(IDS_MENU_CUT), ID_EDIT_CUT, editable && hasSelection, target);
  AddItem(LoadResString(IDS_MENU_COPY), ID_EDIT_COPY, hasSelection, target);
  AddItem(LoadResString(IDS_MENU_PASTE), ID_EDIT_PASTE, editable && IsClipboardFormatAvailable(CF_TEXT), target);
  AddItem(LoadResString(IDS_MENU_CLEAR), ID_EDIT_CLEAR, editable && hasSelection, target);
  if (undoState != -1) AddItem(LoadResString(IDS_MENU_UNDO), ID_EDIT_UNDO, editable && undoState == 1, target);
}

void CRButtonMenu::CollectFromParents(CWnd* window, WPARAM wParam, LPARAM lParam) {
  if (!window) return;
  for (HWND parent = ::GetParent(window->m_hWnd); parent; parent = ::GetParent(parent))
    if (::SendMessage(parent, PWM_COLLECT_MENU, wParam, lParam) != 0) return;
}

BOOL CRButtonMenu::Track() {
  if (!menu || GetMenuItemCount(menu) == 0) return 0;
  shown = true;
  const HWND owner = commandWindow ? commandWindow->m_hWnd : nullptr;
  return TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, owner, nullptr);
}

LRESULT CRButtonMenu::DispatchCommand(UINT id) {
  if (id < kRButtonMenuFirstId || id >= kRButtonMenuFirstId + kRButtonMenuSlots) return 0;
  const UINT slot = id - kRButtonMenuFirstId;
  if (slot >= count) return 0;
  return ::SendMessage(targets[slot], WM_COMMAND, WPARAM(commands[slot]), 0);
}

CString CRButtonMenu::StripMnemonics(const char* text) {
  CString stripped;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '&' && p[1] != '\0' && p[1] != '&') continue;
    stripped += *p;
    if (*p == '&' && p[1] == '&') stripped += *++p;
  }
  return stripped;
}

CRButtonMenu* GetRightButtonMenu() { return instance; }
