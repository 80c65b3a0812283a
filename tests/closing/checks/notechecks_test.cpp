// The annual report's notes against the statements: note totals compared with each row they refer to, notes that
// refer to no row the report shows, and the signing document's fields of an electronic K2 filing. A small report
// of a few headings over a two-row balance sheet and a two-row income statement.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/ccheck.h"
#include "closing/checks/checkgroups.h"
#include "closing/checks/notechecks.h"
#include "closing/document/file/bokfdata.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/statements/statementtemplates.h"
#include "tests/closing/checks/checkamounts.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/support/closingfixture.h"
#include "tests/support/statementfixtures.h"

namespace {

// A table of a label column and two amount columns whose last row carries the total marks when asked.
std::unique_ptr<CRepTabell> NoteTotalsTable(const char* thisYear, const char* lastYear, bool marked) {
  auto table = std::make_unique<CRepTabell>();
  table->InsertKol(-1, "", kRepKindText, 40, "");
  table->InsertKol(-1, "#AKTÅR#", kRepKindBelopp, 15, "");
  table->InsertKol(-1, "#FGÅR#", kRepKindBelopp, 15, "");
  auto row = std::make_unique<CRepTabellRad>(3);
  row->SetCellText(0, "Utgående");
  row->SetCellText(1, thisYear);
  row->SetCellText(2, lastYear);
  table->AddRad(std::move(row));
  if (marked) {
    table->GetCell(1, 0)->reconcileNote = 1;
    table->GetCell(2, 0)->reconcileNotePrev = 1;
  }
  return table;
}

// The alternative is one an electronic K2 filing may choose.
std::unique_ptr<CReportRub> NoteChapter(const char* name, std::unique_ptr<CRepTabell> table = nullptr) {
  auto rub = MakeBenchRub(name, 1);
  auto alt = MakeBenchAlt("Standard", true, true);
  if (table) alt->AddTabell(std::move(table));
  rub->AddAlt(std::move(alt));
  return rub;
}

std::unique_ptr<CReportRub> NoteHeading(const char* name, const char* refIds, std::unique_ptr<CRepTabell> table,
                                        const char* docId = "") {
  auto rub = NoteChapter(name, std::move(table));
  rub->level = 2;
  rub->docId = docId;
  rub->isNote = 1;
  rub->SetNoteRefIds(refIds);
  return rub;
}

std::unique_ptr<CRepTabell> SigningTable(const std::vector<std::pair<const char*, const char*>>& fields) {
  auto table = std::make_unique<CRepTabell>();
  table->InsertKol(-1, "", kRepKindText, 40, "");
  table->InsertKol(-1, "", kRepKindText, 40, "");
  for (const auto& [key, value] : fields) {
    auto row = std::make_unique<CRepTabellRad>(2);
    row->SetCellText(0, key);
    row->SetCellText(1, value);
    table->AddRad(std::move(row));
  }
  return table;
}

class NoteChecksTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    FillStatementRows(closing.brTree,
                      {{kTemplateRowTopHeading, 0, "TILLGÅNGAR", "", 0, 10},
                       {kTemplateRowHeading, 1, "Kassa", "1900..1919", 0, 11},
                       {kTemplateRowHeading, 1, "Bank", "1920..1999", 0, 12}},
                      true);
    closing.brTree.GetRow(0)->assetSide = 1;
    FillStatementRows(closing.rrTree,
                      {{kTemplateRowTopHeading, 0, "RESULTAT", "", 0, 30},
                       {kTemplateRowHeading, 1, "Försäljning", "3000..3999", 0, 31}},
                      true);
    // Kassa 1 234 and 1 000 last year, Bank 5 000 and 4 000, sales 7 000 and 6 500.
    GetKontoHanterare().DeleteAllAccounts();
    for (auto [number, ore, previousOre] : std::vector<std::tuple<int, int64_t, int64_t>>{
             {1910, 123400, 100000}, {1930, 500000, 400000}, {3010, -700000, -650000}}) {
      CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
      account->baseAccount = number;
      account->bookedBalance = CheckOre(ore);
      account->previousYearBalance = CheckOre(previousOre);
    }
    GetKontoHanterare().SortAccounts();
    RebuildTemplateAccounts();
    bench.doc = std::make_unique<CReportDoc>("Rapport");
  }
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  void SetElectronicK2(bool on) {
    closing.k2 = on ? 1 : 0;
    closing.electronicFiling = on ? 1 : 0;
    bench.SetRegime(on, on);
  }
  // Every finding with those chained behind it.
  static std::string Findings(const CCheckList& list) {
    std::string out;
    for (int i = 0; i < list.GetCount(); ++i)
      for (const CCheck* check = list.GetAt(i); check; check = check->GetNext())
        out += (out.empty() ? "" : "|") + std::to_string(check->id) + " " + check->GetReference().str();
    return out;
  }

  CBokfData closing;
  CReportBench bench;
};

}  // namespace

TEST_F(NoteChecksTest, NoteTotalsAreComparedWithEachRowWithoutSigns) {
  const struct {
    const char* what;
    const char* refIds;
    const char* thisYear;
    const char* lastYear;
    bool marked;
    const char* findings;
  } cases[] = {
      {"-1 234 against 1 234 is no difference", "11", "-1 234", "1 000", true, ""},
      {"this year differs", "11", "1 244", "1 000", true, "4 'Not 1 Kassa' differens : 10 kr. "},
      {"last year alone", "11", "1 234", "-1 050", true, "4 'Not 1 Kassa' fg års differens : 50 kr."},
      {"both years", "11", "1 244", "1 050", true,
       "4 'Not 1 Kassa' differens : 10 kr.  Fg års differens : 50 kr."},
      // Kassa agrees; Bank is the first row that differs and is measured, the note named.
      {"two rows, the second differs", "11,12", "1 234", "1 000", true,
       "4 'Not 1 Kassa' differens : 3\xA0" "766 kr.  Fg års differens : 3\xA0" "000 kr."},
      {"an income-statement row", "31", "7 000", "6 500", true, ""},
      {"no total marks", "11", "9 999", "9 999", false, ""},
      {"a row no statement has", "999", "9 999", "9 999", true, ""},
      {"an empty first item ends the walk", ",12", "9 999", "9 999", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bench.doc = std::make_unique<CReportDoc>("Rapport");
    bench.doc->AddRub(NoteChapter("Balansräkning"));
    bench.doc->AddRub(NoteHeading("Kassa", c.refIds, NoteTotalsTable(c.thisYear, c.lastYear, c.marked)));
    CCheckList list;
    EXPECT_TRUE(CheckNoteDifferences(list));
    EXPECT_EQ(Findings(list), c.findings);
    for (int i = 0; i < list.GetCount(); ++i) {
      const auto* note = dynamic_cast<const CNotCheck*>(list.GetAt(i));
      ASSERT_NE(note, nullptr);
      EXPECT_EQ(note->noteName, "Not 1 Kassa");
      EXPECT_EQ(note->chainKey, 9);
      EXPECT_EQ(note->helpTextId, 61162);
      EXPECT_EQ(note->kind, kCheckWarning);
      EXPECT_EQ(note->text, "\tDet finns en differens mellan balans-/resultaträkningsrad och tillhörande not.");
    }
  }
}

TEST_F(NoteChecksTest, NotesMustReferToARowTheReportShows) {
  const struct {
    const char* what;
    bool electronicK2;
    bool balanceChapter;
    int incomeKind;
    const char* refIds;
    const char* docId;
    bool referenced;
  } cases[] = {
      {"a balance-sheet row", false, true, 0, "11", "", true},
      {"without the balance sheet chapter", false, false, 0, "11", "", false},
      {"an empty first item", false, true, 0, ",11", "", false},
      {"no reference at all", false, true, 0, "", "", false},
      {"a later item that counts", false, true, 0, "999,12", "", true},
      {"row 1000 under electronic K2", true, true, 0, "1000", "", true},
      {"row 1000 elsewhere", false, true, 0, "1000", "", false},
      {"S4127 under electronic K2", true, true, 0, "", "S4127", true},
      {"S4127 elsewhere", false, true, 0, "", "S4127", false},
      {"an income row by kind of cost", false, true, 0, "31", "", true},
      {"an income row, abbreviated", false, true, 2, "31", "", true},
      {"an income row when by function", false, true, 1, "31", "", false},
      {"a row by function", false, true, 1, "2000000005", "", true},
      {"past the rows by function", false, true, 1, "2000000101", "", false},
      {"a row by function when by kind of cost", false, true, 0, "2000000005", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetElectronicK2(c.electronicK2);
    closing.incomeStatementKind = c.incomeKind;
    bench.doc = std::make_unique<CReportDoc>("Rapport");
    if (c.balanceChapter) bench.doc->AddRub(NoteChapter("Balansräkning"));
    auto notes = NoteChapter("Noter");
    notes->AddSubRub(NoteHeading("Redovisningsprinciper", "11", nullptr));
    notes->AddSubRub(NoteHeading("Kassa", c.refIds, nullptr, c.docId));
    bench.doc->AddRub(std::move(notes));
    CCheckList list;
    EXPECT_TRUE(CheckNotesWithoutReference(list));
    std::string expected;
    if (!c.balanceChapter) expected = "5 Not 1 Redovisningsprinciper|";
    if (!c.referenced) expected += "5 Not 2 Kassa";
    if (!expected.empty() && expected.back() == '|') expected.pop_back();
    EXPECT_EQ(Findings(list), expected);
    if (!c.balanceChapter) {
      EXPECT_EQ(list.GetCount(), 1) << "chained behind the first";
    }
    for (int i = 0; i < list.GetCount(); ++i) {
      const auto* note = dynamic_cast<const CNotCheck*>(list.GetAt(i));
      ASSERT_NE(note, nullptr);
      EXPECT_EQ(note->noteName, note->reference);
      EXPECT_EQ(note->helpTextId, 61157);
      EXPECT_EQ(note->chainKey, 5);
    }
  }
  SetElectronicK2(false);
}

TEST_F(NoteChecksTest, DifferencesComeBeforeMissingReferencesInTheReportGroup) {
  bench.doc->AddRub(NoteChapter("Balansräkning"));
  bench.doc->AddRub(NoteHeading("Kassa", "11", NoteTotalsTable("1 244", "1 000", true)));
  bench.doc->AddRub(NoteHeading("Övrigt", "", nullptr));
  CCheckList list;
  RunCheckGroup(list, kGroupAnnualReport);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_TRUE(list.GetAt(0)->IsHeader());
  EXPECT_EQ(list.GetAt(0)->GetText(), "Årsredovisningen");
  EXPECT_EQ(list.GetAt(1)->id, 4);
  EXPECT_EQ(list.GetAt(2)->id, 5);
  EXPECT_EQ(list.GetAt(2)->reference, "Not 2 Övrigt") << "notes are numbered from 1 in report order";
}

TEST_F(NoteChecksTest, TheSigningFieldsOfAnElectronicFiling) {
  constexpr const char* kPlace = "UndertecknandeAvArsredovisningOrt";
  constexpr const char* kDate = "UndertecknandeAvArsredovisningDatum";
  constexpr const char* kStandard = "RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning";
  constexpr const char* kDeviating = "RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning";
  using Fields = std::vector<std::pair<const char*, const char*>>;
  const Fields complete = {{kPlace, "Lund"}, {kDate, "2026-03-01"}, {kStandard, "2026-03-05"}, {kDeviating, ""}};
  const struct {
    const char* what;
    bool electronicK2;
    bool withTable;
    Fields fields;
    bool finding;
  } cases[] = {
      {"all filled", true, true, complete, false},
      {"the deviating report's date", true, true,
       {{kPlace, "Lund"}, {kDate, "2026-03-01"}, {kStandard, ""}, {kDeviating, "2026-03-05"}}, false},
      {"keys in another case", true, true,
       {{"undertecknandeavarsredovisningort", "Lund"}, {kDate, "2026-03-01"}, {kStandard, "2026-03-05"}}, false},
      {"no place", true, true, {{kPlace, ""}, {kDate, "2026-03-01"}, {kStandard, "2026-03-05"}}, true},
      {"no date", true, true, {{kPlace, "Lund"}, {kStandard, "2026-03-05"}}, true},
      {"no audit-report date", true, true, {{kPlace, "Lund"}, {kDate, "2026-03-01"}, {kDeviating, ""}}, true},
      {"no field table", true, false, {}, false},
      {"not an electronic filing", false, true, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetElectronicK2(c.electronicK2);
    bench.doc = std::make_unique<CReportDoc>("Rapport");
    bench.doc->AddRub(NoteChapter("Balansräkning"));
    bench.doc->AddRub(NoteChapter("undertecknande av årsredovisning", c.withTable ? SigningTable(c.fields) : nullptr));
    CCheckList list;
    EXPECT_TRUE(CheckSigningFields(list));
    EXPECT_EQ(Findings(list), c.finding ? "48 Undertecknande av årsredovisning" : "");
    if (list.GetCount() == 1) {
      const CCheck* check = list.GetAt(0);
      EXPECT_NE(dynamic_cast<const CXBRLUnderskrifterCheck*>(check), nullptr);
      EXPECT_EQ(check->kind, kCheckError);
      EXPECT_EQ(check->text, "\tEj ifyllda fält");
      EXPECT_EQ(check->helpTextId, 61810);
    }
  }
  SetElectronicK2(false);
}
