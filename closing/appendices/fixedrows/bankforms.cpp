/*
 * Describes four fixed-row forms by tables and adds the arithmetic that differs between them. Each
 * constructor hands CFixedRowForm its type, its field table and the id range of its rows; the
 * methods then reach the fields by column id through accessors that follow the kind in the table,
 * such as Amounts for kBlkNum2 and Wholes for kBlkNum0. Calculate starts with the header account
 * in all four, after which the forms add up a column, multiply number by price, or split VAT.
 * SumColumns renews the sums alone, and ClearValues empties columns and sums.
 */
#include "closing/appendices/fixedrows/bankforms.h"

#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk003, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk004, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk005, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk011, CFixedRowForm)

namespace {

constexpr int32_t kBig = 999999999;

// An entry holds the column's first id, its number of fields, the kind and the limit; a sum is a
// column of one field.
constexpr CFixedColumn kBlk003Fields[] = {
    {CBlk003::kBank, kBankRows, kBlkText, 50},       {CBlk003::kAccountNumber, kBankRows, kBlkText, 20},
    {CBlk003::kStatement, kBankRows, kBlkNum2, kFixedRowMaximum},
    {CBlk003::kBooked, kBankRows, kBlkNum2, kFixedRowMaximum},
    {CBlk003::kBookedSum, 1, kBlkNum2, kFixedRowMaximum},
};
constexpr CFixedColumn kBlk004Fields[] = {
    {CBlk004::kName, kBankRows, kBlkText, 50},         {CBlk004::kNumber, kBankRows, kBlkNum6, kBig},
    {CBlk004::kQuota, kBankRows, kBlkNum2, kBig},      {CBlk004::kPrice, kBankRows, kBlkNum2, kBig},
    {CBlk004::kMarketValue, kBankRows, kBlkNum0, kBig}, {CBlk004::kBookValue, kBankRows, kBlkNum0, kBig},
    {CBlk004::kMarketSum, 1, kBlkNum0, kFixedRowMaximum}, {CBlk004::kBookSum, 1, kBlkNum0, kFixedRowMaximum},
};
constexpr CFixedColumn kBlk005Fields[] = {
    {CBlk005::kName, kBankRows, kBlkText, 50},       {CBlk005::kNumber, kBankRows, kBlkNum2, kBig},
    {CBlk005::kRate, kBankRows, kBlkNum2, kBig},     {CBlk005::kNominal, kBankRows, kBlkNum0, kBig},
    {CBlk005::kBookValue, kBankRows, kBlkNum0, kBig}, {CBlk005::kBookSum, 1, kBlkNum0, kFixedRowMaximum},
};
constexpr CFixedColumn kBlk011Fields[] = {
    {CBlk011::kDrawee, kBankRows, kBlkText, 50},
    {CBlk011::kDueDate, kBankRows, kBlkDate, 0},
    {CBlk011::kNet, kBankRows, kBlkNum2, kFixedRowMaximum},
    {CBlk011::kVat, kBankRows, kBlkNum2, kFixedRowMaximum},
    {CBlk011::kGross, kBankRows, kBlkNum2, kFixedRowMaximum},
    {CBlk011::kNetSum, 1, kBlkNum2, kFixedRowMaximum},
    {CBlk011::kVatSum, 1, kBlkNum2, kFixedRowMaximum},
    {CBlk011::kGrossSum, 1, kBlkNum2, kFixedRowMaximum},
};

// Value is deduced from a std::span argument, so the accessors passed in must return spans; an
// array would not match.
template <class Value>
void EmptyAll(std::span<Value> values) {
  for (Value& value : values) value.SetNull();
}

void EmptyTexts(std::span<CBlkString> texts) {
  for (CBlkString& text : texts) text.Empty();
}

}  // namespace

// The braces give the first id, the last id and the number of columns in a row, so a column added
// after kBooked changes the last two.
CBlk003::CBlk003() : CFixedRowForm(kBlk003Type, kBlk003Fields, {kBank, kBooked + kBankRows - 1, 4}) {}

void CBlk003::Calculate(int group, int fieldId) {
  CheckHeaderAccount(group, fieldId);
  SumColumns();
}

void CBlk003::SumColumns() { BlkSumColumn(Amount(kBookedSum), Amounts(kBooked)); }

// The form's total comes from the statement column, not from the booked one that SumColumns adds
// up, and is the same for any account asked for.
CNum2 CBlk003::GetTotal(int32_t /*account*/) {
  CNum2 total;
  BlkSumColumn(total, Amounts(kStatement));
  return total;
}

void CBlk003::ClearValues() {
  // Bank names and account numbers are not emptied below, in contrast to the names of CBlk005 and
  // the drawees of CBlk011.
  CFixedRowForm::ClearValues();
  EmptyAll(Amounts(kStatement));
  EmptyAll(Amounts(kBooked));
  Amount(kBookedSum).SetNull();
}

CBlk004::CBlk004() : CFixedRowForm(kBlk004Type, kBlk004Fields, {kName, kBookValue + kBankRows - 1, 6}) {}

void CBlk004::Calculate(int group, int fieldId) {
  CheckHeaderAccount(group, fieldId);
  int32_t base = 0;
  const int row = RowIn(fieldId, {kNumber, kPrice, kMarketValue, kBookValue}, kBankRows, &base);
  // Names, quota values and the sums are not among the four columns, so editing them stops here.
  if (row < 0) return;
  // A market value typed directly skips this step and stands until the number or price of its row
  // changes.
  if (base == kNumber || base == kPrice) {
    const CNum& number = Sixes(kNumber)[size_t(row)];
    const CNum& price = Amounts(kPrice)[size_t(row)];
    // A number of 10.5 at a price of 99.95 makes 1049.475 and is stored as 1049. If either factor
    // is not valid, the market value becomes invalid too, not 0.
    CNum0 value;
    // Multiplied as floating-point values, then rounded half away from zero to whole kronor.
    if (number.IsValid() && price.IsValid()) value.SetDouble(number.ToDouble() * price.ToDouble(), false, 0);
    else value.SetInvalid();
    Wholes(kMarketValue)[size_t(row)] = value;
  }
  // The book value has no part in the market value, so each edit renews just the one sum it can
  // affect.
  if (base != kBookValue) BlkSumColumnWhole(Whole(kMarketSum), Wholes(kMarketValue));
  if (base == kBookValue) BlkSumColumnWhole(Whole(kBookSum), Wholes(kBookValue));
}

// Adds the columns without multiplying again, so typed market values are kept.
void CBlk004::SumColumns() {
  BlkSumColumnWhole(Whole(kMarketSum), Wholes(kMarketValue));
  BlkSumColumnWhole(Whole(kBookSum), Wholes(kBookValue));
}

void CBlk004::ClearValues() {
  CFixedRowForm::ClearValues();
  EmptyAll(Sixes(kNumber));
  EmptyAll(Amounts(kQuota));
  EmptyAll(Amounts(kPrice));
  EmptyAll(Wholes(kMarketValue));
  EmptyAll(Wholes(kBookValue));
  Whole(kMarketSum).SetNull();
  Whole(kBookSum).SetNull();
}

CBlk005::CBlk005() : CFixedRowForm(kBlk005Type, kBlk005Fields, {kName, kBookValue + kBankRows - 1, 5}) {}

void CBlk005::Calculate(int group, int fieldId) {
  CheckHeaderAccount(group, fieldId);
  SumColumns();
}

void CBlk005::SumColumns() { BlkSumColumnWhole(Whole(kBookSum), Wholes(kBookValue)); }

void CBlk005::ClearValues() {
  CFixedRowForm::ClearValues();
  EmptyTexts(Texts(kName));
  EmptyAll(Amounts(kNumber));
  EmptyAll(Amounts(kRate));
  EmptyAll(Wholes(kNominal));
  EmptyAll(Wholes(kBookValue));
  Whole(kBookSum).SetNull();
}

CBlk011::CBlk011() : CFixedRowForm(kBlk011Type, kBlk011Fields, {kDrawee, kGross + kBankRows - 1, 5}) {}

void CBlk011::Calculate(int group, int fieldId) {
  CheckHeaderAccount(group, fieldId);
  // The order net, VAT, gross must match the pairs of sum and column in the call below, since the
  // edited field is placed by its base.
  const int bases[] = {kNet, kVat, kGross};
  BlkSplitVat(*this, fieldId, bases, 3, Amount(kNetSum), Amounts(kNet), Amount(kVatSum), Amounts(kVat),
              Amount(kGrossSum), Amounts(kGross));
}

// Adds the three columns as they stand, without a new split of any row.
void CBlk011::SumColumns() {
  BlkSumColumn(Amount(kNetSum), Amounts(kNet));
  BlkSumColumn(Amount(kVatSum), Amounts(kVat));
  BlkSumColumn(Amount(kGrossSum), Amounts(kGross));
}

// All five columns are emptied, drawees and due dates included, and the sums are set empty
// directly instead of being added up again.
void CBlk011::ClearValues() {
  CFixedRowForm::ClearValues();
  EmptyTexts(Texts(kDrawee));
  for (CBlkDate& date : Dates(kDueDate)) date.SetText("");
  EmptyAll(Amounts(kNet));
  EmptyAll(Amounts(kVat));
  EmptyAll(Amounts(kGross));
  Amount(kNetSum).SetNull();
  Amount(kVatSum).SetNull();
  Amount(kGrossSum).SetNull();
}
