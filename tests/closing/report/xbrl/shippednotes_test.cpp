// The shipped report template's notes against the shipped balance sheet on a chart shaped as a small limited
// company keeps it: a note that refers to balance-sheet rows bears the first one's name and shows their amount in
// both years, so that the note and the rows it is referred from never differ, in kronor and in thousands with
// rounding rows, in print and in the notes' export alike.

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/report/model/arfieldexpand.h"
#include "closing/report/model/reportbuilder.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/repparser.h"
#include "closing/report/model/reptablecalc.h"
#include "closing/report/model/repvisitor.h"
#include "closing/report/print/notexmlwriter.h"
#include "closing/report/print/repvisitorxmlkopplingref.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/kontobuf.h"
#include "closing/statements/statementtemplates.h"
#include "testpaths.h"
#include "tests/closing/report/xbrl/xbrlreportfixture.h"
#include "tests/support/scratchtree.h"

namespace {

std::string ShippedNotesSource(const std::string& path) {
  std::ifstream file(std::string(FJOLMAR_TEST_DATA) + "/../../" + path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class CShippedNoteHeadings : public CRepVisitorAllData {
 public:
  void VisitRub(CReportRub& rub) override {
    headings.push_back(&rub);
    CRepVisitorAllData::VisitRub(rub);
  }
  std::vector<CReportRub*> headings;
};

class ShippedNotesTest : public XbrlReportTest {
 protected:
  void SetUp() override {
    XbrlReportTest::SetUp();
    tree_.Write("Brk2.Mal", ShippedNotesSource("closing/statements/data/Brk2.Mal"));
    CString error;
    ASSERT_TRUE(balance_.LoadTemplate("C:\\Brk2.Mal", true, false, &error)) << error.c_str();
    // The BAS accounts of a building firm's ledger, this year and last, every row's interval edges among them:
    // loans to owners (1360s) and other long-term receivables (1380s) apart, a tax account and VAT among the
    // other receivables, subscribed capital (1690) outside them, and the other short-term debts spread from 2490
    // to the debts to related parties (2893) outside the group companies' 2860s.
    CKontoHanterare& chart = GetKontoHanterare();
    for (const auto& [number, booked, previous] :
         {std::tuple{1110, 850000, 880000}, {1119, -120000, -100000}, {1120, 60000, 60000}, {1130, 200000, 200000},
          {1180, 45000, 0},     {1189, 7000, 0},          {1210, 310000, 250000},    {1220, 95000, 80000},
          {1229, -40000, -30000}, {1280, 22000, 10000},   {1290, 5000, 5000},        {1310, 100000, 100000},
          {1300, 4000, 0},      {1320, 25000, 30000},     {1350, 18000, 12000},      {1360, 9000, 11000},
          {1369, 1000, 0},      {1370, 2500, 0},          {1380, 14000, 14000},      {1385, 36000, 30000},
          {1460, 75000, 60000}, {1470, 12000, 8000},      {1510, 240000, 180000},    {1630, 3200, 1800},
          {1650, 8400, 7600},   {1660, 1500, 0},          {1682, 900, 0},            {1690, 25000, 0},
          {1790, 41000, 38000}, {1810, 20000, 20000},     {1930, 353000, 290000},    {2081, -100000, -100000},
          {2086, -20000, -20000}, {2091, -410000, -300000}, {2125, -60000, -60000}, {2150, -35000, -30000},
          {2330, -15000, 0},    {2350, -400000, -450000}, {2393, -50000, -50000},    {2410, -80000, -80000},
          {2440, -164000, -120000}, {2490, -2000, 0},    {2510, -30000, -25000},    {2610, -61000, -52000},
          {2640, 22000, 18000}, {2710, -28000, -26000},   {2730, -24000, -21000},    {2861, -7000, 0},
          {2893, -1, -1},       {2920, -46000, -40000},   {2990, -18000, -15000}}) {
      CKonto* account = chart.FindOrAddAccount(number);
      account->baseAccount = number;
      account->bookedBalance = CNum2(CNum(booked));
      account->previousYearBalance = CNum2(CNum(previous));
    }
    chart.SortAccounts();
    PlaceAccountsInTemplate(balance_, true);
    ASSERT_TRUE(balance_.RecalcAll(0));
  }
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    XbrlReportTest::TearDown();
  }
  CScratchTree tree_;
  CBrRrTreeNodePtrList balance_;
};

// The amount a statement row shows, grouped as a report cell shows it.
std::string ShippedNotesAmount(const CNum& amount) {
  CNum0 whole;
  whole.AssignRounded(amount, false, 0);
  return std::string(whole.GetText(1, 1, 1));
}

std::unique_ptr<CReportDoc> ParseShippedReport(CReportBench& bench) {
  CReportBuilder builder(bench.regime);
  builder.Reset();
  CRepParser parser(builder, bench.regime, [](const CString& message) { ADD_FAILURE() << message.str(); });
  EXPECT_TRUE(parser.Parse(ShippedNotesSource("closing/report/model/data/ArDok.mal"), "ArDok.mal"));
  return builder.DetachDocument();
}

// A note of one table row that refers to balance-sheet rows, with the rows' amounts in both years as the balance
// sheet computed them last and their captions joined by " + ".
struct CRowNote {
  CReportRub* rub = nullptr;
  CRepTabell* table = nullptr;
  CNum2 thisYear = CNum2(CNum(0));
  CNum2 lastYear = CNum2(CNum(0));
  std::string captions;
};

std::vector<CRowNote> RowNotes(CReportDoc& doc, CBrRrTreeNodePtrList& balance) {
  CShippedNoteHeadings walk;
  walk.VisitDoc(doc);
  std::vector<CRowNote> notes;
  for (CReportRub* heading : walk.headings) {
    CRowNote note;
    note.rub = heading;
    note.table = heading->GetAlt(0) ? heading->GetAlt(0)->FirstTabell() : nullptr;
    heading->GetNotDef().Sync();
    if (!heading->isNote || heading->GetNotDef().GetRefCount() == 0 || !note.table ||
        note.table->GetRadCount() != 1)
      continue;
    for (int i = 0; i < heading->GetNotDef().GetRefCount(); ++i) {
      const CBrRrMallNodeInfo* row = balance.FindRowById(heading->GetNotDef().GetRef(i)->id);
      EXPECT_NE(row, nullptr) << heading->GetTitle(0).str() << ": row " << heading->GetNotDef().GetRef(i)->id;
      if (!row) return notes;
      note.thisYear = CNum2(note.thisYear + row->amount);
      note.lastYear = CNum2(note.lastYear + row->amountPrev);
      note.captions += std::string(note.captions.empty() ? "" : " + ") + row->text.str();
    }
    notes.push_back(note);
  }
  return notes;
}

// The notes of the shipped template, computed as the print and the filing compute them, held against the balance
// sheet's rows as it computed them last; the number of notes held.
int HoldNotesAgainstRows(CReportBench& bench, CBrRrTreeNodePtrList& balance) {
  std::unique_ptr<CReportDoc> doc = ParseShippedReport(bench);
  if (!doc) return 0;
  CKontoBuf accounts;
  CRepCalcContext context;
  context.kontoBuf = &accounts;
  int notesHeld = 0;
  for (const CRowNote& note : RowNotes(*doc, balance)) {
    SCOPED_TRACE(note.rub->GetTitle(0).str());
    // A note of one row is named after it: its name starts the row's caption.
    if (note.rub->GetNotDef().GetRefCount() == 1) {
      EXPECT_EQ(note.captions.rfind(note.rub->GetTitle(0).str(), 0), 0u) << note.captions;
    }
    CalculateAsShown(context, note.rub, *note.table);
    EXPECT_EQ(note.table->GetCellValue(1, 0).str(), ShippedNotesAmount(note.thisYear)) << note.captions;
    EXPECT_EQ(note.table->GetCellValue(2, 0).str(), ShippedNotesAmount(note.lastYear)) << note.captions;
    ++notesHeld;
  }
  return notesHeld;
}

// The notes' export: the first row of each note with its two years' amounts, by the note's title.
class CNoteRowsByTitle : public NoteXmlWriter {
 public:
  void BeginNote(const CString& title) override { open.push_back(title.str()); }
  void EndNote(const CString&) override { open.pop_back(); }
  void WriteRow(const CString&, const CString&, std::optional<int64_t> current, std::optional<int64_t> previous,
                bool, bool) override {
    if (!open.empty() && !rows.count(open.back())) rows[open.back()] = {current, previous};
  }
  std::vector<std::string> open;
  std::map<std::string, std::pair<std::optional<int64_t>, std::optional<int64_t>>> rows;
};

std::optional<int64_t> ShownWhole(const CNum& amount) {
  CNum0 whole;
  whole.AssignRounded(amount, false, 0);
  return whole.GetRaw() / CNum::kUnit;
}

TEST_F(ShippedNotesTest, EveryNoteShowsTheAmountOfTheRowsItIsReferredFromInBothYears) {
  bench.SetRegime(true, true);
  // Buildings, machinery and equipment, work in progress, the five financial assets, stock, other receivables,
  // short-term investments, untaxed reserves, tax allocation reserves, long-term debts, overdraft, credit
  // institutions, other debts and accrued costs.
  EXPECT_EQ(HoldNotesAgainstRows(bench, balance_), 18);
}

// In thousands a row is its parts each rounded once, and so is its note: 2 500,50 kr of bonds and 700,40 kr of
// other long-term debts are 3 + 1 = 4 tkr on the balance sheet and in the note, not 3,2009 tkr rounded to 3.
TEST_F(ShippedNotesTest, InThousandsEveryNoteRoundsItsAccountsOnceAsItsRowDoes) {
  bench.SetRegime(true, true);
  bench.regime.amountUnit = 1000;
  closing.amountUnit = kAmountUnitThousands;
  CKontoHanterare& chart = GetKontoHanterare();
  for (const auto& [number, booked, previous] :
       {std::tuple{1380, "1499,60", "700,40"}, {1385, "0", "700,40"}, {1650, "2499,50", "1499,49"},
        {2350, "-1499,60", "-2500,50"}, {2393, "-700,40", "-700,40"}, {2990, "-2499,50", "0"}}) {
    CKonto* account = chart.FindOrAddAccount(number);
    account->baseAccount = number;
    account->bookedBalance.SetText(booked, ',', 0);
    account->previousYearBalance.SetText(previous, ',', 0);
  }
  chart.SortAccounts();
  PlaceAccountsInTemplate(balance_, true);
  SetClosingStatementLists(&balance_, nullptr);
  ASSERT_TRUE(balance_.RecalcAll(CBrRrTreeNodePtrList::kRecalcRounded));
  EXPECT_EQ(HoldNotesAgainstRows(bench, balance_), 18);
  // The rounding rows of both sides on two noted rows: each takes its side's difference, and its note with it.
  balance_.FindRowByText("Övriga fordringar")->roundingThisYear = 1;
  balance_.FindRowByText("Övriga skulder")->roundingThisYearLiability = 1;
  ASSERT_TRUE(balance_.RecalcAll(CBrRrTreeNodePtrList::kRecalcRounded));
  EXPECT_NE(CBrRrTreeNodePtrList::GetSideDifference(true, true).GetRaw(), 0) << "no difference to place";
  EXPECT_EQ(HoldNotesAgainstRows(bench, balance_), 18);
  // The notes' export for other programs gives each note the amounts it prints, its rows' in thousands.
  bench.doc = ParseShippedReport(bench);
  ASSERT_NE(bench.doc, nullptr);
  CNoteRowsByTitle exported;
  CRepVisitorXMLKopplingRef(exported).VisitCtrl(&bench);
  int notesExported = 0;
  for (const CRowNote& note : RowNotes(*bench.doc, balance_)) {
    const std::string title = note.rub->GetTitle(0).str();
    SCOPED_TRACE(title);
    ASSERT_EQ(exported.rows.count(title), 1u);
    EXPECT_EQ(exported.rows[title].first, ShownWhole(note.thisYear)) << note.captions;
    EXPECT_EQ(exported.rows[title].second, ShownWhole(note.lastYear)) << note.captions;
    ++notesExported;
  }
  EXPECT_EQ(notesExported, 18);
  SetClosingStatementLists(nullptr, nullptr);
}

}  // namespace
