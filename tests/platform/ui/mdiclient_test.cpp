// The multiple-document client: a child minimised from its system menu becomes a caption at the client's bottom
// edge (and the next child takes its place, maximised as it was), restores from there, and a closed child leaves
// its place to be painted again.

#include <gtest/gtest.h>

#include "platform/ui/mdi.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/showstate.h"
#include "platform/ui/styles.h"
#include "tests/platform/ui/uitestkit.h"

namespace {

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProc(hwnd, nullptr, message, wParam, lParam);
}

class MdiClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ResetWindows();
    InitMdiClientClass();
    WNDCLASS frameClass;
    frameClass.lpszClassName = "MdiTestFrame";
    frameClass.lpfnWndProc = FrameProc;
    RegisterClass(&frameClass);
    WNDCLASS childClass;
    childClass.lpszClassName = "MdiTestChild";
    childClass.lpfnWndProc = DefMDIChildProc;
    RegisterClass(&childClass);
    frame = CreateWindowEx(0, "MdiTestFrame", "Ram", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                           nullptr, nullptr, nullptr);
    CLIENTCREATESTRUCT create;
    create.idFirstChild = 0xFF00;
    client = CreateWindowEx(0, MDICLIENT_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 700, 500, frame, nullptr, nullptr,
                            &create);
    ASSERT_NE(client, nullptr);
  }
  void TearDown() override { uitest::ResetWindows(); }

  HWND NewChild(const char* title, DWORD style = 0) {
    MDICREATESTRUCT create;
    create.szClass = "MdiTestChild";
    create.szTitle = title;
    create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
    create.style = style;
    return reinterpret_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, LPARAM(reinterpret_cast<intptr_t>(&create))));
  }
  HWND Active() const { return reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)); }
  RECT InClient(HWND child) const {
    RECT rect{};
    GetWindowRect(child, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(client, &corner);
    return RECT{corner.x, corner.y, corner.x + rect.right - rect.left, corner.y + rect.bottom - rect.top};
  }

  HWND frame = nullptr, client = nullptr;
};

TEST_F(MdiClientTest, MinimiseMakesTheChildACaptionAtTheBottomAndTheNextChildTakesItsPlace) {
  const HWND first = NewChild("Bilagor", WS_MAXIMIZE);
  const HWND second = NewChild("Kassa och bank");
  ASSERT_EQ(Active(), second);
  ASSERT_TRUE(IsZoomed(second));
  SendMessage(second, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(second)) << "\"Minimera\" did not minimise";
  EXPECT_FALSE(IsZoomed(second));
  const RECT icon = InClient(second);
  EXPECT_EQ(icon.bottom, 500) << "the minimised child is not at the client's bottom edge";
  EXPECT_LT(icon.bottom - icon.top, 40) << "the minimised child is more than its caption";
  EXPECT_EQ(icon.left, 0);
  EXPECT_EQ(Active(), first) << "the next child did not take the minimised one's place";
  EXPECT_TRUE(IsZoomed(first)) << "the next child did not keep the maximised state";

  // The other one minimised too: it lies beside the first icon, and no child is maximised.
  SendMessage(first, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(first));
  EXPECT_EQ(InClient(first).left, icon.right);
  EXPECT_EQ(InClient(first).bottom, 500);

  // Restored from its caption's double-click, the child comes back at its own rectangle, active.
  const RECT before = InClient(first);
  SendMessage(second, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  EXPECT_FALSE(IsIconic(second));
  EXPECT_EQ(Active(), second);
  EXPECT_GT(InClient(second).bottom - InClient(second).top, 100) << "the restored child stayed a caption";
  EXPECT_EQ(InClient(first).left, before.left);
}

TEST_F(MdiClientTest, AClosedChildLeavesItsPlaceToBePaintedAgain) {
  const HWND child = NewChild("Bilagor", WS_MAXIMIZE);
  ASSERT_TRUE(IsWindowVisible(child));
  ValidateRect(client, nullptr);  // everything painted before the close
  RECT due{};
  SendMessage(child, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(child));
  ASSERT_TRUE(GetUpdateRect(client, &due, FALSE)) << "the closed child's place is not painted again";
  EXPECT_LE(due.left, 0);
  EXPECT_LE(due.top, 0);
  EXPECT_GE(due.right, 700);
  EXPECT_GE(due.bottom, 500);
}

// The focus given back to the frame, as when a box over it closes, goes on to the active child; a minimised child
// keeps none, and the frame keeps it.
TEST_F(MdiClientTest, TheFocusGivenToTheFrameGoesOnToTheActiveChild) {
  const HWND first = NewChild("Sida");
  const HWND second = NewChild("Bilaga");
  ASSERT_EQ(Active(), second);
  SetFocus(frame);
  EXPECT_EQ(GetFocus(), second);
  SendMessage(second, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_EQ(Active(), first);
  SetFocus(frame);
  EXPECT_EQ(GetFocus(), first);
  SendMessage(first, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  if (IsIconic(Active())) {
    SetFocus(frame);
    EXPECT_EQ(GetFocus(), frame);
  }
}

}  // namespace
