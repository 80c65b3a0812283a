// The navigation bar: its state bits and the timers they run, the visibility rules with and without a page view,
// the show-on-hover check at the frame's edge on the test clock, the pin button, and the sizes in the profile.

#include "framework/shell/navigatebar.h"

#include <gtest/gtest.h>

#include "framework/shell/dialogview.h"
#include "framework/shell/navigatedlg.h"
#include "platform/base/clock.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/framework/shell/shelltestkit.h"

namespace {

using namespace shelltest;

// A page view without a page.
class CBarTestView : public CDialogView {
  // Gives the view the run-time class that RUNTIME_CLASS names in OpenPageView, through which the
  // document template creates the view itself.
  DECLARE_DYNCREATE(CBarTestView)
};
IMPLEMENT_DYNCREATE(CBarTestView, CDialogView)

// A navigator page of nothing but its tree.
constexpr UINT kBarNavigatorTemplate = 29237;
// The tree has the whole 140 by 300 page. Its id, IDC_NAVIGATE_TREE, is what the key test below
// uses to find the control and focus it.
constexpr DialogItemTemplate kBarNavigatorItems[] = {
    {"QORVI_PTREEWND", "", IDC_NAVIGATE_TREE, 0, 0, 140, 300, WS_VISIBLE | WS_TABSTOP},
};
constexpr DialogTemplate kBarNavigatorDialog{.id = int(kBarNavigatorTemplate), .style = WS_CHILD, .cx = 140,
                                             .cy = 300, .items = kBarNavigatorItems};
// Registered during static initialisation, so the template is there before a test builds a
// navigator that names it by number alone. The navigator page's tests register theirs under the
// same name as 29236, so the numbers must stay different.
const CDialogTemplateRegistration registerBarNavigator("Fjolmar2012", kBarNavigatorDialog);

class CBarTestNavigator : public CNavigateDlg {
 public:
  CBarTestNavigator() : CNavigateDlg(kBarNavigatorTemplate) {}
  int GetDefaultPageNumber() override { return 0; }
};

class NavigateBarTest : public ::testing::Test {
 protected:
  // Resources, screen size and profile name are set first, because InitInstance makes the main
  // window and the bar from them. The qualified call runs CApp's own InitInstance even where
  // CTestApp overrides it. A failed assertion here keeps the test body from running with a null
  // frame or bar.
  void SetUp() override {
    AddResources();
    SetScreenSize(1024, 768);
    app.m_pszProfileName = "C:\\FJOLMAR.INI";
    ASSERT_TRUE(app.CApp::InitInstance());
    frame = dynamic_cast<CTestMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    bar = GetNavigateBar();
    ASSERT_NE(bar, nullptr);
  }
  // Runs while the clock, the scratch tree and the application still exist, so messages left over
  // from destroying the windows are handled before the members go.
  void TearDown() override {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  // Opens an empty document in a child window, which puts the bar under the rules for a page view.
  // The messages are pumped before the check, so work posted by the opening is done when a test
  // goes on.
  void OpenPageView() {
    auto* pages = new CMultiDocTemplate(kPageTemplate, RUNTIME_CLASS(CDialogDoc), RUNTIME_CLASS(CPMDIChildWnd),
                                        RUNTIME_CLASS(CBarTestView));
    app.AddDocTemplate(pages);
    ASSERT_NE(pages->OpenDocumentFile(nullptr), nullptr);
    PumpWaitingMessages();
    ASSERT_NE(GetActiveDialogView(), nullptr);
  }
  // Moves the mouse to a point of the frame's client area.
  void MouseAt(int x, int y) {
    // SetCursorPos takes screen coordinates, hence the conversion. This only places the cursor;
    // the test then hands the bar a mouse message or lets a check run.
    POINT point{x, y};
    ClientToScreen(frame->m_hWnd, &point);
    SetCursorPos(point.x, point.y);
  }
  // The clock moves first, so that timers are already due when the messages are pumped. No real
  // time has to pass.
  void Tick(DWORD ms) {
    clock.Advance(ms);
    PumpWaitingMessages();
  }

  // Declared before the application, so it is built first and destroyed last: the application, the
  // frame and the bar run wholly on the test clock.
  CTickCountOverride clock;
  CScratchTree tree;
  CTestApp app;
  CTestMainFrame* frame = nullptr;
  CNavigateBar* bar = nullptr;
};

TEST_F(NavigateBarTest, StateBitsKeepTheirRulesAndRunTheirTimers) {
  struct Case {
    UINT before;
    bool set;
    UINT bits;
    UINT after;
    bool pinDown, showTimer, hideTimer;
  };
  // A pending show and a pending hide replace each other, and pinning drops both along with the
  // program's hiding. Hiding a pinned bar keeps the pinned bit but lifts the button, so the button
  // is down only when the bar is pinned and not hidden; the fifth row takes the hiding away and
  // the button is down again.
  const Case cases[] = {
      {0, true, kNavShowPending, kNavShowPending, false, true, false},
      {kNavShowPending, true, kNavHidePending, kNavHidePending, false, false, true},
      {kNavShowPending | kNavHidePending | kNavHiddenByProgram, true, kNavPinned, kNavPinned, true, false, false},
      {kNavPinned, true, kNavHiddenByProgram, kNavPinned | kNavHiddenByProgram, false, false, false},
      {kNavPinned | kNavHiddenByProgram, false, kNavHiddenByProgram, kNavPinned, true, false, false},
      {kNavPinned, false, kNavPinned, 0, false, false, false},
      {kNavShowPending, false, kNavShowPending, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << (c.set ? " + " : " - ") << c.bits);
    // All four bits are cleared so that no case inherits from the one before. The starting bits
    // then go through SetStateFlags too, and so obey the same rules.
    bar->ClearStateFlags(kNavShowPending | kNavHidePending | kNavPinned | kNavHiddenByProgram);
    bar->SetStateFlags(c.before);
    if (c.set)
      bar->SetStateFlags(c.bits);
    else
      bar->ClearStateFlags(c.bits);
    EXPECT_EQ(bar->GetState(), c.after);
    EXPECT_EQ(bar->IsPinDown(), c.pinDown);
    // Each timer follows its own pending bit: it starts when the bit is set and stops when the bit
    // is cleared or displaced.
    EXPECT_EQ(bar->IsTimerRunning(kNavShowTimer), c.showTimer);
    EXPECT_EQ(bar->IsTimerRunning(kNavHideTimer), c.hideTimer);
  }
}

TEST_F(NavigateBarTest, WithoutAPageViewTheBarShowsEvenUnpinned) {
  bar->UpdateVisibility();
  EXPECT_TRUE(bar->IsBarVisible());
  EXPECT_TRUE(bar->HasStateFlags(kNavHidePending));
  Tick(kNavCheckMs);  // without a page view every check starts the next one, and the bar stays
  EXPECT_TRUE(bar->IsTimerRunning(kNavHideTimer));
  EXPECT_TRUE(bar->IsBarVisible());
  frame->SetNavigateBarState(true);  // pinned: no check runs
  EXPECT_FALSE(bar->IsTimerRunning(kNavHideTimer));
  EXPECT_TRUE(bar->IsBarVisible());
}

TEST_F(NavigateBarTest, UnpinnedBarHidesBehindAPageViewAndShowsAtTheLeftEdge) {
  OpenPageView();
  // With no hide check pending and the clock standing still, the call to UpdateVisibility is what
  // has to hide the bar.
  bar->ClearStateFlags(kNavHidePending);
  bar->UpdateVisibility();
  ASSERT_FALSE(bar->IsBarVisible());
  bar->mouseMoveWatch = true;
  RECT client{};
  frame->GetClientRect(&client);
  // Three pixels inside the left edge, at half the frame's height.
  MouseAt(client.left + 3, client.bottom / 2);
  bar->OnMouseMessage(WM_MOUSEMOVE);
  EXPECT_TRUE(bar->IsTimerRunning(kNavShowTimer));
  EXPECT_FALSE(bar->IsBarVisible()) << "only the next check shows it";
  Tick(kNavCheckMs);
  EXPECT_TRUE(bar->IsBarVisible());
  EXPECT_TRUE(bar->HasStateFlags(kNavShowPending));
  // The show bit stays set while the bar is out, so its timer goes on checking. The next check
  // finds the mouse in the middle of the frame, hides the bar and ends both the bit and the timer.
  MouseAt(client.right / 2, client.bottom / 2);  // away, with the button up
  Tick(kNavCheckMs);
  EXPECT_FALSE(bar->IsBarVisible());
  EXPECT_FALSE(bar->HasStateFlags(kNavShowPending));
  EXPECT_FALSE(bar->IsTimerRunning(kNavShowTimer));
}

TEST_F(NavigateBarTest, PinnedBarStaysBesideAPageViewUntilTheProgramHidesIt) {
  OpenPageView();
  frame->SetNavigateBarState(true);
  EXPECT_TRUE(bar->IsBarVisible());
  bar->SetStateFlags(kNavHiddenByProgram);
  bar->UpdateVisibility();
  EXPECT_FALSE(bar->IsBarVisible());
  // The pin button while the program hides the bar pins it and ends the program's hiding.
  const RECT pin = bar->GetButtonRect(kNavHitPin);
  // The bar is pinned and hidden at this point. A plain toggle would unpin it, so the button must
  // look at the hiding first.
  bar->SendMessage(WM_NCLBUTTONUP, kNavHitPin, 0);
  EXPECT_EQ(bar->GetState() & (kNavPinned | kNavHiddenByProgram), kNavPinned);
  EXPECT_TRUE(bar->IsPinDown());
  // The band lies outside the client area, above it; its buttons answer their own hit codes there.
  RECT window{}, client{};
  bar->GetWindowRect(&window);
  bar->GetClientRect(&client);
  EXPECT_EQ(client.bottom, window.bottom - window.top - kNavCaptionBand);
  POINT origin{0, 0};
  bar->ClientToScreen(&origin);
  EXPECT_EQ(origin.y, window.top + kNavCaptionBand);
  // Takes a point relative to the bar's window, as GetButtonRect gives it, and adds the window's
  // corner because WM_NCHITTEST carries screen coordinates. The rectangle is captured by
  // reference, so it must be current when this is called.
  const auto hitAt = [&](int x, int y) {
    return bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
  };
  EXPECT_EQ(hitAt((pin.left + pin.right) / 2, (pin.top + pin.bottom) / 2), kNavHitPin);
  const RECT close = bar->GetButtonRect(kNavHitClose);
  EXPECT_EQ(close.right, window.right - window.left - 6);
  EXPECT_EQ(hitAt((close.left + close.right) / 2, (close.top + close.bottom) / 2), kNavHitClose);
  EXPECT_NE(hitAt(60, kNavCaptionBand + 10), kNavHitClose);
  // A floating bar has no band: its small frame has a caption of its own.
  bar->Float(POINT{300, 200});
  bar->GetWindowRect(&window);
  bar->GetClientRect(&client);
  EXPECT_EQ(client.bottom, window.bottom - window.top);
  const RECT band = bar->GetBandRect();
  EXPECT_TRUE(IsRectEmpty(&band));
  CString title;
  bar->GetParent()->GetWindowText(title);
  EXPECT_EQ(std::string(title.c_str()), "Navigering") << "the small frame's caption names the bar";
  bar->Dock(NavDock::kLeft);
  bar->GetWindowRect(&window);
  bar->GetClientRect(&client);
  EXPECT_EQ(client.bottom, window.bottom - window.top - kNavCaptionBand);
  // The close button's code closes the navigator, never the bar's window.
  bar->SendMessage(WM_NCLBUTTONUP, kNavHitClose, 0);
  EXPECT_TRUE(::IsWindow(bar->m_hWnd));
  EXPECT_FALSE(bar->IsPinned());
}

TEST_F(NavigateBarTest, AFloatTheFrameRefusesDocksAgainByThePostedDoubleClickAlone) {
  // The refusal does not make Float fail. The bar floats until the posted message is handled, so
  // the state has to be checked both before and after pumping.
  frame->allowFloating = FALSE;
  bar->Float(POINT{200, 200});
  EXPECT_TRUE(bar->IsFloating()) << "the float runs its course before the bar docks again";
  PumpWaitingMessages();
  EXPECT_FALSE(bar->IsFloating()) << "the posted double click docked it";
  EXPECT_TRUE(bar->IsPinned()) << "a docked bar is pinned";

  frame->allowFloating = TRUE;
  bar->Float(POINT{200, 200});
  PumpWaitingMessages();
  EXPECT_TRUE(bar->IsFloating());
  // The same message with both parameters zero must leave the bar floating, so the bar has to tell
  // its own posted double click from the user's.
  bar->SendMessage(WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_TRUE(bar->IsFloating()) << "a double click of the user's own does not dock the bar";
}

TEST_F(NavigateBarTest, SizesLoadFromTheProfileNoSmallerThanTheMinimum) {
  CString section;
  // The section is spelled out by hand, which holds LoadState and SaveState to the names already
  // stored in profiles. The stored width of 5 is raised to the minimum, while the height of 321
  // comes through unchanged.
  section.Format("Prov-PSCBar-%d", int(kNavigateBarId));
  app.WriteProfileInt(section, "sizeVertCX", 5);
  app.WriteProfileInt(section, "sizeFloatCY", 321);
  bar->LoadState("Prov");
  EXPECT_EQ(bar->sizeVert.cx, CNavigateBar::kMinSize.cx);
  EXPECT_EQ(bar->sizeFloat.cy, 321);
  bar->sizeHorz.cx = 222;
  bar->SaveState("Prov");
  EXPECT_EQ(int(app.GetProfileInt(section, "sizeHorzCX", 0)), 222);
}

TEST_F(NavigateBarTest, TheMainWindowsKeysReachItWhileTheNavigatorsTreeHasTheFocus) {
  const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'Q', ID_CALCULATOR}, {FVIRTKEY, VK_F8, ID_RECALC},
                        {FVIRTKEY, VK_TAB, ID_FILE_NEW}};
  // The count must match the entries in the array above.
  HACCEL table = CreateAcceleratorTable(keys, 3);
  frame->m_hAccelTable = table;
  auto page = std::make_unique<CBarTestNavigator>();
  // The plain pointer is taken before the page is moved into AddNavigatePage, since the local
  // unique_ptr is empty afterwards.
  CBarTestNavigator* navigator = page.get();
  ASSERT_TRUE(AddNavigatePage(7, std::move(page), kBarNavigatorTemplate, -1, "Prov"));
  ASSERT_TRUE(ShowNavigatePage(7, false, -1));
  frame->SetNavigateBarState(true);
  CWnd* tree = navigator->GetDlgItem(IDC_NAVIGATE_TREE);
  ASSERT_NE(tree, nullptr);
  tree->SetFocus();
  ASSERT_EQ(GetFocus(), tree->m_hWnd);
  // The command log may hold entries from the set-up, and the comparison below is with the whole
  // list.
  Commands().clear();
  CUiDriver user;
  user.PressKeyWith(VK_CONTROL, 'Q');
  user.PressKey(VK_F8);
  user.PressKey(VK_TAB);  // a plain key stays with the pane, though the table has it for the pages
  EXPECT_EQ(Commands(), (std::vector<UINT>{ID_CALCULATOR, ID_RECALC}));
  // The frame lets go of the table before it is destroyed, so that messages handled during
  // TearDown meet no dead handle.
  frame->m_hAccelTable = nullptr;
  DestroyAcceleratorTable(table);
}

}  // namespace
