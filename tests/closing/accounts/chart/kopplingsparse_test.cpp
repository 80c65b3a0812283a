// Account-list documents into the tables: field codes by company form, the pair code of two base accounts, which
// of "Id" and "BaseId" wins, and texts that hold no accounts.

#include <array>

#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingdocuments.h"
#include "framework/values/date.h"
#include "framework/values/orgno.h"
#include "tests/closing/accounts/chart/mappingtestkit.h"

namespace {

using ParseTest = MappingTest;

std::string AccountList(const std::string& accounts) {
  return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts>\r\n" + accounts +
         "</Accounts>\r\n</Accounting>\r\n";
}

const std::string kCodedAccount = AccountList(
    "<Account><Id>1510</Id><Name>Kundfordringar</Name>"
    "<SRU corporation='7251' foundation='8726' trading='7253' private='7250'/>"
    "<SRU2 corporation='1' foundation='2' trading='3' private='4'/></Account>\r\n");

struct CodeCase {
  int32_t companyType;
  int32_t code1;
  int32_t code2;
};

TEST_F(ParseTest, FieldCodesFollowTheCompanyForm) {
  const CodeCase cases[] = {{0, 0, 0}, {1, 7251, 1}, {2, 8726, 2}, {3, 7253, 3}, {4, 7250, 4}, {5, 0, 0}};
  SetStandaloneStart(false);  // type 0 stays 0: no company keyword file is asked
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.companyType);
    state.live.customerType = c.companyType;
    CKopplingsTabell table(true);
    ASSERT_TRUE(table.ParseBaseAccounts(kCodedAccount.c_str()));
    ASSERT_TRUE(table.ParseKontoplan(kCodedAccount.c_str()));
    for (const bool chartTemplate : {false, true}) {
      CKopplingsKontoInfo record;
      ASSERT_TRUE(chartTemplate ? table.GetChartTemplateAccountAt(0, &record) : table.GetBaseAccountAt(0, &record));
      EXPECT_EQ(record.number, 1510);
      EXPECT_EQ(std::string(record.name.c_str()), "Kundfordringar");
      EXPECT_EQ(record.fieldCode1, c.code1);
      EXPECT_EQ(record.fieldCode2, c.code2);
    }
  }
}

TEST_F(ParseTest, CompanyTypeZeroOfAStandaloneStartComesFromTheCompanyFile) {
  tree.Write("Data/5560360793/BOLAG.BIN", "#BOLAG \"Exempel AB\"\r\n#companytype 4\r\n");
  state.live.dataFolder = "C:\\Data\\5560360793\\";
  state.live.customerType = 0;
  for (const bool standalone : {true, false}) {
    SCOPED_TRACE(standalone);
    SetStandaloneStart(standalone);
    CKopplingsTabell table(true);
    table.ParseBaseAccounts(kCodedAccount.c_str());
    int32_t code1 = -1;
    int32_t code2 = -1;
    ASSERT_TRUE(table.GetFieldCodes(1510, code1, code2));
    EXPECT_EQ(code1, standalone ? 7250 : 0);
  }
}

TEST_F(ParseTest, TwoBaseAccountsTakeTheCorporationPairCode) {
  const std::string accounts = AccountList(
      "<Account><Id>7532</Id><SRU2 corporation='7690' trading='7653'/></Account>"
      "<Account><Id>7572</Id></Account><Account><Id>7533</Id><SRU2 corporation='7690'/></Account>");
  const struct {
    int32_t companyType;
    bool chartTemplate;
    std::array<int32_t, 3> codes2;
  } cases[] = {{1, false, {76537754, 76537754, 7690}}, {3, false, {7653, 0, 0}}, {1, true, {7690, 0, 7690}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.companyType);
    state.live.customerType = c.companyType;
    CKopplingsTabell table(true);
    c.chartTemplate ? table.ParseKontoplan(accounts.c_str()) : table.ParseBaseAccounts(accounts.c_str());
    for (int i = 0; i < 3; ++i) {
      CKopplingsKontoInfo record;
      ASSERT_TRUE(c.chartTemplate ? table.GetChartTemplateAccountAt(i, &record) : table.GetBaseAccountAt(i, &record));
      EXPECT_EQ(record.fieldCode2, c.codes2[size_t(i)]) << record.number;
    }
  }
}

TEST_F(ParseTest, IdWinsOverBaseIdInTemplatesWhileBaseAccountsTakeTheLast) {
  const std::string accounts =
      AccountList("<Account><Id>1910</Id><BaseId>1930</BaseId></Account>"
                  "<Account><baseid>1930</baseid><ID>1910</ID></Account>"
                  "<Account><NAME>Bara namn</NAME><BaseId> +1940x</BaseId></Account>");
  CKopplingsTabell table(true);
  ASSERT_TRUE(table.ParseKontoplan(accounts.c_str()));
  ASSERT_TRUE(table.ParseBaseAccounts(accounts.c_str()));
  const int32_t templateNumbers[] = {1910, 1910, 1940};
  const int32_t baseNumbers[] = {1930, 1910, 1940};
  for (int i = 0; i < 3; ++i) {
    CKopplingsKontoInfo chart;
    CKopplingsKontoInfo base;
    ASSERT_TRUE(table.GetChartTemplateAccountAt(i, &chart));
    ASSERT_TRUE(table.GetBaseAccountAt(i, &base));
    EXPECT_EQ(chart.number, templateNumbers[i]);
    EXPECT_EQ(base.number, baseNumbers[i]);
  }
}

TEST_F(ParseTest, TextsWithoutAccountsGiveEmptyTables) {
  const char* const texts[] = {"", "inte XML", "<Accounting><Konton/></Accounting>", "<Accounting><Accounts>"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    CKopplingsTabell table(true);
    table.ParseBaseAccounts(kCodedAccount.c_str());
    EXPECT_TRUE(table.ParseBaseAccounts(text));
    EXPECT_TRUE(table.ParseKontoplan(text));
    EXPECT_TRUE(table.ParseKopplaKonto(text));
    CKopplingsKontoInfo record;
    EXPECT_FALSE(table.GetBaseAccountAt(0, &record));
  }
}

TEST_F(ParseTest, ProposalsStartWithoutBaseAccountsOrName) {
  CKopplingsTabell table(true);
  ASSERT_TRUE(table.ParseKopplaKonto(AccountList("<Account><Id>3010</Id><BaseId>3001</BaseId><Name>Försäljning</Name>"
                                                 "<BaseName>x</BaseName></Account>"
                                                 "<Account><Id>2640</Id><BaseIdK>2645</BaseIdK></Account>")
                                         .c_str()));
  int32_t code1 = 5;
  int32_t code2 = 6;
  CString name;
  EXPECT_EQ(table.FindProposedMapping(3010, code1, code2, name), 3001);
  EXPECT_EQ(std::string(name.c_str()), "Försäljning");
  EXPECT_EQ(table.FindProposedMapping(2640, code1, code2, name), -1);
  EXPECT_EQ(std::string(name.c_str()), "") << "a proposal without a name has none of its own";
  int32_t debit = 0;
  int32_t credit = 0;
  EXPECT_FALSE(table.GetProposedBaseAccounts(2640, debit, credit));
  EXPECT_EQ(debit, -1);
  EXPECT_EQ(credit, 2645);
}

TEST_F(ParseTest, MappingTableDocumentCarriesASplitAccountInOneEntry) {
  CKontoplanKontoInfo rows[4];
  rows[0] = {1930, "Bank", 1930};
  rows[1] = {2640, "Ingående moms", 2641};
  rows[1].split = true;
  rows[1].creditBaseAccount = 2645;
  rows[2] = rows[1];
  rows[2].creditRow = true;
  rows[2].split = false;
  rows[3] = {3999, "", -1};
  const CMappingTableHeader header{"EUBAS", "Exempel & Co AB", "556036-0793", CPDate(2012, 12, 31)};
  const CString document = BuildMappingTableDocument(header, rows);
  EXPECT_EQ(std::string(document.c_str()),
            "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n"
            "<Accounts chartOfAccountsType='EUBAS' savedBy='Zelko Fjolmar' savedOn='2012-12-31' "
            "companyName='Exempel &amp; Co AB' organizationalNumber='556036-0793'>\r\n"
            "<Account>\r\n<Id>1930</Id>\r\n<Name>Bank</Name>\r\n<BaseId>1930</BaseId>\r\n</Account>\r\n"
            "<Account>\r\n<Id>2640</Id>\r\n<Name>Ingående moms</Name>\r\n<BaseId>2641</BaseId>\r\n"
            "<BaseIdK>2645</BaseIdK>\r\n</Account>\r\n"
            "<Account>\r\n<Id>3999</Id>\r\n<Name></Name>\r\n</Account>\r\n"
            "</Accounts>\r\n</Accounting>\r\n");

  CKopplingsTabell table(true);
  ASSERT_TRUE(table.ParseKopplaKonto(document));
  int32_t debit = 0;
  int32_t credit = 0;
  EXPECT_TRUE(table.GetProposedBaseAccounts(2640, debit, credit));
  EXPECT_EQ(debit, 2641);
  EXPECT_EQ(credit, 2645);

  CString company;
  CPOrgNo orgNo;
  CString chartType;
  EXPECT_TRUE(CKopplingsTabell::ReadMappingFileHeader(document, company, orgNo, chartType));
  EXPECT_EQ(std::string(company.c_str()), "Exempel & Co AB");
  EXPECT_EQ(std::string(orgNo.GetText().c_str()), "556036-0793");
  EXPECT_EQ(std::string(chartType.c_str()), "EUBAS");
}

TEST_F(ParseTest, HeaderAndSaveInfoNeedTheirValues) {
  CString company = "förut";
  CPOrgNo orgNo;
  CString chartType;
  EXPECT_FALSE(CKopplingsTabell::ReadMappingFileHeader("<Accounting><Accounts/></Accounting>", company, orgNo, chartType));
  EXPECT_EQ(std::string(company.c_str()), "förut") << "a missing attribute leaves its output";

  tree.Write("Delad/utan.IKT", "<Accounting><Accounts savedOn='2012-05-01'/></Accounting>");
  tree.Write("Delad/med.IKT", "<Accounting><Accounts savedBy='Annat program' savedOn='2012-05-01'/></Accounting>");
  const struct {
    const char* path;
    bool known;
  } cases[] = {{"C:\\Delad\\utan.IKT", false}, {"C:\\Delad\\med.IKT", true}, {"C:\\Delad\\saknas.IKT", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    CString savedBy;
    CPDate savedOn;
    EXPECT_EQ(CKopplingsTabell::ReadMappingFileSaveInfo(c.path, savedBy, savedOn), c.known);
    if (c.known) {
      EXPECT_EQ(savedOn, CPDate(2012, 5, 1));
    }
  }
}

}  // namespace
