// Writing the mapping table back into the chart: rows matched to accounts by number (a deleted sub-account 19301
// standing between 1930 and 1931 in chart order), new, removed and renamed accounts, and a refused write-back
// that leaves the chart as it was.

#include <functional>

#include "tests/windows/accounts/mappingtable/mappingtablekit.h"
#include "windows/accounts/mappingtable/kopplingsgriddata.h"

namespace {

using Rows = std::vector<CKontoplanKontoInfo>;

CKontoplanKontoInfo NewRow(int32_t account, const char* name, int32_t base) {
  CKontoplanKontoInfo row;
  row.account = account;
  row.name = name;
  row.baseAccount = base;
  return row;
}

void EraseAccount(Rows& rows, int32_t account) {
  std::erase_if(rows, [account](const CKontoplanKontoInfo& row) { return row.account == account; });
}

std::vector<std::string> MappingwritebackChartLines() {
  std::vector<std::string> lines;
  for (const CString& line : GetKontoHanterare().GetAccountLines(true)) lines.push_back(line.str());
  return lines;
}

class WriteBackTest : public MappingTableTest {
 protected:
  WriteBackTest() {
    AddAccount(1930, "Bank", 1930, 500);
    AddAccount(19301, "Bank sparkonto", 1930);
    AddAccount(1931, "Bank valuta", 1930, 100);
    AddAccount(2640, "Ingående moms", 2641, -200, 0, 2645);
  }
};

TEST_F(WriteBackTest, RowsAreMatchedToAccountsByNumber) {
  struct {
    const char* what;
    std::function<void(Rows&)> edit;
    bool result;
    std::vector<std::string> chart;
  } cases[] = {
      {"a new highest account", [](Rows& rows) { rows.push_back(NewRow(8999, "Årets resultat", 0)); }, true,
       {"1930 Bank", "19301 Bank sparkonto", "1931 Bank valuta", "2640 Ingående moms", "8999 Årets resultat"}},
      {"the last account removed", [](Rows& rows) { EraseAccount(rows, 2640); }, true,
       {"1930 Bank", "19301 Bank sparkonto", "1931 Bank valuta"}},
      {"a name changed in letter case only", [](Rows& rows) { rows[0].name = "BANK"; }, true,
       {"1930 Bank", "19301 Bank sparkonto", "1931 Bank valuta", "2640 Ingående moms"}},
      {"a deleted sub-account beside the next main account", [](Rows& rows) { EraseAccount(rows, 19301); }, true,
       {"1930 Bank", "1931 Bank valuta", "2640 Ingående moms"}},
      {"an account twice, refused before anything is written",
       [](Rows& rows) {
         EraseAccount(rows, 19301);
         rows[0].name = "Kassa";
         rows.push_back(NewRow(1931, "Bank igen", 1930));
       },
       false, {"1930 Bank", "19301 Bank sparkonto", "1931 Bank valuta", "2640 Ingående moms"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GetKontoHanterare().DeleteAllAccounts();
    AddAccount(1930, "Bank", 1930, 500);
    AddAccount(19301, "Bank sparkonto", 1930);
    AddAccount(1931, "Bank valuta", 1930, 100);
    AddAccount(2640, "Ingående moms", 2641, -200, 0, 2645);
    SetLastSavedMappingDate(CPDate());
    CKopplingsGridData data;
    data.LoadRows(nullptr, -1);
    c.edit(data.GetRows());
    EXPECT_EQ(data.ApplyToChart(), c.result);
    EXPECT_EQ(MappingwritebackChartLines(), c.chart);
    EXPECT_EQ(GetLastSavedMappingDate().HasValue(), c.result) << "the date of the last saved mapping";
  }
}

TEST_F(WriteBackTest, AWrittenAccountTakesTheRowsMappingAndKeepsItsBalances) {
  CKopplingsGridData data;
  data.LoadRows(nullptr, -1);
  Rows& rows = data.GetRows();
  rows[2].baseAccount = 1510;  // 1931
  rows[2].fieldCode1 = 7251;
  rows[3].split = false;       // 2640 loses its credit mapping
  rows.erase(rows.begin() + 4);
  rows.push_back(NewRow(3001, "Försäljning", 3001));
  rows.back().split = true;
  rows.back().creditBaseAccount = 2650;
  rows.push_back(rows.back());
  rows.back().split = false;
  rows.back().creditRow = true;
  ASSERT_TRUE(data.ApplyToChart());

  CKontoHanterare& chart = GetKontoHanterare();
  const CKonto& changed = *chart.FindAccount(1931);
  EXPECT_EQ(changed.baseAccount, 1510);
  EXPECT_EQ(changed.fieldCode1, 7251);
  EXPECT_EQ(changed.bookedBalance.GetRaw(), CNum(100).GetRaw()) << "a changed account keeps its balance";
  EXPECT_TRUE(changed.inStatements);
  const CKonto& moms = *chart.FindAccount(2640);
  EXPECT_EQ(moms.creditBaseAccount, 0);
  EXPECT_EQ(moms.creditFieldCode1, 0);
  const CKonto& added = *chart.FindAccount(3001);
  EXPECT_EQ(added.creditBaseAccount, 2650);
  EXPECT_TRUE(added.bookedBalance.IsNull());
  EXPECT_EQ(chart.GetAccountCount(), 5) << "the credit row is no account of its own";
}

}  // namespace
