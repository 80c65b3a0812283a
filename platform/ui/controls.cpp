// Registration of the standard control classes and what the controls share.

#include "platform/ui/controlimpl.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/progress.h"
#include "platform/ui/windowimpl.h"

namespace ui {

void EnsureStandardClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  struct Entry {
    const char* name;
    WNDPROC proc;
    UINT style;
    int extra;
    UINT cursor;
  };
  static const Entry kClasses[] = {
      {WC_EDIT, EditProc, CS_DBLCLKS | CS_GLOBALCLASS, 0, IDC_IBEAM},
      {WC_BUTTON, ButtonProc, CS_DBLCLKS | CS_GLOBALCLASS, 0, IDC_ARROW},
      {WC_STATIC, StaticProc, CS_DBLCLKS | CS_GLOBALCLASS, 0, IDC_ARROW},
      {WC_LISTBOX, ListBoxProc, CS_DBLCLKS | CS_GLOBALCLASS, 0, IDC_ARROW},
      {WC_COMBOBOX, ComboBoxProc, CS_DBLCLKS | CS_GLOBALCLASS, 0, IDC_ARROW},
      {WC_COMBOLBOX, ComboListProc, CS_DBLCLKS | CS_GLOBALCLASS, 0, IDC_ARROW},
      {WC_SCROLLBAR, ScrollBarProc, CS_DBLCLKS | CS_GLOBALCLASS, 0, IDC_ARROW},
      {PROGRESS_CLASS, ProgressBarProc, CS_GLOBALCLASS, 0, IDC_ARROW},  // the one common control templates name
      {WC_DIALOG, DialogClassProc, CS_DBLCLKS | CS_GLOBALCLASS, DLGWINDOWEXTRA, IDC_ARROW},
  };
  for (const Entry& entry : kClasses) {
    WNDCLASS wc;
    wc.lpszClassName = entry.name;
    wc.lpfnWndProc = entry.proc;
    wc.style = entry.style;
    wc.cbWndExtra = entry.extra;
    wc.hCursor = LoadCursor(nullptr, entry.cursor);
    RegisterClass(&wc);
  }
}

void NotifyParent(HWND control, WORD code) {
  const HWND parent = GetParent(control);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(control)), code),
              LPARAM(reinterpret_cast<intptr_t>(control)));
}

LRESULT ControlDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(hwnd);
  if (window && message == WM_SETFONT) {
    window->font = reinterpret_cast<HFONT>(wParam);
    if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
  }
  if (window && message == WM_GETFONT) return LRESULT(reinterpret_cast<intptr_t>(window->font));
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void SendDrawItem(HWND control, UINT controlType, UINT itemId, UINT itemState, const RECT& rect, uintptr_t itemData,
                  HDC dc) {
  DRAWITEMSTRUCT item;
  item.CtlType = controlType;
  item.CtlID = UINT(GetDlgCtrlID(control));
  item.itemID = itemId;
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = itemState | (IsWindowEnabled(control) ? 0 : ODS_DISABLED);
  item.hwndItem = control;
  item.hDC = dc;
  item.rcItem = rect;
  item.itemData = itemData;
  SendMessage(GetParent(control), WM_DRAWITEM, item.CtlID, LPARAM(reinterpret_cast<intptr_t>(&item)));
}

void PaintOwnerDrawnControl(HWND control, UINT controlType, UINT itemState) {
  PAINTSTRUCT paint;
  BeginPaint(control, &paint);
  RECT client;
  GetClientRect(control, &client);
  SendDrawItem(control, controlType, 0, itemState, client, 0, paint.hdc);
  EndPaint(control, &paint);
}

bool IsDialogWindow(HWND hwnd) { return HasClass(hwnd, WC_DIALOG); }

bool IsKeyPressed(UINT virtualKey) { return (GetKeyState(int(virtualKey)) & 0x8000) != 0; }

}  // namespace ui
