/*
 * Checks helpers that work on window handles: recreating a control with other styles, sizing and
 * centring windows, converting pixels to dialog units, fitting a control to its text, cutting a
 * window at a control, and hiding a parent for a while. PModifyStyle destroys the old window and
 * answers with a new handle, so the tests look controls up again by id or through that handle.
 * Expected positions are worked out for a 1024 x 768 screen. Hooks and application objects that
 * outlive a single call are put back before their test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/recreate.h"
#include "platform/appfw/winapp.h"
#include "platform/appfw/wnd.h"
#include "platform/gdi/gdiobjects.h"
#include "tests/framework/dialogs/dlglayout_kit.h"

namespace {

using dlglayout::Height;
using dlglayout::LayoutDialog;
using dlglayout::Width;

// Starts at the topmost child and walks downwards. Among siblings this order is also the tab
// order, which lets a test check a control's tab place by its index.
std::vector<HWND> ChildrenInZOrder(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
  return children;
}

// Cuts the text at 63 characters; a window without text gives an empty string.
std::string TextOf(HWND window) {
  char text[64] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

TEST(PModifyStyle, NewWindowKeepsIdTextRectangleFontAndTabPlace) {
  // Recreates the first, the middle and the last edit in turn, since the ones at the ends have a
  // neighbour on one side only.
  for (int place = 0; place < 3; ++place) {
    SCOPED_TRACE(place);
    LayoutDialog dialog(WS_POPUP);
    const HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    for (int id = 1; id <= 3; ++id) {
      const HWND edit = dialog.AddChild("Edit", id, 10, 30 * id, 100, 20, WS_TABSTOP | ES_AUTOHSCROLL);
      SetWindowText(edit, ("text " + std::to_string(id)).c_str());
      SendMessage(edit, WM_SETFONT, WPARAM(font), FALSE);
    }
    const int id = place + 1;
    const HWND old = GetDlgItem(dialog.hwnd(), id);
    const RECT before = dialog.ChildRect(id);
    // The arguments are styles to remove, styles to add, then the same for the extended styles. An
    // existing edit can't be switched to multiline, so a new window has to take its place.
    const HWND created = PModifyStyle(old, ES_AUTOHSCROLL, ES_MULTILINE | ES_AUTOVSCROLL, 0, WS_EX_CLIENTEDGE);
    ASSERT_NE(nullptr, created);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_EQ(created, GetDlgItem(dialog.hwnd(), id));
    EXPECT_EQ(created, ChildrenInZOrder(dialog.hwnd())[size_t(place)]);  // same place in the tab order
    EXPECT_EQ(3u, ChildrenInZOrder(dialog.hwnd()).size());
    const DWORD style = DWORD(GetWindowLong(created, GWL_STYLE));
    // WS_TABSTOP was not among the added styles, so finding it shows that the old window's other
    // styles were carried over.
    EXPECT_EQ(DWORD(ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP), style & (ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP));
    EXPECT_EQ(0u, style & ES_AUTOHSCROLL);
    EXPECT_TRUE(GetWindowLong(created, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ("text " + std::to_string(id), TextOf(created));
    const RECT after = dialog.ChildRect(id);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(LRESULT(font), SendMessage(created, WM_GETFONT, 0, 0));
    // The edits still use the font and do not own it, so their dialog goes first and the font is
    // deleted after.
    DestroyWindow(dialog.hwnd());
    DeleteObject(font);
  }
}

TEST(PModifyStyle, HandsTheNewWindowToTheFlatLookAndLeavesTopLevelWindowsAlone) {
  // Static so that the lambda can use it without a capture and still be passed as a plain
  // function.
  static HWND handedOver = nullptr;
  SetFlatLookHandOver([](HWND window) { handedOver = window; });
  LayoutDialog dialog(WS_POPUP);
  const HWND only = dialog.AddChild("Edit", 7, 10, 10, 100, 20);
  const HWND created = PModifyStyle(only, 0, ES_READONLY, 0, 0);
  EXPECT_EQ(created, handedOver);
  EXPECT_EQ(created, GetDlgItem(dialog.hwnd(), 7));
  // The hand-over function stays set between calls, so it is removed here or later tests would
  // still reach this one.
  SetFlatLookHandOver(nullptr);
  EXPECT_EQ(dialog.hwnd(), PModifyStyle(dialog.hwnd(), 0, WS_THICKFRAME, 0, 0));  // no parent: unchanged
  EXPECT_TRUE(IsWindow(dialog.hwnd()));
}

TEST(PModifyStyle, FailedCreationAnswersNull) {
  static const char* kClass = "DlgLayoutRefusesCreation";
  WNDCLASS wc{};
  wc.lpszClassName = kClass;
  wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Answering FALSE to WM_NCCREATE makes window creation fail. Only windows with WS_BORDER are
    // refused, so the first creation succeeds and the one with the changed style does not.
    if (message == WM_NCCREATE) return (GetWindowLong(hwnd, GWL_STYLE) & WS_BORDER) ? FALSE : TRUE;
    return DefWindowProc(hwnd, message, wParam, lParam);
  };
  RegisterClass(&wc);
  LayoutDialog dialog(WS_POPUP);
  const HWND child = dialog.AddChild(kClass, 5, 0, 0, 10, 10);
  ASSERT_NE(nullptr, child);
  EXPECT_EQ(nullptr, PModifyStyle(child, 0, WS_BORDER, 0, 0));
  // The old control is gone as well by now, so after a null answer a caller has neither the old
  // window nor a new one.
  EXPECT_EQ(nullptr, GetDlgItem(dialog.hwnd(), 5));
}

// Owns a top-level window with no parent and destroys it at the end of the scope.
struct Popup {
  HWND hwnd;
  Popup(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_CAPTION) {
    hwnd = CreateWindowEx(0, "Static", "", style, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
  }
  ~Popup() { DestroyWindow(hwnd); }
  RECT Rect() const {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return rect;
  }
};

TEST(PlacementHelpers, SetWindowSizeCentredKeepsNegativeSidesAndStaysWithinTheWorkArea) {
  Popup window(10, 10, 300, 200);
  // The -1 keeps the width of 300. Centring then gives left (1024 - 300) / 2 = 362 and top (768 -
  // 500) / 2 = 134.
  SetWindowSizeCentred(window.hwnd, -1, 500);
  RECT rect = window.Rect();
  EXPECT_EQ(300, Width(rect));
  EXPECT_EQ(500, Height(rect));
  EXPECT_EQ((1024 - 300) / 2, rect.left);
  EXPECT_EQ((768 - 500) / 2, rect.top);
  SetWindowSizeCentred(window.hwnd, 5000, 5000);
  rect = window.Rect();
  EXPECT_EQ(1024, Width(rect));
  EXPECT_EQ(768, Height(rect));
}

TEST(PlacementHelpers, EnsureMinimumWindowSizeGrowsOnlyWhatIsSmaller) {
  Popup window(10, 10, 300, 200);
  EnsureMinimumWindowSize(window.hwnd, 200, 150);  // large enough already: not moved either
  RECT rect = window.Rect();
  EXPECT_EQ(10, rect.left);
  EXPECT_EQ(300, Width(rect));
  // Only the width is too small, so it grows to 400 and the window is centred again at left 312;
  // the -1 leaves the height alone.
  EnsureMinimumWindowSize(window.hwnd, 400, -1);
  rect = window.Rect();
  EXPECT_EQ(400, Width(rect));
  EXPECT_EQ(200, Height(rect));
  EXPECT_EQ((1024 - 400) / 2, rect.left);
  EnsureMinimumWindowSize(window.hwnd, -1, 9000);
  EXPECT_EQ(768, Height(window.Rect()));
}

TEST(PlacementHelpers, CenterInMainWindowPlacesOverTheClientAreaWhenItFits) {
  Popup main(100, 100, 600, 500);
  RECT client;
  GetClientRect(main.hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(main.hwnd, &origin);
  Popup progress(0, 0, 200, 100);
  CenterInMainWindowThird(progress.hwnd);  // no main window yet: nothing
  EXPECT_EQ(0, progress.Rect().left);

  // The helper finds the main window through the application object, so both must exist before the
  // cases below can move anything.
  CWinApp app("DlgLayoutCentring");
  CWnd mainWnd;
  mainWnd.Attach(main.hwnd);
  app.m_pMainWnd = &mainWnd;
  struct Case {
    int divisor;
    int x, y;
  };
  // The divisor splits the spare height only: 3 leaves a third of it above the window and 2 a
  // half, while the spare width is always halved. A divisor of -1 puts the top at 768, the lower
  // edge of the screen.
  const Case cases[] = {
      {3, origin.x + (client.right - 200) / 2, origin.y + (client.bottom - 100) / 3},
      {2, origin.x + (client.right - 200) / 2, origin.y + (client.bottom - 100) / 2},
      {-1, origin.x + (client.right - 200) / 2, 768},
  };
  for (const Case& c : cases) {
    // Back to the corner before each case, so a call that does nothing can't pass on the position
    // left by the one before.
    SetWindowPos(progress.hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CenterInMainWindow(progress.hwnd, c.divisor);
    EXPECT_EQ(c.x, progress.Rect().left) << c.divisor;
    EXPECT_EQ(c.y, progress.Rect().top) << c.divisor;
  }
  SetWindowPos(progress.hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // A divisor of 0 leaves the window where it is.
  CenterInMainWindow(progress.hwnd, 0);
  EXPECT_EQ(0, progress.Rect().left);
  SetWindowPos(main.hwnd, nullptr, 0, 0, 150, 150, SWP_NOMOVE | SWP_NOZORDER);  // client smaller than the window
  CenterInMainWindow(progress.hwnd, 3);
  EXPECT_EQ(0, progress.Rect().left);
  // The main window now reaches from 900 to 1500 on a 1024-wide screen. Centring over it would put
  // the window out of sight, so it stays put.
  SetWindowPos(main.hwnd, nullptr, 900, 100, 600, 500, SWP_NOZORDER);  // mostly off the screen
  CenterInMainWindow(progress.hwnd, 3);
  EXPECT_EQ(0, progress.Rect().left);
  app.m_pMainWnd = nullptr;
  // The Popup still owns the handle, so the wrapper lets go of it before going out of scope.
  mainWnd.Detach();
}

TEST(PlacementHelpers, PixelsToDialogUnitsAnswersTheSmallestLongerLength) {
  LayoutDialog dialog(WS_POPUP);
  EXPECT_EQ(1, PixelsToDialogUnits(dialog.hwnd(), 0, true));
  for (bool horizontal : {true, false})
    for (int pixels : {1, 2, 13, 14, 100, 333}) {
      const int n = PixelsToDialogUnits(dialog.hwnd(), pixels, horizontal);
      // Converts units back to pixels with the dialog's own font. The answer n must come out
      // longer than the asked length, and n - 1 must not, which makes n the smallest that does.
      const auto measure = [&](int units) {
        RECT rect{0, 0, units, units};
        MapDialogRect(dialog.hwnd(), &rect);
        return horizontal ? rect.right : rect.bottom;
      };
      EXPECT_GT(measure(n), pixels) << pixels;
      if (n > 1) {
        EXPECT_LE(measure(n - 1), pixels) << pixels;
      }
    }
}

TEST(PlacementHelpers, TextKeepsItsMarginAndWindowIsCutAtAControl) {
  LayoutDialog dialog(WS_POPUP);
  const HWND label = dialog.AddChild("Static", 1, 10, 10, 100, 20);
  SetWindowText(label, "ab");
  // The control widens by as much as the text does, so putting the old text back must give exactly
  // 100 again.
  SetControlTextKeepMargin(dialog.hwnd(), 1, "abcdefgh");
  EXPECT_EQ("abcdefgh", TextOf(label));
  EXPECT_GT(Width(dialog.ChildRect(1)), 100);
  SetControlTextKeepMargin(dialog.hwnd(), 1, "ab");
  EXPECT_EQ(100, Width(dialog.ChildRect(1)));
  SetControlTextKeepMargin(dialog.hwnd(), 99, "x");  // no such control: nothing

  const HWND below = dialog.AddChild("Button", 2, 10, 120, 100, 20);
  CutWindowAtControl(dialog.hwnd(), 2);
  RECT window = dialog.WindowRect(), control;
  GetWindowRect(below, &control);
  // The window now ends 5 pixels below the control's top edge, which is why the control is hidden
  // too.
  EXPECT_EQ(control.top + 5, window.bottom);
  EXPECT_FALSE(IsWindowVisible(below));
}

TEST(PlacementHelpers, HiddenParentGetsItsRectangleBack) {
  Popup parent(50, 60, 300, 200);
  const RECT before = parent.Rect();
  {
    CHideDlgParent hidden(parent.hwnd);
    const RECT during = parent.Rect();
    // Hiding may either shrink the parent to no width or move it off to the left, and both count.
    EXPECT_TRUE(Width(during) == 0 || during.right <= 0);
  }
  const RECT after = parent.Rect();
  EXPECT_TRUE(EqualRect(&before, &after));
  // A null parent is allowed, both when the object is made and when it goes.
  CHideDlgParent nothing(nullptr);
}

}  // namespace
