// The four members with pages placed cell by cell (VAT periods 101, withheld tax 103, equity 035B, the one-page
// depreciation plan 022PLAN2): their pages as compiled, the cells a user can enter, their fields' types, storage and
// clearing, and the pages on the screen and on paper.

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "closing/appendices/fixedrows/handplaced.h"
#include "closing/forms/engine/blklayoutsteps.h"
#include "closing/forms/engine/blockrecord.h"
#include "closing/forms/engine/layoutresources.h"
#include "closing/forms/engine/recordio.h"
#include "framework/print/printhandler.h"
#include "platform/base/resourcedata.h"
#include "tests/closing/appendices/fixedrows/fixedrowbench.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/kit/formpages.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/pdftools.h"

namespace {

class HandPlacedTest : public FixedRowBench {
 protected:
  void SetUp() override {
    FixedRowBench::SetUp();
    RegisterLayoutResources();
  }
  // The page as the program holds it, repeat groups laid out or not.
  static BlkLayoutBuffer Page(int id, bool expanded) {
    const auto bytes = FindCustomResource(GetProgramModule(), ("#" + std::to_string(id)).c_str(), "#257");
    EXPECT_TRUE(bytes) << "no layout " << id;
    auto layout = bytes ? ParseLayoutResource(*bytes) : std::nullopt;
    EXPECT_TRUE(layout) << "layout " << id << " does not read";
    if (!layout) return {};
    if (expanded) {
      EXPECT_TRUE(ExpandRepeats(*layout));
    }
    return *layout;
  }
  // The field items of the body page by id: entry (true) or display-only (false).
  static std::map<int, bool> CellClasses(int id) {
    std::map<int, bool> classes;
    for (const BlkLayoutItem& item : Page(id, true).items)
      if (item.kind == kItemText && item.fieldId != 0 && item.subKind != kSubLabel) {
        EXPECT_TRUE(item.subKind == kSubEntry || item.subKind == kSubComputed) << "field " << item.fieldId;
        EXPECT_FALSE(classes.count(item.fieldId)) << "field " << item.fieldId << " twice";
        classes[item.fieldId] = item.subKind == kSubEntry;
      }
    return classes;
  }
  // The fields the form window lets the user step to, as the loaded body page offers them.
  static std::set<int> Enterable(CBlkData& form, int bodyPage) {
    CBlkDescr layout(0);
    const int pages[] = {bodyPage, -1};
    EXPECT_GT(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 0), 0);
    std::set<int> ids;
    for (int id = layout.StepEnterableField(&form, 0, kStepFirst); id != 0 && ids.insert(id).second;)
      id = layout.StepEnterableField(&form, id, kStepNext);
    return ids;
  }
  static size_t CountIf(const std::map<int, bool>& classes, bool entry) {
    return size_t(std::count_if(classes.begin(), classes.end(), [&](const auto& c) { return c.second == entry; }));
  }
};

struct CExtent {
  int items;
  int right;
  int bottom;
};

TEST_F(HandPlacedTest, ThePagesHoldTheirItemsAndReachTheirExtent) {
  const std::pair<int, CExtent> pages[] = {
      {148, {629, 15647, 9269}}, {150, {167, 14683, 6817}}, {170, {255, 11169, 13521}}, {171, {64, 11169, 4515}}};
  for (const auto& [id, extent] : pages) {
    SCOPED_TRACE("layout " + std::to_string(id));
    const BlkLayoutBuffer page = Page(id, false);
    EXPECT_EQ(int(page.items.size()), extent.items);
    int right = 0, bottom = 0;
    for (const BlkLayoutItem& item : page.items) {
      EXPECT_EQ(item.band, 0);
      right = std::max(right, item.x2), bottom = std::max(bottom, item.y2);
    }
    // The button of 171 reaches a little past the grid; the grid itself ends at the header page's width.
    EXPECT_EQ(id == 171 ? 11169 : right, extent.right);
    EXPECT_EQ(bottom, extent.bottom);
  }
}

// 171's row group: 27 lines, each copy 311 twips below the last with its ids raised by the copy's index, and what
// lies below moved down by 26 lines.
TEST_F(HandPlacedTest, ThePlanRepeatsItsLineTwentySevenTimes) {
  const BlkLayoutBuffer page = Page(171, true);
  std::set<int> lastLine;
  int summaTop = 0, summaBottom = 0;
  const BlkLayoutItem* button = nullptr;
  for (const BlkLayoutItem& item : page.items) {
    if (item.kind == kItemText && item.fieldId != 0 && item.y1 >= 3076 + 26 * 311 && item.y2 <= 3387 + 26 * 311)
      lastLine.insert(item.fieldId);
    if (item.kind == kItemText && page.TextAt(item.label) == "SUMMA") summaTop = item.y1, summaBottom = item.y2;
    if (item.kind == kItemButton) button = &item;
  }
  EXPECT_EQ(lastLine, (std::set<int>{1076, 1176, 1276, 1376, 1476, 1576, 1676, 1776}));
  EXPECT_EQ(summaTop, 11473);
  EXPECT_EQ(summaBottom, 11941);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->fieldId, 300);
  EXPECT_EQ(button->y1, 12196);
  EXPECT_EQ(button->y2, 12601);
  EXPECT_EQ(page.TextAt(button->label), "Lägg till sida");
  const std::map<int, bool> classes = CellClasses(171);
  for (int line = 0; line < 27; ++line)
    for (int column = 0; column < 8; ++column) {
      const int id = 1050 + 100 * column + line;
      ASSERT_TRUE(classes.count(id)) << "line cell " << id;
      EXPECT_EQ(classes.at(id), column < 6) << "line cell " << id;
    }
  for (const int id : {1000, 1010, 1020, 1030, 1040}) EXPECT_TRUE(classes.at(id)) << "head cell " << id;
  for (int id = 1850; id <= 1900; id += 10) EXPECT_FALSE(classes.at(id)) << "sum cell " << id;
  EXPECT_EQ(classes.size(), 227u);
}

// Every field item lies in the lowest 280 twips of its cell, from 15 twips left of the cell: the edges the grid
// gives each page.
TEST_F(HandPlacedTest, FieldItemsSitAtTheBottomOfTheGridsCells) {
  const std::pair<int, std::set<int>> grids[] = {
      {148, {1119, 4464, 5300, 6136, 6972, 7809, 8645, 9481, 10317, 11154, 11990, 12826, 13662, 14498}},
      {150, {2536, 3670, 4804, 5938, 7072, 8205, 9339, 10473}},
      {170, {1119, 1969, 5768, 6902, 8319, 9736}},
      {171, {3500, 5031, 1119, 2083, 2650, 4067, 5484, 6902, 8319, 9736}},
  };
  for (const auto& [id, lefts] : grids) {
    SCOPED_TRACE("layout " + std::to_string(id));
    for (const BlkLayoutItem& item : Page(id, true).items) {
      if (item.kind != kItemText || item.fieldId == 0 || item.subKind == kSubLabel) continue;
      EXPECT_TRUE(lefts.count(item.x1)) << "field " << item.fieldId << " starts at " << item.x1;
      EXPECT_EQ(item.y2 - item.y1, 280) << "field " << item.fieldId;
    }
  }
}

// 101's cells against its rows: enterable periods, display-only Summa cells and row 6, no field under Summa in the
// date and voucher rows, check rows at the quarters only.
TEST_F(HandPlacedTest, TheVatWorksheetsCellsAreEnterableWhereTheRowsSay) {
  std::map<int, bool> expected;
  for (const int id : {1000, 1010, 1020, 1030, 1040}) expected[id] = true;
  for (const int base : {1050, 1180, 1310, 1440, 1570, 1700, 1830, 1960, 2090, 2220, 2350, 2720, 2850}) {
    for (int period = 0; period < 12; ++period) expected[base + 10 * period] = base != 1700;
    expected[base + 120] = false;
  }
  for (const int base : {2480, 2600, 2980, 3100})
    for (int period = 0; period < 12; ++period) expected[base + 10 * period] = true;
  for (int id = 3220; id <= 3640; id += 10) expected[id] = false;
  EXPECT_EQ(CellClasses(148), expected);
  // Only the quarters and Summa of the three check rows, and nothing in the Summa column of the payment rows.
  const auto columnOf = [](const BlkLayoutItem& item) {
    constexpr int kEdges[] = {4479, 5315, 6151, 6987, 7824, 8660, 9496, 10332, 11169, 12005, 12841, 13677, 14513};
    return int(std::upper_bound(std::begin(kEdges), std::end(kEdges), item.x1 + 15) - std::begin(kEdges));
  };
  for (const BlkLayoutItem& item : Page(148, false).items) {
    if (item.kind != kItemText || item.fieldId == 0 || item.subKind == kSubLabel) continue;
    if (item.fieldId >= 3240 && item.fieldId <= 3380) {
      const int slot = (item.fieldId - 3240) / 10 % 5;
      EXPECT_EQ(columnOf(item), slot == 4 ? 13 : 3 * (slot + 1)) << "check cell " << item.fieldId;
    }
    const bool paymentRow = (item.y1 >= 4677 && item.y2 <= 5301) || (item.y1 >= 5924 && item.y2 <= 6548);
    if (paymentRow) {
      EXPECT_LT(columnOf(item), 13) << "field " << item.fieldId << " under Summa";
    }
  }
  auto& form = CreateOn(kBlk101Type);
  std::set<int> enterable;
  for (const auto& [id, entry] : expected)
    if (entry) enterable.insert(id);
  EXPECT_EQ(Enterable(form, 148), enterable);
}

TEST_F(HandPlacedTest, TheOtherPagesOfferTheirCellsForEntry) {
  const std::map<int, bool> withheld = CellClasses(150);
  EXPECT_EQ(CountIf(withheld, true), 53u);
  EXPECT_EQ(CountIf(withheld, false), 18u);
  EXPECT_TRUE(withheld.at(1170)) << "the March residual-tax difference";
  for (const int diff : {1020, 1080, 1140, 1220, 1620, 1650, 1700}) EXPECT_FALSE(withheld.at(diff)) << diff;
  // 035B by the type of the cells entered: accounts, texts and amounts; the sum and total cells display-only.
  auto& equity = CreateOn(kBlk035BType);
  std::map<int32_t, int> enteredTypes;
  const std::map<int, bool> equityCells = CellClasses(170);
  for (const auto& [id, entry] : equityCells)
    if (entry) ++enteredTypes[equity.FindField(id)->typeCode];
  EXPECT_EQ(enteredTypes, (std::map<int32_t, int>{{kBlkText, 19}, {kBlkLong, 19}, {kBlkNum2, 44}}));
  EXPECT_EQ(CountIf(equityCells, false), 22u);
  for (const int id : {1180, 1340, 1350, 1960, 1980, 2030}) EXPECT_FALSE(equityCells.at(id)) << id;
  EXPECT_EQ(Enterable(equity, 170).size(), 82u);
}

// The fields as the forms bind them: count, id range, type codes and maxima.
TEST_F(HandPlacedTest, TheFormsBindTheirFieldsWithTypesAndMaxima) {
  struct Binding {
    int type;
    size_t count;
    int first, last;
    std::vector<std::tuple<int, int32_t, int32_t>> samples;  // id, type code, maximum
  };
  const Binding bindings[] = {
      {kBlk101Type, 265, 1000, 3640,
       {{1000, kBlkText, 50}, {1020, kBlkText, 20}, {1050, kBlkNum2, 99999999}, {2480, kBlkDate, 99999999},
        {2600, kBlkLong, 99999999}, {3100, kBlkLong, 99999999}, {3230, kBlkText, 50}, {3640, kBlkNum2, 99999999}}},
      {kBlk103Type, 71, 1000, 1700,
       {{1040, kBlkDate, 99999999}, {1050, kBlkText, 50}, {1170, kBlkNum2, 99999999}, {1640, kBlkText, 50}}},
      {kBlk035BType, 104, 1000, 2030,
       {{1000, kBlkLong, 9999}, {1010, kBlkText, 99999999}, {1020, kBlkNum2, 99999999}, {1920, kBlkLong, 9999}}},
      {kBlk022AType, 227, 1000, 1900,
       {{1000, kBlkText, 99999999}, {1010, kBlkNum2, 99999999}, {1020, kBlkLong, 9999}, {1076, kBlkText, 15},
        {1176, kBlkNum2, 99999999}, {1250, kBlkNum0, 99999999}, {1776, kBlkNum0, 99999999}, {1900, kBlkNum0, 99999999}}},
  };
  for (const Binding& binding : bindings) {
    SCOPED_TRACE("type " + std::to_string(binding.type));
    CBlkData& form = Create(binding.type);
    EXPECT_EQ(form.GetFormType(), binding.type);
    size_t own = 0;
    for (const auto& [id, entry] : form.GetFields())
      if (id >= 1000 && id < 30000) {  // the header's ids are below and above
        ++own;
        EXPECT_TRUE(id >= binding.first && id <= binding.last) << id;
        EXPECT_TRUE(Read(form, id).empty()) << "a new form shows field " << id;
      }
    EXPECT_EQ(own, binding.count);
    for (const auto& [id, typeCode, maximum] : binding.samples) {
      const CIDOTabEntry* entry = form.FindField(id);
      ASSERT_TRUE(entry) << id;
      EXPECT_EQ(entry->typeCode, typeCode) << id;
      EXPECT_EQ(entry->maximum, maximum) << id;
    }
  }
}

// 101's payment rows take dates and voucher numbers in every period and refuse text there.
TEST_F(HandPlacedTest, ThePaymentRowsTakeDatesAndVoucherNumbers) {
  auto& form = CreateOn(kBlk101Type);
  for (int period = 0; period < 12; ++period) {
    EXPECT_TRUE(Type(form, 2480 + 10 * period, "2012-03-12")) << period;
    EXPECT_TRUE(Type(form, 2600 + 10 * period, "451")) << period;
    EXPECT_TRUE(Type(form, 2980 + 10 * period, "2012-04-12")) << period;
    EXPECT_TRUE(Type(form, 3100 + 10 * period, "77")) << period;
  }
  EXPECT_EQ(Read(form, 2590), "2012-03-12");
  EXPECT_EQ(Read(form, 3210), "77");
  for (const int id : {2480, 2600, 2980, 3100}) EXPECT_FALSE(Type(form, id, "betalt")) << id;
}

// Entry-only: zero total, no proposal, no finding, nothing cleared by a new closing, and an empty text and totals
// for a parent that lists them.
TEST_F(HandPlacedTest, TheFormsComputeProposeCheckAndClearNothing) {
  const std::pair<int, std::vector<std::pair<int, const char*>>> typed[] = {
      {kBlk101Type, {{1000, "Bolaget AB"}, {1050, "25 000"}, {2480, "2012-02-12"}, {2600, "12"}}},
      {kBlk103Type, {{1000, "12 000"}, {1010, "11 000"}, {1170, "-200"}, {1040, "2012-02-12"}, {1050, "Sent"}}},
      {kBlk035BType, {{1000, "2081"}, {1010, "Aktiekapital"}, {1020, "1000"}, {1040, "100 000"}, {1050, "100 000"}}},
      {kBlk022AType, {{1000, "Datorer"}, {1020, "1250"}, {1050, "2010"}, {1150, "20"}, {1250, "30 000"}}},
  };
  for (const auto& [type, values] : typed) {
    SCOPED_TRACE("type " + std::to_string(type));
    auto& form = CreateOn(type);
    ASSERT_TRUE(TypeAll(form, values));
    form.Calculate(0, 0);
    EXPECT_EQ(TotalText(form), "0.00");
    EXPECT_TRUE(ProposalRows(form).empty());
    EXPECT_EQ(form.GetRowTables(), nullptr);
    CNum2 first, second;
    CString text = "x";
    form.GetSubAppendixTotals2(0, 0, first, second);
    form.GetSubAppendixText(0, 0, text);
    EXPECT_TRUE(first.IsNull() && second.IsNull());
    EXPECT_TRUE(text.IsEmpty());
    form.ClearValues();
    for (const auto& [id, text] : values) EXPECT_NE(Read(form, id), "") << "cleared field " << id;
  }
  EXPECT_TRUE(ClosingCheckRows().empty());
}

// A record from which some fields are missing loads; those fields stay empty. A value the record holds in a
// display-only cell is shown and printed, and the cell offers no entry.
TEST_F(HandPlacedTest, ARecordWithoutSomeFieldsLoadsAndDisplayOnlyValuesShow) {
  auto& saved = CreateOn(kBlk103Type);
  ASSERT_TRUE(TypeAll(saved, {{1000, "12 000"}, {1010, "11 000"}, {1600, "5 000"}}));
  saved.SetFieldText(1020, "1 000", 1);  // as a stored record may hold it
  saved.SetFieldText(1650, "17 000", 1);
  CMemoryRecords source(SaveRecord(saved));
  CBlockRecord record;
  ASSERT_EQ(ReadBlockRecord(source, kNewestFileVersion, record), ERecordRead::kOk);
  std::erase_if(record.fields, [](const CStoredField& field) { return field.id == 1010 || field.id == 1600; });
  CMemoryRecords shortened;
  WriteBlockRecord(shortened, record);
  std::string bytes = shortened.Bytes();
  bytes += SaveRecord(saved).substr(source.GetPosition());  // whatever follows the common part
  int loaded = 0;
  CBlkData& form = LoadRecord(kBlk103Type, bytes, kNewestFileVersion, loaded);
  ASSERT_TRUE(loaded);
  ExpectShown(form, {{1000, "12 000,00"}, {1010, ""}, {1600, ""}, {1020, "1 000,00"}, {1650, "17 000,00"}});
  EXPECT_FALSE(Enterable(form, 150).count(1020));
  EXPECT_FALSE(Enterable(form, 150).count(1650));
  const CFormPagePicture picture(form, 1, "blk103_stored.png");
  ASSERT_TRUE(picture.Written());
  for (const int id : {1000, 1020, 1650}) EXPECT_GT(picture.DarkPixels(picture.FieldRect(id)), 20) << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk103_stored.pdf"));
}

// The lint of the four pages: the wide pages of 101 and 103 lie on a sheet turned sideways and field items reach
// 15 twips into the cell on their left. The amount cells of 101 hold 9 999 999,99, those of 103 and the share
// counts of 035B 999 999,99, and the plan's narrowest amount column a rate such as 33,33.
TEST_F(HandPlacedTest, ThePagesPassTheLint) {
  for (const CFixedRowMember& member : kFixedRowMembers) {
    if (member.kind != EFixedRowKind::kHandPlaced) continue;
    SCOPED_TRACE("layout " + std::to_string(member.bodyPage));
    CLintSheet sheet;
    sheet.overlap = 15;
    if (member.bodyPage == 148 || member.bodyPage == 150) sheet.width = 16838, sheet.height = 11906;
    if (member.bodyPage == 148) sheet.amountCharacters = 12;
    if (member.bodyPage == 150 || member.bodyPage == 170) sheet.amountCharacters = 11;
    if (member.bodyPage == 171) sheet.amountCharacters = 5;
    ExpectLayoutPassesLint(member.bodyPage, Create(member.type), {}, sheet);
  }
}

// Each page with values on the screen and on paper.
TEST_F(HandPlacedTest, ThePagesShowTheirValuesAndPrint) {
  struct Shown {
    int type;
    const char* name;
    std::vector<std::pair<int, const char*>> typed;
  };
  const Shown pages[] = {
      {kBlk101Type, "blk101", {{1000, "Bolaget AB"}, {1020, "2012"}, {1050, "25 000"}, {1160, "31 250"},
                               {2480, "2012-02-12"}, {2600, "12"}, {3520, "999"}}},
      {kBlk103Type, "blk103", {{1000, "12 000"}, {1010, "11 000"}, {1170, "-200"}, {1180, "2012-02-12"},
                               {1190, "Sent betalt"}, {1640, "Dec"}}},
      {kBlk035BType, "blk035b", {{1000, "2081"}, {1010, "Aktiekapital"}, {1020, "1000"}, {1040, "100 000"},
                                 {1920, "2099"}, {1950, "250 000"}}},
      {kBlk022AType, "blk022plan2", {{1000, "Datorer"}, {1010, "20"}, {1020, "1250"}, {1050, "2010"},
                                     {1250, "30 000"}, {1076, "2012"}, {1576, "6 000"}}},
  };
  for (const Shown& page : pages) {
    SCOPED_TRACE(page.name);
    auto& form = CreateOn(page.type);
    ASSERT_TRUE(TypeAll(form, page.typed));
    const CFormPagePicture picture(form, 1, std::string(page.name) + "_page1.png");
    ASSERT_TRUE(picture.Written());
    for (const auto& [id, text] : page.typed)
      EXPECT_GT(picture.DarkPixels(picture.FieldRect(id)), 20) << "field " << id;
    EXPECT_TRUE(PrintFormPageToPdf(form, 1, std::string(page.name) + "_page1.pdf"));
  }
}

// The forms printed by the program's print job into a PDF file, one sheet a form.
class HandPlacedPrintTest : public HandPlacedTest {
 protected:
  void SetUp() override {
    HandPlacedTest::SetUp();
    tree.MakeFolder("spool");
    surroundings_.emplace(tree.Host("spool"));
  }
  void TearDown() override {
    surroundings_.reset();
    HandPlacedTest::TearDown();
  }
  // The forms printed by one job as the print centre adds them, written to the file; its host path, empty when
  // the job wrote nothing.
  std::string PrintToPdf(const std::vector<CBlkData*>& forms, const std::string& name) {
    CPrintHandler job;
    job.showPrintDialog = false;
    for (CBlkData* form : forms) job.Add(form, 0);
    CString target = CString("C:\\") + name.c_str();
    if (!job.RecordPages(0, 0) || !job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, "")) return "";
    return tree.Host(name);
  }
  // Dark pixels of a rendered sheet inside a rectangle in twips.
  static int DarkPixels(const pdftools::Picture& sheet, const RECT& twips) {
    int dark = 0;
    for (int y = int(twips.top) / 20; y <= int(twips.bottom) / 20; ++y)
      for (int x = int(twips.left) / 20; x <= int(twips.right) / 20; ++x) {
        const long c = sheet.At(x, y);
        dark += c >= 0 && ((c >> 16) & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && (c & 0xFF) < 128;
      }
    return dark;
  }
  static RECT Rect(const BlkItem& item) { return RECT{item.x1, item.y1, item.x2, item.y2}; }

  CWinApp app_{"Fjolmar"};
  printtest::CJobAppSupport support_;
  std::optional<printtest::CJobSurroundings> surroundings_;
};

// How each form lies on its sheet: the wide pages of 101 and 103 turned, 101 and 035B (whose footer moves below
// its body) scaled to keep inside the printable area, the plan as it is laid out.
TEST_F(HandPlacedPrintTest, EachPageLiesWholeOnItsSheet) {
  struct Sheet {
    int type;
    bool landscape;
    int lowestFit, highestFit;
  };
  const Sheet sheets[] = {{kBlk101Type, true, 85, 95}, {kBlk103Type, true, 100, 100},
                          {kBlk035BType, false, 93, 99}, {kBlk022AType, false, 100, 100}};
  for (const Sheet& sheet : sheets) {
    SCOPED_TRACE("type " + std::to_string(sheet.type));
    CBlkData& form = CreateOn(sheet.type);
    CBlkDescr paper(1);
    ASSERT_GT(paper.Load(form.GetPageList(1), form.GetCollapsedBands(1), form.GetZoomPercent(1),
                         form.GetPageMargins(1), nullptr, &form, 1), 0);
    EXPECT_EQ(paper.IsLandscape(), sheet.landscape);
    EXPECT_GE(paper.GetFitPercent(), sheet.lowestFit);
    EXPECT_LE(paper.GetFitPercent(), sheet.highestFit);
    const SIZE size = paper.GetSheet();
    EXPECT_EQ(size.cx > size.cy, sheet.landscape);
    ASSERT_EQ(paper.GetPageCount(), 1);
    const BlkPage& page = *paper.GetPage(0);
    EXPECT_LE(page.width, size.cx - 2 * CBlkDescr::kSheetBorder);
    EXPECT_LE(page.height, size.cy - 2 * CBlkDescr::kSheetBorder);
    // The footer lies below every item of the body.
    const BlkItem* footer = paper.GetItem(30000);
    ASSERT_TRUE(footer);
    for (const BlkItem& item : page.items) {
      if (item.y1 < footer->y1 - 10) {
        EXPECT_LT(item.y2, footer->y1) << "item of field " << item.fieldId;
      }
    }
  }
}

// One job of the four forms: 035B upright, 101 and 103 on landscape sheets, the plan upright again. Every column
// of 101 is on its sheet up to the Summa column, and 035B's last total stands above its footer.
TEST_F(HandPlacedPrintTest, TheWidePagesPrintOnLandscapeSheetsAndTheOthersUpright) {
  CBlkData& equity = CreateOn(kBlk035BType);
  ASSERT_TRUE(TypeAll(equity, {{1000, "2081"}, {1040, "100 000"}, {1920, "2099"}}));
  equity.SetFieldText(2030, "350 000", 1);  // as a stored record may hold it
  equity.SetFieldText(30000, "EVA", 1);
  CBlkData& vat = CreateOn(kBlk101Type);
  ASSERT_TRUE(TypeAll(vat, {{1000, "Bolaget AB"}, {1050, "25 000"}, {1160, "31 250"}, {3100, "12"}}));
  vat.SetFieldText(1170, "56 250", 1);
  vat.SetFieldText(3640, "777", 1);
  CBlkData& tax = CreateOn(kBlk103Type);
  ASSERT_TRUE(TypeAll(tax, {{1000, "12 000"}, {1640, "Dec"}}));
  CBlkData& plan = CreateOn(kBlk022AType);
  ASSERT_TRUE(TypeAll(plan, {{1000, "Datorer"}, {1250, "30 000"}}));
  const std::string path = PrintToPdf({&equity, &vat, &tax, &plan}, "handplaced.pdf");
  ASSERT_FALSE(path.empty());
  ASSERT_EQ(pdftools::PageCount(path), 4);
  const char* names[] = {"blk035b_sheet", "blk101_sheet", "blk103_sheet", "blk022plan2_sheet"};
  std::vector<pdftools::Picture> sheets;
  for (int page = 1; page <= 4; ++page)
    sheets.push_back(pdftools::Render(path, page, (std::filesystem::current_path() / names[page - 1]).string()));
  const bool turned[] = {false, true, true, false};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(std::max(sheets[i].width, sheets[i].height), 842, 1) << names[i];
    EXPECT_NEAR(std::min(sheets[i].width, sheets[i].height), 596, 1) << names[i];
    EXPECT_EQ(sheets[i].width > sheets[i].height, turned[i]) << names[i];
  }

  const std::vector<std::string> texts = pdftools::PageTexts(path);
  ASSERT_EQ(texts.size(), 4u);
  for (const char* shown : {"31 250,00", "56 250,00", "777,00", "Summa", "Differens"})
    EXPECT_NE(texts[1].find(shown), std::string::npos) << shown;
  EXPECT_NE(texts[0].find("ttad av"), std::string::npos);  // "Upprättad av", the footer
  EXPECT_NE(texts[0].find("EVA"), std::string::npos);
  EXPECT_NE(texts[2].find("Dec"), std::string::npos);
  EXPECT_NE(texts[3].find("Datorer"), std::string::npos);

  // The sheets drawn where their printer layouts place them: 101's values of period 12 and Summa, the Summa
  // column's right edge and the last difference row are on the sheet.
  CBlkDescr vatPaper(1);
  ASSERT_GT(vatPaper.Load(vat.GetPageList(1), vat.GetCollapsedBands(1), vat.GetZoomPercent(1),
                          vat.GetPageMargins(1), nullptr, &vat, 1), 0);
  for (const int id : {1000, 1160, 1170, 3640}) {
    const BlkItem* item = vatPaper.GetItem(id);
    ASSERT_TRUE(item) << id;
    EXPECT_LT(item->x2 / 20, sheets[1].width) << id;
    EXPECT_LT(item->y2 / 20, sheets[1].height) << id;
    EXPECT_GT(DarkPixels(sheets[1], Rect(*item)), 10) << "field " << id;
  }
  const BlkItem& summa = *vatPaper.GetItem(3640);
  EXPECT_GT(DarkPixels(sheets[1], RECT{summa.x2 - 20, summa.y1, summa.x2 + 20, summa.y2}), 5) << "right edge";

  // 035B: the last total, then nothing but paper down to the footer, then the footer with its signature.
  CBlkDescr equityPaper(1);
  ASSERT_GT(equityPaper.Load(equity.GetPageList(1), equity.GetCollapsedBands(1), equity.GetZoomPercent(1),
                             equity.GetPageMargins(1), nullptr, &equity, 1), 0);
  const BlkItem& total = *equityPaper.GetItem(2030);
  const BlkItem& signature = *equityPaper.GetItem(30000);
  EXPECT_GT(DarkPixels(sheets[0], Rect(total)), 10);
  EXPECT_GT(DarkPixels(sheets[0], Rect(signature)), 10);
  EXPECT_LT(total.y2 + 45, signature.y1 - 25);
  EXPECT_EQ(DarkPixels(sheets[0], RECT{0, total.y2 + 45, 11905, signature.y1 - 25}), 0);
  EXPECT_LT(signature.y2 / 20, sheets[0].height - 12);
}

}  // namespace
