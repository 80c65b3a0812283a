/*
 * Builds up a project's cost from material rows, work rows and three overheads, and sums its
 * invoiced advances separately. A changed row updates its own amount, then the column totals, then
 * the bases of the overheads, and last the indirect and project costs, so the order of the calls
 * in Calculate matters. The computed values are compared before and after, and the parent is told
 * when one differs. Parent forms fetch amounts and texts through the GetSubAppendix methods, which
 * answer according to the asking type and column.
 */
#include "closing/appendices/computing/blk009.h"

#include "closing/checks/appendixchecks.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk009, CComputingForm)

namespace {

// Row r of a column gets the id base + r, and the array's length decides how many ids are taken,
// so the bases must lie at least that far apart.
template <class Value, size_t N>
void BindColumn(CBlkData& form, std::array<Value, N>& column, int32_t base, int32_t typeCode, int32_t maximum) {
  for (size_t row = 0; row < N; ++row) column[row].Bind(&form, base + int32_t(row), 0, typeCode, maximum);
}

// The product rounded to two decimals; invalid when either factor is.
CNum2 Product(const CNum& a, const CNum& b) {
  CNum2 product = MultiplyNumTo<CNum2>(a, b, false);
  if (!a.IsValid() || !b.IsValid()) product.SetInvalid();
  return product;
}

// The product of two two-decimal factors has at most four decimals and fits in CNum6, so rounding
// to two decimals waits until the division: 1 234.56 at 12.5 % gives 15 432 and then 154.32. The
// result is marked invalid last, because the assignment would replace the mark.
CNum2 PercentOf(const CNum& base, const CNum& percent) {
  CNum2 amount = DivideNumTo<CNum2>(MultiplyNumTo<CNum6>(base, percent, false), CNum(100), false);
  if (!base.IsValid() || !percent.IsValid()) amount.SetInvalid();
  return amount;
}

}  // namespace

CBlk009::CBlk009() {
  SetFormType(kBlk009Type);
  constexpr int32_t kMax = 99999999;
  constexpr int32_t kLarge = 999999999;
  project_.Bind(this, kBlk009Project, 0, kBlkText, 20);
  description_.Bind(this, kBlk009Description, 0, kBlkText, 50);
  salesPrice_.Bind(this, kBlk009SalesPrice, 0, kBlkNum0, kLarge);
  calculatedPrice_.Bind(this, kBlk009CalculatedPrice, 0, kBlkNum0, kLarge);
  BindColumn(*this, materialText_, kBlk009MaterialText, kBlkText, 50);
  BindColumn(*this, quantity_, kBlk009Quantity, kBlkNum2, kMax);
  BindColumn(*this, unitPrice_, kBlk009UnitPrice, kBlkNum2, kMax);
  BindColumn(*this, materialAmount_, kBlk009MaterialAmount, kBlkNum2, kMax);
  materialTotal_.Bind(this, kBlk009MaterialTotal, 0, kBlkNum2, kMax);
  BindColumn(*this, workText_, kBlk009WorkText, kBlkText, 50);
  BindColumn(*this, hours_, kBlk009Hours, kBlkNum2, kMax);
  BindColumn(*this, hourPrice_, kBlk009HourPrice, kBlkNum2, kMax);
  BindColumn(*this, workAmount_, kBlk009WorkAmount, kBlkNum2, kMax);
  hoursTotal_.Bind(this, kBlk009HoursTotal, 0, kBlkNum2, kMax);
  hourPriceTotal_.Bind(this, kBlk009HourPriceTotal, 0, kBlkNum2, kMax);
  workTotal_.Bind(this, kBlk009WorkTotal, 0, kBlkNum2, kMax);
  directCosts_.Bind(this, kBlk009DirectCosts, 0, kBlkNum2, kMax);
  materialBase_.Bind(this, kBlk009MaterialBase, 0, kBlkNum2, kLarge);
  materialPercent_.Bind(this, kBlk009MaterialPercent, 0, kBlkNum2, kMax);
  materialOverhead_.Bind(this, kBlk009MaterialOverhead, 0, kBlkNum2, kLarge);
  labourBase_.Bind(this, kBlk009LabourBase, 0, kBlkNum2, kLarge);
  labourPercent_.Bind(this, kBlk009LabourPercent, 0, kBlkNum2, kMax);
  labourOverhead_.Bind(this, kBlk009LabourOverhead, 0, kBlkNum2, kLarge);
  overheadHours_.Bind(this, kBlk009OverheadHours, 0, kBlkNum2, kLarge);
  overheadRate_.Bind(this, kBlk009OverheadRate, 0, kBlkNum2, kMax);
  hourlyOverhead_.Bind(this, kBlk009HourlyOverhead, 0, kBlkNum2, kLarge);
  indirectCosts_.Bind(this, kBlk009IndirectCosts, 0, kBlkNum2, kMax);
  projectCost_.Bind(this, kBlk009ProjectCost, 0, kBlkNum2, kMax);
  BindColumn(*this, advanceText_, kBlk009AdvanceText, kBlkText, 50);
  BindColumn(*this, quotedAmount_, kBlk009QuotedAmount, kBlkNum2, kMax);
  BindColumn(*this, advanceDate_, kBlk009AdvanceDate, kBlkDate, 0);
  BindColumn(*this, invoicedAmount_, kBlk009InvoicedAmount, kBlkNum2, kMax);
  advancesTotal_.Bind(this, kBlk009AdvancesTotal, 0, kBlkNum2, kMax);
}

const int32_t* CBlk009::GetRowTables() {
  // Per group its first and last id, its fields a row and the ids reported changed after rows moved.
  static const int32_t table[] = {
      kBlk009MaterialText, kBlk009MaterialAmount + kBlk009MaterialRows - 1, 4, kBlk009UnitPrice,      0, 0,
      kBlk009WorkText,     kBlk009WorkAmount + kBlk009WorkRows - 1,         4, kBlk009HourPrice,      0, 0,
      kBlk009AdvanceText,  kBlk009InvoicedAmount + kBlk009AdvanceRows - 1,  4, kBlk009InvoicedAmount, 0, 0,
      0,                   0,                                               0, 0,                     0, 0};
  return table;
}

// The question has a side effect: asking it empties the header account, so a number left there
// does not survive.
bool CBlk009::UsesAccountField() {
  header_.account.SetNull();
  return false;
}

// A full recalculation refreshes the overheads where both factors are filled, but leaves the row
// amounts, column totals and cost sums as they stand, since field 0 belongs to no column.
void CBlk009::Calculate(int group, int fieldId) {
  const bool full = IsFullRecalculation(group, fieldId);
  if ((full && GetHeaderAccountNumber() != 0) || fieldId == kFieldAccount) CheckAccountField(kFieldAccount);
  // The project and description enter no sum, but parents show them as text, so the parent is told
  // without a calculation.
  if (fieldId == kBlk009Project || fieldId == kBlk009Description) {
    NotifyParent(0);
    return;
  }
  const std::vector<CNum2> before = ComputedValues();
  // Invoiced advances do not affect the costs, so a change there skips the rest. Otherwise the
  // overheads come last, because they read the bases that the material and work steps have just
  // set.
  if (!CalculateAdvances(fieldId)) {
    if (!CalculateMaterial(fieldId)) CalculateWork(fieldId);
    CalculateOverheads(fieldId, full);
  }
  const std::vector<CNum2> after = ComputedValues();
  // State is compared as well as raw value, so that a change between empty, invalid and a plain
  // zero also counts. One difference is enough, and the parent is told once.
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i].GetState() != after[i].GetState() || before[i].GetRaw() != after[i].GetRaw()) {
      NotifyParentChanged(false);
      break;
    }
}

bool CBlk009::CalculateMaterial(int fieldId) {
  int base = 0;
  const int bases[] = {kBlk009Quantity, kBlk009UnitPrice, kBlk009MaterialAmount};
  const int row = RowInColumns(fieldId, bases, kBlk009MaterialRows, &base);
  if (row < 0) return false;
  // A typed amount stands until the row's quantity or unit price changes; 3 at 12.50 then gives
  // 37.50.
  if (base != kBlk009MaterialAmount) materialAmount_[size_t(row)] = Product(quantity_[size_t(row)], unitPrice_[size_t(row)]);
  BlkSumColumn(materialTotal_, materialAmount_);
  // A typed base for the material overhead is replaced whenever a quantity, unit price or amount
  // in the material rows changes.
  materialBase_ = materialTotal_;
  directCosts_ = materialTotal_ + workTotal_;
  return true;
}

// Works as the material step does, but feeds two overheads: the hours total becomes the hours of
// the hourly overhead and the work total the base of the labour overhead. Both replace what was
// typed there.
bool CBlk009::CalculateWork(int fieldId) {
  int base = 0;
  const int bases[] = {kBlk009Hours, kBlk009HourPrice, kBlk009WorkAmount};
  const int row = RowInColumns(fieldId, bases, kBlk009WorkRows, &base);
  if (row < 0) return false;
  if (base != kBlk009WorkAmount) workAmount_[size_t(row)] = Product(hours_[size_t(row)], hourPrice_[size_t(row)]);
  BlkSumColumn(hoursTotal_, hours_);
  BlkSumColumn(workTotal_, workAmount_);
  overheadHours_ = hoursTotal_;
  labourBase_ = workTotal_;
  directCosts_ = materialTotal_ + workTotal_;
  return true;
}

bool CBlk009::CalculateAdvances(int fieldId) {
  const int bases[] = {kBlk009InvoicedAmount};
  if (RowInColumns(fieldId, bases, kBlk009AdvanceRows) < 0) return false;
  BlkSumColumn(advancesTotal_, invoicedAmount_);
  return true;
}

// An overhead is computed when one of its factors was edited or when both are filled. A typed
// overhead therefore stands while a factor is empty, but is replaced at the next calculation once
// both are there. A base of 40 000 at 15 % gives 6 000.
void CBlk009::CalculateOverheads(int fieldId, bool full) {
  const auto edited = [fieldId](int a, int b) { return fieldId == a || fieldId == b; };
  if (edited(kBlk009MaterialBase, kBlk009MaterialPercent) || (!materialBase_.IsNull() && !materialPercent_.IsNull()))
    materialOverhead_ = PercentOf(materialBase_, materialPercent_);
  if (edited(kBlk009LabourBase, kBlk009LabourPercent) || (!labourBase_.IsNull() && !labourPercent_.IsNull()))
    labourOverhead_ = PercentOf(labourBase_, labourPercent_);
  if (edited(kBlk009OverheadHours, kBlk009OverheadRate) || (!overheadHours_.IsNull() && !overheadRate_.IsNull()))
    hourlyOverhead_ = Product(overheadRate_, overheadHours_);
  // The overheads are refreshed by now, but a full recalculation leaves the stored indirect and
  // project costs untouched.
  if (full) return;
  indirectCosts_ = materialOverhead_ + labourOverhead_ + hourlyOverhead_;
  projectCost_ = directCosts_ + indirectCosts_;
}

// Returns copies in a fixed order, so that Calculate can compare two calls position by position.
// Typed fields such as quantities, percentages and quoted amounts are left out, and a change that
// moves none of the listed values does not reach the parent through this comparison. A new
// computed field must be added here to be noticed.
std::vector<CNum2> CBlk009::ComputedValues() const {
  std::vector<CNum2> values(materialAmount_.begin(), materialAmount_.end());
  values.insert(values.end(), workAmount_.begin(), workAmount_.end());
  for (const CBlkNum2E* value :
       {&materialTotal_, &hoursTotal_, &workTotal_, &directCosts_, &materialBase_, &materialOverhead_, &labourBase_,
        &labourOverhead_, &overheadHours_, &hourlyOverhead_, &indirectCosts_, &projectCost_, &advancesTotal_})
    values.push_back(*value);
  return values;
}

// Added up from its parts and not read from the project cost field, so a figure standing in the
// direct or project cost fields does not enter.
CNum2 CBlk009::ProjectValue() const { return materialTotal_ + indirectCosts_ + workTotal_; }

// One column answers with two amounts: material and work, or indirect costs and invoiced advances.
// Another asking type or column gets empty or default amounts, so the caller's old values do not
// remain.
void CBlk009::GetSubAppendixTotals2(int askingType, int column, CNum& a, CNum& b) {
  if (askingType != kBlk009Parent038) {
    a = CNum();
    b = CNum();
    return;
  }
  if (column == kBlk009In038Material) {
    a = materialTotal_;
    b = workTotal_;
  } else if (column == kBlk009In038Indirect) {
    a = indirectCosts_;
    b = advancesTotal_;
  } else {
    a.SetNull();
    b.SetNull();
  }
}

// For another pairing of type and column the amount is left as the caller passed it, unlike in
// GetSubAppendixTotals2, so the caller must set it beforehand.
void CBlk009::GetSubAppendixTotal(int askingType, int column, CNum& amount) {
  if ((askingType == kBlk009Parent017 && column == kBlk009In017Total) ||
      (askingType == kBlk009Parent018 && column == kBlk009In018Total) ||
      (askingType == kBlk009Parent024 && column == kBlk009In024Total))
    amount = ProjectValue();
}

void CBlk009::GetSubAppendixText(int askingType, int column, CString& text) {
  if ((askingType == kBlk009Parent017 && column == kBlk009In017Text) ||
      (askingType == kBlk009Parent018 && column == kBlk009In018Text) ||
      (askingType == kBlk009Parent024 && column == kBlk009In024Text) ||
      (askingType == kBlk009Parent038 && column == kBlk009In038Text)) {
    // The space is added even when a part is empty, so a project without either text gives a
    // single space and not an empty string.
    text = project_.GetString();
    text += " ";
    text += description_.GetString();
  } else if (askingType == kBlk009Parent024 && column == kBlk009In024Number) {
    text = AppendixNumberOf();
  } else {
    text.Empty();
  }
}

// The parent of type 024 can show this number in a column of its own, so it is told after the base
// class has taken the new one.
void CBlk009::SetAppendixNumber(const char* text) {
  CBlkData2::SetAppendixNumber(text);
  NotifyParent(0);
}

// A project proposes no closing transaction, so the check finds nothing to compare.
void CBlk009::AddLinkedAccounts(CCheckList& findings) { CheckAppendixAgainstLedger(findings, this); }

void CBlk009::ClearValues() {
  CBlkData2::ClearValues();
  project_.Empty();
  description_.Empty();
  for (CBlkString& text : materialText_) text.Empty();
  for (CBlkString& text : workText_) text.Empty();
  for (CBlkString& text : advanceText_) text.Empty();
  for (CBlkDate& date : advanceDate_) date.SetText("");
  for (auto* column : {&quantity_, &unitPrice_, &materialAmount_})
    for (CBlkNum2E& amount : *column) amount.SetNull();
  for (auto* column : {&hours_, &hourPrice_, &workAmount_})
    for (CBlkNum2E& amount : *column) amount.SetNull();
  for (auto* column : {&quotedAmount_, &invoicedAmount_})
    for (CBlkNum2E& amount : *column) amount.SetNull();
  salesPrice_.SetNull();
  calculatedPrice_.SetNull();
  // Every amount but the hour-price total, which nothing computes.
  for (CBlkNum2E* amount :
       {&materialTotal_, &hoursTotal_, &workTotal_, &directCosts_, &materialBase_, &materialPercent_,
        &materialOverhead_, &labourBase_, &labourPercent_, &labourOverhead_, &overheadHours_, &overheadRate_,
        &hourlyOverhead_, &indirectCosts_, &projectCost_, &advancesTotal_})
    amount->SetNull();
  // Told last, so that a parent that reads the totals in response finds them emptied. No
  // calculation is run here, since the computed fields are emptied directly.
  NotifyParentChanged(false);
}
