// The roll forward of an annual report into the next fiscal year: year columns one year back, oldest first, moved
// placeholders fixed as the earlier closing's values, remarks kept for the new year, typed values of a lone
// current-year column and the numbers of period tables emptied, headings' work status cleared.

#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/data/repconvert.h"
#include "closing/report/model/arfieldman.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reporttable.h"
#include "framework/values/numtext.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/support/closingfixture.h"

namespace {

struct RollColumn {
  int kind;
  const char* yearType;
};

// The first column holds the row labels; each row gives the texts of the other columns.
std::unique_ptr<CRepTabell> RollTable(const std::vector<RollColumn>& columns,
                                      const std::vector<std::vector<const char*>>& rows, const char* period = "") {
  auto table = std::make_unique<CRepTabell>();
  table->InsertKol(-1, "", kRepKindText, 40, "");
  for (const RollColumn& c : columns) table->InsertKol(-1, "", c.kind, 20, c.yearType);
  int n = 0;
  for (const auto& cells : rows) {
    auto row = std::make_unique<CRepTabellRad>(table->GetKolCount());
    row->SetCellText(0, ("Rad " + std::to_string(n++)).c_str());
    for (size_t i = 0; i < cells.size(); ++i) row->SetCellText(int(i) + 1, cells[i]);
    table->AddRad(std::move(row));
  }
  table->xbrlPeriod = period;
  return table;
}

// Every row's cells after the label, "|" between cells and "; " between rows.
std::string RollCells(const CRepTabell& table) {
  std::string out;
  for (int row = 0; row < table.GetRadCount(); ++row) {
    out += row ? "; " : "";
    for (int col = 1; col < table.GetKolCount(); ++col) out += (col > 1 ? "|" : "") + table.GetCellText(col, row).str();
  }
  return out;
}

class RollForwardTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    SetThousandSeparator(' ');
    fields.AddDocField("Värde", "1 500");
    fields.AddDocField("Noll", "0");
    fields.AddDocField("Namn", "Testab");
  }
  void TearDown() override {
    SetThousandSeparator(kSeparatorUnread);
    ClosingTest::TearDown();
  }
  CBokfData closing;
  CArFieldMan fields;
};

TEST_F(RollForwardTest, YearColumnsMoveOneYearBack) {
  const RollColumn current{kRepKindBelopp, "Aktuellt"};
  const RollColumn previous{kRepKindBelopp, "Föregående"};
  const RollColumn older{kRepKindBelopp, "FFöregående"};
  const struct {
    const char* what;
    std::unique_ptr<CRepTabell> table;
    const char* after;
  } cases[] = {
      {"placeholders, typed values, empty cells, zero, remarks",
       RollTable({current, previous}, {{"#Värde#", "200"},
                                       {"300", "200"},
                                       {"", "200"},
                                       {"#Noll#", "5"},
                                       {"100 // Ny text", ""},
                                       {"100 //", ""},
                                       {"#Värde#", "#Noll#"},
                                       {"400", "#Värde#"}}),
       "#Värde#|1 500; |300; |; #Noll#|; |Ny text; |100 //; #Värde#|#Noll#; 400|#Värde#"},
      {"the oldest move first", RollTable({current, previous, older}, {{"1", "2", "3"}}), "|1|2"},
      {"a second current-year column stays", RollTable({current, current, previous}, {{"1", "5", "2"}}), "|5|1"},
      {"a lone current-year column keeps only its placeholders",
       RollTable({current}, {{"7"}, {"#Värde#"}}), "; #Värde#"},
      {"text columns keep the expanded text",
       RollTable({{kRepKindText, "Aktuellt"}, {kRepKindText, "Föregående"}}, {{"#Namn#", ""}}), "#Namn#|Testab"},
      {"a period table loses its numbers", RollTable({{kRepKindTal, ""}, {kRepKindText, ""}}, {{"12", "text"}}, "-1"),
       "|text"},
      {"other periods keep them", RollTable({{kRepKindTal, ""}}, {{"12"}}, "UB0"), "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CRepVisitorConvertYear2 visitor(&fields);
    visitor.VisitTabell(*c.table);
    EXPECT_EQ(RollCells(*c.table), c.after);
  }
}

TEST_F(RollForwardTest, TheWalkClearsTheWorkStatus) {
  CReportBench bench;
  bench.doc = std::make_unique<CReportDoc>("DataOut");
  auto rub = MakeBenchRub("Not", 2, "S1340");
  rub->status.SetFinished();
  auto alt = MakeBenchAlt("Tabell");
  alt->AddTabell(RollTable({{kRepKindBelopp, "Aktuellt"}, {kRepKindBelopp, "Föregående"}}, {{"10", "20"}}));
  rub->AddAlt(std::move(alt));
  CReportRub* heading = rub.get();
  bench.doc->AddRub(std::move(rub));
  CRepVisitorConvertYear2 visitor(&fields);
  visitor.VisitCtrl(&bench);
  EXPECT_FALSE(heading->status.IsFinished());
  EXPECT_EQ(RollCells(*heading->GetActiveAlt()->GetTabell(1)), "|10");
  EXPECT_FALSE(RollClosingReportForward(false)) << "no closing report";
  EXPECT_EQ(CRepVisitorConvertYear2::FindYearColumn(*heading->GetActiveAlt()->GetTabell(1), 0, -5), -1);
}

}  // namespace
