// Look-ups over the tables: the first match in table order, outputs left alone when nothing is found, and the
// name of an account through the template, the closing's proposal and the base chart.

#include <array>

#include "closing/accounts/chart/kopplingstabell.h"
#include "tests/closing/accounts/chart/mappingtestkit.h"

namespace {

class LookupTest : public MappingTest {
 protected:
  LookupTest() {
    table.ParseBaseAccounts(
        "<Accounting><Accounts>"
        "<Account><Id>3001</Id><Name>Försäljning 25 %</Name><SRU corporation='7410'/><SRU2 corporation='6021'/></Account>"
        "<Account><Id>3001</Id><Name>Dubblett</Name><SRU corporation='1'/></Account>"
        "<Account><Id>1930</Id><Name>Företagskonto</Name><SRU corporation='7281'/></Account>"
        "</Accounts></Accounting>");
    table.ParseKontoplan("<Accounting><Accounts><Account><Id>3010</Id><BaseId>3001</BaseId><Name>Försäljning</Name>"
                         "</Account></Accounts></Accounting>");
    table.ParseKopplaKonto("<Accounting><Accounts>"
                           "<Account><Id>3010</Id><BaseId>3001</BaseId><Name>Förslag</Name></Account>"
                           "<Account><Id>2640</Id><BaseId>2641</BaseId><BaseIdK>2645</BaseIdK></Account>"
                           "<Account><Id>3010</Id><BaseId>9</BaseId></Account>"
                           "<Account><Id>4000</Id><BaseId>4010</BaseId><Name>Inköp</Name></Account>"
                           "</Accounts></Accounting>");
  }

  CKopplingsTabell table{true};
};

TEST_F(LookupTest, BaseAccountsAndTheirCodes) {
  CKopplingsKontoInfo record;
  EXPECT_FALSE(table.FindBaseAccount(3001, nullptr));
  ASSERT_TRUE(table.FindBaseAccount(3001, &record));
  EXPECT_EQ(std::string(record.name.c_str()), "Försäljning 25 %") << "the first of two equal numbers";
  record.name = "orörd";
  EXPECT_FALSE(table.FindBaseAccount(2099, &record));
  EXPECT_EQ(std::string(record.name.c_str()), "orörd");

  int32_t code1 = -5;
  int32_t code2 = -5;
  EXPECT_TRUE(table.GetFieldCodes(3001, code1, code2));
  EXPECT_EQ(code1, 7410);
  EXPECT_EQ(code2, 6021);
  EXPECT_FALSE(table.GetFieldCodes(2099, code1, code2));
  EXPECT_EQ(code1, 7410);

  EXPECT_TRUE(table.GetBaseAccountAt(2, &record));
  EXPECT_EQ(record.number, 1930);
  EXPECT_FALSE(table.GetBaseAccountAt(3, &record)) << "an index equal to the count";
  EXPECT_FALSE(table.GetBaseAccountAt(0, nullptr));
  EXPECT_TRUE(table.GetChartTemplateAccountAt(0, &record));
  EXPECT_FALSE(table.GetChartTemplateAccountAt(1, &record));
}

struct ProposalCase {
  int32_t account;
  int32_t mapped;         // FindProposedMapping
  int32_t code1;          // its codes: -5 where they stay untouched
  const char* name;       // its name: "orörd" where it stays untouched
  bool both;              // GetProposedBaseAccounts
  int32_t debit;
  int32_t credit;
};

TEST_F(LookupTest, ProposalsOfAnAccount) {
  const ProposalCase cases[] = {
      {3010, 3001, 7410, "Förslag", false, -1, -1},  // no credit base account: the short forms give -1
      {2640, 2641, -5, "", true, 2641, 2645},        // a base account missing from the base chart leaves the codes
      {4000, 4010, -5, "Inköp", false, -1, -1},
      {5000, -1, -5, "orörd", false, -1, -1},
  };
  for (const ProposalCase& c : cases) {
    SCOPED_TRACE(c.account);
    int32_t code1 = -5;
    int32_t code2 = -5;
    CString name = "orörd";
    EXPECT_EQ(table.FindProposedMapping(c.account, code1, code2, name), c.mapped);
    EXPECT_EQ(code1, c.code1);
    EXPECT_EQ(std::string(name.c_str()), c.name);
    int32_t debit = -7;
    int32_t credit = -7;
    EXPECT_EQ(table.GetProposedBaseAccounts(c.account, debit, credit), c.both);
    EXPECT_EQ(table.GetProposedDebitBaseAccount(c.account), c.debit);
    EXPECT_EQ(table.GetProposedCreditBaseAccount(c.account), c.credit);
  }
  int32_t debit = -7;
  int32_t credit = -7;
  table.GetProposedBaseAccounts(3010, debit, credit);
  EXPECT_EQ(debit, 3001) << "the outputs are set also when one of them is missing";
  EXPECT_EQ(credit, -1);
}

class BaseAccountNameTest : public LookupTest {
 protected:
  CScriptedMappingService service;
};

TEST_F(BaseAccountNameTest, TemplateFirstThenTheClosingsProposalThenTheBaseChart) {
  CTestClosing closing(kChartTypeEuBas);
  EXPECT_EQ(std::string(table.GetBaseAccountName(3010).c_str()), "Försäljning");
  EXPECT_TRUE(service.Commands().empty()) << "a template account needs no request";

  service.Script(ServiceReply("KopplaKonton", "OK",
                              "<Accounting><Accounts><Account><Id>1931</Id><BaseId>1930</BaseId></Account>"
                              "</Accounts></Accounting>"));
  EXPECT_EQ(std::string(table.GetBaseAccountName(1930).c_str()), "Företagskonto");
  EXPECT_EQ(service.Commands().size(), 1u) << "the closing's client is asked for the number";
  EXPECT_EQ(std::string(table.GetBaseAccountName(1931).c_str()), "") << "only a BAS95 chart takes the proposal";

  closing.SetChartType(kChartTypeBas95);
  EXPECT_EQ(std::string(table.GetBaseAccountName(1931).c_str()), "Företagskonto");
  service.Script(ServiceReply("KopplaKonton", "OK", "<Accounting><Accounts/></Accounting>"));
  EXPECT_EQ(std::string(table.GetBaseAccountName(1930).c_str()), "")
      << "without a proposal, even a base account has no name";
  EXPECT_EQ(closing.GetMappingTable().GetProposedDebitBaseAccount(1930), -1);
}

}  // namespace
