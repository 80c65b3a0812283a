// What the edit and the spin control draw (pixel probes of the window pictures), and the framework messages the
// edit answers: colours, Enter target, locked query, change flags.

#include <gtest/gtest.h>

#include <memory>

#include "framework/controls/colorscheme.h"
#include "framework/controls/pedit.h"
#include "framework/controls/spin.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "tests/framework/controls/edit_recordingdialog.h"

namespace {

using edittest::CRecordingDialog;

constexpr int kField = 101, kOther = 102;
constexpr DWORD kVisibleTab = WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kItems[] = {
    {WC_EDIT, "", kField, 10, 10, 100, 14, kVisibleTab},
    {WC_EDIT, "", kOther, 10, 40, 100, 14, kVisibleTab},
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 192, 0);

class EditPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = std::make_unique<CRecordingDialog>(kItems);
    ::SetFocus(::GetDlgItem(*dialog, kOther));
  }
  void Repaint(HWND window) {
    ::InvalidateRect(window, nullptr, TRUE);
    ::UpdateWindow(window);
  }
  COLORREF Pixel(HWND window, int x, int y) {
    HDC dc = ::GetDC(window);
    const COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return color;
  }
  // Whether any pixel of the client columns [fromX, toX) differs from the pixel at (1, 1).
  bool HasInk(HWND window, int fromX, int toX) {
    CRect client;
    ::GetClientRect(window, &client);
    const COLORREF back = Pixel(window, 1, 1);
    for (int x = fromX; x < toX; ++x)
      for (int y = 0; y < client.bottom; ++y)
        if (Pixel(window, x, y) != back) return true;
    return false;
  }
  std::unique_ptr<CRecordingDialog> dialog;
};

TEST_F(EditPaint, CornerMarksFollowTheDialogsAnswer) {
  CPEdit edit;
  edit.Attach(dialog.get(), kField, 0x401);
  CRect client;
  edit.GetClientRect(&client);
  const int right = client.right;
  struct Case {
    LRESULT marks;
    bool red, green;
  };
  for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, false}, Case{3, true, true}}) {
    dialog->answers[PWM_QUERY_CORNER_MARKS] = c.marks;
    Repaint(edit);
    SCOPED_TRACE(::testing::Message() << "marks " << c.marks);
    EXPECT_EQ(c.red, Pixel(edit, right - 5, 0) == kRed);
    EXPECT_EQ(c.red, Pixel(edit, right - 1, 4) == kRed);
    EXPECT_NE(kRed, Pixel(edit, right - 2, 4));  // the triangle's diagonal: row 4 holds one pixel
    EXPECT_EQ(c.green, Pixel(edit, 0, 0) == kGreen);
    EXPECT_EQ(c.green, Pixel(edit, 4, 0) == kGreen);
    EXPECT_EQ(c.green, Pixel(edit, 0, 4) == kGreen);
    EXPECT_NE(kGreen, Pixel(edit, 1, 4));
  }
  ASSERT_GE(dialog->Count(PWM_QUERY_CORNER_MARKS), 4);
  EXPECT_EQ(kField, dialog->Of(PWM_QUERY_CORNER_MARKS)[0].id);
}

TEST_F(EditPaint, NumbersAreRightAlignedWhileNotFocused) {
  CPEdit edit;
  edit.Attach(dialog.get(), kField, 0x402);
  edit.SetText("7");
  CRect client;
  edit.GetClientRect(&client);
  Repaint(edit);
  EXPECT_TRUE(HasInk(edit, client.right - 14, client.right));
  EXPECT_FALSE(HasInk(edit, 0, client.right / 2));
  edit.SetAlignMode(0);  // never right-aligned: the text stands at the left
  Repaint(edit);
  EXPECT_TRUE(HasInk(edit, 0, client.right / 2));
  EXPECT_FALSE(HasInk(edit, client.right - 14, client.right));
}

TEST_F(EditPaint, SpinDrawsTwoRaisedArrowsGreyedWhenDisabled) {
  CPEdit edit;
  edit.Attach(dialog.get(), kField, 0x402);
  ::MoveWindow(edit, 10, 10, 80, 21, TRUE);
  CPMScroll* spin = CPMScroll::AttachTo(&edit, false);
  ASSERT_NE(nullptr, spin);
  Repaint(*spin);
  const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  // Upper button (0, 0)-(15, 10): face (2, 2)-(13, 8), arrow rows 1, 3, 5, 7 wide from y = 3.
  EXPECT_EQ(text, Pixel(*spin, 6, 3));
  EXPECT_EQ(face, Pixel(*spin, 5, 3));
  EXPECT_EQ(text, Pixel(*spin, 3, 6));
  EXPECT_EQ(text, Pixel(*spin, 9, 6));
  // Lower button (0, 10)-(15, 21): face (2, 12)-(13, 19), rows 7, 5, 3, 1 wide from y = 14.
  EXPECT_EQ(text, Pixel(*spin, 3, 14));
  EXPECT_EQ(text, Pixel(*spin, 6, 17));
  EXPECT_EQ(face, Pixel(*spin, 5, 17));
  EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), Pixel(*spin, 1, 1));  // raised

  edit.SetReadOnly(true);
  Repaint(*spin);
  EXPECT_EQ(::GetSysColor(COLOR_GRAYTEXT), Pixel(*spin, 6, 3));
}

TEST_F(EditPaint, FrameworkMessagesAnswers) {
  CPEdit edit;
  edit.Attach(dialog.get(), kField, 0x402);
  const auto ask = [&](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessage(edit, message, wParam, lParam);
  };
  EXPECT_EQ(0, ask(PWM_QUERY_COLORS, 0, 0));
  EXPECT_EQ(LRESULT(SchemeColor(COLOR_WINDOWTEXT)), ask(PWM_QUERY_COLORS, 0, 1));
  EXPECT_EQ(LRESULT(SchemeColor(COLOR_WINDOW)), ask(PWM_QUERY_COLORS, 0, 2));
  edit.SetFlags(0x602);  // read-only look while editable
  EXPECT_EQ(2, ask(PWM_QUERY_COLORS, 0, 0));
  edit.SetColourClass(4);
  EXPECT_EQ(4, ask(PWM_QUERY_COLORS, 0, 0));
  edit.EnableWindow(FALSE);
  EXPECT_EQ(2, ask(PWM_QUERY_COLORS, 0, 0));
  edit.EnableWindow(TRUE);

  EXPECT_EQ(0, ask(PWM_ENTER_TARGET));
  edit.SetEnterTarget(-7);
  EXPECT_EQ(7, ask(PWM_ENTER_TARGET));
  edit.SetEnterTarget(9);
  EXPECT_EQ(9, ask(PWM_ENTER_TARGET));
  edit.SetText("x");
  EXPECT_EQ(0, ask(PWM_ENTER_TARGET));

  EXPECT_EQ(0, ask(PWM_QUERY_LOCKED, 5));
  EXPECT_EQ(5, dialog->Of(PWM_QUERY_CHANGE).back().code);
  dialog->answers[PWM_QUERY_CHANGE] = 0;
  EXPECT_EQ(1, ask(PWM_QUERY_LOCKED));
  EXPECT_EQ(0, ask(PWM_QUERY_LOCKED_OTHER));

  EXPECT_FALSE(edit.TestChangeFlags(7));
  EXPECT_FALSE(edit.SetChangedFlag(true));
  EXPECT_EQ(2, edit.GetChangeFlags());
  EXPECT_EQ(0, ask(EM_SETMODIFY, 1));
  EXPECT_EQ(7, edit.GetChangeFlags());
  edit.SetText("ny");  // a set clears bit 1 only
  EXPECT_EQ(6, edit.GetChangeFlags());
}

TEST_F(EditPaint, EditMadeOnAnExistingWindowDeletesItselfWithIt) {
  HWND window = ::GetDlgItem(*dialog, kField);
  auto* edit = new CPEdit(window);  // owned by the window from here on
  EXPECT_EQ(0x401, edit->GetFlags());
  EXPECT_EQ(edit, CWnd::FromHandlePermanent(window));
  ::DestroyWindow(window);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(window));
}

TEST_F(EditPaint, FocusSelectsAllWhenTheOptionIsOn) {
  CPEdit edit;
  edit.Attach(dialog.get(), kField, 0x401);
  edit.SetText("hela texten");
  CPEditOptions::SelectAllOnFocus = true;
  ::SetFocus(edit);
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(0, start);
  EXPECT_EQ(11, end);
  ::SetFocus(::GetDlgItem(*dialog, kOther));
  CPEditOptions::SelectAllOnFocus = false;
  ::SetFocus(edit);
  edit.GetSel(start, end);
  EXPECT_EQ(11, start);
  EXPECT_EQ(11, end);
}

TEST_F(EditPaint, ArrowsMoveBetweenFieldsWhenTheOptionIsOn) {
  CPEdit edit;
  edit.Attach(dialog.get(), kField, 0x401);
  ::SetFocus(edit);
  CPEditOptions::ArrowNavigation = true;
  ::SendMessage(edit, WM_KEYDOWN, VK_DOWN, 0);
  CPEditOptions::ArrowNavigation = false;
  EXPECT_EQ(::GetDlgItem(*dialog, kOther), ::GetFocus());
}

}  // namespace
