/*
 * Computes and labels the VAT reconciliation page by page, and rearranges a loaded layout page so
 * that its items follow the period columns. The form object mostly loops over its two pages; each
 * page owns its values and turns first-page ids into its own through Id(). A recalculation closes
 * the computed fields, rewrites the row texts, and then derives the tax before the differences
 * that build on it. Data from older files is shifted to the present rows before the same
 * calculation runs. The layout ordering is separate from the values and works on item positions
 * and ids alone.
 */
#include "closing/appendices/sheets/blk067.h"

#include <optional>
#include <span>
#include <vector>

#include "closing/appendices/sheets/sheetforms.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/blklayoutresource.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk067, CBlkData2Multi)

namespace {

// Column c's ids, given as the first column's id and the step between columns.
constexpr int32_t ColumnId(int32_t first, int32_t step, int c) { return first + step * c; }
// The second group does not follow the column order: column 1 is 2050 and column 2 is 2020.
constexpr int32_t kPaymentIds[CBlk067Variabler::kColumns] = {2050, 2020, 2080, 2180, 2280, 2380};

// The index is the row in vat_, not the printed number: texts 1 to 7 stand at indexes 0 to 6,
// while the unnumbered heading at 7 makes texts 8 to 12 stand at their own number. CalculatePage
// relies on these positions.
const char* const kVatRowTexts[CBlk067Variabler::kVatRows] = {
    "1. Utgående moms 25%",
    "2. Utgående moms 12%",
    "3. Utgående moms 6 %",
    "4. Utgående moms på förvärv från EU",
    "5. Utgående moms på tjänsteförvärv från utlandet",
    "6. Avdragsgill ingående moms (-)  ",
    "7. Skatt att betala eller få tillbaka",
    "Omsättning enligt momsdeklaration",
    "8. Skattepl. omsättning inom landet exkl moms",
    "9. Skattefri omsättning inom landet ",
    "10. Exportomsättning",
    "11. Värde av varuleveranser till EU",
    "12. Värde av varuförvärv från EU ",
};
const char* const kPaymentRowTexts[2] = {"Inbetalt (-)/återbetalt belopp(+)", "Differens (- fordran/+ skuld)"};
const char* const kCheckRowTexts[CBlk067Variabler::kCheckRows] = {
    "Summa enligt kvartalsredovisning",
    "Differens momsdeklaration-kvartalsredovisning",
    "",
    "Bokförd omsättning",
    "Differens omsättning: momsdeklaration-bokförd",
    "Bokfört varuförvärv från EU ",
    "Diff varuförv. fr. EU: redovisad - bokförd",
};
// Rows of the reconciliation group that the form computes, and its spacer row.
constexpr int kComputedCheckRows[] = {1, 2, 4, 6};

}  // namespace

CBlk067Variabler::CBlk067Variabler(CBlk067* owner) : CBlkVariabler(owner) {}

template <class Value>
void CBlk067Variabler::BindOne(Value& value, int32_t id, int32_t typeCode, int32_t maximum) {
  value.Bind(GetOwner(), Id(id), 0, typeCode, maximum);
  NoteBound(Id(id));
}

void CBlk067Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  // Id() reads page_, so it must be set before the first bind; on page 1 every id moves up by one
  // kPageIdStep.
  page_ = page;
  for (int c = 0; c < kColumns; ++c) {
    const size_t k = size_t(c);
    BindOne(heads_[k], ColumnId(1000, 10, c), kBlkText, 99999999);
    // Row 6 of column 2 gets 1160 + 200 + 6 = 1366 on the first page.
    for (int i = 0; i < kVatRows; ++i) BindOne(vat_[k][size_t(i)], ColumnId(1160, 100, c) + i, kBlkNum0, 99999999);
    BindOne(paidDate_[k], ColumnId(1760, 10, c), kBlkDate, 99999999);
    BindOne(paidVoucher_[k], ColumnId(1820, 10, c), kBlkText, 20);
    // Each column has a pair of neighbouring ids, the payment and then its difference: 2050 and
    // 2051 for the first column.
    BindOne(paid_[k], kPaymentIds[c], kBlkNum0, 99999999);
    BindOne(rest_[k], kPaymentIds[c] + 1, kBlkNum0, 99999999);
    BindOne(settledDate_[k], ColumnId(2480, 10, c), kBlkDate, 99999999);
    BindOne(settledVoucher_[k], ColumnId(2540, 10, c), kBlkText, 20);
    for (int i = 0; i < kCheckRows; ++i)
      BindOne(check_[k][size_t(i)], ColumnId(2740, 100, c) + i, kBlkNum0, 99999999);
  }
  for (int i = 0; i < kVatRows; ++i) BindOne(vatLabels_[size_t(i)], 1060 + i, kBlkText, 99999999);
  for (int i = 0; i < 2; ++i) BindOne(paymentLabels_[size_t(i)], 2000 + i, kBlkText, 99999999);
  for (int i = 0; i < 4; ++i) BindOne(notes_[size_t(i)], 2600 + 10 * i, kBlkText, 50);
  for (int i = 0; i < kCheckRows; ++i) BindOne(checkLabels_[size_t(i)], 2640 + i, kBlkText, 99999999);
  // DisableComputedFields returns at once while bound_ is false, so the flag must be set before
  // the call.
  bound_ = true;
  DisableComputedFields();
}

// Empties what is typed or calculated on the page; the month heads, row labels and bindings stay.
void CBlk067Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (CBlkString& note : notes_) note.Empty();
  for (int c = 0; c < kColumns; ++c) {
    const size_t k = size_t(c);
    paidDate_[k] = "";
    settledDate_[k] = "";
    paidVoucher_[k].Empty();
    settledVoucher_[k].Empty();
    for (CBlkNum0E& cell : vat_[k]) cell.SetNull();
    for (CBlkNum0E& cell : check_[k]) cell.SetNull();
    paid_[k].SetNull();
    rest_[k].SetNull();
  }
}

void CBlk067Variabler::ClearPage(int page) {
  // Months count from 0 over the whole year, so column 2 of page 1 is month 8. The heads are
  // rewritten here, not emptied.
  for (int j = 0; j < kColumns; ++j) heads_[size_t(j)].AssignString(FiscalMonthName(6 * page + j));
}

// Covers the same texts that SetRowTexts and ClearPage write; a new label row has to be added in
// both places.
void CBlk067Variabler::MarkTextFieldsStored() {
  CBlkData2Multi& form = *GetOwner();
  for (int i = 0; i < kVatRows; ++i) form.SetFieldStored(Id(1060 + i), true);
  for (int i = 0; i < 2; ++i) form.SetFieldStored(Id(2000 + i), true);
  for (int i = 0; i < kCheckRows; ++i) form.SetFieldStored(Id(2640 + i), true);
  for (int c = 0; c < kColumns; ++c) form.SetFieldStored(Id(ColumnId(1000, 10, c)), true);
}

void CBlk067Variabler::DisableComputedFields() {
  if (!bound_) return;
  CBlkData2Multi& form = *GetOwner();
  for (int c = 0; c < kColumns; ++c) {
    // The tax is calculated, and the turnover heading row below it holds no amount, so neither
    // takes typing.
    form.EnableField(Id(ColumnId(1160, 100, c) + kTaxRow), false);
    form.EnableField(Id(ColumnId(1160, 100, c) + kTurnoverHeadingRow), false);
    form.EnableField(Id(kPaymentIds[c] + 1), false);
    for (const int row : kComputedCheckRows) form.EnableField(Id(ColumnId(2740, 100, c) + row), false);
  }
}

void CBlk067Variabler::SetRowTexts() {
  for (int i = 0; i < kVatRows; ++i) vatLabels_[size_t(i)].AssignText(kVatRowTexts[i]);
  for (int i = 0; i < 2; ++i) paymentLabels_[size_t(i)].AssignText(kPaymentRowTexts[i]);
  for (int i = 0; i < kCheckRows; ++i) checkLabels_[size_t(i)].AssignText(kCheckRowTexts[i]);
}

void CBlk067Variabler::CalculatePage() {
  // The order matters: the tax row must be ready in every column before rest_ reads it.
  DisableComputedFields();
  SetRowTexts();
  for (auto& column : vat_) {
    // The output VAT of rows 1 to 5 less the deductible input VAT of row 6.
    CNum0 output;
    BlkSumColumnWhole(output, std::span<const CBlkNum0E>(column.data(), 5));
    // With output VAT of 1000 and 200 and input VAT of 300, typed as a positive amount, the tax is
    // 900.
    column[kTaxRow] = output - column[5];
  }
  // A payment is typed as negative, so adding it settles the tax: 900 and -800 leave a debt of
  // 100, and 900 and -1000 leave a claim of -100.
  for (size_t k = 0; k < size_t(kColumns); ++k) rest_[k] = vat_[k][kTaxRow] + paid_[k];
  // Declared goods deliveries to the EU less the total of the quarterly report.
  for (size_t k = 0; k < size_t(kColumns); ++k) check_[k][1] = vat_[k][11] - check_[k][0];
  // Declared turnover is rows 8 to 11, less the booked turnover; row 12 is left out because it
  // holds acquisitions, which are compared on their own below.
  for (size_t k = 0; k < size_t(kColumns); ++k)
    check_[k][4] = vat_[k][8] + vat_[k][9] + vat_[k][10] + vat_[k][11] - check_[k][3];
  for (size_t k = 0; k < size_t(kColumns); ++k) check_[k][6] = vat_[k][12] - check_[k][5];
}

void CBlk067Variabler::UpgradeOldRows() {
  for (auto& column : vat_) {
    // Goes from the bottom up so that no value is overwritten before it has moved. The old input
    // VAT in row 4 lands in row 5, where CalculatePage subtracts it.
    for (int i = 12; i > 4; --i) column[size_t(i)] = column[size_t(i - 1)];
    column[4].SetNull();
  }
  // The labels are not shifted with the amounts; this call writes them anew and recomputes the tax
  // and differences in their new rows.
  CalculatePage();
}

CBlk067::CBlk067() : CBlkData2Multi(kBlk067Type) { CreatePages(kPages); }

const int* CBlk067::GetPageTemplate() {
  static const int pages[] = {158, 179, 156, -1};
  return pages;
}

std::unique_ptr<CBlkVariabler> CBlk067::CreatePage() { return std::make_unique<CBlk067Variabler>(this); }

void CBlk067::UpdateHeader() {
  CBlkData2Multi::UpdateHeader();
  for (int p = 0; p < GetPageCount(); ++p) PageAt(p).ClearPage(p);
}

void CBlk067::Calculate(int /*group*/, int /*fieldId*/) {
  // The changed field is ignored: no value depends on another page, and each page is recomputed
  // whole.
  for (int p = 0; p < GetPageCount(); ++p) PageAt(p).CalculatePage();
}

// Brings in no amounts; it marks the form's own texts as stored and writes the month heads and row
// texts.
void CBlk067::FetchExternalValues() {
  for (int p = 0; p < GetPageCount(); ++p) PageAt(p).MarkTextFieldsStored();
  for (int p = 0; p < GetPageCount(); ++p) PageAt(p).ClearPage(p);
  for (int p = 0; p < GetPageCount(); ++p) PageAt(p).SetRowTexts();
}

void CBlk067::UpgradeOldData() {
  constexpr int32_t kLastVersionWithoutServicesRow = 57;
  // Versions 0 to 57 are shifted, while 58 and later and a negative version are left as they are.
  // A second run on the same data would shift the rows again.
  if (loadingFileVersion < 0 || loadingFileVersion > kLastVersionWithoutServicesRow) return;
  for (int p = 0; p < GetPageCount(); ++p) PageAt(p).UpgradeOldRows();
}

void CBlk067::AdjustLayoutPage(BlkLayoutBuffer& page) { OrderVatPeriodItems(page); }

namespace {

// Builds the focus order over the loaded items by index; every step takes items not taken before.
class CVatItemOrder {
 public:
  // Keeps a reference to the items, so they must stay unchanged until Ordered() has copied them.
  explicit CVatItemOrder(const std::vector<BlkLayoutItem>& items) : items_(items), taken_(items.size(), false) {}

  std::optional<size_t> First(int32_t id) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].fieldId == id) return i;
    return std::nullopt;
  }
  void Take(size_t i) {
    // An index past the end or an item taken twice spoils the order for good, so callers need not
    // check each step but only Complete() at the end.
    if (i >= items_.size() || taken_[i]) {
      broken_ = true;
      return;
    }
    taken_[i] = true;
    order_.push_back(i);
  }
  // The items with ids from..to lying before the index end (or anywhere when none).
  void TakeIds(int32_t from, int32_t to, std::optional<size_t> end) {
    const size_t last = end.value_or(items_.size());
    for (size_t i = 0; i < last; ++i)
      if (items_[i].fieldId >= from && items_[i].fieldId <= to) Take(i);
  }
  // The item with the id, and the item just before it (its label) first when asked.
  void TakeWithLabel(int32_t id) {
    const std::optional<size_t> at = First(id);
    // An item at index 0 has no label before it, which counts as a failure just like a missing id.
    if (!at || *at == 0) {
      broken_ = true;
      return;
    }
    Take(*at - 1);
    Take(*at);
  }
  void TakeId(int32_t id) {
    const std::optional<size_t> at = First(id);
    if (at) Take(*at);
    else broken_ = true;
  }
  // Each label with an id from..to before the end, and the item after it.
  void TakeLabelledRows(int32_t from, int32_t to, std::optional<size_t> end) {
    const size_t last = end.value_or(items_.size());
    for (size_t i = 0; i < last; ++i) {
      if (items_[i].fieldId < from || items_[i].fieldId > to) continue;
      Take(i);
      // A label that is the last item makes i + 1 run past the end, which Take turns into a
      // failure.
      Take(i + 1);
    }
  }
  // Take refuses repeats, so equal counts mean that every item is in the order exactly once.
  bool Complete() const { return !broken_ && order_.size() == items_.size(); }
  std::vector<BlkLayoutItem> Ordered() const {
    std::vector<BlkLayoutItem> ordered;
    ordered.reserve(order_.size());
    for (const size_t i : order_) ordered.push_back(items_[i]);
    return ordered;
  }

 private:
  const std::vector<BlkLayoutItem>& items_;
  std::vector<bool> taken_;
  std::vector<size_t> order_;
  bool broken_ = false;
};

// The first id of each group in one period column. These must agree with the ids in BindFields:
// 1260 is 1160 + 100, and 2020 is the second entry of kPaymentIds.
struct CColumnIds {
  int32_t vat, paidDate, paidVoucher, payment, settledDate, settledVoucher, check;
};
constexpr CColumnIds kLaterColumns[] = {{1260, 1770, 1830, 2020, 2490, 2550, 2840},
                                        {1360, 1780, 1840, 2080, 2500, 2560, 2940},
                                        {1460, 1790, 1850, 2180, 2510, 2570, 3040},
                                        {1560, 1800, 1860, 2280, 2520, 2580, 3140},
                                        {1660, 1810, 1870, 2380, 2530, 2590, 3240}};

}  // namespace

void OrderVatPeriodItems(BlkLayoutBuffer& page) {
  constexpr size_t kFewestItems = 30;
  if (page.items.size() < kFewestItems) return;
  CVatItemOrder order(page.items);
  const std::optional<size_t> labels = order.First(1060);
  const std::optional<size_t> paidDates = order.First(1760);
  const std::optional<size_t> settledDates = order.First(2480);
  // The two date positions bound the searches below, so without them or the first label the page
  // keeps its order.
  if (!labels || !paidDates || !settledDates) return;
  // Everything ahead of the first row label keeps its place at the front.
  for (size_t i = 0; i < *labels; ++i) order.Take(i);
  order.TakeIds(1060, 1073, paidDates);
  order.TakeIds(1160, 1173, paidDates);
  order.TakeWithLabel(1760);
  order.TakeWithLabel(1820);
  // The first column's payment fields are not named by id; they are taken as the items right after
  // their labels, as are its reconciliation rows further down.
  order.TakeLabelledRows(2000, 2002, settledDates);
  order.TakeWithLabel(2480);
  order.TakeWithLabel(2540);
  order.TakeLabelledRows(2640, 2647, std::nullopt);
  for (const CColumnIds& column : kLaterColumns) {
    order.TakeIds(column.vat, column.vat + 13, paidDates);
    order.TakeId(column.paidDate);
    order.TakeId(column.paidVoucher);
    order.TakeIds(column.payment, column.payment + 2, settledDates);
    order.TakeId(column.settledDate);
    order.TakeId(column.settledVoucher);
    order.TakeIds(column.check, column.check + 7, std::nullopt);
  }
  order.TakeWithLabel(2600);
  for (const int32_t note : {2610, 2620, 2630}) order.TakeId(note);
  // Ordered() builds a separate vector first, since the order still refers to page.items while it
  // copies.
  if (order.Complete()) page.items = order.Ordered();
}
