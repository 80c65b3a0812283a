#include "framework/controls/coolcontrols.h"

#include <gtest/gtest.h>

#include <vector>

#include "../../support/windowpicture.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/controls/subclasswnd.h"
#include "platform/base/clock.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/units.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"

namespace {

enum : int { kEdit = 11, kDisabledEdit, kPlainEdit, kGroup, kFlatButton, kPush, kCheck, kRadio, kCombo, kList, kBar, kSizeBox };

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The plain edit has no border: a dialog gives a bordered edit the client edge.
const DialogItemTemplate kCoolcontrolsItems[] = {
    {WC_EDIT, "1930", kEdit, 10, 10, 80, 12, kChild, WS_EX_CLIENTEDGE},
    {WC_EDIT, "", kDisabledEdit, 10, 28, 80, 12, kChild | WS_DISABLED, WS_EX_CLIENTEDGE},
    {WC_EDIT, "", kPlainEdit, 10, 46, 80, 12, kChild, 0},
    {WC_BUTTON, "Grupp", kGroup, 100, 4, 100, 60, kChild | BS_GROUPBOX, 0},
    {WC_BUTTON, "Platt", kFlatButton, 110, 16, 40, 14, kChild | BS_FLAT, 0},
    {WC_BUTTON, "OK", kPush, 110, 34, 40, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, "Kryss", kCheck, 10, 64, 80, 12, kChild | BS_AUTOCHECKBOX | 0x20, 0},
    {WC_BUTTON, "Val", kRadio, 10, 80, 80, 12, kChild | BS_AUTORADIOBUTTON, 0},
    {WC_COMBOBOX, "", kCombo, 100, 70, 80, 60, kChild | CBS_DROPDOWNLIST, 0},
    {WC_LISTBOX, "", kList, 100, 88, 80, 40, kChild, WS_EX_CLIENTEDGE},
    {WC_SCROLLBAR, "", kBar, 190, 4, 10, 120, kChild | SBS_VERT, 0},
    {WC_SCROLLBAR, "", kSizeBox, 60, 110, 10, 10, kChild | 0x08, 0},
};
const DialogTemplate kDialog{0, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 210, 140, "Platt stil",
                             "MS Sans Serif", 8, kCoolcontrolsItems};

INT_PTR NoDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Records the private notice that the mouse left, as a hook on the control after the flat look took it.
class CLeftNotice : public CSubclassWnd {
 public:
  int count = 0;
  LRESULT OnHookedMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PWM_MOUSE_LEFT) ++count;
    return CSubclassWnd::OnHookedMessage(message, wParam, lParam);
  }
};

POINT CentreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class FlatLookTest : public ::testing::Test {
 protected:
  FlatLookTest() { GetCoolControlsManager().InstallHook(DWORD(-1), kCoolDialogMode); }
  ~FlatLookTest() override {
    for (HWND window : windows)
      if (IsWindow(window)) DestroyWindow(window);
    GetCoolControlsManager().UninstallHook(DWORD(-1));
  }
  HWND OpenDialog() {
    HWND dialog = CreateDialogIndirectParam(nullptr, &kDialog, nullptr, NoDialogProc, 0);
    windows.push_back(dialog);
    return dialog;
  }
  // A pixel of a control's whole window (frame included), read from the dialog's picture.
  static COLORREF FramePixel(const CWindowPicture& picture, HWND dialog, HWND control, int x, int y) {
    RECT rect{};
    GetWindowRect(control, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(dialog, &corner);
    return picture.At(dialog, corner.x + x, corner.y + y);
  }
  std::vector<HWND> windows;
};

TEST_F(FlatLookTest, DialogControlsAreTakenByTheirClassAndStyle) {
  HWND dialog = OpenDialog();
  ASSERT_TRUE(GetCoolControlsManager().IsDialogSubclassed(dialog));
  struct Case {
    int id;
    bool taken;
  };
  const Case cases[] = {{kEdit, true},       {kDisabledEdit, true}, {kPlainEdit, false}, {kGroup, false},
                        {kFlatButton, false}, {kPush, true},         {kCheck, true},      {kRadio, true},
                        {kCombo, true},       {kList, true},         {kBar, true},        {kSizeBox, false}};
  for (const Case& c : cases)
    EXPECT_EQ(c.taken, GetCoolControlsManager().FindControl(GetDlgItem(dialog, c.id)) != nullptr) << c.id;
  EXPECT_TRUE(GetCoolControlsManager().IsTimerRunning());

  // Destroying the controls forgets them; the last one stops the hover timer.
  DestroyWindow(dialog);
  EXPECT_EQ(nullptr, GetCoolControlsManager().FindControl(GetDlgItem(dialog, kEdit)));
  EXPECT_FALSE(GetCoolControlsManager().IsTimerRunning());
}

TEST_F(FlatLookTest, HoverRaisesTheFrameWithinATenthOfASecondAndLeavingLowersIt) {
  CTickCountOverride clock;
  HWND dialog = OpenDialog();
  HWND edit = GetDlgItem(dialog, kEdit);
  CLeftNotice notice;
  notice.SetHookedWindow(edit);
  const COLORREF hot = GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF plain = GetSysColor(COLOR_BTNHIGHLIGHT);  // a small control's inner frame
  {
    CWindowPicture picture(dialog, "flatlook_plain.png");
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), FramePixel(picture, dialog, edit, 0, 0));
    EXPECT_EQ(plain, FramePixel(picture, dialog, edit, 1, 1));
  }
  const POINT over = CentreOf(edit);
  SetCursorPos(over.x, over.y);
  clock.Advance(99);
  PumpWaitingMessages();
  EXPECT_EQ(nullptr, GetCoolControlsManager().GetHotWindow());
  clock.Advance(1);
  PumpWaitingMessages();
  EXPECT_EQ(edit, GetCoolControlsManager().GetHotWindow());
  {
    CWindowPicture picture(dialog, "flatlook_hot.png");
    EXPECT_EQ(hot, FramePixel(picture, dialog, edit, 1, 1));
    EXPECT_EQ(hot, FramePixel(picture, dialog, edit, 1, 10));
  }

  const POINT away = CentreOf(GetDlgItem(dialog, kPlainEdit));  // a window the flat look does not know
  SetCursorPos(away.x, away.y);
  clock.Advance(100);
  PumpWaitingMessages();
  EXPECT_EQ(nullptr, GetCoolControlsManager().GetHotWindow());
  EXPECT_EQ(1, notice.count);
  {
    CWindowPicture picture(dialog, "flatlook_left.png");
    EXPECT_EQ(plain, FramePixel(picture, dialog, edit, 1, 1));
  }
  notice.SetHookedWindow(nullptr);
}

TEST_F(FlatLookTest, InnerFrameFollowsHeightEnabledAndReadOnly) {
  HWND dialog = OpenDialog();
  struct Case {
    const char* name;
    int height;
    DWORD style;
    int inner;
  };
  const Case cases[] = {
      {"29 pixels is small", 29, 0, COLOR_BTNHIGHLIGHT},
      {"30 pixels is not", 30, 0, COLOR_3DLIGHT},
      {"disabled", 20, WS_DISABLED, COLOR_BTNFACE},
      {"read-only", 20, ES_READONLY, COLOR_BTNFACE},
  };
  std::vector<HWND> edits;
  int x = 10;
  for (const Case& c : cases) {
    HWND edit = CreateWindowEx(WS_EX_CLIENTEDGE, WC_EDIT, "", kChild | c.style, x, 230, 60, c.height, dialog,
                               nullptr, nullptr, nullptr);
    EXPECT_TRUE(GetCoolControlsManager().AddControl(edit)) << c.name;
    EXPECT_FALSE(GetCoolControlsManager().AddControl(edit)) << c.name;  // never twice
    edits.push_back(edit);
    x += 70;
  }
  SetWindowPos(dialog, nullptr, 0, 0, 320, 300 + 40, SWP_NOMOVE | SWP_NOZORDER);
  CWindowPicture picture(dialog, "flatlook_states.png");
  for (size_t i = 0; i < edits.size(); ++i)
    EXPECT_EQ(GetSysColor(cases[i].inner), FramePixel(picture, dialog, edits[i], 1, 1)) << cases[i].name;
}

TEST_F(FlatLookTest, WithTheFlatLookSwitchedOffNewDialogsKeepTheStandardLook) {
  const bool previous = CCoolControlsManager::SetEnabled(false);
  HWND dialog = OpenDialog();
  CCoolControlsManager::SetEnabled(previous);
  EXPECT_FALSE(GetCoolControlsManager().IsDialogSubclassed(dialog));
  EXPECT_EQ(nullptr, GetCoolControlsManager().FindControl(GetDlgItem(dialog, kEdit)));
}

TEST_F(FlatLookTest, CheckBoxWithRightButtonDrawsItsBoxAtTheRightEdge) {
  HWND dialog = OpenDialog();
  HWND check = GetDlgItem(dialog, kCheck);
  RECT rect{};
  GetWindowRect(check, &rect);
  const int width = rect.right - rect.left;
  const int top = (rect.bottom - rect.top - 13) / 2;
  CWindowPicture picture(dialog, "flatlook_checkbox.png");
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), FramePixel(picture, dialog, check, width - 13, top + 5));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), FramePixel(picture, dialog, check, width - 1, top + 5));
}

// A scroll-bar control is drawn flat: raised arrow buttons at both ends and the thumb where its position puts it,
// drawn again when the position is set with a redraw; a disabled bar shows its arrows only.
TEST_F(FlatLookTest, ScrollBarDrawsFlatArrowsAndItsThumbWhereThePositionPutsIt) {
  HWND dialog = OpenDialog();
  HWND bar = GetDlgItem(dialog, kBar);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 99;
  info.nPage = 20;
  SendMessage(bar, SBM_SETSCROLLINFO, TRUE, LPARAM(reinterpret_cast<intptr_t>(&info)));
  RECT rect{};
  GetWindowRect(bar, &rect);
  const int length = rect.bottom - rect.top;
  const int arrow = GetSystemMetrics(SM_CXHSCROLL);
  const int track = length - 2 * arrow;
  const int thumb = MulDiv(20, track, 100);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  struct Case {
    int position;
    bool enabled;
    const char* png;
  } const cases[] = {{0, true, "flatlook_scrollbar_top.png"},
                     {80, true, "flatlook_scrollbar_end.png"},
                     {40, true, "flatlook_scrollbar_middle.png"},
                     {40, false, "flatlook_scrollbar_disabled.png"}};
  for (const Case& c : cases) {
    EnableWindow(bar, c.enabled);
    SendMessage(bar, SBM_SETPOS, WPARAM(c.position), TRUE);
    CWindowPicture picture(dialog, c.png);
    // Both arrows: light outside at the top left, shadow at the bottom right.
    EXPECT_EQ(light, FramePixel(picture, dialog, bar, 0, 0)) << c.png;
    EXPECT_EQ(shadow, FramePixel(picture, dialog, bar, 3, arrow - 1)) << c.png;
    EXPECT_EQ(light, FramePixel(picture, dialog, bar, 0, length - arrow)) << c.png;
    EXPECT_EQ(shadow, FramePixel(picture, dialog, bar, 3, length - 1)) << c.png;
    const int top = arrow + MulDiv(c.position, track - thumb, 100 - 20);
    const COLORREF thumbTop = FramePixel(picture, dialog, bar, 3, top);
    const COLORREF thumbBottom = FramePixel(picture, dialog, bar, 3, top + thumb - 1);
    if (c.enabled) {
      EXPECT_EQ(light, thumbTop) << c.png;
      EXPECT_EQ(shadow, thumbBottom) << c.png;
    } else {
      EXPECT_FALSE(thumbTop == light && thumbBottom == shadow) << c.png << ": a disabled bar drew a thumb";
    }
  }
}

}  // namespace
