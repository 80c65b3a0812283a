// The combo box: simple, drop-down (an edit part with the child id 1001) and drop-down list. Items are searched
// without letter case. A selection made by code is silent; one made by the user sends CBN_SELCHANGE.
// The window of a drop-down combo is its field alone: the height it is given (by its template or by moving it) is
// the field and the list together, and the list drops as a pop-up window of its own (class ComboLBox) that takes
// the combo's WS_VSCROLL. While the list is dropped it captures the mouse: a press outside it and outside the field
// closes it, and a press on its own scroll bar scrolls it.

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/ui/controlimpl.h"
#include "platform/ui/input.h"
#include "platform/ui/listitems.h"
#include "platform/ui/message.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/windowimpl.h"

namespace {

constexpr int kEditId = 1001;
constexpr int kButtonWidth = 17;
constexpr int kItemHeight = ui::kLineHeight;
constexpr int kFieldHeight = ui::kLineHeight + 8;  // one line with the field's sunken edge and margins
// Private: the dropped list tells its combo that the user picked an item (wParam), or -1 to cancel.
constexpr UINT kPickFromList = WM_USER + 0x7F0;
// Private: the dropped list's scroll bar moved its first item to wParam.
constexpr UINT kScrollListTo = WM_USER + 0x7F1;
// Private: a press outside the dropped list; wParam 1 when it was on the combo's own field.
constexpr UINT kPressOutsideList = WM_USER + 0x7F2;

class CComboState : public CWindowState {
 public:
  ui::CListItems list;
  int current = -1;
  int top = 0;  // the first item the dropped list shows
  bool dropped = false;
  HWND edit = nullptr;
  HWND dropList = nullptr;
  bool listScrolls = false;  // the template's WS_VSCROLL, which belongs to the list
  int droppedWidth = 0;
  int droppedHeight = 0;  // the field and the list together
  bool settingEditText = false;  // the list's choice is being written into the edit part: no edit notifications
};

DWORD ComboboxStyleOf(HWND hwnd) { return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)); }
DWORD ComboboxKindOf(HWND hwnd) { return ComboboxStyleOf(hwnd) & 0x3; }
bool HasStrings(HWND hwnd) {
  return !(ComboboxStyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (ComboboxStyleOf(hwnd) & CBS_HASSTRINGS);
}

void ShowCurrentInEdit(CComboState& state) {
  if (!state.edit) return;
  const char* text = state.list.Valid(state.current) ? state.list.items[size_t(state.current)].text.c_str() : "";
  state.settingEditText = true;
  SetWindowText(state.edit, text);
  state.settingEditText = false;
  SendMessage(state.edit, EM_SETSEL, 0, -1);
}

int ListRows(const CComboState& state) {
  return std::max(1, (state.droppedHeight - kFieldHeight - 2) / kItemHeight);
}

// Keeps the current item inside the rows the dropped list shows, and its scroll bar in step.
void ScrollListToCurrent(CComboState& state) {
  const int rows = ListRows(state);
  if (state.current >= 0 && state.current < state.top) state.top = state.current;
  if (state.current >= state.top + rows) state.top = state.current - rows + 1;
  state.top = std::clamp(state.top, 0, std::max(0, state.list.Count() - rows));
  if (!state.dropList) return;
  if (state.listScrolls) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = state.list.Count() > rows ? state.list.Count() - 1 : 0;
    info.nPage = UINT(rows);
    info.nPos = state.top;
    SetScrollInfo(state.dropList, SB_VERT, &info, TRUE);
  }
  InvalidateRect(state.dropList, nullptr, TRUE);
}

// The dropped list's scroll bar moved: the list shows from another item, the current one stays as it is.
void ScrollListTo(CComboState& state, int top) {
  const int rows = ListRows(state);
  state.top = std::clamp(top, 0, std::max(0, state.list.Count() - rows));
  if (!state.dropList) return;
  SetScrollPos(state.dropList, SB_VERT, state.top, TRUE);
  InvalidateRect(state.dropList, nullptr, TRUE);
}

void Select(HWND hwnd, CComboState& state, int index, bool byUser) {
  const bool changed = state.current != index;
  state.current = state.list.Valid(index) ? index : -1;
  ShowCurrentInEdit(state);
  ScrollListToCurrent(state);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (byUser && changed) ui::NotifyParent(hwnd, CBN_SELCHANGE);
}

// Where the list drops: below the field, or above it when the work area has no room below; as wide as the field
// or the dropped width, and no taller than its items need.
RECT DropListRect(HWND hwnd, const CComboState& state) {
  RECT field, work;
  GetWindowRect(hwnd, &field);
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  const int rows = std::min(ListRows(state), std::max(1, state.list.Count()));
  const int height = rows * kItemHeight + 2;
  const int width = std::max(state.droppedWidth, int(field.right - field.left));
  const int top = field.bottom + height > work.bottom && field.top - height >= work.top ? field.top - height : field.bottom;
  return RECT{field.left, top, field.left + width, top + height};
}

void ShowDropList(HWND hwnd, CComboState& state) {
  const RECT rect = DropListRect(hwnd, state);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (!state.dropList) {
    state.dropList = CreateWindowEx(WS_EX_TOOLWINDOW, WC_COMBOLBOX, "", WS_POPUP | WS_BORDER, rect.left, rect.top,
                                    width, height, hwnd, nullptr, nullptr, nullptr);
    if (!state.dropList) return;
    SetWindowLongPtr(state.dropList, GWLP_USERDATA, LONG_PTR(reinterpret_cast<intptr_t>(hwnd)));
    SendMessage(state.dropList, WM_SETFONT, SendMessage(hwnd, WM_GETFONT, 0, 0), FALSE);
  }
  SetWindowPos(state.dropList, HWND_TOP, rect.left, rect.top, width, height, SWP_NOACTIVATE);
  ScrollListToCurrent(state);
  SetWindowPos(state.dropList, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SetCapture(state.dropList);
}

void ShowDropDown(HWND hwnd, CComboState& state, bool show) {
  if (ComboboxKindOf(hwnd) == CBS_SIMPLE || state.dropped == show) return;
  if (show) ui::NotifyParent(hwnd, CBN_DROPDOWN);
  if (!IsWindow(hwnd)) return;
  state.dropped = show;
  if (show) {
    ShowDropList(hwnd, state);
  } else if (state.dropList) {
    if (GetCapture() == state.dropList) ReleaseCapture();
    ShowWindow(state.dropList, SW_HIDE);
  }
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
  if (state.dropped && key == VK_TAB) {  // takes the choice and moves on, as it would have done closed
    CloseDropDown(hwnd, state, true);
    const HWND parent = GetParent(hwnd);
    if (IsWindow(hwnd) && ui::IsDialogWindow(parent))
      SendMessage(parent, WM_NEXTDLGCTL, ui::IsKeyPressed(VK_SHIFT) ? 1 : 0, 0);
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
  const bool hasStrings = HasStrings(hwnd);
  ui::ListItem item;
  if (hasStrings)
    item.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
  else
    item.data = uintptr_t(lParam);
  const ui::CSortKey key = ui::SortKeyOf(item.text);
  if (sorted && hasStrings) index = state.list.SortedPosition(item.text, key);
  if (index < 0 || index > state.list.Count()) index = state.list.Count();
  state.list.items.insert(size_t(index), std::move(item), key);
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

// The closed combo is its field: the template's height is kept for the field and the list, and the list takes the
// combo's scroll bar style.
void BecomeField(HWND hwnd, CComboState& state, const CREATESTRUCT& cs) {
  ui::Window* window = ui::Find(hwnd);
  if (!window) return;
  if (ComboboxKindOf(hwnd) == CBS_SIMPLE) return;
  state.listScrolls = (window->style & WS_VSCROLL) != 0;
  window->style &= ~(WS_VSCROLL | WS_HSCROLL | WS_BORDER);
  SetWindowPos(hwnd, nullptr, 0, 0, cs.cx, cs.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// Any size given to a drop-down combo is the field with its list: the window keeps the field's height.
void OnPositionChanging(HWND hwnd, CComboState& state, WINDOWPOS& pos) {
  if (ComboboxKindOf(hwnd) == CBS_SIMPLE || (pos.flags & SWP_NOSIZE)) return;
  state.droppedHeight = std::max(pos.cy, kFieldHeight);
  pos.cy = kFieldHeight;
}

void PickFromList(HWND hwnd, CComboState& state, int index) {
  if (index >= 0 && state.list.Valid(index)) Select(hwnd, state, index, true);
  if (IsWindow(hwnd)) CloseDropDown(hwnd, state, index >= 0);
}

void CreateEditPart(HWND hwnd, CComboState& state) {
  if (ComboboxKindOf(hwnd) == CBS_DROPDOWNLIST) return;
  RECT client;
  GetClientRect(hwnd, &client);
  const DWORD editStyle = WS_CHILD | WS_VISIBLE | ((ComboboxStyleOf(hwnd) & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
  state.edit = CreateWindowEx(0, WC_EDIT, "", editStyle, 0, 0, client.right - kButtonWidth, client.bottom, hwnd,
                              reinterpret_cast<HMENU>(uintptr_t(kEditId)), nullptr, nullptr);
}

LRESULT OnItemMessage(HWND hwnd, CComboState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = int(intptr_t(wParam));
  switch (message) {
    case CB_ADDSTRING:
      return Insert(hwnd, state, -1, lParam, (ComboboxStyleOf(hwnd) & CBS_SORT) != 0);
    case CB_INSERTSTRING:
      return Insert(hwnd, state, index, lParam, false);
    case CB_DELETESTRING:
      if (!state.list.Valid(index)) return CB_ERR;
      state.list.items.erase(size_t(index));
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
      if (lParam) BecomeField(hwnd, state, *reinterpret_cast<const CREATESTRUCT*>(lParam));
      CreateEditPart(hwnd, state);
      return 0;
    case WM_WINDOWPOSCHANGING:
      if (lParam) OnPositionChanging(hwnd, state, *reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case WM_DESTROY:
      if (state.dropList) DestroyWindow(state.dropList);
      state.dropList = nullptr;
      return 0;
    case kPickFromList:
      PickFromList(hwnd, state, int(intptr_t(wParam)));
      return 0;
    case kScrollListTo:
      ScrollListTo(state, int(intptr_t(wParam)));
      return 0;
    case kPressOutsideList:  // on the field the press closes the list as it opened it; elsewhere it cancels
      if (wParam)
        ShowDropDown(hwnd, state, false);
      else
        CloseDropDown(hwnd, state, false);
      return 0;
    case CB_GETTOPINDEX:
      return state.top;
    case CB_GETITEMHEIGHT:
      return kItemHeight;
    case WM_COMMAND:
      if (state.edit && reinterpret_cast<HWND>(lParam) == state.edit) OnEditNotification(hwnd, state, HIWORD(DWORD(wParam)));
      return 0;
    case WM_SIZE:
      // The edit part follows the field: a combo made small and moved over its place later shows its text.
      if (state.edit)
        MoveWindow(state.edit, 0, 0, std::max(int(LOWORD(DWORD(lParam))) - kButtonWidth, 0), HIWORD(DWORD(lParam)),
                   TRUE);
      return ui::ControlDefault(hwnd, message, wParam, lParam);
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
    case CB_GETDROPPEDCONTROLRECT: {  // the field and the list that drops from it
      if (!lParam) return CB_ERR;
      RECT* rect = reinterpret_cast<RECT*>(lParam);
      GetWindowRect(hwnd, rect);
      if (ComboboxKindOf(hwnd) != CBS_SIMPLE) rect->bottom = rect->top + state.droppedHeight;
      return TRUE;
    }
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

class CDropListState : public CWindowState {
 public:
  bool pressedInside = false;  // the press that a release answers fell on the items
  int thumbGrab = -1;          // while the thumb is dragged: where on the thumb it was pressed
};

// The parts of the dropped list's scroll bar in window coordinates, laid out as its painting lays them out: an
// arrow button at each end and the thumb on the track between them.
struct ListBarParts {
  RECT up{};
  RECT down{};
  RECT thumb{};
  int trackTop = 0;
  int trackLength = 0;
  SCROLLINFO info;
};

bool BarPartsOf(HWND list, ListBarParts& parts) {
  const RECT bar = GetNonClientLayout(list).verticalBar;
  if (IsRectEmpty(&bar)) return false;
  parts.info.fMask = SIF_ALL;
  GetScrollInfo(list, SB_VERT, &parts.info);
  const CScrollBarParts laid = LayOutScrollBar(bar, true, parts.info, IsWindowEnabled(list) != FALSE);
  parts.up = laid.first;
  parts.down = laid.second;
  parts.thumb = laid.thumb;
  parts.trackTop = laid.track.top;
  parts.trackLength = laid.track.bottom - laid.track.top;
  return true;
}

// A mouse point of the list (client coordinates, as the capture delivers it) in window coordinates.
POINT WindowPointOf(HWND list, LPARAM lParam) {
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(list, &point);
  RECT window;
  GetWindowRect(list, &window);
  return POINT{point.x - window.left, point.y - window.top};
}

void PressOnListBar(HWND list, HWND combo, CDropListState& state, POINT at) {
  ListBarParts parts;
  if (!BarPartsOf(list, parts)) return;
  const int top = int(SendMessage(combo, CB_GETTOPINDEX, 0, 0));
  const int page = std::max(1, int(parts.info.nPage));
  int target = top;
  if (PtInRect(&parts.up, at)) target = top - 1;
  else if (PtInRect(&parts.down, at)) target = top + 1;
  else if (IsRectEmpty(&parts.thumb)) return;
  else if (at.y < parts.thumb.top) target = top - page;
  else if (at.y >= parts.thumb.bottom) target = top + page;
  else state.thumbGrab = at.y - parts.thumb.top;
  if (target != top) SendMessage(combo, kScrollListTo, WPARAM(std::max(0, target)), 0);
}

// The dragged thumb puts the list's first item where its place on the track says.
void DragListThumb(HWND list, HWND combo, const CDropListState& state, POINT at) {
  ListBarParts parts;
  if (!BarPartsOf(list, parts) || IsRectEmpty(&parts.thumb)) return;
  const int thumb = parts.thumb.bottom - parts.thumb.top;
  const int range = parts.info.nMax - parts.info.nMin + 1;
  const int scrollable = std::max(1, range - std::max(1, int(parts.info.nPage)));
  const int travel = std::max(1, parts.trackLength - thumb);
  const int offset = std::clamp(int(at.y) - state.thumbGrab - parts.trackTop, 0, travel);
  SendMessage(combo, kScrollListTo, WPARAM(parts.info.nMin + (offset * scrollable + travel / 2) / travel), 0);
}

void OnDropListPress(HWND list, HWND combo, CDropListState& state, LPARAM lParam) {
  const POINT at = WindowPointOf(list, lParam);
  const NonClientLayout layout = GetNonClientLayout(list);
  state.pressedInside = PtInRect(&layout.client, at) != FALSE;
  if (state.pressedInside) return;
  if (PtInRect(&layout.verticalBar, at)) return PressOnListBar(list, combo, state, at);
  POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(list, &screen);
  RECT field;
  GetWindowRect(combo, &field);
  SendMessage(combo, kPressOutsideList, PtInRect(&field, screen) ? 1 : 0, 0);
}

void OnDropListMove(HWND list, HWND combo, const CDropListState& state, LPARAM lParam) {
  if (state.thumbGrab >= 0) DragListThumb(list, combo, state, WindowPointOf(list, lParam));
}

void OnDropListRelease(HWND list, HWND combo, CDropListState& state, LPARAM lParam) {
  const bool pick = state.pressedInside;
  state.pressedInside = false;
  state.thumbGrab = -1;
  RECT client;
  GetClientRect(list, &client);
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (!pick || !PtInRect(&client, at)) return;
  const int index = int(SendMessage(combo, CB_GETTOPINDEX, 0, 0)) + std::max(0, int(at.y)) / kItemHeight;
  const int count = int(SendMessage(combo, CB_GETCOUNT, 0, 0));
  SendMessage(combo, kPickFromList, WPARAM(index < count ? index : -1), 0);
}

}  // namespace

namespace ui {

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlProc<CComboState>(hwnd, message, wParam, lParam, OnComboMessage);
}

// The dropped list: it never takes the activation or the focus from the dialog. It holds the mouse while it shows:
// a release over an item that was pressed picks it, a press on its scroll bar scrolls it, and a press anywhere else
// goes to the combo, which closes the list.
LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) SetState(hwnd, std::make_unique<CDropListState>());
  CDropListState* state = GetState<CDropListState>(hwnd);
  const HWND combo = reinterpret_cast<HWND>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  if (!state || !combo) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnDropListPress(hwnd, combo, *state, lParam);
      return 0;
    case WM_MOUSEMOVE:
      OnDropListMove(hwnd, combo, *state, lParam);
      return 0;
    case WM_LBUTTONUP:
      OnDropListRelease(hwnd, combo, *state, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      state->pressedInside = false;
      state->thumbGrab = -1;
      return 0;
    case WM_SETFONT:
    case WM_GETFONT:
      return ControlDefault(hwnd, message, wParam, lParam);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace ui
