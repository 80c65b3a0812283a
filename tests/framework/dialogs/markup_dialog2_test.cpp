// Markup texts and areas inside a framework dialog: converted when it initialises, link buttons clicked with the
// mouse, header buttons among the dialog's tool tips.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "framework/dialogs/pdialog2.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/tooltip.h"
#include "tests/framework/markup/markup_fixture.h"
#include "tests/support/windowpicture.h"

namespace {

// Drives one dialog, built from a template of marked-up statics, an edit field and a push button,
// with simulated mouse and keyboard input. The dialog turns its markup into text windows, a
// collapsible area and link buttons while it initialises, so the buttons exist as soon as the
// fixture has created it. Tests reach a button through the id of its text and its index there.
// They then read the outcome from the area's state, the controls' positions, the recorded command
// messages or pictures of the window.
constexpr int kInfo = 600, kMarkupDialog2Area = 601, kMarkupDialog2Edit = 602, kMarkupDialog2Below = 603,
              kCommandText = 604, kLinkText = 605;
constexpr DWORD kMarkupDialog2Visible = WS_VISIBLE;

// The area spans y 30 to 80 in template units. The edit field at 45 lies inside it and must be
// hidden on collapse, while the button at 90 lies below it and must move up.
const DialogItemTemplate kMarkupItems[] = {
    {WC_STATIC, "#INFO V\xE4lj {b:noga}", kInfo, 5, 5, 200, 20, kMarkupDialog2Visible},
    {WC_STATIC, "#AREA Rubrik", kMarkupDialog2Area, 5, 30, 200, 50, kMarkupDialog2Visible},
    {WC_EDIT, "", kMarkupDialog2Edit, 20, 45, 80, 12, kMarkupDialog2Visible | WS_TABSTOP},
    {WC_BUTTON, "Under", kMarkupDialog2Below, 5, 90, 60, 14, kMarkupDialog2Visible | WS_TABSTOP},
    {WC_STATIC, "Tryck {B7:K\xF6r} nu", kCommandText, 5, 110, 200, 10, kMarkupDialog2Visible},
    {WC_STATIC, "L\xE4s {PL<https>exempel.se:exempel.se} och {cR:{b:R\xD6TT}}", kLinkText, 5, 125, 200, 10,
     kMarkupDialog2Visible},
};

class CMarkupDialog2 : public CPDialog2 {
 public:
  BOOL OnInitDialog() override {
    CPDialog2::OnInitDialog();
    CPDialogMarkup::ConvertMarkupControls(*this);
    return TRUE;
  }
  std::vector<std::pair<WPARAM, LPARAM>> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Records the command before passing it on, so the base class still handles it. The first
    // value is the id of the text and the second the number in its markup: a click on {B7:...} in
    // kCommandText gives the pair 604 and 7.
    if (message == PWM_TEXT_BUTTON_COMMAND) commands.emplace_back(wParam, lParam);
    return CPDialog2::WindowProc(message, wParam, lParam);
  }
};

class MarkupDialog2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    markuptest::ResetWindows();
    template_ = markuptest::MakeTemplate(kMarkupItems);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
  }
  // The dialog is a member and outlives this call, so its window is destroyed explicitly before
  // the window state is reset.
  void TearDown() override {
    dialog_.DestroyWindow();
    markuptest::ResetWindows();
  }
  // Two steps: the text's id and the piece's index give the button's control id, which gives its
  // handle. An area's header toggle has index 0.
  HWND LinkButton(int textId, int index) {
    return GetDlgItem(dialog_.m_hWnd, CPDialogMarkup::GetTextLinkedCtrl(dialog_, textId, index));
  }

  DialogTemplate template_;
  CMarkupDialog2 dialog_;
};

TEST_F(MarkupDialog2Test, TheDialogConvertsItsTextsAndAreasAndTheirButtonsWorkWithTheMouse) {
  ASSERT_NE(dynamic_cast<CPText*>(CWnd::FromHandlePermanent(GetDlgItem(dialog_.m_hWnd, kInfo))), nullptr);
  CPArea* area = CPDialogMarkup::GetArea(dialog_, kMarkupDialog2Area);
  ASSERT_NE(area, nullptr);
  // Called without a device context and with an empty rectangle, for the return value alone.
  EXPECT_EQ(dialog_.DrawAreaFrames(kMarkupDialog2Area, nullptr, RECT{}), 3);

  // Every button of the dialog, the area's header button included, is a tool of the tool-tip control.
  int buttons = 0;
  // The expected number is counted from the live child windows, so buttons made during the
  // conversion are included without a fixed figure here.
  for (HWND child = GetWindow(dialog_.m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassName(child, name, sizeof name);
    if (CString(name).CompareNoCase("Button") == 0 || CString(name).CompareNoCase("PTextButton") == 0) ++buttons;
  }
  EXPECT_EQ(dialog_.GetToolTip()->SendMessage(TTM_GETTOOLCOUNT), buttons);

  CUiDriver driver;
  const HWND header = LinkButton(kMarkupDialog2Area, 0);
  ASSERT_NE(header, nullptr);
  // Taken before the first click, so the second click can be checked to bring the button back to
  // exactly this position.
  const RECT below = markuptest::RectIn(dialog_.m_hWnd, kMarkupDialog2Below);
  driver.ClickWindow(header);
  EXPECT_FALSE(area->IsExpanded());
  EXPECT_LT(markuptest::RectIn(dialog_.m_hWnd, kMarkupDialog2Below).top, below.top);
  driver.ClickWindow(header);
  EXPECT_TRUE(area->IsExpanded());
  EXPECT_EQ(markuptest::RectIn(dialog_.m_hWnd, kMarkupDialog2Below).top, below.top);

  // Waiting messages are pumped before the count is read, so that a posted command has reached
  // WindowProc by then.
  driver.ClickWindow(LinkButton(kCommandText, 0));
  driver.Pump();
  ASSERT_EQ(dialog_.commands.size(), 1u);
  EXPECT_EQ(dialog_.commands[0], std::make_pair(WPARAM(kCommandText), LPARAM(7)));
}

TEST_F(MarkupDialog2Test, TextButtonsWorkFromTheKeyboard) {
  CUiDriver driver;
  CPArea* area = CPDialogMarkup::GetArea(dialog_, kMarkupDialog2Area);
  const HWND header = LinkButton(kMarkupDialog2Area, 0);
  SetFocus(header);
  // Alt+Up closes the area and Alt+Down opens it. Opening moves the focus to the edit field
  // inside, which is why the header needs the focus again before the space bar is tried.
  driver.PressKeyWith(VK_MENU, VK_UP);
  EXPECT_FALSE(area->IsExpanded());
  driver.PressKeyWith(VK_MENU, VK_DOWN);
  EXPECT_TRUE(area->IsExpanded());
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog_.m_hWnd, kMarkupDialog2Edit));
  SetFocus(header);
  driver.PressKey(VK_SPACE);
  EXPECT_FALSE(area->IsExpanded());
  SetFocus(LinkButton(kCommandText, 0));
  driver.PressKey(VK_RETURN);
  driver.Pump();
  EXPECT_EQ(dialog_.commands.size(), 1u);
  driver.PressKey(VK_TAB);
  EXPECT_NE(GetFocus(), LinkButton(kCommandText, 0));
}

// Counts the pixels of a control's client area that are near the colour.
int CountNear(const CWindowPicture& picture, HWND control, COLORREF colour, int tolerance = 90) {
  RECT client{};
  GetClientRect(control, &client);
  int count = 0;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) {
      const COLORREF c = picture.At(control, x, y);
      // The distance is the sum of the three channel differences. Against pure blue, (40, 40, 255)
      // is 80 away and counts at the default tolerance, while (60, 60, 255) is 120 away and does
      // not. Smoothed letter edges therefore count only while they are close to the full colour.
      if (std::abs(GetRValue(c) - GetRValue(colour)) + std::abs(GetGValue(c) - GetGValue(colour)) +
              std::abs(GetBValue(c) - GetBValue(colour)) < tolerance)
        ++count;
    }
  return count;
}

TEST_F(MarkupDialog2Test, SnapshotsShowTheInfoBoxLinksColoursAndTheAreaOpenAndClosed) {
  const HWND info = GetDlgItem(dialog_.m_hWnd, kInfo);
  const HWND edit = GetDlgItem(dialog_.m_hWnd, kMarkupDialog2Edit);
  const HWND link = LinkButton(kLinkText, 0);
  const HWND header = LinkButton(kMarkupDialog2Area, 0);
  ASSERT_NE(link, nullptr);
  ASSERT_NE(header, nullptr);
  RECT infoClient{};
  GetClientRect(info, &infoClient);
  {
    CWindowPicture open(dialog_.m_hWnd, "markup_chrome_open.png");
    ASSERT_TRUE(open.Written());
    // Sampled 4 pixels in from the bottom right corner, clear of the frame and of the short text
    // at the other end.
    EXPECT_EQ(open.At(info, infoClient.right - 4, infoClient.bottom - 4), RGB(255, 255, 224)) << "info box";
    EXPECT_TRUE(open.AnyDark(info)) << "info text";
    // The blue is looked for in the button's own area, because the button draws the clickable
    // piece. The red piece below is not clickable, so it is looked for in the text control.
    EXPECT_GT(CountNear(open, link, RGB(0, 0, 255)), 10) << "the link is drawn blue by its button";
    EXPECT_GT(CountNear(open, GetDlgItem(dialog_.m_hWnd, kLinkText), RGB(255, 0, 0)), 10) << "red bold text";
    EXPECT_TRUE(open.AnyDark(header)) << "the header's triangle and caption";
    EXPECT_TRUE(IsWindowVisible(edit));
  }
  // Both rectangles are taken while the area is open; the click below hides the field and moves
  // the button.
  const RECT editWas = markuptest::RectIn(dialog_.m_hWnd, kMarkupDialog2Edit);
  const RECT below = markuptest::RectIn(dialog_.m_hWnd, kMarkupDialog2Below);
  CUiDriver driver;
  driver.ClickWindow(header);
  ASSERT_FALSE(CPDialogMarkup::GetArea(dialog_, kMarkupDialog2Area)->IsExpanded());
  CWindowPicture closed(dialog_.m_hWnd, "markup_chrome_closed.png");
  EXPECT_FALSE(IsWindowVisible(edit));
  EXPECT_LT(markuptest::RectIn(dialog_.m_hWnd, kMarkupDialog2Below).top, below.top);
  // Where the field was, the dialog's background shows (unless the button below moved up into it).
  const COLORREF where = closed.At(nullptr, editWas.left + 3, editWas.top + 3);
  EXPECT_NE(where, RGB(255, 255, 255)) << "no white field left behind";
  EXPECT_TRUE(closed.AnyDark(header));
}

}  // namespace
