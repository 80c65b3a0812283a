// The journey's prints: the print centre, its preview, and its prints to a printer and to a file.

#include "tests/journey/journey_steps.h"

namespace journey {
namespace {

// "Start", then its page "Kontoplan och saldon", and Ctrl+P there: the print centre opens with the account list
// chosen. The two pictures show the group and the page.
void OpenPrintCentreOnTheAccounts(CJourney& journey, const char* groupPng, const char* pagePng, Window& centre) {
  const Area main = journey.MainArea();
  journey.User().Click(main.left + 20, main.top + 193);
  journey.Screen(groupPng, [&](const Pixels& shot) {
    return DarkIn(shot, Area{main.left + 24, main.top + 277, main.left + 150, main.top + 293}) > 30;
  });
  journey.User().Click(main.left + 88, main.top + 285);
  const Area names{main.left + 292, main.top + 80, main.left + 420, main.top + 112};
  journey.Screen(pagePng, [&](const Pixels& shot) { return TextDrawnIn(shot, names, 60); });
  journey.User().Press(XK_p, {XK_Control_L});
  centre = journey.WaitForOtherWindow(kPrintCentreTitle);
  ASSERT_NE(centre, Window(0)) << "Ctrl+P did not open the print centre";
}

// Keys on the print centre's list of prints that tick one: the settings pane then shows that list's page. The
// screen once it has changed from opened, a fatal failure when it does not.
Pixels TickWithKeys(CJourney& journey, const Area& centre, const Pixels& opened, std::initializer_list<KeySym> keys,
                    const char* png) {
  const Area settings{centre.left + 200, centre.top + 40, centre.right - 10, centre.top + 230};
  for (KeySym key : keys) journey.User().Press(key);
  const Pixels ticked = journey.Screen(png, [&](const Pixels& shot) { return ChangedIn(opened, shot, settings) > 50; });
  [&] { ASSERT_GT(ChangedIn(opened, ticked, settings), 50) << "the ticked list's page did not show"; }();
  return ticked;
}

// "Skriv ut" on the print centre when a chosen list cannot print: the box that tells it comes first and is closed
// with Return, then the one that says where the rest went. told is the screen with the first box, at toldBox.
void PrintTellingFirst(CJourney& journey, const Area& centre, const char* toldPng, const char* printedPng,
                       Pixels& told, Area& toldBox) {
  std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Click(centre.left + 50, centre.top + 386);
  const Window first = DrawnNewBox(journey, before, toldPng);
  ASSERT_NE(first, Window(0)) << "the list that cannot print was not told";
  told = journey.User().Screenshot();
  toldBox = journey.AreaOf(first);
  before.push_back(first);
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, first, kMainTitle)) << "the message did not close";
  before.pop_back();
  const Window printed = DrawnNewBox(journey, before, printedPng);
  ASSERT_NE(printed, Window(0)) << "the other lists were not printed";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, printed, kMainTitle)) << "the message did not close";
}

TEST_F(JourneyOnItsServer, ThePrintCentreOpensFromArkivAndCtrlPAndPreviews) {
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingBytes());
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  journey.Screen("journey_p0_closing_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000;
  });

  // "Arkiv", "Utskriftscentral...": nothing chosen, so the outputs are greyed and the first list's page shows.
  OpenTopMenu(journey, kArkiv, "journey_p1_menu_arkiv.png");
  journey.User().Press(XK_u);
  Window centre = journey.WaitForOtherWindow(kPrintCentreTitle);
  ASSERT_NE(centre, Window(0)) << "the print centre did not open from Arkiv";
  Area area = journey.AreaOf(centre);
  const Pixels fromMenu = journey.Screen("journey_p2_print_centre.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, area, 200);
  });
  EXPECT_TRUE(TextDrawnIn(fromMenu, area, 200)) << "the print centre is not drawn";
  CloseWithEscape(journey, kPrintCentreTitle);

  // "Start", "Kontoplan och saldon", then Ctrl+P: the account list is chosen and its page shows.
  OpenPrintCentreOnTheAccounts(journey, "journey_p3_start_group.png", "journey_p4_accounts.png", centre);
  if (HasFatalFailure()) return;
  area = journey.AreaOf(centre);
  // The settings area on the right: the account list's one check box instead of the transactions' choices.
  const Area settings{area.left + 200, area.top + 40, area.right - 10, area.top + 230};
  const Pixels fromKeys = journey.Screen("journey_p5_print_centre_ctrl_p.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, area, 200) && ChangedIn(fromMenu, shot, settings) > 50;
  });
  EXPECT_GT(ChangedIn(fromMenu, fromKeys, settings), 50) << "Ctrl+P did not choose the account list";

  // Home, Down and Space tick the general ledger as well; the preview button (F&örh.granska) shows the pages.
  journey.User().Press(XK_Home);
  journey.User().Press(XK_Down);
  journey.User().Press(XK_space);
  const Pixels ticked = journey.Screen("journey_p6_two_lists.png", [&](const Pixels& shot) {
    return ChangedIn(fromKeys, shot, area) > 50;
  });
  EXPECT_GT(ChangedIn(fromKeys, ticked, area), 50) << "Space did not tick the list";
  journey.User().Click(area.left + 136, area.top + 386);
  const Window preview = journey.WaitForOtherWindow(kPreviewTitle);
  ASSERT_NE(preview, Window(0)) << "the preview did not open";
  const Area previewArea = journey.AreaOf(preview);
  // The preview covers the print centre with the ledger's first sheet, whose head and accounts are drawn.
  const Area sheet{previewArea.left + 20, previewArea.top + 90, previewArea.right - 40, previewArea.bottom - 40};
  const Pixels pages = journey.Screen("journey_p7_preview.png", [&](const Pixels& shot) {
    return ChangedIn(ticked, shot, previewArea) > 20000 && TextDrawnIn(shot, sheet, 60);
  });
  EXPECT_GT(ChangedIn(ticked, pages, previewArea), 20000) << "the preview did not show";
  EXPECT_TRUE(TextDrawnIn(pages, sheet, 60)) << "the preview's sheet shows no text";
  CloseWithEscape(journey, kPreviewTitle);
  EXPECT_FALSE(journey.User().ViewableWindows(kPrintCentreTitle).empty()) << "the print centre closed with the preview";
  CloseWithEscape(journey, kPrintCentreTitle);
  journey.Screen("journey_p8_print_centre_closed.png", [&](const Pixels&) {
    return journey.User().ViewableWindows(kPrintCentreTitle).empty();
  });
}

// With the focus in the settings pane, on the account list's "Endast använda" clicked there, the print centre's
// buttons still answer their keys: Alt+Ö ("F&örh.granska") opens the preview, and Escape closes it and the centre.
TEST_F(JourneyWithClosing, ThePrintCentresButtonKeysWorkFromTheSettingsPane) {
  Window centre = 0;
  OpenPrintCentreOnTheAccounts(journey, "journey_pk0_start_group.png", "journey_pk1_accounts.png", centre);
  if (HasFatalFailure()) return;
  const Area area = journey.AreaOf(centre);
  const Area settings{area.left + 200, area.top + 40, area.right - 10, area.top + 230};
  const Pixels opened =
      journey.Screen("journey_pk2_print_centre.png", [&](const Pixels& shot) { return TextDrawnIn(shot, area, 200); });
  ClickDialogUnits(journey, area, 350, 239, 150, 25);
  const Pixels inPane = journey.Screen("journey_pk3_focus_in_pane.png", [&](const Pixels& shot) {
    return ChangedIn(opened, shot, settings) > 20;
  });
  ASSERT_GT(ChangedIn(opened, inPane, settings), 20) << "the click did not reach the settings pane";
  journey.Settle();
  if (!XKeysymToKeycode(journey.User().Get(), XK_odiaeresis)) journey.User().AddSwedishLetterKeys();
  journey.User().Press(XK_odiaeresis, {XK_Alt_L});
  const Window preview = journey.WaitForOtherWindow(kPreviewTitle);
  ASSERT_NE(preview, Window(0)) << "Alt+\xd6 in the settings pane did not open the preview";
  const Area previewArea = journey.AreaOf(preview);
  const Pixels pages = journey.Screen("journey_pk4_preview.png", [&](const Pixels& shot) {
    return ChangedIn(inPane, shot, previewArea) > 20000;
  });
  EXPECT_GT(ChangedIn(inPane, pages, previewArea), 20000) << "the preview did not show";
  CloseWithEscape(journey, kPreviewTitle);
  CloseWithEscape(journey, kPrintCentreTitle);
}

// Tab from the print centre's list of prints reaches its settings pane: Space there ticks off the account list's
// "Endast använda", not the list's row. Tab leaves the pane for the centre's buttons; Alt+N ("E&ndast använda")
// reaches the box again from there and ticks it back, and Alt+O ("Antal k&opior:") moves to the copies, whose "1"
// the "3" typed then replaces.
TEST_F(JourneyWithClosing, TabAndAccessKeysReachThePrintCentresSettingsPane) {
  Window centre = 0;
  OpenPrintCentreOnTheAccounts(journey, "journey_pt0_start_group.png", "journey_pt1_accounts.png", centre);
  if (HasFatalFailure()) return;
  const Area area = journey.AreaOf(centre);
  const auto units = [&](int left, int top, int right, int bottom) {
    const POINT from = DialogUnitPoint(area, 350, 239, left, top), to = DialogUnitPoint(area, 350, 239, right, bottom);
    return Area{from.x, from.y, to.x, to.y};
  };
  const Area onlyUsed = units(141, 20, 295, 34);  // the page's "Endast använda" with its focus frame
  const Area box = units(143, 22, 150, 32);
  const Area list = units(7, 15, 127, 139);
  const Area copies = units(235, 180, 265, 192);
  const Pixels opened =
      journey.Screen("journey_pt2_print_centre.png", [&](const Pixels& shot) { return TextDrawnIn(shot, area, 200); });
  ASSERT_TRUE(journey.KeyboardIn(centre)) << "the print centre did not take the keyboard";
  journey.User().Press(XK_Tab);
  const Pixels focused = journey.Screen("journey_pt3_tab_into_the_pane.png", [&](const Pixels& shot) {
    return ChangedIn(opened, shot, onlyUsed) > 5;
  });
  EXPECT_GT(ChangedIn(opened, focused, onlyUsed), 5) << "Tab from the list did not reach \"Endast använda\"";
  journey.User().Press(XK_space);
  const Pixels ticked = journey.Screen("journey_pt4_space_in_the_pane.png", [&](const Pixels& shot) {
    return ChangedIn(focused, shot, box) > 3;
  });
  EXPECT_GT(ChangedIn(focused, ticked, box), 3) << "Space did not tick the pane's box";
  EXPECT_EQ(ChangedIn(focused, ticked, list), 0) << "Space went to the list of prints";
  journey.User().Press(XK_Tab);
  const Pixels left = journey.Screen("journey_pt5_tab_out_of_the_pane.png", [&](const Pixels& shot) {
    return ChangedIn(ticked, shot, onlyUsed) > 5;
  });
  EXPECT_GT(ChangedIn(ticked, left, onlyUsed), 5) << "Tab kept the focus in the pane";
  journey.User().Press(XK_n, {XK_Alt_L});
  const Pixels again = journey.Screen("journey_pt6_alt_n_from_the_buttons.png", [&](const Pixels& shot) {
    return ChangedIn(left, shot, box) > 3;
  });
  EXPECT_GT(ChangedIn(left, again, box), 3) << "Alt+N did not reach \"Endast använda\" from the buttons";
  journey.User().Press(XK_o, {XK_Alt_L});
  journey.Settle();
  const Pixels beforeTyping = journey.User().Screenshot();
  journey.User().Type("3");
  const Pixels typed = journey.Screen("journey_pt7_alt_o_copies.png", [&](const Pixels& shot) {
    return ChangedIn(beforeTyping, shot, copies) > 3;
  });
  EXPECT_GT(ChangedIn(beforeTyping, typed, copies), 3) << "Alt+O did not move to the copies";
  CloseWithEscape(journey, kPrintCentreTitle);
}

// A disk that is full for the program (a file-size limit it was started under) as it prints the general ledger and
// the account list: to the built-in printer, and to a PDF file through the print centre's save dialog. Each print
// says that it failed, the program goes on, and it ends in order when the user closes it; no PDF file, whole or in
// part, is left behind.
TEST_F(JourneyOnItsServer, APrintOnAFullDiskIsSaidAndLeavesNoFile) {
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingBytes());
  // Room for the program's settings, log and copy of the closing, not for a printed PDF.
  journey.fileSizeLimit = 8 * 1024;
  ASSERT_LT(JourneyClosingBytes().size(), journey.fileSizeLimit);
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  journey.Screen("journey_fd0_closing_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000;
  });
  // "Start", "Kontoplan och saldon", then Ctrl+P: the account list is chosen; the general ledger is ticked too.
  Window centre = 0;
  OpenPrintCentreOnTheAccounts(journey, "journey_fd1_start_group.png", "journey_fd2_accounts.png", centre);
  if (HasFatalFailure()) return;
  const Area area = journey.AreaOf(centre);
  const Pixels shown = journey.Screen("journey_fd3_print_centre.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, area, 200);
  });
  journey.User().Press(XK_Home);
  journey.User().Press(XK_Down);
  journey.User().Press(XK_space);
  journey.Screen("journey_fd4_two_lists.png", [&](const Pixels& shot) { return ChangedIn(shown, shot, area) > 50; });
  // "Skriv ut" prints to the built-in printer, which writes a PDF file into its folder.
  const auto click = [&](int x) {
    ClickAtRest(journey, POINT{area.left + x, area.top + 386});
  };
  const auto failureSaid = [&](const std::vector<Window>& before, const char* png) {
    const Window said = DrawnNewBox(journey, before, png);
    ASSERT_NE(said, Window(0)) << "the failed print was not said";
    journey.User().Press(XK_Return);
    ASSERT_TRUE(ClosedInTime(journey, said, kMainTitle)) << "the message did not close";
  };
  std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  click(50);
  failureSaid(before, "journey_fd5_printer_failed.png");
  if (HasFatalFailure()) return;
  // "PDF-fil ..." asks where the file goes: a name in the home folder, typed; Enter writes it.
  click(221);
  const char* kPdfTitle = "Utskrift till PDF-fil";
  const Window save = journey.WaitForOtherWindow(kPdfTitle);
  ASSERT_NE(save, Window(0)) << "\"PDF-fil ...\" asked nothing";
  const Area saveArea = journey.AreaOf(save);
  journey.Screen("journey_fd6_pdf_file_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, saveArea) > 200; });
  journey.Settle();
  std::string target = "Z:" + journey.Home() + "/utskrift.pdf";
  std::replace(target.begin(), target.end(), '/', '\\');
  journey.User().Type(target.c_str());
  before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, save, kPdfTitle)) << "the save dialog stayed";
  failureSaid(before, "journey_fd7_pdf_file_failed.png");
  if (HasFatalFailure()) return;
  CloseWithEscape(journey, kPrintCentreTitle);
  journey.User().Press(XK_F4, {XK_Alt_L});
  EXPECT_EQ(journey.Program().Wait(kProgramPatience), std::optional<int>(0)) << "the program did not end in order";
  EXPECT_EQ(FilesUnderHomeNamed(journey, ".pdf"), std::vector<std::string>{}) << "a PDF file was left behind";
}

// The print centre's "Skriv ut" on the account list prints to the built-in printer: a message says it printed and
// where the PDF file went, and the file is there, in the documents folder's "Utskrifter". "PDF-fil ..." then writes
// the same pages to a file the user names.
TEST_F(JourneyWithClosing, APrintToTheBuiltInPrinterSaysWhereItWent) {
  const Area main = journey.MainArea();
  journey.Screen("journey_bp0_closing_opened.png",
                 [&](const Pixels& shot) { return CountIn(shot, main, kNavigationPane) > 2000; });
  Window centre = 0;
  OpenPrintCentreOnTheAccounts(journey, "journey_bp1_start_group.png", "journey_bp2_accounts.png", centre);
  if (HasFatalFailure()) return;
  const Area area = journey.AreaOf(centre);
  journey.Screen("journey_bp3_print_centre.png", [&](const Pixels& shot) { return TextDrawnIn(shot, area, 200); });
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  journey.User().MoveTo(area.left + 50, area.top + 386);
  journey.Settle();
  const Pixels unprinted = journey.User().Screenshot();
  journey.User().Click(area.left + 50, area.top + 386);  // "Skriv ut"
  Window said = 0;
  const auto isNew = [&](Window window) { return std::find(before.begin(), before.end(), window) == before.end(); };
  // The box is drawn over the print centre: its area changes, and holds the two lines of the report and the two of
  // the file and its folder.
  const Pixels shown = journey.Screen("journey_bp4_printed_where.png", [&](const Pixels& shot) {
    for (Window window : journey.User().ViewableWindows(kMainTitle))
      if (isNew(window) && ChangedIn(unprinted, shot, journey.AreaOf(window)) > 3000) said = window;
    return said != 0;
  });
  ASSERT_NE(said, Window(0)) << "the print to the built-in printer said nothing";
  const Area box = journey.AreaOf(said);
  EXPECT_GT(DarkIn(shown, Area{box.left + 10, box.top + 30, box.right - 10, box.bottom - 40}), 400)
      << "the message is not drawn";
  const std::vector<std::string> printed = FilesUnderHomeNamed(journey, ".pdf");
  ASSERT_EQ(printed.size(), 1u) << "the built-in printer wrote no file";
  EXPECT_EQ(std::filesystem::path(printed[0]).parent_path(), std::filesystem::path(journey.Home()) / "Documents/Utskrifter");
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, said, kMainTitle)) << "the message did not close";

  // "PDF-fil ..." writes the same lists, each page into the file as soon as it is made, to the file the user
  // names; the program then says it is done. The file has the printer's pages.
  journey.User().MoveTo(area.left + 221, area.top + 386);
  journey.Screen("journey_bp5_pdf_button.png", [&](const Pixels& shot) { return TextDrawnIn(shot, area, 200); });
  journey.User().Click(area.left + 221, area.top + 386);
  const char* kPdfTitle = "Utskrift till PDF-fil";
  const Window save = journey.WaitForOtherWindow(kPdfTitle);
  ASSERT_NE(save, Window(0)) << "\"PDF-fil ...\" asked nothing";
  const Area saveArea = journey.AreaOf(save);
  journey.Screen("journey_bp6_pdf_file_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, saveArea) > 200; });
  ASSERT_TRUE(journey.KeyboardIn(save)) << "the save dialog did not take the keyboard";
  // The proposed name, with the caret before it, gives way to the typed path.
  journey.User().Press(XK_End, {XK_Shift_L});
  std::string target = "Z:" + journey.Home() + "/kontolista.pdf";
  std::replace(target.begin(), target.end(), '/', '\\');
  journey.User().Type(target.c_str());
  const std::vector<Window> beforeDone = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, save, kPdfTitle)) << "the save dialog stayed";
  const Window done = DrawnNewBox(journey, beforeDone, "journey_bp7_pdf_file_done.png");
  ASSERT_NE(done, Window(0)) << "the written file was not said";
  const std::string written = journey.Home() + "/kontolista.pdf";
  ASSERT_TRUE(std::filesystem::exists(written)) << "no file was written; there are: " << [&] {
    std::string all;
    for (const std::string& file : FilesUnderHomeNamed(journey, ".pdf")) all += file + " ";
    return all;
  }();
  EXPECT_EQ(pdftools::PageCount(written), pdftools::PageCount(printed[0])) << "the file lacks pages";
  EXPECT_NE(pdftools::Text(written).find("1930"), std::string::npos) << "the account list is not in the file";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, done, kMainTitle)) << "the message did not close";
  CloseWithEscape(journey, kPrintCentreTitle);
}

// In the print centre open on the account list, Home, Down, Down and Space tick "Balans-/Resultatrapporter", whose
// page then shows its statements' boxes; the picture once it shows, a fatal failure when it does not.
Pixels TickTheStatementReports(CJourney& journey, const Area& area, const Pixels& opened, const char* png) {
  return TickWithKeys(journey, area, opened, {XK_Home, XK_Down, XK_Down, XK_space}, png);
}

// Lists printed together are reports of their own: with the account list, "Balans-/Resultatrapporter" (both
// statements) and "Årsredovisning" ticked, "Skriv ut" first says that the closing has no annual report, then prints
// the rest; in the built-in printer's file each report opens its own page, under its own header, at "Sida: 1".
TEST_F(JourneyWithClosing, ThePrintCentrePrintsEachReportOnItsOwnPagesAndTellsAMissingAnnualReport) {
  Window centre = 0;
  OpenPrintCentreOnTheAccounts(journey, "journey_rp0_start_group.png", "journey_rp1_accounts.png", centre);
  if (HasFatalFailure()) return;
  const Area area = journey.AreaOf(centre);
  const Pixels opened =
      journey.Screen("journey_rp2_print_centre.png", [&](const Pixels& shot) { return TextDrawnIn(shot, area, 200); });
  const Pixels reports = TickTheStatementReports(journey, area, opened, "journey_rp3_reports_ticked.png");
  if (HasFatalFailure()) return;
  // "Balansrapport" and "Resultatrapport" are clicked on; then the list's "Årsredovisning" (its fifth row) is
  // clicked and ticked with Space.
  const Area balanceBox{area.left + 216, area.top + 55, area.left + 228, area.top + 67};
  const Area incomeBox{area.left + 216, area.top + 75, area.left + 228, area.top + 87};
  journey.User().Click(area.left + 222, area.top + 60);
  journey.User().Click(area.left + 222, area.top + 80);
  const Pixels statements = journey.Screen("journey_rp4_statements_ticked.png", [&](const Pixels& shot) {
    return ChangedIn(reports, shot, balanceBox) > 5 && ChangedIn(reports, shot, incomeBox) > 5;
  });
  ASSERT_GT(ChangedIn(reports, statements, balanceBox), 5) << "\"Balansrapport\" was not ticked";
  ASSERT_GT(ChangedIn(reports, statements, incomeBox), 5) << "\"Resultatrapport\" was not ticked";
  const Area annualReportMark{area.left + 16, area.top + 98, area.left + 28, area.top + 108};
  journey.User().Click(area.left + 82, area.top + 103);
  journey.User().Press(XK_space);
  const Pixels annualReport = journey.Screen("journey_rp5_annual_report_ticked.png", [&](const Pixels& shot) {
    return ChangedIn(statements, shot, annualReportMark) > 5;
  });
  ASSERT_GT(ChangedIn(statements, annualReport, annualReportMark), 5) << "\"\xc5rsredovisning\" was not ticked";

  // "Skriv ut": first the box that says the closing has no annual report, then the one that says where the print
  // went.
  const std::vector<std::string> filesBefore = FilesUnderHomeNamed(journey, ".pdf");
  Pixels told;
  Area toldBox{};
  PrintTellingFirst(journey, area, "journey_rp6_no_annual_report.png", "journey_rp7_printed.png", told, toldBox);
  if (HasFatalFailure()) return;

  // The built-in printer writes a file for each run of pages alike, here the balance report's and the account
  // list's. Each page belongs to one report and is numbered within it; each is kept as a picture.
  std::vector<std::string> files = FilesUnderHomeNamed(journey, ".pdf");
  std::erase_if(files, [&](const std::string& file) {
    return std::find(filesBefore.begin(), filesBefore.end(), file) != filesBefore.end();
  });
  ASSERT_FALSE(files.empty()) << "the built-in printer wrote no file";
  std::string text;
  std::vector<std::string> pages;
  for (const std::string& file : files) {
    const std::string fileText = pdftools::Text(file);
    text += fileText;
    int page = 0;
    for (size_t start = 0, end; (end = fileText.find('\f', start)) != std::string::npos; start = end + 1) {
      pages.push_back(fileText.substr(start, end - start));
      pdftools::Render(file, ++page, "journey_rp8_printed_page_" + std::to_string(pages.size()));
    }
  }
  std::set<std::string> headers;
  for (size_t i = 0; i < pages.size(); ++i) {
    int found = 0;
    for (const char* header : {"Balansrapport", "Resultatrapport", "Kontolista"}) {
      if (pages[i].find(header) == std::string::npos) continue;
      ++found;
      headers.insert(header);
    }
    EXPECT_EQ(found, 1) << "page " << i + 1 << " is not one report's\n" << pages[i];
    EXPECT_NE(pages[i].find("Sida: 1"), std::string::npos) << "page " << i + 1 << "\n" << pages[i];
  }
  EXPECT_TRUE(headers.count("Balansrapport") && headers.count("Kontolista")) << text;
  CloseWithEscape(journey, kPrintCentreTitle);
}

// "Kopplingstabell" ticked beside the account list, without any of its four tables: "Skriv ut" first says that the
// mapping table is not printed and why, in a line of its own, then prints the account list and says where it went.
TEST_F(JourneyWithClosing, AListChosenWithoutItsChoicesIsToldWhyItDoesNotPrint) {
  Window centre = 0;
  OpenPrintCentreOnTheAccounts(journey, "journey_wc0_start_group.png", "journey_wc1_accounts.png", centre);
  if (HasFatalFailure()) return;
  const Area area = journey.AreaOf(centre);
  const Pixels opened =
      journey.Screen("journey_wc2_print_centre.png", [&](const Pixels& shot) { return TextDrawnIn(shot, area, 200); });
  // End goes to "Kontolista", the list's last row; Up, Up and Space tick "Kopplingstabell", whose page then shows
  // its four boxes, none ticked.
  TickWithKeys(journey, area, opened, {XK_End, XK_Up, XK_Up, XK_space}, "journey_wc3_mapping_table_ticked.png");
  if (HasFatalFailure()) return;
  Pixels told;
  Area box{};
  PrintTellingFirst(journey, area, "journey_wc4_mapping_table_not_printed.png", "journey_wc5_account_list_printed.png",
                    told, box);
  if (HasFatalFailure()) return;
  // The reason is a sentence: a line of ink right of the warning icon, across most of the box above its button.
  const Area text{box.left + 60, box.top + 25, box.right - 10, box.bottom - 45};
  EXPECT_GT(InkWidthIn(told, text), 250) << "the box holds no sentence";
  CloseWithEscape(journey, kPrintCentreTitle);
}

// "Skriv ut" in the print centre to the built-in printer, its message taken with Enter: the text of the pages of
// the files it wrote that carry the header, the files there before left out.
std::string PrintedPagesWith(CJourney& journey, const Area& centre, const char* header, const char* png) {
  const std::vector<std::string> filesBefore = FilesUnderHomeNamed(journey, ".pdf");
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Click(centre.left + 50, centre.top + 386);
  const Window printed = DrawnNewBox(journey, before, png);
  EXPECT_NE(printed, Window(0)) << "the print was not told";
  journey.User().Press(XK_Return);
  EXPECT_TRUE(ClosedInTime(journey, printed, kMainTitle)) << "the message did not close";
  std::string text;
  for (const std::string& file : FilesUnderHomeNamed(journey, ".pdf")) {
    if (std::find(filesBefore.begin(), filesBefore.end(), file) != filesBefore.end()) continue;
    const std::string fileText = pdftools::Text(file);
    for (size_t start = 0, end; (end = fileText.find('\f', start)) != std::string::npos; start = end + 1)
      if (const std::string page = fileText.substr(start, end - start); page.find(header) != std::string::npos)
        text += page;
  }
  return text;
}

// The printed line of a caption, its blanks run together; empty when it is not printed.
std::string PrintedLine(const std::string& text, const std::string& caption) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(caption) == std::string::npos) continue;
    std::string joined;
    for (const char c : line)
      if (c != ' ' || (!joined.empty() && joined.back() != ' ')) joined += c;
    return joined;
  }
  return "";
}

// An income statement whose year's result the ledger books only for last year (8999 "Redovisat resultat" holds
// last year's 200 000, this year's 250 000 is not booked): "Resultatrapport" printed from the print centre with
// "med konton" and without it prints "Årets resultat" with the same amounts, 250 000,00 and 200 000,00; the
// account rows print in the one report only.
TEST_F(JourneyOnItsServer, TheIncomeReportPrintsTheYearsResultAlikeWithAndWithoutAccounts) {
  CBytes accounts;
  accounts.Int(0).Int(5);
  JourneyAccountWithCodes(accounts, 1930, "Företagskonto", 0, 0, "250000.00", "200000.00");
  JourneyAccountWithCodes(accounts, 2099, "Årets resultat", 0, 0, "", "-200000.00");
  JourneyAccountWithCodes(accounts, 3010, "Försäljning", 0, 0, "-400000.00", "-300000.00");
  JourneyAccountWithCodes(accounts, 4010, "Inköp av varor", 0, 0, "150000.00", "100000.00");
  JourneyAccountWithCodes(accounts, 8999, "Redovisat resultat", 0, 0, "", "200000.00");
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingWithAccounts(accounts));
  std::ofstream(folder + "/BIN/Rr.bin", std::ios::binary)
      << "#VERSION 1\r\n#RUBRIK RESULTATRÄKNING\r\n#ID 30\r\n#NIVÅ 0\r\n#SLUT\r\n"
         "#RUBRIK Intäkter\r\n#ID 31\r\n#NIVÅ 1\r\n#INTERVALL 3000..3999\r\n#SLUT\r\n"
         "#RUBRIK Kostnader\r\n#ID 32\r\n#NIVÅ 1\r\n#INTERVALL 4000..8989\r\n#SLUT\r\n"
         "#RUBRIK \"Årets resultat\"\r\n#ID 33\r\n#NIVÅ 1\r\n#INTERVALL 8999\r\n#SLUT\r\n#FILSLUT\r\n";
  ASSERT_TRUE(journey.Started({folder}));
  Window centre = 0;
  OpenPrintCentreOnTheAccounts(journey, "journey_ir0_start_group.png", "journey_ir1_accounts.png", centre);
  if (HasFatalFailure()) return;
  const Area area = journey.AreaOf(centre);
  const Pixels opened =
      journey.Screen("journey_ir2_print_centre.png", [&](const Pixels& shot) { return TextDrawnIn(shot, area, 200); });
  // A click ticks "Resultatrapport", which enables "med konton".
  const Pixels reports = TickTheStatementReports(journey, area, opened, "journey_ir3_reports_ticked.png");
  if (HasFatalFailure()) return;
  const Area incomeBox{area.left + 216, area.top + 75, area.left + 228, area.top + 87};
  journey.User().Click(area.left + 222, area.top + 80);
  const Pixels income = journey.Screen("journey_ir4_income_report_ticked.png", [&](const Pixels& shot) {
    return ChangedIn(reports, shot, incomeBox) > 5;
  });
  ASSERT_GT(ChangedIn(reports, income, incomeBox), 5) << "\"Resultatrapport\" was not ticked";
  const std::string first = PrintedPagesWith(journey, area, "Resultatrapport", "journey_ir5_printed.png");

  // "med konton" clicked over, and the report printed again.
  const Area accountsBox{area.left + 386, area.top + 65, area.left + 398, area.top + 77};
  journey.User().Click(area.left + 392, area.top + 70);
  const Pixels toggled = journey.Screen("journey_ir6_with_accounts_toggled.png", [&](const Pixels& shot) {
    return ChangedIn(income, shot, accountsBox) > 5;
  });
  ASSERT_GT(ChangedIn(income, toggled, accountsBox), 5) << "\"med konton\" did not change";
  const std::string second = PrintedPagesWith(journey, area, "Resultatrapport", "journey_ir7_printed_again.png");
  CloseWithEscape(journey, kPrintCentreTitle);

  ASSERT_FALSE(first.empty()) << "the first print holds no \"Resultatrapport\"";
  ASSERT_FALSE(second.empty()) << "the second print holds no \"Resultatrapport\"";
  const bool firstWithAccounts = first.find("Redovisat resultat") != std::string::npos;
  EXPECT_NE(firstWithAccounts, second.find("Redovisat resultat") != std::string::npos)
      << "one report has the account rows, the other has not:\n" << first << "\n----\n" << second;
  const std::string withAccounts = PrintedLine(firstWithAccounts ? first : second, "rets resultat");
  const std::string without = PrintedLine(firstWithAccounts ? second : first, "rets resultat");
  EXPECT_EQ(withAccounts, without) << first << "\n----\n" << second;
  EXPECT_NE(without.find("250"), std::string::npos) << without << "\n" << first << "\n----\n" << second;
  EXPECT_NE(without.find("200"), std::string::npos) << without;
}

// ---- Drawn over or left behind ----

// A list's cursor shows on the row: its highlight's blue fills it around the letters.
bool CursorOn(const Pixels& screen, const Area& row) {
  return HighlightIn(screen, row) > row.Width() * row.Height() / 3;
}

// The print centre's settings caption names the list the cursor is on: moved from "Balans-/Resultatrapporter" to
// "Kontolista", the shorter caption leaves nothing of the longer one's tail.
TEST_F(JourneyWithClosing, ThePrintCentresSettingsCaptionLeavesNoTail) {
  Window centre = 0;
  OpenPrintCentreOnTheAccounts(journey, "journey_dl0_start_group.png", "journey_dl1_accounts.png", centre);
  if (HasFatalFailure()) return;
  const Area area = journey.AreaOf(centre);
  journey.Screen("journey_dl2_print_centre.png", [&](const Pixels& shot) { return TextDrawnIn(shot, area, 200); });
  // Where the long caption's tail stands, right of "Inställningar Kontolista", and where the list's third and tenth
  // rows, "Balans-/Resultatrapporter" and "Kontolista", stand.
  const Area tail{area.left + 327, area.top + 26, area.left + 452, area.top + 40};
  const Area captionHead{area.left + 212, area.top + 26, area.left + 315, area.top + 40};
  const Area balanceReportsRow{area.left + 100, area.top + 75, area.left + 170, area.top + 83};
  const Area accountListRow{area.left + 100, area.top + 166, area.left + 170, area.top + 174};
  // Each key moves the cursor through a row whose caption may be long too ("Fjolmarstransaktioner" after Home):
  // the screen is read once the cursor shows on the row the keys lead to and the caption is drawn after it (the
  // list and the caption are drawn one after the other). A tail that stays is read when the patience runs out.
  journey.User().Press(XK_Home);
  journey.User().Press(XK_Down);
  journey.User().Press(XK_Down);
  const Pixels longCaption = journey.Screen("journey_dl3_balance_reports.png", [&](const Pixels& shot) {
    return CursorOn(shot, balanceReportsRow) && DarkIn(shot, tail) > 40;
  });
  ASSERT_TRUE(CursorOn(longCaption, balanceReportsRow)) << "the cursor did not move to \"Balans-/Resultatrapporter\"";
  ASSERT_GT(DarkIn(longCaption, tail), 40) << "the long caption is not where the test looks";
  for (int i = 0; i < 7; ++i) journey.User().Press(XK_Down);
  const Pixels shortCaption = journey.Screen("journey_dl4_account_list.png", [&](const Pixels& shot) {
    return CursorOn(shot, accountListRow) && DarkIn(shot, captionHead) > 40 && DarkIn(shot, tail) == 0;
  });
  ASSERT_TRUE(CursorOn(shortCaption, accountListRow)) << "the cursor did not move to \"Kontolista\"";
  ASSERT_GT(DarkIn(shortCaption, captionHead), 40) << "the settings caption is not drawn";
  EXPECT_EQ(DarkIn(shortCaption, tail), 0) << "the longer caption's tail stayed";
  CloseWithEscape(journey, kPrintCentreTitle);
}

// The journey's closing with both bank accounts specified, as above, of a company whose name is empty.
std::string WriteNamelessBankAppendixClosing(const CJourney& journey) {
  const std::string folder = WriteBankAppendixClosing(journey);
  std::string bytes = JourneyProposalClosingBytes();
  const std::string named = CBytes().Str("Nya AB").Data(), nameless = CBytes().Str("").Data();
  bytes.replace(bytes.find(named), named.size(), nameless);
  std::ofstream(folder + "/BIN/BlkData.bin", std::ios::binary) << bytes;
  std::ofstream(folder + "/../BOLAG.BIN", std::ios::binary) << "#BOLAG \"\"\r\n#COMPANYTYPE 1\r\n";
  return folder;
}

// "Skriv ut bilaga..." on the selected appendix of "Bilagor" and "Förhandsgranska": the preview's page fills its
// window; with the company's name empty the page head keeps the name's line, so that the organisation number
// stands below "Fjolmarsbilaga 1", not on its line.
TEST_F(JourneyOnItsServer, TheAppendixPreviewFillsItsWindowAndKeepsTheEmptyCompanyLineInThePageHead) {
  ASSERT_TRUE(journey.Started({WriteNamelessBankAppendixClosing(journey)}));
  SelectTheBankAppendix(journey, "journey_pv0_appendix_list.png");
  if (HasFatalFailure()) return;
  const POINT row = BankAppendixRow(journey.MainArea());
  const Pixels before = journey.User().Screenshot();
  journey.User().Click(row.x, row.y, Button3);
  journey.Screen("journey_pv1_row_menu.png", [&](const Pixels& shot) {
    return ChangedIn(before, shot, Area{row.x, row.y, row.x + 220, row.y + 140}) > 2000;
  });
  journey.User().Press(XK_Up);  // "Skriv ut bilaga...", the last item
  journey.User().Press(XK_Return);
  const std::vector<Window> boxesBefore{journey.Main()};
  const Window where = DrawnNewBox(journey, boxesBefore, "journey_pv2_printer_or_preview.png");
  ASSERT_NE(where, Window(0)) << "\"Skriv ut bilaga...\" asked nothing";
  journey.User().Press(XK_f, {XK_Alt_L});  // "&Förhandsgranska"
  const Window preview = journey.WaitForOtherWindow(kPreviewTitle);
  ASSERT_NE(preview, Window(0)) << "\"F\xf6rhandsgranska\" showed no preview";
  const Area area = journey.AreaOf(preview);
  // The sheet reaches the window's lower part, where the page area of the template's size ended far above.
  const Area lowBand{area.left + 60, area.bottom - 120, area.right - 60, area.bottom - 40};
  const Pixels shown = journey.Screen("journey_pv3_preview.png", [&](const Pixels& shot) {
    return CountIn(shot, lowBand, 0xFFFFFF) > lowBand.Width() * lowBand.Height() / 4;
  });
  EXPECT_GT(CountIn(shown, lowBand, 0xFFFFFF), lowBand.Width() * lowBand.Height() / 4)
      << "the preview's page does not fill its window";
  // At 100 % the head's first line holds "Fjolmarsbilaga 1" at the right and nothing at the left, where the empty
  // name stands; the organisation number follows on the line below.
  const Area numberLine{area.left + 600, area.top + 152, area.left + 720, area.top + 167};
  const Area nameLine{area.left + 105, area.top + 152, area.left + 400, area.top + 167};
  const Area orgLine{area.left + 105, area.top + 175, area.left + 200, area.top + 190};
  EXPECT_GT(DarkIn(shown, numberLine), 60) << "the appendix number is not at the head's top right";
  EXPECT_EQ(DarkIn(shown, nameLine), 0) << "a line moved up onto the appendix number's line";
  EXPECT_GT(DarkIn(shown, orgLine), 30) << "the organisation number is not below the empty name";
  CloseWithEscape(journey, kPreviewTitle);
}

constexpr char kActionsTitle[] = "\xc5tg\xe4rder balans- och resultatkonton, Reko";

// The action dialog as the chooser leaves it, and where its first row is.
struct CBankActions {
  Window dialog = 0;
  POINT cell{};
  Pixels listed;
};

// "Bilagor", "Kassa och bank" selected, "Kommando", "Åtgärder balans- och resultatkonton, Reko...": an appendix
// without actions opens the chooser of standard actions first; the bank's entry is ticked and taken, and the action
// dialog lists it. The pictures are named from png; a fatal failure when a window does not come.
void OpenTheBankActionsThroughTheChooser(CJourney& journey, const std::string& png, CBankActions& opened) {
  SelectTheBankAppendix(journey, (png + "0_appendix_list.png").c_str());
  if (::testing::Test::HasFatalFailure()) return;
  journey.Settle();
  // "Kommando", "Åtgärder balans- och resultatkonton, Reko...", its tenth item (the display's keyboard has no Å).
  OpenTopMenu(journey, kKommando, (png + "1_kommando_menu.png").c_str());
  PressEachSeen(journey, {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down});
  journey.User().Press(XK_Return);
  constexpr char kChooserTitle[] = "Standard\xe5tg\xe4rder balans- och resultatkonton, Reko";
  const Window chooser = journey.WaitForOtherWindow(kChooserTitle);
  ASSERT_NE(chooser, Window(0)) << "the menu opened no chooser for the appendix without actions";
  const Area chooserArea = journey.AreaOf(chooser);
  // The grid's first row: "Ingår" in the first tenth, the bank's check beside it.
  const POINT tick = DialogUnitPoint(chooserArea, 500, 337, 12, 41);
  const Area entry{tick.x + 40, tick.y - 8, chooserArea.right - 120, tick.y + 8};
  const Pixels offered = journey.Screen((png + "2_chooser.png").c_str(), [&](const Pixels& shot) {
    return TextDrawnIn(shot, entry, 60);
  });
  EXPECT_TRUE(TextDrawnIn(offered, entry, 60)) << "the chooser offers no standard action for the bank";
  journey.Settle();
  ClickAtRest(journey, tick);
  // The box's tick is drawn where the empty box held only its frame.
  const Area tickBox{tick.x - 6, tick.y - 6, tick.x + 10, tick.y + 8};
  const Pixels ticked = journey.Screen((png + "3_ticked.png").c_str(), [&](const Pixels& shot) {
    return ChangedIn(offered, shot, tickBox) > 8;
  });
  EXPECT_GT(ChangedIn(offered, ticked, tickBox), 8) << "the bank's entry was not ticked at " << tick.x << "," << tick.y;
  journey.User().Press(XK_o, {XK_Alt_L});
  ASSERT_TRUE(ClosedInTime(journey, chooser, kChooserTitle)) << "\"OK\" left the chooser open";
  opened.dialog = journey.WaitForOtherWindow(kActionsTitle);
  ASSERT_NE(opened.dialog, Window(0)) << "the action dialog did not show after the chooser";
  const Area actionsArea = journey.AreaOf(opened.dialog);
  opened.cell = DialogUnitPoint(actionsArea, 643, 327, 40, 20);
  const Area firstRow{actionsArea.left + 20, opened.cell.y - 7, actionsArea.left + 200, opened.cell.y + 7};
  opened.listed = journey.Screen((png + "4_actions.png").c_str(), [&](const Pixels& shot) {
    return TextDrawnIn(shot, firstRow, 40);
  });
  EXPECT_TRUE(TextDrawnIn(opened.listed, firstRow, 40)) << "the chosen action is not in the dialog's grid";
}

// The grid's right-button menu on the action dialog's first row, the screen once it shows.
void OpenTheActionGridMenu(CJourney& journey, const CBankActions& opened, const char* png) {
  journey.Settle();
  ClickAtRest(journey, opened.cell);
  journey.User().Click(opened.cell.x, opened.cell.y, Button3);
  const Area menuArea{opened.cell.x, opened.cell.y, opened.cell.x + 200, opened.cell.y + 40};
  journey.Screen(png, [&](const Pixels& shot) { return ChangedIn(opened.listed, shot, menuArea) > 300; });
}

// The appendix without actions gets one through the chooser, and the action dialog lists it (as above). The grid's
// right-button menu on the row offers "Skriv ut tabellen", which shows the grid in the preview, its page starting
// with the closing's page head; Escape leaves the preview and the dialog.
TEST_F(JourneyOnItsServer, TheAppendixActionGridPrintsFromItsRightButtonMenu) {
  ASSERT_TRUE(journey.Started({WriteBankAppendixClosing(journey)}));
  CBankActions opened;
  OpenTheBankActionsThroughTheChooser(journey, "journey_ag", opened);
  if (HasFatalFailure()) return;
  const Window actions = opened.dialog;
  OpenTheActionGridMenu(journey, opened, "journey_ag5_cell_menu.png");
  journey.User().Press(XK_Down);  // "Skriv ut tabellen", the menu's first row
  journey.User().Press(XK_Return);
  const Window preview = journey.WaitForOtherWindow(kPreviewTitle);
  ASSERT_NE(preview, Window(0)) << "\"Skriv ut tabellen\" showed no preview";
  const Area area = journey.AreaOf(preview);
  // The sheet's head: the company's name and the title on its first lines; the grid's column titles and its row
  // with the action below.
  const Area head{area.left + 100, area.top + 115, area.right - 100, area.top + 165};
  const Area rows{area.left + 60, area.top + 170, area.right - 60, area.top + 260};
  const Pixels shown = journey.Screen("journey_ag6_preview.png", [&](const Pixels& shot) {
    return DarkIn(shot, head) > 150 && DarkIn(shot, rows) > 80;
  });
  EXPECT_GT(DarkIn(shown, head), 150) << "the printed grid's page has no head";
  EXPECT_GT(DarkIn(shown, rows), 80) << "the printed grid's page has no rows below its head";
  CloseWithEscape(journey, kPreviewTitle);
  journey.User().Press(XK_Escape);
  EXPECT_TRUE(ClosedInTime(journey, actions, kActionsTitle)) << "Escape left the action dialog open";
}

// The file's bytes once they hold the text, or as they are when the patience ran out.
std::string FileOnceItHolds(const std::string& path, const std::string& text) {
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  std::string bytes = HostFileBytes(path);
  while (bytes.find(text) == std::string::npos && xtest::Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bytes = HostFileBytes(path);
  }
  return bytes;
}

// The same action dialog; the grid's right-button menu offers, below its print, "Exportera tabellen till fil ...",
// which asks for the file in the save dialog "Exportera tabellen"; the typed name gets the grid as tab-separated
// lines: the column titles, then the bank's action with its done mark. Escape then leaves the dialog.
TEST_F(JourneyOnItsServer, TheAppendixActionGridExportsFromItsRightButtonMenu) {
  ASSERT_TRUE(journey.Started({WriteBankAppendixClosing(journey)}));
  CBankActions opened;
  OpenTheBankActionsThroughTheChooser(journey, "journey_ae", opened);
  if (HasFatalFailure()) return;
  OpenTheActionGridMenu(journey, opened, "journey_ae5_cell_menu.png");
  journey.User().Press(XK_Down);
  journey.User().Press(XK_Down);  // "Exportera tabellen till fil ...", the menu's second row
  journey.User().Press(XK_Return);
  constexpr char kExportTitle[] = "Exportera tabellen";
  const Window save = journey.WaitForOtherWindow(kExportTitle);
  ASSERT_NE(save, Window(0)) << "the export row asked for no file";
  const Area saveArea = journey.AreaOf(save);
  journey.Screen("journey_ae6_save_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, saveArea) > 200; });
  ASSERT_TRUE(journey.KeyboardIn(save)) << "the save dialog did not take the keyboard";
  // The proposed name, with the caret before it, gives way to the typed path.
  journey.User().Press(XK_End, {XK_Shift_L});
  std::string target = "Z:" + journey.Home() + "/tabell.txt";
  std::replace(target.begin(), target.end(), '/', '\\');
  journey.User().Type(target.c_str());
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, save, kExportTitle)) << "the save dialog stayed";
  const std::string written = FileOnceItHolds(journey.Home() + "/tabell.txt", "Kassa och bank");
  EXPECT_EQ(written.rfind("Kontroll\tKlar\tDatum\tSign\tKommentar\tH\xe4nvisning\tKommentar fg \xe5r\t"
                          "H\xe4nvisning fg \xe5r\r\n", 0), 0u) << written;
  EXPECT_NE(written.find("\r\nKassa och bank: saldot \xe4r avst\xe4mt"), std::string::npos) << written;
  journey.User().Press(XK_Escape);
  EXPECT_TRUE(ClosedInTime(journey, opened.dialog, kActionsTitle)) << "Escape left the action dialog open";
}

}  // namespace
}  // namespace journey
