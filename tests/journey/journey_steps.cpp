// The steps that more than one stage of the journey takes.

#include "tests/journey/journey_steps.h"

namespace journey {

// The comparison is exact: a pixel one step off in any channel, as at an antialiased edge, is not
// counted. It suits flat fills such as backgrounds, not text.
int CountIn(const Pixels& screen, const Area& area, uint32_t colour) {
  return CountWhere(screen, area, [&](int, int, int, uint32_t rgb) { return rgb == colour; });
}

// All three channels must lie below 0x40, so 0x3F3F3F counts and 0x404040 does not. A strong pure
// blue is not dark either, which keeps a selection colour from passing for text.
int DarkIn(const Pixels& screen, const Area& area) {
  return CountWhere(screen, area, [](int r, int g, int b, uint32_t) { return r < 0x40 && g < 0x40 && b < 0x40; });
}

// The counterpart of DarkIn: each channel must exceed 0xC0, so the grey 0xC0C0C0 itself is not
// light.
int LightIn(const Pixels& screen, const Area& area) {
  return CountWhere(screen, area, [](int r, int g, int b, uint32_t) { return r > 0xC0 && g > 0xC0 && b > 0xC0; });
}

// Judges the blue surplus instead of one fixed colour. For example 0, 120, 215 counts, since 215 >
// 0 + 60 and 215 > 120 + 40, while greys and white have no surplus and do not.
int HighlightIn(const Pixels& screen, const Area& area) {
  return CountWhere(screen, area, [](int r, int g, int b, uint32_t) { return b > r + 60 && b > g + 40; });
}

// Asks for a mostly light ground and dark strokes on it, so an area still black or still blank
// fails. The parameter letters is a number of dark pixels, not of characters: a 100 by 20 area
// with letters 60 needs more than 1000 light and more than 60 dark pixels.
bool TextDrawnIn(const Pixels& screen, const Area& area, int letters) {
  return LightIn(screen, area) > area.Width() * area.Height() / 2 && DarkIn(screen, area) > letters;
}

// A looser limit than DarkIn: mid greys up to 0x9F count too, so the paler edges of a glyph are
// included when its extent is measured.
int InkIn(const Pixels& screen, const Area& area) {
  return CountWhere(screen, area, [](int r, int g, int b, uint32_t) { return r < 0xA0 && g < 0xA0 && b < 0xA0; });
}

// Tests one-pixel-wide columns from the left, or from the right when last is set, and returns the
// screen x of the first with ink. For left 10 and right 14 the last column is sought at 13, 12,
// 11, 10. The answer is not relative to the area; -1 means no ink.
int InkColumn(const Pixels& screen, const Area& area, bool last) {
  for (int i = 0; i < area.Width(); ++i) {
    const int x = last ? area.right - 1 - i : area.left + i;
    if (InkIn(screen, Area{x, area.top, x + 1, area.bottom}) > 0) return x;
  }
  return -1;
}

// Measures the span from the first to the last column with a dark pixel, gaps included: dark
// columns at 12 and 19 give 19 - 12 + 1 = 8. It uses DarkIn's limit, so paler edges do not widen
// the result. An area without dark pixels gives 0.
int InkWidthIn(const Pixels& screen, const Area& area) {
  int first = -1, last = -1;
  for (int x = std::max(area.left, 0); x < std::min(area.right, screen.width); ++x)
    if (DarkIn(screen, Area{x, area.top, x + 1, area.bottom}) > 0) {
      if (first < 0) first = x;
      last = x;
    }
  return first < 0 ? 0 : last - first + 1;
}

// The pointer arrives and the program settles before the button is pressed, so whatever the move
// itself causes is over by then. The second settle lets the click's own effect finish before the
// caller goes on.
void ClickAtRest(CJourney& journey, POINT point) {
  journey.User().MoveTo(point.x, point.y);
  journey.Settle();
  journey.User().Click(point.x, point.y);
  journey.Settle();
}

POINT CaptionPoint(const Area& main) { return POINT{main.left + 120, main.top + 12}; }

// Rows count from 0 and lie 38 pixels apart, so row 3 is at kBars + 66 + 114 = kBars + 180. The
// point is in screen coordinates, like the main area it is derived from.
POINT NavigationRow(const Area& main, int row) { return POINT{main.left + 30, main.top + kBars + 66 + 38 * row}; }

// The corner measures 40 by 40 pixels, and all 1600 must be pure black: a single pixel of a window
// reaching into it makes this false.
bool ScreenCornerIsBare(const Pixels& screen) {
  return CountIn(screen, Area{kScreenWidth - 40, kScreenHeight - 40, kScreenWidth, kScreenHeight}, 0x000000) == 1600;
}

// Pure black is taken to mean not yet painted. The sample points are offsets from the window's
// corner, spread over the top, left, right and bottom, so a window painted in part is likely to be
// noticed; each must fall on something that is not black when drawn.
bool DrawnThroughout(const Pixels& screen, const Area& main) {
  const POINT samples[] = {{main.Width() / 2, 8},
                           {60, main.Height() - 80},
                           {main.Width() - 60, main.Height() / 2},
                           {main.Width() / 2, main.Height() - 12},
                           {main.Width() - 8, main.Height() - 8}};
  for (const POINT& p : samples)
    if (screen.At(main.left + p.x, main.top + p.y) == 0x000000) return false;
  return true;
}

// Each edge may differ by one pixel on its own, so a width may be off by two and still pass.
bool Near(const Area& area, const Area& expected) {
  return std::abs(area.left - expected.left) <= 1 && std::abs(area.top - expected.top) <= 1 &&
         std::abs(area.right - expected.right) <= 1 && std::abs(area.bottom - expected.bottom) <= 1;
}

// The area is 50 by 50 pixels, so a wholly white corner gives 2500, the number MinSidaAnswered
// compares with.
int MinSidaCornerWhite(const Pixels& screen, const Area& main) {
  return CountIn(screen, Area{main.right - 60, main.bottom - 80, main.right - 10, main.bottom - 30}, 0xFFFFFF);
}

// Text in either of two overlapping areas is enough: one starts higher but further right, the
// other lower but further left. The corner must be entirely white as well, so dark pixels from an
// unfinished picture do not pass for an answer.
bool MinSidaAnswered(const Pixels& screen, const Area& main) {
  return (DarkIn(screen, Area{main.left + 345, main.top + 80, main.left + 1000, main.top + 300}) > 20 ||
          DarkIn(screen, Area{main.left + 230, main.top + 128, main.left + 1000, main.top + 300}) > 20) &&
         MinSidaCornerWhite(screen, main) == 2500;
}

POINT NavigationClose(const Area& main) { return POINT{main.left + 212, main.top + kBars + 34}; }

// Counts differing pixels, whatever the size of the difference. The area is cut to the bounds of
// before, so after must be at least as large; pictures of the same screen meet this.
int ChangedIn(const Pixels& before, const Pixels& after, const Area& area) {
  int changed = 0;
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, before.height); ++y)
    for (int x = std::max(area.left, 0); x < std::min(area.right, before.width); ++x)
      changed += before.At(x, y) != after.At(x, y);
  return changed;
}

// A braced list such as {XK_Down, XK_Return} cannot deduce a plain template parameter, so this
// overload takes it. The template argument is spelled out in the call because without it this
// function would be chosen again and call itself without end.
void PressEachSeen(CJourney& journey, std::initializer_list<KeySym> keys) {
  PressEachSeen<std::initializer_list<KeySym>>(journey, keys);
}

// The x is an offset from the window's left edge, the same one OpenTopMenu clicks at. The area
// starts two pixels below the bars, so the bar item's own highlight does not count as a menu.
Area BelowBarItem(const Area& main, int x) {
  return Area{main.left + x - 12, main.top + kBars + 2, main.left + x + 140, main.top + kBars + 280};
}

// Returns the picture taken before the click, not the one with the menu: MenuClosesOnEscape needs
// it to tell that the screen is back as it was.
Pixels OpenTopMenu(CJourney& journey, int x, const char* png) {
  const Area main = journey.MainArea();
  const Pixels before = journey.User().Screenshot();
  journey.User().Click(main.left + x, main.top + kMenuBarRow);
  // Change alone could be an empty frame and dark pixels could belong to the page beneath, so both
  // are awaited. The same two conditions are checked on the returned picture below, to say which
  // one failed.
  const Pixels open = journey.Screen(png, [&](const Pixels& shot) {
    return ChangedIn(before, shot, BelowBarItem(main, x)) > kMenuShows && DarkIn(shot, BelowBarItem(main, x)) > 20;
  });
  EXPECT_GT(ChangedIn(before, open, BelowBarItem(main, x)), kMenuShows) << png << ": the menu did not drop down";
  EXPECT_GT(DarkIn(open, BelowBarItem(main, x)), 20) << png << ": the menu shows no items";
  return before;
}

// Returns 0 if no window with the title came. A window that came but stayed undrawn is reported
// here as a non-fatal failure and still returned, so a caller's check against 0 covers just the
// missing window.
Window GuidePageShows(CJourney& journey, const char* title, const char* png) {
  const Window page = journey.WaitForOtherWindow(title);
  if (!page) return 0;
  const Area area = journey.AreaOf(page);
  const Pixels screen = journey.Screen(png, [&](const Pixels& shot) { return DarkIn(shot, area) > 200; });
  EXPECT_GT(DarkIn(screen, area), 200) << title << " is not drawn";
  return page;
}

// Looks for an entry of any kind whose name begins with the prefix; rfind from position 0 can
// match at the start alone. Errors end the walk instead of throwing, so a home that cannot be read
// gives false.
bool AnyGuideWorkFolder(const CJourney& journey) {
  std::error_code ignored;
  for (auto entry = std::filesystem::recursive_directory_iterator(journey.Home(), ignored);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored))
    if (entry->path().filename().string().rfind("~tmp #", 0) == 0) return true;
  return false;
}

// Finds company/closing/folder/blkdata.bin at any depth under the home and returns the first
// match, or an empty string. The folder between the closing and the file may have any name, while
// the company and closing names must match exactly.
std::string FindClosingFile(const CJourney& journey, const std::string& company, const std::string& closing) {
  std::error_code ignored;
  for (auto entry = std::filesystem::recursive_directory_iterator(journey.Home(), ignored);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
    const std::filesystem::path& path = entry->path();
    std::string name = path.filename().string();
    // The file name is compared in lower case, so BlkData.bin matches too. The lambda takes
    // unsigned char because tolower is undefined for negative values, which bytes of non-ASCII
    // names can be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (name == "blkdata.bin" && path.parent_path().parent_path().filename() == closing &&
        path.parent_path().parent_path().parent_path().filename() == company)
      return path.string();
  }
  return std::string();
}

// Maps a position in a dialog of cx by cy units to the screen. The frame is taken as 25 pixels in
// height, 3 of them at the bottom, and y is measured up from there. For an area at 0, 0 of 554 by
// 451 and a 277 by 213 dialog, the point 31, 93 gives x = 554 * 31 / 277 = 62 and y = 451 - 3 -
// 426 * 120 / 213 = 208.
POINT DialogUnitPoint(const Area& area, int cx, int cy, int x, int y) {
  const int clientHeight = area.Height() - 25;
  return POINT{area.left + area.Width() * x / cx, area.bottom - 3 - clientHeight * (cy - y) / cy};
}

void ClickDialogUnits(CJourney& journey, const Area& area, int cx, int cy, int x, int y) {
  ClickAtRest(journey, DialogUnitPoint(area, cx, cy, x, y));
}

// Works like GuidePageShows, but through TextDrawnIn, so the dialog must also be mostly light. A
// dialog that is not drawn in time is a non-fatal failure and its window is still returned; 0
// means it did not come.
Window DialogShowsItsTexts(CJourney& journey, const char* title, const char* png, int letters) {
  const Window dialog = journey.WaitForOtherWindow(title);
  if (!dialog) return 0;
  const Area area = journey.AreaOf(dialog);
  const Pixels shown = journey.Screen(png, [&](const Pixels& shot) { return TextDrawnIn(shot, area, letters); });
  EXPECT_TRUE(TextDrawnIn(shown, area, letters)) << title << " is not drawn";
  return dialog;
}

void JourneyAccount(CBytes& out, int32_t number, const char* name, const char* balance) {
  AddClosingAccount(out, number, name, balance);
}

// Writes the record field by field, so the order and number of writes are the format: the account
// number stands twice, previous is the third of the four strings after the codes, and five
// integers close the record. Leaving one out would shift what follows.
void JourneyAccountWithCodes(CBytes& out, int32_t number, const char* name, int32_t fieldCode1, int32_t fieldCode2,
                             const char* balance, const char* previous) {
  out.Int(number).Str(name).Int(number).Int(fieldCode1).Int(fieldCode2).Str(balance).Str("").Str(previous).Str("");
  out.Int(1).Int(0).Int(0).Int(0).Int(0);
}

// Moves a calendar-year closing to years ending in June: 2009-07-01 to 2010-06-30, with 2008-07-01
// to 2009-06-30 before it. No replacement yields a date that a later pair searches for, so the
// pairs do not disturb each other.
std::string WithJuneYearEnd(std::string closingBytes) {
  // Dates of the same length: the texts' length prefixes hold. The header names the years first.
  for (const auto& [from, to] : {std::pair{"2010-01-01", "2009-07-01"}, {"2010-12-31", "2010-06-30"},
                                 {"2009-01-01", "2008-07-01"}, {"2009-12-31", "2009-06-30"}}) {
    const size_t at = closingBytes.find(from);
    // Just the first occurrence of each date is changed, and a date that is not found is skipped
    // without a word.
    if (at != std::string::npos) closingBytes.replace(at, 10, to);
  }
  return closingBytes;
}

std::string JourneyClosingWithAccounts(const CBytes& accounts, const ClosingFixture& fixture) {
  return ClosingBytesWithAccounts(accounts, fixture);
}

std::string JourneyClosingBytes(const ClosingFixture& fixture) {
  CBytes accounts;
  // The first number counts text pairs, here none, and the second counts the accounts that follow.
  // It must equal the number of JourneyAccount calls below; JourneyProposalClosingBytes fills both
  // parts.
  accounts.Int(0).Int(2);
  JourneyAccount(accounts, 1930, "Företagskonto", "12345.67");
  JourneyAccount(accounts, 2440, "Leverantörsskulder", "-2500.00");
  return JourneyClosingWithAccounts(accounts, fixture);
}

// Lays out a company folder with one closing and returns the closing's folder, not the company's.
// The existing bytes of these files are replaced on a second call.
std::string WriteJourneyClosing(const CJourney& journey, const std::string& closingBytes) {
  const std::string company = journey.Home() + "/Data/5566778899";
  // The folders must come first, since an ofstream creates a file but not its folder. Each stream
  // below is a temporary that closes at the end of its statement, so the files are complete on
  // return.
  std::filesystem::create_directories(company + "/2010/BIN");
  std::ofstream(company + "/BOLAG.BIN", std::ios::binary) << "#BOLAG \"Exempel AB\"\r\n#COMPANYTYPE 1\r\n";
  std::ofstream(company + "/2010/BIN/BlkData.bin", std::ios::binary) << closingBytes;
  // The closing's own statements, as every saved closing has them: without them the open reports their loss.
  std::ofstream(company + "/2010/BIN/Br.bin", std::ios::binary)
      << "#VERSION 1\r\n#RUBRIK TILLGÅNGAR\r\n#ID 10\r\n#NIVÅ 0\r\n#INTERVALL 1000..1999\r\n#SLUT\r\n#FILSLUT\r\n";
  std::ofstream(company + "/2010/BIN/Rr.bin", std::ios::binary)
      << "#VERSION 1\r\n#RUBRIK RESULTAT\r\n#ID 30\r\n#NIVÅ 0\r\n#INTERVALL 3000..8999\r\n#SLUT\r\n#FILSLUT\r\n";
  return company + "/2010";
}

// The rows are 20 pixels apart, closer than the 38 of NavigationRow, as these are the pages inside
// an opened group.
POINT StartGroupPage(const Area& main, int row) { return POINT{main.left + 88, main.top + kBars + 176 + 20 * row}; }

// Reaches 8 pixels above and below the row's middle. With rows 20 pixels apart, 4 pixels stay free
// between neighbours, so one row's text is not counted for another.
Area StartGroupPageText(const Area& main, int row) {
  const POINT page = StartGroupPage(main, row);
  return Area{main.left + 24, page.y - 8, main.left + 150, page.y + 8};
}

Area BasicDataCompanyName(const Area& main) {
  return Area{main.left + 352, main.top + kBars + 126, main.left + 560, main.top + kBars + 142};
}

Area StartGroupPageArea(const Area& main) {
  return Area{main.left + 230, main.top + kBars + 20, main.left + 1000, main.top + kBars + 400};
}

// The page's row can be clicked once the group has unfolded, hence the wait for its text in
// between. Nothing is awaited or checked after the second click: the caller must wait for the page
// itself.
void OpenStartGroupPage(CJourney& journey, int row, const char* pngName) {
  const Area main = journey.MainArea();
  const POINT start = NavigationRow(main, 2);
  journey.User().Click(start.x, start.y);
  journey.Screen(pngName, [&](const Pixels& shot) { return DarkIn(shot, StartGroupPageText(main, row)) > 30; });
  const POINT page = StartGroupPage(main, row);
  journey.User().Click(page.x, page.y);
}

// Looks before it compares the time, so even a patience of zero gives one look. Returns the first
// match, or 0 when the time is up.
Window WaitForWindowTitled(CJourney& journey, const std::string& start,
                           std::chrono::milliseconds patience) {
  const auto deadline = xtest::Clock::now() + patience;
  for (;;) {
    const std::vector<Window> found = journey.User().ViewableWindowsTitledFrom(start);
    if (!found.empty()) return found.front();
    if (xtest::Clock::now() >= deadline) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Reads a 20 by 16 patch at the right end of the caption and wants more than 40 of its 320 pixels
// light.
bool CaptionHasCloseButton(const Pixels& screen, const Area& window) {
  return LightIn(screen, Area{window.right - 24, window.top + 4, window.right - 4, window.top + 20}) > 40;
}

// Tells a new box from other windows with the main title by comparing against before, which must
// be listed ahead of the key or click that brings the box. Returns 0 on timeout; the last picture
// is saved either way, so a failure can be looked at.
Window DrawnNewBox(CJourney& journey, const std::vector<Window>& before, const char* pngName, bool withIcon) {
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  Window box = 0;
  Pixels shot;
  for (;;) {
    std::vector<Window> added;
    for (Window window : journey.User().ViewableWindows(kMainTitle))
      if (std::find(before.begin(), before.end(), window) == before.end()) added.push_back(window);
    // If several windows are new, the last one listed is taken, and it must hold the keyboard
    // itself. A box that is shown but cannot yet receive keys is therefore waited for.
    const Window top = added.empty() ? 0 : added.back();
    const bool keyboard = top && journey.User().KeyboardWindow() == top;
    // Read after the keyboard was seen there: the program gives it once the box's picture is sent.
    shot = journey.User().Screenshot();
    const Area area = journey.AreaOf(top);
    // The text, the close button and, if asked for, the icon must all be in the same picture. A
    // box caught half drawn leaves box at 0 and goes another round.
    if (keyboard && DarkIn(shot, area) > 100 && CaptionHasCloseButton(shot, area) &&
        (!withIcon || CountIn(shot, area, kMessageIconBlue) > 200))
      box = top;
    if (box || xtest::Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(xtest::WritePng(shot, pngName));
  return box;
}

// Follows the one window and not its title, because the main window can bear the same title and
// stays open. The last look after the loop decides, so a window that closes right at the deadline
// still counts as closed.
bool ClosedInTime(CJourney& journey, Window window, const char* title) {
  const auto shown = [&] {
    const std::vector<Window> windows = journey.User().ViewableWindows(title);
    return std::find(windows.begin(), windows.end(), window) != windows.end();
  };
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  while (shown() && xtest::Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return !shown();
}

// Unlike ClosedInTime this waits until no window bears the title, so it does not suit a title
// shared with a window that stays open.
void CloseWithEscape(CJourney& journey, const char* title) {
  journey.User().Press(XK_Escape);
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  while (!journey.User().ViewableWindows(title).empty() && xtest::Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(journey.User().ViewableWindows(title).empty()) << title << " did not close";
}

// The keys go out after OpenTopMenu has waited for the menu, so they reach its items. The picture
// from before the click is not needed here and is dropped.
void ChooseArkivItem(CJourney& journey, std::initializer_list<KeySym> keys, const char* png) {
  OpenTopMenu(journey, kArkiv, png);
  PressEachSeen(journey, keys);
}

int GuideProposedYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0. Before December the previous year is given, in
  // December the current one: March 2024 gives 2023, December 2024 gives 2024. The local time
  // decides.
  return local.tm_year + 1900 - (local.tm_mon + 1 < 12 ? 1 : 0);
}

// An ASSERT leaves just this function, so the caller has to ask HasFatalFailure before it goes on.
void TickElectronicK2(CJourney& journey, const std::string& png) {
  const std::vector<Window> pages = journey.User().ViewableWindows(kGuideBasicTitle);
  ASSERT_EQ(pages.size(), 1u);
  const Area page = journey.AreaOf(pages.front());
  // The two boxes lie at these heights in the page's 277 by 213 units. A new picture is taken
  // before each click, so each box is compared with its own unticked state.
  for (const int y : {93, 105}) {
    const POINT box = DialogUnitPoint(page, 277, 213, 31, y);
    const Area mark{box.x - 4, box.y - 4, box.x + 4, box.y + 4};
    const Pixels before = journey.User().Screenshot();
    ClickAtRest(journey, box);
    // A box has a dark outline even when empty, so the tick shows as an increase: more than 8
    // additional dark pixels in the 8 by 8 patch around the click.
    const auto shows = [&](const Pixels& shot) { return DarkIn(shot, mark) > DarkIn(before, mark) + 8; };
    const Pixels ticked = journey.Screen((png + "2_ticked_" + std::to_string(y) + ".png").c_str(), shows);
    ASSERT_GT(DarkIn(ticked, mark), DarkIn(before, mark) + 8) << "the box at " << y << " is not ticked";
  }
}

// Expects the guide's company page with the keyboard in its first field, as
// OpenTheGuideFromTheWelcomeDialog leaves it; the order of keys and tabs follows the order of the
// fields. Ends on the chart source page.
void WalkTheGuideToTheChartSource(CJourney& journey, const std::string& png, const CGuideChoices& choices) {
  journey.User().Type("5560360793");
  journey.User().Press(XK_Tab);
  journey.User().Type("Alfa AB");
  journey.User().Press(XK_Tab);
  journey.User().Press(XK_Down);  // "Aktiebolag, ekonomisk f\xf6rening"
  journey.Settle();
  journey.User().Press(XK_n, {XK_Alt_L});  // "N\xe4sta >>"
  ASSERT_NE(GuidePageShows(journey, kGuideBasicTitle, (png + "2_basic.png").c_str()), Window(0));
  if (choices.electronicK2) TickElectronicK2(journey, png);
  // Stops here if a box could not be ticked: the ASSERT in TickElectronicK2 ended that function
  // but not this one.
  if (::testing::Test::HasFatalFailure()) return;
  // Listed before the key is pressed; otherwise a note that came quickly would be among the old
  // windows and DrawnNewBox would wait for it in vain.
  const std::vector<Window> beforeNext = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_n, {XK_Alt_L});
  if (choices.electronicK2) {
    // What an electronic filing means for the report is said, and "Fortsätt" goes on.
    const Window note = DrawnNewBox(journey, beforeNext, (png + "2b_filing_note.png").c_str());
    ASSERT_NE(note, Window(0)) << "the electronic filing's note did not come";
    journey.User().Press(XK_Return);
    ASSERT_TRUE(ClosedInTime(journey, note, kMainTitle)) << "the note stayed";
  }
  ASSERT_NE(GuidePageShows(journey, kGuideChartSourceTitle, (png + "3_chart_source.png").c_str()), Window(0));
}

// Ends with the first file marked but the page not yet left, so that WalkTheGuideForAlfa can list
// the windows before it goes on and a warning may come.
void WalkTheGuideToTheSieList(CJourney& journey, const std::string& png, const CGuideChoices& choices) {
  WalkTheGuideToTheChartSource(journey, png, choices);
  if (::testing::Test::HasFatalFailure()) return;
  journey.User().Press(XK_n, {XK_Alt_L});  // "Import fr\xe5n SIE-fil" is chosen
  ASSERT_NE(GuidePageShows(journey, kGuideSieTitle, (png + "4_sie_file.png").c_str()), Window(0));
  journey.User().Press(XK_Down);  // the list has the focus: its first file
  journey.Settle();
}

// Walks from the company page until the closing's file exists. The year is that of the closing to
// be saved and must agree with the dates in the file that WriteStoreSieFile placed.
void WalkTheGuideForAlfa(CJourney& journey, int year, const std::string& png, const CGuideChoices& choices) {
  WalkTheGuideToTheSieList(journey, png, choices);
  if (::testing::Test::HasFatalFailure()) return;
  const std::vector<Window> beforeRead = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_n, {XK_Alt_L});
  if (choices.balanceWarning) {
    const Window warning = DrawnNewBox(journey, beforeRead, (png + "4b_balance_warning.png").c_str());
    ASSERT_NE(warning, Window(0)) << "the differing opening balances were not said";
    journey.User().Press(XK_Return);
    ASSERT_TRUE(ClosedInTime(journey, warning, kMainTitle)) << "the warning stayed";
  }
  ASSERT_NE(GuidePageShows(journey, kGuideCheckChartTitle, (png + "5_check_chart.png").c_str()), Window(0));
  journey.User().Press(XK_n, {XK_Alt_L});
  const Window mappingPage = GuidePageShows(journey, kGuideMappingTitle, (png + "6_mapping.png").c_str());
  ASSERT_NE(mappingPage, Window(0));
  // While an account with a balance has no base account the mapping table opens with the page: it is saved. The
  // page asks for it as it opens, so once the program has caught up with the page the table shows if it comes.
  ASSERT_TRUE(journey.User().CaughtUp(mappingPage, kProgramPatience)) << "the mapping page was not drawn anew";
  if (!journey.User().ViewableWindowsTitledFrom("Kopplingstabell:").empty()) {
    // The condition holds for any picture: this call is made for the saved image, not to wait for
    // something.
    journey.Screen((png + "7_mapping_table.png").c_str(), [](const Pixels&) { return true; });
    journey.User().Press(XK_s, {XK_Alt_L});  // "Spara"
    const auto closeDeadline = xtest::Clock::now() + kProgramPatience;
    while (!journey.User().ViewableWindowsTitledFrom("Kopplingstabell:").empty() &&
           xtest::Clock::now() < closeDeadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::vector<Window> beforeFinish = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_s, {XK_Alt_L});  // "Slutf\xf6r"
  const std::string closingName = std::to_string(year) + "-12-31";
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  Window answered = 0;
  // The end is judged by the file on disk, not by a window. The question may or may not come, so
  // each round looks for both the file and a box to answer.
  while (FindClosingFile(journey, "5560360793", closingName).empty() && xtest::Clock::now() < deadline) {
    // "Ett eller flera konton saknar koppling ... Forts\xe4tt \xe4nd\xe5?": Ja, once the box has the keyboard.
    const Window keyboard = journey.User().KeyboardWindow();
    const std::vector<Window> shown = journey.User().ViewableWindows(kMainTitle);
    // The key goes just to a box that is new since the finish, bears the main title and holds the
    // keyboard. Remembering it in answered keeps a box that is slow to close from getting the key
    // twice, where the second could land in the window behind it.
    if (keyboard != answered && keyboard != journey.Main() &&
        std::find(shown.begin(), shown.end(), keyboard) != shown.end() &&
        std::find(beforeFinish.begin(), beforeFinish.end(), keyboard) == beforeFinish.end()) {
      journey.User().Press(XK_j, {XK_Alt_L});
      answered = keyboard;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(FindClosingFile(journey, "5560360793", closingName).empty()) << "the closing was not saved under its name";
  EXPECT_FALSE(AnyGuideWorkFolder(journey));
}

// Needs the welcome dialog the program shows at its start. The keyboard and a drawn dialog are
// awaited first, because the click position is counted from the dialog's corner and the typed text
// goes wherever the focus is.
void OpenTheGuideFromTheWelcomeDialog(CJourney& journey, const std::string& prefix) {
  const Window welcome = journey.WaitForOtherWindow(kWelcomeTitle);
  ASSERT_NE(welcome, Window(0)) << "no welcome dialog at the start";
  ASSERT_TRUE(journey.KeyboardIn(welcome)) << "the welcome dialog did not take the keyboard";
  const Area dialog = journey.AreaOf(welcome);
  journey.Screen((prefix + "0_welcome.png").c_str(), [&](const Pixels& shot) { return DarkIn(shot, dialog) > 1500; });
  journey.User().Click(dialog.left + 121, dialog.top + 256);  // the signature
  journey.User().Type("Eva");
  journey.User().Press(XK_n, {XK_Alt_L});  // "Ny ..."
  ASSERT_NE(GuidePageShows(journey, kGuideCompanyTitle, (prefix + "1_company.png").c_str()), Window(0))
      << "\"Ny ...\" did not open the start guide";
}

void StartAndWalkTheGuideForAlfa(CJourney& journey, int year, const std::string& png,
                                 const CGuideChoices& choices) {
  // The program's output is read just when the start fails, since the message after an ASSERT is
  // not evaluated otherwise.
  ASSERT_TRUE(journey.Start()) << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  OpenTheGuideFromTheWelcomeDialog(journey, png);
  if (::testing::Test::HasFatalFailure()) return;
  WalkTheGuideForAlfa(journey, year, png, choices);
}

// The texts name 12000,00 for 1930 and 845,67 for 1940, while the accounts hold 12345.67 and
// 500.00. Each account differs from its text, yet both pairs add up to 12845.67; a change to one
// amount breaks that.
std::string JourneyProposalClosingBytes() {
  CBytes accounts;
  accounts.Int(2).Str("1930").Str("Kontoutdrag\n12000,00").Str("1940").Str("Kontoutdrag\n845,67");
  accounts.Int(3);
  JourneyAccount(accounts, 1930, "Företagskonto", "12345.67");
  JourneyAccount(accounts, 1940, "Sparkonto", "500.00");
  JourneyAccount(accounts, 2440, "Leverantörsskulder", "-2500.00");
  return JourneyClosingWithAccounts(accounts);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string HostFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The part may stand anywhere in the name and upper and lower case differ. Folders are returned as
// well as files, in the order of the walk, which is not sorted.
std::vector<std::string> FilesUnderHomeNamed(const CJourney& journey, const std::string& part) {
  std::vector<std::string> found;
  std::error_code ignored;
  for (auto entry = std::filesystem::recursive_directory_iterator(journey.Home(), ignored);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored))
    if (entry->path().filename().string().find(part) != std::string::npos) found.push_back(entry->path().string());
  return found;
}

// Places one file in the program's store under the home, with its years moved from fileYear to
// year. A text that is passed in is used instead of the fixture, and is moved likewise.
void WriteStoreSieFile(const CJourney& journey, const std::string& fixture, int fileYear, int year,
                       std::string text) {
  if (text.empty()) {
    std::ifstream in(FJOLMAR_TEST_DATA "/" + fixture, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The latest year goes first so that a move forward does not catch its own results: from 2010 to
  // 2011 it turns 2011 into 2012, then 2010 into 2011, then 2009 into 2010. In the opposite order
  // all three would end as 2012.
  for (const int offset : {1, 0, -1}) {
    const std::string from = std::to_string(fileYear + offset), to = std::to_string(year + offset);
    // The search resumes behind the inserted year, so it also ends when from and to are the same.
    // Every matching run of four digits is changed, whether or not it stands in a date.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  const std::string store = journey.Home() + "/.local/share/Fjolmar/SIE";
  std::filesystem::create_directories(store);
  std::ofstream(store + "/alfa.se", std::ios::binary) << text;
}

// Hands the picture back through open because a function using ASSERT must return void. It is
// assigned before the check, so the caller has it even after a failure.
void WaitForTheNewClosing(CJourney& journey, const char* png, Pixels& open) {
  const POINT closingGroup = NavigationRow(journey.MainArea(), 3);
  const Area groupText{closingGroup.x, closingGroup.y - 9, closingGroup.x + 60, closingGroup.y + 9};
  const auto opened = [&](const Pixels& shot) {
    // Both are needed: the guide's windows are gone and the closing's group has its text in the
    // navigation. The windows are asked for live, while the text is read from the given picture.
    return journey.User().ViewableWindowsTitledFrom("Nytt Fjolmar").empty() && DarkIn(shot, groupText) > 30;
  };
  open = journey.Screen(png, opened);
  ASSERT_TRUE(opened(open)) << "the new closing did not open after the guide";
}

// Returns the last changed column on row y, also across unchanged gaps. With no change it returns
// fromX, which a change at fromX alone would give too.
int ChangedRightEdge(const Pixels& before, const Pixels& after, int y, int fromX) {
  int edge = fromX;
  for (int x = std::max(fromX, 0); x < before.width; ++x)
    if (before.At(x, y) != after.At(x, y)) edge = x;
  return edge;
}

// Searches downwards in one column. As in ChangedRightEdge, the starting value is also the answer
// when nothing changed, so the caller should know by other means that something did.
int FirstChangedRow(const Pixels& before, const Pixels& after, int x, int fromY) {
  for (int y = std::max(fromY, 0); y < before.height; ++y)
    if (before.At(x, y) != after.At(x, y)) return y;
  return fromY;
}

// Gives the left edge a menu is expected at, relative to the main window. Three items have their
// own values; for another it is 20 pixels left of the click position, so 300 gives 280.
int MenuLeftOf(int barX) { return barX == kArkiv ? 20 : barX == kArbetaMed ? 57 : barX == kFonster ? 192 : barX - 20; }

// Unlike its right-hand counterpart it returns the picture's width when nothing changed, a column
// that does not exist and so cannot be mistaken for a found edge.
int ChangedLeftEdge(const Pixels& before, const Pixels& after, int y, int fromX) {
  for (int x = std::max(fromX, 0); x < before.width; ++x)
    if (before.At(x, y) != after.At(x, y)) return x;
  return before.width;
}

// The counterpart of OpenTopMenu for the keyboard: closed must be a picture from before the keys,
// which are sent by the callback. It returns the picture with the menu open.
Pixels MenuDropsOnKeys(CJourney& journey, const Pixels& closed, int barX, const char* png,
                       const std::function<void()>& keys) {
  const Area main = journey.MainArea();
  keys();
  const int row = main.top + kMenuBarRow + 20;
  // Checks that the right menu came, not just any: its left edge may be up to 4 pixels from the
  // expected one. Without a change the edge is the picture's width, far outside that range.
  const auto below = [&](const Pixels& shot) { return std::abs(ChangedLeftEdge(closed, shot, row, main.left) - (main.left + MenuLeftOf(barX))) <= 4; };
  const Pixels open = journey.Screen(png, [&](const Pixels& shot) {
    return ChangedIn(closed, shot, BelowBarItem(main, barX)) > kMenuShows && DarkIn(shot, BelowBarItem(main, barX)) > 20 &&
           below(shot);
  });
  EXPECT_GT(ChangedIn(closed, open, BelowBarItem(main, barX)), kMenuShows) << png << ": no menu dropped down";
  EXPECT_TRUE(below(open)) << png << ": the menu dropped down at " << ChangedLeftEdge(closed, open, row, main.left)
                           << ", not below its bar item";
  return open;
}

// The picture in before must show the same window without a menu, as OpenTopMenu returns it. Up to
// 19 differing pixels are let pass, so a small remaining difference does not count as an open
// menu.
void MenuClosesOnEscape(CJourney& journey, const Pixels& before, int barX, const char* png) {
  const Area main = journey.MainArea();
  journey.User().Press(XK_Escape);
  const Pixels closed = journey.Screen(png, [&](const Pixels& shot) {
    return ChangedIn(before, shot, BelowBarItem(main, barX)) < 20;
  });
  EXPECT_LT(ChangedIn(before, closed, BelowBarItem(main, barX)), 20) << png << ": the menu stayed";
}

// Replaces the balance statement after WriteJourneyClosing has written its own, so the order
// matters. The narrower interval 1900..1999 takes in 1930 and 1940 and leaves out 2440.
std::string WriteBankAppendixClosing(const CJourney& journey) {
  const std::string folder = WriteJourneyClosing(journey, JourneyProposalClosingBytes());
  std::ofstream(folder + "/BIN/Br.bin", std::ios::binary)
      << "#VERSION 1\r\n#RUBRIK \"Kassa och bank\"\r\n#ID 10\r\n#NIVÅ 0\r\n#INTERVALL 1900..1999\r\n#SLUT\r\n#FILSLUT\r\n";
  return folder;
}

// Expects a closing that is opened or just opening. The waits in between matter because each click
// depends on what the one before it unfolded.
Pixels OpenAppendixList(CJourney& journey, const char* png) {
  const Area main = journey.MainArea();
  journey.Screen("journey_fw0_closing_opened.png",
                 [&](const Pixels& shot) { return CountIn(shot, main, kNavigationPane) > 2000; });
  const POINT fjolmar = NavigationRow(main, 3);
  journey.User().Click(fjolmar.x, fjolmar.y);
  // The group's rows, lighter than the pane, take the place of the next group's heading below "Fjolmar".
  const Area groupRows{main.left + 20, fjolmar.y + 24, main.left + 180, fjolmar.y + 60};
  journey.Screen("journey_fw1_fjolmar_group.png", [&](const Pixels& shot) {
    // The area has 160 by 36 = 5760 pixels, and fewer than 1440 may still have the pane's colour.
    // Dark text is asked for too, so rows that are filled but not yet lettered do not pass.
    return CountIn(shot, groupRows, kNavigationPane) < groupRows.Width() * groupRows.Height() / 4 &&
           DarkIn(shot, groupRows) > 20;
  });
  journey.Settle();
  const Area row{main.left + 240, main.top + kBars + 94, main.right - 40, main.top + kBars + 106};  // the whole row
  Pixels list;
  // Clicks a second time just when the first picture showed no text in the row. A list that came
  // at once is not clicked again.
  for (int attempt = 0; attempt < 2 && !TextDrawnIn(list, row, 60); ++attempt) {
    journey.User().Click(main.left + 60, fjolmar.y + 52);
    list = journey.Screen(png, [&](const Pixels& shot) { return TextDrawnIn(shot, row, 60); });
  }
  EXPECT_TRUE(TextDrawnIn(list, row, 60)) << "the appendix list shows no appendix";
  return list;
}

// Reads a strip just 5 pixels high, 220 wide, where more than 200 of 1100 pixels must be dark.
bool FormWindowShows(const Pixels& screen, const Area& main) {
  return DarkIn(screen, Area{main.left + 740, main.top + kBars + 91, main.left + 960, main.top + kBars + 96}) > 200;
}

// The dark pixels near the bottom are not enough by themselves, so the form window is ruled out
// explicitly.
bool AppendixListShows(const Pixels& screen, const Area& main) {
  return DarkIn(screen, Area{main.left + 298, main.bottom - 96, main.left + 330, main.bottom - 82}) > 20 &&
         !FormWindowShows(screen, main);
}

// The height lies in the middle of the row that OpenAppendixList checks for text, 94 to 106 below
// the bars.
POINT BankAppendixRow(const Area& main) { return POINT{main.left + 320, main.top + kBars + 100}; }

void SelectTheBankAppendix(CJourney& journey, const char* png) {
  OpenAppendixList(journey, png);
  const POINT row = BankAppendixRow(journey.MainArea());
  ClickAtRest(journey, POINT{row.x, row.y});
}

Area DeleteButton(const Area& main) { return Area{main.left + 44, main.top + 45, main.left + 66, main.top + 66}; }

Area MoveButtons(const Area& main) { return Area{main.left + 76, main.top + 45, main.left + 180, main.top + 66}; }

// The main area must be the one from before the double click, as that is where the caption still
// lies. Both the window's reported size and the bare corner are awaited, since the size can change
// before the screen is repainted. Nothing is asserted: the caller checks the returned picture.
Pixels RestoreMainWindow(CJourney& journey, const Area& main, const char* png) {
  const POINT caption = CaptionPoint(main);
  journey.User().DoubleClick(caption.x, caption.y);
  const Area screenArea{0, 0, kScreenWidth, kScreenHeight};
  return journey.Screen(png, [&](const Pixels& shot) {
    return !Near(journey.MainArea(), screenArea) && ScreenCornerIsBare(shot);
  });
}

// The title must go on after the main title and belong to the main window itself, so another
// window with such a title does not count. Returns false if that has not happened when the time is
// up.
bool NamesAClosing(CJourney& journey) {
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  while (xtest::Clock::now() < deadline) {
    const std::vector<Window> named = journey.User().ViewableWindowsTitledFrom(std::string(kMainTitle) + " - ");
    if (std::find(named.begin(), named.end(), journey.Main()) != named.end()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace journey
