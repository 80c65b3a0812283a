// The closing check's print through a job to a PDF file: the title and headings, each group's heading, a finding's
// type and description, and every reference of its chain with the detail beside it; on the pages of a real-shaped
// check with long names and texts, each text inside its column and none over another (its first page kept as
// "closing_check_print_page1.png" beside the test).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/ccheck.h"
#include "closing/checks/templatechecks.h"
#include "closing/document/file/bokfdata.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/closingfixture.h"
#include "tests/support/pdftools.h"
#include "windows/checks/checkdeklprint.h"

namespace {

class CheckDeklPrintTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    AddStringTable(GetProgramModule(), printtest::kJobStrings);
    tree.MakeFolder("spool");
    SetVirtualPrinterFolder(tree.Host("spool"));
    ClearPrintDialogAnswers();
  }
  void TearDown() override {
    SetVirtualPrinterFolder("");
    RemoveStringTable(GetProgramModule(), printtest::kJobStrings);
    ClosingTest::TearDown();
  }
  std::string Printed(const CCheckList& findings) {
    if (!printtest::PrintToPdfFile(std::make_unique<CCheckDeklPrint>(findings), "C:\\kontroll.pdf")) return "";
    return pdftools::Text(tree.Host("kontroll.pdf"));
  }

  CBokfData closing;
  CWinApp app_{"Fjolmar"};
  printtest::CJobAppSupport support_;
};

}  // namespace

TEST_F(CheckDeklPrintTest, HeadingsTypesDescriptionsAndEveryReferenceOfAChain) {
  CCheckList findings;
  findings.AddCheck(std::make_unique<CHeaderCheck>(kCheckWarning, "Fjolmarstransaktion"));
  findings.AddCheck(std::make_unique<CBrBalansCheck>(kCheckWarning, 34, "Fjolmarstransaktion\tObalans i transaktion",
                                                     "Vernr: 3\tDifferens: 1,00 kr", 0, 3));
  findings.AddCheck(std::make_unique<CBrBalansCheck>(kCheckError, 34, "Fjolmarstransaktion\tObalans i transaktion",
                                                     "Vernr: 4\tDifferens: 2,00 kr", 0, 3));
  const std::string text = Printed(findings);
  for (const char* piece : {"Fjolmarskontroll", "Referens", "Text", "Fjolmarstransaktion", "Typ: Varning",
                            "Obalans i transaktion", "Vernr: 3", "Differens: 1,00 kr", "Vernr: 4",
                            "Differens: 2,00 kr"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in\n" << text;
  EXPECT_EQ(text.find("Typ: Fel"), std::string::npos) << "the chained error prints as a reference of its chain";
  EXPECT_LT(text.find("Vernr: 3"), text.find("Vernr: 4"));
}

// Accounts of a real export whose long names the check names in its references, mapped to base accounts of another
// class, beside a transaction check whose references carry a detail and a description longer than a line.
TEST_F(CheckDeklPrintTest, ARealShapedCheckPrintsEachTextInsideItsColumnAndNoneOverAnother) {
  const std::pair<int, const char*> accounts[] = {
      {1219, "Ackumulerade avskrivningar på maskiner och andra tekniska anläggningar samt inventarier"},
      {1229, "Ackumulerade avskrivningar på inventarier, verktyg och installationer i hyrda lokaler"},
      {5510, "Reparation och underhåll av maskiner och andra tekniska anläggningar i produktionen"},
      {2893, "Skulder till närstående personer, kortfristig del av lån från delägare och styrelseledamöter"}};
  for (int round = 0; round < 6; ++round)
    for (const auto& [number, name] : accounts) {
      CKonto* account = GetKontoHanterare().FindOrAddAccount(number + round * 2);
      account->name = name;
      account->baseAccount = number < 3000 ? 7832 : 1219;
      account->bookedBalance = CNum2(CNum(12500 + number));
    }
  GetKontoHanterare().SortAccounts();
  CCheckList findings;
  findings.AddCheck(std::make_unique<CHeaderCheck>(kCheckError, "Kontroll av konton"));
  ASSERT_TRUE(CheckWronglyMappedAccounts(findings));
  findings.AddCheck(std::make_unique<CHeaderCheck>(kCheckWarning, "Fjolmarstransaktion"));
  const CString longDescription =
      "Fjolmarstransaktion\tObalans i transaktion: debet och kredit i fjolmarstransaktionen är inte lika stora, "
      "rätta beloppen eller lägg till en rad för differensen innan fjolmaret lämnas till revisorn eller skrivs ut";
  for (int number = 1; number <= 12; ++number)
    findings.AddCheck(std::make_unique<CBrBalansCheck>(
        kCheckWarning, 34, longDescription,
        CString("Vernr: ") + std::to_string(number).c_str() + "\t"
            "Differens: 1 234 567,89 kr mellan debet och kredit på konto 2893 Skulder till närstående personer",
        0, 3));
  ASSERT_TRUE(printtest::PrintToPdfFile(std::make_unique<CCheckDeklPrint>(findings), "C:\\kontroll.pdf"));
  GetKontoHanterare().DeleteAllAccounts();
  const std::string path = tree.Host("kontroll.pdf");
  pdftools::Render(path, 1, (std::filesystem::current_path() / "closing_check_print_page1").string());
  const std::vector<pdftools::Word> words = pdftools::Words(path);
  ASSERT_FALSE(words.empty());
  EXPECT_GE(pdftools::PageCount(path), 2) << "the check runs over pages";
  EXPECT_EQ(pdftools::OverlappingWords(words), std::vector<std::string>{});

  // The column edges as the heading shows them: "Referens" at the left margin, "Text" at the text column.
  const auto first = [&](const std::string& text) {
    const auto at = std::find_if(words.begin(), words.end(), [&](const pdftools::Word& w) { return w.text == text; });
    return at == words.end() ? pdftools::Word{} : *at;
  };
  const double margin = first("Referens").left, textColumn = first("Text").left;
  ASSERT_GT(textColumn, margin);
  const double pageRight = pdftools::PageSize(path).first - margin;
  for (const pdftools::Word& word : words) {
    EXPECT_GE(word.left, margin - 0.5) << word.text;
    EXPECT_LE(word.right, pageRight + 0.5) << word.text;
  }
  // No word is broken: every word of the names and texts is found whole on the pages.
  std::set<std::string> printed;
  for (const pdftools::Word& word : words) printed.insert(word.text);
  for (const char* whole : {"Ackumulerade", "avskrivningar", "anl\xC3\xA4ggningar", "inventarier", "installationer",
                            "n\xC3\xA4rst\xC3\xA5" "ende", "styrelseledam\xC3\xB6ter", "567,89", "revisorn"})
    if (!printed.count(whole)) ADD_FAILURE() << "\"" << whole << "\" is not printed whole";
  // A reference without a detail has the line to itself, from the reference column to the right margin, and wraps
  // back to the reference column.
  const double referenceColumn = first("1219").left;
  ASSERT_GT(referenceColumn, margin);
  const auto opensLine = [&](const pdftools::Word& word) {
    return std::none_of(words.begin(), words.end(), [&](const pdftools::Word& w) {
      return w.page == word.page && std::abs(w.top - word.top) < 1 && w.left < word.left;
    });
  };
  for (const pdftools::Word& word : words) {
    if (!opensLine(word)) continue;
    if (word.text == "kopplat" || word.text == "mot") {
      EXPECT_NEAR(word.left, referenceColumn, 0.5) << "a reference's second line on page " << word.page;
    }
    if (word.text != "1219" && word.text != "5510") continue;
    const auto beyond = std::find_if(words.begin(), words.end(), [&](const pdftools::Word& w) {
      return w.page == word.page && std::abs(w.top - word.top) < 1 && w.left > textColumn + 100;
    });
    EXPECT_NE(beyond, words.end()) << "the reference of " << word.text << " keeps to a narrow column";
  }
  // A reference with a detail keeps to its column, the detail to the text column.
  for (const pdftools::Word& word : words) {
    if (word.text == "Vernr:") {
      EXPECT_LT(word.right, textColumn) << "the reference runs into the text column";
    }
    if (word.text == "Differens:") {
      EXPECT_GE(word.left, textColumn - 0.5) << "the detail stands outside the text column";
    }
  }
}
