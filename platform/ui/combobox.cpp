// The combo box: simple, drop-down (an edit part with the child id 1001) and drop-down list. Items are searched
// without letter case. A selection made by code is silent; one made by the user sends CBN_SELCHANGE.

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/ui/controlimpl.h"
#include "platform/ui/input.h"
#include "platform/ui/listitems.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowimpl.h"

namespace {

constexpr int kEditId = 1001;
constexpr int kButtonWidth = 17;

class CComboState : public CWindowState {
 public:
  ui::CListItems list;
  int current = -1;
  bool dropped = false;
  HWND edit = nullptr;
  int droppedWidth = 0;
  bool settingEditText = false;  // the list's choice is being written into the edit part: no edit notifications
};

DWORD StyleOf(HWND hwnd) { return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)); }
DWORD KindOf(HWND hwnd) { return StyleOf(hwnd) & 0x3; }
bool HasStrings(HWND hwnd) {
  return !(StyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (StyleOf(hwnd) & CBS_HASSTRINGS);
}

void ShowCurrentInEdit(CComboState& state) {
  if (!state.edit) return;
  const char* text = state.list.Valid(state.current) ? state.list.items[size_t(state.current)].text.c_str() : "";
  state.settingEditText = true;
  SetWindowText(state.edit, text);
  state.settingEditText = false;
  SendMessage(state.edit, EM_SETSEL, 0, -1);
}

void Select(HWND hwnd, CComboState& state, int index, bool byUser) {
  const bool changed = state.current != index;
  state.current = state.list.Valid(index) ? index : -1;
  ShowCurrentInEdit(state);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (byUser && changed) ui::NotifyParent(hwnd, CBN_SELCHANGE);
}

void ShowDropDown(HWND hwnd, CComboState& state, bool show) {
  if (KindOf(hwnd) == CBS_SIMPLE || state.dropped == show) return;
  if (show) ui::NotifyParent(hwnd, CBN_DROPDOWN);
  state.dropped = show;
  InvalidateRect(hwnd, nullptr, FALSE);
  if (!show) ui::NotifyParent(hwnd, CBN_CLOSEUP);
}

void CloseDropDown(HWND hwnd, CComboState& state, bool accept) {
  if (!state.dropped) return;
  ui::NotifyParent(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  ShowDropDown(hwnd, state, false);
}

bool OnKey(HWND hwnd, CComboState& state, UINT key) {
  const bool alt = ui::IsKeyPressed(VK_MENU);
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    if (state.dropped)
      CloseDropDown(hwnd, state, true);
    else
      ShowDropDown(hwnd, state, true);
    return true;
  }
  if (state.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
    CloseDropDown(hwnd, state, key == VK_RETURN);
    return true;
  }
  const int count = state.list.Count();
  if (count == 0) return false;
  int target = state.current;
  switch (key) {
    case VK_UP: target = state.current < 0 ? 0 : state.current - 1; break;
    case VK_DOWN: target = state.current + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return false;
  }
  Select(hwnd, state, std::clamp(target, 0, count - 1), true);
  return true;
}

int Insert(HWND hwnd, CComboState& state, int index, LPARAM lParam, bool sorted) {
  ui::ListItem item;
  if (HasStrings(hwnd))
    item.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
  else
    item.data = uintptr_t(lParam);
  if (sorted && HasStrings(hwnd)) index = state.list.SortedPosition(item.text);
  if (index < 0 || index > state.list.Count()) index = state.list.Count();
  state.list.items.insert(state.list.items.begin() + index, item);
  if (state.current >= index) ++state.current;
  return index;
}

LRESULT Find(HWND hwnd, const CComboState& state, int start, LPARAM lParam, bool exact) {
  if (!HasStrings(hwnd)) return state.list.FindData(start, uintptr_t(lParam));
  const char* text = reinterpret_cast<const char*>(lParam);
  return exact ? state.list.FindExact(start, text ? text : "") : state.list.FindPrefix(start, text ? text : "");
}

LRESULT CurrentText(const CComboState& state, char* buffer, int bufferMax) {
  if (state.edit) return buffer ? GetWindowText(state.edit, buffer, bufferMax) : GetWindowTextLength(state.edit);
  const std::string text = state.list.Valid(state.current) ? state.list.items[size_t(state.current)].text : "";
  if (!buffer || bufferMax <= 0) return LRESULT(text.size());
  const size_t count = std::min(text.size(), size_t(bufferMax - 1));
  memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return LRESULT(count);
}

void OnEditNotification(HWND hwnd, CComboState& state, WORD code) {
  if (state.settingEditText && (code == EN_CHANGE || code == EN_UPDATE)) return;
  switch (code) {
    case EN_CHANGE:
      ui::NotifyParent(hwnd, CBN_EDITCHANGE);
      break;
    case EN_UPDATE:
      ui::NotifyParent(hwnd, CBN_EDITUPDATE);
      break;
    case EN_SETFOCUS:
      ui::NotifyParent(hwnd, CBN_SETFOCUS);
      break;
    case EN_KILLFOCUS:
      CloseDropDown(hwnd, state, true);
      ui::NotifyParent(hwnd, CBN_KILLFOCUS);
      break;
    default:
      break;
  }
}

void CreateEditPart(HWND hwnd, CComboState& state) {
  if (KindOf(hwnd) == CBS_DROPDOWNLIST) return;
  RECT client;
  GetClientRect(hwnd, &client);
  const DWORD editStyle = WS_CHILD | WS_VISIBLE | ((StyleOf(hwnd) & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
  state.edit = CreateWindowEx(0, WC_EDIT, "", editStyle, 0, 0, client.right - kButtonWidth, client.bottom, hwnd,
                              reinterpret_cast<HMENU>(uintptr_t(kEditId)), nullptr, nullptr);
}

LRESULT OnItemMessage(HWND hwnd, CComboState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = int(intptr_t(wParam));
  switch (message) {
    case CB_ADDSTRING:
      return Insert(hwnd, state, -1, lParam, (StyleOf(hwnd) & CBS_SORT) != 0);
    case CB_INSERTSTRING:
      return Insert(hwnd, state, index, lParam, false);
    case CB_DELETESTRING:
      if (!state.list.Valid(index)) return CB_ERR;
      state.list.items.erase(state.list.items.begin() + index);
      if (state.current == index) state.current = -1;
      else if (state.current > index) --state.current;
      return state.list.Count();
    case CB_RESETCONTENT:
      state.list.items.clear();
      state.current = -1;
      if (state.edit) SetWindowText(state.edit, "");
      return 0;
    case CB_GETCOUNT:
      return state.list.Count();
    case CB_GETCURSEL:
      return state.current;
    case CB_SETCURSEL:
      Select(hwnd, state, index, false);
      return state.list.Valid(index) ? index : CB_ERR;
    case CB_GETLBTEXT:
      if (!state.list.Valid(index) || !lParam) return CB_ERR;
      memcpy(reinterpret_cast<char*>(lParam), state.list.items[size_t(index)].text.c_str(),
             state.list.items[size_t(index)].text.size() + 1);
      return LRESULT(state.list.items[size_t(index)].text.size());
    case CB_GETLBTEXTLEN:
      return state.list.Valid(index) ? LRESULT(state.list.items[size_t(index)].text.size()) : CB_ERR;
    case CB_FINDSTRING:
      return Find(hwnd, state, index, lParam, false);
    case CB_FINDSTRINGEXACT:
      return Find(hwnd, state, index, lParam, true);
    case CB_SELECTSTRING: {
      const LRESULT found = Find(hwnd, state, index, lParam, false);
      if (found >= 0) Select(hwnd, state, int(found), false);
      return found;
    }
    case CB_GETITEMDATA:
      return state.list.Valid(index) ? LRESULT(state.list.items[size_t(index)].data) : CB_ERR;
    case CB_SETITEMDATA:
      if (!state.list.Valid(index)) return CB_ERR;
      state.list.items[size_t(index)].data = uintptr_t(lParam);
      return 0;
    default:
      return CB_ERR;
  }
}

LRESULT OnComboMessage(HWND hwnd, CComboState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateEditPart(hwnd, state);
      return 0;
    case WM_COMMAND:
      if (state.edit && reinterpret_cast<HWND>(lParam) == state.edit) OnEditNotification(hwnd, state, HIWORD(DWORD(wParam)));
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTARROWS | (state.dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      if (state.edit) {
        SetFocus(state.edit);
        SendMessage(state.edit, EM_SETSEL, 0, -1);
      } else {
        InvalidateRect(hwnd, nullptr, FALSE);
        ui::NotifyParent(hwnd, CBN_SETFOCUS);
      }
      return 0;
    case WM_KILLFOCUS:
      if (!state.edit) {
        CloseDropDown(hwnd, state, true);
        InvalidateRect(hwnd, nullptr, FALSE);
        ui::NotifyParent(hwnd, CBN_KILLFOCUS);
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (!OnKey(hwnd, state, UINT(wParam))) return ui::ControlDefault(hwnd, message, wParam, lParam);
      return 0;
    case WM_CHAR:
      if (!state.edit && HasStrings(hwnd)) {
        const int found = state.list.FindPrefix(state.current, std::string(1, char(wParam)));
        if (found >= 0) Select(hwnd, state, found, true);
      }
      return 0;
    case WM_LBUTTONDOWN:
      if (GetFocus() != hwnd && GetFocus() != state.edit) SetFocus(hwnd);
      if (IsWindow(hwnd)) ShowDropDown(hwnd, state, !state.dropped);
      return 0;
    case CB_SHOWDROPDOWN:
      ShowDropDown(hwnd, state, wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return state.dropped;
    case CB_SETEDITSEL:
      if (!state.edit) return CB_ERR;
      SendMessage(state.edit, EM_SETSEL, WPARAM(intptr_t(SHORT(LOWORD(DWORD(lParam))))), SHORT(HIWORD(DWORD(lParam))));
      return TRUE;
    case CB_GETEDITSEL:
      return state.edit ? SendMessage(state.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_LIMITTEXT:
      return state.edit ? SendMessage(state.edit, EM_LIMITTEXT, wParam, 0) : CB_ERR;
    case CB_GETDROPPEDCONTROLRECT:  // the window holds the field and the list that drops from it
      if (!lParam) return CB_ERR;
      GetWindowRect(hwnd, reinterpret_cast<RECT*>(lParam));
      return TRUE;
    case CB_SETDROPPEDWIDTH:
      state.droppedWidth = int(wParam);
      return state.droppedWidth;
    case CB_GETDROPPEDWIDTH: {
      RECT rect;
      GetWindowRect(hwnd, &rect);
      return std::max(state.droppedWidth, int(rect.right - rect.left));
    }
    case WM_SETTEXT:
      if (state.edit) return SetWindowText(state.edit, reinterpret_cast<const char*>(lParam));
      {
        const LRESULT found = Find(hwnd, state, -1, lParam, true);
        if (found < 0) return CB_ERR;
        Select(hwnd, state, int(found), false);
        return TRUE;
      }
    case WM_GETTEXT:
      return CurrentText(state, reinterpret_cast<char*>(lParam), int(wParam));
    case WM_GETTEXTLENGTH:
      return CurrentText(state, nullptr, 0);
    case WM_ENABLE:
      if (state.edit) EnableWindow(state.edit, BOOL(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      if (state.edit) SendMessage(state.edit, WM_SETFONT, wParam, lParam);
      return ui::ControlDefault(hwnd, message, wParam, lParam);
    default:
      if (message >= CB_GETEDITSEL && message <= CB_SETDROPPEDWIDTH)
        return OnItemMessage(hwnd, state, message, wParam, lParam);
      return ui::ControlDefault(hwnd, message, wParam, lParam);
  }
}

}  // namespace

namespace ui {

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlProc<CComboState>(hwnd, message, wParam, lParam, OnComboMessage);
}

}  // namespace ui
