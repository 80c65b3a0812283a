#include "framework/dialogs/recreate.h"

#include <algorithm>
#include <string>

#include "platform/appfw/winapp.h"
#include "platform/appfw/wnd.h"
#include "platform/base/resources.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

FlatLookHandOver flatLookHandOver = nullptr;

std::string WindowTextOf(HWND window) {
  std::string text(size_t(std::max(0, GetWindowTextLength(window))) + 1, '\0');
  text.resize(size_t(GetWindowText(window, text.data(), int(text.size()))));
  return text;
}

RECT RectInParent(HWND window, HWND parent) {
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

int RecreateWidth(const RECT& r) { return r.right - r.left; }
int RecreateHeight(const RECT& r) { return r.bottom - r.top; }

void CentreOnOwner(HWND window) {
  if (CWnd* wnd = CWnd::FromHandle(window)) wnd->CenterWindow();
}

RECT WorkArea() {
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

}  // namespace

void SetFlatLookHandOver(FlatLookHandOver handOver) { flatLookHandOver = handOver; }
FlatLookHandOver GetFlatLookHandOver() { return flatLookHandOver; }
void HandToFlatLook(HWND window) {
  if (flatLookHandOver && window) flatLookHandOver(window);
}

HWND PModifyStyle(HWND window, DWORD remove, DWORD add, DWORD removeEx, DWORD addEx) {
  const DWORD style = (DWORD(GetWindowLong(window, GWL_STYLE)) & ~remove) | add;
  const DWORD exStyle = (DWORD(GetWindowLong(window, GWL_EXSTYLE)) & ~removeEx) | addEx;
  const HWND parent = GetParent(window);
  if (!parent || !(GetWindowLong(window, GWL_STYLE) & WS_CHILD)) return window;
  char className[33] = {};
  GetClassName(window, className, sizeof className);
  const int id = GetDlgCtrlID(window);
  const std::string text = WindowTextOf(window);
  const RECT rect = RectInParent(window, parent);
  const LRESULT font = SendMessage(window, WM_GETFONT, 0, 0);
  const HWND previous = GetWindow(window, GW_HWNDPREV);
  const HWND next = GetWindow(window, GW_HWNDNEXT);
  DestroyWindow(window);

  const HWND created = CreateWindowEx(exStyle, className, text.c_str(), style, rect.left, rect.top, RecreateWidth(rect),
                                      RecreateHeight(rect), parent, reinterpret_cast<HMENU>(intptr_t(id)),
                                      GetProgramModule(), nullptr);
  if (!created) return nullptr;
  HandToFlatLook(created);
  constexpr UINT kZOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  if (previous)
    SetWindowPos(created, previous, 0, 0, 0, 0, kZOrderOnly);
  else if (next)
    SetWindowPos(created, HWND_TOP, 0, 0, 0, 0, kZOrderOnly);  // it was the first child: first again
  SendMessage(created, WM_SETFONT, WPARAM(font), TRUE);
  return created;
}

void CenterInMainWindow(HWND window, int divisor) {
  const CWnd* mainWnd = AfxGetMainWnd();
  const HWND main = mainWnd ? mainWnd->m_hWnd : nullptr;
  if (!IsWindow(main) || divisor == 0 || !IsWindow(window)) return;
  RECT client;
  GetClientRect(main, &client);
  MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&client), 2);
  client.right = std::min<LONG>(client.right, GetSystemMetrics(SM_CXSCREEN));
  client.bottom = std::min<LONG>(client.bottom, GetSystemMetrics(SM_CYSCREEN));
  RECT rect;
  GetWindowRect(window, &rect);
  if (RecreateWidth(client) < RecreateWidth(rect) || RecreateHeight(client) < RecreateHeight(rect)) return;
  POINT place{client.left + (RecreateWidth(client) - RecreateWidth(rect)) / 2,
              divisor == -1 ? GetSystemMetrics(SM_CYSCREEN) : client.top + (RecreateHeight(client) - RecreateHeight(rect)) / divisor};
  if ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) && GetParent(window)) ScreenToClient(GetParent(window), &place);
  SetWindowPos(window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetWindowSizeCentred(HWND window, int width, int height) {
  if (!IsWindow(window)) return;
  const RECT work = WorkArea();
  const int maxWidth = std::min(GetSystemMetrics(SM_CXMAXIMIZED), RecreateWidth(work));
  const int maxHeight = std::min(GetSystemMetrics(SM_CYMAXIMIZED), RecreateHeight(work));
  RECT rect;
  GetWindowRect(window, &rect);
  width = std::min(width < 0 ? RecreateWidth(rect) : width, maxWidth);
  height = std::min(height < 0 ? RecreateHeight(rect) : height, maxHeight);
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CentreOnOwner(window);
}

void EnsureMinimumWindowSize(HWND window, int width, int height) {
  if (!IsWindow(window)) return;
  int maxWidth = GetSystemMetrics(SM_CXMAXIMIZED);
  int maxHeight = GetSystemMetrics(SM_CYMAXIMIZED);
  RECT work{};
  if (SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0) && RecreateWidth(work) >= maxWidth / 2 &&
      RecreateWidth(work) <= maxWidth && RecreateHeight(work) >= maxHeight / 2 && RecreateHeight(work) <= maxHeight) {
    maxWidth = RecreateWidth(work);
    maxHeight = RecreateHeight(work);
  }
  RECT rect;
  GetWindowRect(window, &rect);
  int newWidth = RecreateWidth(rect), newHeight = RecreateHeight(rect);
  if (width != -1 && newWidth < std::min(width, maxWidth)) newWidth = std::min(width, maxWidth);
  if (height != -1 && newHeight < std::min(height, maxHeight)) newHeight = std::min(height, maxHeight);
  if (newWidth == RecreateWidth(rect) && newHeight == RecreateHeight(rect)) return;
  SetWindowPos(window, nullptr, 0, 0, newWidth, newHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CentreOnOwner(window);
}

int PixelsToDialogUnits(HWND dialog, int pixels, bool horizontal) {
  constexpr int kLargestUnits = 0x7FFF;
  for (int n = 1; n < kLargestUnits; ++n) {
    RECT rect{0, 0, n, n};
    MapDialogRect(dialog, &rect);
    if ((horizontal ? rect.right : rect.bottom) > pixels) return n;
  }
  return kLargestUnits;
}

void SetControlTextKeepMargin(HWND dialog, int controlId, const char* text) {
  const HWND control = GetDlgItem(dialog, controlId);
  if (!control) return;
  const std::string oldText = WindowTextOf(control);
  const std::string newText = text ? text : "";
  const HDC dc = GetDC(dialog);
  const HFONT font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
  const HFONT oldFont = font ? SelectObject(dc, font) : nullptr;
  SIZE oldSize{}, newSize{};
  GetTextExtentPoint32A(dc, oldText.c_str(), int(oldText.size()), &oldSize);
  GetTextExtentPoint32A(dc, newText.c_str(), int(newText.size()), &newSize);
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(dialog, dc);
  const RECT rect = RectInParent(control, dialog);
  SetWindowPos(control, nullptr, 0, 0, RecreateWidth(rect) - oldSize.cx + newSize.cx, RecreateHeight(rect),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowText(control, newText.c_str());
}

void CutWindowAtControl(HWND window, int controlId) {
  const HWND control = GetDlgItem(window, controlId);
  if (!control) return;
  RECT rect, controlRect;
  GetWindowRect(window, &rect);
  GetWindowRect(control, &controlRect);
  rect.bottom = controlRect.top + 5;
  ShowWindow(control, SW_HIDE);
  POINT place{rect.left, rect.top};
  if ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) && GetParent(window)) ScreenToClient(GetParent(window), &place);
  MoveWindow(window, place.x, place.y, RecreateWidth(rect), RecreateHeight(rect), TRUE);
}

CHideDlgParent::CHideDlgParent(HWND window) : window_(IsWindow(window) ? window : nullptr) {
  if (!window_) return;
  GetWindowRect(window_, &rect_);
  SetWindowPos(window_, nullptr, rect_.left, rect_.top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT now;
  GetWindowRect(window_, &now);
  if (RecreateWidth(now) > 0 || RecreateHeight(now) > 0)
    SetWindowPos(window_, nullptr, -RecreateWidth(now), -RecreateHeight(now), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CHideDlgParent::~CHideDlgParent() {
  if (!IsWindow(window_)) return;
  SetWindowPos(window_, nullptr, rect_.left, rect_.top, RecreateWidth(rect_), RecreateHeight(rect_), SWP_NOZORDER | SWP_NOACTIVATE);
}
