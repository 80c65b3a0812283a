// The report's named fields: built-in fields before the document's, board contacts by role words, and what the
// manager refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/arfieldman.h"
#include "closing/settings/startstate.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/closing/report/model/reportfieldsbench.h"

namespace {

TEST(ReportFields, RoleWordsPickTheContactOfTheirRoleAndNumber) {
  CFieldBench fields;
  fields.AddContact("Anna", "Ek", kBoardRoleChairman);
  fields.AddContact("Bo", "Al", kBoardRoleMember, true);
  fields.AddContact("Cia", "Lind", kBoardRoleAuthorisedAuditor);
  fields.AddContact("Dan", "Berg", kBoardRoleMember);
  fields.AddContact("Eva", "Ask", kBoardRoleApprovedAuditor);
  const struct {
    const char* name;
    const char* contact;
  } cases[] = {
      {"VD", "Bo Al"},
      {"vd", "Bo Al"},
      {"VD 2", ""},
      {"Styrelseordf.", "Anna Ek"},
      {"Styrelseledamot", "Bo Al"},
      {"Styrelseledamot 1", "Bo Al"},
      {"Styrelseledamot 2", "Dan Berg"},
      {"Styrelseledamot 3", ""},
      {"Aukt. rev", "Cia Lind"},
      {"Aukt. rev 2", ""},
      {"Godk. rev 1", "Eva Ask"},
      {"Styrelsesuppleant", ""},
      {"Revisor", ""},
  };
  CArFieldMan man;
  for (const auto& c : cases) EXPECT_EQ(man.GetRoleValue(c.name), c.contact) << c.name;

  fields.AddContact("Fia", "Holm", kBoardRoleAuthorisedAuditor);
  EXPECT_EQ(man.GetRoleValue("Aukt. rev 2"), "Fia Holm");
  EXPECT_EQ(CArFieldMan::GetRoleNumber("Styrelseledamot 12"), 12);
  EXPECT_EQ(CArFieldMan::GetRoleNumber("Styrelseledamot"), 1);
}

// The signatures stand for the board as it is: each signer once with all their roles, the chair first and a
// managing director outside the board last, the auditors with their titles; nothing for a role nobody holds.
TEST(ReportFields, TheSignaturesNameEachSignerOnceWithAllRoles) {
  CArFieldMan man;
  const auto field = [&man](const char* name) {
    bool found = false;
    const CString text = man.GetFieldText(name, found);
    EXPECT_TRUE(found) << name;
    return std::string(text);
  };
  {
    CFieldBench empty;
    EXPECT_EQ(field("Styrelsens underskrifter"), "");
    EXPECT_EQ(field("Revisorspåteckning"), "");
  }
  {
    CFieldBench fields;
    fields.AddContact("Bo", "Al", kBoardRoleMember);
    fields.AddContact("Anna", "Ek", kBoardRoleChairman, true);
    fields.AddContact("Cia", "Lind", kBoardRoleAuthorisedAuditor);
    EXPECT_EQ(field("Styrelsens underskrifter"),
              "Anna Ek, ordförande och verkställande direktör\r\n\r\nBo Al, styrelseledamot");
    EXPECT_EQ(field("Revisorspåteckning"),
              "Vår revisionsberättelse har lämnats den ____________\r\n\r\nCia Lind\r\nAuktoriserad revisor");
  }
  {
    CFieldBench fields;
    fields.AddContact("Eva", "Ask", kBoardRoleNone, true);
    fields.AddContact("Dan", "Berg", kBoardRoleMember);
    fields.AddContact("Anna", "Ek", kBoardRoleChairman);
    fields.AddContact("Fia", "Holm", kBoardRoleApprovedAuditor);
    fields.AddContact("Gun", "Sund", kBoardRoleDeputy);
    EXPECT_EQ(field("Styrelsens underskrifter"),
              "Anna Ek, ordförande\r\n\r\nDan Berg, styrelseledamot\r\n\r\nEva Ask, verkställande direktör");
    EXPECT_EQ(field("Revisorernas underskrifter"), "Fia Holm\r\nGodkänd revisor");
  }
}

// The certificate of adoption is signed by the one marked to review and sign the filing where that one may sign it,
// else by the chair, else a board member, else the managing director, each with the role the taxonomy names; a
// role word that nobody holds is a known field with no text, so that its name never prints.
TEST(ReportFields, TheCertificateSignerAndRolesNobodyHolds) {
  struct Member {
    const char* first;
    int boardRole;
    bool managingDirector;
    bool reviewsAndSigns = false;
  };
  const struct {
    const char* shape;
    std::vector<Member> board;
    const char* signer;
  } cases[] = {
      {"empty", {}, ""},
      {"one member", {{"Bo", kBoardRoleMember, false}}, "Bo Al, Styrelseledamot"},
      {"member before chair", {{"Bo", kBoardRoleMember, false}, {"Anna", kBoardRoleChairman, false}},
       "Anna Al, Styrelseledamot"},
      {"managing director and a deputy", {{"Gun", kBoardRoleDeputy, false}, {"Eva", kBoardRoleNone, true}},
       "Eva Al, Verkställande direktör"},
      {"the marked deputy before the chair",
       {{"Anna", kBoardRoleChairman, false}, {"Gun", kBoardRoleDeputy, false, true}}, "Gun Al, Styrelsesuppleant"},
      {"a marked auditor may not sign it",
       {{"Cia", kBoardRoleAuthorisedAuditor, false, true}, {"Bo", kBoardRoleMember, false}}, "Bo Al, Styrelseledamot"},
      {"only an auditor", {{"Cia", kBoardRoleAuthorisedAuditor, false}}, ""},
  };
  for (const auto& c : cases) {
    CFieldBench fields;
    for (const Member& member : c.board) {
      fields.AddContact(member.first, "Al", member.boardRole, member.managingDirector);
      fields.board.GetAt(fields.board.GetCount() - 1)->SetRole(kRoleReviewsAndSigns, member.reviewsAndSigns);
    }
    CArFieldMan man;
    bool found = false;
    EXPECT_EQ(std::string(man.GetFieldText("Intygets undertecknare", found)), c.signer) << c.shape;
    EXPECT_TRUE(found) << c.shape;
    for (const char* role : {"Styrelseledamot 3", "Aukt. rev 2", "Revisorsuppleant"}) {
      found = false;
      EXPECT_EQ(std::string(man.GetFieldText(role, found)), "") << c.shape << ": " << role;
      EXPECT_TRUE(found) << c.shape << ": " << role;
    }
  }
}

TEST(ReportFields, BuiltInFieldsComeFirstAndCannotBeTakenByDocumentFields) {
  CFieldBench fields;
  fields.builtIn = {{"Räkår", "2026"}, {"", ""}, {"Adress", "Inbyggd väg 1"}};
  fields.AddContact("Anna", "Ek", kBoardRoleChairman);
  CArFieldMan man;
  man.Prepare();
  ASSERT_EQ(man.GetCompanyFieldCount(), 2);  // the skipped index is no field
  EXPECT_TRUE(man.AddDocField("adress", "Egen väg 2"));
  EXPECT_TRUE(man.AddDocField("Ort", "Lund"));
  EXPECT_FALSE(man.AddDocField("ORT", "Malmö"));
  EXPECT_FALSE(man.AddDocField("", ""));

  bool found = false;
  EXPECT_EQ(man.GetFieldText("Adress", found), "Inbyggd väg 1");
  EXPECT_TRUE(found);
  EXPECT_EQ(man.GetFieldText("ort", found), "Lund");
  EXPECT_EQ(man.GetFieldText("Styrelseordf.", found), "Anna Ek");
  EXPECT_TRUE(found);
  EXPECT_EQ(man.GetFieldText("Okänt", found), "");
  EXPECT_FALSE(found);
  // A company field the document does not list reads the company's current text; a document field of the same
  // name comes first.
  fields.company = {{"Styrelsens säte", "Umeå"}, {"Ort", "Kiruna"}};
  EXPECT_EQ(man.GetFieldText("Styrelsens säte", found), "Umeå");
  EXPECT_TRUE(found);
  EXPECT_EQ(man.GetFieldText("Ort", found), "Lund");

  // Global indexes: built-in first.
  EXPECT_EQ(man.GetFieldCount(), 4);
  EXPECT_EQ(man.GetFieldName(0), "Räkår");
  EXPECT_EQ(man.GetFieldName(3), "Ort");
  EXPECT_FALSE(man.IsDocFieldIndex(1));
  EXPECT_TRUE(man.IsDocFieldIndex(3));
  EXPECT_EQ(man.GetFieldValue(9), "");

  EXPECT_FALSE(man.SetDocFieldName(3, "RÄKÅR"));
  EXPECT_EQ(man.GetDocFieldName(1), "Ort");
  EXPECT_TRUE(man.SetDocFieldName(3, "Säte"));
  EXPECT_EQ(man.GetDocFieldName(1), "Säte");
  EXPECT_TRUE(man.SetDocFieldName(99, "Ny"));
  EXPECT_EQ(man.GetDocFieldCount(), 3);
  EXPECT_TRUE(man.SetDocFieldValueByName("ny", "värde"));
  EXPECT_FALSE(man.SetDocFieldValueByName("saknas", "x"));
  EXPECT_TRUE(man.RemoveFieldByName("räkår"));
  EXPECT_TRUE(man.RemoveFieldByName("Säte"));
  EXPECT_FALSE(man.RemoveFieldByName("Säte"));
  EXPECT_EQ(man.GetFieldCount(), 3);
}

// A document without fields gets the company fields; one with fields keeps only its own.
TEST(ReportFields, CompanyFieldsAreTheDefaultOnlyForADocumentWithoutFields) {
  CReportBench bench;
  CFieldBench fields;
  fields.company = {{"Adress", "Storgatan 1"}, {"Ort", "Lund"}};
  bench.doc = std::make_unique<CReportDoc>("DataOut");
  CArFieldMan man;
  CArFieldVisitor& visitor = man.Prepare();
  visitor.VisitCtrl(&bench);
  man.AddDefaultFields();
  EXPECT_EQ(man.GetDocFieldCount(), 2);

  bench.doc->fieldTab.SetValue("Eget", "x");
  bench.doc->fieldTab.SetValue("Ort", "Malmö");
  EXPECT_EQ(fields.company[1].second, "Malmö");  // a new key sets the closing's company field
  man.Prepare().VisitCtrl(&bench);
  man.AddDefaultFields();
  ASSERT_EQ(man.GetDocFieldCount(), 2);
  EXPECT_EQ(man.GetDocFieldName(0), "Eget");

  fields.company[1].second = "Ystad";
  bench.doc->fieldTab.RefreshFromCompany();
  EXPECT_EQ(bench.doc->fieldTab.values[1], "Ystad");
  EXPECT_EQ(bench.doc->fieldTab.values[0], "x");
}

// Without a source of its own the manager takes the open closing's report variables as its built-in fields: the
// printed report and the editor's previews fill "#Räkenskapsår#" from the closing.
TEST(ReportFields, TheOpenClosingsReportVariablesAreTheBuiltInFields) {
  CStartState start;
  CBokfData closing;
  start.live.companyName = "Exempel AB";
  closing.fiscalYearStart = CPDate(2011, 1, 1);
  closing.fiscalYearEnd = CPDate(2011, 12, 31);
  CArFieldMan man;
  man.Prepare();
  bool found = false;
  EXPECT_EQ(man.GetFieldText("Räkenskapsår", found), "2011-01-01 - 2011-12-31");
  EXPECT_TRUE(found);
  EXPECT_EQ(man.GetFieldText("Företagsnamn", found), "Exempel AB");
  EXPECT_TRUE(man.HasCompanyField("Orgnr"));
  EXPECT_TRUE(man.HasCompanyField("EnhetKr"));
}

}  // namespace
