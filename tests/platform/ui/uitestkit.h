#pragma once
// Shared by the window tests: a log of the notifications a dialog receives, named as the platform names them,
// and small dialog tables.

#include <map>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"

namespace uitest {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

inline std::string NotificationName(HWND control, WORD code) {
  static const std::map<WORD, const char*> edit{{EN_SETFOCUS, "EN_SETFOCUS"}, {EN_KILLFOCUS, "EN_KILLFOCUS"},
                                                {EN_CHANGE, "EN_CHANGE"},     {EN_UPDATE, "EN_UPDATE"},
                                                {EN_MAXTEXT, "EN_MAXTEXT"}};
  static const std::map<WORD, const char*> button{{BN_CLICKED, "BN_CLICKED"}, {BN_DOUBLECLICKED, "BN_DOUBLECLICKED"},
                                                  {BN_SETFOCUS, "BN_SETFOCUS"}, {BN_KILLFOCUS, "BN_KILLFOCUS"}};
  static const std::map<WORD, const char*> list{{LBN_SELCHANGE, "LBN_SELCHANGE"}, {LBN_DBLCLK, "LBN_DBLCLK"},
                                                {LBN_SETFOCUS, "LBN_SETFOCUS"}, {LBN_KILLFOCUS, "LBN_KILLFOCUS"}};
  static const std::map<WORD, const char*> combo{
      {CBN_SELCHANGE, "CBN_SELCHANGE"}, {CBN_SETFOCUS, "CBN_SETFOCUS"},   {CBN_KILLFOCUS, "CBN_KILLFOCUS"},
      {CBN_EDITCHANGE, "CBN_EDITCHANGE"}, {CBN_EDITUPDATE, "CBN_EDITUPDATE"}, {CBN_DROPDOWN, "CBN_DROPDOWN"},
      {CBN_CLOSEUP, "CBN_CLOSEUP"},     {CBN_SELENDOK, "CBN_SELENDOK"},   {CBN_SELENDCANCEL, "CBN_SELENDCANCEL"}};
  const std::map<WORD, const char*>* names = nullptr;
  if (ui::HasClass(control, WC_EDIT)) names = &edit;
  if (ui::HasClass(control, WC_BUTTON)) names = &button;
  if (ui::HasClass(control, WC_LISTBOX)) names = &list;
  if (ui::HasClass(control, WC_COMBOBOX)) names = &combo;
  if (names && names->count(code)) return names->at(code);
  return "code " + std::to_string(code);
}

// Logs "id NAME" for every WM_COMMAND; IDOK and IDCANCEL also end the dialog with their id.
inline INT_PTR LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(DWORD(wParam));
  const HWND control = reinterpret_cast<HWND>(lParam);
  Log().push_back(std::to_string(id) + " " + (control ? NotificationName(control, HIWORD(DWORD(wParam))) : "command"));
  if ((id == IDOK || id == IDCANCEL) && !control) EndDialog(dialog, id);
  if ((id == IDOK || id == IDCANCEL) && control && HIWORD(DWORD(wParam)) == BN_CLICKED) EndDialog(dialog, id);
  return TRUE;
}

inline std::vector<std::string> TakeLog() {
  std::vector<std::string> taken;
  taken.swap(Log());
  return taken;
}

inline DialogItemTemplate Item(const char* className, const char* text, int id, int x, int y, int cx, int cy,
                               DWORD style) {
  DialogItemTemplate item;
  item.className = className;
  item.text = text;
  item.id = id;
  item.x = x, item.y = y, item.cx = cx, item.cy = cy;
  item.style = style;
  return item;
}

// Makes sure no window of an earlier test is left over and the log is empty.
inline void ResetWindows() {
  std::vector<HWND> tops = ui::TopLevelWindows();
  for (HWND top : tops) DestroyWindow(top);
  SetFocus(nullptr);
  PumpWaitingMessages();
  Log().clear();
}

}  // namespace uitest
