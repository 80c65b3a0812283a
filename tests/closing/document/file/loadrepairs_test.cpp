// The repairs after reading an older closing file: the accounts' field codes taken anew from the mapping table,
// and the share count filled into the captions with the last count becoming the closing's own placeholder.

#include "closing/document/file/loadrepairs.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/document/data/closingfileversion.h"
#include "closing/forms/kit/appendixheader.h"
#include "closing/settings/nvappdata.h"
#include "tests/support/boxscript.h"
#include "tests/closing/document/file/closingbench.h"

namespace {

class LoadRepairsTest : public ClosingBench {
 protected:
  void SetUp() override {
    ClosingBench::SetUp();
    // Two base accounts with their field codes for a limited company; 2099 is no longer in the table.
    GetCurrentCompanyData().customerType = CInt(kCustomerTypeLimited);
    closing.GetMappingTable().ParseBaseAccounts(
        "<Accounting><Accounts>"
        "<Account><Id>1930</Id><Name>Bank</Name><SRU corporation=\"7281\"/><SRU2 corporation=\"7282\"/></Account>"
        "<Account><Id>2440</Id><Name>Leverantörsskulder</Name><SRU corporation=\"7365\"/></Account>"
        "</Accounts></Accounting>");
    GetKontoHanterare().DeleteAllAccounts();
  }
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    newClosingCompanyType = 0;
    ClosingBench::TearDown();
  }
  CKonto& Account(int32_t number, int32_t base, int32_t creditBase) {
    CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
    account->baseAccount = base;
    account->creditBaseAccount = creditBase;
    account->fieldCode1 = account->fieldCode2 = account->creditFieldCode1 = account->creditFieldCode2 = 1;
    return *account;
  }
  void Shares(const char* a, const char* b) {
    ASSERT_TRUE(closing.SetFieldByName("Antal A-aktier", a));
    ASSERT_TRUE(closing.SetFieldByName("Antal B-aktier", b));
  }
  static CBlkString& HeaderTitle(const CBilageNodeInfo& node) {
    return *dynamic_cast<CBlkString*>(dynamic_cast<CBlkData2*>(node.GetForm())->HeaderValue(kFieldTitle));
  }
};

TEST_F(LoadRepairsTest, AccountsTakeTheFieldCodesOfTheirBaseAccounts) {
  CKonto& both = Account(1931, 1930, 2440);
  CKonto& gone = Account(2098, 2099, 0);  // its base accounts are not in the table
  RefreshFieldCodesFromMapping();
  EXPECT_EQ(both.fieldCode1, 7281);
  EXPECT_EQ(both.fieldCode2, 7282);
  EXPECT_EQ(both.creditFieldCode1, 7365);
  EXPECT_EQ(both.creditFieldCode2, 0) << "the credit base account has no second code";
  EXPECT_EQ(gone.fieldCode1, 1) << "a base account the table lacks keeps the account's codes";
  EXPECT_EQ(gone.creditFieldCode1, 1);
}

TEST_F(LoadRepairsTest, OlderFilesRefreshTheFieldCodesByVersionAndCompanyForm) {
  const char* kPartnershipQuestion = "Fältkoderna (srukoder) för handelsbolaget behöver uppdateras";
  const struct {
    int32_t version;
    int32_t newClosingType;  // 0: an ordinary open
    int32_t companyType;
    int answer;  // 0: no question expected
    bool refreshed;
  } cases[] = {
      {96, 1, kCustomerTypeLimited, 0, true},        // a new closing from a file before 97
      {97, 1, kCustomerTypeLimited, 0, false},       // a limited company's codes stand from 97 on
      {110, 3, kCustomerTypePartnership, 0, true},   // a new closing of a partnership: without asking
      {110, 0, kCustomerTypePartnership, 1, true},   // "Ja"
      {110, 0, kCustomerTypePartnership, 2, false},  // "Nej"
      {110, 0, kCustomerTypeAssociation, 1, true},
      {110, 0, kCustomerTypeSoleTrader, 0, false},
      {119, 0, kCustomerTypePartnership, 0, false},  // today's files hold today's codes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version * 100 + c.companyType * 10 + c.answer);
    CKonto& account = Account(1931, 1930, 0);
    newClosingCompanyType = c.newClosingType;
    GetCurrentCompanyData().customerType = CInt(c.companyType);
    CBoxScript script;
    if (c.answer != 0) script.Answer(c.answer);
    RefreshFieldCodesOfOlderFile(c.version);
    EXPECT_EQ(account.fieldCode1, c.refreshed ? 7281 : 1);
    ASSERT_EQ(script.Asked().size(), c.answer != 0 ? 1u : 0u);
    if (c.answer == 0) continue;
    const std::string& asked = script.Asked()[0];
    const char* form = c.companyType == kCustomerTypePartnership ? "handelsbolaget" : "ideell förening/stiftelse";
    EXPECT_NE(asked.find(form), std::string::npos) << asked;
    if (c.companyType == kCustomerTypePartnership) {
      EXPECT_EQ(asked.rfind(kPartnershipQuestion, 0), 0u);
    }
  }
}

TEST_F(LoadRepairsTest, ReplacingAPlaceholderAnswersTheShareCountInserted) {
  Shares("1000", "");
  const struct {
    const char* text;
    const char* after;
    const char* inserted;
  } cases[] = {
      {"Aktiekapital xx aktier", "Aktiekapital 1000 aktier", "1000 aktier"},
      {"Aktiekapital", "Aktiekapital", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    CString text = c.text;
    EXPECT_EQ(std::string(ReplaceSharePlaceholders(text)), c.inserted) << c.text;
    EXPECT_EQ(std::string(text), c.after);
  }
}

TEST_F(LoadRepairsTest, TheLastShareCountFilledInBecomesTheOwnPlaceholder) {
  Shares("500", "20");
  closing.shareTexts[1].Empty();  // files before the own placeholder hold none
  CBilageNodeInfo& node = Node(kMainAppendixType, 1, "Aktiekapital xx aktier", {kBank});
  HeaderTitle(node).AssignString("Bundet eget kapital, xx aktier");
  closing.brTree.GetRow(1)->text = "Kundfordringar";
  DeriveShareText();
  EXPECT_EQ(std::string(node.text), "Aktiekapital 500 A-aktier, 20 B-aktier");
  EXPECT_EQ(std::string(HeaderTitle(node).GetString()), "Bundet eget kapital, 500 A-aktier, 20 B-aktier");
  EXPECT_EQ(std::string(closing.shareTexts[1]), "500 A-aktier, 20 B-aktier");

  // A balance-sheet row filled in later is the last; a closing without placeholders has no own one.
  Shares("3", "");
  closing.shareTexts[1].Empty();
  closing.brTree.GetRow(2)->text = "Aktiekapital (xx aktier)";
  DeriveShareText();
  EXPECT_EQ(std::string(closing.brTree.GetRow(2)->text), "Aktiekapital (3 aktier)");
  EXPECT_EQ(std::string(closing.shareTexts[1]), "3 aktier");
  closing.shareTexts[1].Empty();
  DeriveShareText();
  EXPECT_EQ(std::string(closing.shareTexts[1]), "");
}

}  // namespace
