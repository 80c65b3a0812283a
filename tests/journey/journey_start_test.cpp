// The journey's first stage: the program starts, shows its main window, menus and pages, opens a closing named
// on its command line, and the start guide makes a new company's closing from an SIE file.

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/journey/journey_steps.h"
#include "tests/support/pdftools.h"

namespace journey {
namespace {

// The start of a start guide's journal's name, as the program writes it.
constexpr char kGuideJournal[] = "~PBGUIDE~";

POINT MaximiseButton(const Area& main) { return POINT{main.right - 32, main.top + 12}; }
POINT MinimiseButton(const Area& main) { return POINT{main.right - 48, main.top + 12}; }
// "Zelko Kaxo support", the second of the two link rows that "Startsida" shows below it while the start page is open.
POINT SupportLink(const Area& main) { return POINT{main.left + 80, main.top + kBars + 159}; }

// The white panel of "Min sida" (its offline page) lies at the top left of the page area: nearly all white where
// it shows, nearly none where the start page shows.
constexpr int kMinSidaShows = 10000;
constexpr int kMinSidaGone = 2000;
int MinSidaWhite(const Pixels& screen, const Area& main) {
  return CountIn(screen, Area{main.left + 220, main.top + kBars + 60, main.left + 440, main.top + kBars + 140}, 0xFFFFFF);
}

// A start without a closing to open greets the user with the welcome dialog over the main window. With a
// signature typed, "Öppna ..." leads to the open dialog, which a first run finds without companies; Escape leaves
// the program without a closing.
void TheWelcomeDialogLeadsToTheOpenDialog(CJourney& journey) {
  const Window welcome = journey.WaitForOtherWindow(kWelcomeTitle);
  ASSERT_NE(welcome, Window(0)) << "no welcome dialog at the start";
  ASSERT_TRUE(journey.KeyboardIn(welcome)) << "the welcome dialog did not take the keyboard";
  const Area dialog = journey.AreaOf(welcome);
  // The heading "Välkommen till Zelko Fjolmar!" in large dark letters at the dialog's top.
  const Area heading{dialog.left + 10, dialog.top + 30, dialog.left + 400, dialog.top + 60};
  Pixels screen = journey.Screen("journey_00_welcome.png",
                                 [&](const Pixels& shot) { return TextDrawnIn(shot, heading, 1500); });
  EXPECT_TRUE(TextDrawnIn(screen, heading, 1500)) << "the welcome dialog's heading is not drawn";
  EXPECT_GE(dialog.Width(), 400);
  journey.User().Click(dialog.left + 121, dialog.top + 256);  // the signature
  journey.User().Type("Eva");
  journey.User().Click(dialog.left + 95, dialog.top + 158);  // "Öppna ..."
  const Window open = journey.WaitForOtherWindow(kOpenTitle);
  ASSERT_NE(open, Window(0)) << "\"Öppna ...\" showed no open dialog";
  ASSERT_TRUE(journey.KeyboardIn(open)) << "the open dialog did not take the keyboard";
  EXPECT_TRUE(journey.User().ViewableWindows(kWelcomeTitle).empty()) << "the welcome dialog stayed";
  const Area openArea = journey.AreaOf(open);
  const Area dataLine{openArea.left + 10, openArea.top + 28, openArea.left + 200, openArea.top + 42};
  // The empty closing list is a large white field: the dialog is drawn whole, not over the welcome's remains.
  const auto drawn = [&](const Pixels& shot) {
    return TextDrawnIn(shot, dataLine, 100) && CountIn(shot, openArea, 0xFFFFFF) > 20000;
  };
  screen = journey.Screen("journey_00_open_dialog.png", drawn);
  EXPECT_TRUE(drawn(screen)) << "the open dialog is not drawn";
  journey.User().Press(XK_Escape);
  journey.Screen("journey_00_open_dialog_closed.png",
                 [&](const Pixels&) { return journey.User().ViewableWindows(kOpenTitle).empty(); });
  EXPECT_TRUE(journey.User().ViewableWindows(kOpenTitle).empty()) << "Escape did not close the open dialog";
}

// The main window comes on the screen and is drawn: its caption, the navigation pane and the page beside it.
void MainWindowAppears(CJourney& journey) {
  const Pixels screen = journey.Screen("journey_01_main_window.png", [&](const Pixels& shot) {
    const Area main = journey.MainArea();
    return CountIn(shot, main, kNavigationPane) > 2000 && DrawnThroughout(shot, main) &&
           MinSidaWhite(shot, main) > kMinSidaShows && MinSidaCornerWhite(shot, main) == 2500;
  });
  const Area main = journey.MainArea();
  EXPECT_GE(main.Width(), 800);
  EXPECT_GE(main.Height(), 550);
  EXPECT_GT(CountIn(screen, main, kNavigationPane), 2000) << "the navigation pane is not drawn";
  EXPECT_TRUE(DrawnThroughout(screen, main)) << "parts of the main window are not drawn";
  // "Min sida" fills its page area, right to the corner above the status bar.
  EXPECT_GT(MinSidaWhite(screen, main), kMinSidaShows);
  EXPECT_EQ(MinSidaCornerWhite(screen, main), 2500) << "\"Min sida\" does not fill its page area";
}

// The start page's greeting, "Välkommen till Zelko Fjolmar!", is drawn in dark letters at the top of its page.
bool StartPageShows(const Pixels& screen, const Area& main) {
  return DarkIn(screen, Area{main.left + 212, main.top + kBars + 85, main.left + 600, main.top + kBars + 115}) > 300;
}

// Going to the start page and back shows each page alone, however the user moves between them.
void PagesShowOneAtATime(CJourney& journey) {
  const Area main = journey.MainArea();
  const POINT startRow = NavigationRow(main, 1), myPageRow = NavigationRow(main, 0);
  journey.User().Click(startRow.x, startRow.y);
  Pixels screen = journey.Screen("journey_02_start_page.png",
                                 [&](const Pixels& shot) {
    return MinSidaWhite(shot, main) < kMinSidaGone && StartPageShows(shot, main);
  });
  EXPECT_LT(MinSidaWhite(screen, main), kMinSidaGone) << "\"Min sida\" shows through the start page";
  EXPECT_TRUE(StartPageShows(screen, main)) << "the start page is not drawn";
  // The link heading "Start" stands on the page's background: the corner of its button has the colour of the
  // empty page beside it.
  EXPECT_EQ(screen.At(main.left + 309, main.top + kBars + 315), screen.At(main.left + 900, main.top + kBars + 315))
      << "the link heading stands on another colour than its page";
  journey.User().Click(myPageRow.x, myPageRow.y);
  screen = journey.Screen("journey_03_min_sida_again.png",
                          [&](const Pixels& shot) { return MinSidaWhite(shot, main) > kMinSidaShows; });
  EXPECT_GT(MinSidaWhite(screen, main), kMinSidaShows) << "\"Min sida\" did not come back";
  journey.User().Press(XK_F6, {XK_Control_L});
  screen = journey.Screen("journey_04_ctrl_f6.png",
                          [&](const Pixels& shot) {
    return MinSidaWhite(shot, main) < kMinSidaGone && StartPageShows(shot, main);
  });
  EXPECT_LT(MinSidaWhite(screen, main), kMinSidaGone) << "Ctrl+F6 left a mix of both pages";
  EXPECT_TRUE(StartPageShows(screen, main)) << "Ctrl+F6 did not show the start page";
}

// A first start on a 1024 by 768 screen is maximised; a double-click on the caption restores the window, a drag
// of its corner sizes it, and the maximise button maximises it again, each time drawn anew.
void TheWindowMaximisesRestoresAndSizes(CJourney& journey) {
  const Area screenArea{0, 0, kScreenWidth, kScreenHeight};
  ASSERT_TRUE(Near(journey.MainArea(), screenArea)) << "the first start is not maximised";
  POINT caption = CaptionPoint(journey.MainArea());
  journey.User().DoubleClick(caption.x, caption.y);
  Pixels screen = journey.Screen("journey_05_restored.png", [&](const Pixels& shot) {
    return !Near(journey.MainArea(), screenArea) && ScreenCornerIsBare(shot);
  });
  EXPECT_TRUE(ScreenCornerIsBare(screen)) << "the restored window is not drawn at its size";
  const Area restored = journey.MainArea();
  ASSERT_FALSE(Near(restored, screenArea)) << "a double-click on the caption did not restore the window";
  journey.User().Drag(restored.right - 2, restored.bottom - 2, restored.right - 102, restored.bottom - 62);
  const Area expected{restored.left, restored.top, restored.right - 100, restored.bottom - 60};
  screen = journey.Screen("journey_06_sized.png", [&](const Pixels& shot) {
    return Near(journey.MainArea(), expected) && CountIn(shot, expected, kNavigationPane) > 2000 &&
           shot.At(expected.right - 1, expected.bottom - 1) != shot.At(expected.right + 1, expected.bottom + 1);
  });
  EXPECT_TRUE(Near(journey.MainArea(), expected)) << "dragging the corner did not size the window";
  EXPECT_GT(CountIn(screen, expected, kNavigationPane), 2000) << "the sized window is not drawn";
  const POINT maximise = MaximiseButton(journey.MainArea());
  journey.User().Click(maximise.x, maximise.y);
  screen = journey.Screen("journey_07_maximised.png", [&](const Pixels& shot) {
    return Near(journey.MainArea(), screenArea) && DrawnThroughout(shot, screenArea);
  });
  EXPECT_TRUE(DrawnThroughout(screen, screenArea)) << "the maximised window is not drawn over the screen";
  EXPECT_TRUE(Near(journey.MainArea(), screenArea)) << "the maximise button did not maximise";
}

// "Zelko Kaxo support" in the navigation tree, on a desktop with no program for web pages, says why nothing opens;
// Enter closes the message and the start page stays.
void SupportLinkSaysWhyNothingOpens(CJourney& journey) {
  const Area main = journey.MainArea();
  const POINT support = SupportLink(main);
  journey.User().Click(support.x, support.y);
  const Window box = journey.WaitForOtherWindow(kMainTitle);
  ASSERT_NE(box, Window(0)) << "clicking \"Zelko Kaxo support\" showed nothing";
  const Area boxArea = journey.AreaOf(box);
  const Pixels screen = journey.Screen("journey_08_support_message.png", [&](const Pixels& shot) {
    return CountIn(shot, boxArea, 0x000000) > 20 && StartPageShows(shot, main);
  });
  EXPECT_GT(CountIn(screen, boxArea, 0x000000), 20) << "the message's text is not drawn";
  EXPECT_GT(boxArea.right - boxArea.left, 300) << "the message box is too narrow for its two lines";
  journey.User().Press(XK_Return);
  journey.Screen("journey_09_support_message_closed.png", [&](const Pixels& shot) {
    return journey.User().ViewableWindows(kMainTitle).size() == 1 && StartPageShows(shot, main);
  });
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "the message did not close";
}

// The minimise button takes the window off the screen (a display without a window manager has no taskbar to keep
// it on); starting the program again, and answering that no second one is wanted, brings it back maximised.
void MinimisedWindowComesBackWithASecondStart(CJourney& journey) {
  const Area screenArea{0, 0, kScreenWidth, kScreenHeight};
  const POINT minimise = MinimiseButton(journey.MainArea());
  journey.User().Click(minimise.x, minimise.y);
  Pixels screen = journey.Screen("journey_10_minimised.png", [&](const Pixels& shot) {
    return !journey.MainShows() && CountIn(shot, screenArea, 0x000000) == kScreenWidth * kScreenHeight;
  });
  ASSERT_FALSE(journey.MainShows()) << "the minimise button left the window on the screen";
  EXPECT_EQ(CountIn(screen, screenArea, 0x000000), kScreenWidth * kScreenHeight);
  CChild second({FJOLMAR_PROGRAM}, journey.Environment(), CChild::Errors::kRead);
  const Window question = journey.WaitForOtherWindow(kMainTitle);
  ASSERT_NE(question, Window(0)) << "the second start asked nothing";
  journey.Screen("journey_11_second_start_question.png", [&](const Pixels& shot) {
    return CountIn(shot, screenArea, 0x000000) < kScreenWidth * kScreenHeight - 10000;
  });
  journey.User().Press(XK_Escape);  // "Nej": no second program
  EXPECT_TRUE(second.Wait(kProgramPatience).has_value()) << "the second start did not end";
  screen = journey.Screen("journey_12_back_from_minimised.png", [&](const Pixels& shot) {
    return journey.MainShows() && Near(journey.MainArea(), screenArea) && DrawnThroughout(shot, screenArea) &&
           StartPageShows(shot, screenArea);
  });
  EXPECT_TRUE(journey.MainShows()) << "the second start did not bring the window back";
  EXPECT_TRUE(Near(journey.MainArea(), screenArea)) << "the window did not come back maximised";
  EXPECT_TRUE(DrawnThroughout(screen, screenArea)) << "the window came back undrawn";
}
POINT NavigationPin(const Area& main) { return POINT{main.left + 16, main.top + kBars + 34}; }
Area NavigationArea(const Area& main) { return Area{main.left + 4, main.top + kBars + 180, main.left + 60, main.bottom - 60}; }
constexpr int kNavigationShows = 20000;

// The tree's first entry, "Min sida", is drawn in dark letters at the top of the pane.
bool NavigationTreeDrawn(const Pixels& screen, const Area& main) {
  return DarkIn(screen, Area{main.left + 4, main.top + kBars + 58, main.left + 64, main.top + kBars + 74}) > 30;
}

// Closing the navigation pane gives its place to the page; the mouse at the window's left edge brings it back,
// drawn throughout (not the page's old pixels under it), and its pin keeps it there when the mouse leaves.
void TheClosedNavigationPaneComesBack(CJourney& journey) {
  const Area main = journey.MainArea();
  const POINT close = NavigationClose(main);
  journey.User().Click(close.x, close.y);
  journey.User().MoveTo(main.left + 500, main.top + 400);
  Pixels screen = journey.Screen("journey_13_navigation_closed.png", [&](const Pixels& shot) {
    return CountIn(shot, NavigationArea(main), kNavigationPane) == 0;
  });
  EXPECT_EQ(CountIn(screen, NavigationArea(main), kNavigationPane), 0) << "the closed pane still shows";
  journey.User().MoveTo(main.left + 2, main.top + 300);
  screen = journey.Screen("journey_14_navigation_slides_in.png", [&](const Pixels& shot) {
    return CountIn(shot, NavigationArea(main), kNavigationPane) > kNavigationShows && NavigationTreeDrawn(shot, main) &&
           StartPageShows(shot, main);
  });
  EXPECT_GT(CountIn(screen, NavigationArea(main), kNavigationPane), kNavigationShows)
      << "the pane did not come back at the left edge";
  EXPECT_TRUE(NavigationTreeDrawn(screen, main)) << "the pane came back without its tree drawn";
  EXPECT_TRUE(StartPageShows(screen, main)) << "the page beside the pane is not drawn";
  const POINT pin = NavigationPin(main);
  // The pin stands upright once it holds the pane: its needle runs down below its head, where the lying pin
  // shows nothing.
  const Area needle{pin.x - 2, pin.y + 2, pin.x + 2, pin.y + 6};
  EXPECT_EQ(DarkIn(screen, needle), 0) << "the pin stood upright before it was clicked";
  ClickAtRest(journey, pin);
  screen = journey.Screen("journey_15_navigation_pin_upright.png",
                          [&](const Pixels& shot) { return DarkIn(shot, needle) >= 3; });
  EXPECT_GE(DarkIn(screen, needle), 3) << "the pin did not stand up";
  journey.User().MoveTo(main.left + 600, main.top + 400);
  journey.Settle();
  screen = journey.Screen("journey_15_navigation_pinned.png", [&](const Pixels& shot) {
    return CountIn(shot, NavigationArea(main), kNavigationPane) > kNavigationShows;
  });
  EXPECT_GT(CountIn(screen, NavigationArea(main), kNavigationPane), kNavigationShows) << "the pinned pane hid";
}

// The menu bar's items on the row below the caption, while a maximised page lends the bar its system menu first.
struct TopMenu {
  const char* png;
  int x;
};
const TopMenu kTopMenus[] = {{"journey_16_menu_arkiv.png", kArkiv},     {"journey_17_menu_arbeta_med.png", 90},
                             {"journey_18_menu_kommando.png", 158},     {"journey_19_menu_fonster.png", 216},
                             {"journey_20_menu_hjalp.png", kHjalp}};

// How many pixels of the area, outside the window's area, differ between two screens.
int ChangedOutside(const Pixels& before, const Pixels& after, const Area& area, const Area& window) {
  int changed = 0;
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, before.height); ++y)
    for (int x = std::max(area.left, 0); x < std::min(area.right, before.width); ++x) {
      const bool inWindow = x >= window.left && x < window.right && y >= window.top && y < window.bottom;
      changed += !inWindow && before.At(x, y) != after.At(x, y);
    }
  return changed;
}

// Every menu of the bar drops down at a click on its name and goes again with Escape, leaving the screen as it was.
void EveryTopMenuOpensAndCloses(CJourney& journey) {
  const Area main = journey.MainArea();
  int closedStep = 21;
  for (const TopMenu& menu : kTopMenus) {
    const Pixels before = OpenTopMenu(journey, menu.x, menu.png);
    journey.User().Press(XK_Escape);
    const std::string png = "journey_" + std::to_string(closedStep++) + "_menu_closed.png";
    const Pixels closed = journey.Screen(png.c_str(), [&](const Pixels& shot) {
      return ChangedIn(before, shot, BelowBarItem(main, menu.x)) < 20;
    });
    EXPECT_LT(ChangedIn(before, closed, BelowBarItem(main, menu.x)), 20) << menu.png << ": the menu stayed";
  }
  // Closed with Escape and clicked again at once, the last menu drops down again.
  const TopMenu& last = kTopMenus[std::size(kTopMenus) - 1];
  const Pixels before = journey.User().Screenshot();
  journey.User().Click(main.left + last.x, main.top + kMenuBarRow);
  journey.User().Press(XK_Escape);
  journey.User().Click(main.left + last.x, main.top + kMenuBarRow);
  const Pixels again = journey.Screen("journey_25_menu_hjalp_again.png", [&](const Pixels& shot) {
    return ChangedIn(before, shot, BelowBarItem(main, last.x)) > kMenuShows;
  });
  EXPECT_GT(ChangedIn(before, again, BelowBarItem(main, last.x)), kMenuShows) << "the menu did not open again";
  journey.User().Press(XK_Escape);
  const Pixels closed = journey.Screen("journey_25_menu_hjalp_again_closed.png", [&](const Pixels& shot) {
    return ChangedIn(before, shot, BelowBarItem(main, last.x)) < 20;
  });
  EXPECT_LT(ChangedIn(before, closed, BelowBarItem(main, last.x)), 20) << "the menu opened again stayed";
}

// The About box from "Hjälp", the settings and the backup from "Arkiv": each opens over the main window from its
// menu item, chosen with the keys, is drawn, and goes again with Escape.
void TheAboutBoxSettingsAndBackupOpenFromTheMenus(CJourney& journey) {
  struct DialogStep {
    int menuX;
    std::vector<KeySym> keys;  // from the opened menu to the item
    const char* title;        // Latin-1
    const char* png;
    // Opening and the backup close the pages (the backup before and after it archives the data folder), so only
    // the other dialogs leave the window as it was.
    bool pageStays = true;
  };
  const DialogStep steps[] = {
      {kArkiv, {XK_p}, "Programinställningar", "journey_26_settings.png"},
      {kHjalp, {XK_o}, "Om Zelko Fjolmar", "journey_27_about_box.png"},
      // "Öppna fjolmar...", the second item.
      {kArkiv, {XK_Down, XK_Down, XK_Return}, kOpenTitle, "journey_28_open.png", false},
      // "Säkerhetskopiering" is the fourth item from the end; Enter opens it, "S" chooses "Säkerhetskopiera...".
      // Last with opening: the window goes on changing after the dialog closed.
      {kArkiv, {XK_Up, XK_Up, XK_Up, XK_Up, XK_Return, XK_s}, "Säkerhetskopiering", "journey_29_backup.png", false},
  };
  for (const DialogStep& step : steps) {
    const std::string png = step.png;
    const Pixels before = OpenTopMenu(journey, step.menuX, (png.substr(0, png.size() - 4) + "_menu.png").c_str());
    PressEachSeen(journey, step.keys);
    const Window dialog = journey.WaitForOtherWindow(step.title);
    ASSERT_NE(dialog, Window(0)) << step.title << " did not open";
    const Area area = journey.AreaOf(dialog);
    // Beside the dialog the page shows again where the menu was: the menu went before the dialog came.
    const Area dropped = BelowBarItem(journey.MainArea(), step.menuX);
    const Area underMenu{dropped.left, dropped.top + 30, dropped.right, dropped.bottom};
    const auto menuGone = [&](const Pixels& shot) { return ChangedOutside(before, shot, underMenu, area) < 20; };
    const Pixels screen = journey.Screen(step.png, [&](const Pixels& shot) { return DarkIn(shot, area) > 200 && menuGone(shot); });
    EXPECT_GT(DarkIn(screen, area), 200) << step.title << " is not drawn";
    EXPECT_TRUE(menuGone(screen)) << step.title << ": the menu still shows beside the dialog";
    if (std::string(step.png) == "journey_27_about_box.png") {
      // The banner names the program in white letters on its blue band.
      int white = 0;
      for (int y = area.top + 50; y < area.top + 95; ++y)
        for (int x = area.left + 120; x < area.left + 420; ++x)
          white += (screen.At(x, y) & 0xF0F0F0) == 0xF0F0F0;
      EXPECT_GT(white, 100) << "the About box's banner is empty";
    }
    journey.User().Press(XK_Escape);
    const auto deadline = xtest::Clock::now() + kProgramPatience;
    while (!journey.User().ViewableWindows(step.title).empty() && xtest::Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(journey.User().ViewableWindows(step.title).empty()) << step.title << " did not close";
    // The page comes back as it was before the menu dropped down (the menu bar's row and the tool bar left out).
    if (!step.pageStays) continue;
    const Area page{dropped.left, dropped.top + 30, dropped.right + 500, dropped.bottom + 300};
    const Pixels closed = journey.Screen((png.substr(0, png.size() - 4) + "_closed.png").c_str(),
                                         [&](const Pixels& shot) { return ChangedIn(before, shot, page) < 20; });
    EXPECT_LT(ChangedIn(before, closed, page), 20) << step.title << ": the page did not come back";
  }
}

// The value help, which has no menu item, opens on Ctrl+Alt+I over the main window, is drawn, and goes with
// Escape, leaving the page as it was.
void TheValueHelpOpensOnItsKeys(CJourney& journey) {
  const char* title = "Bilagev\xe4rdeshj\xe4lp";  // Latin-1
  const Pixels before = journey.User().Screenshot();
  journey.User().Press(XK_i, {XK_Control_L, XK_Alt_L});
  const Window dialog = journey.WaitForOtherWindow(title);
  ASSERT_NE(dialog, Window(0)) << "the value help did not open";
  const Area area = journey.AreaOf(dialog);
  // A small dialog: its caption, two labels, two edits and two buttons.
  const Pixels screen =
      journey.Screen("journey_30_value_help.png", [&](const Pixels& shot) { return DarkIn(shot, area) > 100; });
  EXPECT_GT(DarkIn(screen, area), 100) << "the value help is not drawn";
  journey.User().Press(XK_Escape);
  const Pixels closed = journey.Screen("journey_30_value_help_closed.png",
                                       [&](const Pixels& shot) { return ChangedIn(before, shot, area) < 20; });
  EXPECT_LT(ChangedIn(before, closed, area), 20) << "the value help did not close";
}

// The settings file of a first run: the home folder had no ~/.local/share before the program started.
std::string SettingsOfTheRun(const CJourney& journey) {
  std::ifstream file(journey.Home() + "/.local/share/KAXO/KAXO Fjolmar/FJOLMAR.INI");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The display server ends under the program: it says so in Swedish, writes its settings and ends cleanly.
void LosingTheDisplayEndsTheProgramInOrder(CJourney& journey) {
  journey.EndServer();
  const std::string said = xtest::ReadAll(journey.Program().Output(), kProgramPatience);
  EXPECT_EQ(journey.Program().Wait(kProgramPatience), std::optional<int>(0)) << said;
  EXPECT_NE(said.find(Cp1252ToUtf8("Förbindelsen med skärmen bröts. Programmet avslutas.")), std::string::npos)
      << said;
  const std::string settings = SettingsOfTheRun(journey);
  EXPECT_NE(settings.find("ColorScheme="), std::string::npos) << "the settings were not written:\n" << settings;
  EXPECT_EQ(settings.find(",640,480"), std::string::npos) << "a 640 by 480 window was written:\n" << settings;
}

// "Nytt fjolmar..." from "Arkiv" opens the start guide's company page; leaving it with Escape shows the open
// dialog, which goes with Escape as well, and no work folder stays behind.
void ANewClosingLeftOnItsCompanyPageLeavesNothing(CJourney& journey) {
  OpenTopMenu(journey, kArkiv, "journey_40_new_closing_menu.png");
  PressEachSeen(journey, {XK_Down, XK_Return});  // "Nytt fjolmar...", the first item
  ASSERT_NE(GuidePageShows(journey, kGuideCompanyTitle, "journey_40_new_closing_company.png"), Window(0))
      << "the start guide did not open";
  journey.User().Press(XK_Escape);
  ASSERT_NE(journey.WaitForOtherWindow(kOpenTitle), Window(0)) << "leaving the guide showed no open dialog";
  journey.User().Press(XK_Escape);
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  while (!journey.User().ViewableWindows(kOpenTitle).empty() && xtest::Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(journey.User().ViewableWindows(kOpenTitle).empty()) << "the open dialog did not close";
  EXPECT_FALSE(AnyGuideWorkFolder(journey));
}

// "&Årsredovisning ..." of the program settings opens the annual report's global formatting settings over
// them; Escape closes each in turn.
void TheReportsFormatSettingsOpenFromTheProgramSettings(CJourney& journey) {
  const char* settingsTitle = "Programinst\xe4llningar";                       // Latin-1
  const char* reportTitle = "Generella inst\xe4llningar \xe5rsredovisning";  // Latin-1
  OpenTopMenu(journey, kArkiv, "journey_31_settings_menu.png");
  journey.User().Press(XK_p);
  const Window settings = journey.WaitForOtherWindow(settingsTitle);
  ASSERT_NE(settings, Window(0)) << "the program settings did not open";
  const Area settingsArea = journey.AreaOf(settings);
  journey.Screen("journey_31_settings.png", [&](const Pixels& shot) { return DarkIn(shot, settingsArea) > 200; });
  // The button's middle, 205 by 125 of the dialog's 302 by 219 units (the display has no key for Å to press).
  ClickDialogUnits(journey, settingsArea, 302, 219, 205, 125);
  ASSERT_NE(DialogShowsItsTexts(journey, reportTitle, "journey_31_report_settings.png", 300), Window(0))
      << "\"\xc5rsredovisning ...\" opened nothing";
  for (const char* title : {reportTitle, settingsTitle}) {
    journey.User().Press(XK_Escape);
    const auto deadline = xtest::Clock::now() + kProgramPatience;
    while (!journey.User().ViewableWindows(title).empty() && xtest::Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(journey.User().ViewableWindows(title).empty()) << title << " did not close";
  }
  // The white page comes back where the dialogs stood before the walk goes on.
  const auto pageBack = [&](const Pixels& shot) {
    return LightIn(shot, settingsArea) > settingsArea.Width() * settingsArea.Height() * 9 / 10;
  };
  EXPECT_TRUE(pageBack(journey.Screen("journey_31_settings_closed.png", pageBack))) << "the page did not come back";
}

struct Step {
  const char* name;
  void (*run)(CJourney&);
};

// The journey, in the order a user goes it.
const Step kSteps[] = {
    {"the welcome dialog leads to the open dialog", TheWelcomeDialogLeadsToTheOpenDialog},
    {"the main window appears and is painted", MainWindowAppears},
    {"pages show one at a time", PagesShowOneAtATime},
    {"the window maximises, restores and sizes", TheWindowMaximisesRestoresAndSizes},
    {"the support link says why nothing opens", SupportLinkSaysWhyNothingOpens},
    {"a minimised window comes back with a second start", MinimisedWindowComesBackWithASecondStart},
    {"the closed navigation pane comes back", TheClosedNavigationPaneComesBack},
    {"every top menu opens and closes", EveryTopMenuOpensAndCloses},
    {"the value help opens on its keys", TheValueHelpOpensOnItsKeys},
    {"the About box, the settings and the backup open from the menus", TheAboutBoxSettingsAndBackupOpenFromTheMenus},
    {"a new closing left on its company page leaves nothing", ANewClosingLeftOnItsCompanyPageLeavesNothing},
    {"the report's format settings open from the program settings", TheReportsFormatSettingsOpenFromTheProgramSettings},
    {"losing the display ends the program in order", LosingTheDisplayEndsTheProgramInOrder},
};

TEST_F(JourneyOnItsServer, AUserGoesThroughTheProgram) {
  ASSERT_TRUE(journey.Started());
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    step.run(journey);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// A closing folder named on the command line opens at the start, without the welcome dialog: the navigation tree
// shows the closing's groups.
TEST_F(JourneyWithClosing, AClosingNamedOnTheCommandLineOpens) {
  const Area main = journey.MainArea();
  // The closing's groups show in the tree: "Fjolmar" below "Start".
  const Area fjolmarGroup{main.left + 4, main.top + 180, main.left + 70, main.top + 198};
  journey.Screen("journey_c1_closing_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && DarkIn(shot, fjolmarGroup) > 30;
  });
  EXPECT_TRUE(journey.User().ViewableWindows(kWelcomeTitle).empty()) << "the welcome dialog showed all the same";
  EXPECT_TRUE(std::filesystem::exists(folder + "/LastFileOpened/BlkData.bin")) << "the closing was not opened";
  // "Start", then "Kontoplan och saldon": the accounts page lists both accounts with their balances.
  OpenStartGroupPage(journey, 3, "journey_c1b_start_group.png");
  const Area balances{main.left + 620, main.top + kBars + 80, main.left + 712, main.top + kBars + 112};
  const Area names{main.left + 292, main.top + kBars + 80, main.left + 420, main.top + kBars + 112};
  const Pixels accounts = journey.Screen("journey_c1c_accounts.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, balances, 60) && TextDrawnIn(shot, names, 60);
  });
  EXPECT_TRUE(TextDrawnIn(accounts, balances, 60)) << "the accounts page shows no balances";
  EXPECT_TRUE(TextDrawnIn(accounts, names, 60)) << "the accounts page shows no accounts";
  {
    // Ctrl+Q from the page: the mapping table of the open closing, whose caption names its fiscal year; "Avbryt"
    // closes it (Escape belongs to its grid).
    journey.User().Click(main.left + 570, main.top + 316);  // the focus into the page's note
    journey.Settle();
    const Pixels beforeMapping = journey.User().Screenshot();
    journey.User().Press(XK_q, {XK_Control_L});
    const Window mapping = WaitForWindowTitled(journey, "Kopplingstabell: ");
    ASSERT_NE(mapping, Window(0)) << "the mapping table did not open";
    ASSERT_TRUE(journey.KeyboardIn(mapping)) << "the mapping table did not take the keyboard";
    const Area mappingArea = journey.AreaOf(mapping);
    const Pixels shown = journey.Screen("journey_c1d_mapping_table.png", [&](const Pixels& shot) {
      return ChangedIn(beforeMapping, shot, mappingArea) > 20000;
    });
    EXPECT_GT(ChangedIn(beforeMapping, shown, mappingArea), 20000) << "the mapping table is not drawn";
    journey.User().Click(mappingArea.left + 343, mappingArea.top + 370);  // "Avbryt"
    const auto deadline = xtest::Clock::now() + kProgramPatience;
    while (WaitForWindowTitled(journey, "Kopplingstabell: ", std::chrono::milliseconds(0)) != 0 &&
           xtest::Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(WaitForWindowTitled(journey, "Kopplingstabell: ", std::chrono::milliseconds(0)), Window(0))
        << "the mapping table did not close";
  }
  {
    // "Uppdatera saldo" below the accounts asks how the balances are to be updated; "Avbryt" leaves it.
    const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
    journey.User().Click(main.left + 700, main.top + 678);
    const Window choice = DrawnNewBox(journey, before, "journey_c1d2_balance_choice.png");
    ASSERT_NE(choice, Window(0)) << "the balance update asked nothing";
    journey.User().Press(XK_Escape);
    EXPECT_TRUE(ClosedInTime(journey, choice, kMainTitle)) << "the balance question did not close";
  }

  // "Arkiv", "Export", "Balans-/Resultaträkningsmall till fil...": the question, "Fortsätt..." with Enter, then
  // the choice of statements, which Escape leaves without a file.
  OpenTopMenu(journey, kArkiv, "journey_c1d_menu_arkiv.png");
  // "Export" is the fifth item; Enter opens it, "B" chooses the template export.
  PressEachSeen(journey, {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_b});
  ASSERT_NE(journey.WaitForOtherWindow(kMainTitle), Window(0)) << "the export asked nothing";
  journey.User().Press(XK_Return);
  const char* kChoiceTitle = "Zelko Fjolmar - Balans-/Resultatr\xe4kningsmall";
  const Window choice = journey.WaitForOtherWindow(kChoiceTitle);
  ASSERT_NE(choice, Window(0)) << "the choice of statements did not open";
  const Area area = journey.AreaOf(choice);
  const Pixels chosen =
      journey.Screen("journey_c1e_template_choice.png", [&](const Pixels& shot) { return DarkIn(shot, area) > 200; });
  EXPECT_GT(DarkIn(chosen, area), 200) << "the choice of statements is not drawn";
  journey.User().Press(XK_Escape);
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  while (!journey.User().ViewableWindows(kChoiceTitle).empty() && xtest::Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(journey.User().ViewableWindows(kChoiceTitle).empty()) << "the choice of statements did not close";

  // "Arkiv", "Export", "Bokföringsorder till Zelko Vendra/Pellor/Mivox...": the closing names an accounting program
  // but has no closing transactions, so the export stops with its message.
  const std::vector<Window> beforeVouchers = journey.User().ViewableWindows(kMainTitle);
  OpenTopMenu(journey, kArkiv, "journey_c1f_menu_arkiv.png");
  // In "Export" two items share "v": the first "v" selects "Visa bevakningsaktivitet", the second this export,
  // and Enter chooses it.
  PressEachSeen(journey, {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_v, XK_v, XK_Return});
  const Window nothing = DrawnNewBox(journey, beforeVouchers, "journey_c1g_vouchers_to_program.png");
  ASSERT_NE(nothing, Window(0)) << "the voucher export to the program said nothing";
  journey.User().Press(XK_Return);
  EXPECT_TRUE(ClosedInTime(journey, nothing, kMainTitle)) << "the export's message did not close";

  // "Arkiv", "Import", "Uppdatera saldo från Zelko Vendra/Pellor/Mivox...": the closing's program (Mivox) is not on
  // this computer, which the update says before it reads anything.
  const std::vector<Window> beforeUpdate = journey.User().ViewableWindows(kMainTitle);
  OpenTopMenu(journey, kArkiv, "journey_c1h_menu_arkiv.png");
  // Enter opens "Import" with its first item highlighted, as the desktop's menus do.
  PressEachSeen(journey, {XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_Return});
  const Window noProgram = DrawnNewBox(journey, beforeUpdate, "journey_c1i_update_from_program.png");
  ASSERT_NE(noProgram, Window(0)) << "the balance update from the program said nothing";
  journey.User().Press(XK_Return);
  EXPECT_TRUE(ClosedInTime(journey, noProgram, kMainTitle)) << "the update's message did not close";
}

// The company page for the annual report lists the board and contacts in its grid: "Ny" opens the member dialog,
// and the member typed there becomes the grid's row.
TEST_F(JourneyWithClosing, TheBoardGridTakesANewMember) {
  const Area main = journey.MainArea();
  OpenStartGroupPage(journey, 2, "journey_c4_start_group.png");
  // The grid's first row holds the closing's managing director; the second row is empty.
  const Area firstRow{main.left + 236, main.top + 486, main.left + 530, main.top + 502};
  const Area secondRow{main.left + 236, main.top + 504, main.left + 530, main.top + 520};
  const Pixels page = journey.Screen("journey_c4b_company_page.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, firstRow, 40);
  });
  ASSERT_TRUE(TextDrawnIn(page, firstRow, 40)) << "the board grid shows no member";
  EXPECT_LT(DarkIn(page, secondRow), 10) << "the board grid's second row is not empty";
  journey.User().Click(main.left + 271, main.top + 582);  // "Ny"
  const Window dialog = journey.WaitForOtherWindow(kBoardTitle);
  ASSERT_NE(dialog, Window(0)) << "\"Ny\" opened no member dialog";
  // The first name has the focus; the last name, the identity number and the e-mail address are asked for too.
  const Area box = journey.AreaOf(dialog);
  const Area firstName{box.left + 108, box.top + 32, box.left + 358, box.top + 48};
  journey.Screen("journey_c4c_member_dialog.png", [&](const Pixels& shot) { return LightIn(shot, firstName) > 2000; });
  journey.User().Type("Per");
  journey.User().Press(XK_Tab);
  journey.User().Type("Lind");
  journey.User().Press(XK_Tab);
  journey.User().Press(XK_Tab);
  journey.User().Type("per@lind.se");
  // Without the identity number the member is not taken: the box says what is missing and the focus goes there.
  journey.User().Press(XK_Return);
  const Window missing = journey.WaitForOtherWindow(kMainTitle);
  ASSERT_NE(missing, Window(0)) << "the missing identity number was not said";
  const Area missingArea = journey.AreaOf(missing);
  const Area missingText{missingArea.left + 60, missingArea.top + 30, missingArea.right - 10, missingArea.top + 60};
  const Pixels said = journey.Screen("journey_c4d_member_missing.png",
                                     [&](const Pixels& shot) { return TextDrawnIn(shot, missingText, 60); });
  EXPECT_TRUE(TextDrawnIn(said, missingText, 60)) << "the box's text is not drawn";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, missing, kMainTitle)) << "the box did not close";
  ASSERT_TRUE(journey.KeyboardIn(dialog)) << "the member dialog did not take the keyboard back";
  journey.User().Type("121212-1212");
  // The dialog is whole again where the box lay: the number typed, and the buttons below drawn.
  const Area number{box.left + 108, box.top + 84, box.left + 225, box.top + 100};
  const Area okButton{box.left + 380, box.top + 296, box.left + 455, box.top + 316};
  const Pixels typed = journey.Screen("journey_c4d_member_typed.png", [&](const Pixels& shot) {
    return DarkIn(shot, number) > 40 && DarkIn(shot, okButton) > 10;
  });
  EXPECT_GT(DarkIn(typed, firstName), 8) << "the first name was not typed into its field";
  EXPECT_GT(DarkIn(typed, number), 40) << "the identity number did not go to its field";
  EXPECT_GT(DarkIn(typed, okButton), 10) << "the dialog was not drawn again below the closed box";
  journey.User().Press(XK_Return);  // "OK", the default button
  const Pixels after = journey.Screen("journey_c4e_member_added.png", [&](const Pixels& shot) {
    return journey.User().ViewableWindows(kBoardTitle).empty() && DarkIn(shot, secondRow) > 40;
  });
  EXPECT_TRUE(journey.User().ViewableWindows(kBoardTitle).empty()) << "the member dialog did not close";
  EXPECT_GT(DarkIn(after, secondRow), 40) << "the new member is not the grid's second row";
  EXPECT_TRUE(TextDrawnIn(after, firstRow, 40)) << "the first member is gone from the grid";
}

// A damaged closing of those bytes named on the command line is said in one box; once Return has closed it, and the
// program has caught up, no other box follows, and the program goes on without a closing.
void ADamagedClosingIsSaidOnce(const std::string& closingBytes, const std::string& png) {
  CJourney journey;
  if (!journey.ServerInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(journey.ServerRunning());
  const std::string folder = WriteJourneyClosing(journey, closingBytes);
  ASSERT_TRUE(journey.Started({folder}));
  const Window box = journey.WaitForOtherWindow(kMainTitle);
  ASSERT_NE(box, Window(0)) << "the damaged closing was not said";
  const Area boxArea = journey.AreaOf(box);
  const Area boxText{boxArea.left + 10, boxArea.top + 25, boxArea.right - 10, boxArea.bottom - 10};
  const Pixels screen = journey.Screen((png + "_said.png").c_str(),
                                      [&](const Pixels& shot) { return TextDrawnIn(shot, boxText, 100); });
  EXPECT_TRUE(TextDrawnIn(screen, boxText, 100)) << "the message's text is not drawn";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, box, kMainTitle)) << "the message did not close";
  journey.Settle();
  journey.Screen((png + "_closed.png").c_str(), [&](const Pixels& shot) {
    return journey.User().ViewableWindows(kMainTitle).size() == 1 && MinSidaWhite(shot, journey.MainArea()) > kMinSidaShows;
  });
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "another box followed the first";
  EXPECT_FALSE(std::filesystem::exists(folder + "/LastFileOpened")) << "a damaged closing was copied as good";
}

TEST(Journey, ADamagedClosingNamedOnTheCommandLineIsSaid) {
  ADamagedClosingIsSaidOnce("inte ett fjolmar", "journey_c2_damaged_closing");
}

// The journey's closing with one form whose record ends in another mark than its own: the form, the forms' section
// and the closing are refused together, and told once.
TEST(Journey, AClosingWithADamagedFormIsSaidOnce) {
  std::string bytes = JourneyClosingBytes();
  const std::string endRecord("\x78\x56\x34\x12\x01\x00\xFF\xFF", 8);
  const size_t blocks = bytes.find(endRecord);
  ASSERT_NE(blocks, std::string::npos) << "the closing has no forms' section";
  CBytes record;
  record.Short(0).Short(0).Short(-1).Short(-1).Short(-1).Int(5).Int(-1).Int(0);
  for (int i = 0; i < 12; ++i) record.Int(0);  // the reserved bytes of the head
  record.Int(1).Short(0).Int(0);  // one page, no fields, and 0 where the record's end mark -1 belongs
  CBytes frame;
  frame.Int(0x12345678).Short(1).Short(1).Short(1).Int(int32_t(record.Data().size()) + 4);
  bytes.insert(blocks, frame.Data() + record.Data());
  ADamagedClosingIsSaidOnce(bytes, "journey_c4_damaged_form");
}

// A display that is named but does not answer is said in Swedish, and the program ends at once.
TEST(Journey, ADeadDisplayIsSaidAndTheProgramEnds) {
  CTempFolder home;
  CChild program({FJOLMAR_PROGRAM}, {{"DISPLAY", ":64998"}, {"HOME", home.Path()}, {"FJOLMAR_DATA_ROOT", ""}},
                 CChild::Errors::kRead);
  const std::string said = xtest::ReadAll(program.Output(), kProgramPatience);
  EXPECT_EQ(program.Wait(kProgramPatience), std::optional<int>(1));
  EXPECT_NE(said.find(Cp1252ToUtf8("Det går inte att nå skärmen :64998 som DISPLAY anger.")), std::string::npos)
      << said;
}

// A display that refuses the program's first connection, as a busy machine's server refused a start, is tried
// again: the program comes up on it with its closing, and ends in order.
TEST_F(JourneyOnItsServer, ADisplayThatRefusesTheFirstConnectionIsTriedAgain) {
  xtest::CRefusingDoor door(journey.ServerName());
  ASSERT_FALSE(door.Name().empty()) << "no display name was free for the door";
  journey.programDisplay = door.Name();
  ASSERT_TRUE(journey.Started({WriteJourneyClosing(journey, JourneyClosingBytes())}));
  EXPECT_EQ(door.Refused(), 1) << "the program did not come through the door";
  const Area main = journey.MainArea();
  const Pixels shown = journey.Screen("journey_dr0_started_after_a_refusal.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && DrawnThroughout(shot, main);
  });
  EXPECT_TRUE(DrawnThroughout(shown, main)) << "the main window is not drawn";
  journey.User().Press(XK_F4, {XK_Alt_L});
  EXPECT_EQ(journey.Program().Wait(kProgramPatience), std::optional<int>(0)) << "the program did not end in order";
}

// An SIE file of the company "Alfa AB" 5560360793 and the year, in the SIE store folder of a first run: "SIE" at the
// root of the data folder's drive, the program's data root. Given a store, the file lies there and names no number,
// as a test start's company has none.
void WriteGuideSieFile(const CJourney& journey, int year, const std::string& testStore = "") {
  const std::string store = testStore.empty() ? journey.Home() + "/.local/share/Fjolmar/SIE" : testStore;
  std::filesystem::create_directories(store);
  std::ofstream(store + "/alfa.se", std::ios::binary)
      << "#FLAGGA 0\r\n#SIETYP 4\r\n#FNAMN \"Alfa AB\"\r\n" << (testStore.empty() ? "#ORGNR 5560360793\r\n" : "")
      << "#RAR 0 " << year << "0101 " << year
      << "1231\r\n#KPTYP EUBAS97\r\n#KONTO 1930 F\x94retagskonto\r\n#KONTO 2081 Aktiekapital\r\n"
         "#IB 0 1930 50000.00\r\n#UB 0 1930 50000.00\r\n#IB 0 2081 -50000.00\r\n#UB 0 2081 -50000.00\r\n";
}

// "Ny ..." of the welcome dialog leads into the start guide: a new company with an SIE file of the fiscal year the
// guide proposes is walked to the end with the keys, and the closing is saved under its name and stays open.
TEST_F(JourneyOnItsServer, ANewClosingWithAnSieFileIsWalkedToTheEnd) {
  const int year = GuideProposedYear();
  WriteGuideSieFile(journey, year);
  // A first run has no companies: a new one, with the focus on its organisation number.
  StartAndWalkTheGuideForAlfa(journey, year, "journey_n");
  if (::testing::Test::HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Pixels done = journey.Screen("journey_n8_new_closing_open.png", [&](const Pixels& shot) {
    return journey.User().ViewableWindowsTitledFrom("Nytt Fjolmar").empty() && DrawnThroughout(shot, main);
  });
  EXPECT_TRUE(journey.User().ViewableWindowsTitledFrom("Nytt Fjolmar").empty()) << "a guide page stayed";
  EXPECT_TRUE(DrawnThroughout(done, main)) << "the main window is not drawn with the new closing";
  // The name the window manager shows is the caption's, which names the new closing.
  EXPECT_TRUE(NamesAClosing(journey)) << "the window manager's name of the main window names no closing";
  // Ended and started again, the program offers the closing just made on its welcome dialog, and the link opens it
  // with Return, by keys alone.
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
  ASSERT_TRUE(journey.Started()) << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  const Window welcome = journey.WaitForOtherWindow(kWelcomeTitle);
  ASSERT_NE(welcome, Window(0)) << "no welcome dialog at the second start";
  const Area dialog = journey.AreaOf(welcome);
  // "Öppna senast sparade fjolmar: Företag …, Fjolmar …" runs far past where "Inget senaste fjolmar finns att
  // öppna." ends.
  const Area linkEnd{dialog.left + 300, dialog.top + 70, dialog.left + 440, dialog.top + 94};
  const auto linkShows = [&](const Pixels& shot) { return DarkIn(shot, linkEnd) > 60 && LightIn(shot, linkEnd) > 1000; };
  const Pixels offered = journey.Screen("journey_n9_welcome_offers_the_last_closing.png", linkShows);
  ASSERT_TRUE(linkShows(offered)) << "the welcome dialog does not offer the closing made before the exit";
  // The link ends inside the dialog's right margin ("..." where it is too long), not cut at the dialog's edge.
  const Area margin{dialog.right - 20, dialog.top + 86, dialog.right - 5, dialog.top + 104};
  EXPECT_EQ(DarkIn(offered, margin) + HighlightIn(offered, margin), 0) << "the link runs to the dialog's edge";
  // The dialog gives the link its room: its last letters stand as high as its others, where "..." would lie on the
  // line.
  const auto linkBlue = [](int r, int g, int b, uint32_t) { return b > 0x80 && r < 0x60 && g < 0x60; };
  const Area linkRow{dialog.left + 10, dialog.top + 78, dialog.right - 5, dialog.top + 108};
  Area ink{linkRow.right, linkRow.bottom, linkRow.left, linkRow.top};
  for (int y = linkRow.top; y < linkRow.bottom; ++y)
    for (int x = linkRow.left; x < linkRow.right; ++x)
      if (CountWhere(offered, Area{x, y, x + 1, y + 1}, linkBlue) > 0)
        ink = Area{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
  ASSERT_GT(ink.Height(), 6) << "no link drawn";
  const Area lastLetters{ink.right - 6, ink.top, ink.right, ink.top + ink.Height() / 3};
  EXPECT_GT(CountWhere(offered, lastLetters, linkBlue), 3) << "the link ends in \"...\"";
  ASSERT_TRUE(journey.KeyboardIn(welcome)) << "the welcome dialog did not take the keyboard";
  journey.User().Press(XK_s, {XK_Alt_L});  // "&Signatur:"
  journey.User().Type("Eva");
  // Back from the signature over "Ta emot", "Återställ", "Öppna" and "Ny" to the link, the first stop.
  for (int i = 0; i < 5; ++i) journey.User().Press(XK_Tab, {XK_Shift_L});
  journey.Settle();
  journey.Screen("journey_n9b_welcome_link_focused.png", linkShows);
  journey.User().Press(XK_Return);
  // The navigation pane lists the opened closing's groups: "Fjolmar" stands in its fourth row.
  const Area again = journey.MainArea();
  const POINT closingGroup = NavigationRow(again, 3);
  const Area groupText{closingGroup.x, closingGroup.y - 9, closingGroup.x + 60, closingGroup.y + 9};
  const auto opened = [&](const Pixels& shot) {
    return journey.User().ViewableWindows(kWelcomeTitle).empty() && DarkIn(shot, groupText) > 30 &&
           LightIn(shot, groupText) > 300;
  };
  EXPECT_TRUE(opened(journey.Screen("journey_n10_last_closing_opened.png", opened)))
      << "Return on the link did not open the last closing";
  EXPECT_TRUE(NamesAClosing(journey)) << "the window manager's name of the main window names no closing";
}

// The program killed while its start guide waits on the SIE page has left the new company's folder, the guide's
// work folder and its journal; the next start removes them before its welcome dialog shows, and nothing of the
// company is left.
TEST_F(JourneyOnItsServer, AGuideKilledMidwayLeavesNothingOfItselfAtTheNextStart) {
  const int year = GuideProposedYear();
  WriteGuideSieFile(journey, year);
  ASSERT_TRUE(journey.Started());
  OpenTheGuideFromTheWelcomeDialog(journey, "journey_gk");
  if (::testing::Test::HasFatalFailure()) return;
  WalkTheGuideToTheSieList(journey, "journey_gk", {});
  if (::testing::Test::HasFatalFailure()) return;
  const auto companyFolders = [&] {
    std::vector<std::string> folders;
    for (const std::string& path : FilesUnderHomeNamed(journey, "5560360793"))
      if (std::filesystem::is_directory(path)) folders.push_back(path);
    return folders;
  };
  journey.Program().Kill();
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
  ASSERT_TRUE(AnyGuideWorkFolder(journey)) << "the killed guide had no work folder";
  ASSERT_FALSE(companyFolders().empty()) << "the killed guide had made no company";
  ASSERT_FALSE(FilesUnderHomeNamed(journey, kGuideJournal).empty()) << "the killed guide kept no journal";
  ASSERT_TRUE(journey.Started());
  ASSERT_NE(journey.WaitForOtherWindow(kWelcomeTitle), Window(0)) << "no welcome dialog at the second start";
  EXPECT_FALSE(AnyGuideWorkFolder(journey)) << "the guide's work folder stayed";
  EXPECT_EQ(companyFolders(), std::vector<std::string>{}) << "the guide's company stayed";
  EXPECT_EQ(FilesUnderHomeNamed(journey, kGuideJournal), std::vector<std::string>{}) << "its journal stayed";
}

// ---- A test start's welcome dialog ----

// A test start ("-sim" and a folder) gives no signature: the welcome dialog shows its signature field, and with a
// signature typed "Ny ..." leads into the start guide instead of refusing. The guide, walked with the keys over the
// SIE file in the folder's store, keeps the company's mapping table beside that file without a word, and "Slutför"
// asks whether to change the closing's status in the calling product, which the question names; "Nej" leaves it.
TEST_F(JourneyOnItsServer, ATestStartsWelcomeDialogAsksForTheSignatureAndGoesOn) {
  std::filesystem::create_directories(journey.Home() + "/Prov");
  const int year = GuideProposedYear();
  WriteGuideSieFile(journey, year, journey.Home() + "/Prov/SIE-Lager");
  ASSERT_TRUE(journey.Start({"-sim", journey.Home() + "/Prov"}))
      << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  const Window welcome = journey.WaitForOtherWindow(kWelcomeTitle);
  ASSERT_NE(welcome, Window(0)) << "no welcome dialog at the test start";
  const Area dialog = journey.AreaOf(welcome);
  // The signature's label "Signatur:" left of its field, dark on the dialog's light face; without the link's line
  // above, the rows stand higher than in a standalone start.
  const Area label{dialog.left + 10, dialog.top + 221, dialog.left + 70, dialog.top + 241};
  const auto labelShows = [&](const Pixels& shot) { return DarkIn(shot, label) > 40 && LightIn(shot, label) > 600; };
  const Pixels shown = journey.Screen("journey_sim0_welcome_signature.png", labelShows);
  ASSERT_TRUE(labelShows(shown)) << "the welcome dialog of a test start shows no signature field";
  journey.User().Click(dialog.left + 121, dialog.top + 224);  // the signature
  journey.User().Type("Eva");
  journey.User().Press(XK_n, {XK_Alt_L});  // "Ny ..."
  const auto guide = [&](const Pixels&) {
    return journey.User().ViewableWindows(kWelcomeTitle).empty() &&
           !journey.User().ViewableWindowsTitledFrom("Nytt Fjolmar").empty();
  };
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  while (!guide(Pixels()) && xtest::Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Taken once the guide's page is up, so that the picture shows it.
  const Pixels after = journey.Screen("journey_sim1_new_closing.png", guide);
  ASSERT_TRUE(guide(after)) << "\"Ny ...\" of a test start led nowhere";

  ASSERT_NE(GuidePageShows(journey, kGuideBasicTitle, "journey_sim2_basic.png"), Window(0));
  journey.User().Press(XK_n, {XK_Alt_L});
  ASSERT_NE(GuidePageShows(journey, kGuideChartSourceTitle, "journey_sim3_chart_source.png"), Window(0));
  journey.User().Press(XK_n, {XK_Alt_L});  // "Import fr\xe5n SIE-fil" is chosen
  ASSERT_NE(GuidePageShows(journey, kGuideSieTitle, "journey_sim4_sie_file.png"), Window(0));
  journey.User().Press(XK_Down);  // the store's file
  journey.Settle();
  journey.User().Press(XK_n, {XK_Alt_L});
  ASSERT_NE(GuidePageShows(journey, kGuideCheckChartTitle, "journey_sim5_check_chart.png"), Window(0));
  std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_n, {XK_Alt_L});
  // The table is saved as the mapping page opens: a refusal's box would come first and hold the page back.
  const auto boxAdded = [&] {
    for (Window window : journey.User().ViewableWindows(kMainTitle))
      if (std::find(before.begin(), before.end(), window) == before.end()) return true;
    return false;
  };
  const auto pageDeadline = xtest::Clock::now() + kProgramPatience;
  while (!boxAdded() && journey.User().ViewableWindows(kGuideMappingTitle).empty() && xtest::Clock::now() < pageDeadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::vector<Window> pages = journey.User().ViewableWindows(kGuideMappingTitle);
  // The page takes the place of the last one: the picture waits until the program has drawn it.
  const bool drawn = !pages.empty() && journey.User().CaughtUp(pages.front(), kProgramPatience);
  journey.Screen("journey_sim6_mapping.png", [](const Pixels&) { return true; });
  ASSERT_FALSE(boxAdded()) << "a message came before the mapping page";
  ASSERT_FALSE(pages.empty()) << "no mapping page";
  ASSERT_TRUE(drawn) << "the mapping page was not drawn";
  const std::string period = std::to_string(year) + "0101-" + std::to_string(year) + "1231";
  EXPECT_TRUE(std::filesystem::exists(journey.Home() + "/Prov/SIE-Lager/Kopplingstabell_" + period + ".IKT"))
      << "the company's mapping table is not in its store";
  before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_s, {XK_Alt_L});  // "Slutf\xf6r"
  const Window question = DrawnNewBox(journey, before, "journey_sim7_status_question.png", true);
  ASSERT_NE(question, Window(0)) << "the end of the guide asked nothing";
  // "Vill du \xe4ndra fjolmarstatus i KAXO Norvang till "P\xe5b\xf6rjad"?": the product's name, missing, would leave
  // the line some 75 pixels short of this.
  const Area box = journey.AreaOf(question);
  const Area line{box.left + 55, box.top + 38, box.right - 10, box.top + 57};
  EXPECT_GT(InkWidthIn(journey.User().Screenshot(), line), 250) << "the question names no product";
  journey.User().Press(XK_n, {XK_Alt_L});  // "Nej"
  EXPECT_TRUE(ClosedInTime(journey, question, kMainTitle)) << "\"Nej\" left the question";
}

// Every closing file below the home folder but the copies an open keeps for a crash, as host paths, sorted.
std::vector<std::string> ClosingFilesUnderHome(const CJourney& journey) {
  std::vector<std::string> found;
  std::error_code ignored;
  for (auto entry = std::filesystem::recursive_directory_iterator(journey.Home(), ignored);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
    std::string name = entry->path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (name == "blkdata.bin" && entry->path().string().find("/LastFileOpened/") == std::string::npos)
      found.push_back(entry->path().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The open closing is changed: a new closing transaction, whose date field refuses a date that does not exist and
// shows its own date again. Then "Arkiv", "Nytt fjolmar..." makes a new company through the start guide: the changed
// closing is saved in its own folder with the transaction, the new company's closing in the new company's own
// folder, no closing file lies anywhere else, and the caption names the new company.
TEST_F(JourneyWithClosing, AChangedClosingAndANewCompanysClosingEachStayInTheirOwnFolder) {
  const int year = GuideProposedYear();
  WriteGuideSieFile(journey, year);
  const Area main = journey.MainArea();
  const Pixels opened = journey.Screen("journey_nc0_closing_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000;
  });
  // Ctrl+T, the transaction list; Ctrl+N, a new transaction dated the closing's last day, its text focused.
  const Area page{main.left + 240, main.top + kBars + 40, main.right - 20, main.bottom - 60};
  const Area titles{main.left + 236, main.top + kBars + 62, main.left + 640, main.top + kBars + 78};
  journey.User().Press(XK_t, {XK_Control_L});
  const Pixels list = journey.Screen("journey_nc1_transaction_list.png", [&](const Pixels& shot) {
    return ChangedIn(opened, shot, page) > 30000 && TextDrawnIn(shot, titles, 30);
  });
  const Area editorCorner{main.right - 320, main.bottom - 170, main.right - 30, main.bottom - 75};
  journey.User().Press(XK_n, {XK_Control_L});
  journey.Screen("journey_nc2_new_transaction.png",
                 [&](const Pixels& shot) { return ChangedIn(list, shot, editorCorner) > 5000; });
  journey.User().Type("Periodisering hyra");
  const Area text{main.left + 510, main.top + kBars + 61, main.left + 640, main.top + kBars + 75};
  const Area date{main.left + 378, main.top + kBars + 60, main.left + 458, main.top + kBars + 76};
  const Pixels typed = journey.Screen("journey_nc3_text_typed.png", [&](const Pixels& shot) {
    return DarkIn(shot, text) > 60 && DarkIn(shot, date) > 30;
  });
  ASSERT_GT(DarkIn(typed, date), 30) << "the new transaction shows no date";
  // The date is selected whole and a date that does not exist typed over it; a click in the text leaves the field.
  ClickAtRest(journey, POINT{date.left + 40, date.top + 8});
  journey.User().Press(XK_Home);
  journey.User().Press(XK_End, {XK_Shift_L});
  journey.User().Type("2010-02-30");
  const std::vector<Window> beforeLeaving = journey.User().ViewableWindows(kMainTitle);
  ClickAtRest(journey, POINT{text.right + 100, text.top + 7});
  const Window refused = DrawnNewBox(journey, beforeLeaving, "journey_nc4_impossible_date.png");
  ASSERT_NE(refused, Window(0)) << "the date that does not exist was not refused";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, refused, kMainTitle)) << "the refusal did not close";
  const Pixels kept = journey.Screen("journey_nc5_date_kept.png", [&](const Pixels& shot) {
    return ChangedIn(typed, shot, date) < 30;
  });
  EXPECT_LT(ChangedIn(typed, kept, date), 30) << "the date field does not show its date again";
  // A comment, and "Spara" above the page keeps the transaction in the closing without a word.
  const Area comment{main.left + 240, main.top + kBars + 565, main.left + 640, main.top + kBars + 620};
  ClickAtRest(journey, POINT{comment.left + 100, comment.top + 20});
  journey.User().Type("Hyran i januari");
  const std::vector<Window> beforeSave = journey.User().ViewableWindows(kMainTitle);
  ClickAtRest(journey, POINT{main.left + 424, main.top + kBars + 35});
  // Saved, the page starts the next transaction: its text and comment are empty.
  const auto nextStarted = [&](const Pixels& shot) { return DarkIn(shot, text) < 5 && DarkIn(shot, comment) < 5; };
  const Pixels saved = journey.Screen("journey_nc6_transaction_saved.png", nextStarted);
  EXPECT_TRUE(nextStarted(saved)) << "the page started no next transaction";
  ASSERT_EQ(journey.User().ViewableWindows(kMainTitle), beforeSave) << "saving the transaction said something";

  // "Arkiv", "Nytt fjolmar...": the guide's company page of a data folder without companies.
  OpenTopMenu(journey, kArkiv, "journey_nc7_menu_arkiv.png");
  PressEachSeen(journey, {XK_Down, XK_Return});  // "Nytt fjolmar...", the first item
  // The page closes with the closing: the next transaction it started after the save is not wanted.
  const Window next = DrawnNewBox(journey, beforeSave, "journey_nc8_next_transaction_question.png");
  ASSERT_NE(next, Window(0)) << "the page did not ask about the transaction it started";
  journey.User().Press(XK_n, {XK_Alt_L});  // "Nej"
  ASSERT_NE(GuidePageShows(journey, kGuideCompanyTitle, "journey_nc9_company.png"), Window(0))
      << "the start guide did not open";
  WalkTheGuideForAlfa(journey, year, "journey_nc_guide");
  if (HasFatalFailure()) return;
  // The new closing opens under a caption that names its company and year, no longer the changed closing's.
  const Area caption{main.left + 100, main.top + 4, main.left + 260, main.top + 20};
  const Pixels done = journey.Screen("journey_nc10_new_closing_open.png", [&](const Pixels& shot) {
    return journey.User().ViewableWindowsTitledFrom("Nytt Fjolmar").empty() && DrawnThroughout(shot, main) &&
           CountIn(shot, main, kNavigationPane) > 2000 && ChangedIn(opened, shot, caption) > 100;
  });
  EXPECT_GT(ChangedIn(opened, done, caption), 100) << "the caption still names the changed closing's company";
  const std::string changed = folder + "/BIN/BlkData.bin";
  EXPECT_NE(HostFileBytes(changed).find("Periodisering hyra"), std::string::npos)
      << "the changed closing was not saved in its own folder";
  const std::string made = FindClosingFile(journey, "5560360793", std::to_string(year) + "-12-31");
  std::vector<std::string> expected{changed, made};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ClosingFilesUnderHome(journey), expected) << "a closing file lies outside its company's closing folder";
  EXPECT_EQ(made.find(journey.Home() + "/Data/5566778899/"), std::string::npos)
      << "the new company was made inside the open company's folder: " << made;
}

// --- The start page's links with a closing open ---

// The caption of an active window is blue, an inactive one's grey.
bool CaptionIsActive(const Pixels& screen, const Area& window) {
  const uint32_t colour = screen.At(window.right - 60, window.top + 10);  // right of the title, left of the close box
  const int red = int(colour >> 16) & 0xFF, blue = int(colour) & 0xFF;
  return blue > red + 60;
}

// A stand-in for the desktop's opener on the program's PATH: it writes what it was asked to open to a file.
std::string InstallOpener(const std::string& home) {
  const std::filesystem::path bin = std::filesystem::path(home) / "nobin";
  const std::string asked = home + "/opened.txt";
  std::filesystem::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << asked << "'\n";
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  return asked;
}

// What the opener was asked to open, once it was asked (up to the program's patience); empty when it never was.
std::string OpenedFile(const std::string& asked) {
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  while (xtest::Clock::now() < deadline) {
    std::ifstream file(asked);
    std::string line;
    if (std::getline(file, line) && !line.empty()) return line;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::string();
}

// With a closing open, "Zelko Kaxo support" below "Startsida" says in a box of its own, which has the keys, that no
// web browser opens it; the click opens nothing else. Return closes the box, the start page stays, and the menus
// open again. "Läs om årets nyheter" opens the release notes installed beside the program with the desktop's
// opener, and says nothing.
TEST_F(JourneyWithClosing, TheStartPagesLinksSayWhyNothingOpensAndLeaveTheProgramAsItWas) {
  const Area main = journey.MainArea();
  journey.Screen("journey_sl0_closing_opened.png",
                 [&](const Pixels& shot) { return CountIn(shot, main, kNavigationPane) > 2000; });
  const POINT startsida = NavigationRow(main, 1);
  journey.User().Click(startsida.x, startsida.y);
  journey.Screen("journey_sl1_start_page.png", [&](const Pixels& shot) { return StartPageShows(shot, main); });
  struct Link {
    int y;  // below the bars
    const char* png;
    const char* closedPng;
  };
  for (const Link& link : {Link{159, "journey_sl2_support_box.png", "journey_sl3_support_box_closed.png"}}) {
    SCOPED_TRACE(link.png);
    const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
    journey.User().Click(main.left + 80, main.top + kBars + link.y);
    const Window box = DrawnNewBox(journey, before, link.png);
    ASSERT_NE(box, Window(0)) << "the link said nothing";
    journey.Settle();
    const Pixels shown = journey.Screen(link.png, [&](const Pixels& shot) { return CaptionIsActive(shot, journey.AreaOf(box)); });
    EXPECT_TRUE(CaptionIsActive(shown, journey.AreaOf(box))) << "the box does not have the keys";
    EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), before.size() + 1) << "more than one box at once";
    EXPECT_TRUE(StartPageShows(shown, main)) << "the click opened another page";
    journey.User().Press(XK_Return);
    EXPECT_TRUE(ClosedInTime(journey, box, kMainTitle)) << "Return did not close the box";
    const Pixels closed = journey.Screen(link.closedPng, [&](const Pixels& shot) {
      return journey.User().ViewableWindows(kMainTitle).size() == before.size() && StartPageShows(shot, main);
    });
    EXPECT_TRUE(StartPageShows(closed, main)) << "the start page did not stay";
  }
  // The release notes: the opener is asked for the PDF the build put beside the program, a PDF whole and readable.
  const std::string asked = InstallOpener(journey.Home());
  journey.User().Click(main.left + 80, main.top + kBars + 135);
  const std::string notes = OpenedFile(asked);
  ASSERT_FALSE(notes.empty()) << "\"Läs om årets nyheter\" opened nothing";
  EXPECT_EQ(std::filesystem::path(notes).filename(), "Versionsnyheter.PDF");
  EXPECT_GE(pdftools::PageCount(notes), 1) << notes << " is no PDF a reader reads";
  EXPECT_NE(pdftools::Text(notes).find("Nyheter i Fjolmar"), std::string::npos) << notes << " lacks its title";
  journey.Settle();
  const Pixels after = journey.Screen("journey_sl4_news_opened.png", [&](const Pixels& shot) {
    return StartPageShows(shot, main);
  });
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "opening the release notes said something";
  EXPECT_TRUE(StartPageShows(after, main)) << "the link opened another page";
  // The menus open again.
  OpenTopMenu(journey, kArkiv, "journey_sl6_menu_opens.png");
  journey.User().Press(XK_Escape);
}

// Ctrl+H gives the navigation tree the keys. Down to "Startsida", Right opens it, Down over "Läs om årets nyheter"
// and "Zelko Kaxo support" to "Start": no row on the way opens (no box says that the news' file or a browser is
// missing) and "Min sida" stays; Return opens "Start", the row reached.
TEST_F(JourneyWithClosing, TheTreesArrowKeysOpenNoRowTheyPassAndReturnOpensTheRowReached) {
  const Area main = journey.MainArea();
  const Pixels opened = journey.Screen("journey_ak0_closing_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && MinSidaAnswered(shot, main);
  });
  const Area page = StartGroupPageArea(main);
  journey.User().Press(XK_h, {XK_Control_L});
  journey.Settle();
  for (KeySym key : {XK_Down, XK_Right, XK_Down, XK_Down, XK_Down}) {
    journey.User().Press(key);
    journey.Settle();
  }
  const Pixels passed = journey.User().Screenshot();
  EXPECT_TRUE(xtest::WritePng(passed, "journey_ak1_rows_passed.png"));
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "a row passed with the arrow keys said something";
  EXPECT_LT(ChangedIn(opened, passed, page), 2000) << "a row passed with the arrow keys opened its page";
  journey.User().Press(XK_Return);
  const Pixels start = journey.Screen("journey_ak2_start_opened.png", [&](const Pixels& shot) {
    return ChangedIn(passed, shot, page) > 20000;
  });
  EXPECT_GT(ChangedIn(passed, start, page), 20000) << "Return did not open the row reached";
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "opening \"Start\" asked something";
}

// The rightmost dark pixel of a row band between two columns; left - 1 when none.
int LastDarkColumn(const Pixels& screen, int left, int right, int top, int bottom) {
  for (int x = right - 1; x >= left; --x)
    if (DarkIn(screen, Area{x, top, x + 1, bottom}) > 0) return x;
  return left - 1;
}

// "Arkiv" opens with Alt+A over the closing's first page, its submenu "Ta bort" with the arrow keys beside its item
// (which shows the submenu's arrow) while "Arkiv" stays, its items whole; Escape closes the submenu first and then
// "Arkiv". F10 and Alt alone take the bar, the arrows and Down open its menus; Alt+B and Alt+F open theirs.
TEST_F(JourneyWithClosing, TheMenuBarOpensFromTheKeyboard) {
  const Area main = journey.MainArea();
  // The page behind the menus has its answer from the connection check, which comes beside the window and would
  // otherwise change the page under a menu between two pictures.
  const Pixels start = journey.Screen("journey_mk0_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && MinSidaAnswered(shot, main);
  });
  ASSERT_TRUE(MinSidaAnswered(start, main)) << "\"Min sida\" still waits for the connection check";
  const Pixels arkiv = MenuDropsOnKeys(journey, start, kArkiv, "journey_mk1_arkiv_alt_a.png",
                                       [&] { journey.User().Press(XK_a, {XK_Alt_L}); });
  if (HasFailure()) return;
  // The menu's frame: its first item's row runs from the bar item's left to the menu's right edge.
  const int menuTop = FirstChangedRow(start, arkiv, main.left + kArkiv, main.top + kMenuBarRow + 4);
  const int firstRow = menuTop + kMenuItemHeight / 2;
  const int menuRight = ChangedRightEdge(start, arkiv, firstRow, main.left + kArkiv - 12);
  ASSERT_GT(menuRight, main.left + kArkiv + 120) << "the menu is too narrow for its items";
  // "Ta bort", the third item, shows the arrow of its submenu at its right end.
  const int removeTop = menuTop + 1 + 2 * kMenuItemHeight;
  EXPECT_GE(DarkIn(arkiv, Area{menuRight - 12, removeTop + 4, menuRight - 2, removeTop + kMenuItemHeight - 4}), 6)
      << "\"Ta bort\" shows no submenu arrow";
  // Its row, with nothing hovered, stands on the same face as the plain items around it, not on a grey band: the
  // stretch between its text and its arrow is as white as the same stretch of "Öppna fjolmar..." above it.
  const auto face = [&](int top) {
    return CountIn(arkiv, Area{main.left + kArkiv + 90, top + 3, menuRight - 16, top + kMenuItemHeight - 3}, 0xFFFFFF);
  };
  EXPECT_EQ(face(removeTop), face(removeTop - kMenuItemHeight)) << "\"Ta bort\" stands on a band of its own";
  // Down twice to "Ta bort", Right: the submenu opens beside it, "Arkiv" still showing.
  journey.User().Press(XK_Down);
  journey.User().Press(XK_Down);
  journey.User().Press(XK_Right);
  const Area beside{menuRight + 1, removeTop - 2, menuRight + 200, removeTop + 3 * kMenuItemHeight + 4};
  const Pixels submenu = journey.Screen("journey_mk2_ta_bort_submenu.png", [&](const Pixels& shot) {
    return ChangedIn(arkiv, shot, beside) > kMenuShows && DarkIn(shot, beside) > 60;
  });
  EXPECT_GT(ChangedIn(arkiv, submenu, beside), kMenuShows) << "Right opened no submenu beside \"Ta bort\"";
  EXPECT_GT(DarkIn(submenu, beside), 60) << "the submenu shows no items";
  const Area arkivItems{main.left + kArkiv, menuTop + 4 * kMenuItemHeight, menuRight - 30, menuTop + 12 * kMenuItemHeight};
  EXPECT_GT(DarkIn(submenu, arkivItems), 200) << "\"Arkiv\" closed when its submenu opened";
  // "Ta bort företag...", the submenu's third item, is drawn whole: its text ends well before the edge.
  const int subRight = ChangedRightEdge(arkiv, submenu, removeTop + kMenuItemHeight / 2, menuRight + 1);
  const int thirdTop = removeTop + 2 * kMenuItemHeight;
  const int textEnd = LastDarkColumn(submenu, menuRight + 20, subRight - 1, thirdTop + 3, thirdTop + kMenuItemHeight - 3);
  EXPECT_GT(textEnd, menuRight + 60) << "the submenu's item shows no text";
  EXPECT_LT(textEnd, subRight - 6) << "\"Ta bort f\xf6retag...\" is cut at the menu's edge";
  // Escape closes the submenu and leaves "Arkiv"; a second Escape closes "Arkiv".
  journey.User().Press(XK_Escape);
  const Pixels back = journey.Screen("journey_mk3_submenu_closed.png", [&](const Pixels& shot) {
    return ChangedIn(start, shot, beside) < 20;
  });
  EXPECT_LT(ChangedIn(start, back, beside), 20) << "Escape left the submenu";
  EXPECT_GT(DarkIn(back, arkivItems), 200) << "Escape closed \"Arkiv\" with its submenu";
  MenuClosesOnEscape(journey, start, kArkiv, "journey_mk4_arkiv_closed.png");
  // F10 takes the bar; Down opens "Arkiv".
  Pixels open = MenuDropsOnKeys(journey, start, kArkiv, "journey_mk5_f10_down.png", [&] {
    journey.User().Press(XK_F10);
    journey.User().Press(XK_Down);
  });
  MenuClosesOnEscape(journey, start, kArkiv, "journey_mk6_f10_closed.png");
  // Alt alone takes the bar; Right moves to "Arbeta med" and Down opens it; Left goes on to "Arkiv".
  open = MenuDropsOnKeys(journey, start, kArbetaMed, "journey_mk7_alt_right_down.png", [&] {
    journey.User().Press(XK_Alt_L);
    journey.User().Press(XK_Right);
    journey.User().Press(XK_Down);
  });
  MenuDropsOnKeys(journey, start, kArkiv, "journey_mk8_left_to_arkiv.png", [&] { journey.User().Press(XK_Left); });
  MenuClosesOnEscape(journey, start, kArkiv, "journey_mk9_alt_closed.png");
  // The mnemonics of the other menus.
  open = MenuDropsOnKeys(journey, start, kArbetaMed, "journey_mk10_alt_b.png", [&] { journey.User().Press(XK_b, {XK_Alt_L}); });
  MenuClosesOnEscape(journey, start, kArbetaMed, "journey_mk11_alt_b_closed.png");
  open = MenuDropsOnKeys(journey, start, kFonster, "journey_mk12_alt_f.png", [&] { journey.User().Press(XK_f, {XK_Alt_L}); });
  MenuClosesOnEscape(journey, start, kFonster, "journey_mk13_alt_f_closed.png");
}

// The mouse resting on an item that has a submenu opens it beside the item, the parent menu staying open.
TEST_F(JourneyWithClosing, ASubmenuOpensOnHoverBesideItsItem) {
  const Area main = journey.MainArea();
  const Pixels start = journey.Screen("journey_mh0_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000;
  });
  const Pixels arkiv = OpenTopMenu(journey, kArkiv, "journey_mh1_arkiv.png");
  const Pixels open = journey.User().Screenshot();
  const int menuTop = FirstChangedRow(start, open, main.left + kArkiv, main.top + kMenuBarRow + 4);
  const int menuRight = ChangedRightEdge(start, open, menuTop + kMenuItemHeight / 2, main.left + kArkiv - 12);
  // "Säkerhetskopiering", after nine items and two separators, opens on the pointer alone.
  const int backupTop = menuTop + 1 + 9 * kMenuItemHeight + 2 * (kMenuItemHeight / 2);
  journey.User().MoveTo(main.left + kArkiv + 20, backupTop + kMenuItemHeight / 2);
  const Area beside{menuRight + 1, backupTop - 2, menuRight + 200, backupTop + 2 * kMenuItemHeight + 4};
  const Pixels hovered = journey.Screen("journey_mh2_backup_submenu.png", [&](const Pixels& shot) {
    return ChangedIn(open, shot, beside) > 1000 && DarkIn(shot, beside) > 60;
  });
  EXPECT_GT(ChangedIn(open, hovered, beside), 1000) << "no submenu opened beside \"S\xe4kerhetskopiering\"";
  // "Återställ säkerhetskopia...", its second item, is drawn whole.
  const int subRight = ChangedRightEdge(open, hovered, backupTop + kMenuItemHeight / 2, menuRight + 1);
  const int secondTop = backupTop + kMenuItemHeight;
  const int textEnd = LastDarkColumn(hovered, menuRight + 20, subRight - 1, secondTop + 3, secondTop + kMenuItemHeight - 3);
  EXPECT_GT(textEnd, menuRight + 80) << "the submenu's item shows no text";
  EXPECT_LT(textEnd, subRight - 6) << "\"\xc5terst\xe4ll s\xe4kerhetskopia...\" is cut at the menu's edge";
  // Chosen, it closes the closing and asks how to restore; "Avbryt" (Escape) opens the closing again, its groups
  // back in the navigation pane.
  const size_t plainTitled = journey.User().ViewableWindows(kMainTitle).size();
  const Area fjolmarGroup{main.left + 30, main.top + 229, main.left + 110, main.top + 245};
  journey.User().Click(menuRight + 40, secondTop + kMenuItemHeight / 2);
  const Window question = journey.WaitForOtherWindow(kMainTitle);
  ASSERT_NE(question, Window(0)) << "the restore asked nothing";
  const Pixels asking = journey.Screen("journey_mh3_restore_question.png", [&](const Pixels& shot) {
    return DarkIn(shot, fjolmarGroup) == 0;
  });
  EXPECT_EQ(DarkIn(asking, fjolmarGroup), 0) << "the closing's groups stayed while the restore asks";
  journey.User().Press(XK_Escape);
  const Pixels back = journey.Screen("journey_mh4_restore_cancelled.png", [&](const Pixels& shot) {
    return journey.User().ViewableWindows(kMainTitle).size() == plainTitled &&
           DarkIn(shot, fjolmarGroup) > 30;
  });
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), plainTitled) << "the question stayed";
  EXPECT_GT(DarkIn(back, fjolmarGroup), 30) << "the closing's group \"Fjolmar\" did not come back";
}

// ---- Tool-bar tips, the child window's system menu, and what is left behind ----

// The first tool-bar button, "Startsida", where the bar runs below the menu bar.
POINT FirstToolBarButton(const Area& main) { return POINT{main.left + 15, main.top + 58}; }
constexpr uint32_t kTipColour = 0xFFFFE1;

// The pointer resting on a tool-bar button shows the button's tip below it, pale with dark letters, as on the
// desktop; the pointer leaving the bar takes it away.
TEST_F(JourneyWithClosing, AToolBarButtonShowsItsTipUnderThePointer) {
  const Area main = journey.MainArea();
  journey.Screen("journey_tt0_closing_opened.png",
                 [&](const Pixels& shot) { return CountIn(shot, main, kNavigationPane) > 2000; });
  const POINT button = FirstToolBarButton(main);
  const Area below{button.x - 10, button.y + 8, button.x + 200, button.y + 50};
  const Pixels before = journey.User().Screenshot();
  journey.User().MoveTo(button.x - 4, button.y);
  journey.Settle();
  journey.User().MoveTo(button.x, button.y);
  const Pixels tip = journey.Screen("journey_tt1_tip.png", [&](const Pixels& shot) {
    return CountIn(shot, below, kTipColour) > 400 && DarkIn(shot, below) > DarkIn(before, below) + 40;
  });
  EXPECT_GT(CountIn(tip, below, kTipColour), 400) << "no tip shows below the button";
  EXPECT_GT(DarkIn(tip, below), DarkIn(before, below) + 40) << "the tip shows no text";
  journey.User().MoveTo(main.left + 600, main.top + 400);
  const Pixels gone = journey.Screen("journey_tt2_tip_gone.png",
                                     [&](const Pixels& shot) { return CountIn(shot, below, kTipColour) == 0; });
  EXPECT_EQ(CountIn(gone, below, kTipColour), 0) << "the tip stayed after the pointer left the bar";
}

// The pointer on a record button names its command in the status bar: "Radera" on the red cross, "Visa första" on
// the first arrow, a text wider by the word "Visa" than the button's tip "Första" alone would be.
TEST_F(JourneyWithClosing, TheRecordButtonsNameTheirCommandsInTheStatusBar) {
  const Area main = journey.MainArea();
  journey.Screen("journey_tt3_closing_opened.png",
                 [&](const Pixels& shot) { return CountIn(shot, main, kNavigationPane) > 2000; });
  const Area message{main.left + 4, main.bottom - 22, main.left + 320, main.bottom - 2};
  const auto nameOf = [&](const Area& button, int previousWidth, const char* png) {
    const int x = button.left + 11, y = (button.top + button.bottom) / 2;
    journey.User().MoveTo(x - 4, y);
    journey.Settle();
    journey.User().MoveTo(x, y);
    const Pixels shot = journey.Screen(png, [&](const Pixels& screen) {
      const int width = InkWidthIn(screen, message);
      return width > 0 && width != previousWidth;
    });
    return InkWidthIn(shot, message);
  };
  const int idle = InkWidthIn(journey.User().Screenshot(), message);
  const int radera = nameOf(DeleteButton(main), idle, "journey_tt4_status_radera.png");
  const int first = nameOf(MoveButtons(main), radera, "journey_tt5_status_visa_forsta.png");
  ASSERT_GT(radera, 0) << "the status bar names nothing on \"Radera\"";
  EXPECT_GT(first * 10, radera * 14) << "the first arrow is not named \"Visa första\" (" << first << " against "
                                     << radera << " pixels)";
}

// ---- An export named ".SIE" ----

// The company's export saved by its bookkeeping as "ALFA.SIE": the guide's SIE page lists it, and the closing is
// made from it as from an export named ".se".
TEST_F(JourneyOnItsServer, AnExportNamedSieIsListedAndTakenByTheGuide) {
  const int year = GuideProposedYear();
  WriteGuideSieFile(journey, year);
  const std::string store = journey.Home() + "/.local/share/Fjolmar/SIE";
  std::filesystem::rename(store + "/alfa.se", store + "/ALFA.SIE");
  StartAndWalkTheGuideForAlfa(journey, year, "journey_sie");
}

// ---- An export whose last line has no line end, and one cut short ----

// The tests' real-shaped SIE 4 export of "Alfa AB", as its accounting program writes it: the last voucher's "}"
// without a line end.
std::string UnendedExportBytes() {
  std::ifstream in(FJOLMAR_TEST_DATA "/sie/alfaab2011-endsinbrace.se", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program's named windows on the screen.
std::vector<Window> NamedWindows(CJourney& journey) {
  return journey.User().ViewableWindowsTitled([](const char*) { return true; });
}

// A named window not among those before, once it has the keyboard; 0 when none came.
Window NewWindowWithTheKeyboard(CJourney& journey, const std::vector<Window>& before) {
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  while (xtest::Clock::now() < deadline) {
    const Window keyboard = journey.User().KeyboardWindow();
    const std::vector<Window> shown = NamedWindows(journey);
    if (std::find(before.begin(), before.end(), keyboard) == before.end() &&
        std::find(shown.begin(), shown.end(), keyboard) != shown.end())
      return keyboard;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

// Where the pixels that changed from before to after lie within the area; an empty area when none did.
Area ChangedBounds(const Pixels& before, const Pixels& after, const Area& within) {
  Area bounds{within.right, within.bottom, within.left, within.top};
  for (int y = std::max(within.top, 0); y < std::min(within.bottom, after.height); ++y)
    for (int x = std::max(within.left, 0); x < std::min(within.right, after.width); ++x)
      if (before.At(x, y) != after.At(x, y))
        bounds = Area{std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                      std::max(bounds.bottom, y + 1)};
  return bounds;
}

// "Import", the fourth item of "Arkiv", and its seven items in their order: whether an SIE closing offers each
// (the balances and the ledgers from an accounting program need one, which the closing has not).
constexpr std::array<KeySym, 4> kToImport = {XK_Down, XK_Down, XK_Down, XK_Down};
constexpr bool kImportOffered[] = {false, true, true, true, true, true, false};

// An accounting program's SIE 4 export ends its last voucher's "}" without a line end: the guide makes the closing
// from it without a question. "Arkiv" → "Import" of that closing opens, each of its items drawn dark or grey by its
// own rule, and each dark one opens its window, which Escape closes again.
TEST(Journey, AnExportEndingInABraceWithoutALineEndMakesAClosingWhoseImportsOpenFromArkiv) {
  CJourney journey;
  if (!journey.ServerInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(journey.ServerRunning());
  const int year = GuideProposedYear();
  const std::string bytes = UnendedExportBytes();
  ASSERT_TRUE(bytes.ends_with("\r\n}")) << "the fixture moved";
  WriteStoreSieFile(journey, "", 2011, year, bytes);
  StartAndWalkTheGuideForAlfa(journey, year, "journey_ue");
  if (::testing::Test::HasFatalFailure()) return;
  Pixels open;
  WaitForTheNewClosing(journey, "journey_ue8_new_closing.png", open);
  if (::testing::Test::HasFatalFailure()) return;
  const Area main = journey.MainArea();

  OpenTopMenu(journey, kArkiv, "journey_ue9_menu_arkiv.png");
  PressEachSeen(journey, kToImport);
  const Pixels arkiv = journey.User().Screenshot();
  journey.User().Press(XK_Return);
  // The submenu drops beside "Arkiv"'s own menu, right of its widest item.
  const Area beside{main.left + 150, main.top + kBars, main.left + 700, main.top + 400};
  const Pixels dropped = journey.Screen("journey_ue10_import_menu.png", [&](const Pixels& shot) {
    return ChangedIn(arkiv, shot, beside) > 3000;
  });
  const Area submenu = ChangedBounds(arkiv, dropped, beside);
  ASSERT_GT(submenu.Height(), 7 * kMenuItemHeight) << "\"Import\" did not open";
  for (size_t item = 0; item < std::size(kImportOffered); ++item) {
    SCOPED_TRACE(item);
    const int top = submenu.top + 2 + int(item) * kMenuItemHeight;
    const Area text{submenu.left + 20, top + 2, submenu.right - 10, top + kMenuItemHeight - 2};
    // The first item is highlighted, its text white or grey on the blue.
    if (kImportOffered[item]) {
      EXPECT_GT(DarkIn(dropped, text), 60) << "an item offered is drawn grey";
    } else {
      EXPECT_LT(DarkIn(dropped, text), 10) << "an item not offered is drawn dark";
      if (item > 0) {
        EXPECT_GT(InkIn(dropped, text), 60) << "the grey item shows no text";
      }
    }
  }
  journey.User().Press(XK_Escape);
  journey.User().Press(XK_Escape);
  for (size_t item = 0; item < std::size(kImportOffered); ++item) {
    if (!kImportOffered[item]) continue;
    SCOPED_TRACE(item);
    const std::string png = "journey_ue11_import_" + std::to_string(item);
    const std::vector<Window> before = NamedWindows(journey);
    OpenTopMenu(journey, kArkiv, (png + "_menu.png").c_str());
    PressEachSeen(journey, kToImport);
    std::vector<KeySym> keys{XK_Return};
    keys.insert(keys.end(), item, XK_Down);
    keys.push_back(XK_Return);
    PressEachSeen(journey, keys);
    Window opened = NewWindowWithTheKeyboard(journey, before);
    ASSERT_NE(opened, Window(0)) << "the item opened no window";
    // An item may ask first and open its file dialog after (the statement templates ask which template): each
    // window it opens is pictured and closed with Escape, until none of them is left.
    for (int window = 0; opened && window < 3; ++window) {
      const Area area = journey.AreaOf(opened);
      journey.Screen((png + "_" + std::to_string(window) + ".png").c_str(),
                     [&](const Pixels& shot) { return DarkIn(shot, area) > 100; });
      journey.User().Press(XK_Escape);
      const auto deadline = xtest::Clock::now() + kProgramPatience;
      while (xtest::Clock::now() < deadline) {
        const std::vector<Window> shown = NamedWindows(journey);
        if (std::find(shown.begin(), shown.end(), opened) == shown.end()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      const std::vector<Window> left = NamedWindows(journey);
      ASSERT_EQ(std::find(left.begin(), left.end(), opened), left.end()) << "Escape did not close the item's window";
      journey.Settle();
      opened = 0;
      for (const Window shown : NamedWindows(journey))
        if (std::find(before.begin(), before.end(), shown) == before.end()) opened = shown;
      if (opened) {
        ASSERT_TRUE(journey.KeyboardIn(opened)) << "the item's next window did not take the keyboard";
      }
    }
    EXPECT_EQ(opened, Window(0)) << "the item's windows did not end with Escape";
  }
}

// The same export cut short inside its last voucher's last transaction: after the guide's SIE list the import asks
// whether to go on with the file; Return, its default "Nej", takes nothing, the import says it failed, and the guide
// is back at the chart's source.
TEST(Journey, AnExportCutInsideItsLastVoucherIsAskedAboutAndNejTakesNothing) {
  CJourney journey;
  if (!journey.ServerInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(journey.ServerRunning());
  const std::string bytes = UnendedExportBytes();
  const size_t last = bytes.rfind("#TRANS 2098 {} -351595.40");
  ASSERT_NE(last, std::string::npos) << "the fixture moved";
  WriteStoreSieFile(journey, "", 2011, GuideProposedYear(), bytes.substr(0, last + 22));  // "... -351595"
  ASSERT_TRUE(journey.Start()) << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  OpenTheGuideFromTheWelcomeDialog(journey, "journey_uc");
  if (::testing::Test::HasFatalFailure()) return;
  WalkTheGuideToTheSieList(journey, "journey_uc");
  if (::testing::Test::HasFatalFailure()) return;
  std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_n, {XK_Alt_L});
  const Window question = DrawnNewBox(journey, before, "journey_uc5_cut_question.png");
  ASSERT_NE(question, Window(0)) << "the cut file was not asked about";
  // The question names the file and shows the cut line: several lines of text, far more than a bare failure's.
  const Area questionText = journey.AreaOf(question);
  EXPECT_GT(DarkIn(journey.User().Screenshot(), questionText), 1500) << "the question does not show the cut line";
  before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, question, kMainTitle)) << "the question stayed";
  const Window failed = DrawnNewBox(journey, before, "journey_uc6_import_failed.png");
  ASSERT_NE(failed, Window(0)) << "the import did not say it failed";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, failed, kMainTitle)) << "the failure stayed";
  EXPECT_NE(GuidePageShows(journey, kGuideChartSourceTitle, "journey_uc7_chart_source.png"), Window(0))
      << "the guide is not back at the chart's source";
  EXPECT_TRUE(journey.User().ViewableWindows(kGuideCheckChartTitle).empty()) << "the cut file was taken";
}

// ---- The chart question's key ----

// The guide walked to its check of the chart with the SIE file's accounts, then back with "<< &Föregående": the chart
// holds accounts, so the guide asks whether they go before the SIE file is chosen again. Alt+J answers "Ja": the box
// goes and the SIE page comes back for a new import; that page takes its keys (Alt let go after the box opens
// nothing): "<< &Föregående" leads on to the chart's source.
TEST_F(JourneyOnItsServer, AltJAnswersTheChartQuestionAndTheGuideGoesOn) {
  WriteGuideSieFile(journey, GuideProposedYear());
  ASSERT_TRUE(journey.Start()) << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  OpenTheGuideFromTheWelcomeDialog(journey, "journey_cq");
  if (::testing::Test::HasFatalFailure()) return;
  WalkTheGuideToTheSieList(journey, "journey_cq");
  if (HasFatalFailure()) return;
  journey.User().Press(XK_n, {XK_Alt_L});
  ASSERT_NE(GuidePageShows(journey, kGuideCheckChartTitle, "journey_cq5_check_chart.png"), Window(0));
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  const Pixels page = journey.User().Screenshot();
  journey.User().Press(XK_f, {XK_Alt_L});  // "<< &F\xf6reg\xe5" "ende"
  const Window question = DrawnNewBox(journey, before, "journey_cq6_chart_question.png");
  ASSERT_NE(question, Window(0)) << "the chart's accounts were not asked about";
  const Area questionArea = journey.AreaOf(question);
  journey.Screen("journey_cq6_chart_question.png",
                 [&](const Pixels& shot) { return ChangedIn(page, shot, questionArea) > 2000; });
  journey.User().Press(XK_j, {XK_Alt_L});  // "Ja"
  EXPECT_TRUE(ClosedInTime(journey, question, kMainTitle)) << "Alt+J did not answer the question";
  ASSERT_NE(GuidePageShows(journey, kGuideSieTitle, "journey_cq7_sie_file_again.png"), Window(0))
      << "\"Ja\" did not lead to a new import";
  EXPECT_TRUE(journey.User().ViewableWindows(kGuideChartSourceTitle).empty()) << "the question was answered \"Nej\"";
  journey.Settle();
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), before.size()) << "a box stayed or came";
  journey.User().Press(XK_f, {XK_Alt_L});
  ASSERT_NE(GuidePageShows(journey, kGuideChartSourceTitle, "journey_cq8_chart_source.png"), Window(0))
      << "the SIE page took no key after the box";
}

// Where 15 per cent of the maximised findings list would put the edge after "Referens", from the main window's left.
constexpr int kPercentEdge = 347;

// The x of each column edge (the header's dark line) of the closing check's findings list, left to right.
std::vector<int> FindingsColumnEdges(const Pixels& shot, const Area& main) {
  constexpr uint32_t kColumnEdge = 0x404040;
  std::vector<int> edges;
  for (int x = main.left + 240; x < std::min(main.right, main.left + 1010); ++x)
    if (CountIn(shot, Area{x, main.top + kBars + 65, x + 1, main.top + kBars + 77}, kColumnEdge) >= 10 &&
        (edges.empty() || edges.back() < x - 1))
      edges.push_back(x);
  return edges;
}

// "Min sida" deletes and leafs through nothing: "Radera" and the four arrows are grey there, and coloured again on
// "Kontoplan och saldon". "Nytt fjolmar..." closes the closing while its company page asks; the page lists the
// company's name and organisation number in their columns, and Escape opens the closing again without the open
// dialog. The closing check's findings list fits its columns to their texts, the last column "Text" taking the rest,
// and keeps them when the window is made smaller.
TEST_F(JourneyWithClosing, TheRecordButtonsAreGreyOnMinSidaAndACancelledNewClosingChangesNothing) {
  const Area main = journey.MainArea();
  const Pixels start = journey.Screen("journey_wu0_min_sida.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && MinSidaAnswered(shot, main);
  });
  ASSERT_TRUE(MinSidaAnswered(start, main)) << "\"Min sida\" still waits for the connection check";
  EXPECT_EQ(CountIn(start, DeleteButton(main), kDeleteButtonRed), 0) << "\"Radera\" is drawn enabled on \"Min sida\"";
  EXPECT_EQ(CountIn(start, MoveButtons(main), kMoveButtonBlue), 0) << "the arrows are drawn enabled on \"Min sida\"";
  // Greyed, not gone: the cross and the arrows keep their shapes in the shadow grey over a white highlight (an
  // empty grey frame in a button's place has no highlight).
  EXPECT_GT(CountIn(start, DeleteButton(main), 0xFFFFFF), 10) << "\"Radera\" shows no greyed picture";
  EXPECT_GT(CountIn(start, MoveButtons(main), 0xFFFFFF), 20) << "the arrows show no greyed pictures";
  OpenStartGroupPage(journey, 3, "journey_wu1_start_group.png");
  const Area names{main.left + 292, main.top + kBars + 80, main.left + 420, main.top + kBars + 112};
  const Pixels accounts = journey.Screen("journey_wu1_accounts.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, names, 60) && CountIn(shot, MoveButtons(main), kMoveButtonBlue) > 40;
  });
  EXPECT_GT(CountIn(accounts, MoveButtons(main), kMoveButtonBlue), 40) << "the arrows stay grey on the chart";

  // "Nytt fjolmar...", the first item of "Arkiv": the closing's group "Fjolmar" goes from the navigation pane.
  const Area fjolmarGroup{main.left + 30, main.top + 229, main.left + 110, main.top + 245};
  OpenTopMenu(journey, kArkiv, "journey_wu2_arkiv.png");
  journey.User().Press(XK_Down);
  journey.User().Press(XK_Return);
  const Window company = journey.WaitForOtherWindow(kGuideCompanyTitle);
  ASSERT_NE(company, Window(0)) << "the start guide did not open";
  const Area page = journey.AreaOf(company);
  const Pixels asking = journey.Screen("journey_wu3_company_page.png", [&](const Pixels& shot) {
    return DarkIn(shot, page) > 200 && DarkIn(shot, fjolmarGroup) == 0;
  });
  EXPECT_EQ(DarkIn(asking, fjolmarGroup), 0) << "the closing's groups stayed while the guide asks";
  ASSERT_TRUE(journey.KeyboardIn(company));
  journey.User().Press(XK_Escape);
  const Pixels back = journey.Screen("journey_wu4_new_closing_cancelled.png", [&](const Pixels& shot) {
    return journey.User().ViewableWindows(kGuideCompanyTitle).empty() && DarkIn(shot, fjolmarGroup) > 30;
  });
  EXPECT_GT(DarkIn(back, fjolmarGroup), 30) << "the closing did not open again";
  EXPECT_TRUE(journey.User().ViewableWindows(kOpenTitle).empty()) << "the open dialog came instead";

  // The closing check (F11): the findings list's columns fit their texts, "Text" taking the rest of the list; then
  // the window restored to a smaller size keeps the fitted columns.
  journey.User().Press(XK_F11);
  const Area firstLine{main.left + 236, main.top + kBars + 82, main.left + 340, main.top + kBars + 93};
  const Pixels findings = journey.Screen("journey_wu5_findings.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, firstLine, 30) && FindingsColumnEdges(shot, main).size() >= 4;
  });
  const std::vector<int> edges = FindingsColumnEdges(findings, main);
  ASSERT_GE(edges.size(), 4u) << "the findings list's header shows no columns";
  // The second row's group "Balans- och resultatr\xe4kningen" is drawn whole: its ink (grey-smoothed letters) reaches
  // past where 15 per cent of the list put the first edge, and ends in the stroke of its "n", not in the dots of a
  // cut text.
  const Area groupRow{main.left + 236, main.top + kBars + 95, edges[0] - 2, main.top + kBars + 106};
  const int groupInk = InkColumn(findings, groupRow, true);
  EXPECT_GT(groupInk, main.left + kPercentEdge + 4) << "the group name is cut at the first column's share";
  EXPECT_GE(InkIn(findings, Area{groupInk, groupRow.top, groupInk + 1, groupRow.bottom}), 4)
      << "the group name ends in \"...\"";
  EXPECT_GT(edges[0], main.left + kPercentEdge + 4) << "the first column kept its share";
  // Its description "Konton med saldon som saknas i Balans-/Resultatr\xe4kningsmallen" is whole too: its ink ends in
  // the stroke of its "n" before the edge of "Text".
  const Area descriptionRow{edges[1] + 2, groupRow.top, edges[2] - 2, groupRow.bottom};
  const int descriptionInk = InkColumn(findings, descriptionRow, true);
  EXPECT_GE(InkIn(findings, Area{descriptionInk, groupRow.top, descriptionInk + 1, groupRow.bottom}), 4)
      << "the description ends in \"...\"";
  // "Text" ends where the header ends.
  EXPECT_GE(edges.back(), main.left + 985) << "the last column does not reach the list's right edge";

  const Pixels restored = RestoreMainWindow(journey, main, "journey_wu6_findings_restored.png");
  ASSERT_FALSE(Near(journey.MainArea(), Area{0, 0, kScreenWidth, kScreenHeight})) << "the window was not restored";
  const Area smaller = journey.MainArea();
  const std::vector<int> restoredEdges = FindingsColumnEdges(restored, smaller);
  ASSERT_GE(restoredEdges.size(), 2u) << "the restored list's header shows no columns";
  EXPECT_EQ(restoredEdges[0] - smaller.left, edges[0] - main.left) << "the first column lost its fitted width";
  EXPECT_EQ(restoredEdges[1] - smaller.left, edges[1] - main.left) << "the type column lost its fitted width";
}

// "Om Zelko Fjolmar" from "Hjälp": the maker's link and the credit link stand readable beside the rights notice,
// which paints nothing over them.
TEST_F(JourneyWithClosing, TheAboutBoxShowsItsLinks) {
  const Area main = journey.MainArea();
  const Pixels start = journey.Screen("journey_ab0_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && MinSidaAnswered(shot, main);
  });
  OpenTopMenu(journey, kHjalp, "journey_ab1_hjalp.png");
  journey.User().Press(XK_o);
  const Window about = journey.WaitForOtherWindow("Om Zelko Fjolmar");
  ASSERT_NE(about, Window(0)) << "the About box did not open";
  const Area area = journey.AreaOf(about);
  // The links' blue letters in the first lines below the version, and the notice's dark letters right of the
  // maker's name: "Copyright" stands whole where it begins.
  const Area links{area.left + 15, area.top + 170, area.left + 160, area.top + 200};
  const Area notice{area.left + 76, area.top + 170, area.left + 110, area.top + 184};
  const Area stang{area.right - 140, area.bottom - 80, area.right - 20, area.bottom - 50};
  const auto blueIn = [](const Pixels& shot, const Area& at) {
    int blue = 0;
    for (int y = at.top; y < at.bottom; ++y)
      for (int x = at.left; x < at.right; ++x) {
        const uint32_t rgb = shot.At(x, y);
        blue += ((rgb >> 16) & 0xFF) < 0x60 && ((rgb >> 8) & 0xFF) < 0x60 && (rgb & 0xFF) > 0xA0;
      }
    return blue;
  };
  const Pixels shown = journey.Screen("journey_ab2_about_links.png", [&](const Pixels& shot) {
    return DarkIn(shot, stang) > 30 && blueIn(shot, links) > 100 && DarkIn(shot, notice) > 20;
  });
  EXPECT_GT(blueIn(shown, links), 100) << "the links are not drawn";
  EXPECT_GT(DarkIn(shown, notice), 20) << "the rights notice is covered beside the maker's link";
  // The maker's link answers the mouse: on a desktop without a program for web pages a box says why nothing opens.
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Click(area.left + 40, area.top + 177);
  const Window box = DrawnNewBox(journey, before, "journey_ab3_link_clicked.png");
  EXPECT_NE(box, Window(0)) << "the maker's link did not answer the click";
  if (box) journey.User().Press(XK_Return);
}

// ---- The main window on a larger screen: its first picture, the list fitted after maximise, the place kept ----

constexpr int kLargeScreenWidth = 1280, kLargeScreenHeight = 1024;

// The help button's blue "?" right after the print centre's button: no bureau button stands between them.
Area HelpButtonBesidePrint(const Area& main) {
  return Area{main.left + 234, main.top + 45, main.left + 252, main.top + 66};
}
// The list's header "Bilagenr", which stands at the page's right edge.
Area AppendixNumberHeader(const Area& main) {
  return Area{main.right - 120, main.top + kBars + 57, main.right - 66, main.top + kBars + 72};
}
// The part of the area that lies on the large screen.
Area OnScreen(const Area& area) {
  return Area{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, kLargeScreenWidth),
              std::min(area.bottom, kLargeScreenHeight)};
}
// The page beside the navigation pane shows something: "Min sida" or the appendix list.
bool MinSidaOrListDrawn(const Pixels& screen, const Area& main) {
  return DarkIn(screen, Area{main.left + 220, main.top + kBars + 20, main.right - 20, main.top + kBars + 200}) > 100;
}

// The tool bar's first picture (the program just shown) already has "Radera" grey, and no bureau button stands
// between the print centre and the help in a standalone start. On "Bilagor", laid out in the window as it first
// opens, the columns move out to the right edge when the window is maximised. Moved and sized as a window
// manager does, ended with Alt+F4 and started again, the window comes back where the user left it, and a place
// past the screen's edge is brought back onto the screen.
TEST(Journey, TheMainWindowComesBackWhereTheUserLeftItAndItsListFitsTheMaximisedWindow) {
  CJourney journey(kLargeScreenWidth, kLargeScreenHeight);
  if (!journey.ServerInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(journey.ServerRunning());
  const std::string folder = WriteBankAppendixClosing(journey);
  ASSERT_TRUE(journey.Start({folder}));
  const Area first = journey.MainArea();
  // The bar's first picture: its left part shows the bar's light face instead of the server's black.
  const Area barLeft{first.left + 4, first.top + 45, first.left + 260, first.top + 66};
  const auto barDrawn = [&](const Pixels& shot) {
    return LightIn(shot, barLeft) > barLeft.Width() * barLeft.Height() * 2 / 3;
  };
  const Pixels bar = journey.Screen("journey_wp0_first_picture.png", barDrawn);
  ASSERT_TRUE(barDrawn(bar)) << "the tool bar was not drawn";
  EXPECT_EQ(CountIn(bar, DeleteButton(first), kDeleteButtonRed), 0) << "\"Radera\" is drawn enabled at the start";
  EXPECT_GT(HighlightIn(bar, HelpButtonBesidePrint(first)), 10) << "the bureau button shows in a standalone start";
  // One separator's grey line between the print centre and the help: the hidden button's place leaves no second.
  const Area printToHelp{first.left + 209, first.top + 45, first.left + 233, first.top + 66};
  EXPECT_LE(CountIn(bar, printToHelp, 0x808080), printToHelp.Height()) << "two separators stand side by side";
  EXPECT_GE(CountIn(bar, printToHelp, 0x808080), printToHelp.Height() / 2) << "no separator before the help";
  ASSERT_LT(first.Width(), kLargeScreenWidth - 100) << "the first start is not a window smaller than the screen";

  // "Bilagor" at the first size, then maximised: the header "Bilagenr" and the row's number move out with the
  // right edge, and nothing of them stays where they stood.
  const Pixels narrow = OpenAppendixList(journey, "journey_wp1_list_at_first_size.png");
  if (HasFatalFailure()) return;
  const Area numberHeader = AppendixNumberHeader(first);
  ASSERT_TRUE(TextDrawnIn(narrow, numberHeader, 20)) << "the list shows no \"Bilagenr\" header";
  // A double-click on the caption maximises the window, and another restores it.
  const POINT caption = CaptionPoint(first);
  journey.User().MoveTo(caption.x, caption.y);
  ASSERT_TRUE(journey.User().CaughtUp(journey.Main())) << "the program did not come to the caption";
  journey.User().DoubleClick(caption.x, caption.y);
  const Area screenArea{0, 0, kLargeScreenWidth, kLargeScreenHeight};
  const auto movedOut = [&](const Pixels& shot) {
    return Near(journey.MainArea(), screenArea) && TextDrawnIn(shot, AppendixNumberHeader(screenArea), 20) &&
           DarkIn(shot, numberHeader) < 5;
  };
  const Pixels wide = journey.Screen("journey_wp2_list_maximised.png", movedOut);
  ASSERT_TRUE(Near(journey.MainArea(), screenArea)) << "the window was not maximised";
  EXPECT_TRUE(TextDrawnIn(wide, AppendixNumberHeader(screenArea), 20)) << "\"Bilagenr\" stayed at the first width";
  EXPECT_LT(DarkIn(wide, numberHeader), 5) << "\"Bilagenr\" is still drawn where it stood";

  // Restored, moved and sized by the user, ended: the next start comes back there.
  journey.User().DoubleClick(caption.x, caption.y);
  journey.Screen("journey_wp3_restored.png", [&](const Pixels&) { return Near(journey.MainArea(), first); });
  ASSERT_TRUE(Near(journey.MainArea(), first)) << "the window was not restored";
  const auto endAndStartAt = [&](const Area& placed, const Area& expected, const char* png, const char* againPng) {
    journey.User().MoveResize(journey.Main(), placed.left, placed.top, placed.Width(), placed.Height());
    const Pixels moved = journey.Screen(png, [&](const Pixels& shot) {
      return Near(journey.MainArea(), placed) && DrawnThroughout(shot, OnScreen(placed)) &&
             MinSidaOrListDrawn(shot, placed);
    });
    ASSERT_TRUE(DrawnThroughout(moved, OnScreen(placed))) << "the program did not draw the window at its new place";
    journey.User().Press(XK_F4, {XK_Alt_L});
    ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
    ASSERT_TRUE(journey.Started({folder})) << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
    const Pixels again = journey.Screen(againPng, [&](const Pixels& shot) {
      return Near(journey.MainArea(), expected) && DrawnThroughout(shot, expected);
    });
    EXPECT_TRUE(Near(journey.MainArea(), expected)) << "the window did not come back where it was left";
    EXPECT_TRUE(DrawnThroughout(again, journey.MainArea())) << "the window is not drawn at its place";
  };
  const Area left{150, 100, 1150, 900};
  endAndStartAt(left, left, "journey_wp4_moved.png", "journey_wp5_started_where_left.png");
  if (HasFatalFailure()) return;
  // Past the right and bottom edges: brought back so that it ends one pixel past them.
  const Area past{600, 300, 1600, 1100};
  endAndStartAt(past, Area{281, 225, 1281, 1025}, "journey_wp6_moved_past_the_edges.png",
                "journey_wp7_started_on_the_screen.png");
}

// ---- The guide's SIE list, its base-chart keys, and a personal number the board refuses ----

// The SIE store folder of a first run holds a 400 MB file without line ends named ".se" and the company's SIE file
// named ".SIE": the guide's list says the first is no SIE file, by its name and line, and lists the second. Back on
// the chart source, "Manuell inmatning" leads to the base-chart step, where "N&E2012 (K1)" and "&N\xe4sta >>" have
// keys of their own: Alt+N goes on at once with the base chart as it was chosen.
TEST_F(JourneyOnItsServer, TheGuidesSieListRefusesADumpAndListsAnySieNameAndAltNPassesTheBaseChart) {
  const int year = GuideProposedYear();
  WriteGuideSieFile(journey, year);
  const std::string store = journey.Home() + "/.local/share/Fjolmar/SIE";
  std::filesystem::rename(store + "/alfa.se", store + "/alfa.SIE");
  std::ofstream(store + "/dump.se", std::ios::binary) << "";
  std::filesystem::resize_file(store + "/dump.se", uintmax_t(400) << 20);
  ASSERT_TRUE(journey.Start()) << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  OpenTheGuideFromTheWelcomeDialog(journey, "journey_gl");
  if (HasFatalFailure()) return;
  WalkTheGuideToTheChartSource(journey, "journey_gl");
  if (HasFatalFailure()) return;
  const std::vector<Window> beforeList = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_n, {XK_Alt_L});  // "Import fr\xe5n SIE-fil" is chosen
  // The list reads the dump's first megabyte and says so; the program lives on.
  const Window refused = DrawnNewBox(journey, beforeList, "journey_gl4_dump_refused.png");
  ASSERT_NE(refused, Window(0)) << "the file without line ends was not said";
  const Area refusedArea = journey.AreaOf(refused);
  EXPECT_GT(refusedArea.Width(), 300) << "the box is too narrow to hold the file's name and line";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, refused, kMainTitle)) << "the box stayed";
  const Window sieStep = GuidePageShows(journey, kGuideSieTitle, "journey_gl5_sie_list.png");
  ASSERT_NE(sieStep, Window(0)) << "the SIE step did not show after the box";
  const Area stepArea = journey.AreaOf(sieStep);
  // The list's first line, below its header: "Alfa AB", its number, its year and "alfa.SIE"; the second is empty.
  const Area firstLine{stepArea.left + 16, stepArea.top + 54, stepArea.left + 620, stepArea.top + 66};
  const Area secondLine{stepArea.left + 16, stepArea.top + 70, stepArea.left + 620, stepArea.top + 84};
  const Pixels listed = journey.Screen("journey_gl5_sie_list.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, firstLine, 60);
  });
  EXPECT_TRUE(TextDrawnIn(listed, firstLine, 60)) << "the \".SIE\" file is not listed";
  EXPECT_LT(DarkIn(listed, secondLine), 10) << "the refused file is listed too";
  journey.User().Press(XK_f, {XK_Alt_L});  // "<< F\xf6reg\xe5" "ende"
  ASSERT_NE(GuidePageShows(journey, kGuideChartSourceTitle, "journey_gl6_chart_source_again.png"), Window(0));
  journey.User().Press(XK_i, {XK_Alt_L});  // "Manuell &inmatning", the one control of its key: chosen
  journey.Settle();
  journey.User().Press(XK_n, {XK_Alt_L});
  constexpr char kManualBaseTitle[] = "Nytt Fjolmar - steg 3: Ange baskontoplan";
  const Window base = GuidePageShows(journey, kManualBaseTitle, "journey_gl7_base_chart.png");
  ASSERT_NE(base, Window(0)) << "\"Manuell inmatning\" did not lead to the base-chart step";
  ASSERT_TRUE(journey.KeyboardIn(base)) << "the base-chart step did not take the keyboard";
  const Area baseArea = journey.AreaOf(base);
  // Each radio button's dot, dark when it is chosen: "B&AS2012" is, "N&E2012 (K1)" is not.
  const auto dot = [&](int y) { return Area{baseArea.left + 27, baseArea.top + y - 2, baseArea.left + 32, baseArea.top + y + 3}; };
  const Area bas2012 = dot(64), ne = dot(85);
  const auto basChosen = [&](const Pixels& shot) { return DarkIn(shot, bas2012) > 10 && DarkIn(shot, ne) < 3; };
  const Pixels chosen = journey.Screen("journey_gl7_base_chart.png", basChosen);
  ASSERT_TRUE(basChosen(chosen)) << "B&AS2012 is not the base chart chosen";
  journey.User().Press(XK_n, {XK_Alt_L});
  EXPECT_TRUE(ClosedInTime(journey, base, kManualBaseTitle)) << "Alt+N did not go on at once";
  // The base chart's accounts: the chart step. Cancelled there, the guide leaves no work folder and no company.
  const Window chart = GuidePageShows(journey, "Nytt Fjolmar - Kontoplan", "journey_gl10_chart.png");
  ASSERT_NE(chart, Window(0)) << "the chart step did not follow the base chart";
  ASSERT_TRUE(journey.KeyboardIn(chart)) << "the chart step did not take the keyboard";
  ASSERT_TRUE(AnyGuideWorkFolder(journey)) << "the guide works in no work folder of its own";
  const std::vector<Window> beforeCancel = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_Escape);
  const Window cancel = DrawnNewBox(journey, beforeCancel, "journey_gl11_cancel_question.png");
  ASSERT_NE(cancel, Window(0)) << "Escape asked nothing";
  const Area cancelArea = journey.AreaOf(cancel);
  const Pixels asked = journey.User().Screenshot();
  journey.User().Press(XK_j, {XK_Alt_L});  // "Ja"
  ASSERT_TRUE(ClosedInTime(journey, cancel, kMainTitle)) << "the question stayed";
  // Without a closing to open again, the open dialog follows the cancelled guide, drawn where the question was.
  const Window open = journey.WaitForOtherWindow(kOpenTitle);
  ASSERT_NE(open, Window(0)) << "the cancelled guide did not end in the open dialog";
  const Area openArea = journey.AreaOf(open);
  const auto openDrawn = [&](const Pixels& shot) {
    return ChangedIn(asked, shot, cancelArea) > 2000 && DarkIn(shot, openArea) > 200;
  };
  EXPECT_TRUE(openDrawn(journey.Screen("journey_gl12_guide_cancelled.png", openDrawn)));
  EXPECT_TRUE(journey.User().ViewableWindowsTitledFrom("Nytt Fjolmar").empty()) << "a guide page stayed";
  EXPECT_FALSE(AnyGuideWorkFolder(journey)) << "the cancelled guide left its work folder";
  std::error_code ignored;
  for (auto entry = std::filesystem::recursive_directory_iterator(journey.Home(), ignored);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored))
    EXPECT_NE(entry->path().filename().string(), "5560360793") << "the cancelled guide left its company's folder";
}

// "Ny" in the board grid of "Grunduppgifter \xe5rsredovisning": a member whose personal number is 19400101-0008
// (its check digit wrong) is refused at OK with "Felaktigt organisations- eller personnummer.", the dialog keeps
// the number typed, and the number mended takes the member.
TEST_F(JourneyWithClosing, AnInvalidPersonalNumberIsRefusedAndKeptForMending) {
  const Area main = journey.MainArea();
  OpenStartGroupPage(journey, 2, "journey_pn1_start_group.png");
  const Area secondRow{main.left + 236, main.top + 504, main.left + 530, main.top + 520};
  journey.Screen("journey_pn2_company_page.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, Area{main.left + 236, main.top + 486, main.left + 530, main.top + 502}, 40);
  });
  journey.User().Click(main.left + 271, main.top + 582);  // "Ny"
  const Window dialog = journey.WaitForOtherWindow(kBoardTitle);
  ASSERT_NE(dialog, Window(0)) << "\"Ny\" opened no member dialog";
  const Area box = journey.AreaOf(dialog);
  const Area firstName{box.left + 108, box.top + 32, box.left + 358, box.top + 48};
  journey.Screen("journey_pn3_member_dialog.png", [&](const Pixels& shot) { return LightIn(shot, firstName) > 2000; });
  for (const char* text : {"Per", "Lind", "19400101-0008", "per@lind.se"}) {
    journey.User().Type(text);
    journey.User().Press(XK_Tab);
  }
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_Return);  // "OK", the default button
  const Window refused = DrawnNewBox(journey, before, "journey_pn4_number_refused.png");
  ASSERT_NE(refused, Window(0)) << "the invalid personal number was not said";
  const Area refusedArea = journey.AreaOf(refused);
  const Area refusedText{refusedArea.left + 60, refusedArea.top + 30, refusedArea.right - 10, refusedArea.top + 60};
  const Pixels said = journey.Screen("journey_pn4_number_refused.png",
                                     [&](const Pixels& shot) { return TextDrawnIn(shot, refusedText, 40); });
  EXPECT_TRUE(TextDrawnIn(said, refusedText, 40)) << "the box's text is not drawn";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, refused, kMainTitle)) << "the box did not close";
  ASSERT_TRUE(journey.KeyboardIn(dialog)) << "the member dialog did not take the keyboard back";
  EXPECT_FALSE(journey.User().ViewableWindows(kBoardTitle).empty()) << "the member was taken with the number";
  // The number stays as typed in its field, which has the focus with its text selected for mending.
  const Area number{box.left + 108, box.top + 84, box.left + 225, box.top + 100};
  const auto numberKept = [&](const Pixels& shot) { return HighlightIn(shot, number) > 300; };
  const Pixels kept = journey.Screen("journey_pn5_number_kept.png", numberKept);
  EXPECT_TRUE(numberKept(kept)) << "the number typed is not kept selected in its field";
  journey.User().Type("121212-1212");
  journey.User().Press(XK_Return);
  const Pixels after = journey.Screen("journey_pn6_member_added.png", [&](const Pixels& shot) {
    return journey.User().ViewableWindows(kBoardTitle).empty() && DarkIn(shot, secondRow) > 40;
  });
  EXPECT_TRUE(journey.User().ViewableWindows(kBoardTitle).empty()) << "the mended number was not taken";
  EXPECT_GT(DarkIn(after, secondRow), 40) << "the new member is not the grid's second row";
}

// A first start maximised with a double-click on the caption, before the window was ever placed, and ended with
// Alt+F4: the next start comes back maximised.
TEST(Journey, TheMainWindowMaximisedAtTheFirstStartComesBackMaximised) {
  CJourney journey(kLargeScreenWidth, kLargeScreenHeight);
  if (!journey.ServerInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(journey.ServerRunning());
  const std::string folder = WriteBankAppendixClosing(journey);
  ASSERT_TRUE(journey.Start({folder}));
  const Area first = journey.MainArea();
  ASSERT_LT(first.Width(), kLargeScreenWidth - 100) << "the first start is not a window smaller than the screen";
  journey.Screen("journey_mx0_first_start.png", [&](const Pixels& shot) { return DrawnThroughout(shot, first); });
  const POINT caption = CaptionPoint(first);
  journey.User().MoveTo(caption.x, caption.y);
  ASSERT_TRUE(journey.User().CaughtUp(journey.Main())) << "the program did not come to the caption";
  journey.User().DoubleClick(caption.x, caption.y);
  const Area screenArea{0, 0, kLargeScreenWidth, kLargeScreenHeight};
  journey.Screen("journey_mx1_maximised.png", [&](const Pixels& shot) {
    return Near(journey.MainArea(), screenArea) && DrawnThroughout(shot, screenArea);
  });
  ASSERT_TRUE(Near(journey.MainArea(), screenArea)) << "the window was not maximised";
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
  ASSERT_TRUE(journey.Start({folder})) << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  const Pixels again = journey.Screen("journey_mx2_started_maximised.png", [&](const Pixels& shot) {
    return Near(journey.MainArea(), screenArea) && DrawnThroughout(shot, screenArea);
  });
  EXPECT_TRUE(Near(journey.MainArea(), screenArea)) << "the window came back at its first size";
  EXPECT_TRUE(DrawnThroughout(again, journey.MainArea())) << "the window is not drawn";
}

// Escape in a page's field that the user typed over gives the field back its value, as in a form, and the page
// stays: "Grunduppgifter" keeps its place instead of "Min sida" coming to the front.
TEST_F(JourneyWithClosing, EscapeGivesAPagesFieldItsValueBack) {
  const Area main = journey.MainArea();
  journey.Screen("journey_es0_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && MinSidaAnswered(shot, main);
  });
  OpenStartGroupPage(journey, 1, "journey_es1_start_group.png");
  const Area name = BasicDataCompanyName(main);
  const Pixels page = journey.Screen("journey_es2_basic_data.png",
                                     [&](const Pixels& shot) { return TextDrawnIn(shot, name, 20); });
  ASSERT_TRUE(TextDrawnIn(page, name, 20)) << "\"Grunduppgifter\" shows no company name";
  ClickAtRest(journey, POINT{name.left + 40, name.top + 8});
  journey.User().Press(XK_End);
  journey.User().Type("XYZ");
  const Pixels typed = journey.Screen("journey_es3_name_typed_over.png",
                                      [&](const Pixels& shot) { return ChangedIn(page, shot, name) > 30; });
  ASSERT_GT(ChangedIn(page, typed, name), 30) << "the name took no typing";
  journey.User().Press(XK_Escape);
  const Pixels escaped = journey.Screen("journey_es4_escape_gives_it_back.png",
                                        [&](const Pixels& shot) { return ChangedIn(typed, shot, name) > 30; });
  // The page's title band still says "Grunduppgifter": no other page came to the front.
  const Area title{main.right - 200, main.top + kBars + 22, main.right - 8, main.top + kBars + 46};
  EXPECT_EQ(ChangedIn(typed, escaped, title), 0) << "another page came to the front";
  // Left with Tab, the field shows what it showed before the typing.
  journey.User().Press(XK_Tab);
  const Pixels back = journey.Screen("journey_es5_field_left.png",
                                     [&](const Pixels& shot) { return ChangedIn(page, shot, name) < 10; });
  EXPECT_LT(ChangedIn(page, back, name), 10) << "the name kept the typing";
}

}  // namespace
}  // namespace journey
