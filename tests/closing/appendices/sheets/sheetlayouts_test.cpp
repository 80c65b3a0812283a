// The room's body pages pass the layout lint against their forms, and the VAT page's items are handed to the focus
// in the order of its period columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "closing/appendices/sheets/blk050.h"
#include "closing/appendices/sheets/blk066.h"
#include "closing/appendices/sheets/blk067.h"
#include "closing/appendices/sheets/blk068.h"
#include "closing/appendices/sheets/blk071.h"
#include "closing/appendices/sheets/blk102.h"
#include "closing/forms/engine/blklayoutsteps.h"
#include "closing/forms/engine/layoutresources.h"
#include "platform/base/resourcedata.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

template <class Form>
void ExpectLints(int layoutId, const std::set<int>& offPage = {}) {
  SCOPED_TRACE("layout " + std::to_string(layoutId));
  Form form;
  ExpectLayoutPassesLint(layoutId, form, offPage);
}

TEST(SheetLayouts, EveryBodyPagePassesTheLint) {
  RegisterLayoutResources();
  ExpectLints<CBlk050>(166);
  ExpectLints<CBlk068>(181);
  ExpectLints<CBlk069>(182);
  ExpectLints<CBlk066>(178);
  ExpectLints<CBlk071>(191, {2001, 2002, 2003, 2004});  // kept in the file, never shown
  ExpectLints<CBlk076>(202);
  ExpectLints<CBlk102>(149);
  {
    SCOPED_TRACE("layout 179");
    CBlk067 form;
    // The second page shows its fields on its own copy of the layout.
    std::set<int> secondPage;
    for (const auto& [id, entry] : form.GetFields())
      if (id >= kPageIdStep) secondPage.insert(id);
    ExpectLayoutPassesLint(179, form, secondPage);
  }
}

BlkLayoutBuffer LoadedVatPage() {
  RegisterLayoutResources();
  const auto bytes = FindCustomResource(GetProgramModule(), "#179", "#257");
  EXPECT_TRUE(bytes);
  std::optional<BlkLayoutBuffer> page = bytes ? ParseLayoutResource(*bytes) : std::nullopt;
  EXPECT_TRUE(page && ExpandRepeats(*page));
  return page ? *page : BlkLayoutBuffer();
}

std::vector<int32_t> FieldIds(const BlkLayoutBuffer& page) {
  std::vector<int32_t> ids;
  for (const BlkLayoutItem& item : page.items)
    if (item.fieldId != 0) ids.push_back(item.fieldId);
  return ids;
}

TEST(SheetLayouts, TheVatPageRunsDownTheLabelsThenEachPeriodColumnThenTheNotes) {
  BlkLayoutBuffer page = LoadedVatPage();
  const BlkLayoutBuffer loaded = page;
  OrderVatPeriodItems(page);
  // The same items, each once.
  ASSERT_EQ(page.items.size(), loaded.items.size());
  for (const BlkLayoutItem& item : loaded.items)
    EXPECT_EQ(std::count(page.items.begin(), page.items.end(), item), std::count(loaded.items.begin(), loaded.items.end(), item));
  std::vector<int32_t> expected = {1000, 1010, 1020, 1030, 1040, 1050};
  for (int i = 0; i < 13; ++i) expected.push_back(1060 + i);
  struct Column {
    int32_t vat, date, voucher, payment, settled, settledVoucher, check;
  };
  const Column columns[] = {{1160, 1760, 1820, 2050, 2480, 2540, 2740}, {1260, 1770, 1830, 2020, 2490, 2550, 2840},
                            {1360, 1780, 1840, 2080, 2500, 2560, 2940}, {1460, 1790, 1850, 2180, 2510, 2570, 3040},
                            {1560, 1800, 1860, 2280, 2520, 2580, 3140}, {1660, 1810, 1870, 2380, 2530, 2590, 3240}};
  for (int c = 0; c < 6; ++c) {
    const Column& col = columns[c];
    for (int i = 0; i < 13; ++i) expected.push_back(col.vat + i);
    expected.insert(expected.end(), {col.date, col.voucher});
    if (c == 0) expected.insert(expected.end(), {2000, col.payment, 2001, col.payment + 1});
    else expected.insert(expected.end(), {col.payment, col.payment + 1});
    expected.insert(expected.end(), {col.settled, col.settledVoucher});
    for (int i = 0; i < 7; ++i) {
      if (c == 0) expected.push_back(2640 + i);
      expected.push_back(col.check + i);
    }
  }
  expected.insert(expected.end(), {2600, 2610, 2620, 2630});
  EXPECT_EQ(FieldIds(page), expected);
  // The labels go with their fields: "Betalt - datum" just before 1760, "Anteckningar" before 2600.
  const auto labelBefore = [&](int32_t id) {
    for (size_t i = 1; i < page.items.size(); ++i)
      if (page.items[i].fieldId == id) return std::string(page.TextAt(page.items[i - 1].label));
    return std::string();
  };
  EXPECT_EQ(labelBefore(1760), "Betalt - datum");
  EXPECT_EQ(labelBefore(2600), "Anteckningar");
}

TEST(SheetLayouts, APageTheOrderDoesNotFitIsLeftAsLoaded) {
  BlkLayoutBuffer page = LoadedVatPage();
  BlkLayoutBuffer shortPage = page;
  shortPage.items.resize(29);
  const BlkLayoutBuffer shortLoaded = shortPage;
  OrderVatPeriodItems(shortPage);
  EXPECT_EQ(shortPage.items, shortLoaded.items) << "fewer than 30 items";
  // An item the order does not name (here a label after the last row) keeps the page as it was.
  BlkLayoutItem stray = page.items.back();
  stray.fieldId = 0;
  page.items.push_back(stray);
  const BlkLayoutBuffer loaded = page;
  OrderVatPeriodItems(page);
  EXPECT_EQ(page.items, loaded.items);
  // The header page has no period column.
  BlkLayoutBuffer header = page;
  for (BlkLayoutItem& item : header.items) item.fieldId = item.fieldId == 0 ? 0 : 10;
  const BlkLayoutBuffer headerLoaded = header;
  OrderVatPeriodItems(header);
  EXPECT_EQ(header.items, headerLoaded.items);
}

}  // namespace
