// Placement and scrolling inside a real CPDialog2: an oversized resizable dialog with anchored buttons in a work
// area that is too small, then large enough.

#include <gtest/gtest.h>

#include "framework/dialogs/pdialog2.h"
#include "tests/framework/dialogs/dlglayout_kit.h"
#include "tests/framework/dialogs/pdialog_kit.h"

namespace {

using dlglayout::Height;
using dlglayout::Width;

constexpr int kTallResizable = 7602;
constexpr int kNotes = 1001, kFirst = 1002;
constexpr DWORD kVisibleTab = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kLayoutItems[] = {
    {WC_EDIT, "", kFirst, 5, 5, 100, 12, kVisibleTab},
    {WC_LISTBOX, "", kNotes, 5, 25, 190, 500, kVisibleTab},
    {WC_BUTTON, "OK", IDOK, 100, 540, 45, 14, kVisibleTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 150, 540, 45, 14, kVisibleTab},
};
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE;
// 560 dialog units are 910 pixels: taller than a 768-pixel screen.
const DialogTemplate kTemplate{kTallResizable, kStyle, 0, 10, 10, 200, 560, "Anteckningar", "MS Sans Serif", 8,
                               kLayoutItems};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

const AnchorEntry kDlglayoutPdialog2Table[] = {{kNotes, 1, 1}, {IDOK, -1, -1}, {IDCANCEL, -1, -1}, {-1, 0, 0}};

class CTallDialog : public CPDialog2 {
 public:
  CTallDialog() : CPDialog2(UINT(kTallResizable)) {}
  BOOL OnInitDialog() override {
    CPDialog2::OnInitDialog();
    SetResizeTable(kDlglayoutPdialog2Table);
    return TRUE;
  }
  RECT ChildRect(int id) const {
    RECT rect{};
    GetControlRect(id, &rect);
    return rect;
  }
  RECT Window() const {
    RECT rect;
    ::GetWindowRect(m_hWnd, &rect);
    return rect;
  }
};

class LayoutInPDialog2Test : public pdialogtest::DialogFixture {
 protected:
  void TearDown() override {
    RECT screen{};
    SystemParametersInfo(SPI_SETWORKAREA, 0, &screen, 0);
    pdialogtest::DialogFixture::TearDown();
  }
};

TEST_F(LayoutInPDialog2Test, OversizedDialogScrollsWithItsAnchoredButtonsAndStopsWhenTheWorkAreaGrows) {
  RECT work{0, 0, 1024, 700};
  SystemParametersInfo(SPI_SETWORKAREA, 0, &work, 0);
  CTallDialog dialog;
  ASSERT_TRUE(dialog.Create(UINT(kTallResizable)));
  PumpWaitingMessages();
  const RECT designed = dialog.GetPlacement().GetInitialClientRect();
  ASSERT_GT(Height(designed), 700);
  RECT window = dialog.Window();
  EXPECT_EQ(0, window.top);
  EXPECT_EQ(700, Height(window));
  EXPECT_TRUE(dialog.GetStyle() & WS_VSCROLL);
  EXPECT_FALSE(dialog.GetStyle() & WS_HSCROLL);
  RECT client;
  ::GetClientRect(dialog.m_hWnd, &client);
  EXPECT_EQ(Width(designed), client.right) << "the window grew by the bar";

  // The buttons stay where the design put them, below the visible part, and scroll into sight with the wheel.
  const RECT ok = dialog.ChildRect(IDOK);
  EXPECT_GT(ok.top, client.bottom);
  EXPECT_GE(Height(dialog.ChildRect(kNotes)), 500 * 13 / 8);
  dialog.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(SHORT(-120))), 0);
  EXPECT_EQ(24, ::GetScrollPos(dialog.m_hWnd, SB_VERT));
  EXPECT_EQ(ok.top - 24, dialog.ChildRect(IDOK).top);
  dialog.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  EXPECT_LE(dialog.ChildRect(IDOK).bottom, client.bottom + GetSystemMetrics(SM_CXHSCROLL));

  // A larger work area: placed again, the bar and its extra width go; the buttons follow the corner again.
  work.bottom = 1000;
  SystemParametersInfo(SPI_SETWORKAREA, 0, &work, 0);
  dialog.GetPlacement().PlaceWindow();
  PumpWaitingMessages();
  EXPECT_FALSE(dialog.GetStyle() & WS_VSCROLL);
  EXPECT_EQ(Width(window) - GetSystemMetrics(SM_CYVSCROLL), Width(dialog.Window()));
  ::SetWindowPos(dialog.m_hWnd, nullptr, 0, 0, Width(dialog.Window()) + 40, 980, SWP_NOMOVE | SWP_NOZORDER);
  PumpWaitingMessages();
  ::GetClientRect(dialog.m_hWnd, &client);
  const int bottomGap = designed.bottom - ok.bottom;
  EXPECT_EQ(client.bottom - bottomGap, dialog.ChildRect(IDOK).bottom);
  EXPECT_EQ(ok.left + 40, dialog.ChildRect(IDOK).left);
  dialog.DestroyWindow();
}

}  // namespace
