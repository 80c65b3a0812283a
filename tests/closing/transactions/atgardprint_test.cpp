// The action list's print through a job to a PDF file: the title by kind, the headings, a done row's status with
// its signature and date, the comment and the reference, the rows the selection keeps, and the note in every case.

#include "closing/transactions/atgardprint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "closing/document/file/bokfdata.h"
#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/atgardpost.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/closingfixture.h"
#include "tests/support/pdftools.h"

namespace {

class ActionPrintTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    AddStringTable(GetProgramModule(), printtest::kJobStrings);
    tree.MakeFolder("spool");
    SetVirtualPrinterFolder(tree.Host("spool"));
    ClearPrintDialogAnswers();
    StartMessageCollection();
    AddRow(1, "Bankkontot", true, "EA", "Avstamt", "Parm 3");
    AddRow(2, "Momsen", false, "", "Vantar", "");
  }
  void TearDown() override {
    StopMessageCollection();
    SetVirtualPrinterFolder("");
    RemoveStringTable(GetProgramModule(), printtest::kJobStrings);
    ClosingTest::TearDown();
  }
  void AddRow(int nr, const char* check, bool done, const char* signature, const char* comment,
              const char* reference) {
    auto row = std::make_unique<CAtgardPost>();
    row->Nr = nr;
    row->Kontroll = check;
    row->Klar = done ? 1 : 0;
    if (done) row->Datum.SetDate(CPDate(2013, 2, 14));
    row->Signatur = signature;
    row->Kommentar = comment;
    row->Hanvisning = reference;
    list.Add(std::move(row));
  }
  // The PDF's text of the list printed with the selection and kind; the note is the print's own (one appendix's
  // rows) or, for the standard lists, the closing's note of that list.
  std::string Printed(int selection, int kind, const CString& note) {
    auto print = std::make_unique<CResAtgardsPrint>(selection, list, kind);
    closing.actionCommentText = kind == CResAtgardsPrint::kGeneral ? note : CString();
    closing.actionCommentText2 = kind == CResAtgardsPrint::kAnnualReport ? note : CString();
    if (kind == CResAtgardsPrint::kAppendixRows) print->SetNote(note);
    if (!printtest::PrintToPdfFile(std::move(print), "C:\\atgarder.pdf")) return "";
    return pdftools::Text(tree.Host("atgarder.pdf"));
  }

  CBokfData closing;
  CStandardAtgardHanterare list{0};
  CWinApp app_{"Fjolmar"};
  printtest::CJobAppSupport support_;
};

TEST_F(ActionPrintTest, TheSelectionKeepsItsRowsAndTheNoteAlwaysPrints) {
  const std::string done[] = {"Bankkontot", "Klar EA", "2013-02-14", "Avstamt", "Parm 3"};
  const std::string open[] = {"Momsen", "Vantar"};
  struct Case {
    int selection;
    bool showsDone, showsOpen;
  } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {9, true, true}};
  for (const Case& c : cases) {
    const std::string text = Printed(c.selection, CResAtgardsPrint::kGeneral, "Banken ska kontaktas");
    for (const char* heading : {"Generella \xC3\xA5tg\xC3\xA4rder, Reko", "Kontroller", "Status", "Kommentar",
                                "H\xC3\xA4nvisning", "Notering till generella \xC3\xA5tg\xC3\xA4rder, Reko",
                                "Banken ska kontaktas"})
      EXPECT_NE(text.find(heading), std::string::npos) << c.selection << ": " << heading << " in\n" << text;
    for (const std::string& piece : done)
      EXPECT_EQ(text.find(piece) != std::string::npos, c.showsDone) << c.selection << ": " << piece;
    for (const std::string& piece : open)
      EXPECT_EQ(text.find(piece) != std::string::npos, c.showsOpen) << c.selection << ": " << piece;
  }
  // The last case printed every row: its page for the eye.
  pdftools::Render(tree.Host("atgarder.pdf"), 1, (std::filesystem::current_path() / "action_list_page1").string());
}

TEST_F(ActionPrintTest, TheTitleFollowsTheKindAndNoNoteMeansNoNoteHeading) {
  const std::string report = Printed(0, CResAtgardsPrint::kAnnualReport, "");
  EXPECT_NE(report.find("\xC3\x85tg\xC3\xA4rder \xC3\xA5rsredovisning, Reko"), std::string::npos) << report;
  EXPECT_EQ(report.find("Notering"), std::string::npos) << report;
  const std::string noted = Printed(0, CResAtgardsPrint::kAnnualReport, "Styrelsen har skrivit under");
  EXPECT_NE(noted.find("Notering till \xC3\xA5tg\xC3\xA4rder \xC3\xA5rsredovisning, Reko"), std::string::npos)
      << noted;
  EXPECT_NE(noted.find("Styrelsen har skrivit under"), std::string::npos) << noted;
  const std::string rows = Printed(0, CResAtgardsPrint::kAppendixRows, "Hela posten stämd");
  EXPECT_NE(rows.find("\xC3\x85tg\xC3\xA4rder balans- och resultatkonton, Reko"), std::string::npos) << rows;
  EXPECT_NE(rows.find("Notering till hela balans-/resultatposten"), std::string::npos) << rows;
}

// Each standard list prints the note the closing keeps for it, never the other list's nor a note set on the print.
TEST_F(ActionPrintTest, EachStandardListPrintsItsOwnNoteOfTheClosing) {
  closing.actionCommentText = "Generell notering";
  closing.actionCommentText2 = "Notering om årsredovisningen";
  const struct {
    int kind;
    const char* note;
  } cases[] = {{CResAtgardsPrint::kGeneral, "Generell notering"},
               {CResAtgardsPrint::kAnnualReport, "Notering om årsredovisningen"}};
  for (const auto& c : cases) {
    CResAtgardsPrint print(0, list, c.kind);
    print.SetNote("Egen");
    EXPECT_EQ(print.GetNote(), c.note) << c.kind;
  }
  CResAtgardsPrint rows(0, list, CResAtgardsPrint::kAppendixRows);
  rows.SetNote("Egen");
  EXPECT_EQ(rows.GetNote(), "Egen");
}

}  // namespace
