// The closing check's walks over the appendix tree: one payroll-tax appendix, main appendices on rows of their own
// (except under K2), and the own and OLE-object appendices the check leaves to the user.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/appendixtree.h"
#include "closing/checks/ccheck.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "tests/closing/checks/checkamounts.h"
#include "tests/closing/checks/checkform.h"
#include "tests/support/closingfixture.h"

namespace {

// Fixture for checks that walk the appendix tree. An appendix here is two things, a node in the
// shared tree list and a form in the closing, tied together by the form's uid.
class AppendixTreeTest : public ClosingTest {
 protected:
  void TearDown() override {
    // The nodes go first, as they refer to forms in the closing, and then the forms and the
    // accounts. The tree and the chart are shared, so what is left would turn up in the next test.
    GetBilageTreeList().DeleteAll();
    closing.RemoveAllForms();
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  // A node of the kind in the tree with a form of the type numbered and named as given, bound to the rows.
  CBilageNodeInfo& AddTreeAppendix(int type, const char* number, const char* title, int kind = 1,
                                   const std::vector<int32_t>& rows = {},
                                   const std::vector<int32_t>& accountFields = {},
                                   const std::vector<int32_t>& amountFields = {}) {
    const int index = closing.AddForm(type, false, true);
    EXPECT_GE(index, 0) << type;
    // The uid is read from the added form before that is replaced and is then given to the test
    // form. Without this the node's formUid would no longer lead to the form, and GetForm on the
    // node would not find it.
    const int uid = closing.GetForm(type, index)->GetFormUid();
    auto form = std::make_unique<CCheckTestForm>(type, index, accountFields, amountFields);
    form->SetFormUid(uid);
    form->SetAppendixNumber(number);
    form->SetAppendixTitle(title);
    closing.ReplaceForm(type, index, std::move(form));
    auto node = std::make_unique<CBilageNodeInfo>();
    node->level = 1;
    node->kind = kind;
    node->formType = type;
    node->formUid = uid;
    node->text = title;
    for (int32_t row : rows) node->AddRowKey(row);
    // The tree takes over the node and hands it back as its base type. The cast holds because the
    // node was created as a CBilageNodeInfo just above.
    return *static_cast<CBilageNodeInfo*>(GetBilageTreeList().Append(std::move(node)));
  }
  // Flattens the list, going down each chain before the next entry, so chained findings can be
  // compared as one row of strings. A finding without a reference is shown by its text.
  static std::vector<std::string> TreeReferences(const CCheckList& list) {
    std::vector<std::string> references;
    for (int i = 0; i < list.GetCount(); ++i)
      for (const CCheck* check = list.GetAt(i); check; check = check->GetNext())
        references.push_back(check->reference.IsEmpty() ? check->text.str() : check->reference.str());
    return references;
  }
  CBokfData closing;
};

}  // namespace

TEST_F(AppendixTreeTest, EveryPayrollTaxAppendixAfterTheFirstIsFound) {
  // Type 94 is the appendix that may stand alone. Types 121 and 86 are added after it to show that
  // they are not counted, whatever their titles say.
  AddTreeAppendix(94, "B1", "Löneskatt");
  AddTreeAppendix(121, "B2", "Avkastningsskatt");
  AddTreeAppendix(86, "B3", "Löneskatt gammal");
  CCheckList list;
  EXPECT_TRUE(CheckSinglePayrollTaxAppendix(&list));
  EXPECT_TRUE(list.IsEmpty()) << "yield tax and the old form are not counted";
  AddTreeAppendix(123, "B4", "Löneskatt brutet");
  AddTreeAppendix(34, "B5", "Löneskatt 021");
  // The list was empty after the first call, so both findings come from this walk. B1 is the first
  // in the tree and goes unreported, while B4 and B5 are each named.
  EXPECT_TRUE(CheckSinglePayrollTaxAppendix(&list));
  EXPECT_FALSE(CheckSinglePayrollTaxAppendix(nullptr));
  EXPECT_EQ(TreeReferences(list), (std::vector<std::string>{"B4: Normalt bör endast en bilaga av denna typ finnas.",
                                                            "B5: Normalt bör endast en bilaga av denna typ finnas."}));
  EXPECT_EQ(list.GetAt(0)->id, 16);
  EXPECT_EQ(list.GetAt(0)->chainKey, 15);
  EXPECT_EQ(list.GetAt(0)->helpTextId, 59742);
  EXPECT_EQ(std::string(list.GetAt(0)->GetHelpText().c_str()),
            "Normalt finns det endast behov av en version av denna bilaga i ett fjolmar. Kontrollera att alla "
            "bilagorna ska användas för fjolmaret.");
}

TEST_F(AppendixTreeTest, MainAppendicesOnOneRowNameTheFirst) {
  // Row 25 is shared by the three, while 24 and 30 occur once. Both findings name Kassa, the first
  // on the row; Bank and Bank 2 are not paired with each other.
  AddTreeAppendix(kMainAppendixType, "1", "Kassa", 1, {24, 25});
  AddTreeAppendix(kMainAppendixType, "2", "Bank", 1, {25});
  AddTreeAppendix(kMainAppendixType, "3", "Bank 2", 1, {30, 25});
  const std::vector<std::string> shared = {
      "\tHuvudbilagorna 'Kassa' och 'Bank' hänvisar till samma balansräkningsrad",
      "\tHuvudbilagorna 'Kassa' och 'Bank 2' hänvisar till samma balansräkningsrad"};
  // The same tree is walked twice, and the K2 setting alone turns two findings into none.
  for (const int k2 : {0, 1}) {
    SCOPED_TRACE(k2);
    closing.k2 = k2;
    CCheckList list;
    EXPECT_TRUE(CheckMainAppendicesShareRows(list));
    EXPECT_EQ(TreeReferences(list), k2 ? std::vector<std::string>{} : shared);
    if (k2) continue;
    // These findings belong to the balance sheet's rows and not to a form, hence the other class,
    // and their message is in the text with the reference empty.
    const auto* check = dynamic_cast<const CBrRrCheck*>(list.GetAt(0));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->id, 19);
    EXPECT_EQ(check->helpTextId, 0);
    EXPECT_EQ(check->extra, -1);
  }
}

TEST_F(AppendixTreeTest, OwnAndOleAppendicesAreListedUnderOne) {
  // The first node is of kind 1 and is left out of the list; the nodes of kinds 2 and 3 are the
  // ones named.
  AddTreeAppendix(28, "B1", "Skatteskuld");
  AddTreeAppendix(kOwnAppendixType, "B2", "Egen bilaga", 2);
  AddTreeAppendix(kOleAppendixType, "B3", "Kalkyl", 3);
  CCheckList list;
  EXPECT_TRUE(ListUncheckedAppendices(list));
  ASSERT_EQ(list.GetCount(), 1) << "chained under the first";
  EXPECT_EQ(TreeReferences(list), (std::vector<std::string>{"B2 Egen bilaga", "B3 Kalkyl"}));
  const auto* check = dynamic_cast<const CBilageCheck*>(list.GetAt(0));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->id, 20);
  EXPECT_EQ(check->text, "\tBilagor som ej omfattas av fjolmarskontrollen.");
  EXPECT_EQ(check->helpTextId, 61164);
  EXPECT_EQ(check->chainKey, 7);
  // The head of the chain takes the form type of the first appendix listed, the own one, and the
  // OLE appendix is chained behind it.
  EXPECT_EQ(check->formType, kOwnAppendixType);
}

TEST_F(AppendixTreeTest, EveryAppendixAddsItsOwnChecks) {
  // The balances are in öre: 600,00 on 2731 and -1000,00 on 2514.
  for (auto [number, ore] : {std::pair{2731, int64_t(60000)}, std::pair{2514, int64_t(-100000)}}) {
    CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
    account->baseAccount = number;
    account->bookedBalance = CheckOre(ore);
  }
  GetKontoHanterare().SortAccounts();
  // A form is asked for its checks through its node, and the node must be of kind 1. The fourth
  // form would differ by 300, 900 against 600, so it would show up as a second finding if the kind
  // were ignored.
  const struct {
    int type;
    const char* number;
    int32_t accountField, amountField;
    int32_t account;
    int amount;
    int kind;
  } appendices[] = {
      {28, "B1", 0, 0, 0, 0, 1},                 // no checks of its own
      {124, "B2", 1860, 3770, 2731, 700, 1},     // 700 against 600: a difference of 100
      {126, "B3", 22290, 22300, 2514, 1000, 1},  // the property summary's opposite sign agrees
      {117, "B4", 1280, 1300, 2731, 900, 2},     // not an appendix node: its form is not asked
  };
  for (const auto& a : appendices) {
    std::vector<int32_t> accounts, amounts;
    if (a.accountField) {
      accounts = {a.accountField};
      amounts = {a.amountField, a.amountField + 1};
    }
    CBilageNodeInfo& node = AddTreeAppendix(a.type, a.number, "Bilaga", a.kind, {}, accounts, amounts);
    // The first form has no fields to fill in and is there to show that a type without checks is
    // passed over.
    if (!a.accountField) continue;
    // The form is fetched through the node, the same way from tree to form that the uid makes
    // possible.
    auto* form = dynamic_cast<CCheckTestForm*>(node.GetForm());
    ASSERT_NE(form, nullptr);
    form->SetAccount(a.accountField, a.account);
    form->SetAmount(a.amountField, a.amount);
    // The second field is typed as zero, so the amount in the first is the one compared.
    form->SetAmount(a.amountField + 1, 0);
  }
  CCheckList list;
  EXPECT_TRUE(CheckAllForms(list));
  ASSERT_EQ(list.GetCount(), 1);
  const auto* check = dynamic_cast<const CBilageCheck*>(list.GetAt(0));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->id, 38);
  EXPECT_EQ(check->formType, 124);
  // The difference is printed without a sign: 700 on the form less 600,00 in the ledger.
  EXPECT_EQ(TreeReferences(list), (std::vector<std::string>{"B2 Bilaga: Differens på konto 2731: 100,00"}));
}
