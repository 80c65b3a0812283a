#include <gtest/gtest.h>

#include <string>

#include "framework/controls/colorscheme.h"
#include "framework/dialogs/dialogcolors.h"
#include "framework/controls/sizegrip.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/input.h"
#include "tests/framework/dialogs/dlglayout_kit.h"

namespace {

using dlglayout::LayoutDialog;

// A control that answers PWM_QUERY_COLORS: its colour class and its own colours, kept in properties; counts the
// questions it was asked.
constexpr const char* kClassProp = "ProbeColorClass";
constexpr const char* kTextProp = "ProbeText";
constexpr const char* kBackProp = "ProbeBack";
constexpr const char* kAskedProp = "ProbeAsked";
constexpr const char* kOldProcProp = "ProbeOldProc";

LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PWM_QUERY_COLORS) {
    SetProp(hwnd, kAskedProp, HANDLE(intptr_t(GetProp(hwnd, kAskedProp)) + 1));
    const char* prop = lParam == 0 ? kClassProp : lParam == 1 ? kTextProp : kBackProp;
    return LRESULT(intptr_t(GetProp(hwnd, prop)));
  }
  return CallWindowProc(reinterpret_cast<WNDPROC>(GetProp(hwnd, kOldProcProp)), hwnd, message, wParam, lParam);
}

void AnswerColors(HWND control, int colorClass, COLORREF text = 0, COLORREF back = 0) {
  SetProp(control, kClassProp, HANDLE(intptr_t(colorClass)));
  SetProp(control, kTextProp, HANDLE(intptr_t(text)));
  SetProp(control, kBackProp, HANDLE(intptr_t(back)));
  if (!GetProp(control, kOldProcProp))
    SetProp(control, kOldProcProp,
            reinterpret_cast<HANDLE>(SetWindowLongPtr(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ProbeProc))));
}

int TimesAsked(HWND control) { return int(intptr_t(GetProp(control, kAskedProp))); }

// Restores the program-wide colours a test changes.
class ColorsTest : public testing::Test {
 protected:
  void TearDown() override {
    SetDefaultDialogColors(kColorNotSet, kColorNotSet);
    SetColorScheme(nullptr);
    SetTintColor(0xE0FFFF);
    const int indexes[] = {COLOR_WINDOW};
    const COLORREF white[] = {RGB(255, 255, 255)};
    SetSysColors(1, indexes, white);
  }
};

TEST_F(ColorsTest, SchemeAnswersSystemAndFrameworkIds) {
  const CPColor scheme;
  SetDefaultDialogColors(RGB(200, 200, 215), RGB(0, 0, 128));
  struct Case {
    int id;
    COLORREF expected;
  };
  const Case whiteWindow[] = {{COLOR_BTNFACE, GetSysColor(COLOR_BTNFACE)},
                              {kColorFocusTint, 0xE0FFFF},
                              {kColorDialogBack, RGB(200, 200, 215)},
                              {kColorDialogText, RGB(0, 0, 128)},
                              {kColorWindow, RGB(255, 255, 255)},
                              {kColorWindowText, GetSysColor(COLOR_WINDOWTEXT)},
                              {1006, 0},
                              {1000, 0}};
  for (const Case& c : whiteWindow) EXPECT_EQ(c.expected, scheme.GetColor(c.id)) << c.id;
  const int indexes[] = {COLOR_WINDOW};
  const COLORREF cream[] = {RGB(250, 250, 230)};
  SetSysColors(1, indexes, cream);
  EXPECT_EQ(scheme.GetColor(kColorWindow), scheme.GetColor(kColorFocusTint));
  EXPECT_EQ(RGB(250, 250, 230), scheme.GetColor(kColorFocusTint));
}

TEST_F(ColorsTest, DialogColoursFollowTheDefaultUntilSet) {
  CDialogColors colors;
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), colors.GetBackColor());
  SetDefaultDialogColors(RGB(1, 2, 3), RGB(4, 5, 6));  // the application applies its scheme
  EXPECT_EQ(RGB(1, 2, 3), colors.GetBackColor());
  EXPECT_EQ(RGB(4, 5, 6), colors.GetTextColor());
  EXPECT_EQ(kColorNotSet, colors.SetBackColor(RGB(9, 9, 9), RGB(8, 8, 8)));
  EXPECT_EQ(RGB(9, 9, 9), colors.SetBackColor(kColorNotSet, kColorNotSet));
  EXPECT_EQ(RGB(1, 2, 3), colors.GetBackColor());
}

// The answer of the dialog to WM_CTLCOLOR for a child that names each colour class.
TEST_F(ColorsTest, ColourClassesGiveTextAndBackground) {
  LayoutDialog dialog(WS_POPUP);
  SetDefaultDialogColors(RGB(200, 200, 215), RGB(0, 0, 128));
  const HWND edit = dialog.AddChild("Edit", 1, 10, 10, 100, 20);
  const HWND other = dialog.AddChild("Edit", 2, 10, 40, 100, 20);
  const HWND button = dialog.AddChild("Button", 3, 10, 70, 100, 20);
  SetFocus(other);
  constexpr COLORREF kUnset = COLORREF(-1);
  struct Case {
    const char* name;
    HWND child;
    int kind;
    int colorClass;
    bool ownDialogColors;
    bool handled;
    COLORREF text, back;
  };
  const COLORREF tint = GetNearestDisplayColor(0xE0FFFF);
  const Case cases[] = {
      {"error", edit, CTLCOLOR_EDIT, kColorClassError, false, true, 0, RGB(255, 192, 192)},
      {"field", edit, CTLCOLOR_EDIT, kColorClassField, false, true, GetSysColor(COLOR_WINDOWTEXT),
       GetSysColor(COLOR_WINDOW)},
      {"focused field", other, CTLCOLOR_EDIT, kColorClassField, false, true, GetSysColor(COLOR_WINDOWTEXT), tint},
      {"focused, as list", other, CTLCOLOR_LISTBOX, kColorClassField, false, true, GetSysColor(COLOR_WINDOWTEXT),
       GetSysColor(COLOR_WINDOW)},
      {"static as dialog", edit, CTLCOLOR_STATIC, kColorClassField, false, true, RGB(0, 0, 128),
       RGB(200, 200, 215)},
      {"static, own colours", edit, CTLCOLOR_STATIC, kColorClassField, true, true, RGB(1, 1, 1), RGB(7, 7, 7)},
      {"dialog class", edit, CTLCOLOR_EDIT, kColorClassDialog, true, true, RGB(1, 1, 1), RGB(7, 7, 7)},
      {"dialog class, default", edit, CTLCOLOR_EDIT, kColorClassDialog, false, true, RGB(0, 0, 128),
       RGB(200, 200, 215)},
      {"own", edit, CTLCOLOR_EDIT, kColorClassOwn, false, true, RGB(10, 20, 30), RGB(40, 50, 60)},
      {"system class edit", edit, CTLCOLOR_EDIT, kColorClassSystem, false, false, kUnset, kUnset},
      {"button", button, CTLCOLOR_BTN, kColorClassField, false, true, RGB(0, 0, 128), RGB(200, 200, 215)},
      {"unknown class", edit, CTLCOLOR_EDIT, 3, false, false, kUnset, kUnset},
  };
  const HDC dc = CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnswerColors(c.child, c.colorClass, RGB(10, 20, 30), RGB(40, 50, 60));
    dialog.colors.SetBackColor(c.ownDialogColors ? RGB(7, 7, 7) : kColorNotSet, RGB(1, 1, 1));
    SetTextColor(dc, kUnset & 0xFFFFFF);
    SetBkColor(dc, kUnset & 0xFFFFFF);
    bool handled = !c.handled;
    const HBRUSH brush = dialog.colors.OnCtlColor(dialog.hwnd(), dc, c.child, c.kind, &handled);
    EXPECT_EQ(c.handled, handled);
    if (!c.handled) {
      EXPECT_EQ(nullptr, brush);
      continue;
    }
    EXPECT_EQ(c.text, GetTextColor(dc));
    EXPECT_EQ(c.back, GetBkColor(dc));
    EXPECT_EQ(c.back, dialog.colors.BrushColor());
    EXPECT_EQ(dialog.colors.Brush(), brush);
  }
  DeleteDC(dc);
}

TEST_F(ColorsTest, ChildrenUpToThreeLevelsDownAreAskedForTheirClass) {
  LayoutDialog dialog(WS_POPUP);
  HWND parent = dialog.hwnd();
  HWND levels[4] = {};
  for (HWND& level : levels) {
    level = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
    AnswerColors(level, kColorClassError);
    parent = level;
  }
  const HDC dc = CreateCompatibleDC(nullptr);
  bool handled = false;
  dialog.colors.OnCtlColor(dialog.hwnd(), dc, levels[2], CTLCOLOR_STATIC, &handled);
  EXPECT_EQ(1, TimesAsked(levels[2]));
  EXPECT_EQ(kErrorBackColor, dialog.colors.BrushColor());
  // Four levels down: the system's colours (class 1), which leave a static to the class library.
  dialog.colors.OnCtlColor(dialog.hwnd(), dc, levels[3], CTLCOLOR_STATIC, &handled);
  EXPECT_EQ(0, TimesAsked(levels[3]));
  EXPECT_FALSE(handled);
  DeleteDC(dc);
}

TEST_F(ColorsTest, BrushIsReusedForTheSameBackgroundAndRemadeForAnother) {
  LayoutDialog dialog(WS_POPUP);
  const HWND error = dialog.AddChild("Edit", 1, 10, 10, 100, 20);
  const HWND own = dialog.AddChild("Edit", 2, 10, 40, 100, 20);
  AnswerColors(error, kColorClassError);
  AnswerColors(own, kColorClassOwn, 0, RGB(0, 128, 0));
  const HDC dc = CreateCompatibleDC(nullptr);
  bool handled = false;
  const HBRUSH first = dialog.colors.OnCtlColor(dialog.hwnd(), dc, error, CTLCOLOR_EDIT, &handled);
  EXPECT_EQ(first, dialog.colors.OnCtlColor(dialog.hwnd(), dc, error, CTLCOLOR_EDIT, &handled));
  const HBRUSH second = dialog.colors.OnCtlColor(dialog.hwnd(), dc, own, CTLCOLOR_EDIT, &handled);
  EXPECT_EQ(RGB(0, 128, 0), dialog.colors.BrushColor());
  EXPECT_EQ(OBJ_BRUSH, GetObjectType(reinterpret_cast<HGDIOBJ>(second)));
  EXPECT_EQ(0u, GetObjectType(reinterpret_cast<HGDIOBJ>(first)));  // the old brush was deleted
  DeleteDC(dc);
}

// Pixels of a window's picture at a point of its client area, after it was written as a PNG file.
class PngProbe {
 public:
  explicit PngProbe(HWND window) : window_(window) {
    const std::string path = testing::TempDir() + "fjolmar_dlglayout_colors.png";
    written_ = WriteWindowPng(window, path.c_str());
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, GetWindowPicture(window));
    RECT rect;
    GetWindowRect(window, &rect);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    offset_ = POINT{origin.x - rect.left, origin.y - rect.top};
  }
  ~PngProbe() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  PngProbe(const PngProbe&) = delete;
  PngProbe& operator=(const PngProbe&) = delete;
  bool Written() const { return written_; }
  COLORREF At(int clientX, int clientY) const { return GetPixel(dc_, clientX + offset_.x, clientY + offset_.y); }

 private:
  HWND window_;
  bool written_ = false;
  HDC dc_ = nullptr;
  HBITMAP old_ = nullptr;
  POINT offset_{};
};

TEST_F(ColorsTest, PngShowsTheControlColoursAndTheSizeGrip) {
  constexpr COLORREF kBlueGrey = RGB(200, 200, 215);
  LayoutDialog dialog(WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 200, 120);
  dialog.colors.SetBackColor(kBlueGrey, RGB(0, 0, 0));
  const HWND error = dialog.AddChild("Edit", 1, 10, 10, 80, 20);
  const HWND focused = dialog.AddChild("Edit", 2, 10, 40, 80, 20);
  const HWND field = dialog.AddChild("ListBox", 3, 100, 10, 80, 50);
  const HWND own = dialog.AddChild("Static", 4, 100, 70, 80, 20);
  AnswerColors(error, kColorClassError);
  AnswerColors(focused, kColorClassField);
  AnswerColors(field, kColorClassField);
  AnswerColors(own, kColorClassOwn, RGB(0, 0, 0), RGB(0, 100, 200));
  SetFocus(focused);
  const PngProbe png(dialog.hwnd());
  ASSERT_TRUE(png.Written());
  EXPECT_EQ(RGB(255, 192, 192), png.At(75, 25));
  EXPECT_EQ(GetNearestDisplayColor(0xE0FFFF), png.At(75, 55));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), png.At(170, 50));
  EXPECT_EQ(RGB(0, 100, 200), png.At(175, 85));
  EXPECT_EQ(kBlueGrey, png.At(50, 100));  // the dialog's own background
  // The grip in the bottom-right corner: black corner, the blue shadow beside it, a white line further in.
  EXPECT_EQ(RGB(0, 0, 0), png.At(199, 119));
  EXPECT_EQ(RGB(170, 170, 215), png.At(198, 119));
  EXPECT_EQ(RGB(255, 255, 255), png.At(196, 119));
}

TEST_F(ColorsTest, DialogWithoutSizingBorderDrawsNoGrip) {
  LayoutDialog dialog(WS_POPUP | WS_VISIBLE | WS_BORDER, 200, 120);
  dialog.colors.SetBackColor(RGB(200, 200, 215), RGB(0, 0, 0));
  const PngProbe png(dialog.hwnd());
  ASSERT_TRUE(png.Written());
  EXPECT_EQ(RGB(200, 200, 215), png.At(199, 119));
  EXPECT_EQ(RGB(200, 200, 215), png.At(198, 119));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), SizeGripShadowColor(RGB(1, 1, 1)));
}

}  // namespace
