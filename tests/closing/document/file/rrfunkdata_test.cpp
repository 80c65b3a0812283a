// The income statement by function: its fixed rows, the balances loaded in either sign mode, the amount to
// distribute, the screen and report calculations, the template file against a golden file, the closing's stored
// additions and texts in every layout, and its print on a recording document.

#include <algorithm>
#include <string>
#include <vector>

#include "closing/statements/rrfunkdata.h"
#include "framework/files/cachefile.h"
#include "framework/shell/bokbaseapp.h"
#include "tests/closing/document/file/statementclosing.h"

namespace {

// Prints are written down as text lines: "left", "right" with the position, "rule" and "feed".
class CRecordingFunk : public CRRFunkData {
 public:
  using CRRFunkData::CRRFunkData;
  // Fonts as "font" with a 1 or 0 for bold and for italic.
  void SetFont(const char*, uint8_t, int, bool bold, bool italic, bool) override {
    lines.push_back(std::string("font ") + (bold ? "1" : "0") + (italic ? "1" : "0"));
  }
  // Option 1 is written down as " /" after the text; other options leave no trace. Expected lines
  // need the slash exactly where the print passes 1.
  void PrintValue(int position, const char* text, int option) override {
    lines.push_back("left " + std::to_string(position) + " " + text + (option == 1 ? " /" : ""));
  }
  void PrintRight(int position, const char* text, int option) override {
    lines.push_back("right " + std::to_string(position) + " " + text + (option == 1 ? " /" : ""));
  }
  // The positions are dropped, so a centred text can be checked for its words but not for its
  // place.
  void PrintCentred(int, int, const char* text, int) override { lines.push_back(std::string("centre ") + text); }
  // Rules arrive through this call. The two edges are kept, since they tell which column a rule
  // belongs to.
  void PrintCellRtf(int left, int right, int) override {
    lines.push_back("rule " + std::to_string(left) + "-" + std::to_string(right));
  }
  void LineFeed(int percent) override { lines.push_back("feed " + std::to_string(percent)); }
  // Hands the text back uncut, whatever the width, so that labels can be compared in full.
  void FitText(CString& out, const char* text, int, int, int) override { out = text; }
  void NewPage() override {}
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  std::vector<std::string> lines;
};

// The program object that carries the short year headings setting; it never opens a main window.
class CFunkHeadingApp : public CBokBaseApp {
 public:
  CString GetDefaultDataFolder() override { return "C:\\"; }
  CFrameWnd* CreateMainFrame() override { return nullptr; }
  UINT GetProfileNameId() override { return 0; }
  UINT GetProductNameId() override { return 0; }
  UINT GetAppTitleId() override { return 0; }
};

class RrFunkTest : public StatementClosingTest {
 protected:
  // Plain text with a point and without grouping, such as "-2700.00". Cell texts are different:
  // they have a decimal comma and grouped thousands.
  static std::string Amount(const CNum& amount) { return std::string(amount.GetText(0, '.', 0)); }
};

TEST_F(RrFunkTest, TheRowTableHasItsFixedIdsAndIntervals) {
  const CRRFunkData funk(RrFunkSigns::kAccount);
  EXPECT_EQ(funk.GetRowCount(), 26);
  const struct {
    int pos;
    // Ids do not follow the positions: row 13 has 2000000028 and row 16 has 2000000015. Neither
    // can be worked out from the other.
    int32_t id;
    // The number belongs to the row, not to its position: position 23 has 24 and position 24 has
    // 20. A blank row has 0.
    int32_t number;
    const char* intervals;  // null: no account row
    bool sum;
    bool blank;
  } rows[] = {{0, 2000000001, 1, "3000-3799", false, false},
              {1, 2000000002, 2, "3800-3899,4000-5699", false, false},
              {2, 2000000003, 3, nullptr, true, false},
              {3, 2000000004, 0, nullptr, false, true},
              {6, 2000000007, 6, "", false, false},
              {9, 2000000010, 9, "7900-7909,7920-7999", false, false},
              {12, 2000000013, 11, nullptr, false, false},
              {13, 2000000028, 21, "8000-8090", false, false},
              {16, 2000000015, 13, "8300-8399", false, false},
              {23, 2000000031, 24, "8980-8989", false, false},
              {24, 2000000027, 20, nullptr, true, false}};
  for (const auto& row : rows) {
    const CCellContent* cell = funk.GetCell(row.pos);
    ASSERT_NE(cell, nullptr) << row.pos;
    EXPECT_EQ(funk.GetRowId(row.pos), row.id) << row.pos;
    EXPECT_EQ(cell->rowNumber, row.number) << row.pos;
    EXPECT_EQ(funk.IsSumRow(row.pos), row.sum) << row.pos;
    EXPECT_EQ(funk.IsBlankRow(row.pos), row.blank) << row.pos;
    // The cell's type tells whether a row takes accounts. Row 6 is such a row with an empty
    // interval text, so null and "" in the table mean different things.
    const auto* rad = dynamic_cast<const CCellContentRad*>(cell);
    EXPECT_EQ(rad != nullptr, row.intervals != nullptr) << row.pos;
    if (rad) {
      EXPECT_EQ(std::string(rad->intervals), row.intervals) << row.pos;
    }
  }
  // The row count of 26 is one more than there are cells. The last position answers with null and
  // with id 0.
  EXPECT_EQ(funk.GetCell(25), nullptr);
  EXPECT_EQ(funk.GetRowId(25), 0);
  EXPECT_EQ(funk.GetCellText(12, kRrFunkText, false), "Resultat från finansiella poster");
  EXPECT_TRUE(funk.IsCellReadOnly(0, kRrFunkThisYear));
  // The year's amounts come from the accounts and are locked, while the additions of an account
  // row can be typed in.
  EXPECT_FALSE(funk.IsCellReadOnly(0, kRrFunkAdditionPrevYear));
  EXPECT_TRUE(funk.IsCellReadOnly(2, kRrFunkAdditionThisYear)) << "a sum row has no additions";
  // The upper limit of the id range belongs to it: 2000000100 is inside, the next number is not.
  EXPECT_TRUE(IsFunkRrRowId(2000000100));
  EXPECT_FALSE(IsFunkRrRowId(2000000101));
}

TEST_F(RrFunkTest, BalancesLoadByBaseAccountInEitherSignMode) {
  Account(4010, 4010, 1000, 800);
  Account(7010, 7010, 500, 400);
  Account(999, 999, 11, 0);
  // Number and base account differ here. By its number this would be account 9000; the base
  // account 10000 is what is looked at.
  Account(9000, 10000, 13, 0);
  for (const RrFunkSigns signs : {RrFunkSigns::kAccount, RrFunkSigns::kReport}) {
    // Report signs turn the ledger round, so the 1000 on account 4010 becomes -1000.
    const int sign = signs == RrFunkSigns::kReport ? -1 : 1;
    CRRFunkData funk(signs);
    funk.LoadBalances();
    // Row 1 covers 4000-5699 and so takes account 4010.
    EXPECT_EQ(Amount(funk.GetCell(1)->balance), std::to_string(1000 * sign) + ".00");
    EXPECT_EQ(Amount(funk.GetCell(1)->balancePrev), std::to_string(800 * sign) + ".00");
    for (int pos = 0; pos < CRRFunkData::kCellCount; ++pos)
      if (pos != 1) {
        EXPECT_EQ(funk.GetCell(pos)->balance.GetRaw(), 0) << pos << ": 7010, 999 and 10000 load nowhere";
      }
  }
  CNum2 thisYear, prevYear;
  // The last pass of the loop loaded in report signs, so a sign mode left behind would give
  // -500.00 here. The amount is that of account 7010, which no row above took up; 4010, 999 and
  // 10000 are not part of it.
  ASSERT_TRUE(GetRrFunkAmountToDistribute(GetKontoHanterare(), thisYear, prevYear));
  EXPECT_EQ(Amount(thisYear), "500.00") << "in account signs whatever a print did before";
  EXPECT_EQ(Amount(prevYear), "400.00");
}

TEST_F(RrFunkTest, ScreenSumsCountTheAdditionsInTheirSignMode) {
  Account(3010, 3010, -5000, 0);
  Account(4010, 4010, 2000, 0);
  // Additions belong to the closing's store, not to the data object. Both objects below therefore
  // work with the same 300.
  closing.rrFunkStore.additionsThisYear[1] = CNum2(CNum(300));
  CRRFunkData screen(RrFunkSigns::kAccount);
  ASSERT_TRUE(screen.Recalculate(0, false));
  EXPECT_EQ(Amount(screen.GetCell(2)->balance), "-2700.00") << "-5000 + 2000 + 300";
  // The addition keeps a column of its own; it is the sum row that puts balance and addition
  // together.
  EXPECT_EQ(screen.GetCellText(1, kRrFunkAdditionThisYear, false), "300,00");
  // The totals are handed in as zero and come back filled through the references.
  CNum2 added(CNum(0)), addedPrev(CNum(0));
  screen.SumAdditions(added, addedPrev);
  EXPECT_EQ(Amount(added), "300.00");

  CRRFunkData report(RrFunkSigns::kReport);
  report.Recalculate(0, false);
  EXPECT_EQ(Amount(report.GetCell(2)->balance), "2700.00") << "5000 - 2000 - 300 in report signs";
  CNum2 negated(CNum(0)), negatedPrev(CNum(0));
  report.SumAdditions(negated, negatedPrev);
  EXPECT_EQ(Amount(negated), "-300.00");
  // A row whose balance and addition cancel shows nothing in a report column.
  closing.rrFunkStore.additionsThisYear[1] = CNum2(CNum(-2000));
  report.Recalculate(0, false);
  EXPECT_EQ(report.GetCellText(1, kRrFunkThisYear, true), "");
  // Without the report format the cell shows the balance alone, addition left out. The no-break
  // space is built separately because a hex escape would swallow the zeros that follow it.
  EXPECT_EQ(report.GetCellText(1, kRrFunkThisYear, false), "-2" + std::string(1, '\xA0') + "000,00");
}

TEST_F(RrFunkTest, TheReportCalculationPutsTheRoundingOnAdministration) {
  // In thousands 1 234 567 gives 1 235 and 2 345 678 gives 2 346, together 3 581. The exact sum 3
  // 580 245 gives 3 580, so -1 has to go somewhere: on the administration row, which has no
  // accounts of its own here.
  Account(3010, 3010, -1234567, 0);
  Account(3910, 3910, -2345678, 0);
  closing.amountUnit = kAmountUnitThousands;
  CRRFunkData funk(RrFunkSigns::kReport);
  ASSERT_TRUE(funk.Recalculate(kRrFunkReportMode, true));
  // The total is already counted in thousands, but it is still written with two decimals.
  EXPECT_EQ(funk.GetTotalText(0, false), GroupedAmount("1 235,00"));
  EXPECT_EQ(funk.GetTotalText(8, false), GroupedAmount("2 346,00"));
  EXPECT_EQ(funk.GetTotalText(CRRFunkData::kAdministrationRow, false), "-1,00");
  EXPECT_EQ(funk.GetTotalText(24, false), GroupedAmount("3 580,00")) << "the exact sum rounded, not 3 581";
  EXPECT_EQ(funk.GetCellText(24, kRrFunkText, true), "Årets resultat");
  EXPECT_EQ(Amount(funk.GetAmountByRowText("Årets resultat")), "3580.00");
  // An unknown label gives a null amount, which a caller can tell from a row that is zero.
  EXPECT_TRUE(funk.GetAmountByRowText("Okänd rad").IsNull());
  // The answer is a row number, not a position: number 24 stands at position 23 of the row table.
  EXPECT_EQ(funk.LookupRowNumber("Övriga skatter"), 24);
}

TEST_F(RrFunkTest, TheTemplateFileMatchesItsGoldenText) {
  closing.rrFunkStore.additionsThisYear[4] = CNum2(CNum(1250));
  closing.rrFunkStore.additionsPrevYear[1] = CNum2(CNum(-75));
  ASSERT_TRUE(WriteRrFunkTemplateFile("C:\\funk.mal"));
  // The whole file is compared, so a change to its layout, order or line ends has to go into the
  // golden file too.
  EXPECT_EQ(ReadHost("funk.mal"), Fixture("statements/rrfunk_template.mal"));
  // Renamed, the administration row writes no rounding lines.
  closing.rrFunkStore.texts[4] = "Adm";
  ASSERT_TRUE(WriteRrFunkTemplateFile("C:\\funk.mal"));
  EXPECT_EQ(ReadHost("funk.mal").find("AVRUNDNINGDIFF"), std::string::npos);
  // The folder does not exist, and a file that cannot be created is reported through the return
  // value.
  EXPECT_FALSE(WriteRrFunkTemplateFile("C:\\saknas\\funk.mal"));
}

// The stored additions and texts in the layouts the closing file has had.
class RrFunkStoreTest : public RrFunkTest {
 protected:
  // Writes five pairs of this and the previous year, 10 and 20, then 11 and 21 and so on, and from
  // version 38 also the texts t0 to t19. The values differ so that a misplaced field shows.
  void WriteOld(int32_t version, bool amountsAsText) {
    CPCacheFile file;
    ASSERT_TRUE(file.Open("C:\\store.bin", CFile::modeCreate | CFile::modeWrite));
    for (int i = 0; i < 5; ++i) {
      for (const int amount : {10 + i, 20 + i}) {
        if (amountsAsText)
          file.WriteString(CString(std::to_string(amount).c_str()) + ",50");
        else
          file.WriteNum2(CNum2(CNum(amount)));
      }
    }
    if (version >= 38)
      for (int i = 0; i < 20; ++i) file.WriteString(CString(("t" + std::to_string(i)).c_str()));
    file.Close();
  }
  CRRFunkStore Read(int32_t version) {
    CRRFunkStore store;
    CPCacheFile file;
    // EXPECT instead of ASSERT, because a fatal check returns without a value and cannot be used
    // in a function that returns the store.
    EXPECT_TRUE(file.Open("C:\\store.bin", CFile::modeRead));
    store.Read(file, version);
    return store;
  }
};

TEST_F(RrFunkStoreTest, EveryLayoutReadsAndTheCurrentOneWritesBack) {
  WriteOld(30, true);
  CRRFunkStore v30 = Read(30);
  EXPECT_EQ(Amount(v30.additionsThisYear[1]), "10.50") << "amounts of version 30 are texts";
  // The old pairs are spread over the rows: the first lands at index 1, the second at 3 and the
  // fifth, with 24 as its previous year, at 6. Index 0 had no addition and stays null.
  EXPECT_EQ(Amount(v30.additionsPrevYear[6]), "24.50");
  EXPECT_TRUE(v30.additionsThisYear[0].IsNull());
  WriteOld(37, false);
  CRRFunkStore v37 = Read(37);
  EXPECT_EQ(Amount(v37.additionsThisYear[3]), "11.00");
  EXPECT_EQ(std::string(v37.texts[0]), "Nettoomsättning") << "no texts before version 38";
  WriteOld(50, false);
  CRRFunkStore v50 = Read(50);
  const struct {
    int index;
    const char* text;
  } texts[] = {{0, "t0"}, {10, "t10"}, {11, "Resultat från andelar i koncernföretag"}, {14, "t12"}, {18, "t16"},
               {19, "Skatt på årets resultat"}, {20, "Övriga skatter"}, {21, "t19"}};
  // The twenty old texts do not keep their places: t12 moves to 14, t16 to 18 and t19 to 21. Rows
  // 11, 19 and 20 keep their standard words.
  for (const auto& t : texts) EXPECT_EQ(std::string(v50.texts[t.index]), t.text) << t.index;

  // The current layout: what is read writes back byte for byte.
  v50.additionsThisYear[20] = CNum2(CNum(-7));
  {
    CPCacheFile file;
    ASSERT_TRUE(file.Open("C:\\store.bin", CFile::modeCreate | CFile::modeWrite));
    v50.Write(file);
    // Closed before the file is read back, so that everything written is on disk.
    file.Close();
  }
  // Kept before the second write, which goes to the same file.
  const std::string written = ReadHost("store.bin");
  CRRFunkStore v100 = Read(100);
  EXPECT_EQ(Amount(v100.additionsThisYear[20]), "-7.00");
  EXPECT_EQ(std::string(v100.texts[21]), "t19");
  {
    CPCacheFile file;
    ASSERT_TRUE(file.Open("C:\\store.bin", CFile::modeCreate | CFile::modeWrite));
    v100.Write(file);
    file.Close();
  }
  // Equal bytes show that reading and writing agree on order and form. A field missing from both
  // would slip through, which is why one amount and one text are checked by value above.
  EXPECT_EQ(ReadHost("store.bin"), written);

  // This year's additions become last year's, and this year starts without any.
  v100.RollOverToNewYear();
  EXPECT_EQ(Amount(v100.additionsPrevYear[20]), "-7.00");
  EXPECT_TRUE(v100.additionsThisYear[20].IsNull());
  EXPECT_EQ(std::string(v100.texts[21]), "t19") << "texts stay";
}

TEST_F(RrFunkTest, APrintOfItsOwnAndOneEmbeddedInTheReport) {
  Account(3010, 3010, -100000, -90000);
  Account(4010, 4010, 40000, 30000);
  CRecordingFunk own(RrFunkSigns::kReport);
  own.Print(0);
  EXPECT_TRUE(own.Has("left 0 Nettoomsättning"));
  EXPECT_TRUE(own.Has("right 81 " + GroupedAmount("100 000,00")));
  // Column 81 is this year and 98 last year. The cost of 30 000 is negative in report signs.
  EXPECT_TRUE(own.Has("right 98 " + GroupedAmount("-30 000,00")));
  EXPECT_TRUE(own.Has("rule 68-81"));
  EXPECT_FALSE(own.Has("left 0 Administrationskostnader")) << "an input row without amounts is left out";
  EXPECT_FALSE(own.Has("left 0 Resultat från finansiella poster")) << "a heading never prints";
  EXPECT_TRUE(own.Has("left 0 Rörelseresultat")) << "sum rows always print";
  // 100 000 less 40 000, on a sum row.
  EXPECT_TRUE(own.Has("right 81 " + GroupedAmount("60 000,00")));

  // Embedded: whole units, the zero text, no previous year gives one column at 98.
  closing.prevFiscalYearStart.SetNull();
  closing.prevPeriodEnd.SetNull();
  Account(8410, 8410, 60000, 0);  // interest costs that bring the result to zero
  CRecordingFunk report(RrFunkSigns::kReport);
  report.Print(kRrFunkReportMode);
  // Whole units in the report, where the print of its own has two decimals.
  EXPECT_TRUE(report.Has("right 98 " + GroupedAmount("100 000")));
  EXPECT_TRUE(report.Has("rule 86-98"));
  EXPECT_FALSE(report.Has("rule 68-81"));
  EXPECT_TRUE(report.Has("right 98 -")) << "a zero sum row in the report prints the zero text";
  EXPECT_TRUE(report.Has("right 98 " + GroupedAmount("-60 000")));
  // The Has calls above prove what is printed; this loop proves that the column for the other year
  // is gone from headings and amounts alike.
  for (const std::string& line : report.lines) EXPECT_EQ(line.find("right 81"), std::string::npos) << line;
}

// With the totals emphasis of a program whose settings were loaded, a sum row's rules come in the bold font and the
// unit caption is italic; without it neither.
TEST_F(RrFunkTest, TheTotalsEmphasisMakesSumsBoldAndTheUnitCaptionItalic) {
  Account(3010, 3010, -100000, -90000);
  // The object is not passed to the print. That it exists with its settings is enough, so it has
  // to be constructed before the printing starts.
  CFunkHeadingApp program;
  for (const bool emphasis : {false, true}) {
    SCOPED_TRACE(emphasis);
    program.totalsEmphasis = emphasis;
    CRecordingFunk funk(RrFunkSigns::kReport);
    funk.Print(0);
    const auto rules = std::find(funk.lines.begin(), funk.lines.end(), "rule 68-81");
    ASSERT_NE(rules, funk.lines.end());
    ASSERT_NE(rules, funk.lines.begin());
    // The font line right before the first rule is compared. "font 10" is bold and not italic, and
    // the comparison with the flag makes the check work in both passes.
    EXPECT_EQ(*(rules - 1) == "font 10", emphasis) << *(rules - 1);
    // Drops the lines of the print, so that the caption found below comes from the heading call.
    funk.lines.clear();
    funk.OnNewPageEx(0, 0);
    const auto unit = std::find(funk.lines.begin(), funk.lines.end(), "left 0 Belopp i kr");
    ASSERT_NE(unit, funk.lines.end());
    // The font is read from the line before, so the caption must not be the first one.
    ASSERT_NE(unit, funk.lines.begin());
    EXPECT_EQ(*(unit - 1), emphasis ? "font 01" : "font 00");
  }
}

TEST_F(RrFunkTest, ALongLabelInRtfBreaksAtTheLastBlankBeforeCharacter51) {
  // A balance on this account brings the long label into the print; an input row without amounts
  // would be left out.
  Account(8210, 8210, -500, 0);
  CRecordingFunk funk(RrFunkSigns::kReport);
  ASSERT_EQ(funk.OpenRtf("C:\\funk.rtf", CFile::modeCreate | CFile::modeWrite), 1);
  funk.Print(0);
  // The label's 50th character is the "o" of "som": the blank after it is the 52nd.
  EXPECT_TRUE(funk.Has("left 0 Resultat från övriga värdepapper och fordringar /"));
  // "fordringar" ends at character 47, so the break falls on the blank at 48. That blank is
  // dropped, and the first line carries the mark of option 1.
  EXPECT_TRUE(funk.Has("left 0 som är anläggningstillgångar"));
  funk.CloseRtf();
}

TEST_F(RrFunkTest, ThePageHeadingTitlesAndShortYearColumns) {
  CFunkHeadingApp program;
  CRecordingFunk funk(RrFunkSigns::kReport);
  // The first argument chooses the title: 1 gives "Resultaträkning", 0 gives "Resultatrapport".
  funk.OnNewPageEx(1, 0);
  // Looks for a part of a line, so the title is found whatever stands around it. The print object
  // is captured by reference and its current lines are searched.
  const auto titled = [&](const char* title) {
    return std::any_of(funk.lines.begin(), funk.lines.end(),
                       [&](const std::string& line) { return line.find(title) != std::string::npos; });
  };
  EXPECT_TRUE(titled("Resultaträkning"));
  funk.lines.clear();
  funk.OnNewPageEx(0, 0);
  EXPECT_TRUE(titled("Resultatrapport"));
  program.shortIncomeHeading = true;
  // Without this the headings of the page before could satisfy the checks.
  funk.lines.clear();
  funk.OnNewPageEx(0, 0);
  EXPECT_TRUE(funk.Has("right 81 2012"));
  // The last column's heading is passed with option 1, hence the slash.
  EXPECT_TRUE(funk.Has("right 98 2011 /"));
  // The setting for short headings is still on. A year from May to April cannot be named by one
  // number, so the heading begins with the start date and a dash.
  closing.fiscalYearStart = CPDate(2011, 5, 1);
  closing.periodEnd = CPDate(2012, 4, 30);
  funk.lines.clear();
  funk.OnNewPageEx(0, 0);
  EXPECT_TRUE(funk.Has("right 81 2011-05-01-")) << "a broken year shows its dates";
}

}  // namespace
