// The appendix window's button row: sizes scaled from 96 dpi, unscaled gaps, the hidden button taking no room,
// and the picker in its place with its data object only on an appendix window.

#include "windows/forms/appendices/bilageviewhelper.h"

#include "framework/controls/pbutton.h"
#include "framework/gridwindows/dialogcombo.h"
#include "platform/gdi/units.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/forms/appendices/appendixbench.h"
#include "windows/forms/appendices/bilagepicker.h"

namespace {

using namespace appendixtest;

class ButtonRowTest : public AppendixBench {
 protected:
  void TearDown() override {
    SetScreenDpi(96, 96);
    AppendixBench::TearDown();
  }
  RECT Rect(const CBilageViewHelper& row, int command) {
    RECT rect{};
    CWnd* control = row.GetControl(command);
    EXPECT_NE(control, nullptr) << command;
    if (!control) return rect;
    ::GetWindowRect(control->m_hWnd, &rect);
    POINT corner{rect.left, rect.top};
    ::ScreenToClient(host.m_hWnd, &corner);
    return RECT{corner.x, corner.y, corner.x + rect.right - rect.left, corner.y + rect.bottom - rect.top};
  }
};

TEST_F(ButtonRowTest, At120DpiWidthsScaleGapsDoNotAndTheHiddenButtonTakesNoRoom) {
  SetScreenDpi(120, 120);
  CBilageViewHelper row;
  row.Create(&host, true);
  RECT client{};
  ::GetClientRect(host.m_hWnd, &client);
  row.Layout(client, &host);
  const RECT add = Rect(row, 40800), change = Rect(row, 40801), list = Rect(row, 40827), picker = Rect(row, 8031);
  EXPECT_EQ(add.left, kBilageRowStart);
  EXPECT_EQ(add.right - add.left, 50);  // 40 at 120 dpi
  EXPECT_EQ(change.left, add.right + 10);
  EXPECT_EQ(change.right - change.left, 81);  // 65 at 120 dpi
  EXPECT_EQ(list.left, change.right + 10);
  EXPECT_EQ(change.bottom - change.top, 30);
  EXPECT_FALSE(row.GetControl(kBilageHiddenCommand)->IsWindowVisible());
  EXPECT_EQ(picker.left, list.right + 40);  // the hidden button's own gap is not added
  EXPECT_EQ(picker.right - picker.left, 125);
  EXPECT_EQ(picker.top, change.top + 2 - 1);  // two pixels lower, one pixel higher for its border
  ASSERT_NE(row.GetPicker(), nullptr);
  EXPECT_EQ(row.GetPicker()->GetData(), row.GetPickerData());
  EXPECT_NE(row.GetPickerData(), nullptr);

  CWindowPicture picture(host.m_hWnd, "appendix_button_row.png");
  ASSERT_TRUE(picture.Written());
  // "Ändra" shows its pencil and its caption right of it; the finished button its green tick.
  const auto has = [&picture](HWND window, int fromX, int toX, auto test) {
    RECT client{};
    ::GetClientRect(window, &client);
    for (int y = 2; y < client.bottom - 2; ++y)
      for (int x = fromX; x < std::min<int>(toX, client.right - 2); ++x)
        if (test(picture.At(window, x, y))) return true;
    return false;
  };
  const HWND changeButton = row.GetControl(40801)->m_hWnd, doneButton = row.GetControl(33033)->m_hWnd;
  EXPECT_TRUE(has(changeButton, 2, 24, [](COLORREF c) { return c == RGB(240, 190, 40); }));
  EXPECT_TRUE(has(changeButton, 26, 79, [](COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80; }));
  EXPECT_TRUE(has(doneButton, 2, 30, [](COLORREF c) { return c == RGB(0, 140, 40); }));
}

TEST_F(ButtonRowTest, ThePickerOfAnotherWindowAsksItsOwner) {
  CBilageViewHelper row;
  row.Create(&host, false);
  ASSERT_NE(row.GetPicker(), nullptr);
  EXPECT_EQ(row.GetPickerData(), nullptr);
  EXPECT_EQ(row.GetPicker()->GetData(), nullptr);
  row.Create(&host, false);  // a second time builds nothing more
  int buttons = 0;
  for (HWND child = ::GetWindow(host.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    buttons += CWnd::FromHandlePermanent(child) && dynamic_cast<CPButton*>(CWnd::FromHandlePermanent(child)) ? 1 : 0;
  EXPECT_EQ(buttons, 8);
}

}  // namespace
