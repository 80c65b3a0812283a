// Table structure edits: whole tuple instances in a K2 report filed electronically, single rows elsewhere, columns
// with their cells, and the data marks that new rows and columns take.

#include <gtest/gtest.h>

#include <string>

#include "closing/report/model/reporttable.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

// The first cell of every row, joined with blanks.
std::string TableFirstCells(const CRepTabell& table) {
  std::string cells;
  for (int row = 0; row < table.GetRadCount(); ++row) cells += (row ? " " : "") + table.GetCellText(0, row).str();
  return cells;
}

// Two instances of three rows each: name, number, role; element names repeat in other letter case.
std::unique_ptr<CRepTabell> TableTuples() {
  return MakeBenchTable({"se:Namn", "se:Nummer", "se:Roll", "SE:NAMN", "se:nummer", "se:Roll"});
}

TEST(ReportTable, TupleInstancesGoWholeUnderElectronicK2) {
  CReportBench bench;
  bench.SetRegime(true, true);
  auto table = TableTuples();
  // The pattern's first instance ends where "se:Namn" comes again.
  auto pattern = MakeBenchTable({"se:Namn", "se:Nummer", "se:Roll", "se:Namn"});
  for (int row = 0; row < 4; ++row) pattern->SetCellText(0, row, "P" + std::to_string(row + 1));
  table->MarkAttached();
  table->fromData = 1;

  EXPECT_FALSE(table->InsertRad(1, nullptr)) << "a tuple table needs its pattern";
  EXPECT_EQ(table->GetRadCount(), 6);

  ASSERT_TRUE(table->InsertRad(4, pattern.get()));
  EXPECT_EQ(TableFirstCells(*table), "se:Namn0 se:Nummer1 se:Roll2 P1 P2 P3 SE:NAMN3 se:nummer4 se:Roll5");
  EXPECT_EQ(table->GetRad(3)->fromData, 1);
  EXPECT_EQ(table->GetRad(3)->attached, 1);
  EXPECT_EQ(CReportElement::DataPartModified, 1);

  ASSERT_TRUE(table->DeleteRad(4));
  EXPECT_EQ(TableFirstCells(*table), "se:Namn0 se:Nummer1 se:Roll2 SE:NAMN3 se:nummer4 se:Roll5");
  ASSERT_TRUE(table->DeleteRad(2));
  EXPECT_EQ(TableFirstCells(*table), "SE:NAMN3 se:nummer4 se:Roll5");
  ASSERT_TRUE(table->InsertRad(99, pattern.get()));
  EXPECT_EQ(TableFirstCells(*table), "SE:NAMN3 se:nummer4 se:Roll5 P1 P2 P3");
  EXPECT_FALSE(table->DeleteRad(6));
}

TEST(ReportTable, SingleRowsOutsideElectronicK2OrWithoutTuple) {
  struct Case {
    bool k2;
    bool electronicFiling;
    const char* tuple;
  };
  for (const Case& c : {Case{true, false, "se:Tuple"}, Case{false, true, "se:Tuple"}, Case{true, true, ""}}) {
    SCOPED_TRACE(c.tuple);
    CReportBench bench;
    bench.SetRegime(c.k2, c.electronicFiling);
    auto table = TableTuples();
    table->xbrlTuple = c.tuple;
    ASSERT_TRUE(table->DeleteRad(4));
    EXPECT_EQ(table->GetRadCount(), 5);
    ASSERT_TRUE(table->InsertRad(1, nullptr));
    EXPECT_EQ(TableFirstCells(*table), "se:Namn0  se:Nummer1 se:Roll2 SE:NAMN3 se:Roll5");
    EXPECT_EQ(table->GetRad(1)->GetCellCount(), 2);
  }
}

TEST(ReportTable, EmptyElementNamesRepeatToo) {
  CReportBench bench;
  bench.SetRegime(true, true);
  auto table = MakeBenchTable({"", "", "se:X", "se:X"});
  int first = 0;
  int end = 0;
  table->GetTupleInstance(1, first, end);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(end, 3);
  table->GetTupleInstance(3, first, end);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(end, 4);
}

TEST(ReportTable, ColumnsCarryTheirCellsAlong) {
  CReportBench bench;
  auto table = MakeBenchTable({"a", "b"}, 3, "");
  table->InsertKol(1, "Ny", 40, 20, "Föregående");
  ASSERT_EQ(table->GetKolCount(), 4);
  EXPECT_EQ(table->GetKolHeading(1), "Ny");
  EXPECT_EQ(table->GetKolYearType(1), "Föregående");
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(table->GetRad(row)->GetCellCount(), 4);
    EXPECT_TRUE(table->GetCellText(1, row).IsEmpty());
  }
  EXPECT_EQ(table->GetCellText(0, 1), "b1");
  table->InsertKol(17, "Sist", 40, 10, "");
  EXPECT_EQ(table->GetKolHeading(4), "Sist");
  EXPECT_EQ(table->GetRad(0)->GetCellCount(), 5);
  EXPECT_EQ(table->GetKolWidthSum(), 50 * 3 + 20 + 10);

  EXPECT_TRUE(table->DeleteKol(0));
  EXPECT_EQ(table->GetRad(1)->GetCellCount(), 4);
  EXPECT_FALSE(table->DeleteKol(9));
  EXPECT_FALSE(table->SetCellText(0, 5, "x")) << "no such row";
  EXPECT_TRUE(table->SetCellText(0, 1, "#delsum#"));
  EXPECT_TRUE(table->IsDelSumRow(1));
  EXPECT_FALSE(table->IsSumRow(1));
  EXPECT_FALSE(table->SetKolHeading(9, "x"));
  EXPECT_EQ(table->GetCellKind(0, 0), 40);
  table->GetCell(0, 0)->kind = 63041;
  EXPECT_EQ(table->GetCellKind(0, 0), 63041);
}

TEST(ReportTable, CopyStartsAsTemplateAndBreaksTitleLines) {
  CReportBench bench;
  auto table = MakeBenchTable({"a"});
  table->kols[0]->heading = "Belopp@NyRadkr";
  table->fromData = 1;
  table->modified = 1;
  table->GetCell(0, 0)->value = "1 000";
  table->headerFormat.bold = 1;
  const CRepTabell copy(*table);
  EXPECT_EQ(copy.fromData, 0);
  EXPECT_EQ(copy.modified, 0);
  EXPECT_EQ(copy.GetKolHeading(0), "Belopp\r\nkr");
  EXPECT_TRUE(copy.GetCellValue(0, 0).IsEmpty());
  EXPECT_EQ(copy.GetCellText(0, 0), "a0");
  EXPECT_EQ(copy.headerFormat.bold, -1);
  EXPECT_EQ(copy.xbrlTuple, "se:Tuple");
}

}  // namespace
