// The annual report's print walk against a recording print document: held-back headings and their keep counts,
// the selection, page breaks in RTF, note headings, the pledged-assets heading, hidden year columns and their
// widths, the unit in the unit document's heading, a statement document without its alternative's table, which
// rows print (a sum only over rows that print), the open closing's statement variants that the print takes, the
// shipped report printed for boards of every shape, its pages written as PNG files, and its disposition with and
// without a proposed dividend; the texts printed with a template's bracket placeholder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/report/model/arsel.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/signingvisitors.h"
#include "closing/report/print/repvisitoremf2file.h"
#include "closing/report/print/repvisitorprint.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "framework/files/siefile.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/base/cfile.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/png.h"
#include "testpaths.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/closing/report/model/reportfieldsbench.h"
#include "tests/closing/report/print/reportpagefiles.h"
#include "tests/closing/report/xbrl/xbrlreportfixture.h"
#include "tests/support/scratchtree.h"

namespace {

// Every output call as one line: "keep 2", "lf 100", "value 0 text", "right 98 text", "centre text",
// "rule 0-40", "rtfrule 0-100", "newpage", "text 0-100 body", "font Arial 13 b".
class CPrintRecorder : public CRepVisitorPrint {
 public:
  void SetFont(const char* face, uint8_t, int size, bool bold, bool, bool) override {
    Log("font " + std::string(face ? face : "") + " " + std::to_string(size) + (bold ? " b" : ""));
  }
  bool NeedsNewPage(int lines) override {
    Log("keep " + std::to_string(lines));
    return false;
  }
  void LineFeed(int percent) override { Log("lf " + std::to_string(percent)); }
  void NewPage() override { Log("newpage"); }
  void PrintText(const char* text, const char*, int, int left, int right, bool, bool, bool underline) override {
    Log("text " + std::to_string(left) + "-" + std::to_string(right) + " " + text);
    if (underline) underlined.push_back(text);
  }
  void PrintValue(int position, const char* text, int) override {
    Log("value " + std::to_string(position) + " " + text);
  }
  void PrintRight(int position, const char* text, int) override {
    Log("right " + std::to_string(position) + " " + text);
  }
  void PrintCentred(int, int, const char* text, int) override { Log("centre " + std::string(text)); }
  void DrawRule(int from, int to, int, COLORREF) override {
    Log("rule " + std::to_string(from) + "-" + std::to_string(to));
  }
  void PrintCellRtf(int left, int right, int) override {
    Log("rtfrule " + std::to_string(left) + "-" + std::to_string(right));
  }

  void Log(const std::string& line) { lines.push_back(line); }
  // The recorded lines without fonts, joined by " | ".
  std::string Trail() const {
    std::string trail;
    for (const std::string& line : lines) {
      if (line.rfind("font ", 0) == 0) continue;
      trail += (trail.empty() ? "" : " | ") + line;
    }
    return trail;
  }
  bool Has(const std::string& line) const {
    for (const std::string& each : lines)
      if (each == line) return true;
    return false;
  }
  size_t IndexOf(const std::string& line) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return i;
    return std::string::npos;
  }

  std::vector<std::string> lines;
  // The texts printed underlined.
  std::vector<std::string> underlined;
};

std::unique_ptr<CReportAlt> PrintAlt(const char* body = nullptr) {
  auto alt = std::make_unique<CReportAlt>("Alt");
  alt->hasDefault = 1;
  if (body) {
    auto text = std::make_unique<CRepText>();
    text->text = body;
    alt->AddText(std::move(text));
  }
  return alt;
}

std::unique_ptr<CRepTabell> PrintTableOf(const std::vector<std::vector<const char*>>& rows,
                                        const std::vector<int>& kinds, const std::vector<int>& widths,
                                        const std::vector<const char*>& headings,
                                        const std::vector<const char*>& years = {}) {
  auto table = std::make_unique<CRepTabell>();
  for (size_t col = 0; col < kinds.size(); ++col)
    table->AddKol(std::make_unique<CRepTabellKol>(kinds[col], headings[col], widths[col],
                                                  col < years.size() ? years[col] : ""));
  for (const auto& cells : rows) {
    auto row = std::make_unique<CRepTabellRad>(int(kinds.size()));
    for (size_t col = 0; col < cells.size(); ++col) row->SetCellText(int(col), cells[col]);
    table->AddRad(std::move(row));
  }
  return table;
}

class ReportPrintTest : public ::testing::Test {
 protected:
  CReportRub& AddRub(const char* title, int level, std::unique_ptr<CReportAlt> alt, const char* docId = "") {
    if (!bench.doc) bench.doc = std::make_unique<CReportDoc>("Rapport");
    auto rub = MakeBenchRub(title, level, docId);
    if (alt) rub->AddAlt(std::move(alt));
    CReportRub& added = *rub;
    bench.doc->AddRub(std::move(rub));
    return added;
  }
  void PrintAll(CPrintRecorder& recorder) {
    recorder.ctrl = &bench;
    recorder.Print(0);
    recorder.EndPrinting();
  }

  CReportBench bench;
};

TEST_F(ReportPrintTest, HeldBackHeadingsPrintWithTheirFirstTextOrTableAndItsKeepCount) {
  AddRub("Förvaltningsberättelse", 1, PrintAlt("Verksamheten"));
  auto alt = PrintAlt();
  alt->AddTabell(PrintTableOf({{"Rad", "12"}, {"Rad 2", "5"}}, {kRepKindText, kRepKindTal}, {60, 40},
                              {"Text", "Belopp"}));
  AddRub("Noter", 1, std::move(alt));
  AddRub("Tom", 2, nullptr);
  CPrintRecorder recorder;
  PrintAll(recorder);

  // The text's heading asks for 2 lines: its own and the text's first.
  const std::string trail = recorder.Trail();
  EXPECT_NE(trail.find("keep 2 | keep 1 | value 0 Förvaltningsberättelse | lf 100 | lf 100 | text 0-100 Verksamheten"),
            std::string::npos)
      << trail;
  // The table asks for its heading line, two rows and the heading's 2 lines; the heading then asks the same.
  EXPECT_NE(trail.find("keep 5 | lf 75 | keep 5 | keep 1 | value 0 Noter | lf 100 | lf 100 | value 0 Text"),
            std::string::npos)
      << trail;
  // A heading without contents prints at once, with the keep count of its level.
  EXPECT_NE(trail.find("keep 10 | keep 1 | value 0 Tom"), std::string::npos) << trail;
}

// The texts that go to paper with a template's bracket placeholder are kept with their heading's title, for the
// print to say; a written text, or brackets on two lines, are not.
TEST_F(ReportPrintTest, TextsPrintedWithABracketPlaceholderAreKept) {
  AddRub("Allmänt om verksamheten", 1, PrintAlt("Bolaget bedriver [beskriv verksamheten]."));
  AddRub("Väsentliga händelser", 1, PrintAlt("Inga [väsentliga\r\nhändelser]."));
  AddRub("Revisionsberättelse", 1, PrintAlt("Vi har granskat årsredovisningen."));
  CPrintRecorder recorder;
  PrintAll(recorder);
  ASSERT_EQ(recorder.GetPrintedPlaceholders().size(), 1u);
  EXPECT_EQ(recorder.GetPrintedPlaceholders()[0].heading.str(), "Allmänt om verksamheten");
  EXPECT_EQ(recorder.GetPrintedPlaceholders()[0].text.str(), "Bolaget bedriver [beskriv verksamheten].");
  PrintAll(recorder);
  EXPECT_EQ(recorder.GetPrintedPlaceholders().size(), 1u) << "a second print starts afresh";
}

TEST_F(ReportPrintTest, AHeadingLeftOutOfTheSelectionTakesItsSubtreeAlong) {
  CReportRub& chosen = AddRub("Med", 1, PrintAlt("Synlig"));
  CReportRub& left = AddRub("Utan", 1, PrintAlt("Dold"));
  left.AddSubRub(MakeBenchRub("Underrubrik", 2));
  left.GetSubRub(0)->AddAlt(PrintAlt("Dold under"));
  CARSel selection;
  selection.data = {{&chosen, 1}, {&left, 0}};
  CPrintRecorder recorder;
  recorder.selection = &selection;
  PrintAll(recorder);
  const std::string trail = recorder.Trail();
  EXPECT_NE(trail.find("Synlig"), std::string::npos) << trail;
  EXPECT_EQ(trail.find("Dold"), std::string::npos) << trail;
  EXPECT_EQ(trail.find("Underrubrik"), std::string::npos) << trail;
  EXPECT_EQ(trail.find("Utan"), std::string::npos) << trail;
}

TEST_F(ReportPrintTest, TheFirstHeadingOfAnRtfExportStartsNoPage) {
  AddRub("Första", 1, nullptr).pageBreak = 1;
  AddRub("Andra", 1, nullptr).pageBreak = 1;
  const std::string path = ::testing::TempDir() + "repprint_first.rtf";
  CPrintRecorder recorder;
  ASSERT_TRUE(recorder.OpenRtf(path.c_str(), CFile::modeCreate | CFile::modeWrite));
  PrintAll(recorder);
  recorder.CloseRtf();
  std::remove(path.c_str());
  const std::string trail = recorder.Trail();
  const size_t first = trail.find("Första"), second = trail.find("Andra"), page = trail.find("newpage");
  ASSERT_NE(page, std::string::npos) << trail;
  EXPECT_LT(first, page) << trail;
  EXPECT_LT(page, second) << trail;
  EXPECT_EQ(trail.find("newpage", page + 1), std::string::npos) << "one page break only: " << trail;
}

TEST_F(ReportPrintTest, NoteHeadingsAndThePledgedAssetsHeading) {
  CReportRub& note = AddRub("Not Avskrivningar", 2, nullptr);
  note.isNote = 1;
  note.noteNo = 3;
  AddRub("Ställda säkerheter och ansvarsförbindelser", 1, nullptr);
  AddRub("Övrigt", 1, nullptr);
  CPrintRecorder recorder;
  PrintAll(recorder);
  const std::string trail = recorder.Trail();
  EXPECT_NE(trail.find("keep 8 | keep 1 | value 0 Not 3  Avskrivningar | lf 100 | lf 50"), std::string::npos)
      << "a note keeps 8 lines and has one line feed after it, then the note's own 50: " << trail;
  EXPECT_NE(trail.find("value 0 Ställda säkerheter och ansvarsförbindelser | lf 100 | lf 75"), std::string::npos)
      << "one line feed after the pledged-assets heading, then the next heading's 75: " << trail;
  EXPECT_NE(trail.find("value 0 Övrigt | lf 100 | lf 100"), std::string::npos)
      << "two line feeds after another level-1 heading: " << trail;
}

// A pledged-assets table that reads "Inga" in its first row prints that row alone, whether its element name carries
// the taxonomy prefix or not; with amounts below an empty first row the rows with amounts print.
TEST_F(ReportPrintTest, APledgedAssetsTableOfInga) {
  const struct {
    const char* element;
    const char* first;
    bool alone;
  } cases[] = {{"StalldaSakerheter", "Inga", true},
               {"se-gen-base:StalldaSakerheter", "Inga", true},
               {"StalldaSakerheter", "", false},
               {"Ansvarsforbindelser", "Inga", false}};
  for (const auto& c : cases) {
    bench.doc.reset();
    auto alt = PrintAlt();
    alt->AddTabell(PrintTableOf({{"Ställda säkerheter", c.first, c.first}, {"Företagsinteckningar", "500", "400"}},
                                {kRepKindText, kRepKindBelopp, kRepKindBelopp}, {60, 20, 20}, {"", "2011", "2010"}));
    alt->GetTabell(0)->GetRad(0)->xbrlTax = c.element;
    AddRub("Ställda säkerheter", 2, std::move(alt));
    CPrintRecorder recorder;
    PrintAll(recorder);
    const std::string trail = recorder.Trail();
    EXPECT_EQ(trail.find("Inga") != std::string::npos, c.alone) << c.element << ": " << trail;
    EXPECT_EQ(trail.find("Företagsinteckningar") == std::string::npos, c.alone) << c.element << ": " << trail;
  }
}

// A note's table under a period: the date line stands only where no column heading names the year, and a table
// with nothing to show prints its heading without column headings.
TEST_F(ReportPrintTest, TheDateLineAndTheColumnHeadingsOfANote) {
  const struct {
    const char* name;
    const char* heading;
    const char* amount;
    bool dateLine;
    bool columnHeading;
  } cases[] = {{"year columns", "2012-12-31", "500", false, true},
               {"no column heading", "", "500", true, false},
               {"nothing to show", "2012-12-31", "", false, false}};
  CFieldBench fields;  // the board the print reads with a closing open
  CBokfData closing;
  closing.fiscalYearStart = CPDate(2012, 1, 1);
  closing.fiscalYearEnd = CPDate(2012, 12, 31);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bench.doc.reset();
    auto alt = PrintAlt();
    alt->AddTabell(PrintTableOf({{"Redovisat värde", c.amount}}, {kRepKindText, kRepKindBelopp}, {60, 40},
                                {"", c.heading}, {"", "Aktuellt"}));
    alt->GetTabell(0)->xbrlPeriod = "UB0";
    AddRub("Byggnader och mark", 2, std::move(alt));
    CPrintRecorder recorder;
    PrintAll(recorder);
    const std::string trail = recorder.Trail();
    EXPECT_TRUE(recorder.Has("value 0 Byggnader och mark")) << trail;
    EXPECT_EQ(trail.find("Redovisat värde") != std::string::npos, !std::string(c.amount).empty()) << trail;
    EXPECT_EQ(trail.find("value 0 2012-12-31") != std::string::npos, c.dateLine) << trail;
    EXPECT_EQ(recorder.Has("right 98 2012-12-31"), c.columnHeading) << trail;
  }
}

TEST_F(ReportPrintTest, AHiddenPreviousYearColumnGivesItsWidthToTheFirstTextColumn) {
  bench.regime.hasPreviousYear = false;
  auto alt = PrintAlt();
  alt->AddTabell(PrintTableOf({{"Kassa", "10", "77"}}, {kRepKindText, kRepKindTal, kRepKindTal}, {50, 25, 25},
                              {"Text", "I år", "I fjol"}, {"", "Aktuellt", " Föregående "}));
  AddRub("Not", 2, std::move(alt));
  CPrintRecorder recorder;
  PrintAll(recorder);
  const std::string trail = recorder.Trail();
  EXPECT_NE(trail.find("value 0 Kassa | right 98 10 |"), std::string::npos)
      << "the text column is 75 wide, the amount ends at 98: " << trail;
  EXPECT_EQ(trail.find("77"), std::string::npos) << trail;
  EXPECT_EQ(trail.find("I fjol"), std::string::npos) << trail;
}

TEST_F(ReportPrintTest, TheOlderYearColumnsOfAK2ReportGoWhenEmpty) {
  struct Case {
    const char* heading3;
    const char* cell4;
    const char* cell3;
    const char* shown;
    const char* hidden;
  } cases[] = {
      {"#FFgRäkår#", "", "", "rtfrule 0-60 | keep 1 | value 0 Rad | right 38 1 | right 58 2 | lf 100", "right 78"},
      {"Annat", "", "7", "right 58 2 | right 78 7 |", "right 98"},
      {"#FFgRäkår#", "9", "", "right 78 #FFgRäkår# | right 98 #FFFgRäkår# | lf 100 | rtfrule 0-100", "none"},
  };
  bench.SetRegime(true, false);
  for (const Case& each : cases) {
    bench.doc.reset();
    auto alt = PrintAlt();
    alt->k2Alt = 1;
    alt->AddTabell(PrintTableOf({{"Rad", "1", "2", each.cell3, each.cell4}},
                                {kRepKindText, kRepKindTal, kRepKindTal, kRepKindTal, kRepKindTal},
                                {20, 20, 20, 20, 20}, {"", "A", "B", each.heading3, "#FFFgRäkår#"}));
    AddRub("Flerårsöversikt", 2, std::move(alt));
    CPrintRecorder recorder;
    PrintAll(recorder);
    const std::string trail = recorder.Trail();
    EXPECT_NE(trail.find(each.shown), std::string::npos) << each.heading3 << each.cell4 << ": " << trail;
    EXPECT_EQ(trail.find(each.hidden), std::string::npos) << each.heading3 << each.cell4 << ": " << trail;
  }
}

TEST_F(ReportPrintTest, TheUnitDocumentNamesTheAmountUnit) {
  bench.regime.amountUnit = 1000;
  auto alt = PrintAlt();
  alt->AddTabell(PrintTableOf({{"Rad", "12000"}}, {kRepKindText, kRepKindBelopp}, {60, 40}, {"", "Belopp"}));
  AddRub("Enhet", 2, std::move(alt), "S0260");
  auto other = PrintAlt();
  other->AddTabell(PrintTableOf({{"Rad", "12000"}}, {kRepKindText, kRepKindBelopp}, {60, 40}, {"", "Belopp"}));
  AddRub("Annan", 2, std::move(other), "S0261");
  CPrintRecorder recorder;
  PrintAll(recorder);
  const std::string trail = recorder.Trail();
  EXPECT_NE(trail.find("right 98 Belopp i kkr"), std::string::npos) << trail;
  EXPECT_NE(trail.find("right 98 Belopp |"), std::string::npos) << "other documents keep the heading: " << trail;
}

TEST_F(ReportPrintTest, TheCoverPageLeavesItsAlternativesTextsOut) {
  AddRub("Försättsblad", 1, PrintAlt("Årsredovisning för #Företagsnamn#"));
  AddRub("Nästa", 1, PrintAlt("Efter"));
  CPrintRecorder recorder;
  PrintAll(recorder);
  const std::string trail = recorder.Trail();
  EXPECT_NE(trail.find("centre Årsredovisning för | lf 100 | centre #Företagsnamn#"), std::string::npos) << trail;
  EXPECT_EQ(trail.find("text 0-100 Årsredovisning"), std::string::npos) << "the cover's own text is left out: "
                                                                         << trail;
  EXPECT_NE(trail.find("text 0-100 Efter"), std::string::npos) << trail;
}

// A statement document prints the closing's statement; its alternative's table (the same rows with their XBRL
// tags) would print the statement again. Without the closing's statement the table is all there is.
TEST_F(ReportPrintTest, AStatementDocumentLeavesItsAlternativesTableOut) {
  auto alt = PrintAlt();
  alt->AddTabell(PrintTableOf({{"Rörelseintäkter", "12"}}, {kRepKindText, kRepKindTal}, {60, 40}, {"", ""}));
  AddRub("Balansräkning", 1, std::move(alt));
  AddRub("Noter", 1, PrintAlt("Efter"));
  for (const bool withStatement : {true, false}) {
    CBrRrTreeNodePtrList balanceSheet, incomeStatement;
    if (withStatement) SetClosingStatementLists(&balanceSheet, &incomeStatement);
    CPrintRecorder recorder;
    PrintAll(recorder);
    SetClosingStatementLists(nullptr, nullptr);
    const std::string trail = recorder.Trail();
    EXPECT_EQ(trail.find("Rörelseintäkter") == std::string::npos, withStatement) << trail;
    EXPECT_NE(trail.find("text 0-100 Efter"), std::string::npos) << trail;
  }
}

TEST_F(ReportPrintTest, WhichRowsPrint) {
  struct Case {
    int kind;
    const char* text;
    bool printed;
  } cases[] = {
      {kRepKindBelopp, "0", true},   {kRepKindTal, "0", false},      {kRepKindTal, "", false},
      {kRepKindTal, "5", true},      {kRepKindTal, "2-2", false},     {kRepKindTal, "3-1", true},
      {kRepKindTalText, "x", true},  {kRepKindTal, "#SUM#", false},   {kRepKindBeloppSumma, "#DELSUM#", false},
      {kRepKindText, "bara text", true},
  };
  for (const Case& each : cases) {
    auto table = PrintTableOf({{"Rad", each.text}}, {kRepKindText, each.kind}, {50, 50}, {"", ""});
    CPrintRecorder recorder;
    EXPECT_EQ(recorder.IsRowPrinted(*table, 0, {0, 1}), each.printed) << each.kind << " '" << each.text << "'";
    EXPECT_FALSE(recorder.IsRowPrinted(*table, 1, {0, 1})) << "a missing row";
    EXPECT_FALSE(recorder.IsRowPrinted(*table, 0, {0, 4})) << "a missing cell";
  }
  auto table = PrintTableOf({{"Rubrik", ""}}, {kRepKindText, kRepKindTal}, {50, 50}, {"", ""});
  table->GetRad(0)->subHeading = 1;
  CPrintRecorder recorder;
  EXPECT_TRUE(recorder.IsRowPrinted(*table, 0, {0, 1})) << "a sub-heading row always prints";
}

// A sum prints where a row it adds prints: the employees' table without counts prints no "Summa - -", and a
// sum that comes to zero over rows that print still stands.
TEST_F(ReportPrintTest, ASumPrintsOverTheRowsThatPrint) {
  struct Case {
    const char* women;
    const char* men;
    bool sumPrinted;
  } cases[] = {{"", "", false}, {"0", "", false}, {"3", "", true}, {"", "2", true}, {"4", "-4", true}};
  for (const Case& each : cases) {
    auto table = PrintTableOf({{"Medelantalet anställda", "7"},
                               {"Därav kvinnor", each.women},
                               {"Därav män", each.men},
                               {"Summa", "#SUM#"}},
                              {kRepKindText, kRepKindTal}, {50, 50}, {"", ""});
    table->GetRad(1)->newSum = 1;  // the sum starts at the women, below the whole count
    CPrintRecorder recorder;
    EXPECT_EQ(recorder.IsRowPrinted(*table, 3, {0, 1}), each.sumPrinted) << each.women << "/" << each.men;
  }
  // A part sum adds the rows since the sum before it.
  auto table = PrintTableOf({{"A", "5"}, {"Summa A", "#DELSUM#"}, {"B", ""}, {"Summa B", "#DELSUM#"}},
                            {kRepKindText, kRepKindBeloppSumma}, {50, 50}, {"", ""});
  CPrintRecorder recorder;
  EXPECT_TRUE(recorder.IsRowPrinted(*table, 1, {0, 1}));
  EXPECT_FALSE(recorder.IsRowPrinted(*table, 3, {0, 1}));
}

TEST(ReportPrintFacts, TheOpenClosingsBoardSignsAndItsStatementVariantsPrint) {
  CFieldBench fields;
  fields.AddContact("Anna", "Berg", kBoardRoleChairman);
  fields.AddContact("Per", "Ek", kBoardRoleAuthorisedAuditor);
  const CReportPrintFacts none = GetReportPrintFacts();
  EXPECT_TRUE(none.board.empty() && none.auditors.empty()) << "no closing, no signers";
  EXPECT_EQ(none.balanceSheetVariant, 0);
  CBokfData closing;
  struct Case {
    int balanceKind, incomeKind;
  } cases[] = {{0, 0}, {2, 0}, {0, 1}, {2, 2}};
  for (const Case& c : cases) {
    closing.balanceTemplateKind = CInt(c.balanceKind);
    closing.incomeStatementKind = CInt(c.incomeKind);
    const CReportPrintFacts facts = GetReportPrintFacts();
    EXPECT_EQ(facts.balanceSheetVariant, c.balanceKind);
    EXPECT_EQ(facts.incomeStatementVariant, c.incomeKind);
    ASSERT_EQ(facts.board.size(), 1u);
    EXPECT_EQ(facts.board[0].lastName.str(), "Berg");
    ASSERT_EQ(facts.auditors.size(), 1u);
    EXPECT_EQ(facts.auditors[0].lastName.str(), "Ek");
  }
}

}  // namespace

namespace {

// A table's date line reads its period text as the XBRL facts do: the template's "PERIOD0", "UB0" and "RES0" are
// this year, "-1" and "RES-1" the year before.
TEST(ReportPrintPeriod, TheDateLineNamesTheYearThePeriodTextEndsWith) {
  CBokfData closing;
  closing.fiscalYearStart = CPDate(2012, 1, 1);
  closing.fiscalYearEnd = CPDate(2012, 12, 31);
  closing.prevFiscalYearStart = CPDate(2011, 1, 1);
  closing.prevFiscalYearEnd = CPDate(2011, 12, 31);
  const struct {
    const char* period;
    bool wholeYear;
    const char* text;
  } cases[] = {{"0", false, "2012-12-31"},          {"PERIOD0", false, "2012-12-31"},
               {"UB0", false, "2012-12-31"},        {"RES0", true, "2012-01-01 - 2012-12-31"},
               {"-1", false, "2011-12-31"},         {"RES-1", true, "2011-01-01 - 2011-12-31"},
               {"UB-1", false, "2011-12-31"}};
  for (const auto& c : cases)
    EXPECT_EQ(CRepVisitorPrint::GetPeriodText(c.period, c.wholeYear).str(), c.text) << c.period;
}

}  // namespace

namespace {

// The shipped report as a closing's report owner holds it, with the closing's named fields, printed for boards of
// every shape a small company has: no field's name ("#...#") is ever printed in place of its value, least of all
// where a role nobody holds would sign. The certificate and signature pages are written as PNG files to look at.
class CShippedReportCtrl : public CReportCtrl {
 public:
  CString GetTemplatePath() const override { return "C:\\mall\\ArDok.mal"; }
  CString GetDataPath() const override { return "C:\\bin\\ArDok.bin"; }
};

class ShippedReportPrintTest : public XbrlReportTest {
 protected:
  void SetUp() override {
    XbrlReportTest::SetUp();
    std::ifstream file(std::string(FJOLMAR_TEST_DATA) + "/../../closing/report/model/data/ArDok.mal",
                       std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    tree_.Write("mall/ArDok.mal", text.str());
    // The company's report holds every document of the template, each with its default alternative.
    std::string data = text.str();
    const size_t mark = data.find("\\MALLFIL");
    ASSERT_NE(mark, std::string::npos);
    data.replace(mark, 8, "\\DATAFIL \"1\" \"AB\"");
    tree_.Write("bin/ArDok.bin", data);
    bench.holding.insert("ALLTID");
    ASSERT_TRUE(ctrl_.Load());
    ASSERT_NE(ctrl_.GetDoc(), nullptr);
    ASSERT_GT(ctrl_.GetDoc()->GetRubCount(), 8);
  }
  void SetBoard(const std::vector<std::pair<const char*, int>>& members, const char* managingDirector) {
    start.live.board.Clear();
    for (const auto& [first, role] : members)
      AddXbrlContact(start.live.board, first, "Ek", role,
                     managingDirector && std::string(first) == managingDirector ? std::vector<int>{kRoleManagingDirector}
                                                                                 : std::vector<int>{});
  }
  // Every printed line that holds a "#", and the fields the print could not fill.
  std::vector<std::string> Markers() {
    CPrintRecorder recorder;
    recorder.ctrl = &ctrl_;
    recorder.Print(0);
    recorder.EndPrinting();
    std::vector<std::string> found;
    for (const std::string& line : recorder.lines)
      if (line.find('#') != std::string::npos) found.push_back(line);
    for (const CString& field : recorder.GetUnresolvedFields()) found.push_back("unresolved " + field.str());
    return found;
  }
  std::vector<std::string> PrintedLines() {
    CPrintRecorder recorder;
    PrintInto(recorder);
    return recorder.lines;
  }
  void PrintInto(CPrintRecorder& recorder) {
    recorder.ctrl = &ctrl_;
    recorder.Print(0);
    recorder.EndPrinting();
  }

  // The pages of the report's level-1 document of that title as PNG files ("<stem>_1.png" ...), at 100 pixels
  // an inch; the number of pages written.
  int WriteDocumentPages(const std::string& title, const std::string& stem) {
    int written = 0;
    for (const auto& [document, page] : ExportedReportPages(ctrl_, tree_)) {
      if (document.find(title) == std::string::npos) continue;
      const std::string name = stem + "_" + std::to_string(++written) + ".png";
      if (!WritePagePng(page, name)) return written - 1;
    }
    return written;
  }
  static bool WritePagePng(const std::string& metafileBytes, const std::string& name) {
    HENHMETAFILE page = SetEnhMetaFileBits(UINT(metafileBytes.size()),
                                           reinterpret_cast<const BYTE*>(metafileBytes.data()));
    if (!page) return false;
    // The reference page (millimetres) at 100 pixels an inch; the drawing where its frame (hundredths of a
    // millimetre) puts it on the page.
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(page, sizeof header, &header);
    const auto pixels = [](LONG hundredthsOfMm) { return int(hundredthsOfMm * 100 / 2540); };
    const int width = std::max(1, pixels(header.szlMillimeters.cx * 100));
    const int height = std::max(1, pixels(header.szlMillimeters.cy * 100));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, 0xFFFFFF);
    const RECT target{pixels(header.rclFrame.left), pixels(header.rclFrame.top), pixels(header.rclFrame.right),
                      pixels(header.rclFrame.bottom)};
    PlayEnhMetaFile(dc.GetSafeHdc(), page, &target);
    DeleteEnhMetaFile(page);
    dc.SelectObject(old);
    return WriteBitmapPng(bitmap, name.c_str());
  }

  CScratchTree tree_;
  CShippedReportCtrl ctrl_;
};

TEST_F(ShippedReportPrintTest, NoBoardShapeLeavesAFieldNameInPrint) {
  const struct {
    const char* shape;
    std::vector<std::pair<const char*, int>> board;
    const char* managingDirector;
    const char* certifier;  // who signs the certificate of adoption
  } cases[] = {
      {"empty", {}, nullptr, ""},
      {"one member", {{"Bo", kBoardRoleMember}}, nullptr, "Bo Ek, Styrelseledamot"},
      {"chair and managing director in one", {{"Anna", kBoardRoleChairman}, {"Bo", kBoardRoleMember}}, "Anna",
       "Anna Ek, Styrelseledamot"},
      {"no managing director", {{"Anna", kBoardRoleChairman}, {"Cia", kBoardRoleAuthorisedAuditor}}, nullptr,
       "Anna Ek, Styrelseledamot"},
      {"no auditor", {{"Bo", kBoardRoleMember}, {"Dan", kBoardRoleNone}}, "Dan", "Bo Ek, Styrelseledamot"},
      {"managing director alone", {{"Dan", kBoardRoleNone}}, "Dan", "Dan Ek, Verkställande direktör"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    SetBoard(c.board, c.managingDirector);
    EXPECT_EQ(Markers(), std::vector<std::string>{});
    // The certificate is one text: under "Elektroniskt underskriven av:" stands who signs it with the role, then
    // the day of signing, its blank line until written; with nobody on the board who can, the day's line alone.
    const std::vector<std::string> lines = PrintedLines();
    size_t attest = 0;
    while (attest < lines.size() && lines[attest].find("Jag intygar att inneh") == std::string::npos) ++attest;
    ASSERT_LT(attest, lines.size());
    std::vector<std::string> textLines;
    std::stringstream body(lines[attest]);
    for (std::string line; std::getline(body, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) textLines.push_back(line);
    }
    const auto signedBy = std::find(textLines.begin(), textLines.end(), "Elektroniskt underskriven av:");
    ASSERT_NE(signedBy, textLines.end());
    ASSERT_EQ(textLines.end() - signedBy, *c.certifier ? 3 : 2);
    if (*c.certifier) {
      EXPECT_EQ(signedBy[1], c.certifier);
    }
    EXPECT_EQ(textLines.back(), "____________");
    // The certificate and the signatures as printed, to look at.
    std::string stem = std::string("shipped_report_") + c.shape;
    std::replace(stem.begin(), stem.end(), ' ', '_');
    EXPECT_GE(WriteDocumentPages("Fastst", stem + "_intyg"), 1);
    EXPECT_GE(WriteDocumentPages("Underskrifter", stem + "_underskrifter"), 1);
  }
  // The administration report once, on a company's accounts: the table of changes in equity, by hand. Bound
  // equity 50 000 in both years. Free equity at the start 40 000 retained and last year's result 35 000
  // (300 000 - 150 000 - 110 000 - 5 000) left unbooked, 75 000; paid out 60 000 - 40 000 - 35 000 =
  // -15 000 (no row for the kinds of change the year has none of); the year's result 400 000 - 200 000 - 110 000 = 90 000; at the end 150 000, 200 000 in all.
  CKontoHanterare& chart = GetKontoHanterare();
  for (const auto& [number, booked, previous] :
       {std::tuple{1930, 220000, 140000}, {2081, -50000, -50000}, {2091, -60000, -40000}, {2440, -20000, -15000},
        {3010, -400000, -300000}, {4010, 200000, 150000}, {7010, 110000, 110000}, {8410, 0, 5000}}) {
    CKonto* account = chart.FindOrAddAccount(number);
    account->baseAccount = number;
    account->bookedBalance = CNum2(CNum(booked));
    account->previousYearBalance = CNum2(CNum(previous));
  }
  chart.SortAccounts();
  const std::vector<std::string> lines = PrintedLines();
  std::string equity;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("value ", 0) == 0 || lines[i].rfind("right ", 0) == 0) equity += lines[i] + "|";
  for (const char* shown :
       {"right 53 Bundet eget|right 68 Fritt eget|right 53 kapital|right 68 kapital|right 83 Summa|",
        "Belopp vid årets ingång|right 53 50 000|right 68 75 000|right 83 125 000|",
        "Utdelning|right 68 -15 000|right 83 -15 000|",
        "Årets resultat|right 68 90 000|right 83 90 000|",
        "Belopp vid årets utgång|right 53 50 000|right 68 150 000|right 83 200 000|"})
    EXPECT_NE(equity.find(shown), std::string::npos) << shown;
  EXPECT_GE(WriteDocumentPages("rvaltningsber", "shipped_report_forvaltning"), 1);
  chart.DeleteAllAccounts();
}

// The certificate of adoption names the day of the annual general meeting, and the signatures the board's seat,
// as the closing holds them; what it lacks prints as a line to write on, never as a gap before the full stop. The
// certificate's text is underlined, as its template sets it; the signatures' is not.
TEST_F(ShippedReportPrintTest, TheCertificateNamesTheMeetingsDayOrALineToWriteItOn) {
  const struct {
    const char* meeting;  // the report's field "Stämmodatum"
    const char* seat;     // the company's "Styrelsens säte"
    const char* adopted;
    const char* signedAt;
  } cases[] = {
      {"2013-05-10", "Umeå", "fastställts på årsstämma 2013-05-10.", "Umeå den ____________"},
      {"", "", "fastställts på årsstämma ____________.", "____________ den ____________"},
      {"  ", "Umeå", "fastställts på årsstämma ____________.", "Umeå den ____________"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.meeting) + "|" + c.seat);
    ctrl_.GetDoc()->fieldTab.SetValue("Stämmodatum", c.meeting);
    ASSERT_TRUE(closing.SetFieldByName("Styrelsens säte", c.seat));
    CPrintRecorder printed;
    PrintInto(printed);
    std::string certificate, signatures;
    for (const std::string& line : printed.lines) {
      if (line.find("Jag intygar att resultaträkningen") != std::string::npos) certificate = line;
      if (line.find(" den ____________") != std::string::npos && signatures.empty()) signatures = line;
    }
    EXPECT_NE(certificate.find(c.adopted), std::string::npos) << certificate;
    EXPECT_EQ(certificate.find(" ."), std::string::npos) << certificate;
    // Filed electronically, the signing prints from its table of fields, none of them filled in yet.
    EXPECT_EQ(signatures, std::string("value 0 ") + c.signedAt);
    const auto underlined = [&](const std::string& line) {
      for (const std::string& text : printed.underlined)
        if (line == "text 0-100 " + text) return true;
      return false;
    };
    EXPECT_TRUE(underlined(certificate)) << "the certificate is not underlined";
    EXPECT_FALSE(underlined(signatures)) << "the signatures are underlined";
  }
}

// Each pair of signers is kept on one page, from the line before its caption to the names and their titles (the
// chair's, as the filing gives it; an auditor's): a caption at the foot of a page would ask for a signature that
// stands on the next. The auditor's endorsement goes with the first pair of auditors.
TEST_F(ShippedReportPrintTest, APairOfSignersIsKeptOnOnePage) {
  SetBoard({{"Eva", kBoardRoleChairman}, {"Nils", kBoardRoleAuthorisedAuditor}}, nullptr);
  CRepVisitorChangeValueForElementName endorsed("RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning",
                                                "2013-03-20");
  endorsed.VisitCtrl(&ctrl_);
  ASSERT_GE(endorsed.changed, 1);
  CPrintRecorder printed;
  PrintInto(printed);
  const std::string trail = printed.Trail();
  const std::string feeds = "lf 100 | lf 100 | lf 100 | lf 100";
  for (const std::string& pair :
       {"keep 7 | lf 100 | value 0 Underskriven av: | " + feeds +
            " | value 0 Eva Ek | lf 100 | value 0 Ordförande | lf 100",
        std::string("keep 13 | value 0 Min (vår) revisionsberättelse har lämnats 2013-03-20 | lf 100"),
        "keep 8 | lf 100 | value 0 Påtecknad av: | " + feeds + " | value 0 Nils Ek | lf 100 | value 0 " +
            GetBoardRoleText(kBoardRoleAuthorisedAuditor).str() + " | lf 100"})
    EXPECT_NE(trail.find(pair), std::string::npos) << pair << "\n" << trail;
}

// The disposition's dividend, as the user writes it, is taken from what is carried forward, and the board's
// statement on the dividend prints only where one is proposed: none, or one written as 0, leaves it out. At the
// meeting's disposal: retained 60 000 and the year's result 90 000.
TEST_F(ShippedReportPrintTest, TheBoardsStatementOnADividendPrintsOnlyWithADividend) {
  CKontoHanterare& chart = GetKontoHanterare();
  for (const auto& [number, booked] :
       {std::pair{1930, 220000}, {2081, -50000}, {2091, -60000}, {3010, -400000}, {4010, 200000}, {7010, 110000}}) {
    CKonto* account = chart.FindOrAddAccount(number);
    account->baseAccount = number;
    account->bookedBalance = CNum2(CNum(booked));
  }
  chart.SortAccounts();
  CRepTabellRad* dividendRow = ChooseBenchDividendRow(ctrl_);
  ASSERT_NE(dividendRow, nullptr) << "the disposition has no dividend row";
  const struct {
    const char* dividend;
    bool statement;
    const char* paid;  // the dividend row as printed, or null when it does not print
    const char* carried;
  } cases[] = {
      {"", false, nullptr, "150 000"},
      {"0", false, "0", "150 000"},
      {"50000", true, "50 000", "100 000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("dividend '") + c.dividend + "'");
    dividendRow->SetCellText(1, c.dividend);
    std::string trail, statement;
    for (const std::string& line : PrintedLines()) {
      if (line.rfind("value ", 0) == 0 || line.rfind("right ", 0) == 0) trail += line.substr(line.find(' ', 6) + 1) + "|";
      if (line.find("Styrelsens yttrande") != std::string::npos || line.find("vinstutdelningen") != std::string::npos)
        statement += line + "|";
    }
    EXPECT_EQ(!statement.empty(), c.statement) << statement;
    EXPECT_NE(trail.find("Till årsstämmans förfogande står:|Balanserat resultat|60 000|Årets resultat|90 000|150 000|"),
              std::string::npos)
        << trail;
    const std::string paid = c.paid ? std::string("till aktieägarna utdelas|") + c.paid + "|" : "";
    EXPECT_NE(trail.find("Styrelsen föreslår att|" + paid + "i ny räkning balanseras|" + c.carried + "|"),
              std::string::npos)
        << trail;
  }
  chart.DeleteAllAccounts();
}

}  // namespace
