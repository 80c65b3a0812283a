#include "closing/appendices/fixedrows/handplaced.h"

#include <vector>

IMPLEMENT_DYNCREATE(CBlkTest101, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlkTest103, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk035B, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk022A, CFixedRowForm)

namespace {

constexpr int32_t kHandMax = kFixedRowMaximum;
constexpr int32_t kFourDigitAccount = 9999;

// Fields of one type at ids first, first + 10, ... (count of them), each a column of one row.
void AddByTens(std::vector<CFixedColumn>& fields, int32_t first, int count, int32_t typeCode, int32_t maximum = kHandMax) {
  for (int i = 0; i < count; ++i) fields.push_back({first + 10 * i, 1, typeCode, maximum});
}

// 101: the head, six VAT rows and five turnover rows of twelve periods and a Summa, the payment rows (dates and
// voucher numbers without a Summa), two note lines and the check rows.
std::vector<CFixedColumn> Fields101() {
  std::vector<CFixedColumn> fields;
  for (const auto& [id, length] : {std::pair{1000, 50}, {1010, 50}, {1020, 20}, {1030, 50}, {1040, 50}})
    fields.push_back({id, 1, kBlkText, length});
  AddByTens(fields, 1050, 11 * 13, kBlkNum2);
  AddByTens(fields, 2480, 12, kBlkDate);
  AddByTens(fields, 2600, 12, kBlkLong);
  AddByTens(fields, 2720, 2 * 13, kBlkNum2);
  AddByTens(fields, 2980, 12, kBlkDate);
  AddByTens(fields, 3100, 12, kBlkLong);
  AddByTens(fields, 3220, 2, kBlkText, 50);
  AddByTens(fields, 3240, 15 + 2 * 13, kBlkNum2);
  return fields;
}

// 103: per month the withheld tax booked and paid, its difference, the payment day and a comment; January to
// March also the deduction for residual tax, March the residual tax paid and its difference; the Summa row.
std::vector<CFixedColumn> Fields103() {
  std::vector<CFixedColumn> fields;
  int32_t id = 1000;
  for (int month = 1; month <= 12; ++month) {
    const int amounts = month <= 2 ? 4 : month == 3 ? 6 : 3;
    AddByTens(fields, id, amounts, kBlkNum2);
    id += 10 * amounts;
    fields.push_back({id, 1, kBlkDate, kHandMax});
    fields.push_back({id + 10, 1, kBlkText, 50});
    id += 20;
  }
  AddByTens(fields, id, 6, kBlkNum2);
  return fields;
}

// 035B: lines of account, text and amounts (the share capital also the number of shares and nominal value), each
// section's sum line, and the three totals.
std::vector<CFixedColumn> Fields035B() {
  std::vector<CFixedColumn> fields;
  for (int32_t line = 1000; line <= 1120; line += 60) {
    fields.push_back({line, 1, kBlkLong, kFourDigitAccount});
    fields.push_back({line + 10, 1, kBlkText, kHandMax});
    AddByTens(fields, line + 20, 4, kBlkNum2);
  }
  AddByTens(fields, 1180, 4, kBlkNum2);
  const std::vector<int32_t> sections[] = {{1220, 1260, 1300}, {1360, 1400, 1440}, {1500, 1540, 1580},
                                           {1640, 1680, 1720}, {1780, 1820},       {1880, 1920}};
  for (const std::vector<int32_t>& lines : sections) {
    for (const int32_t line : lines) {
      fields.push_back({line, 1, kBlkLong, kFourDigitAccount});
      fields.push_back({line + 10, 1, kBlkText, kHandMax});
      AddByTens(fields, line + 20, 2, kBlkNum2);
    }
    AddByTens(fields, lines.back() + 40, 2, kBlkNum2);
  }
  AddByTens(fields, 1980, 6, kBlkNum2);
  return fields;
}

constexpr int kPlan2Lines = 27;
constexpr CFixedColumn k022AFields[] = {
    {1000, 1, kBlkText, kHandMax},           {1010, 1, kBlkNum2, kHandMax},           {1020, 1, kBlkLong, kFourDigitAccount},
    {1030, 1, kBlkLong, kFourDigitAccount},    {1040, 1, kBlkLong, kFourDigitAccount},    {1050, kPlan2Lines, kBlkText, 15},
    {1150, kPlan2Lines, kBlkNum2, kHandMax},  {1250, kPlan2Lines, kBlkNum0, kHandMax},  {1350, kPlan2Lines, kBlkNum0, kHandMax},
    {1450, kPlan2Lines, kBlkNum0, kHandMax},  {1550, kPlan2Lines, kBlkNum0, kHandMax},  {1650, kPlan2Lines, kBlkNum0, kHandMax},
    {1750, kPlan2Lines, kBlkNum0, kHandMax},  {1850, 1, kBlkNum0, kHandMax},           {1860, 1, kBlkNum0, kHandMax},
    {1870, 1, kBlkNum0, kHandMax},           {1880, 1, kBlkNum0, kHandMax},           {1890, 1, kBlkNum0, kHandMax},
    {1900, 1, kBlkNum0, kHandMax},
};

}  // namespace

CBlkTest101::CBlkTest101() : CFixedRowForm(kBlk101Type, Fields101()) {}
CBlkTest103::CBlkTest103() : CFixedRowForm(kBlk103Type, Fields103()) {}
CBlk035B::CBlk035B() : CFixedRowForm(kBlk035BType, Fields035B()) {}
CBlk022A::CBlk022A() : CFixedRowForm(kBlk022AType, k022AFields) {}
