// The notes as mapping-reference rows: row level with the year columns' amounts, cell level with one row a
// referenced cell, unclear year columns without amounts, the replacement table, and a note without a table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/print/notexmlwriter.h"
#include "closing/report/print/repvisitorxmlkopplingref.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

// Each call of the writer becomes one string in a single list, so a test compares the whole
// sequence, order included, and a missing or extra call fails it just as a wrong amount does.
class CKopplingRecorder : public NoteXmlWriter {
 public:
  void BeginNote(const CString& title) override { calls.push_back("begin " + title.str()); }
  void EndNote(const CString& title) override { calls.push_back("end " + title.str()); }
  void WriteRow(const CString& name, const CString& reference, std::optional<int64_t> current,
                std::optional<int64_t> previous, bool isSum, bool isSubSum) override {
    // An absent amount is written as "null" to keep it apart from a real zero, which gives "0".
    const auto amount = [](std::optional<int64_t> value) { return value ? std::to_string(*value) : "null"; };
    calls.push_back("row " + name.str() + "|" + reference.str() + "|" + amount(current) + "|" + amount(previous) +
                    (isSum ? "|sum" : "") + (isSubSum ? "|delsum" : ""));
  }
  std::vector<std::string> calls;
};

// Columns: a text column, then one column a year type; rows of cell texts, the first cell the row's name.
std::unique_ptr<CRepTabell> KopplingTable(const std::vector<const char*>& years,
                                          const std::vector<std::vector<const char*>>& rows) {
  auto table = std::make_unique<CRepTabell>();
  table->AddKol(std::make_unique<CRepTabellKol>(kRepKindText, "", 40, ""));
  for (const char* year : years) table->AddKol(std::make_unique<CRepTabellKol>(kRepKindTal, "", 20, year));
  for (const auto& cells : rows) {
    // A row is as wide as the text column plus the year columns, so two years give three cells. A
    // list of cell texts may be shorter than that but must not be longer.
    auto row = std::make_unique<CRepTabellRad>(int(years.size()) + 1);
    for (size_t col = 0; col < cells.size(); ++col) row->SetCellText(int(col), cells[col]);
    table->AddRad(std::move(row));
  }
  return table;
}

class KopplingRefTest : public ::testing::Test {
 protected:
  // The note's table; null for a note without one.
  CRepTabell* AddNote(const char* title, int rowLevel, std::unique_ptr<CRepTabell> table) {
    // The first note creates the document and later ones are added to it, so the notes stand in
    // the order of the calls.
    if (!bench.doc) bench.doc = std::make_unique<CReportDoc>("Rapport");
    auto rub = MakeBenchRub(title, 1);
    rub->mappingRowLevel = rowLevel;
    auto alt = std::make_unique<CReportAlt>("Alt");
    // The address is taken before the move, which hands over ownership but leaves the table where
    // it is. Tests set their references through this pointer before they call Run.
    CRepTabell* kept = table.get();
    if (table) alt->AddTabell(std::move(table));
    rub->AddAlt(std::move(alt));
    bench.doc->AddRub(std::move(rub));
    return kept;
  }
  std::vector<std::string> Run(const CRepTabell* replaced = nullptr, CRepTabell* replacement = nullptr,
                               int replacementLevel = 1) {
    CKopplingRecorder recorder;
    CRepVisitorXMLKopplingRef visitor(recorder, replaced, replacement, replacementLevel);
    visitor.VisitCtrl(&bench);
    return recorder.calls;
  }
  CReportBench bench;
};

TEST_F(KopplingRefTest, RowLevelGivesEachRowWithItsReferenceAndYearAmounts) {
  CRepTabell& table = *AddNote("Inventarier", 1,
                               KopplingTable({"Aktuellt", "Föregående"},
                                             {{"Ingående", "100", "80"}, {"", "", ""}, {"Summa", "#SUM#", "#SUM#"}}));
  // Only the first row gets a reference; the sum row is still expected, with an empty one. Its 100
  // and 80 come from "#SUM#" over the single row with amounts.
  table.GetRad(0)->mappingRef = "INV.IB";
  const std::vector<std::string> expected = {"begin Inventarier", "row Ingående|INV.IB|100|80",
                                             "row Summa||100|80|sum", "end Inventarier"};
  EXPECT_EQ(Run(), expected) << "the empty row is skipped";
}

TEST_F(KopplingRefTest, CellLevelGivesOneRowAReferencedCell) {
  CRepTabell& table = *AddNote("Skulder", 0,
                               KopplingTable({"Aktuellt", "Föregående"}, {{"Lån", "50", "40"}, {"Övrigt", "7", "3"}}));
  // The column comes first and then the row: (1, 0) is the current year's cell of "Lån" and (2, 0)
  // the previous year's.
  table.GetCell(1, 0)->mappingRowRef = "LAN.UB";
  table.GetCell(2, 0)->mappingRowRef = "LAN.UBF";
  // "Lån" has two referenced cells and so gives two rows, each with its own column's amount and
  // null for the other year. "Övrigt" has none and gives one row with both amounts.
  const std::vector<std::string> expected = {"begin Skulder", "row Lån|LAN.UB|50|null", "row Lån|LAN.UBF|null|40",
                                             "row Övrigt||7|3", "end Skulder"};
  EXPECT_EQ(Run(), expected);
}

TEST_F(KopplingRefTest, TwoCurrentYearColumnsGiveNoCurrentAmountAtCellLevel) {
  AddNote("Kapital", 0,
          KopplingTable({"Aktuellt", "Aktuellt", "Föregående"}, {{"Aktier", "5", "6", "7"}, {"S", "#SUM#", "#SUM#", "#SUM#"}}));
  // With 5 and 6 both under "Aktuellt" the current amount is null, not either of them nor their
  // total 11. The previous year has one column and keeps its 7, and the sum row follows the same
  // rule.
  const std::vector<std::string> expected = {"begin Kapital", "row Aktier||null|7", "row S||null|7|sum",
                                             "end Kapital"};
  EXPECT_EQ(Run(), expected);
}

TEST_F(KopplingRefTest, AReplacementTableIsExportedInPlaceAtItsOwnLevel) {
  AddNote("Not", 0, KopplingTable({"Aktuellt"}, {{"Gammal", "1"}}));
  // The walk visits the chosen alternative, a copy of the template's.
  const CRepTabell* original = bench.doc->GetRub(0)->GetActiveAlt()->FirstTabell();
  // The test keeps ownership and lends the visitor a plain pointer, so the table must live until
  // Run returns.
  auto replacement = KopplingTable({"Aktuellt"}, {{"Ny", "2"}});
  replacement->GetRad(0)->mappingRef = "NY.REF";
  AddNote("Utan tabell", 1, nullptr);
  // The note itself has level 0, but the replacement is passed with level 1, so its row's
  // mappingRef is used. The missing previous-year column gives null.
  const std::vector<std::string> expected = {"begin Not", "row Ny|NY.REF|2|null", "end Not", "begin Utan tabell",
                                             "end Utan tabell"};
  EXPECT_EQ(Run(original, replacement.get(), 1), expected) << "a heading without a table still opens and closes its note";
}

// Blanks between digit groups are skipped and a leading minus is kept. Empty or non-numeric text
// gives no value instead of zero.
TEST(KopplingRefAmounts, ComputedValuesReadAsWholeKronor) {
  EXPECT_EQ(CRepVisitorXMLKopplingRef::ParseAmount("12 345"), 12345);
  EXPECT_EQ(CRepVisitorXMLKopplingRef::ParseAmount("-1 000"), -1000);
  EXPECT_EQ(CRepVisitorXMLKopplingRef::ParseAmount(""), std::nullopt);
  EXPECT_EQ(CRepVisitorXMLKopplingRef::ParseAmount("text"), std::nullopt);
}

}  // namespace
