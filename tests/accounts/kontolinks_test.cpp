// Account links and change propagation over blocks of a closing: exactly the linked blocks refreshed, the work
// status, code pairs passed unsplit, listeners that leave when their block goes (Recreate included) and accounts
// created for base accounts against the program's offline mapping service.

#include "accounts/kontolinks.h"

#include <gtest/gtest.h>

#include "accounts/kontohanterare.h"
#include "accounts/mappingregistration.h"
#include "closingdocument/bokfdata.h"
#include "forms/engine/blkdata.h"
#include "forms/engine/formcatalog.h"
#include "framework/values/numtext.h"
#include "platform/appfw/object.h"
#include "tests/accounts/mappingtestkit.h"
#include "testpaths.h"

// A block that notes what the chart told it.
class CAccountTestBlock : public CBlkData, public IAccountBlock {
  DECLARE_DYNCREATE(CAccountTestBlock)

 public:
  void OnDataChangedAt(int32_t fieldId) override { calls.push_back("field " + std::to_string(fieldId)); }
  void OnDataChanged(int32_t code) override { calls.push_back("code " + std::to_string(code)); }
  // A zero balance is noted as "0.00" and an empty one as nothing after the blank, and the tests
  // below tell the two apart.
  void OnBalanceExpression(int32_t account, CNum2 balance) override {
    calls.push_back("balance " + std::to_string(account) + " " + balance.GetText(kStylePlain, '.', 0).str());
  }
  std::vector<std::string> calls;
};
IMPLEMENT_DYNCREATE(CAccountTestBlock, CBlkData)

namespace {

constexpr int kType = 7;

class AccountLinksTest : public MappingTest {
 protected:
  void SetUp() override {
    // AddForm makes the type 7 blocks from this class, which the static_cast in AddBlock relies
    // on; TearDown takes the registration back.
    SetFormClass(kType, RUNTIME_CLASS(CAccountTestBlock));
    // The chart is shared beyond this object, so accounts and links left by earlier tests are
    // cleared before as well as after.
    chart.DeleteAllAccounts();
    chart.GetDependencies().RemoveAll();
  }
  void TearDown() override {
    chart.GetDependencies().RemoveAll();
    chart.DeleteAllAccounts();
    SetFormClass(kType, nullptr);
  }
  CAccountTestBlock& AddBlock() {
    return *static_cast<CAccountTestBlock*>(closing.GetForm(kType, closing.AddForm(kType, false, true)));
  }

  CBokfData closing;
  CKontoHanterare& chart = GetKontoHanterare();
};

// Five links remain from seven calls, because a second link of the same field moves it and a
// repeated code link is not added again. Changing 6990 must then reach one block by its account
// link and another by its field code, and no others.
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
  // 7653 is the first half of 76537754; as the pair is matched whole, this link must not be hit by
  // the change.
  chart.LinkBlockToFieldCode(kType, other.GetFormUid(), 7653);
  chart.LinkFieldToAccount(kType, other.GetFormUid(), 9, 1930);
  chart.LinkFieldToAccount(kType, 999, 9, 6990);  // a block that is gone
  EXPECT_EQ(chart.GetDependencies().GetLinks().size(), 5u);

  chart.OnAccountChanged(6990);
  EXPECT_EQ(shows.calls, std::vector<std::string>{"field 7"});
  EXPECT_EQ(sums.calls, std::vector<std::string>{"code 76537754"}) << "once, with the pair unsplit";
  EXPECT_TRUE(other.calls.empty());
  // A finished account goes back to changed, and a second change leaves it there; 1910 below, with
  // no status yet, keeps none.
  EXPECT_EQ(account.status, kKontoStatusChanged);
  chart.OnAccountChanged(6990);
  EXPECT_EQ(account.status, kKontoStatusChanged);
  chart.FindOrAddAccount(1910);
  chart.OnAccountChanged(1910);
  EXPECT_EQ(chart.FindAccount(1910)->status, kKontoStatusNone);

  chart.LinkFieldToAccount(kType, other.GetFormUid(), 9, 0);
  EXPECT_EQ(chart.GetDependencies().GetLinks().size(), 4u) << "its account link goes, its code link stays";
  // With -1 in place of a field id the block's code link goes too, which leaves the links of
  // shows, of other's code and of block 999.
  chart.UnlinkBlockFields(kType, sums.GetFormUid(), -1);
  EXPECT_EQ(chart.GetDependencies().GetLinks().size(), 3u);
}

// A listener hears of an account whether it is linked or not, and even of one the chart lacks.
// Blocks must leave the list when they are deleted or recreated, as a later change would otherwise
// call into a dead object.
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
  // Recreate replaces the block, so second is a dangling reference from here on; only fresh may be
  // used.
  auto* fresh = static_cast<CAccountTestBlock*>(second.Recreate());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(chart.GetListenerCount(), 1);
  chart.OnAccountChanged(1930);  // would reach the deleted blocks under the sanitizer
  EXPECT_EQ(fresh->calls, std::vector<std::string>{"balance 1930 0.00"}) << "the new block took its place";
  closing.RemoveAllForms();
  EXPECT_EQ(chart.GetListenerCount(), 0);
}

class EnsureAccountTest : public AccountLinksTest {
 protected:
  // ASSERT cannot be used in a constructor, so a failed registration is noted and the test still
  // runs.
  EnsureAccountTest() {
    state.live.customerType = 1;  // the closing document starts without a company form
    tree.MakeFolder("Delad/Kopplingstabell");
    EXPECT_EQ(RegisterMappingService(HostPathToWindows(FJOLMAR_MAPPING_SERVICE), "C:\\Delad\\Kopplingstabell\\"), S_OK);
  }
};

// Whether an account is made depends on the closing's chart type: Bas95 refuses, while EuBas takes
// name and code from the base account and inserts the new account in number order.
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
  // With 2098 also mapped to base account 2099 there is no single account to answer with, so even
  // the refresh is refused.
  chart.FindOrAddAccount(2098)->baseAccount = 2099;
  EXPECT_FALSE(chart.EnsureAccountForBaseAccount(2099, true)) << "two accounts map to it";
  EXPECT_FALSE(chart.EnsureAccountForBaseAccount(12345, false)) << "not four digits";
  // TearDown makes no call for listeners, so the test takes its own off the shared chart.
  chart.RemoveListener(&listener);
}

}  // namespace
