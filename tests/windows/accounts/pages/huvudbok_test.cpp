// The general ledger printed through the line printer, its pages replayed into metafiles and enumerated: which
// accounts are printed and in which column their amounts stand, the sums and closing balances, the only-external
// choice, the account range, the lines kept together and the page header's last voucher.

#include "windows/accounts/pages/huvudbok.h"

#include <map>

#include "tests/framework/print/pagerecords.h"
#include "tests/windows/accounts/pages/pagestestkit.h"

namespace {

using namespace pagestest;
using printtest::PageRecords;

constexpr char kG[] = "\xA0";

// The ledger noting the lines it asks to keep together.
class CAskingLedger : public CHuvudBok {
 public:
  bool NeedsNewPage(int lines) override {
    asked.push_back(lines);
    return CHuvudBok::NeedsNewPage(lines);
  }
  std::vector<int> asked;
};

// The texts of one printed line, left to right, each marked D or K when it stands in an amount column.
using Lines = std::vector<std::string>;

class HuvudBokTest : public AccountPagesTest {
 protected:
  void SetUp() override {
    AccountPagesTest::SetUp();
    ClearDefaultPrintMargins();
    ASSERT_TRUE(CreateReferencePrinterDC(reference));
    ASSERT_TRUE(CreatePageMetaFileDC(layout, &reference, nullptr));
    lineprint.Begin(&layout);
  }
  void TearDown() override {
    Finish();
    lineprint.ClearPages();
    AccountPagesTest::TearDown();
  }
  void Finish() {
    if (!layout.m_hDC) return;
    RestoreEarlierFont(layout.m_hDC);
    DeleteEnhMetaFile(layout.CloseEnhanced());
  }
  void Print(CHuvudBok& ledger, CHuvudBokPrintInfoStruct* options) {
    ledger.SetLinePrint(&lineprint);
    CHeader header(nullptr, nullptr, nullptr, 0, 0, &ledger, options ? uint32_t(options->onlyExternal) : 0, nullptr);
    header.SetLinePrint(&lineprint);
    header.Print(0);
    ledger.PrintWithContext(options);
  }
  PageRecords Replay(int page) {
    Finish();
    CMetaFileDC dc;
    EXPECT_TRUE(CreatePageMetaFileDC(dc, &reference, nullptr));
    lineprint.PlayPage(&dc, page, 0);
    const HENHMETAFILE metafile = dc.CloseEnhanced();
    PageRecords records = printtest::RecordsOf(metafile);
    DeleteEnhMetaFile(metafile);
    return records;
  }
  // The first page's lines below the column headings; an amount (a number right of where the texts start) is
  // marked "D:" or "K:" by the heading it lies under.
  Lines BodyLines() {
    const PageRecords page = Replay(1);
    const printtest::TextRecord* debit = page.Find("Debet");
    const printtest::TextRecord* credit = page.Find("Kredit");
    const printtest::TextRecord* text = page.Find("Text");
    if (!debit || !credit || !text) return {};
    const int textColumn = text->at.x;
    const int split = (debit->at.x + credit->at.x) / 2;
    std::map<int, std::map<int, std::string>> rows;
    for (const printtest::TextRecord& each : page.texts) {
      if (each.at.y <= credit->at.y || each.text.empty()) continue;
      const char first = each.text[0];
      const bool amount = (isdigit(static_cast<unsigned char>(first)) || first == '-') && each.at.x > textColumn;
      rows[each.at.y][each.at.x] = amount ? (each.at.x >= split ? "K:" : "D:") + each.text : each.text;
    }
    Lines lines;
    for (const auto& [y, texts] : rows) {
      std::string line;
      for (const auto& [x, text] : texts) line += (line.empty() ? "" : "|") + text;
      lines.push_back(line);
    }
    return lines;
  }

  CDC reference;
  CMetaFileDC layout;
  CLinePrint lineprint;
};

const std::string g = kG;

TEST_F(HuvudBokTest, BalancesAndTransactionsStandInTheirColumnsWithSumsAndClosingBalance) {
  FillChart({{1510, "Kundfordringar", "0"}, {1930, "Bank", "1000"}, {2440, "Leverantörsskulder", "-500"}});
  store.Add(1930, "200", "", false, "Ränta");
  CHuvudBok ledger;
  Print(ledger, nullptr);
  EXPECT_EQ(BodyLines(), (Lines{
                             "1930|Bank",
                             "Saldobalans|D:1" + g + "000,00",
                             "1|2012-12-31|Ränta|D:200,00",
                             "Summa",
                             "D:1" + g + "200,00",  // a fifth of a line below the rules
                             "Utgående saldo|D:1" + g + "200,00",
                             "2440|Leverantörsskulder",
                             "Saldobalans / utgående saldo|K:500,00",
                         }))
      << "1510 has neither balance nor transactions";
}

TEST_F(HuvudBokTest, OnlyExternalLeavesInternalRowsOutOfRowsAndSums) {
  FillChart({{1930, "Bank", "1000"}});
  store.Add(1930, "200", "", false, "Ränta");
  store.Add(1930, "", "300", true, "Omföring");
  struct Case {
    int32_t onlyExternal;
    Lines lines;
  };
  const Case cases[] = {
      {1,
       {"1930|Bank", "Saldobalans|D:1" + g + "000,00", "1|2012-12-31|Ränta|D:200,00", "Summa",
        "D:1" + g + "200,00", "Utgående saldo|D:1" + g + "200,00"}},
      {0,
       {"1930|Bank", "Saldobalans|D:1" + g + "000,00", "1|2012-12-31|Ränta|D:200,00",
        "2|2012-12-31|Omföring|K:300,00", "Summa", "D:1" + g + "200,00|K:300,00", "Utgående saldo|D:900,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onlyExternal);
    lineprint.ClearPages();
    if (!layout.m_hDC) {
      ASSERT_TRUE(CreatePageMetaFileDC(layout, &reference, nullptr));
    }
    lineprint.Begin(&layout);
    CHuvudBokPrintInfoStruct options;
    options.onlyExternal = c.onlyExternal;
    CHuvudBok ledger;
    Print(ledger, &options);
    EXPECT_EQ(BodyLines(), c.lines);
  }
}

TEST_F(HuvudBokTest, TheRangeTakesTheFromAccountAloneOrTheRestOfTheChart) {
  struct Case {
    bool options;
    int32_t from, to;
    int32_t first, last;
  };
  const Case cases[] = {
      {false, 0, 0, 0, 9999},    {true, 0, 0, 0, 9999},        {true, 1910, 0, 1910, 1910},
      {true, 3000, 2000, 3000, 9999}, {true, 1000, 2999, 1000, 2999}, {true, 2000, 2000, 2000, 2000},
  };
  for (const Case& c : cases) {
    CHuvudBokPrintInfoStruct options;
    options.fromAccount = c.from;
    options.toAccount = c.to;
    int32_t first = -1, last = -1;
    CHuvudBok::ChooseRange(c.options ? &options : nullptr, first, last);
    EXPECT_EQ(first, c.first) << c.from << "-" << c.to;
    EXPECT_EQ(last, c.last) << c.from << "-" << c.to;
  }
  FillChart({{1910, "Kassa", "10"}, {19101, "Kassa 2", "20"}, {1930, "Bank", "30"}});
  CHuvudBokPrintInfoStruct only1910;
  only1910.fromAccount = 1910;
  CHuvudBok ledger;
  Print(ledger, &only1910);
  const PageRecords page = Replay(1);
  EXPECT_NE(page.Find("1910"), nullptr);
  EXPECT_NE(page.Find("19101"), nullptr) << "a sub-account of 1910";
  EXPECT_EQ(page.Find("1930"), nullptr);
}

TEST_F(HuvudBokTest, AnAccountKeepsAtMostSixLinesTogether) {
  const std::pair<int, int> keep[] = {{0, 3}, {1, 7}, {6, 12}, {7, 6}, {20, 6}};
  for (const auto& [rows, lines] : keep) EXPECT_EQ(CHuvudBok::LinesToKeep(rows), lines) << rows;
  FillChart({{1930, "Bank", "1000"}});
  for (int i = 0; i < 20; ++i) store.Add(1930, "10", "");
  CAskingLedger ledger;
  Print(ledger, nullptr);
  EXPECT_EQ(ledger.asked, (std::vector<int>{100, 6}));
}

TEST_F(HuvudBokTest, TheHeaderNamesTheLastVoucherOnlyWhenThereAreTransactions) {
  FillChart({{1930, "Bank", "1000"}});
  {
    CHuvudBok ledger;
    Print(ledger, nullptr);
    const std::string all = Replay(1).AllText();
    EXPECT_NE(all.find("Huvudbok"), std::string::npos);
    EXPECT_NE(all.find("Verifikationsdatum: "), std::string::npos);
    EXPECT_EQ(all.find("Verifikationer t o m"), std::string::npos) << all;
  }
  lineprint.ClearPages();
  ASSERT_TRUE(CreatePageMetaFileDC(layout, &reference, nullptr));
  lineprint.Begin(&layout);
  store.Add(1930, "200", "");
  store.Add(1930, "100", "");
  CHuvudBok ledger;
  Print(ledger, nullptr);
  EXPECT_NE(Replay(1).Find("Verifikationer t o m: 2"), nullptr);
}

}  // namespace
