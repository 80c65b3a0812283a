// The picture button in a framework dialog: its face in the window picture (and a PNG of it), the tool tip, the
// default-button takeover, Enter, BM_CLICK by the "PostBMClick" setting, the focus given back after a click, the
// highlight, the hot look and the paging keys and wheel passed to the dialog's scroll target.

#include "framework/controls/pbutton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../support/scratchtree.h"
#include "framework/controls/appsupport.h"
#include "framework/controls/papp.h"
#include "framework/controls/pbuttonframe.h"
#include "framework/controls/pctrl.h"
#include "framework/filesystem/appprofile.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/testdriver.h"
#include "tests/framework/controls/buttons_pictures.h"
#include "tests/framework/dialogs/buttons_testdialog.h"
#include "tests/platform/gdi/canvas.h"

namespace {

using buttonstest::CButtonsDialog;

constexpr int kButtonsPbuttonName = 400, kSave = 401, kPrint = 402, kNotes = 403;
constexpr DWORD kButtonsPbuttonTab = WS_VISIBLE | WS_TABSTOP;

// The save button is sized to 100 x 30 pixels before each test.
const DialogItemTemplate kButtonsPbuttonItems[] = {
    {WC_EDIT, "", kButtonsPbuttonName, 5, 5, 100, 12, kButtonsPbuttonTab},
    {WC_BUTTON, "f_lC_TEST_SPARA:Spara\nSparar uppgifterna", kSave, 5, 25, 0, 0, kButtonsPbuttonTab | BS_OWNERDRAW},
    {WC_BUTTON, "Skriv ut", kPrint, 120, 25, 50, 14, kButtonsPbuttonTab | BS_OWNERDRAW},
    {WC_BUTTON, "OK", IDOK, 120, 50, 50, 14, kButtonsPbuttonTab | BS_DEFPUSHBUTTON},
};

// Messages that reached the scroll target, and the wheel's answer.
struct Scrolled {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Scrolled> scrolled;
LRESULT ScrollTargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL || message == WM_MOUSEWHEEL) {
    scrolled.push_back({message, wParam, lParam});
    return message == WM_MOUSEWHEEL ? 77 : 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class PictureButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pbuttontest::AddTestPictures();
    // The save button's exact size, so that the probes know where the face lies.
    ::SetWindowPos(Item(kSave), nullptr, 0, 0, 100, 30, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(save_.AttachById(&dialog_, kSave));
    ASSERT_TRUE(print_.AttachById(&dialog_, kPrint));
    driver_.Pump();
    dialog_.Clear();
  }
  HWND Item(int id) const { return ::GetDlgItem(dialog_.m_hWnd, id); }
  void Focus(int id) {
    ::SetFocus(Item(id));
    driver_.Pump();
  }
  // A pixel of a control as the dialog's picture holds it.
  COLORREF Pixel(int id, int x, int y) const {
    const HDC dc = ::GetDC(Item(id));
    const COLORREF color = GetPixel(dc, x, y);
    ::ReleaseDC(Item(id), dc);
    return color;
  }
  int DefaultId() const { return LOWORD(DWORD(::SendMessage(dialog_.m_hWnd, DM_GETDEFID, 0, 0))); }

  CButtonsDialog dialog_{kButtonsPbuttonItems};
  CPButton save_;
  CPButton print_;
  CUiDriver driver_;
};

TEST_F(PictureButtonTest, FaceIsLaidOutFromTheCaptionInTheWindowPicture) {
  const std::string png = std::filesystem::temp_directory_path().string() + "/fjolmar-picture-button.png";
  ASSERT_TRUE(WriteWindowPng(dialog_.m_hWnd, png.c_str()));
  EXPECT_GT(std::filesystem::file_size(png), 100u);
  std::filesystem::remove(png);

  const COLORREF back = Pixel(kSave, 3, 3);  // inside the frame, away from picture and text
  EXPECT_EQ(back, GetSysColor(COLOR_BTNFACE));  // the default dialog background until a scheme is applied
  EXPECT_EQ(Pixel(kSave, 2 + 5, 9 + 5), RGB(0, 0, 255));  // the picture 2 pixels in, centred vertically
  EXPECT_EQ(Pixel(kSave, 2 + 1, 9 + 1), back);            // magenta is transparent
  bool textAfterPicture = false, textBeforeIt = false;
  for (int y = 5; y < 25; ++y) {
    for (int x = 20; x < 60; ++x) textAfterPicture = textAfterPicture || Pixel(kSave, x, y) != back;
    for (int x = 18; x < 20; ++x) textBeforeIt = textBeforeIt || Pixel(kSave, x, y) != back;
  }
  EXPECT_TRUE(textAfterPicture);
  EXPECT_FALSE(textBeforeIt);
  EXPECT_EQ(Pixel(kSave, 50, 0), GetSysColor(COLOR_BTNSHADOW));  // raised frame
}

TEST_F(PictureButtonTest, FrameIsLeftOutForAnUnframedButton) {
  Canvas framed(40, 20), unframed(40, 20);
  const RECT rect{0, 0, 40, 20};
  DrawButtonFrame(framed.dc(), rect, false, false, false, Item(kSave));
  ::SetWindowText(Item(kSave), "s_lC_TEST_SPARA:Spara");
  DrawButtonFrame(unframed.dc(), rect, false, false, false, Item(kSave));
  EXPECT_TRUE(framed.HasInk(rect));
  EXPECT_FALSE(unframed.HasInk(rect));
}

TEST_F(PictureButtonTest, SecondLineOfTheCaptionIsTheToolTip) {
  char buffer[1001] = "x";
  EXPECT_EQ(::SendMessage(Item(kSave), PWM_GET_TOOLTIP, 0, LPARAM(reinterpret_cast<intptr_t>(buffer))), 1);
  EXPECT_STREQ(buffer, "Sparar uppgifterna");
  EXPECT_EQ(::SendMessage(Item(kPrint), PWM_GET_TOOLTIP, 0, LPARAM(reinterpret_cast<intptr_t>(buffer))), 0);
  const std::string longTip = "Skriv ut\n" + std::string(1500, 't');
  ::SetWindowText(Item(kPrint), longTip.c_str());
  EXPECT_EQ(::SendMessage(Item(kPrint), PWM_GET_TOOLTIP, 0, LPARAM(reinterpret_cast<intptr_t>(buffer))), 1);
  EXPECT_EQ(std::string(buffer), std::string(1000, 't'));
  EXPECT_EQ(::SendMessage(Item(kPrint), PWM_VALIDATE, 0, 0), 2);
}

TEST_F(PictureButtonTest, FocusedButtonIsTheDefaultAndEnterClicksIt) {
  Focus(kButtonsPbuttonName);
  EXPECT_EQ(DefaultId(), IDOK);
  Focus(kSave);
  EXPECT_EQ(DefaultId(), kSave);
  EXPECT_EQ(dialog_.Count(PWM_SETFOCUS, kSave), 1);
  driver_.PressKey(VK_RETURN);
  EXPECT_EQ(dialog_.commands, std::vector<int>{kSave});
  Focus(kButtonsPbuttonName);
  EXPECT_EQ(DefaultId(), IDOK);  // given back when the focus leaves
  EXPECT_EQ(dialog_.Count(PWM_KILLFOCUS, kSave), 1);

  dialog_.Clear();
  ::SendMessage(Item(kPrint), WM_CHAR, '\r', 0);
  ::SendMessage(Item(kPrint), WM_CHAR, 'a', 0);
  EXPECT_EQ(dialog_.commands, std::vector<int>{kPrint});
}

TEST_F(PictureButtonTest, ClickGivesTheFocusBackWhenAsked) {
  save_.SetReturnFocus(true);
  Focus(kButtonsPbuttonName);
  driver_.ClickDialogItem(dialog_.m_hWnd, kSave);
  EXPECT_EQ(dialog_.commands, std::vector<int>{kSave});
  EXPECT_EQ(::GetFocus(), Item(kButtonsPbuttonName));

  Focus(kButtonsPbuttonName);
  driver_.ClickDialogItem(dialog_.m_hWnd, kPrint);  // without the flag the focus stays on the button
  EXPECT_EQ(::GetFocus(), Item(kPrint));
}

// Stands in for the grid window, which the button recognises by its run-time class name.
class CPGrid : public CWnd {
  DECLARE_DYNAMIC(CPGrid)
};
IMPLEMENT_DYNAMIC(CPGrid, CWnd)

TEST_F(PictureButtonTest, FocusInsideAGridGoesBackToTheGrid) {
  save_.SetReturnFocus(true);
  CPGrid grid;
  ASSERT_TRUE(grid.Create(WC_STATIC, "", WS_VISIBLE, RECT{200, 80, 300, 140}, &dialog_, 420));
  const HWND cellEditor = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 2, 2, 60, 16, grid.m_hWnd,
                                         HMENU(uintptr_t(1)), nullptr, nullptr);
  ::SetFocus(cellEditor);
  driver_.ClickDialogItem(dialog_.m_hWnd, kSave);
  EXPECT_EQ(dialog_.commands, std::vector<int>{kSave});
  EXPECT_EQ(::GetFocus(), grid.m_hWnd);
}

TEST_F(PictureButtonTest, ButtonThatGivesTheFocusBackIsMadeWithoutTabStop) {
  CPButton back, plain;
  back.SetReturnFocus(true);
  const RECT rect{200, 80, 260, 100};
  ASSERT_TRUE(back.Create(WC_BUTTON, "Tillbaka", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, rect, &dialog_, 410));
  ASSERT_TRUE(plain.Create(WC_BUTTON, "Vidare", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, rect, &dialog_, 411));
  EXPECT_EQ(back.GetStyle() & WS_TABSTOP, 0u);
  EXPECT_NE(plain.GetStyle() & WS_TABSTOP, 0u);
}

// A dialog whose command destroys the button that was clicked.
class CClosingDialog : public CButtonsDialog {
 public:
  using CButtonsDialog::CButtonsDialog;
  BOOL OnCmdMsg(UINT id, int code, void* extra) override {
    if (code == CN_COMMAND && id == UINT(kSave)) {
      ::DestroyWindow(::GetDlgItem(m_hWnd, kSave));
      return TRUE;
    }
    return CButtonsDialog::OnCmdMsg(id, code, extra);
  }
};

TEST(PictureButtonClick, CommandThatDestroysTheButtonEndsTheClickSafely) {
  CClosingDialog dialog{kButtonsPbuttonItems};
  CPButton save;
  save.SetReturnFocus(true);
  ::SetWindowPos(::GetDlgItem(dialog.m_hWnd, kSave), nullptr, 0, 0, 100, 30, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(save.AttachById(&dialog, kSave));
  ::SetFocus(::GetDlgItem(dialog.m_hWnd, kButtonsPbuttonName));
  CUiDriver driver;
  driver.ClickDialogItem(dialog.m_hWnd, kSave);
  EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, kSave), nullptr);
  EXPECT_EQ(save.m_hWnd, nullptr);
}

TEST_F(PictureButtonTest, HighlightKeepsThePressedLook) {
  EXPECT_FALSE(save_.SetHighlight(true));
  EXPECT_TRUE(save_.IsHighlighted());
  driver_.Pump();
  EXPECT_EQ(Pixel(kSave, 50, 1), GetSysColor(COLOR_BTNFACE));  // sunken
  EXPECT_EQ(Pixel(kSave, 3 + 4, 10 + 2), RGB(0, 0, 255));      // content one pixel right and down
  EXPECT_TRUE(save_.SetHighlight(false));
  driver_.Pump();
  EXPECT_EQ(Pixel(kSave, 50, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(PictureButtonTest, FlatButtonShowsItsFrameWhileTheMouseIsOverIt) {
  print_.SetFrameStyle(CPButton::kFrameFlat);
  CRect rect;
  ::GetWindowRect(Item(kPrint), &rect);
  QueueMouseInput(WM_MOUSEMOVE, POINT{rect.right + 30, rect.bottom + 30});
  driver_.Pump();
  ::InvalidateRect(Item(kPrint), nullptr, TRUE);
  driver_.Pump();
  const COLORREF away = Pixel(kPrint, 20, 0);
  QueueMouseInput(WM_MOUSEMOVE, POINT{rect.left + 5, rect.top + 5});
  driver_.Pump();
  EXPECT_EQ(Pixel(kPrint, 20, 0), RGB(192, 192, 192));
  QueueMouseInput(WM_MOUSEMOVE, POINT{rect.right + 30, rect.bottom + 30});
  driver_.Pump();
  EXPECT_EQ(Pixel(kPrint, 20, 0), away);
  EXPECT_NE(away, RGB(192, 192, 192));
}

// After a dialog closed under a hovered button the pointer's next move and press come together, elsewhere: the
// first button hears that the mouse left only after the second took the hover over, and that must not cost the
// second its click.
TEST_F(PictureButtonTest, AClickStraightFromOneHoveredButtonOntoAnotherIsNotLost) {
  CRect save, print;
  ::GetWindowRect(Item(kSave), &save);
  ::GetWindowRect(Item(kPrint), &print);
  QueueMouseInput(WM_MOUSEMOVE, save.CenterPoint());
  driver_.Pump();
  dialog_.Clear();
  QueueMouseInput(WM_MOUSEMOVE, print.CenterPoint());
  QueueMouseInput(WM_LBUTTONDOWN, print.CenterPoint(), false);
  QueueMouseInput(WM_LBUTTONUP, print.CenterPoint());
  driver_.Pump();
  EXPECT_EQ(dialog_.commands, std::vector<int>{kPrint});
  EXPECT_EQ(GetHoverTrackedWindow(), nullptr) << "the release inside the button ends its tracking";
}

class PictureButtonScrollTest : public PictureButtonTest {
 protected:
  void SetUp() override {
    PictureButtonTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = ScrollTargetProc;
    wc.lpszClassName = "ButtonsScrollTarget";
    RegisterClass(&wc);
    notes_ = CreateWindowEx(0, "ButtonsScrollTarget", "", WS_CHILD | WS_VISIBLE, 200, 5, 80, 60, dialog_.m_hWnd,
                            HMENU(uintptr_t(kNotes)), nullptr, nullptr);
    target_.Attach(notes_);
    scrolled.clear();
  }
  void TearDown() override {
    dialog_.SetScrollTarget(nullptr);
    target_.Detach();
  }

  HWND notes_ = nullptr;
  CWnd target_;
};

TEST_F(PictureButtonScrollTest, PagingKeysAndWheelScrollTheTarget) {
  dialog_.SetScrollTarget(&target_);
  Focus(kSave);
  const struct {
    UINT key;
    WORD command;
  } keys[] = {{VK_NEXT, SB_PAGEDOWN}, {VK_PRIOR, SB_PAGEUP}, {VK_END, SB_BOTTOM},
              {VK_HOME, SB_TOP},      {VK_DOWN, SB_LINEDOWN}, {VK_UP, SB_LINEUP}};
  for (const auto& k : keys) {
    scrolled.clear();
    driver_.PressKey(k.key);
    ASSERT_EQ(scrolled.size(), 1u) << k.key;
    EXPECT_EQ(scrolled[0].message, UINT(WM_VSCROLL));
    EXPECT_EQ(LOWORD(DWORD(scrolled[0].wParam)), k.command);
    EXPECT_EQ(::GetFocus(), Item(kSave));  // the arrows no longer move the focus
  }
  scrolled.clear();
  driver_.PressKey(VK_LEFT);
  EXPECT_TRUE(scrolled.empty());
  EXPECT_EQ(::SendMessage(Item(kSave), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), MAKELPARAM(10, 20)), 77);
  ASSERT_EQ(scrolled.size(), 1u);
  EXPECT_EQ(scrolled[0].wParam, WPARAM(MAKEWPARAM(0, WORD(-120))));
  EXPECT_EQ(scrolled[0].lParam, LPARAM(MAKELPARAM(10, 20)));
}

TEST_F(PictureButtonScrollTest, WithoutTargetTheKeysKeepTheirUsualEffect) {
  Focus(kSave);
  driver_.PressKey(VK_NEXT);
  EXPECT_EQ(::SendMessage(Item(kSave), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 0);
  EXPECT_TRUE(scrolled.empty());
  EXPECT_EQ(::SendMessage(Item(kSave), WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, 0);
  driver_.PressKey(VK_DOWN);  // the dialog manager moves the focus on
  EXPECT_NE(::GetFocus(), Item(kSave));
}

// The program's texts and application, with its profile in a scratch data folder.
constexpr StringResource kButtonsPbuttonAppStrings[] = {
    {4, "FJOLMAR.INI"}, {6, "KAXO Fjolmar"}, {57344, "Zelko Fjolmar"}};

class CButtonsAppSupport : public CAppSupport {
 public:
  UINT GetProfileNameId() override { return 4; }
  UINT GetProductNameId() override { return 6; }
  UINT GetAppTitleId() override { return 57344; }
  CString GetDataFolder() override { return "C:\\Data"; }
};

TEST(PictureButtonSetting, PostBMClickDecidesWhetherTheClickIsPostedOrRunAtOnce) {
  CScratchTree tree;
  AddStringTable(GetProgramModule(), kButtonsPbuttonAppStrings);
  CPApp app;
  CButtonsAppSupport support;
  support.Init();
  CButtonsDialog dialog{kButtonsPbuttonItems};
  CPButton print;
  ASSERT_TRUE(print.AttachById(&dialog, kPrint));
  const HWND button = ::GetDlgItem(dialog.m_hWnd, kPrint);
  CUiDriver driver;
  driver.Pump();

  for (int setting : {0, 1}) {
    SCOPED_TRACE(setting);
    app.WriteProfileInt("KAXO Fjolmar", "PostBMClick", setting);
    CPButton::ForgetSettings();
    dialog.Clear();
    EXPECT_EQ(::SendMessage(button, BM_CLICK, 0, 0), 1);
    EXPECT_EQ(dialog.commands.size(), setting == 0 ? 1u : 0u);
    driver.Pump();
    EXPECT_EQ(dialog.commands, std::vector<int>{kPrint});
  }
  CPButton::ForgetSettings();
  SetApplicationProfile(CApplicationProfile());
}

}  // namespace
