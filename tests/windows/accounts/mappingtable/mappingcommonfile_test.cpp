// The mapping-table document and the common mapping-table file: the document against its golden file, the file's
// name in both kinds of start, the company a start guide hands over, the question before another program's file
// is replaced, and the proposals of a reply taken over.

#include <filesystem>

#include "closing/settings/startstate.h"
#include "platform/ui/testdriver.h"
#include "tests/support/boxscript.h"
#include "tests/windows/accounts/mappingtable/mappingtablekit.h"
#include "windows/accounts/mappingtable/kopplingsgriddata.h"

namespace {

class CommonFileTest : public MappingTableTest {
 protected:
  CommonFileTest() {
    AddAccount(1930, "Bank & kassa", 1930, 500);
    AddAccount(2640, "Ingående moms", 2641, -200, 0, 2645);
    AddAccount(3010, "Försäljning", 0);
    data.LoadRows(nullptr, -1);
  }
  CKopplingsGridData data;
};

TEST_F(CommonFileTest, TheDocumentEqualsItsGoldenFile) {
  const std::string document = data.WriteMappingDocument(CPDate(2013, 2, 14)).str();
  EXPECT_EQ(document, Golden("mapping/mappingtable_document.xml"));
}

TEST_F(CommonFileTest, TheCommonFileNamesEqualTheirGoldenFile) {
  std::string names;
  for (bool standalone : {true, false}) {
    SetStandaloneStart(standalone);
    names += data.GetCommonFileName().str() + "\r\n";
  }
  EXPECT_EQ(names, Golden("mapping/commonfile_names.txt"));
}

TEST_F(CommonFileTest, AStartGuidesCompanyStandsInForTheClosings) {
  CMappingCompany company;
  company.orgNo = "5561234567";
  company.companyName = "Nybildat AB";
  company.yearStart.Set(2012, 7, 1);
  company.yearEnd.Set(2013, 6, 30);
  data.SetOwnCompany(company);
  EXPECT_EQ(data.GetCommonFileName().str(), "Kopplingstabell_556123-4567_20120701-20130630.IKT");
  const std::string document = data.WriteMappingDocument(CPDate(2013, 2, 14)).str();
  EXPECT_NE(document.find("companyName='Nybildat AB' organizationalNumber='556123-4567'"), std::string::npos)
      << document;
  company.orgNo = "ej ett nummer";
  data.SetOwnCompany(company);
  EXPECT_EQ(data.GetCommonFileName().str(), "Kopplingstabell_ej ett nummer_20120701-20130630.IKT");
}

TEST_F(CommonFileTest, AnotherProgramsFileIsReplacedOnlyAfterYes) {
  const std::string stored = "Delad/Kopplingstabell/" + data.GetCommonFileName().str();
  const std::string others =
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts chartOfAccountsType='EUBAS' "
      "savedBy='Annat program' savedOn='2013-01-02'>\r\n</Accounts>\r\n</Accounting>\r\n";
  struct {
    int answer;  // 0: not asked
    bool ask;
    bool result;
    bool replaced;
  } cases[] = {{3, true, false, false}, {2, true, true, false}, {1, true, true, true}, {0, false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    tree.Write(stored, others);
    SetCommonTableWritten(false);
    CBoxScript script;
    if (c.answer) script.Answer(c.answer);
    EXPECT_EQ(data.SaveCommonTable(c.ask), c.result);
    EXPECT_EQ(ReadHost(stored) != others, c.replaced);
    EXPECT_EQ(WasCommonTableWritten(), c.replaced);
    if (c.answer) {
      ASSERT_EQ(script.Asked().size(), 1u);
      EXPECT_EQ(script.Asked()[0].find("Det finns redan en gemensam kopplingstabell sparad. Den tabellen är gjord i "
                                      "Annat program. Vill du skriva över den?"),
                0u);
    }
  }
  EXPECT_NE(ReadHost(stored).find("savedBy='Zelko Fjolmar'"), std::string::npos);
}

TEST_F(CommonFileTest, ProposalsReplaceTheMappingOfTheAccountsTheyName) {
  data.ApplyProposals("<Accounting><Accounts>"
                      "<Account><Id>3010</Id><BaseId>3001</BaseId><Name>Försäljning Sverige</Name></Account>"
                      "<Account><Id>1930</Id><BaseId>1510</BaseId><BaseIdK>2440</BaseIdK><Name>Bank</Name></Account>"
                      "<Account><Id>2640</Id><BaseId>-1</BaseId></Account>"
                      "</Accounts></Accounting>");
  const auto& rows = data.GetRows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].baseAccount, 1510);
  EXPECT_EQ(rows[0].fieldCode1, 7251);
  EXPECT_TRUE(rows[0].split);
  EXPECT_TRUE(rows[1].creditRow);
  EXPECT_EQ(rows[1].creditBaseAccount, 2440);
  EXPECT_EQ(rows[1].creditFieldCode1, 7365);
  EXPECT_EQ(rows[2].account, 2640) << "without a usable proposal the account stays";
  EXPECT_EQ(rows[2].baseAccount, 2641);
  EXPECT_TRUE(rows[3].creditRow);
  EXPECT_EQ(rows[4].name.str(), "Försäljning Sverige");
  EXPECT_EQ(rows[4].fieldCode2, 6021);
}

}  // namespace
