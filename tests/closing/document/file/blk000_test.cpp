// The closing appendix: which accounts it lists under its statement rows and how, its specification lines kept in
// the account handler's text map, line insert and delete, finished status both ways and its proposals.

#include "closing/forms/tree/blk000.h"

#include <functional>

#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/kit/kontobelopp.h"
#include "tests/closing/document/file/closingbench.h"

namespace {

// Checks the closing appendix from the account chart through to its screen fields. Accounts and
// their stored lines are put into the shared account handler, a tree node with statement row keys
// gives the appendix, and a refresh turns matching balances into rows. The tests then type,
// insert, delete or change status through the appendix and compare both its rows and the handler's
// text, since the lines live in the handler and not in the form. Accounts added or links made
// after the appendix exists show up only after another refresh.
constexpr COLORREF kYellowField = 0xC0FFFF;  // the light yellow behind fields the user types into

class Blk000Test : public ClosingBench {
 protected:
  // A BR root and one main appendix over the keys, its rows built from the chart.
  CBlk000& MakeAppendix(std::vector<int32_t> keys) {
    // The order matters: the node hangs under the root, the appendix belongs to the node, and the
    // refresh fills rows from the accounts present at that moment. Accounts must therefore be
    // added before this helper is called, or the caller must refresh again.
    Root(kBrRootText);
    CBlk000& appendix = Appendix(Node(kMainAppendixType, 1, "Bilaga", keys));
    RefreshAppendixReferences(-1);
    return appendix;
  }
  // Gives the row index of one specification line, to be added to a column's first field id such
  // as kBlk000Text. The result is -1 when the account is not listed; otherwise line must be an
  // index into that account's lines.
  static int LineRow(CBlk000& appendix, int32_t account, int line) {
    for (const auto& row : appendix.GetAccountRows())
      if (row->account == account) return row->lines[size_t(line)]->row;
    return -1;
  }
  // Reads the text from the account handler rather than from the form, so a test sees what was
  // really stored and not just what the field shows.
  static CString Stored(int32_t account) {
    CString text;
    GetKontoHanterare().GetAccountText(text, account);
    return text;
  }
};

TEST_F(Blk000Test, PassesTheFormBench) { ExpectFormConformance(kMainAppendixType); }

struct ListingCase {
  const char* name;
  // Takes the base fixture because Blk000Listing is declared further down and itself needs this
  // struct. The cases cast back to Blk000Listing, which holds because the only caller, the
  // parameterised test, passes its own fixture.
  std::function<void(Blk000Test&)> chart;
  std::vector<int32_t> keys;
  // One string per row with its filled cells joined by "|", empty cells left out. An empty string
  // is thus the blank input line kept under an account that has no lines yet.
  std::vector<std::string> shown;
};

class Blk000Listing : public Blk000Test, public ::testing::WithParamInterface<ListingCase> {
 public:
  // Gives the case lambdas, which are no members of the fixture, a public way to add an account.
  void Add(int32_t number, const char* name, const char* balance, const char* previous) {
    AddAccount(number, name, balance, previous);
  }
};

TEST_P(Blk000Listing, ShowsTheRows) {
  // The chart has to be filled before the appendix is made, as its rows are built from the
  // balances there.
  GetParam().chart(*this);
  CBlk000& appendix = MakeAppendix(GetParam().keys);
  EXPECT_EQ(Shown(appendix), GetParam().shown);
  EXPECT_EQ(appendix.HasAccounts(), !GetParam().shown.empty());
}

const ListingCase kListingCases[] = {
    {"ZeroBalancesAreNotListed", [](Blk000Test&) {}, {kReceivables}, {}},
    {"OneRowHasNoHeadingSumOrTotal",
     [](Blk000Test& t) {
       static_cast<Blk000Listing&>(t).Add(1510, "Kundfordringar", "1000", "900");
     },
     {kReceivables},
     {"1510|Kundfordringar|1 000,00|900,00"}},
    {"TwoAccountsOfOneRowGetAnUnlabelledSum",
     [](Blk000Test& t) {
       static_cast<Blk000Listing&>(t).Add(1930, "Bank", "500", "400");
       static_cast<Blk000Listing&>(t).Add(1940, "Plusgiro", "250", "100");
     },
     {kBank},
     {"1930|Bank|500,00|400,00", "", "1940|Plusgiro|250,00|100,00", "", "750,00|500,00"}},
    {"TwoRowsGetHeadingsAndTheTotal",
     [](Blk000Test& t) {
       // With two statement rows each gets a heading. The receivables have one account and so no
       // sum of their own; the bank has two and gets 500 + 250 = 750. The total covers both: 1 000
       // + 750 = 1 750 this year and 900 + 400 + 100 = 1 400 last year.
       static_cast<Blk000Listing&>(t).Add(1510, "Kundfordringar", "1000", "900");
       static_cast<Blk000Listing&>(t).Add(1930, "Bank", "500", "400");
       static_cast<Blk000Listing&>(t).Add(1940, "Plusgiro", "250", "100");
     },
     {kReceivables, kBank},
     {"Kundfordringar", "1510|Kundfordringar|1 000,00|900,00", "", "Kassa och bank", "1930|Bank|500,00|400,00", "",
      "1940|Plusgiro|250,00|100,00", "", "750,00|500,00", "", "Summa:|1 750,00|1 400,00"}},
    {"ALiabilityIsShownWithTurnedSign",
     [](Blk000Test& t) { static_cast<Blk000Listing&>(t).Add(2441, "Leverantörer", "-800", "-700"); },
     {kSuppliers},
     {"2441|Leverantörer|800,00|700,00"}},
    {"AReserveAtZeroIsNeverListed",
     [](Blk000Test& t) { static_cast<Blk000Listing&>(t).Add(2120, "Periodiseringsfond", "0", "0"); },
     {kReserves},
     {}},
};

// Names each case by its own name instead of an index. GoogleTest accepts only unique names of
// letters, digits and underscores here, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, Blk000Listing, ::testing::ValuesIn(kListingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Blk000Test, AnAccountAtZeroIsListedWhenASubAppendixBelowUsesIt) {
  AddAccount(1510, "Kundfordringar", "0", "0");
  AddAccount(2120, "Periodiseringsfond", "0", "0");
  CBlk000& appendix = MakeAppendix({kReceivables, kReserves});
  CBlkData& child = Create(kEgenBilagaType);
  child.SetParent(kMainAppendixType, appendix.GetIndex());
  GetKontoHanterare().LinkFieldToAccount(kEgenBilagaType, child.GetFormUid(), kFieldAccount, 1510);
  GetKontoHanterare().LinkFieldToAccount(kEgenBilagaType, child.GetFormUid(), kFieldAccount + 1, 2120);
  // The first refresh, inside MakeAppendix, ran before the child was linked to the accounts. This
  // one lets the links count, and 1510 appears although both its balances are zero.
  RefreshAppendixReferences(-1);
  // 2120 lies in 2110-2140: never listed at zero, whatever uses it.
  EXPECT_EQ(Shown(appendix), (std::vector<std::string>{"1510|Kundfordringar|0,00|0,00"}));
}

TEST_F(Blk000Test, ACreditMappedAccountStandsUnderBothRowsWithCrossReferences) {
  CKonto& bank = AddAccount(1930, "Bank", "-500", "300");
  // Sends the account to the suppliers' row when its balance is a credit. The balance of -500 does
  // so for this year, while last year's 300 is a debit and stays with the bank.
  bank.creditBaseAccount = 2440;
  Root(kBrRootText);
  CBlk000& assets = Appendix(Node(kMainAppendixType, 1, "Bank", {kBank}));
  CBlk000& debts = Appendix(Node(kMainAppendixType, 1, "Skulder", {kSuppliers}));
  RefreshAppendixReferences(-1);
  // Relinking numbers the appendices, and the refresh after it writes those numbers into the cross
  // references. Without that second refresh the rows would still hold the texts made before the
  // numbering.
  RelinkBilagor(false);
  RefreshAppendixReferences(-1);
  // This year's credit balance belongs to the liabilities, last year's debit balance to the bank.
  EXPECT_EQ(Shown(assets), (std::vector<std::string>{"1930|Bank|Se bilaga 2|300,00"}));
  EXPECT_EQ(Shown(debts), (std::vector<std::string>{"1930|Bank|500,00|Se bilaga 1"}));
  // A year shown as a reference adds nothing to the total here: the 500 is counted in the other
  // appendix, so it is not summed twice.
  EXPECT_EQ(assets.GetBalanceTotal().GetRaw(), 0);
  // Without a number the other appendix is named only.
  debts.SetAppendixNumber("");
  RefreshAppendixReferences(-1);
  EXPECT_EQ(Shown(assets), (std::vector<std::string>{"1930|Bank|Se annan bil.|300,00"}));
}

TEST_F(Blk000Test, TheDifferenceLineAppearsOnlyWhenAmountsDoNotAddUp) {
  AddAccount(1510, "Kund A", "1000", "0");
  AddAccount(1520, "Kund B", "300", "0");
  AddAccount(1530, "Kund C", "300", "0");
  // In the stored text a line break parts a line's text from its amount and a tab parts one line
  // from the next. Here 600 + 400 meets the balance of 1 000, so no difference is shown. The note
  // on 1520 has no amount and asks for none either, while 1530 lacks 300 - 100 = 200.
  GetKontoHanterare().SetAccountText("Faktura 1\n600,00\tFaktura 2\n400,00", 1510);
  GetKontoHanterare().SetAccountText("Notering\n", 1520);
  GetKontoHanterare().SetAccountText("Faktura\n100,00", 1530);
  CBlk000& appendix = MakeAppendix({kReceivables});
  EXPECT_EQ(Shown(appendix),
            (std::vector<std::string>{"1510|Kund A|1 000,00|0,00", "Faktura 1|600,00", "Faktura 2|400,00", "",
                                      "1520|Kund B|300,00|0,00", "Notering", "", "1530|Kund C|300,00|0,00",
                                      "Faktura|100,00", "", "Diff|200,00", "1 600,00|0,00"}));
}

TEST_F(Blk000Test, LinesTypedGoToTheTextMapAndStayOneLinePerRecord) {
  AddAccount(1510, "Kundfordringar", "1000", "0");
  CBlk000& appendix = MakeAppendix({kReceivables});
  const int input = LineRow(appendix, 1510, 0);
  // Row 0 is the account itself, so its first input line is row 1.
  ASSERT_EQ(input, 1);
  // The tab becomes one blank and the carriage return and line feed one each, which is why two
  // blanks stand before "februari" below. The typed 1200,5 is stored in the display format, and
  // the difference is 1 000,00 - 1 200,50 = -200,50.
  ASSERT_TRUE(Type(appendix, kBlk000Text + input, "Hyra\tjanuari\r\nfebruari"));
  ASSERT_TRUE(Type(appendix, kBlk000Amount + input, "1200,5"));
  // A pasted tab or line break would split the stored record: it is kept as a blank.
  EXPECT_EQ(Stored(1510), CString("Hyra januari  februari\n1 200,50"));
  EXPECT_EQ(Shown(appendix), (std::vector<std::string>{"1510|Kundfordringar|1 000,00|0,00",
                                                       "Hyra januari  februari|1 200,50", "", "Diff|-200,50"}));
  // Emptying the line removes it from the store.
  ASSERT_TRUE(Type(appendix, kBlk000Text + input, ""));
  // Both halves must be emptied before the stored text is expected to be empty.
  ASSERT_TRUE(Type(appendix, kBlk000Amount + input, ""));
  EXPECT_EQ(Stored(1510), CString());
}

TEST_F(Blk000Test, ARefusedAmountLeavesTheAccountsLinesAsTheyWere) {
  AddAccount(1510, "Kundfordringar", "1000", "0");
  CBlk000& appendix = MakeAppendix({kReceivables});
  const int input = LineRow(appendix, 1510, 0);
  ASSERT_TRUE(Type(appendix, kBlk000Text + input, "Hyra"));
  ASSERT_TRUE(Type(appendix, kBlk000Amount + input, "1200"));
  EXPECT_FALSE(Type(appendix, kBlk000Amount + input, "12a"));
  EXPECT_EQ(Read(appendix, kBlk000Amount + input), "1 200,00");
  EXPECT_EQ(Stored(1510), CString("Hyra\n1 200,00"));
}

TEST_F(Blk000Test, AnInsertedBlankLineIsStoredOnceAndDeletedAgain) {
  AddAccount(1510, "Kundfordringar", "1000", "0");
  GetKontoHanterare().SetAccountText("Hyra\n1 000,00", 1510);
  CBlk000& appendix = MakeAppendix({kReceivables});
  // The blank line goes in above the row the command came from, so "Hyra" moves down to row 2. It
  // is stored with a single blank as its text and no amount, followed by the tab that starts the
  // next record.
  ASSERT_TRUE(appendix.OnInsertRowCommand(kBlk000Text + 1));
  EXPECT_EQ(Stored(1510), CString(" \n\tHyra\n1 000,00"));
  EXPECT_EQ(Shown(appendix), (std::vector<std::string>{"1510|Kundfordringar|1 000,00|0,00", " ", "Hyra|1 000,00"}));
  // Row 1 is now the blank line, and the command works from the amount column as well as from the
  // text column.
  ASSERT_TRUE(appendix.OnDeleteRowCommand(kBlk000Amount + 1));
  EXPECT_EQ(Stored(1510), CString("Hyra\n1 000,00"));
  // The account row itself is no line: nothing goes.
  EXPECT_FALSE(appendix.OnDeleteRowCommand(kBlk000Balance));
  ASSERT_TRUE(appendix.OnDeleteRowCommand(kBlk000Text + 0));
  EXPECT_EQ(Stored(1510), CString("Hyra\n1 000,00"));
}

TEST_F(Blk000Test, FinishedStatusRunsBothWays) {
  AddAccount(1510, "Kund A", "1000", "0");
  AddAccount(1520, "Kund B", "300", "0");
  CBlk000& appendix = MakeAppendix({kReceivables});
  appendix.GetStatus().SetFinished();
  EXPECT_TRUE(GetKontoHanterare().IsAccountMarkedDone(1510));
  EXPECT_TRUE(GetKontoHanterare().IsAccountMarkedDone(1520));
  EXPECT_EQ(Read(appendix, kBlk000Status), "Klar");

  appendix.GetStatus().Clear();
  // Sets the accounts back by hand so that the second half starts with nothing finished, whatever
  // clearing the appendix does to them.
  for (int32_t account : {1510, 1520}) GetKontoHanterare().FindAccount(account)->status = kKontoStatusNone;
  GetKontoHanterare().MarkAccountFinished(1510);
  // Marking an account does not by itself carry the status over in this test; this call does. The
  // appendix becomes finished only once both its accounts are, so after 1510 alone it stays open.
  GetKontoHanterare().UpdateClosingAppendixStatus(1510);
  EXPECT_FALSE(appendix.GetStatus().IsFinished());
  GetKontoHanterare().MarkAccountFinished(1520);
  GetKontoHanterare().UpdateClosingAppendixStatus(1520);
  EXPECT_TRUE(appendix.GetStatus().IsFinished());
  EXPECT_EQ(Read(appendix, kBlk000Status), "Klar");
}

TEST_F(Blk000Test, MoreThanAHundredRowsContinueOnANewPage) {
  for (int32_t account = 1500; account < 1560; ++account) AddAccount(account, "Kund", "10", "0");
  CBlk000& appendix = MakeAppendix({kReceivables});
  ASSERT_EQ(appendix.GetPageCount(), 2);
  // Each account takes two rows, itself and its input line, so the first hundred rows hold 1500 to
  // 1549 and the second page opens with 1550.
  EXPECT_EQ(Read(appendix, kPageIdStep + kBlk000Account), "1550");
  // 60 accounts with their input lines and the row sum: the free line fields of the second page are disabled.
  const int firstFree = 121 - kBlk000RowsPerPage;
  EXPECT_EQ(appendix.FindField(kPageIdStep + kBlk000Text + firstFree)->state, CIDOTabEntry::kDisabled);
  EXPECT_EQ(appendix.FindField(kPageIdStep + kBlk000Amount + 99)->state, CIDOTabEntry::kDisabled);
  EXPECT_EQ(appendix.FindField(kPageIdStep + kBlk000Text + 1)->state, CIDOTabEntry::kNormal);
  EXPECT_EQ(Read(appendix, kPageIdStep + kBlk000Balance + firstFree - 1), "600,00");
}

TEST_F(Blk000Test, AnOpenAppendixThatGrowsShowsItsNewPageAndEachKeepsItsOwnPageCount) {
  AddAccount(1510, "Kund", "10", "0");
  AddAccount(1930, "Bank", "10", "0");
  CBlk000& receivables = MakeAppendix({kReceivables});
  CBlk000& bank = Appendix(Node(kMainAppendixType, 1, "Bank", {kBank}));
  RefreshAppendixReferences(-1);
  // Both windows open: each loads its form's screen layout, as the form window does.
  for (CBlk000* appendix : {&receivables, &bank})
    ASSERT_GT(appendix->GetLayout()->Load(appendix->GetPageList(0), nullptr, 100, nullptr, nullptr, appendix, 0), 0);
  // Each open appendix needs a layout of its own; with a shared one, the page added to the
  // receivables would show up in the bank's window too.
  EXPECT_NE(receivables.GetLayout(), bank.GetLayout());
  EXPECT_EQ(receivables.GetLayout()->GetItem(kPageIdStep + kBlk000Account), nullptr);

  // The range includes 1510, which is there already. It must still be listed once, or the second
  // page would not start with 1550.
  for (int32_t account = 1500; account < 1560; ++account) AddAccount(account, "Kund", "10", "0");
  RefreshAppendixReferences(-1);
  ASSERT_EQ(receivables.GetPageCount(), 2);
  // Growing must extend the layout already loaded without taking another reference, so that the
  // single Release at the end brings the count to 0.
  EXPECT_EQ(receivables.GetLayout()->GetReferenceCount(), 1);
  EXPECT_EQ(receivables.GetLayout()->GetPageCount(), 2);
  EXPECT_EQ(bank.GetLayout()->GetPageCount(), 1);
  // Row 101 stands on the second page, below the first page's last row.
  const BlkItem* row101 = receivables.GetLayout()->GetItem(kPageIdStep + kBlk000Account);
  ASSERT_NE(row101, nullptr);
  EXPECT_GT(row101->y1, receivables.GetLayout()->GetItem(kBlk000Account + kBlk000RowsPerPage - 1)->y2);
  EXPECT_EQ(Read(receivables, kPageIdStep + kBlk000Account), "1550");
  // The tab order of the line fields runs on over both pages.
  std::vector<int> ids(4000);
  const int second = kPageIdStep + kBlk000Text + 1;
  // Fills ids with the fields in tab order and returns the position of the last argument's field
  // among them. A position above 0 with the same id there shows that the second page's fields are
  // part of the run.
  const int at = receivables.GetTabOrder(ids.data(), int(ids.size()), kBlk000Text,
                                         kBlk000Amount + kBlk000RowsPerPage - 1, second);
  ASSERT_GT(at, 0);
  EXPECT_EQ(ids[size_t(at)], second);
  EXPECT_EQ(ids[0], kBlk000Text);
  for (CBlk000* appendix : {&receivables, &bank}) EXPECT_EQ(appendix->GetLayout()->Release(), 0);
}

TEST_F(Blk000Test, OnTheScreenItsRowsReadAtFullSizeOnAFramedPage) {
  AddAccount(1510, "Kundfordringar", "123456.50", "100000");
  AddAccount(1520, "Växelfordringar", "2500", "0");
  GetKontoHanterare().SetAccountText("Faktura 18\n1 200,00", 1510);
  CBlk000& appendix = MakeAppendix({kReceivables});
  const CFormPagePicture page(appendix, 1, "closing_appendix_screen_100.png");
  ASSERT_TRUE(page.Written());
  // The account's own row stands directly above its first line.
  const int accountRow = LineRow(appendix, 1510, 0) - 1;
  const RECT account = page.FieldRect(kBlk000Account + accountRow);
  const RECT name = page.FieldRect(kBlk000Text + accountRow);
  const RECT line = page.FieldRect(kBlk000Text + accountRow + 1);
  const RECT next = page.FieldRect(kBlk000Text + accountRow + 2);
  // A row is as high as a field of the other forms, and its texts are drawn in their size.
  EXPECT_GE(next.top - line.top, 20);
  EXPECT_GE(line.bottom - line.top, 16);
  EXPECT_GT(page.DarkPixels(name), 60) << "Kundfordringar";
  EXPECT_GT(page.DarkPixels(account), 25) << "1510";
  // The account numbers are the appendix's, not typed: no yellow behind them; the lines to type are yellow.
  for (int x = account.left + 2; x < account.right - 2; ++x)
    EXPECT_NE(page.Pixel(x, account.bottom - 3), kYellowField) << x;
  EXPECT_EQ(page.Pixel(line.right - 3, line.bottom - 3), kYellowField);
  // The page has a frame: a dark line left of every field and above the head.
  const RECT company = page.FieldRect(kFieldCompany);
  int frameLeft = -1;
  // Walks left from the company field until it meets a black pixel, and stays at -1 if there is
  // none. The loop below then samples that column every 97 pixels from head to footer to see that
  // the frame is unbroken.
  for (int x = company.left - 1; x >= 0 && frameLeft < 0; --x)
    if (page.Pixel(x, line.top + 5) == 0) frameLeft = x;
  EXPECT_GE(frameLeft, 0);
  for (int y = company.top; y < page.FieldRect(kFieldPreparedBy).bottom; y += 97)
    EXPECT_EQ(page.Pixel(frameLeft, y), 0u) << y;
  // The footer follows the hundredth row.
  EXPECT_GT(page.FieldRect(kFieldPreparedBy).top, page.FieldRect(kBlk000Text + 99).bottom);
}

TEST_F(Blk000Test, ProposalsTakeTheirSideFromTheSignRule) {
  AddAccount(1510, "Kund", "300", "0");
  AddAccount(1520, "Kund B", "300", "0");
  AddAccount(2441, "Leverantör", "-800", "0");
  AddAccount(3010, "Försäljning", "-1000", "0");
  GetKontoHanterare().SetAccountText("Faktura\n100,00", 1510);
  GetKontoHanterare().SetAccountText("Faktura\n300,00", 1520);
  GetKontoHanterare().SetAccountText("Faktura\n500,00", 2441);
  GetKontoHanterare().SetAccountText("Faktura\n1 200,00", 3010);
  Root(kBrRootText);
  CBlk000& assets = Appendix(Node(kMainAppendixType, 1, "Kunder", {kReceivables}));
  CBlk000& debts = Appendix(Node(kMainAppendixType, 1, "Skulder", {kSuppliers}));
  CBlk000& sales = Appendix(Node(kMainAppendixType, 1, "Intäkter", {kSales}));
  RefreshAppendixReferences(-1);
  struct Expected {
    CBlk000* appendix;
    int32_t account;
    const char* amount;
    int side;
  };
  // The amount is the shown balance less the lines. 1510 gives 300 - 100 = 200, credited to bring
  // the asset down. 2441 is shown as 800, so 800 - 500 = 300 is debited. 3010 is shown as 1 000
  // against lines of 1 200: the amount keeps its minus sign, and the side turns to credit.
  for (const Expected& e : {Expected{&assets, 1510, "200,00", kSideCredit}, Expected{&debts, 2441, "300,00", kSideDebit},
                            Expected{&sales, 3010, "-200,00", kSideCredit}}) {
    std::vector<CKontoBelopp> lines;
    ASSERT_EQ(e.appendix->ProposeClosingTransactions(lines), 1) << e.account;  // 1520 adds up: no proposal
    EXPECT_EQ(int(lines[0].account), e.account);
    EXPECT_EQ(AmountText(lines[0].amount), CString(e.amount)) << e.account;
    EXPECT_EQ(lines[0].side, e.side) << e.account;
  }
}

}  // namespace
