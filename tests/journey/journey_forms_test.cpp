// The journey's appendices and forms: each created through "Skapa ny bilaga", typed into and read back in its
// form window, which scrolls, splits and closes as a user works in it.

#include "tests/journey/journey_steps.h"

namespace journey {
namespace {

// The pixels of the area in the pale yellow that fills a form's input field without the focus (the field with the
// focus, and the editor over a cell, are white).
int FieldFillIn(const Pixels& screen, const Area& area) {
  return CountWhere(screen, area, [](int r, int g, int b, uint32_t) { return r > 0xF0 && g > 0xF0 && b < 0xE8; });
}

// With "Skapa ny bilaga" open, ticks the template entry of that title as a user does without counting rows:
// "Underbilaga" (Alt+I), the title typed into "Sök" (Alt+S), whose drop-down offers the entries that begin with it,
// the first taken with Enter, which selects it in the entry list, clears "Sök" and moves on to the list; Space ticks
// it. True when a box of the list shows ticked.
bool TickCreateEntry(CJourney& journey, const Area& createArea, const char* title) {
  std::string png = "journey_pick_";
  for (const char* p = title; *p; ++p) png += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  // Inside the frame of "Sök", left of its button; the column of the list's boxes.
  const Area search{createArea.left + 272, createArea.top + 36, createArea.left + 414, createArea.top + 49};
  const Area boxes{createArea.left + 18, createArea.top + 138, createArea.left + 32, createArea.top + 279};
  journey.User().Press(XK_i, {XK_Alt_L});
  journey.Settle();
  journey.User().Press(XK_s, {XK_Alt_L});
  journey.Settle();
  // Titles hold Swedish letters, which the server's keyboard gets keys for once.
  if (!XKeysymToKeycode(journey.User().Get(), XK_adiaeresis)) journey.User().AddSwedishLetterKeys();
  journey.User().Type(title);
  const Pixels typed =
      journey.Screen((png + "_1_typed.png").c_str(), [&](const Pixels& shot) { return DarkIn(shot, search) > 40; });
  if (DarkIn(typed, search) <= 40) return false;
  journey.User().Press(XK_Return);
  const Pixels chosen =
      journey.Screen((png + "_2_chosen.png").c_str(), [&](const Pixels& shot) { return DarkIn(shot, search) == 0; });
  if (DarkIn(chosen, search) > 0) return false;
  // "Intern bilagekod ..." below the list names the chosen entry's form, as a click on the entry would.
  const Area code{createArea.left + 12, createArea.top + 406, createArea.left + 120, createArea.top + 420};
  const Pixels named =
      journey.Screen((png + "_2b_code.png").c_str(), [&](const Pixels& shot) { return TextDrawnIn(shot, code, 30); });
  EXPECT_TRUE(TextDrawnIn(named, code, 30)) << "the chosen entry's code is not shown";
  journey.Settle();
  const Pixels before = journey.User().Screenshot();
  journey.User().Press(XK_space);
  const Pixels ticked = journey.Screen((png + "_3_ticked.png").c_str(),
                                       [&](const Pixels& shot) { return ChangedIn(before, shot, boxes) > 8; });
  return ChangedIn(before, ticked, boxes) > 8;
}

// "Fjolmar", "Bilagor": the closing's main appendix "TILLGÅNGAR" (its balance-sheet row holds 1000..1999) lists
// both bank accounts, whose specifications differ from their balances by 345,67 each way. "Föreslå transaktion"
// with the appendix selected proposes the closing transaction of both differences; "Spara" stores it, the
// transaction list shows it, and the closing saved as the program ends holds it.
TEST_F(JourneyOnItsServer, AnAppendixProposesItsClosingTransaction) {
  const std::string folder = WriteJourneyClosing(journey, JourneyProposalClosingBytes());
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  journey.Screen("journey_ap0_closing_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000;
  });
  // "Fjolmar" opens with its first page; "Bilagor", the group's second page, lies 52 pixels below the group.
  const Area pageArea = StartGroupPageArea(main);
  const Pixels opened = journey.User().Screenshot();
  const POINT fjolmar = NavigationRow(main, 3);
  journey.User().Click(fjolmar.x, fjolmar.y);
  // The group's rows are drawn under it before "Bilagor" is clicked: its row, where the next group stood before.
  const Area bilagorRow{main.left + 20, fjolmar.y + 44, main.left + 180, fjolmar.y + 64};
  const Pixels group = journey.Screen("journey_ap1_fjolmar_group.png", [&](const Pixels& shot) {
    return ChangedIn(opened, shot, pageArea) > 20000 && ChangedIn(opened, shot, bilagorRow) > 100 &&
           TextDrawnIn(shot, bilagorRow, 20);
  });
  journey.Settle();
  // The list shows the appendix with the two accounts' balance, 12 845,67. A click that came while the group's
  // first page was still being drawn is given once more.
  const Area row{main.left + 240, main.top + kBars + 94, main.right - 40, main.top + kBars + 106};  // the whole row
  Pixels list;
  for (int attempt = 0; attempt < 2; ++attempt) {
    journey.User().Click(main.left + 60, fjolmar.y + 52);
    list = journey.Screen("journey_ap2_appendix_list.png", [&](const Pixels& shot) {
      return ChangedIn(group, shot, pageArea) > 20000 && TextDrawnIn(shot, row, 60);
    });
    if (TextDrawnIn(list, row, 60)) break;
  }
  EXPECT_TRUE(TextDrawnIn(list, row, 60)) << "the appendix list shows no appendix";
  // No box stands over the page: the program found everything it opens a closing with.
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "the open asked or warned about something";
  // The appendix's row, the first below the balance-sheet root, is selected; then the page's "Föreslå transaktion",
  // the button left of "Klarmarkera bilaga".
  journey.User().Click(main.left + 320, main.top + kBars + 100);
  const Pixels selected = journey.Screen("journey_ap3_appendix_selected.png", [&](const Pixels& shot) {
    return ChangedIn(list, shot, row) > 1000;
  });
  EXPECT_GT(ChangedIn(list, selected, row), 1000) << "the appendix's row was not selected";
  journey.Settle();
  journey.User().Click(main.left + 746, main.top + kBars + 35);
  constexpr char kProposalTitle[] = "Fjolmarstransaktion";
  const Window proposal = journey.WaitForOtherWindow(kProposalTitle);
  ASSERT_NE(proposal, Window(0)) << "\"Föreslå transaktion\" opened no transaction";
  const Area dialog = journey.AreaOf(proposal);
  // The grid's first two rows hold the accounts and their amounts: 1930 in Kredit, 1940 in Debet.
  const Area credit{dialog.left + 440, dialog.top + 76, dialog.left + 530, dialog.top + 90};
  const Area debit{dialog.left + 350, dialog.top + 94, dialog.left + 440, dialog.top + 108};
  const Pixels proposed = journey.Screen("journey_ap4_proposal.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, credit, 20) && TextDrawnIn(shot, debit, 20);
  });
  EXPECT_TRUE(TextDrawnIn(proposed, credit, 20)) << "1930 has no credit amount";
  EXPECT_TRUE(TextDrawnIn(proposed, debit, 20)) << "1940 has no debit amount";
  journey.User().Press(XK_s, {XK_Alt_L});
  ASSERT_TRUE(ClosedInTime(journey, proposal, kProposalTitle)) << "\"Spara\" left the proposal open";
  // Ctrl+T: the list's first line is the stored transaction, dated the closing's last day, its text the appendix's.
  journey.User().Press(XK_t, {XK_Control_L});
  const Area caption{main.right - 200, main.top + kBars + 22, main.right - 8, main.top + kBars + 46};
  const Area line{main.left + 236, main.top + kBars + 80, main.left + 640, main.top + kBars + 94};
  const Pixels transactions = journey.Screen("journey_ap5_transaction_list.png", [&](const Pixels& shot) {
    return ChangedIn(list, shot, caption) > 100 && DarkIn(shot, line) > 60;
  });
  EXPECT_GT(ChangedIn(list, transactions, caption), 100) << "Ctrl+T did not show the transaction list";
  EXPECT_GT(DarkIn(transactions, line), 60) << "the transaction list shows no transaction";
  // The program ends with Alt+F4 and saves the closing: the file holds the transaction's text and both rows' 345.67
  // (the balances in the file are 12345.67, 500.00 and -2500.00, no text "345.67" of its own).
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
  std::ifstream in(folder + "/BIN/BlkData.bin", std::ios::binary);
  const std::string closing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(closing.find("Tillg\xe5ngar"), std::string::npos) << "the saved closing has no transaction text";
  int amounts = 0;
  for (size_t at = closing.find("345.67"); at != std::string::npos; at = closing.find("345.67", at + 1))
    amounts += at > 0 && !std::isdigit(static_cast<unsigned char>(closing[at - 1]));
  EXPECT_EQ(amounts, 2) << "the saved closing does not hold the debit and the credit of 345.67";
}

// Starts the program on the closing, opens "Bilagor", selects the main appendix and presses Ctrl+N: "Skapa ny
// bilaga" shows its texts, the entry of that title is ticked and names the new appendix in "Rubrik:", and "OK"
// (Alt+O) takes it. The list as it showed before; a fatal failure when a stage does not come.
void CreateEntryUnderMainAppendix(CJourney& journey, const std::string& folder, const char* entry,
                                  const std::string& png, Pixels* list = nullptr) {
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  const Pixels shown = OpenAppendixList(journey, (png + "0_appendix_list.png").c_str());
  if (::testing::Test::HasFatalFailure()) return;
  if (list) *list = shown;
  ClickAtRest(journey, POINT{main.left + 320, main.top + kBars + 100});
  journey.User().Press(XK_n, {XK_Control_L});
  const Window create = DialogShowsItsTexts(journey, "Skapa ny bilaga", (png + "1_create.png").c_str(), 200);
  ASSERT_NE(create, Window(0)) << "Ctrl+N opened no \"Skapa ny bilaga\"";
  const Area createArea = journey.AreaOf(create);
  ASSERT_TRUE(TickCreateEntry(journey, createArea, entry)) << "Space ticked no entry";
  const Area title{createArea.left + 96, createArea.top + 311, createArea.left + 300, createArea.top + 325};
  const Pixels ticked = journey.Screen((png + "2_entry_ticked.png").c_str(),
                                       [&](const Pixels& shot) { return TextDrawnIn(shot, title, 40); });
  ASSERT_TRUE(TextDrawnIn(ticked, title, 40)) << "the ticked entry gave \"Rubrik\" no title";
  journey.User().Press(XK_o, {XK_Alt_L});
  ASSERT_TRUE(ClosedInTime(journey, create, "Skapa ny bilaga")) << "\"OK\" left the dialog open";
}

// CreateEntryUnderMainAppendix, then the list shows the new appendix's row, numbered 1.1, below its main appendix;
// a fatal failure when a stage does not come.
void CreateEntryAndSeeItsRow(CJourney& journey, const std::string& folder, const char* entry, const std::string& png) {
  CreateEntryUnderMainAppendix(journey, folder, entry, png);
  if (::testing::Test::HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Area newRow{main.left + 300, main.top + kBars + 112, main.left + 420, main.top + kBars + 124};
  const Pixels created = journey.Screen((png + "3_created.png").c_str(), [&](const Pixels& shot) {
    return TextDrawnIn(shot, newRow, 60) && AppendixListShows(shot, main);
  });
  ASSERT_TRUE(TextDrawnIn(created, newRow, 60)) << "the list shows no new appendix";
}

// Selects the new appendix's row (numbered 1.1, below its main appendix) and opens it with Ctrl+L: the screen once
// the form window shows.
Pixels OpenTheNewAppendix(CJourney& journey, const char* png, const std::function<bool(const Pixels&)>& shows) {
  const Area main = journey.MainArea();
  ClickAtRest(journey, POINT{main.left + 360, main.top + kBars + 118});
  journey.User().Press(XK_l, {XK_Control_L});
  return journey.Screen(png, shows);
}

// "Bilagor" opens the selected appendix "Kassa och bank" in its form window every way the list offers: the button
// "Visa bilaga", a double-click on the row, Enter on the tree and Ctrl+L. The window shows the appendix's name and
// both accounts; "Fönster" lists it by that name, and Ctrl+F4 closes it back to the list. "Ändra" opens the
// appendix's properties, which Escape leaves.
TEST_F(JourneyOnItsServer, TheClosingAppendixOpensInItsFormWindowEveryWayTheListOffers) {
  ASSERT_TRUE(journey.Started({WriteBankAppendixClosing(journey)}));
  const Area main = journey.MainArea();
  OpenAppendixList(journey, "journey_fw2_appendix_list.png");
  if (HasFatalFailure()) return;
  const POINT row{main.left + 320, main.top + kBars + 100};
  const auto select = [&] {
    ClickAtRest(journey, POINT{row.x, row.y});
  };
  struct Way {
    const char* name;
    std::function<void()> open;
    const char* png;
  };
  const Way ways[] = {
      {"\"Visa bilaga\"", [&] { select(), journey.User().Click(main.left + 412, main.top + kBars + 35); },
       "journey_fw3_visa_bilaga.png"},
      {"a double-click",
       [&] {
         journey.User().MoveTo(row.x, row.y);
         journey.Settle();
         journey.User().DoubleClick(row.x, row.y);
       },
       "journey_fw4_double_click.png"},
      {"Enter", [&] { select(), journey.User().Press(XK_Return); }, "journey_fw5_enter.png"},
      {"Ctrl+L", [&] { select(), journey.User().Press(XK_l, {XK_Control_L}); }, "journey_fw6_ctrl_l.png"},
  };
  // The account rows' specification column: 1930's "Kontoutdrag" in the sheet's text column.
  const Area sheetRows{main.left + 450, main.top + kBars + 245, main.left + 730, main.top + kBars + 285};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.open();
    const Pixels form = journey.Screen(way.png, [&](const Pixels& shot) {
      return FormWindowShows(shot, main) && TextDrawnIn(shot, sheetRows, 100);
    });
    ASSERT_TRUE(FormWindowShows(form, main)) << way.name << " did not open the form window";
    EXPECT_TRUE(TextDrawnIn(form, sheetRows, 100)) << "the form window shows no account rows";
    // The band's "Sök:", in the buttons' dark text, stands whole in the gap between "Visa lista" (its edge at 460)
    // and the appendix choice (at 501): none of it under the button's edge.
    const auto letters = [&](int left, int right) {
      return DarkIn(form, Area{main.left + left, main.top + kBars + 26, main.left + right, main.top + kBars + 48});
    };
    EXPECT_GT(letters(466, 497), 20) << "the band shows no \"S\xf6k:\"";
    EXPECT_EQ(letters(462, 465), 0) << "\"S\xf6k:\" runs under \"Visa lista\"";
    if (std::string(way.name) == "Ctrl+L") {
      // "Fönster" lists the form window by its appendix's name after the pages: "4 Kassa och bank".
      const Pixels before = OpenTopMenu(journey, 216, "journey_fw7_window_menu.png");
      const Pixels menu = journey.User().Screenshot();
      const Area fourth{main.left + 212, main.top + kBars + 241, main.left + 340, main.top + kBars + 253};
      EXPECT_GT(DarkIn(menu, fourth), 50) << "\"Fönster\" does not name the form window";  // "4" alone: 17
      journey.User().Press(XK_Escape);
      journey.Screen("journey_fw8_window_menu_closed.png",
                     [&](const Pixels& shot) { return ChangedIn(before, shot, BelowBarItem(main, 216)) < 20; });
    }
    journey.User().Press(XK_F4, {XK_Control_L});
    const Pixels back = journey.Screen("journey_fw9_form_closed.png",
                                       [&](const Pixels& shot) { return AppendixListShows(shot, main); });
    ASSERT_TRUE(AppendixListShows(back, main)) << "Ctrl+F4 did not close the form window back to the list";
  }
  // "Ändra" on the list: the appendix's properties, not its form window.
  select();
  journey.User().Click(main.left + 326, main.top + kBars + 35);
  const char* kPropertiesTitle = "\xc4ndra bilaga";
  const Window properties = journey.WaitForOtherWindow(kPropertiesTitle);
  ASSERT_NE(properties, Window(0)) << "\"\xc4ndra\" opened no properties";
  const Area propertiesArea = journey.AreaOf(properties);
  journey.Screen("journey_fw10_properties.png",
                 [&](const Pixels& shot) { return DarkIn(shot, propertiesArea) > 200; });
  journey.User().Press(XK_Escape);
  EXPECT_TRUE(ClosedInTime(journey, properties, kPropertiesTitle)) << "Escape left the properties open";
  EXPECT_FALSE(FormWindowShows(journey.User().Screenshot(), main)) << "\"\xc4ndra\" opened the form window";
}

// "Bilagor" creates a row form through "Skapa ny bilaga": Ctrl+N with the main appendix "Kassa och bank" selected,
// "Underbilaga" (Alt+I), the entry "Specifikation av belopp" found through "Sök" and ticked with Space, and "OK". The
// new appendix lies below its main appendix; Ctrl+L opens its form window with the edit in the account field, where
// 1930 is typed. The program ends and saves; the closing opened again shows the new appendix with 1930 and the
// account's balance in its form window.
TEST_F(JourneyOnItsServer, ARowFormIsCreatedTypedIntoAndKeptWithTheClosing) {
  const std::string folder = WriteBankAppendixClosing(journey);
  CreateEntryAndSeeItsRow(journey, folder, "Specifikation av belopp", "journey_rf");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  // The amount list's sheet: its column caption "Belopp" above the rows, where the list has nothing.
  const auto rowFormShows = [&](const Pixels& shot) {
    return DarkIn(shot, Area{main.left + 925, main.top + kBars + 262, main.left + 966, main.top + kBars + 274}) > 20;
  };
  const auto openNewAppendix = [&](const char* png) { return OpenTheNewAppendix(journey, png, rowFormShows); };
  const Pixels form = openNewAppendix("journey_rf4_form_window.png");
  ASSERT_TRUE(rowFormShows(form)) << "Ctrl+L did not open the new appendix's form window";
  // The fields keep their pale fill: their letters are counted, not the paper around them.
  const Area account{main.left + 282, main.top + kBars + 184, main.left + 368, main.top + kBars + 198};
  const Area firstAmount{main.left + 840, main.top + kBars + 276, main.left + 958, main.top + kBars + 290};
  const Area balance{main.left + 790, main.top + kBars + 184, main.left + 882, main.top + kBars + 198};
  for (KeySym key : {XK_1, XK_9, XK_3, XK_0}) journey.User().Press(key);
  journey.User().Press(XK_Tab);
  // The first row's amount, clicked and typed.
  ClickAtRest(journey, POINT{main.left + 900, main.top + kBars + 283});
  for (KeySym key : {XK_4, XK_5, XK_0, XK_0}) journey.User().Press(key);
  journey.User().Press(XK_Return);
  const Pixels typed = journey.Screen("journey_rf5_values_typed.png", [&](const Pixels& shot) {
    return DarkIn(shot, account) > 20 && DarkIn(shot, firstAmount) > 30 && DarkIn(shot, balance) > 40;
  });
  EXPECT_GT(DarkIn(typed, account), 20) << "the account field shows no 1930";
  EXPECT_GT(DarkIn(typed, firstAmount), 30) << "the first row shows no amount";
  EXPECT_GT(DarkIn(typed, balance), 40) << "the header shows no balance of 1930";
  // Alt+F4 ends the program, which saves the closing; the closing opened again shows the appendix as it was left.
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
  ASSERT_TRUE(journey.Started({folder}))
      << "the closing did not open again:\n" << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  OpenAppendixList(journey, "journey_rf6_list_again.png");
  if (HasFatalFailure()) return;
  const Pixels again = openNewAppendix("journey_rf7_form_again.png");
  ASSERT_TRUE(rowFormShows(again)) << "the saved appendix did not open";
  // The form opens in its account, with the account selected: its digits show white on the selection's blue.
  const auto accountShows = [&](const Pixels& shot) {
    return DarkIn(shot, account) > 20 || HighlightIn(shot, account) > 100;
  };
  const Pixels kept = journey.Screen("journey_rf8_values_kept.png", [&](const Pixels& shot) {
    return accountShows(shot) && DarkIn(shot, firstAmount) > 30;
  });
  EXPECT_TRUE(accountShows(kept)) << "the account was not kept";
  EXPECT_EQ(ChangedIn(typed, kept, firstAmount), 0) << "the amount reads otherwise than it was typed";
  EXPECT_GT(DarkIn(kept, firstAmount), 30) << "the amount was not kept";
}

// The journey's closing with an inventory account beside the bank: the main appendix "TILLGÅNGAR" holds both, so
// that "Skapa ny bilaga" offers the fixed-asset roll-forward under it.
std::string WriteInventoryClosing(const CJourney& journey) {
  CBytes accounts;
  accounts.Int(0).Int(3);
  JourneyAccount(accounts, 1220, "Inventarier", "5000.00");
  JourneyAccount(accounts, 1930, "Företagskonto", "12345.67");
  JourneyAccount(accounts, 2440, "Leverantörsskulder", "-2500.00");
  return WriteJourneyClosing(journey, JourneyClosingWithAccounts(accounts));
}

// "Bilagor", "TILLGÅNGAR" selected, Ctrl+N: "Skapa ny bilaga" offers the template's sub-appendices of the appendix's
// accounts, the fixed-asset roll-forward first; ticked with Space and taken with Enter, it joins the tree under the
// appendix, and Enter on its row opens its form window. A value typed into "Ackumulerade anskaffningsvärden vid
// räkenskapsårets början" is saved as the program ends and shows again when the closing is opened anew.
TEST_F(JourneyOnItsServer, AFixedAssetRollForwardIsCreatedTypedInAndReadBack) {
  const std::string folder = WriteInventoryClosing(journey);
  ASSERT_TRUE(journey.Start({folder}));
  const Area main = journey.MainArea();
  const Pixels list = OpenAppendixList(journey, "journey_fa0_appendix_list.png");
  if (HasFatalFailure()) return;
  const POINT row{main.left + 320, main.top + kBars + 100};
  ClickAtRest(journey, POINT{row.x, row.y});
  journey.User().Press(XK_n, {XK_Control_L});
  constexpr char kCreateTitle[] = "Skapa ny bilaga";
  const Window create = journey.WaitForOtherWindow(kCreateTitle);
  ASSERT_NE(create, Window(0)) << "Ctrl+N opened no \"Skapa ny bilaga\"";
  const Area dialog = journey.AreaOf(create);
  journey.Screen("journey_fa1_create_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, dialog) > 500; });
  // The first entry's box ticked by a click; "OK" turns on with it.
  const Area firstBox{dialog.left + 18, dialog.top + 136, dialog.left + 30, dialog.top + 147};
  const Pixels offered = journey.User().Screenshot();
  journey.User().Click(dialog.left + 23, dialog.top + 141);
  const Pixels ticked = journey.Screen("journey_fa2_entry_ticked.png", [&](const Pixels& shot) {
    return DarkIn(shot, firstBox) > DarkIn(offered, firstBox) + 8;
  });
  EXPECT_GT(DarkIn(ticked, firstBox), DarkIn(offered, firstBox) + 8) << "the fixed-asset entry was not ticked";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, create, kCreateTitle)) << "Enter left \"Skapa ny bilaga\" open";
  journey.Settle();
  const Pixels created = journey.Screen("journey_fa3_created.png", [&](const Pixels& shot) {
    return ChangedIn(list, shot, Area{main.left + 240, main.top + kBars + 106, main.left + 700, main.top + kBars + 122}) > 100;
  });
  // The new appendix's row, under "TILLGÅNGAR", selected; Enter opens it.
  const POINT child{main.left + 380, main.top + kBars + 118};
  ClickAtRest(journey, POINT{child.x, child.y});
  journey.User().Press(XK_Return);
  // The roll-forward's page: its heading "ANSKAFFNINGSVÄRDEN" and, at the right, the opening value and the year-end
  // value of the acquisition values.
  const Area heading{main.left + 280, main.top + kBars + 346, main.left + 620, main.top + kBars + 364};
  const Area opening{main.left + 864, main.top + kBars + 366, main.left + 960, main.top + kBars + 384};
  const Area yearEnd{main.left + 864, main.top + kBars + 506, main.left + 960, main.top + kBars + 524};
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, heading, 100); };
  const Pixels form = journey.Screen("journey_fa4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form window";
  // 4321 typed into the opening value and taken with Enter: the year-end value follows.
  journey.User().Click(opening.left + 48, opening.top + 9);
  journey.Settle();
  journey.User().Type("4321");
  journey.User().Press(XK_Return);
  const Pixels typed = journey.Screen("journey_fa5_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, opening) > 40 && ChangedIn(form, shot, yearEnd) > 40;
  });
  EXPECT_GT(ChangedIn(form, typed, opening), 40) << "the opening value took no typing";
  EXPECT_GT(ChangedIn(form, typed, yearEnd), 40) << "the year-end value did not follow";
  // Alt+F4 ends the program, which saves the closing.
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";

  // The saved closing opened anew by a second start on a screen of its own: the appendix is in the tree and its
  // form window shows the typed value and what follows from it.
  CJourney again;
  ASSERT_TRUE(again.ServerRunning());
  std::filesystem::copy(journey.Home() + "/Data", again.Home() + "/Data", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(again.Started({again.Home() + "/Data/5566778899/2010"}));
  OpenAppendixList(again, "journey_fa6_reopened_list.png");
  if (HasFatalFailure()) return;
  const Area againMain = again.MainArea();
  const POINT reopenedChild{againMain.left + 380, againMain.top + kBars + 118};
  ClickAtRest(again, POINT{reopenedChild.x, reopenedChild.y});
  again.User().Press(XK_Return);
  const Pixels reopened = again.Screen("journey_fa7_reopened_form.png", [&](const Pixels& shot) {
    return pageShows(shot) && ChangedIn(form, shot, yearEnd) > 40;
  });
  ASSERT_TRUE(pageShows(reopened)) << "the reopened appendix opened no form window";
  // "4 321,00" in both places, as they showed before the program ended.
  EXPECT_LT(ChangedIn(typed, reopened, opening), 10) << "the opening value did not come back";
  EXPECT_LT(ChangedIn(typed, reopened, yearEnd), 10) << "the year-end value did not come back";
}

// The closing appendix's form window: its band is a tab of the appendix group, the title box " Bilagor" at its
// right end with the label "Sök:" before the appendix choice.
TEST_F(JourneyOnItsServer, TheFormWindowsBandIsTheAppendixGroupsTab) {
  ASSERT_TRUE(journey.Started({WriteBankAppendixClosing(journey)}));
  const Area main = journey.MainArea();
  OpenAppendixList(journey, "journey_ft0_appendix_list.png");
  if (HasFatalFailure()) return;
  journey.User().Click(main.left + 320, main.top + kBars + 100);
  journey.Settle();
  journey.User().Click(main.left + 412, main.top + kBars + 35);
  const Pixels form = journey.Screen("journey_ft1_form_window.png",
                                     [&](const Pixels& shot) { return FormWindowShows(shot, main); });
  ASSERT_TRUE(FormWindowShows(form, main)) << "\"Visa bilaga\" did not open the form window";
  const Area titleBox{main.left + 862, main.top + kBars + 23, main.right - 24, main.top + kBars + 50};
  const Area strip{main.left + 836, main.top + kBars + 23, main.left + 856, main.top + kBars + 50};
  EXPECT_GT(CountIn(form, titleBox, kTitleBox), 2500) << "the form window's band has no title box";
  EXPECT_GT(CountIn(form, strip, kTitleStrip), 400) << "the title box has no green strip";
  EXPECT_GT(LightIn(form, Area{main.left + 880, main.top + kBars + 28, main.left + 980, main.top + kBars + 46}), 60)
      << "the title box names no group";
  // "Sök:" in the buttons' dark text before the appendix choice, in the gap after "Visa lista".
  const Area label{main.left + 464, main.top + kBars + 26, main.left + 498, main.top + kBars + 48};
  EXPECT_GT(DarkIn(form, label), 20) << "no label before the appendix choice";
  // The appendix's number typed into the choice and Return: the appendix shows, and the choice is emptied.
  const Area choice{main.left + 503, main.top + kBars + 29, main.left + 584, main.top + kBars + 45};
  journey.User().Click(main.left + 540, main.top + kBars + 37);
  journey.Settle();
  const Pixels empty = journey.User().Screenshot();
  journey.User().Type("1");
  // The choice drops down the appendices whose number begins with it.
  const Area dropDown{main.left + 503, main.top + kBars + 50, main.left + 830, main.top + kBars + 190};
  const Pixels typed = journey.Screen("journey_ft2_number_typed.png", [&](const Pixels& shot) {
    return ChangedIn(empty, shot, dropDown) > 5000;
  });
  EXPECT_GT(ChangedIn(empty, typed, dropDown), 5000) << "the number dropped down no appendices";
  journey.User().Press(XK_Return);
  const Pixels chosen = journey.Screen("journey_ft3_number_chosen.png", [&](const Pixels& shot) {
    return DarkIn(shot, choice) < 3 && FormWindowShows(shot, main) && ChangedIn(empty, shot, dropDown) < 500;
  });
  EXPECT_LT(ChangedIn(empty, chosen, dropDown), 500) << "the drop-down stayed open";
  EXPECT_LT(DarkIn(chosen, choice), 3) << "the appendix choice was not emptied";
  EXPECT_TRUE(FormWindowShows(chosen, main)) << "the appendix's form window is gone";
}

// The system menu that the maximised child lends the menu bar, at the bar's left end, and one of its items chosen
// by its key: "Mi&nimera", "&Stäng".
void ChooseFromChildSystemMenu(CJourney& journey, KeySym key, const char* png) {
  const Area main = journey.MainArea();
  const Pixels before = journey.User().Screenshot();
  journey.User().Click(main.left + 10, main.top + kMenuBarRow);
  const Area menu{main.left, main.top + kBars + 2, main.left + 160, main.top + kBars + 120};
  journey.Screen(png, [&](const Pixels& shot) { return ChangedIn(before, shot, menu) > kMenuShows; });
  journey.User().Press(key);
}

// The closing appendix's form window minimised from its system menu goes to its caption and gives the page area
// back to the list "Bilagor"; "Fönster" brings it back, and "Stäng" closes it, the list painted where it stood.
TEST_F(JourneyOnItsServer, TheFormWindowMinimisesAndClosesFromItsSystemMenu) {
  ASSERT_TRUE(journey.Started({WriteBankAppendixClosing(journey)}));
  const Area main = journey.MainArea();
  SelectTheBankAppendix(journey, "journey_mn0_appendix_list.png");
  if (HasFatalFailure()) return;
  journey.User().Press(XK_Return);
  const Pixels form = journey.Screen("journey_mn1_form_window.png",
                                     [&](const Pixels& shot) { return FormWindowShows(shot, main); });
  ASSERT_TRUE(FormWindowShows(form, main)) << "the form window did not open";

  ChooseFromChildSystemMenu(journey, XK_n, "journey_mn2_system_menu.png");
  const Pixels minimised = journey.Screen("journey_mn3_minimised.png",
                                          [&](const Pixels& shot) { return AppendixListShows(shot, main); });
  EXPECT_TRUE(AppendixListShows(minimised, main)) << "\"Minimera\" did not give the page area back to the list";
  EXPECT_FALSE(FormWindowShows(minimised, main)) << "\"Minimera\" left the form window in the page area";

  // "Fönster", "4 Kassa och bank": the form window comes back over the page area.
  OpenTopMenu(journey, kFonster, "journey_mn4_window_menu.png");
  journey.User().Press(XK_4);
  const Pixels back = journey.Screen("journey_mn5_back.png", [&](const Pixels& shot) { return FormWindowShows(shot, main); });
  ASSERT_TRUE(FormWindowShows(back, main)) << "\"F\xf6nster\" did not bring the minimised form window back";

  ChooseFromChildSystemMenu(journey, XK_s, "journey_mn6_system_menu.png");
  const Pixels closed = journey.Screen("journey_mn7_closed.png", [&](const Pixels& shot) {
    return AppendixListShows(shot, main) && !FormWindowShows(shot, main);
  });
  EXPECT_TRUE(AppendixListShows(closed, main)) << "the list is not painted where the closed form window stood";
  EXPECT_FALSE(FormWindowShows(closed, main)) << "the closed form window's page stayed painted";
}

// --- The computing appendices ---

// "Bilagor", the main appendix "Kassa och bank" selected, Ctrl+N: "Skapa ny bilaga" offers under "Underbilaga" (Alt+I)
// the template's entries for its accounts 1930 and 1940, the bank-account reconciliation among them. Found through
// "Sök", ticked with Space and taken with "OK", it lies below its main appendix; Ctrl+L opens its form window. 1930
// typed into the header's account field brings the ledger balance; the statement balance typed below it stays. The
// program ends and saves; the closing opened again shows the reconciliation with both balances as they were left.
TEST_F(JourneyOnItsServer, ABankReconciliationIsCreatedTypedIntoAndKeptWithTheClosing) {
  const std::string folder = WriteBankAppendixClosing(journey);
  CreateEntryAndSeeItsRow(journey, folder, "Avst\xe4mning av bankkonto", "journey_br");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  // The reconciliation's sheet: "Saldo enligt huvudboken" at its top left, where the list has nothing.
  const Area ledgerCaption{main.left + 284, main.top + kBars + 259, main.left + 420, main.top + kBars + 273};
  const auto reconciliationShows = [&](const Pixels& shot) { return DarkIn(shot, ledgerCaption) > 40; };
  const auto openNewAppendix = [&](const char* png) { return OpenTheNewAppendix(journey, png, reconciliationShows); };
  const Pixels form = openNewAppendix("journey_br4_form_window.png");
  ASSERT_TRUE(reconciliationShows(form)) << "Ctrl+L did not open the new appendix's form window";
  const Area ledger{main.left + 840, main.top + kBars + 256, main.left + 958, main.top + kBars + 270};
  const Area statement{main.left + 840, main.top + kBars + 281, main.left + 958, main.top + kBars + 295};
  // The header's account field, clicked and typed.
  ClickAtRest(journey, POINT{main.left + 325, main.top + kBars + 191});
  for (KeySym key : {XK_1, XK_9, XK_3, XK_0}) journey.User().Press(key);
  journey.User().Press(XK_Tab);
  ClickAtRest(journey, POINT{main.left + 900, main.top + kBars + 288});
  journey.User().Type("13000");
  journey.User().Press(XK_Return);
  // The statement balance's edit (white) closed and the stored value shown in the field's fill.
  const Pixels typed = journey.Screen("journey_br5_values_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, ledger) > 20 && DarkIn(shot, statement) > 40 &&
           CountIn(shot, statement, 0xFFFFFF) == 0;
  });
  // "0,00" without an account, the balance of 1930 with it.
  EXPECT_GT(ChangedIn(form, typed, ledger), 20) << "the ledger balance of 1930 does not show";
  EXPECT_GT(DarkIn(typed, statement), 40) << "the statement balance does not show";
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
  ASSERT_TRUE(journey.Started({folder}))
      << "the closing did not open again:\n" << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  OpenAppendixList(journey, "journey_br6_list_again.png");
  if (HasFatalFailure()) return;
  const Pixels again = openNewAppendix("journey_br7_form_again.png");
  ASSERT_TRUE(reconciliationShows(again)) << "the saved appendix did not open";
  // The form opens past its filled account in the statement balance, whose value stands selected in the editor.
  const auto statementShows = [&](const Pixels& shot) { return HighlightIn(shot, statement) > 100; };
  const Pixels kept = journey.Screen("journey_br8_values_kept.png", [&](const Pixels& shot) {
    return DarkIn(shot, ledger) > 40 && statementShows(shot);
  });
  EXPECT_EQ(ChangedIn(typed, kept, ledger), 0) << "the ledger balance reads otherwise than before";
  EXPECT_TRUE(statementShows(kept)) << "the statement balance was not kept";
}

// --- The fixed-row forms ---

// "Bilagor" creates the bank balances (form 003) through "Skapa ny bilaga": Ctrl+N with the main appendix "Kassa
// och bank" selected, "Underbilaga" (Alt+I), the entry "Bankkonton enligt kontobesked" found through "Sök" and
// ticked with Space, and "OK". Ctrl+L opens its form window with the edit in the account field, where
// 1930 is typed; the first row's amount per bank statement takes 4500. The program ends and saves; the closing
// opened again shows the amount where it was typed.
TEST_F(JourneyOnItsServer, ABankBalancesFormIsCreatedTypedIntoAndKeptWithTheClosing) {
  const std::string folder = WriteBankAppendixClosing(journey);
  CreateEntryAndSeeItsRow(journey, folder, "Bankkonton enligt kontobesked", "journey_fr");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  // The bank balances' sheet: its column caption "Bokfört" above the rows, where the list has nothing.
  const Area caption{main.left + 920, main.top + kBars + 262, main.left + 962, main.top + kBars + 276};
  const auto bankFormShows = [&](const Pixels& shot) { return DarkIn(shot, caption) > 20; };
  const auto openNewAppendix = [&](const char* png) { return OpenTheNewAppendix(journey, png, bankFormShows); };
  const Pixels form = openNewAppendix("journey_fr4_form_window.png");
  ASSERT_TRUE(bankFormShows(form)) << "Ctrl+L did not open the bank balances' form window";
  const Area account{main.left + 282, main.top + kBars + 184, main.left + 368, main.top + kBars + 198};
  const Area statement{main.left + 720, main.top + kBars + 284, main.left + 800, main.top + kBars + 298};
  const Area booked{main.left + 900, main.top + kBars + 284, main.left + 960, main.top + kBars + 298};
  for (KeySym key : {XK_1, XK_9, XK_3, XK_0}) journey.User().Press(key);
  journey.User().Press(XK_Tab);
  ClickAtRest(journey, POINT{main.left + 760, main.top + kBars + 291});
  for (KeySym key : {XK_4, XK_5, XK_0, XK_0}) journey.User().Press(key);
  journey.User().Press(XK_Return);
  const Pixels typed = journey.Screen("journey_fr5_values_typed.png", [&](const Pixels& shot) {
    return DarkIn(shot, account) > 20 && DarkIn(shot, statement) > 30;
  });
  EXPECT_GT(DarkIn(typed, account), 20) << "the account field shows no 1930";
  EXPECT_GT(DarkIn(typed, statement), 30) << "the first row shows no amount per bank statement";
  EXPECT_LT(DarkIn(typed, booked), 5) << "the booked amount was filled from the statement";
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
  ASSERT_TRUE(journey.Start({folder}))
      << "the closing did not open again:\n" << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  OpenAppendixList(journey, "journey_fr6_list_again.png");
  if (HasFatalFailure()) return;
  const Pixels again = openNewAppendix("journey_fr7_form_again.png");
  ASSERT_TRUE(bankFormShows(again)) << "the saved appendix did not open";
  const Pixels kept = journey.Screen("journey_fr8_values_kept.png",
                                     [&](const Pixels& shot) { return DarkIn(shot, statement) > 30; });
  EXPECT_EQ(ChangedIn(typed, kept, statement), 0) << "the amount reads otherwise than it was typed";
  EXPECT_GT(DarkIn(kept, statement), 30) << "the amount was not kept";
  // "Skjut in rad" from the first row's right-button menu moves the bank's row down by one and leaves the first
  // row empty.
  journey.User().MoveTo(main.left + 760, main.top + kBars + 291);
  journey.Settle();
  journey.User().Click(main.left + 760, main.top + kBars + 291, Button3);
  // The menu opens at the pointer; its "Skjut in rad ..." is the fifth line, below the edit commands.
  const Area menuText{main.left + 780, main.top + kBars + 297, main.left + 850, main.top + kBars + 307};
  const Pixels menu = journey.Screen("journey_fr9_row_menu.png",
                                     [&](const Pixels& shot) { return DarkIn(shot, menuText) > 20; });
  ASSERT_GT(DarkIn(menu, menuText), 20) << "the right button opened no menu";
  ClickAtRest(journey, POINT{main.left + 810, main.top + kBars + 386});
  const Area secondStatement{statement.left, statement.top + 17, statement.right, statement.bottom + 17};
  // The moved amount stands where the menu's line was: the emptied first row tells that the menu is done.
  const Pixels moved = journey.Screen("journey_fr10_row_inserted.png", [&](const Pixels& shot) {
    return DarkIn(shot, secondStatement) > 30 && DarkIn(shot, statement) < 5;
  });
  EXPECT_GT(DarkIn(moved, secondStatement), 30) << "\"Skjut in rad\" did not move the row down";
  EXPECT_LT(DarkIn(moved, statement), 5) << "the first row was not emptied";
}

// ---- The tax forms ----

// The journey's closing with one tax account beside the bank and the sales, which give the tax forms their booked
// result: the balance sheet's only heading holds the tax account, so that its main appendix offers the tax forms of
// that account. Answers the closing folder.
std::string WriteTaxAccountClosing(const CJourney& journey, int32_t taxAccount, const char* name, const char* heading,
                                   const char* intervals) {
  CBytes accounts;
  accounts.Int(0).Int(3);
  JourneyAccount(accounts, taxAccount, name, "-12000.00");
  JourneyAccount(accounts, 1930, "Företagskonto", "12345.67");
  JourneyAccount(accounts, 3010, "Försäljning", "-400000.00");
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingWithAccounts(accounts));
  std::ofstream(folder + "/BIN/Br.bin", std::ios::binary) << "#VERSION 1\r\n#RUBRIK " << heading
                                                          << "\r\n#ID 10\r\n#NIVÅ 0\r\n#INTERVALL " << intervals
                                                          << "\r\n#SLUT\r\n#FILSLUT\r\n";
  return folder;
}

// Enter on a row below the main appendix (0: the first) opens its form window.
void OpenTheFirstSubAppendix(CJourney& journey, int rowBelow = 0) {
  constexpr int kRowHeight = 18;
  const Area main = journey.MainArea();
  ClickAtRest(journey, POINT{main.left + 380, main.top + kBars + 118 + rowBelow * kRowHeight});
  journey.User().Press(XK_Return);
}

// "Bilagor", the main appendix selected, Ctrl+N: "Skapa ny bilaga" offers the template's entries for its account;
// the entry of that title, ticked and taken with Enter, joins the tree under the main appendix, and Enter on its row
// opens its form window.
void CreateAnOfferedAppendix(CJourney& journey, const char* title, const std::string& png, int rowBelow = 0) {
  const Area main = journey.MainArea();
  const Pixels list = OpenAppendixList(journey, (png + "0_appendix_list.png").c_str());
  if (::testing::Test::HasFatalFailure()) return;
  const POINT row{main.left + 320, main.top + kBars + 100};
  ClickAtRest(journey, POINT{row.x, row.y});
  journey.User().Press(XK_n, {XK_Control_L});
  constexpr char kCreateTitle[] = "Skapa ny bilaga";
  const Window create = journey.WaitForOtherWindow(kCreateTitle);
  ASSERT_NE(create, Window(0)) << "Ctrl+N opened no \"Skapa ny bilaga\"";
  const Area dialog = journey.AreaOf(create);
  journey.Screen((png + "1_create_dialog.png").c_str(), [&](const Pixels& shot) { return DarkIn(shot, dialog) > 500; });
  EXPECT_TRUE(TickCreateEntry(journey, dialog, title)) << "the entry \"" << title << "\" was not ticked";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, create, kCreateTitle)) << "Enter left \"Skapa ny bilaga\" open";
  journey.Settle();
  journey.Screen((png + "3_created.png").c_str(), [&](const Pixels& shot) {
    return ChangedIn(list, shot, Area{main.left + 240, main.top + kBars + 106, main.left + 700, main.top + kBars + 122}) > 100;
  });
  OpenTheFirstSubAppendix(journey, rowBelow);
}
// In "Skapa ny bilaga", "Underbilaga" chosen with Alt+I, a click on the first entry's box ticks it, as Space does.
TEST_F(JourneyOnItsServer, AClickOnAnEntrysBoxInTheCreateDialogTicksIt) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2944, "Avkastningsskatt", "Upplupna kostnader", "2900..2999");
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  OpenAppendixList(journey, "journey_cb0_appendix_list.png");
  if (HasFatalFailure()) return;
  ClickAtRest(journey, POINT{main.left + 320, main.top + kBars + 100});
  journey.User().Press(XK_n, {XK_Control_L});
  const Window create = journey.WaitForOtherWindow("Skapa ny bilaga");
  ASSERT_NE(create, Window(0)) << "Ctrl+N opened no \"Skapa ny bilaga\"";
  const Area dialog = journey.AreaOf(create);
  const Area boxes{dialog.left + 18, dialog.top + 138, dialog.left + 32, dialog.top + 279};
  journey.Screen("journey_cb1_create_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, dialog) > 500; });
  journey.User().Press(XK_i, {XK_Alt_L});
  journey.Settle();
  const Pixels before = journey.User().Screenshot();
  ClickAtRest(journey, POINT{dialog.left + 25, dialog.top + 144});
  const Pixels ticked = journey.Screen("journey_cb2_ticked_by_click.png",
                                       [&](const Pixels& shot) { return ChangedIn(before, shot, boxes) > 8; });
  EXPECT_GT(ChangedIn(before, ticked, boxes), 8) << "the click on the entry's box left it unticked";
  CloseWithEscape(journey, "Skapa ny bilaga");
}

// "Sök" in "Skapa ny bilaga" finds an entry that the list for "Upplupna kostnader" does not show: "Kundfordringar"
// typed after Alt+S and taken with Enter ticks "Visa alla" and makes the entry the list's current row.
TEST_F(JourneyOnItsServer, TheCreateDialogsSearchFindsEntriesTheListDoesNotShow) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2944, "Avkastningsskatt", "Upplupna kostnader", "2900..2999");
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  OpenAppendixList(journey, "journey_cs0_appendix_list.png");
  if (HasFatalFailure()) return;
  ClickAtRest(journey, POINT{main.left + 320, main.top + kBars + 100});
  journey.User().Press(XK_n, {XK_Control_L});
  const Window create = journey.WaitForOtherWindow("Skapa ny bilaga");
  ASSERT_NE(create, Window(0)) << "Ctrl+N opened no \"Skapa ny bilaga\"";
  const Area dialog = journey.AreaOf(create);
  const Area showAll{dialog.left + 12, dialog.top + 284, dialog.left + 26, dialog.top + 298};
  journey.Screen("journey_cs1_create_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, dialog) > 500; });
  journey.User().Press(XK_i, {XK_Alt_L});
  journey.Settle();
  journey.User().Press(XK_s, {XK_Alt_L});
  journey.Settle();
  const Pixels before = journey.User().Screenshot();
  journey.User().Type("Kundfordringar");
  journey.Settle();
  journey.User().Press(XK_Return);
  const Pixels found = journey.Screen("journey_cs2_found_elsewhere.png",
                                      [&](const Pixels& shot) { return ChangedIn(before, shot, showAll) > 4; });
  EXPECT_GT(ChangedIn(before, found, showAll), 4) << "\"Visa alla\" was not ticked for the entry found";
  CloseWithEscape(journey, "Skapa ny bilaga");
}

// Entries are picked by their titles: a place in the list moves whenever the template gains entries.
void CreateAnOfferedAppendix(CJourney& journey, int place, const std::string& png) = delete;

// The field editor, white over a form field's pale fill, has left the field: across the field's middle less than
// half is white.
bool EditorLeft(const Pixels& screen, const Area& field) {
  const int middle = field.top + field.Height() / 2;
  return CountIn(screen, Area{field.left, middle, field.right, middle + 1}, 0xFFFFFF) < field.Width() / 2;
}

// Clicks into a field of the form window, types the text and takes it with Enter.
void TypeIntoFormField(CJourney& journey, const Area& field, const char* text) {
  const Pixels before = journey.User().Screenshot();
  ClickAtRest(journey, POINT{field.left + field.Width() / 2, field.top + 8});
  // The keys go to the field's editor once it stands over the field (white, with its caret): on a busy machine
  // that may take longer than a moment. A form opens with its editor already in its first input field, which is
  // white before the click and where the click changes no more than the caret's blink.
  const auto editorShows = [&](const Pixels& shot) {
    return ChangedIn(before, shot, field) >= 20 ||
           CountIn(shot, field, 0xFFFFFF) > field.Width() * field.Height() * 3 / 4;
  };
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  Pixels shot = journey.User().Screenshot();
  while (!editorShows(shot) && xtest::Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shot = journey.User().Screenshot();
  }
  EXPECT_TRUE(editorShows(shot)) << "no editor came over the field";
  journey.User().Type(text);
  journey.User().Press(XK_Return);
}

// The program ends with Alt+F4, which saves the closing; a second start on a screen of its own opens the saved
// closing and the first sub-appendix, and the form window shows what the first one showed in the areas.
void TheSavedFormReadsBack(CJourney& journey, const Pixels& typed, const std::vector<Area>& kept,
                           const std::function<bool(const Pixels&)>& pageShows, const std::string& png,
                           bool editorOverFirst = false) {
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
  CJourney again;
  ASSERT_TRUE(again.ServerRunning());
  std::filesystem::copy(journey.Home() + "/Data", again.Home() + "/Data", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(again.Started({again.Home() + "/Data/5566778899/2010"}));
  OpenAppendixList(again, (png + "6_reopened_list.png").c_str());
  if (::testing::Test::HasFatalFailure()) return;
  OpenTheFirstSubAppendix(again);
  if (editorOverFirst) {
    // The form opens with its editor over the first field kept, its text selected as typed: Tab moves it on,
    // and the field shows its stored value.
    again.Screen((png + "7a_reopened_editor.png").c_str(), pageShows);
    again.Settle();
    again.User().Press(XK_Tab);
  }
  const Pixels reopened = again.Screen((png + "7_reopened_form.png").c_str(), [&](const Pixels& shot) {
    return pageShows(shot) && ChangedIn(typed, shot, kept.front()) < 10;
  });
  ASSERT_TRUE(pageShows(reopened)) << "the reopened appendix opened no form window";
  for (const Area& area : kept) EXPECT_LT(ChangedIn(typed, reopened, area), 10) << "a value did not come back";
}

// The tax cost against the tax paid, created under "Skattefordringar": its form window shows the booked result of
// the ledger and the year's tax at 26,30 %. 50 000 typed into "Skattekostnad enl deklaration/slutskattesedel"
// reaches its difference from the tax paid; the closing saved and opened anew shows both as they were.
TEST_F(JourneyOnItsServer, TheTaxCostFormIsCreatedTypedInAndReadBack) {
  const std::string folder = WriteTaxAccountClosing(journey, 1630, "Skattekonto", "Skattefordringar", "1600..1699");
  ASSERT_TRUE(journey.Start({folder}));
  CreateAnOfferedAppendix(journey, "Skattekostnad mot inbetald skatt", "journey_tx");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Area booked{main.left + 840, main.top + kBars + 344, main.left + 960, main.top + kBars + 359};
  const Area tax{main.left + 840, main.top + kBars + 637, main.left + 960, main.top + kBars + 652};
  const Area assessed{main.left + 720, main.top + kBars + 278, main.left + 808, main.top + kBars + 293};
  const Area difference{main.left + 840, main.top + kBars + 297, main.left + 960, main.top + kBars + 312};
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, booked, 30) && TextDrawnIn(shot, tax, 30); };
  const Pixels form = journey.Screen("journey_tx4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with the booked result and its tax";
  TypeIntoFormField(journey, assessed, "50000");
  const Pixels typed = journey.Screen("journey_tx5_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, assessed) > 40 && ChangedIn(form, shot, difference) > 40;
  });
  EXPECT_GT(ChangedIn(form, typed, assessed), 40) << "the assessed tax took no typing";
  EXPECT_GT(ChangedIn(form, typed, difference), 40) << "the difference from the tax paid did not follow";
  TheSavedFormReadsBack(journey, typed, {difference, assessed}, pageShows, "journey_tx");
}

// The tax computation's form window opened: the booked column's result before tax and its computed tax drawn.
bool TaxComputationShows(const Pixels& shot, const Area& main) {
  const Area bookedResult{main.left + 872, main.top + kBars + 316, main.left + 962, main.top + kBars + 331};
  const Area bookedTax{main.left + 872, main.top + kBars + 644, main.left + 962, main.top + kBars + 659};
  return TextDrawnIn(shot, bookedResult, 30) && TextDrawnIn(shot, bookedTax, 30);
}

// The tax computation, created under "Skatteskulder": its form window shows the booked result before tax and the
// year's computed tax in its booked column. 10 000 typed into "Ej skattepliktiga intäkter" of "Simulering 1"
// changes that column's taxable result; the closing saved and opened anew shows both as they were.
TEST_F(JourneyOnItsServer, TheTaxComputationIsCreatedTypedInAndReadBack) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2512, "Beräknad inkomstskatt", "Skatteskulder", "2500..2599");
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "Skatteber\xe4kning", "journey_tc");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Area income{main.left + 680, main.top + kBars + 338, main.left + 764, main.top + kBars + 353};
  const Area taxable{main.left + 680, main.top + kBars + 624, main.left + 764, main.top + kBars + 639};
  const auto pageShows = [&](const Pixels& shot) { return TaxComputationShows(shot, main); };
  const Pixels form = journey.Screen("journey_tc4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with the booked result and its tax";
  TypeIntoFormField(journey, income, "-10000");
  const Pixels typed = journey.Screen("journey_tc5_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, income) > 40 && ChangedIn(form, shot, taxable) > 10;
  });
  EXPECT_GT(ChangedIn(form, typed, income), 40) << "the simulation took no typing";
  EXPECT_GT(ChangedIn(form, typed, taxable), 10) << "the simulation's taxable result did not follow";
  // "Föreslå", then a click into a field: the form is drawn anew each time, and its buttons with it, the four
  // green "Gå till" and "Föreslå" itself.
  const Area goTo{main.left + 585, main.top + kBars + 338, main.left + 630, main.top + kBars + 413};
  const Area propose{main.left + 684, main.top + kBars + 258, main.left + 764, main.top + kBars + 271};
  const auto greenIn = [](const Pixels& shot, const Area& area) {
    int green = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const uint32_t rgb = shot.At(x, y);
        green += ((rgb >> 8) & 0xFF) > 0x60 && ((rgb >> 16) & 0xFF) < 0x40 && (rgb & 0xFF) < 0x40;
      }
    return green;
  };
  const int greenBefore = greenIn(typed, goTo);
  ASSERT_GT(greenBefore, 100) << "the form shows no \"G\xe5 till\"";
  const auto buttonsDrawn = [&](const Pixels& shot) {
    return greenIn(shot, goTo) == greenBefore && DarkIn(shot, propose) > 20;
  };
  ClickAtRest(journey, POINT{main.left + 724, main.top + kBars + 264});
  const Pixels proposed = journey.Screen("journey_tc5a_proposed.png", buttonsDrawn);
  EXPECT_TRUE(buttonsDrawn(proposed)) << "\"F\xf6resl\xe5\" left its buttons undrawn";
  ClickAtRest(journey, POINT{main.left + 820, main.top + kBars + 344});
  const Pixels clicked = journey.Screen("journey_tc5b_field_clicked.png", buttonsDrawn);
  EXPECT_TRUE(buttonsDrawn(clicked)) << "a click into a field left the buttons undrawn";
  TheSavedFormReadsBack(journey, clicked, {taxable, income}, pageShows, "journey_tc");
}

// The closing file the program saved as it ended, its bytes.
std::string SavedClosingBytes(const CJourney& journey) {
  std::ifstream file(journey.Home() + "/Data/5566778899/2010/BIN/BlkData.bin", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Clicks in the form window's vertical scroll bar, below its thumb, bring the foot of a long page; its picture is
// written once the page has moved.
void ScrollTheFormDown(CJourney& journey, const Pixels& before, const char* png) {
  const Area main = journey.MainArea();
  for (int click = 0; click < 3; ++click) journey.User().Click(main.right - 12, main.bottom - 60);
  const Area page{main.left + 240, main.top + kBars + 200, main.right - 30, main.bottom - 40};
  const Pixels moved = journey.Screen(png, [&](const Pixels& shot) { return ChangedIn(before, shot, page) > 2000; });
  EXPECT_GT(ChangedIn(before, moved, page), 2000) << "the page did not scroll";
}

// Ends the program with Alt+F4, which saves the closing; a fatal failure when it does not end.
void EndAndSave(CJourney& journey) {
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
}

// A fiscal year that ends in June, with a non-deductible representation cost on 6072, whose field code 2 is 4.3 c
// (7653), the field the tax-return transfer sends it under. The tax computation created under "Skatteskulder" splits
// the tax over the days a June end pays by, "12 aug" and "3 nov"; "Föreslå" fills "Ej avdragsgilla kostnader" of
// both simulations with the cost, whole kronor. The closing saved as the program ends holds both.
TEST_F(JourneyOnItsServer, TheTaxComputationOfAJuneYearPaysInAugustAndNovemberAndProposesTheNonDeductibleCosts) {
  CBytes accounts;
  accounts.Int(0).Int(4);
  JourneyAccount(accounts, 2512, "Beräknad inkomstskatt", "-12000.00");
  JourneyAccount(accounts, 1930, "Företagskonto", "12345.67");
  JourneyAccount(accounts, 3010, "Försäljning", "-400000.00");
  JourneyAccountWithCodes(accounts, 6072, "Representation, ej avdragsgill", 7513, 7653, "27721.30", "");
  const std::string folder = WriteJourneyClosing(journey, WithJuneYearEnd(JourneyClosingWithAccounts(accounts)));
  std::ofstream(folder + "/BIN/Br.bin", std::ios::binary)
      << "#VERSION 1\r\n#RUBRIK Skatteskulder\r\n#ID 10\r\n#NIVÅ 0\r\n#INTERVALL 2500..2599\r\n#SLUT\r\n#FILSLUT\r\n";
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "Skatteber\xe4kning", "journey_tj");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Area costsFirst{main.left + 680, main.top + kBars + 358, main.left + 764, main.top + kBars + 373};
  const Area costsSecond{main.left + 776, main.top + kBars + 358, main.left + 860, main.top + kBars + 373};
  const auto pageShows = [&](const Pixels& shot) { return TaxComputationShows(shot, main); };
  const Pixels form = journey.Screen("journey_tj4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with the booked result and its tax";
  EXPECT_LT(DarkIn(form, costsFirst), 5) << "the simulation's costs are filled before \"F\xf6resl\xe5\"";
  ClickAtRest(journey, POINT{main.left + 724, main.top + kBars + 264});
  const Pixels proposed = journey.Screen("journey_tj5_proposed.png", [&](const Pixels& shot) {
    return DarkIn(shot, costsFirst) > 20 && DarkIn(shot, costsSecond) > 20;
  });
  // On the fields' pale fill the amount's letters are what is dark.
  EXPECT_GT(DarkIn(proposed, costsFirst), 20) << "\"F\xf6resl\xe5\" left \"Ej avdragsgilla kostnader\" empty";
  EXPECT_GT(DarkIn(proposed, costsSecond), 20) << "the second simulation took no costs";
  ScrollTheFormDown(journey, proposed, "journey_tj6_payment_days.png");
  EndAndSave(journey);
  if (HasFatalFailure()) return;
  const std::string saved = SavedClosingBytes(journey);
  EXPECT_NE(saved.find("12 aug"), std::string::npos) << "the first payment day is not the June end's";
  EXPECT_NE(saved.find("3 nov"), std::string::npos) << "the second payment day is not the June end's";
  EXPECT_EQ(saved.find("12 febr"), std::string::npos) << "a calendar year's day was kept";
  EXPECT_NE(saved.find("27721"), std::string::npos) << "the proposed costs were not saved";
}

// The tax allocation reserve, created under "Obeskattade reserver": the year's profit 123 456 typed, then the
// assessment year 2011, which proposes a limited company's share of inkomstskattelagen, 25 %: the largest
// allocation is 30 864 (20 % would give 24 691). The closing saved as the program ends holds it.
TEST_F(JourneyOnItsServer, TheTaxAllocationReserveProposesTheLimitedCompanysShare) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2125, "Periodiseringsfond 2010", "Obeskattade reserver", "2100..2199");
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "Periodiseringsfonder", "journey_pf");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Area year{main.left + 288, main.top + kBars + 284, main.left + 340, main.top + kBars + 301};
  const Area profit{main.left + 867, main.top + kBars + 308, main.left + 959, main.top + kBars + 324};
  // The pointer to the newer form, the page's first line.
  const Area topLine{main.left + 286, main.top + kBars + 260, main.left + 900, main.top + kBars + 278};
  const Pixels form = journey.Screen("journey_pf4_form_window.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, topLine, 200);
  });
  ASSERT_TRUE(TextDrawnIn(form, topLine, 200)) << "Enter on the new appendix opened no form";
  TypeIntoFormField(journey, profit, "123456");
  const Pixels typed = journey.Screen("journey_pf5_profit_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, profit) > 40;
  });
  EXPECT_GT(ChangedIn(form, typed, profit), 40) << "the profit took no typing";
  TypeIntoFormField(journey, year, "2011");
  const Pixels proposed = journey.Screen("journey_pf6_year_typed.png", [&](const Pixels& shot) {
    return ChangedIn(typed, shot, year) > 20;
  });
  EXPECT_GT(ChangedIn(typed, proposed, year), 20) << "the year took no typing";
  ScrollTheFormDown(journey, proposed, "journey_pf7_largest_allocation.png");
  EndAndSave(journey);
  if (HasFatalFailure()) return;
  const std::string saved = SavedClosingBytes(journey);
  EXPECT_NE(saved.find("30864"), std::string::npos) << "the largest allocation is not 25 % of the profit";
  EXPECT_EQ(saved.find("24691"), std::string::npos) << "the allocation took the 20 % of 1998-2001";
}

// The form window's split box, the right end of the strip below the pane, under the pane's vertical scroll bar: x
// within it, from the main window's right edge.
constexpr int kSplitBoxFromRight = 12;

// The form window's split box (or bar): raised, 7 pixels high, its highlight line over three rows of button face and
// a shadow line, found at x from the top of the page; its top, or -1 when none shows.
int SplitBoxTop(const Pixels& screen, const Area& main, int x) {
  for (int y = main.top + kBars + 100; y + 4 < main.bottom; ++y)
    if (screen.At(x, y) == 0xFFFFFF && screen.At(x, y + 1) == 0xD4D0C8 && screen.At(x, y + 3) == 0xD4D0C8 &&
        screen.At(x, y + 4) == 0x808080)
      return y - 1;
  return -1;
}

// The appendix's sheet top edge, 42 pixels below the top of a pane's view (the first view starts 51 pixels below
// the bars, under the form window's band), as FormWindowShows looks for it in the first.
bool SheetEdgeBelow(const Pixels& screen, const Area& main, int viewTop) {
  const int edge = viewTop + 42;
  return DarkIn(screen, Area{main.left + 740, edge - 2, main.left + 960, edge + 3}) > 200;
}

// The list "Bilagor" draws each appendix's icon before its name: "Kassa och bank", a main appendix, has the blue
// sheet. Its form window splits: the box below the view's vertical scroll bar dragged up adds a second pane that
// shows the same appendix from its top; the bar between the panes dragged to the bottom takes the second pane away
// again. The rest of the strip below the view is flat: it splits nothing.
TEST_F(JourneyOnItsServer, TheFormWindowSplitsIntoTwoPanesOfTheAppendix) {
  ASSERT_TRUE(journey.Started({WriteBankAppendixClosing(journey)}));
  const Area main = journey.MainArea();
  SelectTheBankAppendix(journey, "journey_sp0_appendix_list.png");
  if (HasFatalFailure()) return;
  const POINT row = BankAppendixRow(main);
  const Area icon{main.left + 230, row.y - 12, main.left + 300, row.y + 12};
  EXPECT_GT(CountIn(journey.User().Screenshot(), icon, 0x285AC8), 20) << "the main appendix's icon does not show";

  journey.User().Press(XK_Return);
  const int boxX = main.right - kSplitBoxFromRight;
  const Pixels form = journey.Screen("journey_sp1_form_window.png", [&](const Pixels& shot) {
    return FormWindowShows(shot, main) && SplitBoxTop(shot, main, boxX) > 0;
  });
  ASSERT_TRUE(FormWindowShows(form, main)) << "the form window did not open";
  const int box = SplitBoxTop(form, main, boxX);
  ASSERT_GT(box, 0) << "the form window shows no split box";
  EXPECT_EQ(SplitBoxTop(form, main, main.left + 700), -1) << "the strip below the view is raised as a box";

  const int split = main.top + kBars + 330;
  journey.User().Drag(boxX, box + 3, boxX, split + 3);
  const int secondTop = split + 7;  // the bar, taken 3 pixels below its top, is 7 pixels high
  const Pixels twoPanes = journey.Screen("journey_sp2_split.png", [&](const Pixels& shot) {
    return SheetEdgeBelow(shot, main, secondTop) && FormWindowShows(shot, main);
  });
  EXPECT_TRUE(SheetEdgeBelow(twoPanes, main, secondTop)) << "the second pane does not show the appendix";
  EXPECT_TRUE(FormWindowShows(twoPanes, main)) << "the first pane lost its place";
  EXPECT_EQ(SplitBoxTop(twoPanes, main, main.left + 700), split) << "no bar between the panes";

  journey.User().Drag(main.left + 700, split + 3, main.left + 700, box + 3);
  const Pixels joined = journey.Screen("journey_sp3_joined.png", [&](const Pixels& shot) {
    return SplitBoxTop(shot, main, boxX) == box && !SheetEdgeBelow(shot, main, secondTop);
  });
  EXPECT_EQ(SplitBoxTop(joined, main, boxX), box) << "the panes did not join again";
  EXPECT_FALSE(SheetEdgeBelow(joined, main, secondTop)) << "the second pane stayed";

  // The navigation pane's caption band stands above its client area: its close button rises under the pointer
  // (a white edge round the cross) and goes flat again when the pointer leaves for the page.
  const POINT close = NavigationClose(main);
  const Area closeButton{close.x - 8, close.y - 8, close.x + 8, close.y + 8};
  journey.User().MoveTo(close.x, close.y);
  const Pixels hot = journey.Screen("journey_sp4_close_button_hot.png", [&](const Pixels& shot) {
    return CountIn(shot, closeButton, 0xFFFFFF) > 8;
  });
  EXPECT_GT(CountIn(hot, closeButton, 0xFFFFFF), 8) << "the close button does not rise under the pointer";
  journey.User().MoveTo(main.left + 600, main.top + 400);
  const Pixels flat = journey.Screen("journey_sp5_close_button_flat.png", [&](const Pixels& shot) {
    return CountIn(shot, closeButton, 0xFFFFFF) == 0;
  });
  EXPECT_EQ(CountIn(flat, closeButton, 0xFFFFFF), 0) << "the close button stays raised after the pointer left";
}

// "Bilagor" creates the cash and bank sheet through "Skapa ny bilaga": Ctrl+N with the main appendix "Kassa och bank"
// selected, "Underbilaga" (Alt+I), the entry "Kassa och bank" found through "Sök" and ticked with Space, and "OK".
// Ctrl+L opens the new appendix's form window, where the counted cash is typed; its "Differens" stays empty. The
// program ends and saves; the closing opened again shows the count as it was typed.
TEST_F(JourneyOnItsServer, ACashAndBankSheetIsCreatedTypedIntoAndReadBack) {
  const std::string folder = WriteBankAppendixClosing(journey);
  CreateEntryAndSeeItsRow(journey, folder, "Kassa och bank", "journey_cb");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  // The sheet's first section heading "KASSA", where the list has nothing.
  const Area kassa{main.left + 282, main.top + kBars + 258, main.left + 330, main.top + kBars + 272};
  const auto sheetShows = [&](const Pixels& shot) { return DarkIn(shot, kassa) > 20; };
  const auto openNewAppendix = [&](const char* png) { return OpenTheNewAppendix(journey, png, sheetShows); };
  const Pixels form = openNewAppendix("journey_cb4_form_window.png");
  ASSERT_TRUE(sheetShows(form)) << "Ctrl+L did not open the new appendix's form window";
  // The counted cash, right of its long label; the section's "Differens" two rows further down.
  const Area count{main.left + 850, main.top + kBars + 290, main.left + 958, main.top + kBars + 303};
  const Area difference{main.left + 850, main.top + kBars + 357, main.left + 958, main.top + kBars + 368};
  ClickAtRest(journey, POINT{main.left + 900, main.top + kBars + 297});
  for (KeySym key : {XK_4, XK_5, XK_0, XK_0}) journey.User().Press(key);
  journey.User().Press(XK_Return);
  // Return ends the typing: the amount then stands formatted at the right ("4 500,00"), where the typed "4500" at
  // the left never reaches.
  const Area countEnd{main.left + 930, main.top + kBars + 290, main.left + 958, main.top + kBars + 303};
  const Pixels typed = journey.Screen("journey_cb5_count_typed.png",
                                      [&](const Pixels& shot) { return DarkIn(shot, countEnd) > 10; });
  EXPECT_GT(DarkIn(typed, countEnd), 10) << "Return did not end the typing of the count";
  EXPECT_GT(DarkIn(typed, count), 30) << "the count shows no amount";
  EXPECT_LT(DarkIn(typed, difference), 5) << "the sheet filled its difference";
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
  ASSERT_TRUE(journey.Started({folder}))
      << "the closing did not open again:\n" << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  OpenAppendixList(journey, "journey_cb6_list_again.png");
  if (HasFatalFailure()) return;
  const Pixels again = openNewAppendix("journey_cb7_form_again.png");
  ASSERT_TRUE(sheetShows(again)) << "the saved appendix did not open";
  const Pixels kept = journey.Screen("journey_cb8_count_kept.png",
                                     [&](const Pixels& shot) { return DarkIn(shot, count) > 30; });
  EXPECT_GT(DarkIn(kept, count), 30) << "the count was not kept";
  EXPECT_EQ(ChangedIn(typed, kept, count), 0) << "the count reads otherwise than it was typed";
}

// Where the VAT correction shows in "Skapa ny bilaga" and in its form window (window pixels from the list's top).
constexpr int kVatEntryPitch = 13;
constexpr Area kVatHeading{284, 261, 445, 275};
constexpr Area kVatReported{665, 437, 750, 451};
constexpr Area kVatDifference{882, 437, 962, 451};

// The journey's closing with two accounts and one main appendix over an interval of accounts, so that "Skapa ny
// bilaga" offers the forms of that appendix.
struct JourneyAccountRow {
  int32_t number;
  const char* name;
  const char* balance;
};
std::string WriteClosingWithOneMainAppendix(const CJourney& journey, std::initializer_list<JourneyAccountRow> rows,
                                            const char* caption, const char* interval) {
  CBytes accounts;
  accounts.Int(0).Int(int32_t(rows.size()));
  for (const JourneyAccountRow& row : rows) JourneyAccount(accounts, row.number, row.name, row.balance);
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingWithAccounts(accounts));
  std::ofstream(folder + "/BIN/Br.bin", std::ios::binary)
      << "#VERSION 1\r\n#RUBRIK " << caption << "\r\n#ID 10\r\n#NIVÅ 0\r\n#INTERVALL " << interval
      << "\r\n#SLUT\r\n#FILSLUT\r\n";
  return folder;
}

// The journey's closing with the VAT account beside the bank: the main appendix "Momsskuld" holds the VAT account,
// so that "Skapa ny bilaga" offers the VAT forms under it.
std::string WriteVatClosing(const CJourney& journey) {
  return WriteClosingWithOneMainAppendix(journey, {{1930, "Företagskonto", "12345.67"},
                                                   {2650, "Redovisningskonto för moms", "-10000.00"}},
                                         "Momsskuld", "2600..2699");
}

// "Bilagor", "Momsskuld" selected, Ctrl+N: "Skapa ny bilaga" offers the VAT forms of the template for the VAT account;
// the VAT correction, ticked with Space and taken with Enter, joins the tree under the appendix, and Enter on its row
// opens its form window. The reported output VAT of box 10 typed in gives the box's difference; the value is saved
// as the program ends and shows again when the closing is opened anew.
TEST_F(JourneyOnItsServer, AVatCorrectionIsCreatedTypedInAndReadBack) {
  const std::string folder = WriteVatClosing(journey);
  ASSERT_TRUE(journey.Start({folder}));
  const Area main = journey.MainArea();
  const Pixels list = OpenAppendixList(journey, "journey_vt0_appendix_list.png");
  if (HasFatalFailure()) return;
  const POINT row{main.left + 320, main.top + kBars + 100};
  ClickAtRest(journey, POINT{row.x, row.y});
  journey.User().Press(XK_n, {XK_Control_L});
  constexpr char kCreateTitle[] = "Skapa ny bilaga";
  const Window create = journey.WaitForOtherWindow(kCreateTitle);
  ASSERT_NE(create, Window(0)) << "Ctrl+N opened no \"Skapa ny bilaga\"";
  const Area dialog = journey.AreaOf(create);
  const Pixels offered =
      journey.Screen("journey_vt1_create_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, dialog) > 500; });
  // The fourth entry, "Rättelse av moms", ticked by a click on its box.
  const Area box{dialog.left + 18, dialog.top + 136 + 3 * kVatEntryPitch, dialog.left + 30,
                 dialog.top + 147 + 3 * kVatEntryPitch};
  journey.User().Click(dialog.left + 23, dialog.top + 141 + 3 * kVatEntryPitch);
  const Pixels ticked = journey.Screen("journey_vt2_entry_ticked.png", [&](const Pixels& shot) {
    return DarkIn(shot, box) > DarkIn(offered, box) + 8;
  });
  EXPECT_GT(DarkIn(ticked, box), DarkIn(offered, box) + 8) << "the VAT correction's entry was not ticked";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, create, kCreateTitle)) << "Enter left \"Skapa ny bilaga\" open";
  journey.Settle();
  const Area newRows{main.left + 240, main.top + kBars + 106, main.left + 700, main.top + kBars + 140};
  journey.Screen("journey_vt3_created.png", [&](const Pixels& shot) { return ChangedIn(list, shot, newRows) > 100; });
  // The new appendix's row lies under the template's group "Moms per redovisningsperiod", under "Momsskuld".
  const auto openChild = [](CJourney& user, const Area& area) {
    const POINT child{area.left + 400, area.top + kBars + 136};
    ClickAtRest(user, POINT{child.x, child.y});
    user.User().Press(XK_Return);
  };
  openChild(journey, main);
  const Area heading{main.left + kVatHeading.left, main.top + kBars + kVatHeading.top, main.left + kVatHeading.right,
                     main.top + kBars + kVatHeading.bottom};
  const Area reported{main.left + kVatReported.left, main.top + kBars + kVatReported.top,
                      main.left + kVatReported.right, main.top + kBars + kVatReported.bottom};
  const Area difference{main.left + kVatDifference.left, main.top + kBars + kVatDifference.top,
                        main.left + kVatDifference.right, main.top + kBars + kVatDifference.bottom};
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, heading, 100); };
  const Pixels form = journey.Screen("journey_vt4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form window";
  journey.User().Click((reported.left + reported.right) / 2, (reported.top + reported.bottom) / 2);
  journey.Settle();
  journey.User().Type("20000");
  journey.User().Press(XK_Return);
  const Pixels typed = journey.Screen("journey_vt5_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, reported) > 40 && ChangedIn(form, shot, difference) > 40;
  });
  EXPECT_GT(ChangedIn(form, typed, reported), 40) << "box 10 took no typing";
  EXPECT_GT(ChangedIn(form, typed, difference), 40) << "the difference of box 10 did not follow";
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";

  CJourney again;
  ASSERT_TRUE(again.ServerRunning());
  std::filesystem::copy(journey.Home() + "/Data", again.Home() + "/Data", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(again.Started({again.Home() + "/Data/5566778899/2010"}));
  OpenAppendixList(again, "journey_vt6_reopened_list.png");
  if (HasFatalFailure()) return;
  openChild(again, again.MainArea());
  const Pixels reopened = again.Screen("journey_vt7_reopened_form.png", [&](const Pixels& shot) {
    return pageShows(shot) && ChangedIn(form, shot, difference) > 40;
  });
  ASSERT_TRUE(pageShows(reopened)) << "the reopened appendix opened no form window";
  EXPECT_LT(ChangedIn(typed, reopened, reported), 10) << "box 10 did not come back";
  EXPECT_LT(ChangedIn(typed, reopened, difference), 10) << "the difference of box 10 did not come back";
}

// --- The stock forms ---

// The journey's closing with a stock account beside the bank: the main appendix "TILLGÅNGAR" holds both, and
// "Skapa ny bilaga" offers the stock item list first for it.
std::string WriteStockClosing(const CJourney& journey) {
  CBytes accounts;
  accounts.Int(0).Int(3);
  JourneyAccount(accounts, 1460, "Lager av handelsvaror", "2500.00");
  JourneyAccount(accounts, 1930, "Företagskonto", "12345.67");
  JourneyAccount(accounts, 2440, "Leverantörsskulder", "-2500.00");
  return WriteJourneyClosing(journey, JourneyClosingWithAccounts(accounts));
}

// "Bilagor", "TILLGÅNGAR" selected, Ctrl+N: "Skapa ny bilaga" offers the stock item list first; ticked with a click
// and taken with Enter, it joins the tree under the appendix, and Enter on its row opens its form window with the
// list's column heads. A quantity and a value per unit typed into the first row give the row's total and its
// lowest value; the program ends and saves, and the closing opened anew shows the row and the valuation basis as
// they were.
TEST_F(JourneyOnItsServer, AStockItemListIsCreatedTypedIntoAndReadBack) {
  const std::string folder = WriteStockClosing(journey);
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  const Pixels list = OpenAppendixList(journey, "journey_st0_appendix_list.png");
  if (HasFatalFailure()) return;
  const POINT row{main.left + 320, main.top + kBars + 100};
  ClickAtRest(journey, POINT{row.x, row.y});
  journey.User().Press(XK_n, {XK_Control_L});
  constexpr char kCreateTitle[] = "Skapa ny bilaga";
  const Window create = journey.WaitForOtherWindow(kCreateTitle);
  ASSERT_NE(create, Window(0)) << "Ctrl+N opened no \"Skapa ny bilaga\"";
  const Area dialog = journey.AreaOf(create);
  journey.Screen("journey_st1_create_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, dialog) > 500; });
  const Area firstBox{dialog.left + 18, dialog.top + 136, dialog.left + 30, dialog.top + 147};
  const Pixels offered = journey.User().Screenshot();
  journey.User().Click(dialog.left + 23, dialog.top + 141);
  const Pixels ticked = journey.Screen("journey_st2_entry_ticked.png", [&](const Pixels& shot) {
    return DarkIn(shot, firstBox) > DarkIn(offered, firstBox) + 8;
  });
  EXPECT_GT(DarkIn(ticked, firstBox), DarkIn(offered, firstBox) + 8) << "the stock list's entry was not ticked";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, create, kCreateTitle)) << "Enter left \"Skapa ny bilaga\" open";
  journey.Settle();
  journey.Screen("journey_st3_created.png", [&](const Pixels& shot) {
    return ChangedIn(list, shot, Area{main.left + 240, main.top + kBars + 106, main.left + 700, main.top + kBars + 122}) > 100;
  });
  const POINT child{main.left + 380, main.top + kBars + 118};
  ClickAtRest(journey, POINT{child.x, child.y});
  journey.User().Press(XK_Return);
  // The list's sheet: the column head "Värde enligt LVP" at the right, where the appendix list has nothing.
  const Area lowestHead{main.left + 905, main.top + kBars + 292, main.left + 965, main.top + kBars + 318};
  const auto listShows = [&](const Pixels& shot) { return DarkIn(shot, lowestHead) > 40; };
  const Pixels form = journey.Screen("journey_st4_form_window.png", listShows);
  ASSERT_TRUE(listShows(form)) << "Enter on the new appendix opened no form window";
  // The first row: 12 typed into "Antal", 3 into "Per enhet"; its total and its lowest value follow with 36,00.
  // "LVP" typed into "Värderingsgrund" takes the edit off the row, so that the row shows unselected.
  const Area total{main.left + 680, main.top + kBars + 324, main.left + 762, main.top + kBars + 336};
  const Area lowest{main.left + 880, main.top + kBars + 324, main.left + 962, main.top + kBars + 336};
  const Area basis{main.left + 418, main.top + kBars + 256, main.left + 520, main.top + kBars + 270};
  journey.User().Click(main.left + 490, main.top + kBars + 330);
  journey.Settle();
  journey.User().Type("12");
  journey.User().Press(XK_Return);
  journey.User().Click(main.left + 627, main.top + kBars + 330);
  journey.Settle();
  journey.User().Type("3");
  journey.User().Press(XK_Return);
  journey.User().Click(main.left + 690, main.top + kBars + 263);
  journey.Settle();
  journey.User().Type("LVP");
  journey.User().Press(XK_Tab);
  journey.Settle();
  const auto shown = [&](const Pixels& shot, const Area& area) { return ChangedIn(form, shot, area) > 20; };
  const Pixels typed = journey.Screen("journey_st5_row_typed.png", [&](const Pixels& shot) {
    return shown(shot, total) && shown(shot, lowest) && shown(shot, basis);
  });
  EXPECT_TRUE(shown(typed, total)) << "the row's total did not follow its quantity and value per unit";
  EXPECT_TRUE(shown(typed, lowest)) << "the row's lowest value did not follow";
  EXPECT_TRUE(shown(typed, basis)) << "the valuation basis took no typing";
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";

  // The saved closing opened anew by a second start on a screen of its own.
  CJourney again;
  ASSERT_TRUE(again.ServerRunning());
  std::filesystem::copy(journey.Home() + "/Data", again.Home() + "/Data", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(again.Started({again.Home() + "/Data/5566778899/2010"}));
  OpenAppendixList(again, "journey_st6_reopened_list.png");
  if (HasFatalFailure()) return;
  const Area againMain = again.MainArea();
  const POINT reopenedChild{againMain.left + 380, againMain.top + kBars + 118};
  ClickAtRest(again, POINT{reopenedChild.x, reopenedChild.y});
  again.User().Press(XK_Return);
  const Pixels reopened = again.Screen("journey_st7_reopened_form.png", [&](const Pixels& shot) {
    return listShows(shot) && shown(shot, total);
  });
  ASSERT_TRUE(listShows(reopened)) << "the reopened appendix opened no form window";
  for (const Area& area : {total, lowest}) {
    EXPECT_TRUE(shown(reopened, area)) << "a value is missing at " << area.left << "," << area.top;
    EXPECT_LT(ChangedIn(typed, reopened, area), 10) << "a value reads otherwise at " << area.left << "," << area.top;
  }
  // The basis was typed into the open edit; it shows again in the field's own fill.
  EXPECT_GT(DarkIn(reopened, basis), 20) << "the valuation basis did not come back";
}

// --- The hand-placed fixed-row forms ---

// "Bilagor", "TILLGÅNGAR" selected, Ctrl+N: "Skapa ny bilaga", "Underbilaga" (Alt+I), the one-page depreciation plan
// "Avskrivningsplan på en sida" found through "Sök", ticked with Space and taken with "OK". Enter on its row opens its
// form window; a description typed into "Beskrivning:" is saved as the program ends and shows again when the closing is
// opened anew.
TEST_F(JourneyOnItsServer, AOnePageDepreciationPlanIsCreatedTypedInAndReadBack) {
  Pixels list;
  CreateEntryUnderMainAppendix(journey, WriteInventoryClosing(journey), "Avskrivningsplan p\xe5 en sida", "journey_op",
                               &list);
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Pixels created = journey.Screen("journey_op3_created.png", [&](const Pixels& shot) {
    return ChangedIn(list, shot, Area{main.left + 240, main.top + kBars + 106, main.left + 700, main.top + kBars + 122}) > 100;
  });
  const POINT child{main.left + 380, main.top + kBars + 118};
  ClickAtRest(journey, POINT{child.x, child.y});
  journey.User().Press(XK_Return);
  // The plan's page: the heading "Anskaffnings-\nvärde" over its third column, and the description's cell.
  const Area heading{main.left + 410, main.top + kBars + 425, main.left + 490, main.top + kBars + 450};
  const Area description{main.left + 470, main.top + kBars + 258, main.left + 700, main.top + kBars + 276};
  const auto pageShows = [&](const Pixels& shot) { return DarkIn(shot, heading) > 60; };
  const Pixels form = journey.Screen("journey_op4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form window";
  journey.User().Click(description.left + 60, description.top + 9);
  journey.Settle();
  journey.User().Type("Datorer");
  journey.User().Press(XK_Return);
  // The edit closes with Enter and the cell shows the stored text.
  journey.Settle();
  // The cell shows the stored text on its own fill again, not the editor while the keys are still being handled.
  const Pixels typed = journey.Screen("journey_op5_value_typed.png", [&](const Pixels& shot) {
    const int cell = description.Width() * description.Height();
    return DarkIn(shot, description) > 40 && FieldFillIn(shot, description) > cell / 2;
  });
  EXPECT_GT(ChangedIn(form, typed, description), 40) << "the description took no typing";
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";

  CJourney again;
  ASSERT_TRUE(again.ServerRunning());
  std::filesystem::copy(journey.Home() + "/Data", again.Home() + "/Data", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(again.Started({again.Home() + "/Data/5566778899/2010"}));
  OpenAppendixList(again, "journey_op6_reopened_list.png");
  if (HasFatalFailure()) return;
  const Area againMain = again.MainArea();
  ClickAtRest(again, POINT{againMain.left + 380, againMain.top + kBars + 118});
  again.User().Press(XK_Return);
  const Pixels reopened = again.Screen("journey_op7_reopened_form.png", [&](const Pixels& shot) {
    return pageShows(shot) && ChangedIn(form, shot, description) > 40;
  });
  ASSERT_TRUE(pageShows(reopened)) << "the reopened appendix opened no form window";
  EXPECT_LT(ChangedIn(typed, reopened, description), 10) << "the description did not come back";
}

// In the form window, "Visa lista" goes back to the appendix list; the sub-appendix at the place (from 0) in the
// expanded tree under the main appendix, clicked and taken with Enter, opens its form window.
void OpenSubAppendixAt(CJourney& journey, int place, bool fromFormWindow, const std::string& png) {
  const Area main = journey.MainArea();
  if (fromFormWindow) {
    journey.User().Click(main.left + 415, main.top + kBars + 37);
    const Area row{main.left + 240, main.top + kBars + 94, main.right - 40, main.top + kBars + 106};  // the whole row
    journey.Screen(png.c_str(), [&](const Pixels& shot) { return TextDrawnIn(shot, row, 60); });
  }
  const POINT child{main.left + 380, main.top + kBars + 118 + 18 * place};
  ClickAtRest(journey, POINT{child.x, child.y});
  journey.User().Press(XK_Return);
}

// The tax depreciation of equipment, created under "TILLGÅNGAR" through "Skapa ny bilaga": its entry nests under
// the fixed-asset roll-forward, which is created with it; the tree's second sub-appendix opens its form window,
// which shows the main rule's percentage of a twelve-month year. 4 321 typed into "Oavskrivet restvärde vid
// beskattningsårets ingång" reaches the remaining amount; the closing saved and opened anew shows both as they were.
TEST_F(JourneyOnItsServer, TheTaxDepreciationOfEquipmentIsCreatedTypedInAndReadBack) {
  const std::string folder = WriteInventoryClosing(journey);
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "Skattem\xe4ssiga avskrivningar p\xe5 inventarier", "journey_td");
  if (HasFatalFailure()) return;
  OpenSubAppendixAt(journey, 1, true, "journey_td3_list_again.png");
  const Area main = journey.MainArea();
  const Area rate{main.left + 634, main.top + kBars + 423, main.left + 726, main.top + kBars + 442};
  const Area opening{main.left + 864, main.top + kBars + 302, main.left + 960, main.top + kBars + 321};
  const Area remaining{main.left + 864, main.top + kBars + 396, main.left + 960, main.top + kBars + 415};
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, rate, 30); };
  // The form opens with its editor (white) in its first amount field, not in the head's "Konto nr", where a typed
  // amount would be taken for an account.
  // The editor over the field: white, or its text selected in the selection's blue.
  const auto editorInOpening = [&](const Pixels& shot) {
    return CountIn(shot, opening, 0xFFFFFF) + HighlightIn(shot, opening) > opening.Width() * opening.Height() * 3 / 4;
  };
  const Pixels form = journey.Screen("journey_td4_form_window.png",
                                     [&](const Pixels& shot) { return pageShows(shot) && editorInOpening(shot); });
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with the main rule's percentage";
  EXPECT_TRUE(editorInOpening(form)) << "the form did not open in \"Oavskrivet restv\xe4rde\"";
  TypeIntoFormField(journey, opening, "4321");
  const Pixels typed = journey.Screen("journey_td5_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, opening) > 40 && ChangedIn(form, shot, remaining) > 40;
  });
  EXPECT_GT(ChangedIn(form, typed, opening), 40) << "the opening residual value took no typing";
  EXPECT_GT(ChangedIn(form, typed, remaining), 40) << "the remaining amount did not follow";
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
  CJourney again;
  ASSERT_TRUE(again.ServerRunning());
  std::filesystem::copy(journey.Home() + "/Data", again.Home() + "/Data", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(again.Started({again.Home() + "/Data/5566778899/2010"}));
  OpenAppendixList(again, "journey_td6_reopened_list.png");
  if (HasFatalFailure()) return;
  OpenSubAppendixAt(again, 1, false, "");
  // The reopened form has its editor in the first amount field again; Tab moves it on, as Enter did after typing.
  const Pixels opened = again.Screen("journey_td7a_reopened_editor.png", [&](const Pixels& shot) {
    return pageShows(shot) && editorInOpening(shot);
  });
  ASSERT_TRUE(editorInOpening(opened)) << "the reopened form did not open in its first amount field";
  again.User().Press(XK_Tab);
  const Pixels reopened = again.Screen("journey_td7_reopened_form.png", [&](const Pixels& shot) {
    return pageShows(shot) && ChangedIn(typed, shot, remaining) < 10 && ChangedIn(typed, shot, opening) < 10;
  });
  ASSERT_TRUE(pageShows(reopened)) << "the reopened appendix opened no form window";
  EXPECT_LT(ChangedIn(typed, reopened, opening), 10) << "the opening residual value did not come back";
  EXPECT_LT(ChangedIn(typed, reopened, remaining), 10) << "the remaining amount did not come back";
}

// In the appendix list, the row under the first sub-appendix: the sub-appendix created beneath it, reached from the
// first with Down; Enter opens it.
void OpenTheNestedSubAppendix(CJourney& journey) {
  const Area main = journey.MainArea();
  ClickAtRest(journey, POINT{main.left + 380, main.top + kBars + 118});
  journey.User().Press(XK_Down);
  journey.Settle();
  journey.User().Press(XK_Return);
}

// The purchases of the year, created under "TILLGÅNGAR" of the inventory closing: "Skapa ny bilaga" offers it nested
// under the fixed-asset roll-forward, which is created with it and holds it. From the roll-forward's window "Visa
// lista" leads back to the list, where Enter on the purchases' row opens their form window with its columns. A
// description and an acquisition value typed into the first row are saved with the closing as the program ends and
// show again when it is opened anew.
TEST_F(JourneyOnItsServer, ThePurchasesOfTheYearAreCreatedTypedInAndReadBack) {
  const std::string folder = WriteInventoryClosing(journey);
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "\xc5rets ink\xf6p av inventarier", "journey_pu");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  // The roll-forward's heading "ANSKAFFNINGSVÄRDEN".
  const Area parentHeading{main.left + 280, main.top + kBars + 346, main.left + 620, main.top + kBars + 364};
  const Pixels parent = journey.Screen("journey_pu4_parent_window.png",
                                       [&](const Pixels& shot) { return TextDrawnIn(shot, parentHeading, 100); });
  ASSERT_TRUE(TextDrawnIn(parent, parentHeading, 100)) << "the roll-forward holding the purchases opened no window";
  journey.User().Click(main.left + 415, main.top + kBars + 29);  // "Visa lista"
  const Pixels list = journey.Screen("journey_pu5_list_again.png",
                                     [&](const Pixels& shot) { return AppendixListShows(shot, main); });
  ASSERT_TRUE(AppendixListShows(list, main)) << "\"Visa lista\" did not lead back to the list";
  OpenTheNestedSubAppendix(journey);
  const Area dateHeading{main.left + 282, main.top + kBars + 296, main.left + 330, main.top + kBars + 309};
  const Area valueHeading{main.left + 880, main.top + kBars + 280, main.left + 960, main.top + kBars + 309};
  const Area description{main.left + 362, main.top + kBars + 311, main.left + 592, main.top + kBars + 328};
  const Area value{main.left + 843, main.top + kBars + 311, main.left + 959, main.top + kBars + 328};
  const auto pageShows = [&](const Pixels& shot) {
    return TextDrawnIn(shot, dateHeading, 20) && TextDrawnIn(shot, valueHeading, 30);
  };
  const Pixels form = journey.Screen("journey_pu6_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the purchases' row opened no form with their columns";
  TypeIntoFormField(journey, description, "Svarv");
  TypeIntoFormField(journey, value, "12500");
  // The editor takes the keys one by one and leaves the field with Return, which then shows the amount with its
  // decimals on its own fill, as the form opened anew shows it.
  const Pixels typed = journey.Screen("journey_pu7_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, description) > 30 && ChangedIn(form, shot, value) > 40 && EditorLeft(shot, value);
  });
  EXPECT_GT(ChangedIn(form, typed, description), 30) << "the description took no typing";
  EXPECT_GT(ChangedIn(form, typed, value), 40) << "the acquisition value took no typing";
  EXPECT_TRUE(EditorLeft(typed, value)) << "Return left the editor in the acquisition value";
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";
  CJourney again;
  ASSERT_TRUE(again.ServerRunning());
  std::filesystem::copy(journey.Home() + "/Data", again.Home() + "/Data", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(again.Started({again.Home() + "/Data/5566778899/2010"}));
  OpenAppendixList(again, "journey_pu8_reopened_list.png");
  if (HasFatalFailure()) return;
  OpenTheNestedSubAppendix(again);
  const Pixels reopened = again.Screen("journey_pu9_reopened_form.png", [&](const Pixels& shot) {
    return pageShows(shot) && ChangedIn(typed, shot, value) < 10;
  });
  ASSERT_TRUE(pageShows(reopened)) << "the reopened purchases opened no form window";
  for (const Area& kept : {value, description})
    EXPECT_LT(ChangedIn(typed, reopened, kept), 10) << "a typed value did not come back";
}

// The tax depreciation of forest roads (022, variant A), created under "TILLGÅNGAR" through "Skapa ny bilaga" by its
// title: its form window shows the row columns and the variant's 5 %. 100 000 typed as the first row's acquisition
// value gives the depreciable three quarters and the year's depreciation over the closing's year; the closing saved
// and opened anew shows them as they were.
TEST_F(JourneyOnItsServer, TheTaxDepreciationOfForestRoadsIsCreatedTypedInAndReadBack) {
  const std::string folder = WriteInventoryClosing(journey);
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "Skattem avskr skogsv\xe4gar f\xf6re tax 84", "journey_fv");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Area costHeading{main.left + 358, main.top + kBars + 413, main.left + 452, main.top + kBars + 446};
  const Area rate{main.left + 560, main.top + kBars + 285, main.left + 650, main.top + kBars + 302};
  const Area cost{main.left + 358, main.top + kBars + 449, main.left + 452, main.top + kBars + 466};
  const Area depreciable{main.left + 458, main.top + kBars + 449, main.left + 552, main.top + kBars + 466};
  const Area year{main.left + 665, main.top + kBars + 449, main.left + 762, main.top + kBars + 466};
  const auto pageShows = [&](const Pixels& shot) {
    return TextDrawnIn(shot, costHeading, 30) && DarkIn(shot, rate) > 15;
  };
  const Pixels form = journey.Screen("journey_fv4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with its columns and its percentage";
  TypeIntoFormField(journey, cost, "100000");
  const Pixels typed = journey.Screen("journey_fv5_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, depreciable) > 30 && ChangedIn(form, shot, year) > 30;
  });
  EXPECT_GT(ChangedIn(form, typed, cost), 30) << "the acquisition value took no typing";
  EXPECT_GT(ChangedIn(form, typed, depreciable), 30) << "the depreciable amount did not follow";
  EXPECT_GT(ChangedIn(form, typed, year), 30) << "the year's depreciation did not follow";
  TheSavedFormReadsBack(journey, typed, {cost, depreciable, year}, pageShows, "journey_fv");
}

// --- The employer-contribution forms ---

// The journey's closing with the account of the employer contributions beside the bank: the main appendix
// "Arbetsgivaravgifter" holds it, so that "Skapa ny bilaga" offers the employer-contribution forms under it.
std::string WriteEmployerContributionClosing(const CJourney& journey) {
  CBytes accounts;
  accounts.Int(0).Int(2);
  JourneyAccount(accounts, 1930, "Företagskonto", "12345.67");
  JourneyAccount(accounts, 2731, "Avräkning lagstadgade sociala avgifter", "-31420.00");
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingWithAccounts(accounts));
  std::ofstream(folder + "/BIN/Br.bin", std::ios::binary)
      << "#VERSION 1\r\n#RUBRIK Arbetsgivaravgifter\r\n#ID 10\r\n#NIVÅ 0\r\n#INTERVALL 2700..2799\r\n#SLUT\r\n"
         "#FILSLUT\r\n";
  return folder;
}

// Where the employer-contribution form shows in its window (window pixels from the main area's top left, below
// the bars): the form's note on the first page, and January's gross pay, total base and full-contribution base.
constexpr Area kEmployerNote{300, 257, 505, 279};
constexpr Area kEmployerGrossPay{540, 399, 597, 411};
constexpr Area kEmployerTotal{540, 482, 597, 494};
constexpr Area kEmployerFullBase{540, 524, 597, 536};

// "Bilagor", "Arbetsgivaravgifter" selected, Ctrl+N: "Skapa ny bilaga" offers "Avstämning av arbetsgivaravgifter",
// which, ticked and taken with Enter, joins the tree under the appendix; Enter on its row opens its form window with
// the months of the fiscal year. The gross pay of January typed in gives the month's total base and the base of its
// full contribution; the value is saved as the program ends and shows again, with both bases, when the closing is
// opened anew.
TEST_F(JourneyOnItsServer, AnEmployerContributionReconciliationIsCreatedTypedInAndReadBack) {
  const std::string folder = WriteEmployerContributionClosing(journey);
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  const Pixels list = OpenAppendixList(journey, "journey_ag0_appendix_list.png");
  if (HasFatalFailure()) return;
  const POINT row{main.left + 320, main.top + kBars + 100};
  ClickAtRest(journey, POINT{row.x, row.y});
  journey.User().Press(XK_n, {XK_Control_L});
  constexpr char kCreateTitle[] = "Skapa ny bilaga";
  const Window create = journey.WaitForOtherWindow(kCreateTitle);
  ASSERT_NE(create, Window(0)) << "Ctrl+N opened no \"Skapa ny bilaga\"";
  const Area dialog = journey.AreaOf(create);
  journey.Screen("journey_ag1_create_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, dialog) > 500; });
  ASSERT_TRUE(TickCreateEntry(journey, dialog, "Avst\xe4mning av arbetsgivaravgifter"))
      << "\"Skapa ny bilaga\" offers no employer-contribution reconciliation";
  journey.Screen("journey_ag2_entry_ticked.png", [](const Pixels&) { return true; });
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, create, kCreateTitle)) << "Enter left \"Skapa ny bilaga\" open";
  journey.Settle();
  journey.Screen("journey_ag3_created.png", [&](const Pixels& shot) {
    return ChangedIn(list, shot, Area{main.left + 240, main.top + kBars + 106, main.left + 700, main.top + kBars + 122}) > 100;
  });
  const auto openChild = [](CJourney& user, const Area& area) {
    const POINT child{area.left + 380, area.top + kBars + 118};
    ClickAtRest(user, POINT{child.x, child.y});
    user.User().Press(XK_Return);
  };
  openChild(journey, main);
  const auto at = [](const Area& area, const Area& offset) {
    return Area{area.left + offset.left, area.top + kBars + offset.top, area.left + offset.right,
                area.top + kBars + offset.bottom};
  };
  const Area note = at(main, kEmployerNote), grossPay = at(main, kEmployerGrossPay);
  const Area total = at(main, kEmployerTotal), full = at(main, kEmployerFullBase);
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, note, 100); };
  const Pixels form = journey.Screen("journey_ag4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form window";
  journey.User().Click((grossPay.left + grossPay.right) / 2, (grossPay.top + grossPay.bottom) / 2);
  journey.Settle();
  journey.User().Type("40000");
  journey.User().Press(XK_Return);
  const auto shown = [&](const Pixels& shot, const Area& area) { return ChangedIn(form, shot, area) > 20; };
  const Pixels typed = journey.Screen("journey_ag5_value_typed.png", [&](const Pixels& shot) {
    return shown(shot, grossPay) && shown(shot, total) && shown(shot, full);
  });
  EXPECT_TRUE(shown(typed, grossPay)) << "the gross pay of January took no typing";
  EXPECT_TRUE(shown(typed, total)) << "the month's total base did not follow";
  EXPECT_TRUE(shown(typed, full)) << "the month's full-contribution base did not follow";
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";

  CJourney again;
  ASSERT_TRUE(again.ServerRunning());
  std::filesystem::copy(journey.Home() + "/Data", again.Home() + "/Data", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(again.Started({again.Home() + "/Data/5566778899/2010"}));
  OpenAppendixList(again, "journey_ag6_reopened_list.png");
  if (HasFatalFailure()) return;
  openChild(again, again.MainArea());
  const Pixels reopened = again.Screen("journey_ag7_reopened_form.png", [&](const Pixels& shot) {
    return pageShows(shot) && shown(shot, full);
  });
  ASSERT_TRUE(pageShows(reopened)) << "the reopened appendix opened no form window";
  // The form opens in its first input field, the gross pay of January, whose editor shows 40000 without grouping.
  EXPECT_TRUE(shown(reopened, grossPay)) << "the gross pay did not come back";
  for (const Area& area : {total, full})
    EXPECT_LT(ChangedIn(typed, reopened, area), 10) << "a value reads otherwise at " << area.left << "," << area.top;
}

// --- The property and yearly forms ---

// Where the annual VAT return shows in its form window (window pixels from the list's top): its title, box 10 and
// the sum of the output VAT on sales in the column "Momsbelopp".
constexpr Area kYearlyVatTitle{284, 261, 410, 275};
constexpr Area kYearlyVatBox10{775, 384, 855, 397};
constexpr Area kYearlyVatSum{880, 432, 960, 446};

// "Bilagor", "Momsskuld" selected, Ctrl+N: "Skapa ny bilaga" offers "Underlag till årsmoms" among the VAT forms of
// the template for the VAT account; ticked by its title and taken with Enter, it joins the tree under the appendix,
// and Enter on its row opens its form window. The output VAT of box 10 typed in gives the sum of the output VAT; the
// value is saved as the program ends and shows again, the sum with it, when the closing is opened anew.
TEST_F(JourneyOnItsServer, TheAnnualVatReturnIsCreatedTypedInAndReadBack) {
  const std::string folder = WriteVatClosing(journey);
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  const Pixels list = OpenAppendixList(journey, "journey_ym0_appendix_list.png");
  if (HasFatalFailure()) return;
  const POINT row{main.left + 320, main.top + kBars + 100};
  ClickAtRest(journey, POINT{row.x, row.y});
  journey.User().Press(XK_n, {XK_Control_L});
  constexpr char kCreateTitle[] = "Skapa ny bilaga";
  const Window create = journey.WaitForOtherWindow(kCreateTitle);
  ASSERT_NE(create, Window(0)) << "Ctrl+N opened no \"Skapa ny bilaga\"";
  const Area dialog = journey.AreaOf(create);
  journey.Screen("journey_ym1_create_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, dialog) > 500; });
  ASSERT_TRUE(TickCreateEntry(journey, dialog, "Underlag till \xe5rsmoms")) << "the annual VAT return is not offered";
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, create, kCreateTitle)) << "Enter left \"Skapa ny bilaga\" open";
  journey.Settle();
  const Area newRows{main.left + 240, main.top + kBars + 106, main.left + 700, main.top + kBars + 140};
  journey.Screen("journey_ym2_created.png", [&](const Pixels& shot) { return ChangedIn(list, shot, newRows) > 100; });
  const auto openChild = [](CJourney& user, const Area& area) {
    const POINT child{area.left + 400, area.top + kBars + 118};
    ClickAtRest(user, POINT{child.x, child.y});
    user.User().Press(XK_Return);
  };
  openChild(journey, main);
  const auto inMain = [](const Area& main, const Area& at) {
    return Area{main.left + at.left, main.top + kBars + at.top, main.left + at.right, main.top + kBars + at.bottom};
  };
  const Area title = inMain(main, kYearlyVatTitle);
  const Area box10 = inMain(main, kYearlyVatBox10);
  const Area sum = inMain(main, kYearlyVatSum);
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, title, 100); };
  const Pixels form = journey.Screen("journey_ym3_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form window";
  journey.User().Click((box10.left + box10.right) / 2, (box10.top + box10.bottom) / 2);
  journey.Settle();
  journey.User().Type("25000");
  journey.User().Press(XK_Return);
  const Pixels typed = journey.Screen("journey_ym4_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, box10) > 40 && ChangedIn(form, shot, sum) > 40;
  });
  EXPECT_GT(ChangedIn(form, typed, box10), 40) << "box 10 took no typing";
  EXPECT_GT(ChangedIn(form, typed, sum), 40) << "the sum of the output VAT did not follow";
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(journey.Program().Wait(kProgramPatience).has_value()) << "the program did not end";

  CJourney again;
  ASSERT_TRUE(again.ServerRunning());
  std::filesystem::copy(journey.Home() + "/Data", again.Home() + "/Data", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(again.Started({again.Home() + "/Data/5566778899/2010"}));
  OpenAppendixList(again, "journey_ym5_reopened_list.png");
  if (HasFatalFailure()) return;
  openChild(again, again.MainArea());
  const Pixels reopened = again.Screen("journey_ym6_reopened_form.png", [&](const Pixels& shot) {
    return pageShows(shot) && ChangedIn(form, shot, sum) > 40;
  });
  ASSERT_TRUE(pageShows(reopened)) << "the reopened appendix opened no form window";
  EXPECT_LT(ChangedIn(typed, reopened, box10), 10) << "box 10 did not come back";
  EXPECT_LT(ChangedIn(typed, reopened, sum), 10) << "the sum did not come back";
}

// ---- The accrued contractual social fees ----

// Where the first page of an accrued-fee form shows its title, its "Uppdatera procentsatser:" box and its first
// premium row (the top of the wage, rate and premium fields), in the form window's picture.
struct CFeePagePlaces {
  Area title;
  POINT ratesBox;
  int firstRowTop;
};

// The accrued-fee form of the title, created for the account through "Skapa ny bilaga": its form window shows its
// title; a click on "Uppdatera procentsatser:" opens the rates to typing, and the first premium row typed in, 10 %
// of 5 000, shows its premium of 500; the closing saved and opened anew shows the row as it was.
void CreateAFeeFormTypeAndReadBack(int32_t account, const char* accountName, const char* title,
                                   const CFeePagePlaces& places, const std::string& png) {
  CJourney journey;
  if (!journey.ServerInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(journey.ServerRunning());
  const std::string folder =
      WriteTaxAccountClosing(journey, account, accountName, "Upplupna kostnader", "2900..2999");
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, title, png);
  if (::testing::Test::HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const auto At = [&](const Area& area) {
    return Area{main.left + area.left, main.top + kBars + area.top, main.left + area.right,
                main.top + kBars + area.bottom};
  };
  const Area heading = At(places.title);
  const Area wage = At(Area{627, places.firstRowTop, 734, places.firstRowTop + 16});
  const Area rate = At(Area{741, places.firstRowTop, 847, places.firstRowTop + 16});
  const Area premium = At(Area{854, places.firstRowTop, 964, places.firstRowTop + 16});
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, heading, 60); };
  const Pixels form = journey.Screen((png + "4_form_window.png").c_str(), pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with its title";
  const POINT box{main.left + places.ratesBox.x, main.top + kBars + places.ratesBox.y};
  ClickAtRest(journey, POINT{box.x, box.y});
  TypeIntoFormField(journey, rate, "10");
  TypeIntoFormField(journey, wage, "5000");
  const Pixels typed = journey.Screen((png + "5_value_typed.png").c_str(), [&](const Pixels& shot) {
    return ChangedIn(form, shot, wage) > 40 && ChangedIn(form, shot, premium) > 20;
  });
  EXPECT_GT(ChangedIn(form, typed, rate), 20) << "the rate took no typing";
  EXPECT_GT(ChangedIn(form, typed, wage), 40) << "the wage sum took no typing";
  EXPECT_GT(ChangedIn(form, typed, premium), 20) << "the premium did not follow";
  // Enter takes the focus on to the rate, which then shows selected: the premium and the wage sum are compared.
  TheSavedFormReadsBack(journey, typed, {premium, wage}, pageShows, png);
}

TEST(Journey, TheForaFeesOf2010AreCreatedTypedInAndReadBack) {
  CreateAFeeFormTypeAndReadBack(2951, "Upplupna avtalade sociala avgifter", "Upplupna avtalade soc avgifter (Fora)",
                                {Area{285, 280, 700, 294}, POINT{454, 304}, 399}, "journey_sf");
}

TEST(Journey, TheForaFeesOf2011AreCreatedTypedInAndReadBack) {
  CreateAFeeFormTypeAndReadBack(2941, "Upplupna sociala avgifter", "Upplupna sociala avgifter",
                                {Area{285, 277, 560, 291}, POINT{484, 301}, 448}, "journey_sg");
}

// --- The work in progress ---

// The journey's closing with a work-in-progress account beside the bank and the invoiced advances.
std::string WriteWorkInProgressClosing(const CJourney& journey) {
  CBytes accounts;
  accounts.Int(0).Int(3);
  JourneyAccount(accounts, 1470, "P\xe5g\xe5" "ende arbeten", "300.00");
  JourneyAccount(accounts, 1930, "F\xf6retagskonto", "12345.67");
  JourneyAccount(accounts, 2450, "Fakturerade f\xf6rskott", "-100.00");
  return WriteJourneyClosing(journey, JourneyClosingWithAccounts(accounts));
}

// The work in progress, created under "TILLGÅNGAR" through "Skapa ny bilaga" by its title, opens its form window
// with the projects' columns. Material 100 and work 200 typed into the first project give its sum; the program
// ends and saves, and the closing opened anew shows the row as it was.
TEST_F(JourneyOnItsServer, AWorkInProgressIsCreatedTypedIntoAndReadBack) {
  const std::string folder = WriteWorkInProgressClosing(journey);
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "P\xe5g\xe5" "ende arbeten", "journey_wp");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  // "Konto för pågående arbete:" over the accounts, and the heads of the three right columns, where the appendix
  // list has nothing.
  const Area accountLabel{main.left + 284, main.top + kBars + 256, main.left + 420, main.top + kBars + 275};
  const Area columnHeads{main.left + 650, main.top + kBars + 323, main.left + 962, main.top + kBars + 347};
  const auto pageShows = [&](const Pixels& shot) {
    return TextDrawnIn(shot, accountLabel, 60) && TextDrawnIn(shot, columnHeads, 25);
  };
  const Pixels form = journey.Screen("journey_wp4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with the projects' columns";
  const Area material{main.left + 446, main.top + kBars + 348, main.left + 540, main.top + kBars + 366};
  const Area work{main.left + 550, main.top + kBars + 348, main.left + 644, main.top + kBars + 366};
  const Area sum{main.left + 758, main.top + kBars + 348, main.left + 852, main.top + kBars + 366};
  TypeIntoFormField(journey, material, "100");
  TypeIntoFormField(journey, work, "200");
  // Read once Return has taken the work out of its editor, as the form opened anew shows it, and the sum after it.
  const Pixels typed = journey.Screen("journey_wp5_row_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, material) > 30 && ChangedIn(form, shot, sum) > 30 && EditorLeft(shot, work);
  });
  EXPECT_TRUE(EditorLeft(typed, work)) << "Return left the editor in the work";
  EXPECT_GT(ChangedIn(form, typed, material), 30) << "the material took no typing";
  EXPECT_GT(ChangedIn(form, typed, work), 30) << "the work took no typing";
  EXPECT_GT(ChangedIn(form, typed, sum), 30) << "the project's sum did not follow";
  TheSavedFormReadsBack(journey, typed, {sum, material, work}, pageShows, "journey_wp");
}

// --- The payables forms ---

// The liquid funds, created under "TILLGÅNGAR" through "Skapa ny bilaga" by their title "Likvida medel": Enter on
// their row opens the form window with the account lists at its top. The bank account typed as the first cash
// account shows on the cash section's first row and brings its balance into "Saldo enligt huvudboken"; the closing
// saved as the program ends and opened anew shows the account, its copy and the balance as they were.
TEST_F(JourneyOnItsServer, TheLiquidFundsAreCreatedTypedInAndReadBack) {
  ASSERT_TRUE(journey.Started({WriteJourneyClosing(journey, JourneyClosingBytes())}));
  CreateAnOfferedAppendix(journey, "Likvida medel", "journey_lf");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  // "Konton för likvida medel" heads the sheet; the first cash account, its copy on the cash section's first row and
  // the section's ledger balance.
  const Area heading{main.left + 282, main.top + kBars + 258, main.left + 400, main.top + kBars + 275};
  const Area cashAccount{main.left + 436, main.top + kBars + 277, main.left + 508, main.top + kBars + 294};
  const Area copy{main.left + 283, main.top + kBars + 380, main.left + 354, main.top + kBars + 397};
  const Area ledger{main.left + 847, main.top + kBars + 362, main.left + 962, main.top + kBars + 379};
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, heading, 60); };
  const Pixels form = journey.Screen("journey_lf4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the liquid funds' row opened no form window";
  TypeIntoFormField(journey, cashAccount, "1930");
  const Pixels typed = journey.Screen("journey_lf5_account_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, copy) > 20 && ChangedIn(form, shot, ledger) > 40;
  });
  EXPECT_GT(ChangedIn(form, typed, cashAccount), 20) << "the cash account took no typing";
  EXPECT_GT(ChangedIn(form, typed, copy), 20) << "the cash row shows no copy of the account";
  EXPECT_GT(ChangedIn(form, typed, ledger), 40) << "the ledger balance did not follow the account";
  // The reopened form has its editor in the cash account, its first input field: the copy shows the account kept.
  TheSavedFormReadsBack(journey, typed, {ledger, copy}, pageShows, "journey_lf");
}

// The tax computation with simulation, created under "Skatteskulder" from its entry in "Skapa ny bilaga": its form
// window shows the booked result before appropriations and the taxable result of the ledger. -20 000 typed into
// the simulation of "Över/underavskrivningar" lowers the simulated taxable result; the closing saved and opened
// anew shows both as they were.
TEST_F(JourneyOnItsServer, TheTaxComputationWithSimulationIsCreatedTypedInAndReadBack) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2512, "Ber\xe4knad inkomstskatt", "Skatteskulder", "2500..2599");
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "Skatteber\xe4kning med simulering", "journey_ts");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Area bookedResult{main.left + 640, main.top + kBars + 335, main.left + 712, main.top + kBars + 350};
  const Area bookedTaxable{main.left + 640, main.top + kBars + 672, main.left + 712, main.top + kBars + 687};
  const Area appropriation{main.left + 745, main.top + kBars + 474, main.left + 818, main.top + kBars + 489};
  const Area simulatedTaxable{main.left + 745, main.top + kBars + 672, main.left + 818, main.top + kBars + 687};
  const auto pageShows = [&](const Pixels& shot) {
    return TextDrawnIn(shot, bookedResult, 30) && TextDrawnIn(shot, bookedTaxable, 30);
  };
  const Pixels form = journey.Screen("journey_ts4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with the booked result and its tax base";
  TypeIntoFormField(journey, appropriation, "-20000");
  const Pixels typed = journey.Screen("journey_ts5_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, appropriation) > 40 && ChangedIn(form, shot, simulatedTaxable) > 10;
  });
  EXPECT_GT(ChangedIn(form, typed, appropriation), 40) << "the simulation took no typing";
  EXPECT_GT(ChangedIn(form, typed, simulatedTaxable), 10) << "the simulated taxable result did not follow";
  TheSavedFormReadsBack(journey, typed, {simulatedTaxable, appropriation}, pageShows, "journey_ts");
}

// The tax computation with simulation shows the year's tax as the cost it is in both its columns: a page down, the
// tax of the ledger's 400 000 and the simulation's tax of the same figures read alike, minus sign and all.
TEST_F(JourneyOnItsServer, TheTaxComputationWithSimulationShowsItsTaxInOneSign) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2512, "Ber\xe4knad inkomstskatt", "Skatteskulder", "2500..2599");
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "Skatteber\xe4kning med simulering", "journey_tx");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Area bookedResult{main.left + 640, main.top + kBars + 335, main.left + 712, main.top + kBars + 350};
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, bookedResult, 30); };
  const Pixels form = journey.Screen("journey_tx4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with the booked result";
  // The vertical scroll bar's trough below its thumb: a click scrolls a page down, where "Årets skattekostnad"
  // stands between the underlines of its row and the row above, in the booked and the simulation column.
  const Area bookedTax{main.left + 612, main.top + kBars + 257, main.left + 712, main.top + kBars + 274};
  const Area simulatedTax{main.left + 718, main.top + kBars + 257, main.left + 818, main.top + kBars + 274};
  journey.User().Click(main.right - 12, main.bottom - 80);
  const Pixels scrolled = journey.Screen("journey_tx5_tax_rows.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, bookedResult) > 40 && InkWidthIn(shot, bookedTax) > 30;
  });
  ASSERT_GT(InkWidthIn(scrolled, bookedTax), 30) << "a page down shows no booked tax";
  EXPECT_EQ(InkWidthIn(scrolled, bookedTax), InkWidthIn(scrolled, simulatedTax))
      << "the two columns show the tax of the same figures differently";
}

// --- The broken-year payroll tax of the first generation ---

// The payroll tax for a broken fiscal year of 2009/2010, created for the payroll-tax liability through "Skapa ny
// bilaga": its form window shows page 1 with its sums; 25 000 typed into "ITP-K premie" reaches "Summa" and the tax
// base; the closing saved and opened anew shows them as they were.
TEST_F(JourneyOnItsServer, TheBrokenYearPayrollTaxIsCreatedTypedInAndReadBack) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2514, "Ber\xe4knad s\xe4rskild l\xf6neskatt", "Skatteskulder", "2500..2599");
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "L\xf6neskatt-/avkastningsskatt, brutet \xe5r 2009/2010", "journey_pb");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const auto At = [&](int left, int top, int right, int bottom) {
    return Area{main.left + left, main.top + kBars + top, main.left + right, main.top + kBars + bottom};
  };
  const Area note = At(285, 256, 500, 270);
  const Area itpK = At(840, 382, 964, 398);
  const Area sum = At(840, 614, 964, 630);
  const Area base = At(840, 653, 964, 669);
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, note, 60) && TextDrawnIn(shot, sum, 5); };
  const Pixels form = journey.Screen("journey_pb4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with its first page";
  TypeIntoFormField(journey, itpK, "25000");
  const Pixels typed = journey.Screen("journey_pb5_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, itpK) > 40 && ChangedIn(form, shot, sum) > 20 && ChangedIn(form, shot, base) > 20;
  });
  EXPECT_GT(ChangedIn(form, typed, itpK), 40) << "the ITP-K premium took no typing";
  EXPECT_GT(ChangedIn(form, typed, sum), 20) << "the sum did not follow";
  EXPECT_GT(ChangedIn(form, typed, base), 20) << "the tax base did not follow";
  TheSavedFormReadsBack(journey, typed, {sum, base}, pageShows, "journey_pb");
}

// ---- The special payroll tax ----

// The special payroll tax form 021, created under "Skatteskulder" through "Skapa ny bilaga": its form window shows
// its title. A rate of 4 % and premiums of 100 000 typed into the AMF row of the closing year give its tax of
// 4 000 and the AMF sum; the closing saved and opened anew shows the row as it was.
TEST_F(JourneyOnItsServer, ThePayrollTaxFormIsCreatedTypedInAndReadBack) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2514, "Ber\xe4knad s\xe4rskild l\xf6neskatt", "Skatteskulder", "2500..2599");
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "S\xe4rskild l\xf6neskatt p\xe5 pensionskostnader", "journey_pt");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const auto At = [&](int left, int top, int right, int bottom) {
    return Area{main.left + left, main.top + kBars + top, main.left + right, main.top + kBars + bottom};
  };
  const Area heading = At(285, 261, 540, 275);
  const Area premiums = At(650, 401, 745, 414);
  const Area rate = At(754, 401, 848, 414);
  const Area tax = At(857, 401, 960, 414);
  const Area sum = At(857, 440, 960, 453);
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, heading, 60); };
  const Pixels form = journey.Screen("journey_pt4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with its title";
  // The header's long title ends in "..." within its field, short of "Saldo" in the next column.
  EXPECT_EQ(DarkIn(form, At(611, 184, 633, 198)), 0) << "the title runs into the next column";
  TypeIntoFormField(journey, rate, "4");
  TypeIntoFormField(journey, premiums, "100000");
  const Pixels typed = journey.Screen("journey_pt5_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, premiums) > 40 && ChangedIn(form, shot, tax) > 20;
  });
  EXPECT_GT(ChangedIn(form, typed, rate), 20) << "the AMF rate took no typing";
  EXPECT_GT(ChangedIn(form, typed, premiums), 40) << "the AMF premiums took no typing";
  EXPECT_GT(ChangedIn(form, typed, tax), 20) << "the AMF row's tax did not follow";
  EXPECT_GT(ChangedIn(form, typed, sum), 20) << "the AMF sum did not follow";
  TheSavedFormReadsBack(journey, typed, {tax, premiums, sum}, pageShows, "journey_pt");
}

// ---- The special payroll tax for a calendar year ----

// The calendar-year payroll-tax form 021NH, created under the payroll-tax liability through "Skapa ny bilaga": its
// form window shows its first page; 5 000 typed into "ITP-K premie" reaches the sum and the tax base, and the tax
// at the start year's rate, as the fiscal year runs over two calendar years; the closing saved and opened anew
// shows all three as they were.
TEST_F(JourneyOnItsServer, TheCalendarYearPayrollTaxIsCreatedTypedInAndReadBack) {
  const std::string folder = WriteTaxAccountClosing(journey, 2514, "Ber\xe4knad s\xe4rskild l\xf6neskatt",
                                                    "\xd6vriga kortfristiga skulder", "2500..2599");
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "L\xf6neskatt-/avkastningsskatt, kalender\xe5r", "journey_nh");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const auto At = [&](const Area& area) {
    return Area{main.left + area.left, main.top + kBars + area.top, main.left + area.right,
                main.top + kBars + area.bottom};
  };
  const Area heading = At(Area{285, 302, 560, 316});
  const Area itpK = At(Area{840, 384, 960, 398});
  const Area sum = At(Area{840, 614, 960, 629});
  const Area base = At(Area{840, 652, 960, 667});
  const Area rate = At(Area{690, 670, 770, 684});
  const Area tax = At(Area{840, 670, 960, 684});
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, heading, 60); };
  const Pixels form = journey.Screen("journey_nh4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with its first page";
  TypeIntoFormField(journey, itpK, "5000");
  const Pixels typed = journey.Screen("journey_nh5_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, itpK) > 40 && ChangedIn(form, shot, base) > 20;
  });
  EXPECT_GT(ChangedIn(form, typed, itpK), 40) << "ITP-K premie took no typing";
  EXPECT_GT(ChangedIn(form, typed, sum), 20) << "the sum did not follow";
  EXPECT_GT(ChangedIn(form, typed, base), 20) << "the tax base did not follow";
  EXPECT_GT(DarkIn(typed, rate), 20) << "the payroll-tax rate is empty";
  EXPECT_GT(ChangedIn(form, typed, tax), 20) << "the payroll tax did not follow";
  TheSavedFormReadsBack(journey, typed, {itpK, sum, base}, pageShows, "journey_nh");
}

// ---- The yield tax on pension costs ----

// The yield-tax form, created under "Upplupna kostnader" for the yield-tax account: its form window shows its title
// and the fiscal year's first day as the opening date; 1 000 000 typed as the opening balance of the pension
// provisions stays, and the closing saved and opened anew shows it as it was.
TEST_F(JourneyOnItsServer, TheYieldTaxFormIsCreatedTypedInAndReadBack) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2944, "Avkastningsskatt", "Upplupna kostnader", "2900..2999");
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "Avkastningsskatt p\xe5 pensionskostnader", "journey_yt");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const auto At = [&](const Area& area) {
    return Area{main.left + area.left, main.top + kBars + area.top, main.left + area.right,
                main.top + kBars + area.bottom};
  };
  const Area heading = At(Area{285, 262, 640, 277});
  const Area startDate = At(Area{408, 281, 512, 295});
  const Area opening = At(Area{856, 301, 962, 316});
  const auto pageShows = [&](const Pixels& shot) { return TextDrawnIn(shot, heading, 60); };
  const Pixels form = journey.Screen("journey_yt4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with its title";
  EXPECT_GT(DarkIn(form, startDate), 20) << "the fiscal year's first day is not shown";
  TypeIntoFormField(journey, opening, "1000000");
  // Taken, the amount stands formatted at the right of its field, no longer as typed at its left.
  const Area openingLeft{opening.left, opening.top, opening.left + 30, opening.bottom - 4};
  const Area openingRight{opening.right - 40, opening.top, opening.right, opening.bottom - 4};
  const Pixels typed = journey.Screen("journey_yt5_value_typed.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, opening) > 40 && DarkIn(shot, openingLeft) < 5 && DarkIn(shot, openingRight) > 20;
  });
  EXPECT_GT(DarkIn(typed, openingRight), 20) << "the opening balance does not stand formatted at the right";
  EXPECT_LT(DarkIn(typed, openingLeft), 5) << "the opening balance was not taken";
  EXPECT_GT(ChangedIn(form, typed, opening), 40) << "the opening balance took no typing";
  TheSavedFormReadsBack(journey, typed, {opening}, pageShows, "journey_yt", true);
}

// A new form opens in the first field of its body, with its text selected, so that typing by keys alone goes
// there and replaces it: not into the head's "Konto nr", which would ask about an account "29441210", nor after
// a text the field holds. The screen before and after "1210" and Enter, and no box in between.
void TypeIntoANewFormByKeys(CJourney& journey, const char* title, const std::string& png, int rowBelow = 0) {
  CreateAnOfferedAppendix(journey, title, png, rowBelow);
  if (::testing::Test::HasFatalFailure()) return;
  const Area main = journey.MainArea();
  // The sheet's head: "Företag" and the company, and "Konto nr" with the appendix's account below them.
  const Area head{main.left + 280, main.top + kBars + 120, main.left + 640, main.top + kBars + 200};
  const Area account{main.left + 282, main.top + kBars + 181, main.left + 370, main.top + kBars + 197};
  const auto formShows = [&](const Pixels& shot) { return TextDrawnIn(shot, head, 100); };
  const Pixels form = journey.Screen((png + "4_form_window.png").c_str(), formShows);
  ASSERT_TRUE(formShows(form)) << "Enter on the new appendix opened no form window";
  journey.Settle();
  const Pixels opened = journey.User().Screenshot();
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Type("1210");
  journey.User().Press(XK_Return);
  journey.Settle();
  const Pixels typed = journey.User().Screenshot();
  EXPECT_TRUE(xtest::WritePng(typed, (png + "5_typed_by_keys.png").c_str()));
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), before.size()) << "typing into the new form asked something";
  EXPECT_GT(ChangedIn(opened, typed, main), 20) << "the typed number went nowhere";
  EXPECT_EQ(ChangedIn(opened, typed, account), 0) << "the typed number went into the head's account";
}

// 121 opens in its body, not in the head's account 2944: "1210" typed at once asks about no account.
TEST_F(JourneyOnItsServer, TheYieldTaxFormTakesTheKeysInItsBody) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2944, "Avkastningsskatt", "Upplupna kostnader", "2900..2999");
  ASSERT_TRUE(journey.Started({folder}));
  TypeIntoANewFormByKeys(journey, "Avkastningsskatt p\xe5 pensionskostnader", "journey_yk");
}

// The head's account of the form window shown, taken by Shift+Tab from the body with its text selected, made longer
// by "1210" into an account the chart lacks: the question comes; Escape on it, and Escape in "Välj konto" after Ja,
// each give the field its account back, and the same question does not come again.
void TheRefusedHeadAccountIsLeftWithEscape(CJourney& journey, const std::string& png) {
  const Area main = journey.MainArea();
  const Area account{main.left + 282, main.top + kBars + 181, main.left + 370, main.top + kBars + 197};
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  // Shift+Tab back from the body's first field until the head's account is taken, its text selected.
  for (int step = 0; step < 8 && HighlightIn(journey.User().Screenshot(), account) < 20; ++step) {
    journey.User().Press(XK_Tab, {XK_Shift_L});
    journey.Settle();
  }
  const Pixels taken = journey.User().Screenshot();
  ASSERT_GT(HighlightIn(taken, account), 20) << "Shift+Tab never reached the head's account";
  const auto refuseAndLeave = [&](const std::string& step, bool throughTheList) {
    journey.User().Press(XK_End);
    journey.User().Type("1210");
    journey.User().Press(XK_Tab);
    const Window question = DrawnNewBox(journey, before, (png + step + "_question.png").c_str(), true);
    ASSERT_NE(question, Window(0)) << "the unknown account was not asked about";
    journey.User().Press(throughTheList ? XK_Return : XK_Escape);
    ASSERT_TRUE(ClosedInTime(journey, question, kMainTitle));
    if (throughTheList) {
      const Window list = DialogShowsItsTexts(journey, "V\xe4lj konto", (png + step + "_list.png").c_str(), 40);
      ASSERT_NE(list, Window(0)) << "Ja opened no account list";
      journey.Settle();
      journey.User().Press(XK_Escape);
      ASSERT_TRUE(ClosedInTime(journey, list, "V\xe4lj konto"));
    }
    journey.Settle();
    journey.User().Press(XK_Tab, {XK_Shift_L});
    journey.Settle();
    const Pixels left = journey.User().Screenshot();
    EXPECT_TRUE(xtest::WritePng(left, (png + step + "_left.png").c_str()));
    EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), before.size()) << "the same question came back";
    EXPECT_EQ(ChangedIn(taken, left, account), 0) << "the head's account is not back, taken as before";
  };
  refuseAndLeave("5_escape", false);
  if (::testing::Test::HasFatalFailure()) return;
  refuseAndLeave("6_list", true);
}

// The new form's window, its head drawn: "Företag" and the company, and "Konto nr" below them.
void TheNewFormShows(CJourney& journey, const std::string& png) {
  const Area main = journey.MainArea();
  const Area head{main.left + 280, main.top + kBars + 120, main.left + 640, main.top + kBars + 200};
  const auto formShows = [&](const Pixels& shot) { return TextDrawnIn(shot, head, 100); };
  const Pixels form = journey.Screen((png + "4_form_window.png").c_str(), formShows);
  ASSERT_TRUE(formShows(form)) << "Enter on the new appendix opened no form window";
  journey.Settle();
}

// 121's head account "2944", which the form gives itself, made "29441210" by keys is refused and left with Escape.
TEST_F(JourneyOnItsServer, TheYieldTaxFormsRefusedAccountIsLeftWithEscape) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2944, "Avkastningsskatt", "Upplupna kostnader", "2900..2999");
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "Avkastningsskatt p\xe5 pensionskostnader", "journey_ye");
  if (HasFatalFailure()) return;
  TheNewFormShows(journey, "journey_ye");
  if (HasFatalFailure()) return;
  TheRefusedHeadAccountIsLeftWithEscape(journey, "journey_ye");
}

// "Kassa och bank" (050), whose head the user fills: "1930" typed into its "Konto nr" is taken without a question;
// made "19301210" by keys it is refused and left with Escape, as any form's head account.
TEST_F(JourneyOnItsServer, TheCashAndBankFormsRefusedAccountIsLeftWithEscape) {
  ASSERT_TRUE(journey.Started({WriteJourneyClosing(journey, JourneyClosingBytes())}));
  CreateAnOfferedAppendix(journey, "Kassa och bank", "journey_cb");
  if (HasFatalFailure()) return;
  TheNewFormShows(journey, "journey_cb");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Area account{main.left + 282, main.top + kBars + 181, main.left + 370, main.top + kBars + 197};
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  TypeIntoFormField(journey, account, "1930");
  journey.Settle();
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), before.size()) << "the chart's 1930 was asked about";
  TheRefusedHeadAccountIsLeftWithEscape(journey, "journey_cb");
}

// 110, made below the tax allocation reserves' own appendix, opens in its body with the field's text selected:
// "1210" typed at once replaces it.
TEST_F(JourneyOnItsServer, TheStandardIncomeFormTakesTheKeysInItsBody) {
  const std::string folder =
      WriteTaxAccountClosing(journey, 2110, "Periodiseringsfond 2009", "Periodiseringsfonder", "2110..2149");
  ASSERT_TRUE(journey.Started({folder}));
  TypeIntoANewFormByKeys(journey, "Schablonint\xe4kt p\xe5 periodiseringsfonder", "journey_sk", 1);
}

// ---- The broken-year special payroll tax of 2011 ----

// Created under "Skatteskulder" for the payroll-tax account through "Skapa ny bilaga": its form window shows its
// title and the fiscal year. 10 000 typed into row 7 "ITP-K premie bokförda under räkenskapsåret" stays there;
// the closing saved and opened anew shows it as it was.
TEST_F(JourneyOnItsServer, TheBrokenYearPayrollTaxOf2011IsCreatedTypedInAndReadBack) {
  const std::string folder = WriteTaxAccountClosing(journey, 2514, "Särskild löneskatt", "Skatteskulder", "2500..2599");
  ASSERT_TRUE(journey.Started({folder}));
  CreateAnOfferedAppendix(journey, "S\xe4rskild l\xf6neskatt, brutet r\xe4kenskaps\xe5r", "journey_nb");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const auto At = [&](int left, int top, int right, int bottom) {
    return Area{main.left + left, main.top + kBars + top, main.left + right, main.top + kBars + bottom};
  };
  const Area heading = At(285, 284, 700, 298);
  const Area fiscalYear = At(421, 302, 660, 318);
  const Area itpK = At(854, 457, 964, 474);
  // The typed amount stands right-aligned once it is taken; while typed it stands at the left.
  const Area itpKTaken = At(905, 459, 962, 471);
  const auto pageShows = [&](const Pixels& shot) {
    return TextDrawnIn(shot, heading, 60) && TextDrawnIn(shot, fiscalYear, 30);
  };
  const Pixels form = journey.Screen("journey_nb4_form_window.png", pageShows);
  ASSERT_TRUE(pageShows(form)) << "Enter on the new appendix opened no form with its title and fiscal year";
  TypeIntoFormField(journey, itpK, "10000");
  const Pixels typed = journey.Screen("journey_nb5_value_typed.png",
                                      [&](const Pixels& shot) { return DarkIn(shot, itpKTaken) > 20; });
  EXPECT_GT(DarkIn(typed, itpKTaken), 20) << "row 7 took no typing";
  TheSavedFormReadsBack(journey, typed, {itpKTaken}, pageShows, "journey_nb");
}

// ---- Deleting from the lists, and the keys of a form's fields ----

// "Bilagor" opens the new row form "Specifikation av belopp" with Enter: the caret stands in its first input field,
// which takes the typed account. Tab moves on to the next field, which takes what is typed next, and Shift+Tab comes
// back; Ctrl+A selects the field's text, which the next key replaces, and the form stays; Escape gives the field back
// what it held. Closed again, the appendix is deleted from the list with Ctrl+R after its question. Ctrl+A in the
// list opens "Kontoplan och saldon", where Ctrl+R deletes an account after its question.
TEST_F(JourneyOnItsServer, AFormsFieldsTakeTheirKeysAndAnAppendixAndAnAccountAreDeletedAfterTheirQuestions) {
  CreateEntryAndSeeItsRow(journey, WriteBankAppendixClosing(journey), "Specifikation av belopp", "journey_kd");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Area newRow{main.left + 300, main.top + kBars + 112, main.left + 420, main.top + kBars + 124};
  const auto rowFormShows = [&](const Pixels& shot) {
    return DarkIn(shot, Area{main.left + 925, main.top + kBars + 262, main.left + 966, main.top + kBars + 274}) > 20;
  };
  ClickAtRest(journey, POINT{main.left + 360, main.top + kBars + 118});
  journey.User().Press(XK_Return);
  const Pixels form = journey.Screen("journey_kd4_form_by_enter.png", rowFormShows);
  ASSERT_TRUE(rowFormShows(form)) << "Enter did not open the new appendix's form window";
  const auto typeSlowly = [&](const char* text) {
    journey.Settle();
    journey.User().Type(text);
    journey.Settle();
  };
  // The account field and the title beside it; the field with the focus is white, the others keep a pale fill.
  const Area account{main.left + 282, main.top + kBars + 184, main.left + 368, main.top + kBars + 198};
  const Area title{main.left + 378, main.top + kBars + 184, main.left + 606, main.top + kBars + 198};
  typeSlowly("1930");
  const Pixels typed = journey.Screen("journey_kd5_account_typed.png",
                                      [&](const Pixels& shot) { return DarkIn(shot, account) > 20; });
  ASSERT_GT(DarkIn(typed, account), 20) << "the typed account did not land in the first input field";
  journey.User().Press(XK_Tab);
  typeSlowly("Kassa");
  const Pixels tabbed = journey.Screen("journey_kd6_tab_typed.png", [&](const Pixels& shot) {
    return FieldFillIn(shot, account) > 300 && ChangedIn(typed, shot, title) > 50;
  });
  EXPECT_GT(FieldFillIn(tabbed, account), 300) << "Tab left the focus in the account field";
  EXPECT_GT(ChangedIn(typed, tabbed, title), 50) << "what was typed after Tab did not land in the title";
  EXPECT_GT(DarkIn(tabbed, account), 20) << "the account field lost its 1930";
  journey.User().Press(XK_Tab, {XK_Shift_L});
  const Pixels back = journey.Screen("journey_kd7_shift_tab.png", [&](const Pixels& shot) {
    return FieldFillIn(shot, account) < 50 && FieldFillIn(shot, title) > 300;
  });
  EXPECT_LT(FieldFillIn(back, account), 50) << "Shift+Tab did not come back to the account field";
  // Ctrl+A selects the field's text, which "1910" replaces; the form window stays.
  journey.User().Press(XK_End);
  journey.User().Press(XK_a, {XK_Control_L});
  typeSlowly("1910");
  const Pixels replaced = journey.Screen("journey_kd8_ctrl_a_replaced.png", [&](const Pixels& shot) {
    return ChangedIn(back, shot, account) > 10;
  });
  EXPECT_TRUE(rowFormShows(replaced)) << "Ctrl+A left the form window";
  EXPECT_GT(ChangedIn(back, replaced, account), 10) << "nothing was typed into the account field";
  // Against the field as Tab left it, "1930" whole: the screen of the typing may show only its first keys.
  EXPECT_LT(DarkIn(replaced, account), DarkIn(tabbed, account) * 3 / 2) << "\"1910\" was added to the text";
  // Escape gives the field back its 1930, selected as when the field was entered.
  journey.User().Press(XK_Escape);
  const Pixels escaped = journey.Screen("journey_kd9_escape.png", [&](const Pixels& shot) {
    return ChangedIn(back, shot, account) < 5;
  });
  EXPECT_LT(ChangedIn(back, escaped, account), 5) << "Escape did not give the field back its value";
  journey.User().Press(XK_F4, {XK_Control_L});
  const Pixels list = journey.Screen("journey_kd10_list_again.png",
                                     [&](const Pixels& shot) { return AppendixListShows(shot, main); });
  ASSERT_TRUE(AppendixListShows(list, main)) << "Ctrl+F4 did not close the form window back to the list";
  ClickAtRest(journey, POINT{main.left + 360, main.top + kBars + 118});
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_r, {XK_Control_L});
  const Window question = DrawnNewBox(journey, before, "journey_kd11_delete_question.png");
  ASSERT_NE(question, Window(0)) << "Ctrl+R asked nothing";
  journey.User().Press(XK_j, {XK_Alt_L});
  EXPECT_TRUE(ClosedInTime(journey, question, kMainTitle)) << "\"Ja\" left the question";
  const Pixels deleted = journey.Screen("journey_kd12_appendix_deleted.png", [&](const Pixels& shot) {
    return AppendixListShows(shot, main) && !TextDrawnIn(shot, newRow, 60);
  });
  ASSERT_TRUE(AppendixListShows(deleted, main))
      << "the list went:\n" << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  EXPECT_FALSE(TextDrawnIn(deleted, newRow, 60)) << "the appendix stayed in the list";
  // "Kontoplan och saldon": the first account's row, Ctrl+R, its question naming the balance, and "Ja".
  OpenStartGroupPage(journey, 3, "journey_kd13_start_group.png");
  const Area names{main.left + 292, main.top + kBars + 80, main.left + 420, main.top + kBars + 112};
  const Pixels accounts =
      journey.Screen("journey_kd14_accounts.png", [&](const Pixels& shot) { return TextDrawnIn(shot, names, 60); });
  ASSERT_TRUE(TextDrawnIn(accounts, names, 60)) << "the accounts page did not open";
  ClickAtRest(journey, POINT{main.left + 330, main.top + kBars + 86});
  const Pixels chosen = journey.Screen("journey_kd15_account_chosen.png", [](const Pixels&) { return true; });
  const std::vector<Window> beforeAccount = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_r, {XK_Control_L});
  const Window accountQuestion = DrawnNewBox(journey, beforeAccount, "journey_kd16_account_question.png");
  ASSERT_NE(accountQuestion, Window(0)) << "Ctrl+R asked nothing on the accounts page";
  // Below the question its last line names the balance that goes with the account: "Saldo bokföring: 12 345,67".
  const Area questionArea = journey.AreaOf(accountQuestion);
  // Its start only, left of where a one-line question's buttons would stand.
  const Area balanceLine{questionArea.left + 60, questionArea.top + 68, questionArea.left + 120, questionArea.top + 82};
  EXPECT_TRUE(TextDrawnIn(journey.User().Screenshot(), balanceLine, 25)) << "the question does not name the balance";
  journey.User().Press(XK_j, {XK_Alt_L});
  EXPECT_TRUE(ClosedInTime(journey, accountQuestion, kMainTitle)) << "\"Ja\" left the question";
  // The row of 1930 goes: 1940 and its "Sparkonto" stand in its place, the name cell showing the new row's name.
  const Area firstRow{main.left + 234, main.top + kBars + 80, main.left + 420, main.top + kBars + 93};
  const Pixels gone = journey.Screen("journey_kd17_account_deleted.png", [&](const Pixels& shot) {
    return ChangedIn(chosen, shot, firstRow) > 100;
  });
  ASSERT_TRUE(TextDrawnIn(gone, names, 60))
      << "the accounts page went:\n" << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  EXPECT_GT(ChangedIn(chosen, gone, firstRow), 100) << "the account stayed";
}

// "Ny" (Ctrl+N) in an open form makes a new appendix as it does on the list: the creation dialog "Skapa ny bilaga"
// opens over the form; Escape leaves it. The band's "Sök:" is a label the user can read.
TEST_F(JourneyOnItsServer, NyInAnOpenFormOpensTheAppendixCreation) {
  ASSERT_TRUE(journey.Started({WriteBankAppendixClosing(journey)}));
  const Area main = journey.MainArea();
  OpenAppendixList(journey, "journey_ny0_appendix_list.png");
  if (HasFatalFailure()) return;
  ClickAtRest(journey, BankAppendixRow(main));
  journey.User().Press(XK_Return);
  const Pixels form = journey.Screen("journey_ny1_form.png",
                                     [&](const Pixels& shot) { return FormWindowShows(shot, main); });
  ASSERT_TRUE(FormWindowShows(form, main)) << "Enter did not open the appendix's form";
  // "Sök:" before the appendix choice reads as a label in dark letters on the band.
  const Area searchLabel{main.left + 464, main.top + kBars + 28, main.left + 498, main.top + kBars + 46};
  EXPECT_GT(DarkIn(form, searchLabel), 20) << "\"Sök:\" is no readable label";
  journey.User().Press(XK_n, {XK_Control_L});
  const Window creation = journey.WaitForOtherWindow("Skapa ny bilaga");
  ASSERT_NE(creation, Window(0)) << "\"Ny\" in the form opened no creation dialog";
  const Area area = journey.AreaOf(creation);
  const Pixels shown = journey.Screen("journey_ny2_creation.png", [&](const Pixels& shot) {
    return CaptionHasCloseButton(shot, area) && ChangedIn(form, shot, area) > 20000;
  });
  EXPECT_TRUE(CaptionHasCloseButton(shown, area)) << "the creation dialog is not drawn";
  EXPECT_GT(ChangedIn(form, shown, area), 20000) << "the creation dialog is not drawn over the form";
  ASSERT_TRUE(journey.KeyboardIn(creation));
  journey.User().Press(XK_Escape);
  EXPECT_TRUE(ClosedInTime(journey, creation, "Skapa ny bilaga")) << "Escape left the creation dialog";
}

// "Moms per redovisningsperiod, arbetsblad", wider than the form window: clicks in its horizontal scroll bar's trough
// scroll it sideways to periods 10 to 12 and its last column "Summa".
TEST_F(JourneyOnItsServer, TheVatPeriodSheetScrollsToItsSum) {
  ASSERT_TRUE(journey.Started({WriteVatClosing(journey)}));
  CreateAnOfferedAppendix(journey, "Moms per redovisningsperiod, arbetsblad", "journey_vp");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  // The sheet's period numbers 1 to 9 under "Redovisningsperioder".
  const Area periods{main.left + 530, main.top + kBars + 297, main.left + 1000, main.top + kBars + 310};
  const Pixels form = journey.Screen("journey_vp4_form.png", [&](const Pixels& shot) { return TextDrawnIn(shot, periods, 40); });
  ASSERT_TRUE(TextDrawnIn(form, periods, 40)) << "Enter opened no form";
  // The horizontal scroll bar's trough right of its thumb: each click scrolls a page to the right.
  const POINT trough{main.left + 960, main.bottom - 40};
  for (int click = 0; click < 3; ++click) journey.User().Click(trough.x, trough.y);
  const Pixels scrolled = journey.Screen("journey_vp5_scrolled.png", [&](const Pixels& shot) {
    return ChangedIn(form, shot, periods) > 200;
  });
  EXPECT_GT(ChangedIn(form, scrolled, periods), 200) << "the sheet did not scroll sideways";
  // The last column's heading "Summa" stands at the window's right, right of period 12.
  const Area summa{main.left + 930, main.top + kBars + 280, main.left + 995, main.top + kBars + 293};
  EXPECT_TRUE(TextDrawnIn(scrolled, summa, 20)) << "\"Summa\" cannot be seen";
}

// A closing whose balance sheet holds the customer receivables 1510.
std::string WriteReceivablesClosing(const CJourney& journey) {
  return WriteClosingWithOneMainAppendix(
      journey, {{1510, "Kundfordringar", "25000.00"}, {1930, "Företagskonto", "12345.67"}}, "Kundfordringar",
      "1500..1599");
}

// "Avstämning av kundreskontra": its "Avstämd" check boxes stay drawn after a value is typed into the form and
// taken with Enter.
TEST_F(JourneyOnItsServer, TheReceivablesReconciliationKeepsItsCheckBoxesDrawnAfterAnEdit) {
  ASSERT_TRUE(journey.Started({WriteReceivablesClosing(journey)}));
  CreateAnOfferedAppendix(journey, "Avst\xe4mning av kundreskontra", "journey_kr");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  const Area page{main.left + 240, main.top + kBars + 100, main.right - 30, main.bottom - 40};
  // The fourteen boxes down the left, and the first row's amount field; the boxes are controls of their own, drawn
  // after the form's page.
  const Area boxes{main.left + 280, main.top + kBars + 312, main.left + 298, main.top + kBars + 550};
  const Area amount{main.left + 795, main.top + kBars + 314, main.left + 950, main.top + kBars + 327};
  const Pixels form = journey.Screen("journey_kr4_form.png", [&](const Pixels& shot) {
    return DarkIn(shot, page) > 2000 && DarkIn(shot, boxes) + CountIn(shot, boxes, 0x808080) > 150;
  });
  ASSERT_GT(DarkIn(form, page), 2000) << "Enter opened no form";
  ASSERT_GT(DarkIn(form, boxes) + CountIn(form, boxes, 0x808080), 150) << "the check boxes are not drawn";
  TypeIntoFormField(journey, amount, "1500");
  // Taken with Enter, the amount reaches the sum under the rows.
  const Area total{main.left + 795, main.top + kBars + 562, main.left + 950, main.top + kBars + 576};
  const Pixels typed = journey.Screen("journey_kr5_amount_typed.png",
                                      [&](const Pixels& shot) { return ChangedIn(form, shot, total) > 20; });
  EXPECT_GT(ChangedIn(form, typed, total), 20) << "the typed amount did not reach the sum";
  EXPECT_LT(ChangedIn(form, typed, boxes), 10) << "the check boxes changed or vanished after the edit";
}

// Escape on "Bilagor", opened from the tree, closes its window and shows the group's "Förstasida" beneath: the tree
// marks "Förstasida", the page shown, instead of keeping "Bilagor" marked.
TEST_F(JourneyWithClosing, EscapeOnBilagorLeavesTheTreeMarkingThePageShown) {
  const Area main = journey.MainArea();
  journey.Screen("journey_eb0_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && MinSidaAnswered(shot, main);
  });
  // The group "Fjolmar" opened in the tree lists its pages: "Förstasida", then "Bilagor".
  const Area firstPageRow{main.left + 24, main.top + 262, main.left + 90, main.top + 277};
  const Area listRow{main.left + 24, main.top + 282, main.left + 70, main.top + 297};
  ClickAtRest(journey, NavigationRow(main, 3));
  journey.Screen("journey_eb1_group.png", [&](const Pixels& shot) { return DarkIn(shot, listRow) > 30; });
  ClickAtRest(journey, POINT{listRow.left + 22, listRow.top + 7});
  const Pixels list = journey.Screen("journey_eb2_appendix_list.png", [&](const Pixels& shot) {
    return AppendixListShows(shot, main) && HighlightIn(shot, listRow) > 100;
  });
  ASSERT_TRUE(AppendixListShows(list, main)) << "\"Bilagor\" did not open";
  journey.User().Press(XK_Escape);
  const Pixels shown = journey.Screen("journey_eb3_first_page_marked.png", [&](const Pixels& shot) {
    return !AppendixListShows(shot, main) && HighlightIn(shot, firstPageRow) > 100;
  });
  ASSERT_FALSE(AppendixListShows(shown, main)) << "Escape left \"Bilagor\" open";
  EXPECT_GT(HighlightIn(shown, firstPageRow), 100) << "the tree does not mark \"F\xf6rstasida\", the page shown";
  EXPECT_LT(HighlightIn(shown, listRow), 20) << "the tree still marks \"Bilagor\"";
}

// The VAT worksheet of the accounting periods (form 101), wider than the window even maximised: 25 quick clicks on its horizontal scroll bar's
// right arrow, the hand drifting down to the arrow's lower edge and a few pixels past it as fast clicking does,
// scroll it to the right and leave its window in one pane (below the arrow lies the strip that holds the split box,
// where two of the slipped clicks paired into a double click that split the window).
TEST_F(JourneyOnItsServer, QuickClicksOnAWideFormsScrollArrowLeaveItsWindowWhole) {
  CreateEntryAndSeeItsRow(journey, WriteVatClosing(journey), "Moms per redovisningsperiod, arbetsblad", "journey_hs");
  if (HasFatalFailure()) return;
  const Area main = journey.MainArea();
  ClickAtRest(journey, POINT{main.left + 360, main.top + kBars + 118});
  journey.User().Press(XK_l, {XK_Control_L});
  // "<-  Redovisningsperioder  ->" above the periods' columns.
  const Area periods{main.left + 780, main.top + kBars + 279, main.left + 940, main.top + kBars + 293};
  const Pixels form = journey.Screen("journey_hs4_form_window.png",
                                     [&](const Pixels& shot) { return TextDrawnIn(shot, periods, 60); });
  ASSERT_TRUE(TextDrawnIn(form, periods, 60)) << "Ctrl+L did not open the worksheet's form window";
  // The main window restored to its smaller size: the worksheet is wider than its pane, which shows its
  // horizontal scroll bar.
  const Pixels restored = RestoreMainWindow(journey, main, "journey_hs5_restored.png");
  ASSERT_FALSE(Near(journey.MainArea(), Area{0, 0, kScreenWidth, kScreenHeight})) << "the window was not restored";
  const Area small = journey.MainArea();
  // The right arrow's black triangle, and the pane's vertical scroll bar between its two arrows, where a second
  // pane would put its own arrows.
  const Area rightArrow{small.left + 606, small.top + 436, small.left + 615, small.top + 445};
  const Area verticalBar{small.left + 620, small.top + 122, small.left + 635, small.top + 412};
  ASSERT_GT(DarkIn(restored, rightArrow), 10) << "the pane shows no horizontal scroll bar's right arrow";
  ASSERT_EQ(DarkIn(restored, verticalBar), 0) << "the pane's vertical scroll bar shows more than its two arrows";
  const Area content{small.left + 240, small.top + 160, small.left + 600, small.top + 420};
  std::vector<std::pair<int, int>> spots;
  for (int i = 0; i < 25; ++i) spots.emplace_back(small.left + 610, small.top + 440 + i / 2);
  journey.User().QuickClicks(spots);
  journey.Settle();
  const Pixels clicked = journey.Screen("journey_hs6_clicked.png", [&](const Pixels& shot) {
    return ChangedIn(restored, shot, content) > 2000;
  });
  EXPECT_GT(ChangedIn(restored, clicked, content), 2000) << "the worksheet did not scroll";
  EXPECT_EQ(DarkIn(clicked, verticalBar), 0) << "the clicks split the form window into two panes";
}

}  // namespace
}  // namespace journey
