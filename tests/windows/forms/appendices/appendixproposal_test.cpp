// "Föreslå transaktion" of the appendix list: the transaction text made of the appendix's name, the proposal that
// reaches the transaction editor from the selected appendix, and the warning while a transaction is being changed.

#include "windows/forms/appendices/appendixproposal.h"

#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/blk000rows.h"
#include "tests/windows/forms/appendices/appendixbench.h"
#include "windows/forms/appendices/bilagedlg.h"

namespace {

using namespace appendixtest;

TEST(AppendixProposalText, TheWordsOfASpecificationGoAndTheFirstLetterIsCapital) {
  struct Case {
    const char* name;
    const char* text;
  } const cases[] = {
      {"Kundfordringar specifikation", "Kundfordringar"},
      {"Specifikation kundfordringar", "Kundfordringar"},
      {"  Kundfordringar SPEC  ", "Kundfordringar"},
      {"Inventarier spec, brutet år", "Inventarier"},
      {"Inventarier spec, kalenderår", "Inventarier"},
      {"Maskiner efter anskaffningsdatum", "Maskiner"},
      {"Sammanställning över skatter", "Över skatter"},
      {"Kassa och bank avstämning", "Kassa och bank"},
      {"Bankavstämning", "Bankavstämning"},           // part of a word stays
      {"Specialverktyg spec", "Specialverktyg"},       // a part of a word before the whole one does not hide it
      {"Lager spec, kalenderår spec", "Lager"},        // the single word first, then the phrase
      {"Spec", ""},
      {"", ""},
      {"öppna poster specifikation", "Öppna poster"},  // the capital of a national letter
  };
  for (const Case& c : cases) EXPECT_EQ(ProposalDescription(c.name), CString(c.text)) << c.name;
}

class AppendixProposalTest : public AppendixBench {
 protected:
  // Kundfordringar: 12 500 in the ledger against 100 in its specification, a difference of 12 400.
  void SetUp() override {
    AppendixBench::SetUp();
    AddAccount(1510, "Kundfordringar", "12500");
    RebuildTemplateAccounts();
    GetKontoHanterare().SetAccountText("Faktura\n100,00", 1510);
    Root(kBrRootText);
    customers = &Node(kMainAppendixType, 1, "Kundfordringar specifikation", {kReceivables});
    RefreshAppendixReferences(-1);
    ASSERT_TRUE(page.Create(IDD_APPENDIX_TREE, &host));
    page.GetTree().ExpandAll();
  }
  // The editor answers with the result and keeps what it was given.
  void Editor(int result) {
    CAppendixHooks hooks;
    hooks.proposeTransaction = [this, result](const CString& description, const std::vector<CKontoBelopp>& rows) {
      descriptions.push_back(description);
      proposed = rows;
      return result;
    };
    hooks.transactionBeingChanged = [this] { return changing; };
    SetAppendixHooks(hooks);
  }
  void Propose() { page.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APPENDIX_PROPOSE_TRANSACTION, BN_CLICKED), 0); }
  CBlkData2& Form() { return *dynamic_cast<CBlkData2*>(customers->GetForm()); }

  CFjolMarBilDlg page;
  CBilageNodeInfo* customers = nullptr;
  std::vector<CString> descriptions;
  std::vector<CKontoBelopp> proposed;
  bool changing = false;
};

TEST_F(AppendixProposalTest, TheSelectedAppendixsDifferenceReachesTheEditorAndOkMarksTheAppendixChanged) {
  struct Case {
    int result;
    int modified;
  } const cases[] = {{IDCANCEL, 0}, {IDOK, 1}};
  for (const Case& c : cases) {
    Editor(c.result);
    page.GetTree().SelectNode(customers);
    Propose();
    ASSERT_EQ(descriptions.size(), 1u) << c.result;
    EXPECT_EQ(descriptions[0], CString("Kundfordringar"));
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(int(proposed[0].account), 1510);
    EXPECT_EQ(AmountText(proposed[0].amount), CString("12 400,00"));
    EXPECT_EQ(proposed[0].side, kSideCredit);
    EXPECT_EQ(Form().IsModified(), c.modified) << c.result;
    descriptions.clear();
  }
}

TEST_F(AppendixProposalTest, NothingIsProposedForARootOrWhileATransactionIsBeingChanged) {
  Editor(IDOK);
  page.GetTree().SetCurSel(0);  // the balance sheet's root has no form
  Propose();
  EXPECT_TRUE(descriptions.empty());

  changing = true;
  page.GetTree().SelectNode(customers);
  boxes.Answer(1);
  Propose();
  EXPECT_TRUE(descriptions.empty());
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_NE(boxes.Asked()[0].find("Avsluta denna transaktion och välj sedan föreslå igen."), std::string::npos);
  EXPECT_EQ(Form().IsModified(), 0);
}

}  // namespace
