// The create/change dialog: main appendices for ticked statement rows, merged rows and the appendix they leave,
// sub-appendices from the template nested by level, single-version forms refused, titles from the lists, the
// entries offered under the income-statement root, and the template file itself.

#include "windows/forms/appendices/bilagaskapa.h"

#include <fstream>

#include "platform/gdi/gdiobjects.h"
#include "platform/ui/input.h"
#include "testpaths.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/forms/appendices/appendixbench.h"
#include "windows/forms/appendices/bilagedlg.h"
#include "windows/forms/ole/olehandler.h"

namespace {

using namespace appendixtest;

// Drives the dialog that creates and changes appendices as a user would, and judges it by the
// appendix tree it leaves. A test first builds the tree and, where needed, its own template, then
// opens the page and the dialog over them, ticks rows and presses OK. The tree list and the
// closing's forms are shared state: a test that runs several cases must empty them and close both
// windows between the rounds. The tests at the end need no dialog and check the template file and
// the helpers that interpret its codes and ranges.
class CreateDialogTest : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    // These accounts decide which entries a row is offered: 1510 lies in the ranges of 030, 031
    // and 032, 1930 in that of 050, and 3010 in that of 068.
    AddAccount(1510, "Kundfordringar", "12500");
    AddAccount(1930, "Företagskonto", "4000");
    AddAccount(3010, "Försäljning", "-80000");
    RebuildTemplateAccounts();
  }
  // The page over the tree as it stands, then the dialog on it: create, or change the node.
  CBilagaSkapa& OpenDialog(bool create, CBilageNodeInfo* node = nullptr, CBilageNodeInfo* selected = nullptr) {
    EXPECT_TRUE(page.Create(IDD_APPENDIX_TREE, &host));
    page.GetTree().ExpandAll();
    // The node to change is also the selected one unless the test names another. With neither, no
    // node is selected here.
    if (selected || node) page.GetTree().SelectNode(selected ? selected : node);
    // The dialog gets the address of this field. It finds the node to change there, and leaves the
    // last appendix it made there for the caller.
    target = node;
    dialog = std::make_unique<CBilagaSkapa>(&page.GetTree(), &target, create, false, &host);
    // Created without a modal loop, so the call returns and the test can work on the open dialog.
    EXPECT_TRUE(dialog->Create(IDD_APPENDIX_CREATE, &host));
    return *dialog;
  }
  // The dialog over a customers' main appendix with "Visa alla" ticked, its entry list holding the template's two
  // entries of the receivables: "Kundreskontra" and the second one named.
  CAppendixCheckList& ShowTwoEntries(const std::string& second) {
    // Written before the dialog opens, in place of the bench's template. Both ranges hold 1510, so
    // both entries belong to the receivables.
    tree.Write("Program/Fjolmar/mall/bilagor.mal",
               "#TREE_DOC 3 \"Kundreskontra\" 030 1500-1599\r\n#TREE_DOC 3 \"" + second + "\" 007 1510-1519\r\n");
    Root(kBrRootText);
    CBilageNodeInfo& customers = Node(kMainAppendixType, 1, "Kundfordringar", {kReceivables});
    CBilagaSkapa& create = OpenDialog(true, nullptr, &customers);
    create.SetShowAll(true);
    dialog->ShowWindow(SW_SHOW);
    return create.GetEntryList();
  }
  static std::vector<std::string> Texts(const CAppendixCheckList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i).str());
    return texts;
  }
  // The tree as "level:title" per node below the given node (all nodes for null).
  static std::vector<std::string> Tree() {
    std::vector<std::string> nodes;
    for (int i = 0; i < GetBilageTreeList().GetCount(); ++i)
      nodes.push_back(std::to_string(At(i)->level) + ":" + At(i)->text.str());
    return nodes;
  }

  CFjolMarBilDlg page;
  CBilageNodeInfo* target = nullptr;
  std::unique_ptr<CBilagaSkapa> dialog;
};

// Each new appendix goes in first under the balance-sheet root, so rows ticked as customers, bank,
// suppliers end up as suppliers, bank, customers.
TEST_F(CreateDialogTest, ThreeBalanceSheetRowsMakeThreeAppendicesInReverseOrderUnderTheBrRoot) {
  Root(kBrRootText);
  CBilagaSkapa& create = OpenDialog(true);
  create.ChooseType(IDC_CREATE_BR);
  EXPECT_EQ(Texts(create.GetBrList()),
            (std::vector<std::string>{"Kundfordringar", "Kassa och bank", "Leverantörsskulder", "Reserver"}));
  EXPECT_FALSE(create.IsOkEnabled());
  for (int row : {0, 1, 2}) create.TickByUser(create.GetBrList(), row);
  EXPECT_TRUE(create.IsOkEnabled());
  create.OnOK();
  EXPECT_EQ(Tree(), (std::vector<std::string>{"0:BR Fjolmarsbilagor", "1:Leverantörsskulder", "1:Kassa och bank",
                                              "1:Kundfordringar"}));
  const int32_t keys[] = {kSuppliers, kBank, kReceivables};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(At(i)->rowKeys[0], keys[i - 1]);
    // The key -1 marks the first unused slot, so this says that the appendix holds one row and no
    // more.
    EXPECT_EQ(At(i)->rowKeys[1], -1);
    EXPECT_EQ(At(i)->internalCode, "000");
    ASSERT_NE(At(i)->GetForm(), nullptr);
    EXPECT_EQ(Appendix(*At(i)).createdInDialog, 1);
  }
  EXPECT_EQ(target, At(1));  // the caller gets the last one made
}

// The income statement differs from the balance sheet in two ways: its appendices keep the order
// of the list, and its root is made on OK if the tree lacks one.
TEST_F(CreateDialogTest, ThreeIncomeRowsComeInListOrderUnderAnRrRootMadeForThem) {
  AddRow(closing.rrTree, 31, 1, "Övriga rörelseintäkter", "3900..3999", false, kIncome);
  AddRow(closing.rrTree, 32, 1, "Ränteintäkter", "8300..8399", false, kIncome);
  Root(kBrRootText);
  CBilagaSkapa& create = OpenDialog(true);
  create.ChooseType(IDC_CREATE_RR);
  EXPECT_EQ(create.GetConnectRowText(0), kRrRootText);  // offered before it exists
  for (int row : {0, 1, 2}) create.TickByUser(create.GetRrList(), row);
  create.OnOK();
  EXPECT_EQ(Tree(), (std::vector<std::string>{"0:BR Fjolmarsbilagor", "0:RR Fjolmarsbilagor", "1:Nettoomsättning",
                                              "1:Övriga rörelseintäkter", "1:Ränteintäkter"}));
  // Index 0 and 1 are the two roots, so the new appendices start at 2.
  EXPECT_EQ(At(2)->rowKeys[0], kSales);
  EXPECT_EQ(At(4)->rowKeys[0], 32);
}

TEST_F(CreateDialogTest, ElevenRowsWarnAndTheAppendixKeepsTen) {
  // Makes eleven rows with the keys 100 to 110 on the accounts 1100 to 1110, one more than an
  // appendix can hold.
  for (int32_t key = 100; key < 111; ++key)
    AddRow(closing.brTree, key, 1, Format("Rad %d", key), Format("%d", 1000 + key), true, kAssets);
  Root(kBrRootText);
  CBilageNodeInfo& main = Node(kMainAppendixType, 1, "Samlad", {100});
  CBilagaSkapa& change = OpenDialog(false, &main);
  ASSERT_EQ(change.GetType(), IDC_CREATE_BR);
  CAppendixCheckList& rows = change.GetBrList();
  // The four rows that the bench already has, and then the eleven new ones from index 4.
  ASSERT_EQ(rows.GetItemCount(), 15);
  EXPECT_TRUE(rows.IsChecked(4));  // its own row, "Rad 100"
  // The answer must be in place before the ticking, because the box comes up inside it. Row 4 is
  // ticked from the start, so the tenth tick here makes the eleventh row and brings the one
  // warning.
  boxes.Answer(1);
  for (int row = 5; row < 15; ++row) change.TickByUser(rows, row);
  ASSERT_EQ(boxes.Asked(), std::vector<std::string>{"Max 10 bilagor kan slås samman"});
  // The warning does not take the tick back. The limit is applied on OK.
  EXPECT_EQ(rows.CountChecked(), 11);
  change.OnOK();
  // The ten slots take the keys 100 to 109 in list order, and 110 is left out.
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(main.rowKeys[size_t(slot)], 100 + slot);
}

TEST_F(CreateDialogTest, ARowMovedFromAnotherMainAppendixDeletesItWhenLeftEmpty) {
  Root(kBrRootText);
  CBilageNodeInfo& customers = Node(kMainAppendixType, 1, "Kundfordringar", {kReceivables});
  Node(kMainAppendixType, 1, "Kassa och bank", {kBank});
  // Kept before OK, because the node is deleted there and must not be read afterwards.
  const int bankUid = At(2)->formUid;
  CBilagaSkapa& change = OpenDialog(false, &customers);
  change.TickByUser(change.GetBrList(), 1);
  boxes.Answer(1);
  change.OnOK();
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0],
            "Balansräkningsrad 'Kassa och bank' fanns redan på en annan huvudbilaga.\n\nSka raden flyttas till denna "
            "huvudbilaga?");
  EXPECT_EQ(Tree(), (std::vector<std::string>{"0:BR Fjolmarsbilagor", "1:Kundfordringar"}));
  // The form must leave the closing along with the node, or it would remain there without any
  // place in the tree.
  EXPECT_EQ(closing.FindFormByUid(kMainAppendixType, bankUid), nullptr);
  EXPECT_TRUE(customers.HasRowKey(kBank));
  EXPECT_TRUE(customers.HasRowKey(kReceivables));
}

TEST_F(CreateDialogTest, NoToTheMoveQuestionLeavesEverythingAsItWas) {
  Root(kBrRootText);
  CBilageNodeInfo& customers = Node(kMainAppendixType, 1, "Kundfordringar", {kReceivables});
  Node(kMainAppendixType, 1, "Kassa och bank", {kBank});
  CBilagaSkapa& change = OpenDialog(false, &customers);
  change.TickByUser(change.GetBrList(), 1);
  // The second answer is no, where the first one in the test above is yes. Nothing has been moved
  // when the question comes, so all three nodes remain.
  boxes.Answer(2);
  change.OnOK();
  EXPECT_EQ(GetBilageTreeList().GetCount(), 3);
  EXPECT_FALSE(customers.HasRowKey(kBank));
  EXPECT_TRUE(change.GetBrList().IsChecked(1));  // the dialog stays as it was
}

TEST_F(CreateDialogTest, ALevelFiveEntryTicksItsAncestorsAndTheyNest) {
  Root(kBrRootText);
  CBilageNodeInfo& customers = Node(kMainAppendixType, 1, "Kundfordringar", {kReceivables});
  CBilagaSkapa& create = OpenDialog(true, nullptr, &customers);
  // With a main appendix selected, the dialog starts on the choice for sub-appendices.
  ASSERT_EQ(create.GetType(), IDC_CREATE_SUB);
  CAppendixCheckList& entries = create.GetEntryList();
  // The list shows the nesting as indentation: a no-break space and two blanks for each level
  // below the template's level 3.
  ASSERT_EQ(Texts(entries), (std::vector<std::string>{"Kundreskontra", "\xA0  Osäkra kundfordringar",
                                                      "\xA0  \xA0  Kreditförluster"}));
  // One tick on the innermost entry gives three ticks, since its two ancestors are needed as
  // parents for it.
  create.TickByUser(entries, 2);
  EXPECT_EQ(entries.CountChecked(), 3);
  create.OnOK();
  EXPECT_EQ(Tree(), (std::vector<std::string>{"0:BR Fjolmarsbilagor", "1:Kundfordringar", "2:Kundreskontra",
                                              "3:Osäkra kundfordringar", "4:Kreditförluster"}));
  // Checks the parent links as well as the levels: each appendix points to the form of the one
  // just above it, and the outermost to the main appendix.
  EXPECT_EQ(At(2)->parentFormUid, customers.formUid);
  EXPECT_EQ(At(3)->parentFormUid, At(2)->formUid);
  EXPECT_EQ(At(4)->parentFormUid, At(3)->formUid);
  EXPECT_EQ(At(4)->internalCode, "032");
  EXPECT_EQ(At(4)->formType, 41);
}

// A user without the mouse: "Sök" (Alt+S) takes the start of a title and offers the entries that begin with it,
// Down moves on among them and Enter selects the current one in the list, empties "Sök" and moves on to the list,
// where Space ticks the entry; the appendix made is the entry's own, also for the second of two equal titles (which
// "Visa alla" offers: the entries for the rows hold a title once).
TEST_F(CreateDialogTest, AnEntryFoundThroughTheSearchIsTickedFromTheKeyboard) {
  tree.Write("Program/Fjolmar/mall/bilagor.mal",
             "#TREE_DOC 3 \"Kundreskontra\" 030 1500-1599\r\n"
             "#TREE_DOC 3 \"Kundfordringar, fakturaförteckning\" 007 1510-1519\r\n"
             "#TREE_DOC 3 \"Kundreskontra\" 042 1510-1519\r\n");
  struct Case {
    const char* typed;
    int downs;
    int row;
    const char* code;
  };
  // The entries that begin with "kundr" are rows 0 and 2, so one step down goes past row 1. The
  // last case shows that capitals make no difference.
  const Case cases[] = {{"kundr", 0, 0, "030"}, {"kundr", 1, 2, "042"}, {"KUNDF", 0, 1, "007"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.typed << " " << c.downs);
    // Each round starts from an empty tree, so the count of three after OK means the root, the
    // main appendix and one new appendix.
    GetBilageTreeList().DeleteAll();
    Root(kBrRootText);
    CBilageNodeInfo& customers = Node(kMainAppendixType, 1, "Kundfordringar", {kReceivables});
    CBilagaSkapa& create = OpenDialog(true, nullptr, &customers);
    create.SetShowAll(true);
    dialog->ShowWindow(SW_SHOW);
    driver.PressKeyWith(VK_MENU, 'S');
    driver.TypeText(c.typed);
    for (int i = 0; i < c.downs; ++i) driver.PressKey(VK_DOWN);
    driver.PressKey(VK_RETURN);
    driver.Pump();
    CAppendixCheckList& entries = create.GetEntryList();
    EXPECT_EQ(entries.GetCurSel(), c.row);
    EXPECT_EQ(GetFocus(), entries.m_hWnd);
    auto* search = DYNAMIC_DOWNCAST(CPDialogCombo, create.GetDlgItem(IDC_CREATE_SEARCH));
    ASSERT_NE(search, nullptr);
    CString searchText;
    search->GetText(searchText);
    EXPECT_TRUE(searchText.IsEmpty()) << searchText.str();
    // The entry's code shows as a click on it would show it, not the code of the row the list stood on before.
    CString code;
    create.GetDlgItemText(IDC_CREATE_CODE, code);
    EXPECT_EQ(std::string(code), std::string("Intern bilagekod ") + c.code);
    driver.TypeText(" ");
    EXPECT_EQ(entries.CountChecked(), 1);
    EXPECT_TRUE(entries.IsChecked(c.row));
    create.OnOK();
    ASSERT_EQ(GetBilageTreeList().GetCount(), 3);
    EXPECT_EQ(At(2)->internalCode, c.code);
    // The dialog works on the page's tree and is therefore destroyed before the page. The page
    // must go too, since the next round creates it again.
    dialog->DestroyWindow();
    page.DestroyWindow();
  }
}

// "Sök" finds an entry that the list for the connected appendix does not show: taken, "Visa alla" is ticked and the
// entry becomes the current row; one the list shows stays in the list as it is.
TEST_F(CreateDialogTest, TheSearchFindsEntriesTheListDoesNotShow) {
  tree.Write("Program/Fjolmar/mall/bilagor.mal",
             "#TREE_DOC 3 \"Kundreskontra\" 030 1500-1599\r\n"
             "#TREE_DOC 3 \"Kassa och bank\" 031 1900-1999\r\n"
             "#TREE_DOC 3 \"Kundfordringar, fakturaförteckning\" 007 1510-1519\r\n");
  struct Case {
    const char* typed;
    bool showsAll;
    int row;
    const char* code;
  };
  // The bank entry's range, 1900-1999, does not hold 1510, so the list leaves it out until
  // everything is shown, where it is row 1. The other entry is already row 1 in the short list, so
  // there the tick box tells the two cases apart.
  const Case cases[] = {{"kassa", true, 1, "031"}, {"kundf", false, 1, "007"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    GetBilageTreeList().DeleteAll();
    Root(kBrRootText);
    CBilageNodeInfo& customers = Node(kMainAppendixType, 1, "Kundfordringar", {kReceivables});
    CBilagaSkapa& create = OpenDialog(true, nullptr, &customers);
    dialog->ShowWindow(SW_SHOW);
    CAppendixCheckList& entries = create.GetEntryList();
    ASSERT_EQ(Texts(entries), (std::vector<std::string>{"Kundreskontra", "Kundfordringar, fakturaförteckning"}));
    driver.PressKeyWith(VK_MENU, 'S');
    driver.TypeText(c.typed);
    driver.PressKey(VK_RETURN);
    driver.Pump();
    EXPECT_EQ(create.IsDlgButtonChecked(IDC_CREATE_SHOW_ALL) != 0, c.showsAll);
    EXPECT_EQ(entries.GetCurSel(), c.row);
    CString code;
    create.GetDlgItemText(IDC_CREATE_CODE, code);
    EXPECT_EQ(std::string(code), std::string("Intern bilagekod ") + c.code);
    dialog->DestroyWindow();
    page.DestroyWindow();
  }
}

// An entry whose text the list cuts shows its whole text as a tip while the pointer rests on it; one that fits
// shows none.
TEST_F(CreateDialogTest, ACutEntryShowsItsWholeTextAsATip) {
  CAppendixCheckList& entries =
      ShowTwoEntries("Kundfordringar med en mycket l\u00e5ng ben\u00e4mning som listan inte rymmer p\u00e5 en rad");
  ASSERT_EQ(entries.GetItemCount(), 2);
  const std::string shown = entries.GetItemText(1).str();
  const int height = int(entries.SendMessage(LB_GETITEMHEIGHT));
  const auto pointAt = [&](int row) {
    // The middle of the row, far enough to the right to be over its text.
    POINT point{60, row * height + height / 2};
    ClientToScreen(entries.m_hWnd, &point);
    driver.MoveMouseTo(point);
    driver.Pump();
    return entries.GetTipText().str();
  };
  EXPECT_EQ(pointAt(1), shown) << "the cut entry shows no tip with its whole text";
  EXPECT_EQ(pointAt(0), "") << "an entry that fits shows no tip";
  // Back from the entry without a tip: the tip must come again and not stay away once it has been
  // hidden.
  EXPECT_EQ(pointAt(1), shown);
  dialog->DestroyWindow();
  page.DestroyWindow();
}

// A click on an entry's box ticks it, and a second click unticks it; a click on its text only selects it.
TEST_F(CreateDialogTest, AClickOnAnEntrysBoxTicksIt) {
  CAppendixCheckList& entries = ShowTwoEntries("Kundfordringar, fakturaförteckning");
  ASSERT_EQ(entries.GetItemCount(), 2);
  const int height = int(entries.SendMessage(LB_GETITEMHEIGHT));
  // Eight pixels in is on the box and eighty is on the text; the height and a half lands in the
  // middle of the second row.
  driver.ClickClientPoint(entries.m_hWnd, 8, height + height / 2);
  driver.Pump();
  EXPECT_TRUE(entries.IsChecked(1)) << "the click on the second entry's box left it unticked";
  EXPECT_FALSE(entries.IsChecked(0));
  driver.ClickClientPoint(entries.m_hWnd, 80, height / 2);
  driver.Pump();
  EXPECT_FALSE(entries.IsChecked(0)) << "a click on the text ticks nothing";
  EXPECT_EQ(entries.GetCurSel(), 0);
  // The click on the text has made the first row current. One click on the box must still untick
  // the second row without selecting it first.
  driver.ClickClientPoint(entries.m_hWnd, 8, height + height / 2);
  driver.Pump();
  EXPECT_FALSE(entries.IsChecked(1));
  dialog->DestroyWindow();
  page.DestroyWindow();
}

TEST_F(CreateDialogTest, TickingStopsAtTheEntryOfTheConnectedAppendix) {
  Root(kBrRootText);
  CBilageNodeInfo& customers = Node(kMainAppendixType, 1, "Kundfordringar", {kReceivables});
  CBilageNodeInfo& ledger = Node(39, 2, "Kundreskontra", {}, &customers);
  // The code ties this appendix to the template's first entry. That entry is not ticked again as
  // an ancestor, because the new appendices go below the appendix that already exists.
  ledger.internalCode = "030";
  CBilagaSkapa& create = OpenDialog(true, nullptr, &ledger);
  create.TickByUser(create.GetEntryList(), 2);
  EXPECT_FALSE(create.GetEntryList().IsChecked(0));
  EXPECT_TRUE(create.GetEntryList().IsChecked(1));
}

TEST_F(CreateDialogTest, SecondSingleVersionFormsAreRefusedOneByNameSeveralInAList) {
  struct Case {
    std::vector<int> rows;
    const char* message;
  };
  const Case cases[] = {
      {{4}, "Endast en version av 'Avkastningsskatt' hanteras"},
      {{4, 5}, "Endast en version av följande blanketter hanteras:\nAvkastningsskatt,\nSkatteberäkning"},
  };
  for (const Case& c : cases) {
    // The tree and the forms are emptied separately. A form left from the round before would make
    // the count of one below wrong.
    closing.RemoveAllForms();
    GetBilageTreeList().DeleteAll();
    Root(kBrRootText);
    // These two forms exist in the closing but have no nodes, so the refusal must come from the
    // closing's forms and not from the tree.
    Create(121);
    Create(93);
    // With everything shown, row 4 is the entry 121 and row 5 is 074, whose form type is 93.
    CBilagaSkapa& create = OpenDialog(true, nullptr, At(0));
    create.SetShowAll(true);
    for (int row : c.rows) create.TickByUser(create.GetEntryList(), row);
    boxes.Answer(1);
    create.OnOK();
    ASSERT_FALSE(boxes.Asked().empty());
    EXPECT_EQ(boxes.Asked().back(), c.message);
    // A refusal makes nothing at all: the root is still the only node, and the closing has no
    // second form.
    EXPECT_EQ(GetBilageTreeList().GetCount(), 1);
    EXPECT_EQ(closing.GetFormCount(121), 1);
    dialog->DestroyWindow();
    page.DestroyWindow();
  }
}

TEST_F(CreateDialogTest, ATitleFromTheListLosesItsLeadingBlanks) {
  Root(kBrRootText);
  CBilageNodeInfo& bank = Node(kMainAppendixType, 1, "Kassa och bank", {kBank});
  CBilagaSkapa& create = OpenDialog(true, nullptr, &bank);
  // The list keeps the blanks from the template. They go away when the title is taken over, both
  // in the edit field and in the finished appendix.
  ASSERT_EQ(Texts(create.GetEntryList()), (std::vector<std::string>{"\xA0\xA0  Bankavstämning"}));
  create.TickByUser(create.GetEntryList(), 0);
  CString title;
  create.GetDlgItemText(IDC_CREATE_TITLE, title);
  EXPECT_EQ(title, "Bankavstämning");
  create.OnOK();
  EXPECT_EQ(At(2)->text, "Bankavstämning");
  EXPECT_EQ(At(2)->level, 2);
}

TEST_F(CreateDialogTest, UnderTheRrRootOnlyEntriesHolding3010AreOffered) {
  Root(kBrRootText);
  CBilageNodeInfo& rr = Root(kRrRootText);
  CBilagaSkapa& create = OpenDialog(true, nullptr, &rr);
  // The accounts of the entry 121, 7550-7559, are not reason enough to offer it here; the range
  // must hold 3010.
  EXPECT_EQ(Texts(create.GetEntryList()), std::vector<std::string>{"Försäljning"});
  create.SetShowAll(true);
  // The line without ranges and the one with another label do not count, so seven entries remain
  // and the sales entry is the last, at index 6.
  EXPECT_EQ(create.GetEntryList().GetItemCount(), 7);
  create.TickByUser(create.GetEntryList(), 6);
  dialog->ShowWindow(SW_SHOW);
  EXPECT_EQ(create.GetType(), IDC_CREATE_SUB);  // showing the dialog moves the focus, not the choice
  CWindowPicture picture(dialog->m_hWnd, "appendix_create.png");
  ASSERT_TRUE(picture.Written());
  EXPECT_EQ(picture.At(dialog->m_hWnd, 3, 3), GetSysColor(COLOR_BTNFACE));
  // The list's rows: white paper with text, and the ticked row's box holding its black tick.
  const HWND entries = create.GetEntryList().m_hWnd;
  // A point to the right of the first row's short text, where just the paper shows.
  EXPECT_EQ(picture.At(entries, 200, 3), RGB(255, 255, 255));
  EXPECT_TRUE(picture.AnyDark(entries));
  const int rowHeight = int(create.GetEntryList().SendMessage(LB_GETITEMHEIGHT));
  bool ticked = false, unticked = true;
  // Scans seven pixels across the box in the middle of a row. One black pixel is enough to show
  // the tick in row 6, while row 5 must have none at all.
  for (int x = 5; x < 12; ++x) {
    ticked = ticked || picture.At(entries, x, 6 * rowHeight + rowHeight / 2) == RGB(0, 0, 0);
    unticked = unticked && picture.At(entries, x, 5 * rowHeight + rowHeight / 2) != RGB(0, 0, 0);
  }
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(unticked);
}

TEST_F(CreateDialogTest, MainAppendixTypesFixTheConnectionAndTheSubTypeGetsItsChoiceBack) {
  Root(kBrRootText);
  CBilageNodeInfo& bank = Node(kMainAppendixType, 1, "Kassa och bank", {kBank});
  CBilagaSkapa& create = OpenDialog(true, nullptr, &bank);
  ASSERT_EQ(create.GetConnectRowCount(), 2);
  const HWND connect = create.GetDlgItem(IDC_CREATE_CONNECT)->m_hWnd;
  struct Step {
    int type;
    int rows;
    const char* shown;
    bool enabled;
  };
  // The order matters. The two main types come first and lock the connection to their own root, so
  // the third step shows that the bank appendix chosen before them comes back. The
  // income-statement root is offered only while its type is chosen, which gives three rows and
  // then two again.
  const Step steps[] = {
      {IDC_CREATE_RR, 3, kRrRootText, false},
      {IDC_CREATE_BR, 2, kBrRootText, false},
      {IDC_CREATE_SUB, 2, "Kassa och bank", true},
      {IDC_CREATE_PAPER, 2, "Kassa och bank", true},
  };
  for (const Step& step : steps) {
    create.ChooseType(step.type);
    EXPECT_EQ(create.GetConnectRowCount(), step.rows) << step.type;
    char shown[64] = {};
    ::GetWindowText(connect, shown, sizeof shown);
    EXPECT_STREQ(shown, step.shown) << step.type;
    EXPECT_EQ(::IsWindowEnabled(connect) != 0, step.enabled) << step.type;
  }
  EXPECT_TRUE(create.IsOkEnabled());  // a paper appendix needs no ticked row
}

TEST_F(CreateDialogTest, OleAppendicesAreOfferedWhileTheOleDocumentsWork) {
  Root(kBrRootText);
  // Opened here mainly for the page; the dialog itself is replaced in each round below.
  OpenDialog(true);
  for (const bool works : {true, false}) {
    SCOPED_TRACE(works);
    if (works) GetOleHandler().Init();
    else GetOleHandler().Close();
    // Made anew after the handler has been started or closed, so that the dialog meets that state
    // when it is created.
    dialog = std::make_unique<CBilagaSkapa>(&page.GetTree(), &target, true, false, &host);
    ASSERT_TRUE(dialog->Create(IDD_APPENDIX_CREATE, &host));
    EXPECT_EQ(dialog->GetDlgItem(IDC_CREATE_OLE)->IsWindowEnabled() != FALSE, works);
    EXPECT_TRUE(dialog->GetDlgItem(IDC_CREATE_PAPER)->IsWindowEnabled());
  }
  // The loop ends with the handler closed, and it is shared with the tests that run after this
  // one.
  GetOleHandler().Init();
}

TEST(AppendixTemplate, TheShippedTemplateIsUnderstoodAndNamesCatalogForms) {
  std::vector<CStandardListObject> entries;
  ASSERT_TRUE(LoadStandardList((std::string("Z:") + FJOLMAR_APPENDIX_DATA + "/bilagor.mal").c_str(), entries));
  // A lower bound, so entries can be added to the template without a change here, while a file
  // read just in part is noticed.
  EXPECT_GT(entries.size(), 20u);
  // Starts one above the top level, so the first entry can lie no deeper than the top level
  // itself.
  int32_t previous = kTemplateTopLevel - 1;
  for (const CStandardListObject& entry : entries) {
    EXPECT_GT(entry.FormType(), 0) << entry.code.str();
    EXPECT_FALSE(entry.ranges.empty()) << entry.name.str();
    // After level 3 may come 4 but not 5, since 5 would then lack a parent. Steps back up may be
    // of any size.
    EXPECT_LE(entry.level, previous + 1) << entry.name.str();  // nested one level at a time
    previous = entry.level;
  }
  EXPECT_FALSE(LoadStandardList("C:\\saknas\\bilagor.mal", entries));
  // The list was full from the load above. A load that fails must empty it, so that old entries
  // are not taken for new ones.
  EXPECT_TRUE(entries.empty());
}

TEST(AppendixTemplate, RangesCodesAndPropertyKinds) {
  CStandardListObject entry;
  // The first range has its ends in reverse order and must still hold 1515. A range with equal
  // ends is a single account, and an account may be given as text or as a number.
  entry.ranges = {{1519, 1510}, {1930, 1930}};
  EXPECT_TRUE(entry.ContainsAccount("1515"));
  EXPECT_TRUE(entry.ContainsAccount(1930));
  EXPECT_FALSE(entry.ContainsAccount("1520"));
  EXPECT_FALSE(entry.ContainsAccount("abc"));
  // A code is looked up with its letters where they belong to it, while an ending after a point,
  // as in 127.C, does not change the form type. An unknown code gives -1.
  EXPECT_EQ(FindFormTypeByCode("022dplan"), 90);
  EXPECT_EQ(FindFormTypeByCode("127.C"), 127);
  EXPECT_EQ(FindFormTypeByCode("999"), -1);
  // The letter after the point picks the kind, but which letters count depends on the form type.
  // No letter, or one that the form does not have, gives -1.
  EXPECT_EQ(PropertyKindFromCode(127, "127.D"), 5);
  EXPECT_EQ(PropertyKindFromCode(129, "129.B"), 4);
  EXPECT_EQ(PropertyKindFromCode(129, "129.C"), -1);
  EXPECT_EQ(PropertyKindFromCode(127, "127"), -1);
  // Blanks and no-break spaces go from the start in any mix; those at the end stay.
  EXPECT_EQ(TrimListTitle("\xA0 \xA0 Rubrik  "), "Rubrik  ");
}

}  // namespace
