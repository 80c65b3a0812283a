// The annual report to an RTF file: the page heading's company name (a blank for none, the fixed text for one of
// sixteen lines), the completion message only from the menu, the failures without a report, and the deletion that
// keeps the report while a window stays open or the promised copy failed. The shipped template's report printed
// to RTF, read back as a word processor reads it, and to PDF through the preview's job, its pages kept as pictures,
// its statement documents by every variant; a closing's own alternative text in either regime.

#include "platform/base/drives.h"
#include "windows/exchange/commands/arrtf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/closingattachments.h"
#include "closing/document/file/bokfdata.h"
#include "closing/document/folders/closingopen.h"
#include "closing/report/model/closingreport.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/print/repvisitorprint.h"
#include "closing/settings/startstate.h"
#include "closing/settings/styrelsekontakt.h"
#include "closing/statements/brrrmallnodeinfo.h"
#include "framework/print/printdatartf.h"
#include "framework/print/printhandler.h"
#include "platform/appfw/winapp.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/pdftools.h"
#include "tests/support/reporttexts.h"
#include "tests/support/rtftools.h"
#include "tests/support/statementfixtures.h"
#include "windows/pages/pageservices.h"

namespace {

// A report of two documents, each a heading with one line of text; the second starts a page, where the RTF file
// takes its page heading.
constexpr char kArRtfTwoDocuments[] =
    "\\FORMATVERSION \"2026.1\" \\DATAFIL \"1\" \"Exempel AB\"\r\n"
    "\\RUB1 \"Förvaltningsberättelse\" \"Förvaltningsberättelse\" \\DOCID \"S0260\" \\ALT* \"Eget\" "
    "\\BRÖDTEXT Styrelsen avger årsredovisning.\\TEXTSLUT\r\n"
    "\\RUB1 \"Noter\" \\FF \\DOCID \"S1000\" \\ALT* \"Egna noter\" \\BRÖDTEXT Vår not\\TEXTSLUT\r\n";

class ArRtfTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    PrepareProgramStart();
    closing.loadedState = 1;
    GetCurrentCompanyData().companyName = "Fjällbo Åkeri AB";
    GetCurrentCompanyData().dataFolder = "C:\\Data\\5566778899\\2011.2\\";
    tree.MakeFolder("Data/5566778899/2011.2/BIN");
    tree.MakeFolder("Ut");
    tree.Write("Data/5566778899/2011.2/BIN/ArDok.bin", kArRtfTwoDocuments);
    ASSERT_TRUE(WithClosingReport({}).load());
    ASSERT_NE(GetClosingReportCtrl(), nullptr);
    ASSERT_NE(GetClosingReportCtrl()->GetDoc(), nullptr);
  }
  void TearDown() override {
    SetClosingOpenHooks({});
    CloseClosingReportCtrl();
    AppTest::TearDown();
  }
  std::string Header(const char* below) { return rtftools::HeaderText(rtftools::ReadFile(tree.Host(below))); }

  CBokfData closing;
  CBoxScript boxes;
};

TEST_F(ArRtfTest, ThePageHeadingCarriesTheNameForReports) {
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {
      {"Fjällbo Åkeri AB  ", "Fjällbo Åkeri AB"},
      {"", " "},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16",
       "Företagsnamnet innehåller för många rader"},
  };
  for (const Case& c : cases) {
    GetCurrentCompanyData().companyName = c.name;
    CString error;
    ASSERT_TRUE(ExportArToRtf("C:\\Ut\\ar.rtf", error, false)) << error.c_str();
    EXPECT_TRUE(error.IsEmpty());
    const std::string header = Header("Ut/ar.rtf");
    EXPECT_NE(header.find(c.shown), std::string::npos) << c.shown << " in " << header;
  }
  EXPECT_TRUE(boxes.Asked().empty()) << "without the completion flag nothing is said";
  EXPECT_NE(rtftools::PlainText(rtftools::ReadFile(tree.Host("Ut/ar.rtf"))).find("Förvaltningsberättelse"),
            std::string::npos);
}

TEST_F(ArRtfTest, TheMenusExportSaysItIsDoneAndFailuresAreToldOnce) {
  boxes.Answer(1);
  CString error;
  EXPECT_TRUE(ExportArToRtf("C:\\Ut\\ar.rtf", error, true));
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{"Export av årsredovisningshandlingar är klar."});
  // Automation hears of a folder that is not there in the error text alone.
  EXPECT_FALSE(ExportArToRtf("C:\\Saknas\\ar.rtf", error, true, true));
  EXPECT_EQ(std::string(error), "Kan ej skapa '" + std::string(PathAsUserKnowsIt("C:\\Saknas\\ar.rtf")) + "'.");
  EXPECT_EQ(boxes.Asked().size(), 1u);
  CloseClosingReportCtrl();
  EXPECT_FALSE(ExportArToRtf("C:\\Ut\\ar2.rtf", error, true));
  EXPECT_EQ(std::string(error), "Årsredovisningshandlingarna har inte skapats i detta företag ännu.");
  EXPECT_EQ(boxes.Asked().size(), 1u) << "a closing without a report is not said";
  EXPECT_FALSE(tree.Exists("Ut/ar2.rtf"));
}

TEST_F(ArRtfTest, TheDeletionKeepsTheReportWhenAWindowStaysOrTheCopyFailed) {
  CClosingOpenHooks hooks;
  bool windowsClose = false;
  hooks.closeWindows = [&windowsClose] { return windowsClose; };
  SetClosingOpenHooks(hooks);
  EXPECT_FALSE(DeleteAnnualReport(""));
  EXPECT_NE(GetClosingReportCtrl()->GetDoc(), nullptr) << "a window stayed open";

  windowsClose = true;
  boxes.Answer(1);
  EXPECT_FALSE(DeleteAnnualReport("C:\\Saknas\\kopia.rtf"));
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{"Kan ej skapa '" + std::string(PathAsUserKnowsIt("C:\\Saknas\\kopia.rtf")) + "'."});
  EXPECT_NE(GetClosingReportCtrl()->GetDoc(), nullptr) << "the promised copy failed";

  EXPECT_TRUE(DeleteAnnualReport("C:\\Ut\\kopia.rtf"));
  EXPECT_TRUE(tree.Exists("Ut/kopia.rtf"));
  EXPECT_EQ(GetClosingReportCtrl()->GetDoc(), nullptr);
  EXPECT_TRUE(closing.IsModified());
  EXPECT_EQ(boxes.Asked().size(), 1u) << "the copy is not reported";
}

// A field that no source knows stays in the file as written, and the menu's export names it afterwards; the
// automation's export says nothing.
TEST_F(ArRtfTest, AFieldNoSourceKnowsIsNamedAfterTheExport) {
  CReportAlt* alt = GetClosingReportCtrl()->GetDoc()->GetRub(0)->GetActiveAlt();
  ASSERT_TRUE(alt && alt->IsText(0));
  alt->IsText(0)->text = "Säte: #Okänt säte#, bolag #Företagsnamn#, åter #Okänt säte#.";
  boxes.Answer(1);
  CString error;
  ASSERT_TRUE(ExportArToRtf("C:\\Ut\\ar.rtf", error, false));
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0],
            "Följande fält i årsredovisningen kunde inte fyllas i och står kvar som de är skrivna:\n#Okänt säte#");
  EXPECT_NE(rtftools::PlainText(rtftools::ReadFile(tree.Host("Ut/ar.rtf"))).find("#Okänt säte#"), std::string::npos);
  ASSERT_TRUE(ExportArToRtf("C:\\Ut\\ar2.rtf", error, false, true));
  EXPECT_EQ(boxes.Asked().size(), 1u) << "automation is not asked";
}

// The export is said before it goes when the closing check finds anything; "Nej" and the way to the check keep it.
TEST_F(ArRtfTest, TheClosingChecksFindingsAreToldBeforeTheExport) {
  const struct {
    int errors, warnings;
    int answer;  // 0: nothing asked
    bool goesOn;
  } cases[] = {{0, 0, 0, true}, {2, 1, 1, true}, {2, 1, 2, false}, {0, 3, 3, false}};
  for (const auto& c : cases) {
    CPageServices services;
    services.countClosingCheckFindings = [&c](int& errors, int& warnings) {
      errors = c.errors;
      warnings = c.warnings;
      return true;
    };
    const CPageServices previous = SetPageServices(services);
    const size_t askedBefore = boxes.Asked().size();
    if (c.answer) boxes.Answer(c.answer);
    EXPECT_EQ(ConfirmExportDespiteClosingCheck(), c.goesOn) << c.errors << "/" << c.warnings << " answer " << c.answer;
    const std::vector<std::string> asked =
        c.answer ? std::vector<std::string>{std::string("Fjolmarskontrollen innehåller ") + std::to_string(c.errors) +
                                            " fel och " + std::to_string(c.warnings) +
                                            (c.warnings == 1 ? " varning" : " varningar") +
                                            ".\r\n\r\nVill du ändå exportera?"}
                 : std::vector<std::string>{};
    EXPECT_EQ(std::vector<std::string>(boxes.Asked().begin() + askedBefore, boxes.Asked().end()), asked);
    SetPageServices(previous);
  }
}

// The shipped template's report in full: every standard document joined, the report's own name fields set, and the
// real print document installed for the export.
void ChooseAllDocuments(CRepDiffRub& node) {
  node.chosen = 1;
  for (auto& child : node.children) ChooseAllDocuments(*child);
}

class ArReportFixtureTest : public ArRtfTest {
 protected:
  void SetUp() override {
    ArRtfTest::SetUp();
    GetClosingReportCtrl()->NewDataDoc();
    CRepDiffDoc& diff = GetClosingReportCtrl()->CompareDocs();
    for (int i = 0; i < diff.GetNodeCount(); ++i) ChooseAllDocuments(*diff.GetNode(i));
    diff.Apply();
    CReportDoc& doc = *GetClosingReportCtrl()->GetDoc();
    ASSERT_GT(doc.GetRubCount(), 5);
    // The company's name, number and year are the closing's own fields of the report.
    GetCurrentCompanyData().orgNumber.SetText("556677-8899", false);
    closing.fiscalYearStart = CPDate(2011, 1, 1);
    closing.fiscalYearEnd = CPDate(2011, 12, 31);
    closing.periodEnd = CPDate(2011, 12, 31);
    closing.prevFiscalYearStart = CPDate(2010, 1, 1);
    closing.prevFiscalYearEnd = CPDate(2010, 12, 31);
    closing.prevPeriodEnd = CPDate(2010, 12, 31);
    AddBoard();
    AddStatements();
  }
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    ArRtfTest::TearDown();
  }

  // The board and the auditor whom the signatures name.
  void AddBoard() {
    const struct {
      const char* first;
      const char* last;
      int role;
      bool managingDirector;
    } people[] = {{"Anna", "Ek", kBoardRoleChairman, false},
                  {"Bo", "Al", kBoardRoleMember, true},
                  {"Cia", "Lind", kBoardRoleAuthorisedAuditor, false}};
    for (const auto& person : people) {
      auto contact = std::make_unique<CStyrelseKontakt>();
      contact->firstName = person.first;
      contact->lastName = person.last;
      contact->boardRole = person.role;
      contact->SetRole(kRoleManagingDirector, person.managingDirector);
      GetCurrentCompanyData().board.Add(std::move(contact));
    }
  }

  // The closing's balance sheet and income statement over a chart with both years' balances, as the statement
  // pages of the report print them (headings with their totals, the sums under rules, the two year columns).
  void AddStatements() {
    const struct {
      int number, balance, previous;
    } accounts[] = {{1220, 85000, 60000},     {1510, 140000, 120000},   {1930, 230000, 160000},
                    {2081, -50000, -50000},   {2091, -200000, -150000}, {2099, -110000, -60000},
                    {2440, -95000, -80000},   {3010, -900000, -780000}, {4010, 420000, 380000},
                    {5010, 120000, 110000},   {7010, 250000, 230000},   {8999, 110000, 60000}};
    for (const auto& a : accounts) {
      CKonto* account = GetKontoHanterare().FindOrAddAccount(a.number);
      account->baseAccount = a.number;
      account->bookedBalance = CNum2(CNum(a.balance));
      account->previousYearBalance = CNum2(CNum(a.previous));
    }
    GetKontoHanterare().SortAccounts();
    FillStatementRows(closing.brTree, {{kTemplateRowTopHeading, 0, 10, "TILLGÅNGAR"},
                                       {kTemplateRowHeading, 1, 11, "Anläggningstillgångar"},
                                       {kTemplateRowHeading, 2, 12, "Inventarier"},
                                       {kTemplateRowAccount, 3, 13, "1220 Inventarier"},
                                       {kTemplateRowHeading, 1, 14, "Omsättningstillgångar"},
                                       {kTemplateRowHeading, 2, 15, "Kundfordringar"},
                                       {kTemplateRowAccount, 3, 16, "1510 Kundfordringar"},
                                       {kTemplateRowHeading, 2, 17, "Kassa och bank"},
                                       {kTemplateRowAccount, 3, 18, "1930 Företagskonto"},
                                       {kTemplateRowSum, 1, 19, "SUMMA TILLGÅNGAR"},
                                       {kTemplateRowTopHeading, 0, 20, "EGET KAPITAL OCH SKULDER"},
                                       {kTemplateRowHeading, 1, 21, "Eget kapital"},
                                       {kTemplateRowHeading, 2, 22, "Aktiekapital"},
                                       {kTemplateRowAccount, 3, 23, "2081 Aktiekapital"},
                                       {kTemplateRowHeading, 2, 24, "Balanserat resultat"},
                                       {kTemplateRowAccount, 3, 25, "2091 Balanserad vinst"},
                                       {kTemplateRowHeading, 2, 26, "Årets resultat"},
                                       {kTemplateRowAccount, 3, 27, "2099 Årets resultat"},
                                       {kTemplateRowHeading, 1, 28, "Kortfristiga skulder"},
                                       {kTemplateRowHeading, 2, 29, "Leverantörsskulder"},
                                       {kTemplateRowAccount, 3, 30, "2440 Leverantörsskulder"},
                                       {kTemplateRowSum, 1, 31, "SUMMA EGET KAPITAL OCH SKULDER"},
                                       {kTemplateRowEnd, -1, 0, ""}});
    closing.brTree.GetRow(0)->assetSide = 1;
    FillStatementRows(closing.rrTree, {{kTemplateRowTopHeading, 0, 40, "RESULTATRÄKNING"},
                                       {kTemplateRowHeading, 1, 41, "Rörelsens intäkter"},
                                       {kTemplateRowHeading, 2, 42, "Nettoomsättning"},
                                       {kTemplateRowAccount, 3, 43, "3010 Försäljning"},
                                       {kTemplateRowHeading, 1, 44, "Rörelsens kostnader"},
                                       {kTemplateRowHeading, 2, 45, "Handelsvaror"},
                                       {kTemplateRowAccount, 3, 46, "4010 Varuinköp"},
                                       {kTemplateRowHeading, 2, 47, "Övriga externa kostnader"},
                                       {kTemplateRowAccount, 3, 48, "5010 Lokalhyra"},
                                       {kTemplateRowHeading, 2, 49, "Personalkostnader"},
                                       {kTemplateRowAccount, 3, 50, "7010 Löner"},
                                       {kTemplateRowSum, 1, 51, "Årets resultat"},
                                       {kTemplateRowEnd, -1, 0, ""}});
  }

  // The closing's statement variants, which the report prints by: balance sheet (2 abbreviated), income statement
  // (1 by function, 2 abbreviated).
  void ChooseVariants(int balanceSheet, int incomeStatement) {
    closing.balanceTemplateKind = CInt(balanceSheet);
    closing.incomeStatementKind = CInt(incomeStatement);
  }

  CWinApp app{"Fjolmar"};
};

TEST_F(ArReportFixtureTest, TheReportWrittenAsRtfReadsBackInOrder) {
  CString error;
  ASSERT_TRUE(ExportArToRtf("C:\\Ut\\ar.rtf", error, false)) << error.c_str();
  EXPECT_TRUE(boxes.Asked().empty()) << "every field is filled in: " << ::testing::PrintToString(boxes.Asked());
  const std::string rtf = rtftools::ReadFile(tree.Host("Ut/ar.rtf"));
  EXPECT_TRUE(rtftools::BracesBalance(rtf));
  const std::string text = rtftools::PlainText(rtf);
  // The Act's sub-headings print above their texts and tables, and the administration report's tables take their
  // amounts from the closing's balances: the multi-year overview for both years, the change in equity to the year's
  // end (the dividend paid, and no row for the kinds of change the year has none of), the appropriation of the
  // retained earnings and the year's result.
  std::string spaced = text;  // amounts are grouped with no-break spaces
  std::replace(spaced.begin(), spaced.end(), '\xa0', ' ');
  EXPECT_TRUE(TextsInOrder(
      spaced, {"Årsredovisning för", "Fjällbo Åkeri AB", "Räkenskapsåret", "Förvaltningsberättelse",
             "Styrelsen och verkställande direktören avger följande årsredovisning.",
             "Allmänt om verksamheten", "Väsentliga händelser under räkenskapsåret", "Flerårsöversikt",
             "Nettoomsättning\t900 000\t780 000", "Resultat efter finansiella poster\t110 000\t60 000",
             "Förändringar i eget kapital", "Belopp vid årets ingång\t50 000\t210 000\t260 000",
             "Utdelning\t \t-10 000\t-10 000",
             "Årets resultat\t \t110 000\t110 000",
             "Belopp vid årets utgång\t50 000\t310 000\t360 000", "Resultatdisposition",
             "Balanserat resultat\t200 000", "Årets resultat\t110 000", "310 000",
             "i ny räkning balanseras\t310 000", "Nettoomsättning", "Årets resultat", "SUMMA TILLGÅNGAR",
             "SUMMA EGET KAPITAL OCH SKULDER", "Not 1 Redovisnings- och värderingsprinciper",
             "Not 2 Medelantalet anställda",
             "Till bolagsstämman i Fjällbo Åkeri AB"}))
      << text;
  EXPECT_EQ(FirstFieldMarker(text), "") << "every field is filled in";
  EXPECT_EQ(text.find("@f"), std::string::npos) << "the markup became RTF";
}

TEST_F(ArReportFixtureTest, TheReportPrintsToPdfPageByPage) {
  CPrintHandler job;
  job.showPrintDialog = false;
  ASSERT_TRUE(RenderReportPreview(job, GetClosingReportCtrl(), nullptr));
  CString target = "C:\\Ut\\ar.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const std::string pdf = tree.Host("Ut/ar.pdf");
  const std::vector<std::string> pages = pdftools::PageTexts(pdf);
  ASSERT_GE(pages.size(), 4u);
  // pdftotext gives UTF-8: the markers are the ASCII parts of the titles.
  EXPECT_NE(pages[0].find("rsredovisning f"), std::string::npos) << pages[0];
  // The pictures of the pages that show each kind of document, kept beside the test for a look.
  const auto keep = [&](const char* sought, const char* name) {
    for (size_t page = 0; page < pages.size(); ++page) {
      if (pages[page].find(sought) == std::string::npos) continue;
      const pdftools::Picture picture =
          pdftools::Render(pdf, int(page) + 1, name);
      EXPECT_GT(picture.width, 0) << name;
      return int(page);
    }
    ADD_FAILURE() << sought << " is on no page";
    return -1;
  };
  keep("rsredovisning f", "arprint_cover");
  keep("Belopp vid", "arprint_management");
  keep("Nettooms", "arprint_income_statement");
  keep("SUMMA TILLG", "arprint_balance_sheet");
  keep("Not 1", "arprint_notes");
  keep("ordf", "arprint_signatures");
}

// Whether the text holds a page number "n(m)": digits, "(", digits, ")".
bool ArHasPageNumber(const std::string& text) {
  const auto digitsFrom = [&](size_t at) {
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    return end;
  };
  for (size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
    if (open == 0 || !std::isdigit(static_cast<unsigned char>(text[open - 1]))) continue;
    const size_t close = digitsFrom(open + 1);
    if (close > open + 1 && close < text.size() && text[close] == ')') return true;
  }
  return false;
}

// The statement documents print the closing's statements by the variants chosen, each line with both years'
// amounts in their columns under the period headings, the sums under rules, below the running header; the
// template's tables under the statement headings (their XBRL tags) stay out. Each variant's statement pages are
// kept as pictures.
std::string ArPageLineWith(const std::string& page, const std::string& label) {
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);)
    if (line.find(label) != std::string::npos) return line;
  return "";
}

// Rows of the page's right half that hold a horizontal rule: a dark run of at least 40 pixels.
int ArRuleRowsRightHalf(const pdftools::Picture& picture) {
  int rows = 0;
  for (int y = 0; y < picture.height; ++y) {
    int run = 0, longest = 0;
    for (int x = picture.width / 2; x < picture.width; ++x) {
      const long pixel = picture.At(x, y);
      run = pixel >= 0 && ((pixel >> 16) & 255) < 100 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest >= 40) ++rows;
  }
  return rows;
}

TEST_F(ArReportFixtureTest, TheStatementsPrintByTheirVariants) {
  struct Case {
    int balanceVariant, incomeVariant;
    const char* name;
    // A label, then both years' amounts; the first label is the statement's own (net turnover also stands in the
    // administration report's multi-year overview).
    std::vector<std::vector<std::string>> incomeLines, balanceLines;
  } cases[] = {
      {0, 0, "full",
       {{"Handelsvaror", "-420 000", "-380 000"}, {"Nettooms", "900 000", "780 000"},
        {"rets resultat", "110 000", "60 000"}},
       {{"SUMMA TILLG", "455 000", "340 000"}, {"SUMMA EGET KAPITAL OCH SKULDER", "455 000", "340 000"}}},
      {0, 1, "function",
       {{"Bruttoresultat", "360 000", "290 000"}, {"Nettooms", "900 000", "780 000"}},
       {{"Kundfordringar", "140 000", "120 000"}}},
      {2, 2, "abbreviated",
       {{"Bruttovinst", "360 000", "290 000"}, {"rets resultat", "110 000", "60 000"}},
       {{"Kortfristiga fordringar", "140 000", "120 000"}, {"SUMMA TILLG", "455 000", "340 000"}}},
  };
  for (const Case& c : cases) {
    ChooseVariants(c.balanceVariant, c.incomeVariant);
    CPrintHandler job;
    job.showPrintDialog = false;
    ASSERT_TRUE(RenderReportPreview(job, GetClosingReportCtrl(), nullptr));
    CString target = "C:\\Ut\\ar.pdf";
    ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
    const std::string pdf = tree.Host("Ut/ar.pdf");
    std::vector<std::string> pages = pdftools::PageTexts(pdf);
    for (std::string& page : pages)  // the amounts' groups are parted by no-break spaces
      for (size_t at; (at = page.find("\xC2\xA0")) != std::string::npos;) page.replace(at, 2, " ");
    const auto pageWith = [&](const std::string& label) {
      for (size_t page = 0; page < pages.size(); ++page)
        if (pages[page].find(label) != std::string::npos) return int(page);
      return -1;
    };
    const int income = pageWith(c.incomeLines[0][0]), balance = pageWith(c.balanceLines[0][0]);
    ASSERT_GE(income, 0) << c.name;
    ASSERT_GE(balance, income) << c.name << ": the balance sheet follows the income statement";
    for (const auto& [page, expected] : {std::pair{income, c.incomeLines}, std::pair{balance, c.balanceLines}}) {
      // The running header: the company, the organisation number and the page number of the pages.
      EXPECT_NE(pages[size_t(page)].find("556677-8899"), std::string::npos) << c.name << ":\n" << pages[size_t(page)];
      EXPECT_TRUE(ArHasPageNumber(pages[size_t(page)])) << c.name;
      EXPECT_NE(pages[size_t(page)].find("2011-12-31"), std::string::npos) << c.name;
      EXPECT_NE(pages[size_t(page)].find("2010-12-31"), std::string::npos) << c.name << ": both years head it";
      for (const std::vector<std::string>& line : expected) {
        const std::string printed = ArPageLineWith(pages[size_t(page)], line[0]);
        const size_t current = printed.find(line[1]);
        EXPECT_NE(current, std::string::npos) << c.name << ": " << printed;
        EXPECT_NE(printed.find(line[2], current + line[1].size()), std::string::npos) << c.name << ": " << printed;
      }
    }
    EXPECT_EQ(pages[size_t(income)].find("relseint\xC3\xA4kter"), std::string::npos)
        << c.name << ": the template's statement table printed too:\n" << pages[size_t(income)];
    const std::string picture = std::string("arprint_statements_") + c.name;
    EXPECT_GE(ArRuleRowsRightHalf(pdftools::Render(pdf, income + 1, picture + "_income")), 3)
        << c.name << ": the heading block's two rules and a sum rule";
    EXPECT_GE(ArRuleRowsRightHalf(pdftools::Render(pdf, balance + 1, picture + "_balance")), 3) << c.name;
  }
}

// A closing's own alternative (ALT*) prints its own text wherever the file's alternative belongs to the closing's
// regime; in a K2 report the program writes it with K2ALT, and one without (a hand-made file) is no K2 alternative:
// the report falls back to the template's K2 text, as the journey's closing once showed.
TEST_F(ArRtfTest, AClosingsOwnAlternativeTextPrints) {
  struct Case {
    int k2;
    bool k2Mark;
    bool ownText;
  } cases[] = {{0, false, true}, {0, true, true}, {1, true, true}, {1, false, false}};
  for (const Case& c : cases) {
    CloseClosingReportCtrl();
    closing.k2 = CInt(c.k2);
    tree.Write("Data/5566778899/2011.2/BIN/ArDok.bin",
               std::string("\\FORMATVERSION \"2026.1\" \\DATAFIL \"1\" \"Exempel AB\"\r\n"
                           "\\RUB1 \"Förvaltningsberättelse\" \"Förvaltningsberättelse\" \\DOCID \"S0260\" "
                           "\\ALT* \"Eget\"") +
                   (c.k2Mark ? " \\K2ALT" : "") + " \\BRÖDTEXT Styrelsen avger årsredovisning.\\TEXTSLUT\r\n");
    ASSERT_TRUE(WithClosingReport({}).load());
    CString error;
    ASSERT_TRUE(ExportArToRtf("C:\\Ut\\ar.rtf", error, false)) << error.c_str();
    const std::string text = rtftools::PlainText(rtftools::ReadFile(tree.Host("Ut/ar.rtf")));
    EXPECT_EQ(text.find("Styrelsen avger årsredovisning.") != std::string::npos, c.ownText)
        << "K2 " << c.k2 << " K2ALT " << c.k2Mark << "\n" << text;
    EXPECT_EQ(text.find("Styrelsen avger följande årsredovisning.") != std::string::npos, !c.ownText) << text;
  }
}

}  // namespace
