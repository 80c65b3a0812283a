#pragma once
// A modeless dialog that converts its marked-up statics as a framework dialog does (at initialisation, then its
// areas), with the host operations a framework dialog may override recorded; and pixel probes of its picture.

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "framework/markup/dialogmarkup.h"
#include "framework/markup/markuparea.h"
#include "framework/markup/markupstatic.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/values/intvalue.h"
#include "platform/appfw/dialog.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/windowimpl.h"

namespace markuptest {

inline void ResetWindows() {
  for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
  PumpWaitingMessages();
}

class CMarkupDialog : public CDialog, public CMarkupHost {
 public:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CPDialogMarkup::ConvertAtInit(*this);
    if (convertAreas) CPDialogMarkup::ConvertMarkupControls(*this);
    return TRUE;
  }
  BOOL QueryControlEnable(int id, CInt** boundValue) override {
    queried.push_back(id);
    *boundValue = bound.count(id) ? &bound[id] : nullptr;
    return startExpanded.count(id) ? startExpanded[id] : TRUE;
  }
  int DrawAreaFrames(int id, HDC dc, const RECT& rect) override {
    return CPDialogMarkup::DrawAreaFrames(*this, id, dc, rect);
  }
  BOOL IsQuickHelpEnabled() override { return quickHelp; }
  void OnAreaLayout(int areaId, int expanded) override {
    layouts.push_back(std::to_string(areaId) + (expanded ? " open" : " closed"));
  }
  void EnableControl(int id, BOOL enable) override {
    if (const HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, enable);
  }
  void ShowControl(int id, BOOL show) override {
    if (const HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
  }

  bool convertAreas = true;
  BOOL quickHelp = FALSE;
  std::map<int, BOOL> startExpanded;
  std::map<int, CInt> bound;
  std::vector<int> queried;
  std::vector<std::string> layouts;
  std::vector<std::pair<WPARAM, LPARAM>> textButtonCommands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != PWM_TEXT_BUTTON_COMMAND) return CDialog::WindowProc(message, wParam, lParam);
    textButtonCommands.emplace_back(wParam, lParam);
    return 0;
  }
};

// A dialog template of the given items, 300 x 200 dialog units.
inline DialogTemplate MakeTemplate(std::span<const DialogItemTemplate> items) {
  DialogTemplate dialogTemplate;
  dialogTemplate.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
  dialogTemplate.x = 10;
  dialogTemplate.y = 10;
  dialogTemplate.cx = 300;
  dialogTemplate.cy = 200;
  dialogTemplate.caption = "Prov";
  dialogTemplate.items = items;
  return dialogTemplate;
}

// The text a window answers to WM_GETTEXT (a text control answers its markup, not the length of its own text).
inline CString TextOf(HWND hwnd) {
  char buffer[512] = {};
  SendMessage(hwnd, WM_GETTEXT, sizeof buffer, LPARAM(reinterpret_cast<intptr_t>(buffer)));
  return CString(buffer);
}

inline RECT RectIn(HWND dialog, int id) {
  RECT rect{};
  ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The dialog's picture after a full repaint, read pixel by pixel in a control's client coordinates.
class CPicture {
 public:
  explicit CPicture(HWND dialog) : dialog_(dialog) {
    // Writing the picture repaints the whole tree first.
    const std::string path = testing::TempDir() + "markup_" + std::to_string(getpid()) + ".png";
    WriteWindowPng(dialog, path.c_str());
    unlink(path.c_str());
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, GetWindowPicture(dialog));
  }
  ~CPicture() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  CPicture(const CPicture&) = delete;
  CPicture& operator=(const CPicture&) = delete;

  COLORREF At(int id, int x, int y) const {
    POINT point{x, y};
    ClientToScreen(id ? GetDlgItem(dialog_, id) : dialog_, &point);
    RECT window;
    GetWindowRect(dialog_, &window);
    return GetPixel(dc_, point.x - window.left, point.y - window.top);
  }
  // Whether any pixel of the control-client rectangle is dark, as text strokes are.
  bool AnyDark(int id, const RECT& area) const {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const COLORREF pixel = At(id, x, y);
        if (GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100) return true;
      }
    return false;
  }

 private:
  HWND dialog_;
  HDC dc_ = nullptr;
  HBITMAP old_ = nullptr;
};

}  // namespace markuptest
