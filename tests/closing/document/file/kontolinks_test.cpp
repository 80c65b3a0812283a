// Account links and change propagation over blocks of a closing: exactly the linked blocks refreshed, the work
// status, code pairs passed unsplit, listeners that leave when their block goes (Recreate included) and accounts
// created for base accounts against the program's offline mapping service.

#include "closing/accounts/chart/kontolinks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "closing/accounts/chart/dependentblocks.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/mappingregistration.h"
#include "closing/accounts/chart/reportaccountcheck.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/formcatalog.h"
#include "framework/values/numtext.h"
#include "platform/appfw/object.h"
#include "testpaths.h"
#include "tests/closing/accounts/chart/mappingtestkit.h"

// A block that notes what the chart told it.
class CAccountTestBlock : public CBlkData, public IAccountBlock {
  DECLARE_DYNCREATE(CAccountTestBlock)

 public:
  void OnDataChangedAt(int32_t fieldId) override { calls.push_back("field " + std::to_string(fieldId)); }
  void OnDataChanged(int32_t code) override { calls.push_back("code " + std::to_string(code)); }
  void OnBalanceExpression(int32_t account, CNum2 balance) override {
    calls.push_back("balance " + std::to_string(account) + " " + balance.GetText(kStylePlain, '.', 0).str());
  }
  CString GetAppendixNumberText() override { return number; }
  CString GetStatusText() override { return status; }
  bool ListsAccountOnRow(int32_t /*account*/) override { return listsAccount; }
  std::vector<std::string> calls;
  CString number;
  CString status;
  bool listsAccount = true;
};
IMPLEMENT_DYNCREATE(CAccountTestBlock, CBlkData)

namespace {

constexpr int kType = 7;

class AccountLinksTest : public MappingTest {
 protected:
  void SetUp() override {
    SetFormClass(kType, RUNTIME_CLASS(CAccountTestBlock));
    chart.DeleteAllAccounts();
    chart.GetDependencies().RemoveAll();
  }
  void TearDown() override {
    chart.GetDependencies().RemoveAll();
    chart.DeleteAllAccounts();
    SetFormClass(kType, nullptr);
    SetFormClass(kClosingAppendixFormType, nullptr);
  }
  CAccountTestBlock& AddBlock(int type = kType) {
    return *static_cast<CAccountTestBlock*>(closing.GetForm(type, closing.AddForm(type, false, true)));
  }
  // A block of the type with its number, title and status, its field 7 showing the account.
  CAccountTestBlock& AddShowing(int type, const char* number, const char* title, const char* status, int32_t account) {
    CAccountTestBlock& block = AddBlock(type);
    block.number = number;
    block.status = status;
    closing.SetFormTitle(type, block.GetIndex(), title);
    chart.LinkFieldToAccount(type, block.GetFormUid(), 7, account);
    return block;
  }

  CBokfData closing;
  CKontoHanterare& chart = GetKontoHanterare();
};

TEST_F(AccountLinksTest, AChangeRefreshesExactlyTheLinkedBlocks) {
  CAccountTestBlock& shows = AddBlock();
  CAccountTestBlock& sums = AddBlock();
  CAccountTestBlock& other = AddBlock();
  CKonto& account = *chart.FindOrAddAccount(6990);
  account.fieldCode2 = 76537754;
  account.status = kKontoStatusFinished;
  account.bookedBalance = CNum2(CNum(25));
  chart.LinkFieldToAccount(kType, shows.GetFormUid(), 7, 1930);
  chart.LinkFieldToAccount(kType, shows.GetFormUid(), 7, 6990);  // moves the link
  chart.LinkBlockToFieldCode(kType, sums.GetFormUid(), 76537754);
  chart.LinkBlockToFieldCode(kType, sums.GetFormUid(), 76537754);
  chart.LinkBlockToFieldCode(kType, other.GetFormUid(), 7653);
  chart.LinkFieldToAccount(kType, other.GetFormUid(), 9, 1930);
  chart.LinkFieldToAccount(kType, 999, 9, 6990);  // a block that is gone
  EXPECT_EQ(chart.GetDependencies().GetLinks().size(), 5u);

  chart.OnAccountChanged(6990);
  EXPECT_EQ(shows.calls, std::vector<std::string>{"field 7"});
  EXPECT_EQ(sums.calls, std::vector<std::string>{"code 76537754"}) << "once, with the pair unsplit";
  EXPECT_TRUE(other.calls.empty());
  EXPECT_EQ(account.status, kKontoStatusChanged);
  chart.OnAccountChanged(6990);
  EXPECT_EQ(account.status, kKontoStatusChanged);
  chart.FindOrAddAccount(1910);
  chart.OnAccountChanged(1910);
  EXPECT_EQ(chart.FindAccount(1910)->status, kKontoStatusNone);

  chart.LinkFieldToAccount(kType, other.GetFormUid(), 9, 0);
  EXPECT_EQ(chart.GetDependencies().GetLinks().size(), 4u) << "its account link goes, its code link stays";
  chart.UnlinkBlockFields(kType, sums.GetFormUid(), -1);
  EXPECT_EQ(chart.GetDependencies().GetLinks().size(), 3u);
}

TEST_F(AccountLinksTest, ListenersHearEveryChangeOnceAndLeaveWithTheirBlock) {
  CAccountTestBlock& first = AddBlock();
  CAccountTestBlock& second = AddBlock();
  chart.AddListener(&first);
  chart.AddListener(&first);
  chart.AddListener(&second);
  EXPECT_EQ(chart.GetListenerCount(), 2) << "listed once however often it registers";
  chart.OnAccountChanged(4000);  // not in the chart: a balance of 0
  EXPECT_EQ(first.calls, std::vector<std::string>{"balance 4000 0.00"});
  chart.RemoveListener(&first);
  EXPECT_EQ(chart.GetListenerCount(), 1) << "one removal takes it off";

  chart.AddListener(&first);
  ASSERT_EQ(closing.DeleteForm(kType, first.GetIndex()), 1);
  EXPECT_EQ(chart.GetListenerCount(), 1) << "a deleted block leaves the listeners";
  auto* fresh = static_cast<CAccountTestBlock*>(second.Recreate());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(chart.GetListenerCount(), 1);
  chart.OnAccountChanged(1930);  // would reach the deleted blocks under the sanitizer
  EXPECT_EQ(fresh->calls, std::vector<std::string>{"balance 1930 0.00"}) << "the new block took its place";
  closing.RemoveAllForms();
  EXPECT_EQ(chart.GetListenerCount(), 0);
}

// As a font four dialog units wide a character would measure.
bool KontolinksNarrower(const CString& text, int dialogUnits) { return text.GetLength() * 4 < dialogUnits; }

std::vector<std::string> KontolinksTexts(const std::vector<CDependentBlockLine>& lines) {
  std::vector<std::string> texts;
  for (const CDependentBlockLine& line : lines) texts.push_back(line.text.str());
  return texts;
}

TEST_F(AccountLinksTest, TheTraceListShowsEachBlockOfTheAccountOnceWithNumberTitleAndStatus) {
  SetFormClass(kClosingAppendixFormType, RUNTIME_CLASS(CAccountTestBlock));
  CAccountTestBlock& bank = AddShowing(kType, "3", "Bankspecifikation", "Klar", 1930);
  chart.LinkFieldToAccount(kType, bank.GetFormUid(), 8, 1930);  // a second field of the same block
  AddShowing(kType, "", "Utan nummer", "", 1930);
  AddShowing(kClosingAppendixFormType, "1", "Huvudbilaga", "Ändrad", 1930).listsAccount = false;
  AddShowing(kClosingAppendixFormType, "2", "Balansräkning", "", 1930);
  AddShowing(kType, "12. Fordringar och skulder", "Långt nummer", "", 1930);
  AddShowing(kType, "4", "Kassa", "", 1910);
  chart.LinkFieldToAccount(kType, 999, 9, 1930);  // a block that is gone

  const struct {
    bool check;
    std::vector<std::string> lines;
  } cases[] = {
      {false,
       {"3\tBankspecifikation\tKlar", " -\tUtan nummer", "1\tHuvudbilaga\tÄndrad", "2\tBalansräkning",
        "12. Fordringar och skulder Långt nummer"}},
      // Checked: no block without an appendix number, no closing appendix without a row of the account.
      {true, {"3\tBankspecifikation\tKlar", "2\tBalansräkning", "12. Fordringar och skulder Långt nummer"}},
  };
  for (const auto& c : cases) {
    const std::vector<CDependentBlockLine> lines =
        CollectDependentBlockLines(chart.GetDependencies(), &closing, 1930, c.check, KontolinksNarrower);
    EXPECT_EQ(KontolinksTexts(lines), c.lines) << c.check;
    ASSERT_FALSE(lines.empty());
    int32_t type = 0, uid = 0;
    ASSERT_TRUE(ParseDependentBlockKey(DependentBlockKey(lines[0]), type, uid));
    EXPECT_EQ(closing.FindFormByUid(type, uid), &bank) << "the line's key names its block";
  }
  // A title past the status stop is followed by a blank, as the number past its stop is.
  bank.status = "Klar";
  closing.SetFormTitle(kType, bank.GetIndex(), "Specifikation av bankkonton i svensk och utländsk valuta");
  EXPECT_EQ(CollectDependentBlockLines(chart.GetDependencies(), &closing, 1930, true, KontolinksNarrower)[0].text.str(),
            "3\tSpecifikation av bankkonton i svensk och utländsk valuta Klar");
  EXPECT_TRUE(CollectDependentBlockLines(chart.GetDependencies(), nullptr, 1930, false, KontolinksNarrower).empty());
}

TEST(DependentBlockKeyTest, OnlyAKeyOfTwoNumbersNamesABlock) {
  const struct {
    const char* key;
    bool names;
  } cases[] = {{"1:17", true}, {"-1:0", true}, {"", false}, {"1", false}, {"1:17x", false}, {"a:b", false}};
  for (const auto& c : cases) {
    int32_t type = 0, uid = 0;
    EXPECT_EQ(ParseDependentBlockKey(c.key, type, uid), c.names) << c.key;
  }
}

// A heading of a report with what the check reads and what it sets.
struct CKontolinksHeading : IReportHeading {
  CKontolinksHeading(const char* id, bool finished, std::vector<int32_t> uses,
                     std::vector<CKontolinksHeading*> subs = {})
      : docId(id), finished(finished), uses(std::move(uses)), subs(std::move(subs)) {}
  CString GetDocId() const override { return docId; }
  bool IsFinished() const override { return finished; }
  void SetChanged() override { changed = true; }
  bool ActiveAltUsesAnyAccount(const std::vector<int32_t>& accounts) override {
    ++asked;
    for (const int32_t account : accounts)
      if (std::find(uses.begin(), uses.end(), account) != uses.end()) return true;
    return false;
  }
  int GetSubHeadingCount() const override { return int(subs.size()); }
  IReportHeading* GetSubHeading(int index) override { return subs[size_t(index)]; }

  CString docId;
  bool finished;
  std::vector<int32_t> uses;
  std::vector<CKontolinksHeading*> subs;
  bool changed = false;
  mutable int asked = 0;
};

struct CKontolinksReport : IReportDocument {
  bool IsLoaded() const override { return loaded; }
  int GetHeadingCount() const override { return int(headings.size()); }
  IReportHeading* GetHeading(int index) override { return headings[size_t(index)]; }
  bool loaded = true;
  std::vector<CKontolinksHeading*> headings;
};

TEST_F(AccountLinksTest, AChangedAccountMarksTheFinishedHeadingsThatUseIt) {
  // Under a finished heading that uses 1930: a finished sub-heading that uses it too, never reached.
  CKontolinksHeading hidden("sub", true, {1930});
  CKontolinksHeading bank("bank", true, {1930, 1940}, {&hidden});
  CKontolinksHeading noId("", true, {1930});           // no document id: never marked
  CKontolinksHeading open("open", false, {1930});      // not finished: nothing to withdraw
  CKontolinksHeading other("other", true, {2440});     // another account
  CKontolinksHeading deep("deep", true, {1930});       // reached through headings that stay as they are
  CKontolinksHeading parent("parent", false, {}, {&noId, &open, &deep});
  CKontolinksReport report;
  report.headings = {&bank, &parent, &other};
  IReportDocument* previous = SetClosingReport(&report);

  chart.MarkReportForAccounts({1910, 1930});
  const struct {
    const CKontolinksHeading* heading;
    bool changed;
  } cases[] = {{&bank, true}, {&hidden, false}, {&noId, false}, {&open, false}, {&other, false}, {&deep, true}};
  for (const auto& c : cases) EXPECT_EQ(c.heading->changed, c.changed) << c.heading->docId.str();
  EXPECT_EQ(hidden.asked, 0) << "the sub-headings of a marked heading are not visited";

  // A report that is not loaded, and a closing without a report, are left alone.
  report.loaded = false;
  chart.MarkReportForAccount(2440);
  EXPECT_FALSE(other.changed);
  SetClosingReport(nullptr);
  chart.MarkReportForAccount(2440);
  report.loaded = true;
  SetClosingReport(&report);
  chart.MarkReportForAccount(2440);
  EXPECT_TRUE(other.changed);
  SetClosingReport(previous);
}

class EnsureAccountTest : public AccountLinksTest {
 protected:
  EnsureAccountTest() {
    state.live.customerType = 1;  // the closing document starts without a company form
    tree.MakeFolder("Delad/Kopplingstabell");
    EXPECT_EQ(RegisterMappingService(HostPathToWindows(FJOLMAR_MAPPING_SERVICE), "C:\\Delad\\Kopplingstabell\\"), S_OK);
  }
};

TEST_F(EnsureAccountTest, CreatesTheBaseAccountInTheNewerChartsOnly) {
  CTestClosing mapping(kChartTypeBas95);
  ASSERT_TRUE(mapping.GetMappingTable().LoadBaseAccounts());
  chart.FindOrAddAccount(2440);
  EXPECT_FALSE(chart.EnsureAccountForBaseAccount(2099, false));
  EXPECT_EQ(chart.GetAccountCount(), 1) << "chart mode 1 changes nothing";

  mapping.SetChartType(kChartTypeEuBas);
  CAccountTestBlock& listener = AddBlock();
  chart.AddListener(&listener);
  EXPECT_TRUE(chart.EnsureAccountForBaseAccount(2099, false));
  ASSERT_EQ(chart.GetAccountCount(), 2);
  EXPECT_EQ(chart.GetAccountAt(0)->number, 2099) << "sorted in";
  const CKonto& created = *chart.FindAccount(2099);
  EXPECT_EQ(created.name, "Årets resultat");
  EXPECT_EQ(created.baseAccount, 2099);
  EXPECT_EQ(created.fieldCode1, 7302);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"balance 2099 "}) << "the change is propagated, balance empty";

  chart.FindAccount(2099)->name = "Eget namn";
  EXPECT_TRUE(chart.EnsureAccountForBaseAccount(2099, false));
  EXPECT_EQ(chart.FindAccount(2099)->name, "Eget namn") << "a short name stays without refresh";
  EXPECT_TRUE(chart.EnsureAccountForBaseAccount(2099, true));
  EXPECT_EQ(chart.FindAccount(2099)->name, "Årets resultat");
  chart.FindOrAddAccount(2098)->baseAccount = 2099;
  EXPECT_FALSE(chart.EnsureAccountForBaseAccount(2099, true)) << "two accounts map to it";
  EXPECT_FALSE(chart.EnsureAccountForBaseAccount(12345, false)) << "not four digits";
  chart.RemoveListener(&listener);
}

}  // namespace
