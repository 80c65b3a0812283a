// The dialog base with tab pages: a host makes its strip over the page area and shows its pages below the band,
// Alt+letter selects a page, Enter and Tab in a page move on through the page and out of it, a tab page never
// ends a dialog, tab titles and their mnemonics, the change notices that climb from a page to its host, and a
// snapshot of a host with its strip and a page.

#include "framework/shell/basedialog.h"

#include <gtest/gtest.h>

#include "framework/shell/appdrawresources.h"
#include "framework/shell/currentdialog.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/windowpicture.h"

namespace {

constexpr int kHostId = 7201, kGeneralId = 7211, kAmountsId = 7212;
// Control ids differ between the host and both pages, so a bare id from FocusId is enough to tell
// which control has the focus and in which window.
constexpr int kArea = 1200, kName = 1301, kCity = 1302, kAmount = 1311, kRounded = 1312;
constexpr DWORD kBasedialogStop = WS_VISIBLE | WS_TABSTOP;

// The static kArea only marks out the place for the pages. The buttons follow it in the template,
// which makes OK the next stop after the last control of a page.
const DialogItemTemplate kHostItems[] = {
    {WC_STATIC, "", kArea, 5, 5, 250, 110, WS_VISIBLE},
    {WC_BUTTON, "OK", IDOK, 150, 122, 50, 14, kBasedialogStop | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 205, 122, 50, 14, kBasedialogStop | BS_PUSHBUTTON},
};
const DialogItemTemplate kGeneralItems[] = {
    {WC_EDIT, "Fjolmar AB", kName, 10, 10, 120, 12, kBasedialogStop | WS_BORDER},
    {WC_EDIT, "", kCity, 10, 30, 120, 12, kBasedialogStop | WS_BORDER},
};
const DialogItemTemplate kAmountItems[] = {
    {WC_EDIT, "", kAmount, 10, 10, 80, 12, kBasedialogStop | WS_BORDER},
    {WC_BUTTON, "Avrunda", kRounded, 10, 30, 80, 10, kBasedialogStop | BS_AUTOCHECKBOX},
};
const DialogTemplate kHostTemplate{kHostId, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 260, 140, "Utskrift",
                                   "MS Sans Serif", 8, kHostItems};
// The page templates carry a caption and lack WS_VISIBLE on purpose for these tests: the host has
// to strip the caption and show the selected page itself.
const DialogTemplate kGeneralTemplate{kGeneralId, WS_CHILD | WS_CAPTION, 0, 0, 0, 200, 60, "", "MS Sans Serif", 8,
                                      kGeneralItems};
const DialogTemplate kAmountsTemplate{kAmountsId, WS_CHILD | WS_CAPTION, 0, 0, 0, 200, 60, "", "MS Sans Serif", 8,
                                      kAmountItems};
const CDialogTemplateRegistration kHostRegistration("Fjolmar2012", kHostTemplate);
const CDialogTemplateRegistration kGeneralRegistration("Fjolmar2012", kGeneralTemplate);
const CDialogTemplateRegistration kAmountsRegistration("Fjolmar2012", kAmountsTemplate);

// The pages are members of the host, so they are constructed before the constructor body hands out
// their addresses, and they live as long as the host does. The order of the AddPage calls gives
// the indexes: general is 0, amounts is 1.
class CHostDialog : public CBaseDialog {
 public:
  CHostDialog() : CBaseDialog(kHostId, nullptr) {
    general.SetTabTitle("&Allm\xE4nt");
    // Part 1 picks the second piece of the text, counted from zero, so the tab reads "&Belopp" and
    // answers to Alt+B.
    amounts.SetTabTitle("Allm\xE4nt;&Belopp", nullptr, TRUE, 1);
    AddPage(&general);
    AddPage(&amounts);
  }
  BOOL OnInitDialog() override {
    // The area control is named before the base class initialises, since the strip and the pages
    // are placed by its rectangle.
    SetPageAreaControl(kArea);
    return CBaseDialog::OnInitDialog();
  }
  CBaseDialog general{kGeneralId, nullptr};
  CBaseDialog amounts{kAmountsId, nullptr};
};

class BaseDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Called from TearDown as well, while the fixture's host object still exists, so its window is
  // destroyed before the object.
  static void Reset() {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  // The host is made the active window after creation, so that the keys pressed by the driver go
  // to it.
  void Open() {
    ASSERT_TRUE(host.CreateModeless());
    ::SetActiveWindow(host.m_hWnd);
  }
  CRect AreaRect() {
    CRect area;
    host.GetControlRect(kArea, &area);
    return area;
  }
  // Converts from screen to the parent's client coordinates. For a page or the strip the parent is
  // the host, so the result can be compared directly with AreaRect.
  static CRect ChildRect(CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    child.GetParent()->ScreenToClient(&rect);
    return rect;
  }
  static int FocusId() { return ::GetDlgCtrlID(::GetFocus()); }

  CHostDialog host;
  CUiDriver driver;
};

TEST_F(BaseDialogTest, TheHostMakesItsStripAndShowsThePagesBelowTheBand) {
  Open();
  CWnd* strip = host.GetDlgItem(kPageTabStripId);
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->IsWindowVisible());
  EXPECT_EQ(host.GetTabs().GetItemCount(), 2);
  EXPECT_FALSE(host.GetDlgItem(kArea)->IsWindowVisible()) << "the placeholder gives way to the pages";
  const CRect area = AreaRect();
  const int band = CBaseDialog::GetTabBandHeight();
  const CRect page = ChildRect(host.general);
  // The page starts one pixel under the band and ends one pixel below the area. With an area from
  // 10 to 100 and a band of 20, it would reach from 31 to 101.
  EXPECT_EQ(page, CRect(area.left, area.top + band + 1, area.right, area.bottom + 1));
  EXPECT_EQ(ChildRect(*strip).left, area.left - 1);
  EXPECT_EQ(ChildRect(*strip).top, area.top);
  EXPECT_TRUE(host.general.IsWindowVisible());
  EXPECT_FALSE(host.amounts.IsWindowVisible());
  EXPECT_EQ(host.general.GetStyle() & WS_CAPTION, 0u) << "a page has no caption of its own";
  // WS_EX_CONTROLPARENT is what lets the dialog manager step into the page's own controls when Tab
  // is pressed in the host.
  EXPECT_NE(host.general.GetExStyle() & WS_EX_CONTROLPARENT, 0u);
  EXPECT_EQ(GetCurrentDialog(), host.m_hWnd) << "the host registers itself after its pages";
}

TEST_F(BaseDialogTest, AltAndATabsLetterSelectsItsPageAlsoFromInsideAPage) {
  Open();
  driver.PressKeyWith(VK_MENU, 'B');
  EXPECT_EQ(host.GetCurrentPageIndex(), 1);
  EXPECT_EQ(host.GetTabs().GetCurSel(), 1);
  EXPECT_TRUE(host.amounts.IsWindowVisible());
  EXPECT_FALSE(host.general.IsWindowVisible());
  // Selecting a page also moves the focus to its first control, kAmount here and kName on the way
  // back.
  EXPECT_EQ(FocusId(), kAmount);
  EXPECT_EQ(ChildRect(host.amounts), ChildRect(host.general)) << "every page takes the same place";
  // The focus is moved out of the page to the host's OK button, so the second key press covers the
  // letter being typed outside a page.
  host.GotoControl(IDOK);
  driver.PressKeyWith(VK_MENU, 'A');
  EXPECT_EQ(host.GetCurrentPageIndex(), 0) << "from a control of the host";
  EXPECT_EQ(FocusId(), kName);
}

TEST_F(BaseDialogTest, EnterMovesThroughThePageAndLeavesItAfterTheLastControl) {
  Open();
  host.general.GotoControl(kName);
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(FocusId(), kCity);
  // The host has a default OK button, so this check shows that Enter was used for moving on and
  // did not press it.
  EXPECT_NE(::IsWindow(host.m_hWnd), FALSE);
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(FocusId(), IDOK) << "Enter on the last control became Tab and left the page";
  // The parent is checked too, which proves that the focus landed on the host's own button and not
  // on a control inside a page.
  EXPECT_EQ(::GetParent(::GetFocus()), host.m_hWnd);
}

TEST_F(BaseDialogTest, TabAndShiftTabCrossThePageBoundaries) {
  Open();
  host.general.GotoControl(kCity);
  driver.PressKey(VK_TAB);
  EXPECT_EQ(FocusId(), IDOK);
  driver.PressKeyWith(VK_SHIFT, VK_TAB);
  // Only the parent is checked, not which control got the focus; the test then places the focus on
  // kName itself before trying Tab within the page.
  EXPECT_EQ(::GetParent(::GetFocus()), host.general.m_hWnd) << "back into the page";
  host.general.GotoControl(kName);
  driver.PressKey(VK_TAB);
  EXPECT_EQ(FocusId(), kCity) << "within the page its own order";
}

TEST_F(BaseDialogTest, ATabPageNeverEndsTheDialogButEscapeInItCancelsTheHost) {
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  // Three attempts to end the dialog from inside a page: ending it directly, the OK command and a
  // close message. EndDialogChecked reports success although the dialog stays open.
  script.Then([&](HWND) {
    EXPECT_TRUE(host.general.EndDialogChecked(IDOK));
    host.general.SendMessage(WM_COMMAND, IDOK, 0);
    host.general.SendMessage(WM_CLOSE);
  });
  // The checks stand in a second step, so they look at the windows after the first step has
  // returned. Both windows must still exist there, even though the run as a whole ends with
  // IDCANCEL.
  script.Then([&](HWND) {
    EXPECT_TRUE(::IsWindow(host.m_hWnd)) << "neither OK nor ending the page closed anything";
    EXPECT_TRUE(::IsWindow(host.general.m_hWnd));
  });
  EXPECT_EQ(host.DoModal(), IDCANCEL) << "the page's close went on to the host";

  // Escape is tried on a fresh host, because the first one has already finished its modal run.
  CHostDialog second;
  CModalScript escape([](const std::string& problem) { ADD_FAILURE() << problem; });
  escape.Then([&](HWND) {
    second.general.GotoControl(kCity);
    driver.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(second.DoModal(), IDCANCEL);
}

TEST_F(BaseDialogTest, TabTitlesAndTheirMnemonics) {
  struct Case {
    const char* text;
    int part;
    const char* caption;
    char mnemonic;
  };
  // Part -1 keeps the whole text, semicolons included. The mnemonic is the letter after "&" in
  // upper case, so "s&ummor" gives 'U', and an "&" with nothing after it gives 0.
  const Case cases[] = {
      {"Allm\xE4nt;&Belopp", 1, "&Belopp", 'B'},
      {"&Allm\xE4nt;Belopp", -1, "&Allm\xE4nt;Belopp", 'A'},
      {"s&ummor", -1, "s&ummor", 'U'},
      {"Slut&", -1, "Slut&", 0},
      {"Ett;Tv\xE5", 5, "", 'X'},  // no piece there, no "&": the mnemonic stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CBaseDialog page(kGeneralId, nullptr);
    // Sets the mnemonic to 'X' beforehand, which makes the cases differ visibly: "Slut&" resets it
    // to 0, while the missing piece 5 leaves it as 'X'.
    page.SetTabTitle("&Xyz");
    page.SetTabTitle(c.text, nullptr, TRUE, c.part);
    EXPECT_EQ(page.GetTabText(), c.caption);
    EXPECT_EQ(page.GetMnemonic(), c.mnemonic);
  }
}

TEST_F(BaseDialogTest, ChangeNoticesClimbFromAPageToItsHost) {
  for (UINT notice : {PWM_PAGE_MODIFIED_A, PWM_PAGE_MODIFIED_B}) {
    SCOPED_TRACE(notice);
    // Each notice gets its own dialog, so a flag set by the first cannot make the second pass.
    CHostDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless());
    // The notice goes to the page that is not selected, so climbing to the host does not depend on
    // the page being shown. The sibling page must stay unmarked.
    dialog.amounts.SendMessage(notice, 7, 9);
    EXPECT_NE(dialog.amounts.GetChangeFlags() & kChangeFlagModified, 0);
    EXPECT_NE(dialog.GetChangeFlags() & kChangeFlagModified, 0);
    EXPECT_EQ(dialog.general.GetChangeFlags() & kChangeFlagModified, 0);
    dialog.DestroyWindow();
  }
}

TEST_F(BaseDialogTest, ADialogWithoutPagesMakesNoStrip) {
  // Uses the host's template with the plain base class and no AddPage call, so the same
  // placeholder that a host with pages hides stays visible here.
  CBaseDialog plain(kHostId, nullptr);
  ASSERT_TRUE(plain.CreateModeless());
  EXPECT_EQ(plain.GetDlgItem(kPageTabStripId), nullptr);
  EXPECT_EQ(plain.GetCurrentPageIndex(), -1);
  EXPECT_TRUE(plain.GetDlgItem(kArea)->IsWindowVisible());
  // The handle is saved before the window is destroyed, because the comparison afterwards needs
  // the old value.
  const HWND before = GetCurrentDialog();
  EXPECT_EQ(before, plain.m_hWnd);
  plain.DestroyWindow();
  EXPECT_NE(GetCurrentDialog(), before) << "the previous current dialog comes back";
}

TEST_F(BaseDialogTest, SnapshotShowsTheTabsTheSelectedTabAndThePage) {
  Open();
  host.SelectPage(0, TRUE);
  CPageTabControl& strip = host.GetTabs();
  const CWindowPicture picture(host.m_hWnd, "shell_tabhost.png");
  ASSERT_TRUE(picture.Written());
  for (int tab = 0; tab < 2; ++tab) {
    SCOPED_TRACE(tab);
    const CRect rect = strip.GetItem(tab)->m_rect;
    bool dark = false;
    // The scan keeps 3 pixels away from the top and the sides so that the card's edges are not
    // taken for text. One pixel with red below 100 is enough.
    for (int y = rect.top + 3; y < rect.bottom; ++y)
      for (int x = rect.left + 3; x < rect.right - 3; ++x)
        if (GetRValue(picture.At(strip.m_hWnd, x, y)) < 100) dark = true;
    EXPECT_TRUE(dark) << "the caption is drawn";
  }
  const COLORREF light = GetAppDrawResources().highlightColor;
  // Item rectangles are used as they are, since the picture is read in the strip's own
  // coordinates. The selected card has its light line at rect.top, the other one at rect.top + 2.
  const CRect selected = strip.GetItem(0)->m_rect, other = strip.GetItem(1)->m_rect;
  EXPECT_EQ(picture.At(strip.m_hWnd, selected.CenterPoint().x, selected.top), light) << "the selected card rises 2 px";
  EXPECT_NE(picture.At(strip.m_hWnd, other.CenterPoint().x, other.top), light);
  EXPECT_EQ(picture.At(strip.m_hWnd, other.CenterPoint().x, other.top + 2), light) << "the other card's top line";
  const HWND name = ::GetDlgItem(host.general.m_hWnd, kName);
  EXPECT_TRUE(picture.AnyDark(name)) << "the page's edit shows its text";
  // The point 2,2 lies inside the edit's border and before its text, so it shows the plain
  // background.
  EXPECT_EQ(picture.At(name, 2, 2), GetSysColor(COLOR_WINDOW));
}

}  // namespace
