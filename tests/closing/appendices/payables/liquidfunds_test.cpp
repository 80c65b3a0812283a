// The liquid funds on the bench: the ledger of the listed accounts against the rows, the proposal per account,
// the cash count and reconciliations linked below it, its row tables in the closing file, and its page.

#include "closing/appendices/computing/blk010.h"
#include "closing/appendices/computing/computingform.h"
#include "closing/appendices/computing/reconciliations.h"
#include "closing/appendices/payables/blk061.h"
#include "closing/forms/engine/recordio.h"
#include "tests/closing/appendices/payables/payablesbench.h"

namespace {

// Sets the ledger balances of the listed accounts against the counted or stated amounts in the
// form's sections, first with typed rows and then with linked child forms. A linked child takes a
// free row of its section, fills it with its appendix number and amount, and gives it back when
// deleted. Those links live in one row table per section, which the record test compares byte by
// byte at the end of the saved record and then reads in a new and an old file version.
class LiquidFundsTest : public PayablesBench {
 protected:
  void SetUp() override {
    PayablesBench::SetUp();
    // The cash count and the reconciliations belong to another room than the one PayablesBench
    // registers, so they need their own registration before CreateAs can make them.
    RegisterComputingForms();
    AddAccount(1910, "Kassa", "1000");
    AddAccount(1911, "Kassa filial", "250.50");
    AddAccount(1920, "PlusGiro", "5000");
    AddAccount(1940, "Bank", "300");
  }
  template <class Child>
  Child& LinkedChild(int type, CBlk061& parent) {
    auto& child = CreateAs<Child>(type);
    // The link may be refused when the section is full. The child is returned either way, so a
    // caller has to look at its parent.
    Link(child, parent);
    return child;
  }
  // The row tables' bytes as the record ends with them: each a count and per row type, unique id and flag.
  static std::string RowTableBytes(const std::vector<std::vector<std::pair<int, int>>>& tables) {
    CMemoryRecords bytes;
    for (const auto& rows : tables) {
      bytes.WriteInt32(int32_t(rows.size()));
      for (const auto& [type, uid] : rows) {
        bytes.WriteInt32(type);
        bytes.WriteInt32(uid);
        bytes.WriteInt32(1);
      }
    }
    return bytes.Bytes();
  }
};

// A free row is written as -1 for both type and unique id, still followed by the flag 1.
constexpr std::pair<int, int> kFree = {-1, -1};

TEST_F(LiquidFundsTest, TheListedAccountsAreSetAgainstTheRowsAndProposedOneByOne) {
  auto& form = CreateAs<CBlk061>(kBlk061Type);
  PutInTree(form, "B61");
  ASSERT_TRUE(TypeAll(form, {{10068, "1910"}, {10069, "1911"}, {10079, "1200"}, {10075, "1940"}, {11201, "100"}}));
  // Cash is 1 000 + 250,50 in the ledger less the counted 1 200, which leaves 50,50. Bank is 300
  // less 100, the amount typed on another row than the account.
  ExpectShown(form, {{1000, "1910"},
                     {1010, "1911"},
                     {kBlk061CashLedger, "1 250,50"},
                     {kBlk061CashDifference, "50,50"},
                     {kBlk061GiroLedger, "0,00"},
                     {kBlk061GiroDifference, "0,00"},
                     {1070, "1940"},
                     {kBlk061BankLedger, "300,00"},
                     {kBlk061BankDifference, "200,00"}});  // the amount of a row without an account counts
  // Each account is compared with the amount on its own row: 1910 lacks 200, while 1911 and 1940
  // have no amount and are proposed down to zero. The loose 100 changes the bank difference but no
  // proposal.
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"1910 D 200.00", "1911 K -250.50", "1940 K -300.00"}));
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{"21|B61 . Differens 200,00|0"});
  EXPECT_EQ(TotalOf(form), "0.00");
  EXPECT_FALSE(form.UsesAccountField());
  // Of these fields only 10069 tracks an account: 10070 is an empty account row and 10079 holds an
  // amount.
  for (const int id : {10069, 10070, 10079}) form.OnFieldFocus(id);
  EXPECT_EQ(services.trackedAccounts, std::vector<int32_t>{1911});
}

TEST_F(LiquidFundsTest, LinkedFormsFillTheirRowsUntilTheyGo) {
  auto& form = CreateAs<CBlk061>(kBlk061Type);
  ASSERT_TRUE(TypeAll(form, {{10068, "1910"}, {10071, "1920"}}));
  std::vector<CBlk010*> counts;
  // One more than the cash section's three rows, to reach the refused link.
  for (int n = 0; n < 4; ++n) counts.push_back(&LinkedChild<CBlk010>(kBlk010Type, form));
  EXPECT_EQ(counts[3]->GetParentForm(), nullptr) << "a fourth cash count has no row";
  EXPECT_EQ(form.ChildRows(0).CountLinks(kBlk010Type), 3);
  counts[1]->SetAppendixNumber("C2");
  ASSERT_TRUE(Type(*counts[1], kBlk010Count, "2"));  // two 1 000 notes
  // The second child fills the second row. Ledger 1 000 less 2 000 counted gives -1 000, and the
  // appendix field is closed while the link stands.
  ExpectShown(form, {{11001, "C2 "}, {10080, "2 000,00"}, {kBlk061CashDifference, "-1 000,00"}});
  EXPECT_FALSE(FieldEnabled(form, 11001));
  auto& giro = LinkedChild<CBlk013410>(kBlk048Type, form);
  giro.SetAppendixNumber("C3");
  ASSERT_TRUE(Type(giro, kReconStatement, "4500"));
  ExpectShown(form, {{11003, "C3 "}, {10086, "4 500,00"}, {kBlk061GiroDifference, "500,00"}});
  EXPECT_FALSE(FieldEnabled(form, 11003));
  // Deleting the child must clear both texts, reopen the field and free the row in the table, so
  // the whole 5 000 is unexplained again.
  Delete(giro);
  ExpectShown(form, {{11003, ""}, {10086, ""}, {kBlk061GiroDifference, "5 000,00"}});
  EXPECT_TRUE(FieldEnabled(form, 11003));
  EXPECT_EQ(form.ChildRows(1).CountLinks(kBlk048Type), 0);
}

TEST_F(LiquidFundsTest, TheRowTablesFollowTheRecordFromVersion17) {
  auto& form = CreateAs<CBlk061>(kBlk061Type);
  auto& count = LinkedChild<CBlk010>(kBlk010Type, form);
  auto& giro = LinkedChild<CBlk013410>(kBlk048Type, form);
  const std::string record = SaveRecord(form);
  // Four tables of 3, 2, 2 and 3 rows make 4 counts and 10 x 3 row values, 34 integers in all.
  const std::string tables = RowTableBytes({{{kBlk010Type, count.GetFormUid()}, kFree, kFree},
                                            {{kBlk048Type, giro.GetFormUid()}, kFree},
                                            {kFree, kFree},
                                            {kFree, kFree, kFree}});
  ASSERT_GE(record.size(), tables.size());
  EXPECT_EQ(record.substr(record.size() - tables.size()), tables);
  int loaded = 0;
  // The cast is to a reference, so a record read as another class throws instead of giving null.
  auto& read = dynamic_cast<CBlk061&>(LoadRecord(kBlk061Type, record, kNewestFileVersion, loaded));
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(read.ChildRows(0).Find(kBlk010Type, count.GetFormUid(), false), 0);
  EXPECT_EQ(read.ChildRows(1).Find(kBlk048Type, giro.GetFormUid(), false), 0);
  auto& old = dynamic_cast<CBlk061&>(LoadRecord(kBlk061Type, RecordOfVersion(record, 16), 16, loaded));
  EXPECT_EQ(loaded, 1);
  // A version 16 record brings no row tables, so each section must keep the size from its
  // constructor with every row free.
  const int constructed[] = {3, 2, 2, 3};
  for (int section = 0; section < kBlk061Sections; ++section) {
    EXPECT_EQ(old.ChildRows(section).GetCount(), constructed[section]);
    EXPECT_EQ(old.ChildRows(section).FirstFreeRow(), 0) << "section " << section;
  }
}

TEST_F(LiquidFundsTest, ItsPageShowsTheSectionsPrintsAndItsValuesComeBack) {
  auto& form = CreateAs<CBlk061>(kBlk061Type);
  ASSERT_TRUE(TypeAll(form, {{10068, "1910"}, {10071, "1920"}, {10075, "1940"}, {12000, "Huvudkassan"},
                             {10079, "1000"}, {11050, "Nordbanken"}, {11100, "1234-5"}, {11200, "300"},
                             {10083, "Räknad 31/12"}, {10107, "V 1201"}}));
  const CFormPagePicture page(form, 1, "blk061_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : std::initializer_list<int>{10068, 1000, 12000, 10079, kBlk061CashLedger, kBlk061CashDifference, 10083, 11050, 11100,
                       11200, kBlk061BankLedger, 10107})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 10) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk061_page1.pdf"));
  ReopenClosing();
  CBlkData* read = First(kBlk061Type);
  // Stops the test on a missing or wrong form before read is dereferenced below.
  ASSERT_NE(dynamic_cast<CBlk061*>(read), nullptr);
  ExpectShown(*read, {{10071, "1920"}, {1030, "1920"}, {12000, "Huvudkassan"}, {11100, "1234-5"},
                      {kBlk061GiroLedger, "5 000,00"}, {10107, "V 1201"}});
}

}  // namespace
