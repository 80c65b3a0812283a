#include "closing/appendices/vat/blk111_2.h"

#include "closing/appendices/vat/fiscalyear.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/engine/recordio.h"
#include "closing/forms/kit/appendixquestions.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk111_2, CBlkData2Multi)

namespace blk111_2_rows {

constexpr int kBoxAmountMaximum = 99999999;
// The first file version that stores the period flag.
constexpr int32_t kFlagVersion = 118;

// The computed rows, in order: box 49, the remaining difference, the return's turnover and its difference from
// the booked one, the EU acquisitions and their difference, and the difference from the EC sales list.
constexpr int kBox49[] = {4, 5, 6, 12, 13, 14, -23, -1};
constexpr int kRemaining[] = {24, 27, -1};
constexpr int kReturnTurnover[] = {0, 1, 2, 3, 15, 16, -1};
constexpr int kTurnoverDifference[] = {35, -29, -1};
constexpr int kEuAcquisitions[] = {7, -1};
constexpr int kEuDifference[] = {36, -31, -1};
constexpr int kEcDifference[] = {15, -33, -1};
struct CRowFormula {
  int target;
  const int* rows;
};
constexpr CRowFormula kFormulas[] = {{24, kBox49},           {28, kRemaining},     {35, kReturnTurnover},
                                     {30, kTurnoverDifference}, {36, kEuAcquisitions}, {32, kEuDifference},
                                     {34, kEcDifference}};

bool IsAmountRow(int row) { return row != CBlk111_2::kDateRow && row != CBlk111_2::kVoucherRow; }

}  // namespace blk111_2_rows

using namespace blk111_2_rows;  // NOLINT: the file's own tables

int Blk111_2Id(int row, int column) {
  const int base = row < 29 ? 1110 + 100 * row : 5010 + 100 * (row - 29);
  return base + 10 * column;
}

void SumPageRows(std::array<CBlkNum0E, kBlk111_2Rows>& column, int target, const int* rows) {
  CNum0 total;  // an empty field counts as 0 and the result is never empty
  for (; *rows != -1; ++rows) {
    if (*rows < 0)
      CNum::Subtract(total, column[size_t(-*rows)], total);
    else
      CNum::Add(total, column[size_t(*rows)], total);
  }
  column[size_t(target)] = total;
}

CBlk111_2& CBlk111_2Variabler::Form() const { return static_cast<CBlk111_2&>(*GetOwner()); }

void CBlk111_2Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  for (int column = 0; column < 6; ++column)
    BindOne(page, titles[size_t(column)], CBlk111_2::kFirstTitle + 10 * column, kBlkText, 20);
  for (int row = 0; row < kBlk111_2Rows; ++row)
    for (int column = 0; column < 7; ++column) {
      if (column < 6 && row == CBlk111_2::kDateRow)
        BindOne(page, paidOn[size_t(column)], Blk111_2Id(row, column), kBlkDate, kBoxAmountMaximum);
      else if (column < 6 && row == CBlk111_2::kVoucherRow)
        BindOne(page, paidVoucher[size_t(column)], Blk111_2Id(row, column), kBlkText, 20);
      else
        BindOne(page, amounts[size_t(column)][size_t(row)], Blk111_2Id(row, column), kBlkNum0, kBoxAmountMaximum);
    }
  // The switch's text holds whatever it is given in full.
  BindOne(page, switchText, CBlk111_2::kSwitchText, kBlkText, 20);
}

void CBlk111_2Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  if (!Form().IsQuarterly())
    for (auto& title : titles) title.Empty();
  for (auto& column : amounts)
    for (auto& amount : column) amount.SetNull();
  for (auto& date : paidOn) date.Clear();
  for (auto& text : paidVoucher) text.Empty();
}

void CBlk111_2Variabler::SetColumnTitles(int page, bool reset) {
  CBlk111_2& form = Form();
  const CBaseBokfData* closing = VatClosing();
  int month = 1;
  int months = 12;
  int year = CPDate::Today().GetYear() + (page == 1 ? 1 : 0);
  if (HasFiscalYear(closing)) {
    form.EnsurePageCount(form.WantedPageCount());
    // The count may have dropped below this page, which is then gone with its values.
    if (page >= form.GetPageCount()) return;
    const CPDate& first = closing->fiscalYearStart;
    const CPDate& last = closing->fiscalYearEnd;
    months = FiscalYearMonths(first, last);
    month = page < 2 ? first.GetMonth() + 6 * page : first.GetMonth();
    year = first.GetYear() + (page == 0 ? 0 : page == 1 || last.GetYear() - first.GetYear() == 1 ? 1 : 2);
  }
  if (form.IsQuarterly()) {
    if (reset)
      for (auto& title : titles) title.AssignText("Kv ");
    return;
  }
  CString text;
  for (int column = 1; column <= 6; ++column)
    titles[size_t(column - 1)].AssignString(FormatMonthColumnTitleInYear(text, page, column, months, month, year));
}

void CBlk111_2Variabler::CalculatePage(int page) {
  CBlk111_2& form = Form();
  for (int column = 0; column < 6; ++column)
    form.EnableField(page * kPageIdStep + CBlk111_2::kFirstTitle + 10 * column, form.IsQuarterly());
  for (int column = 0; column < 6; ++column)
    for (const CRowFormula& formula : kFormulas) SumPageRows(amounts[size_t(column)], formula.target, formula.rows);
  // The Summa fields of the date and voucher rows stay empty.
  auto& summa = amounts[6];
  for (auto& amount : summa) amount.SetNull();
  const auto* previous = page > 0 ? &form.Page(page - 1).amounts[6] : nullptr;
  for (int row = 0; row < kBlk111_2Rows; ++row) {
    if (!IsAmountRow(row)) continue;
    const size_t r = size_t(row);
    if (previous) CNum::Add(summa[r], (*previous)[r], summa[r]);
    for (int column = 0; column < 6; ++column) CNum::Add(summa[r], amounts[size_t(column)][r], summa[r]);
  }
}

CBlk111_2::CBlk111_2() : CBlkData2Multi(kBlk111_2Type) { CreatePages(3); }

const int* CBlk111_2::GetPageTemplate() {
  static const int pages[] = {158, 231, 156, -1};
  return pages;
}

std::unique_ptr<CBlkVariabler> CBlk111_2::CreatePage() { return std::make_unique<CBlk111_2Variabler>(this); }

void CBlk111_2::UpdateHeader() {
  CBlkData2Multi::UpdateHeader();
  RefreshColumnTitles();
}

int CBlk111_2::WantedPageCount() const {
  if (quarterly_) return 1;
  return MonthsOfFiscalYear() <= 12 ? 2 : 3;
}

void CBlk111_2::EnsurePageCount(int count) {
  while (GetPageCount() != count) {
    if (GetPageCount() < count) {
      if (!AddPage(false)) return;
    } else {
      RemoveLastPage(false);
    }
  }
}

void CBlk111_2::SetAllColumnTitles(bool reset) {
  // Pages come and go inside the loop: the count is asked anew each time round.
  for (int page = 0; page < GetPageCount(); ++page) Page(page).SetColumnTitles(page, reset);
}

bool CBlk111_2::SwitchPeriods() {
  // The switch deletes pages with their values: never in a closing that may not be changed.
  if (CBaseBokfData* closing = GetClosingData(); closing && !closing->BeginEdit(kLockPartClosing)) return false;
  if (!quarterly_) {
    const char* pages = GetPageCount() == 3 ? "sidorna 2 och 3" : "sidan 2";
    const CString question = Format(
        "När du byter redovisningsperiod till kvartalsvis moms kommer %s att tas bort. Vill du forsätta?", pages);
    if (PMessageBoxQuestion(question, AppendixQuestion::kYesNo, 1, 2) != AppendixQuestion::kYes) return false;
  }
  quarterly_ = !quarterly_;
  SetModified();
  SetAllColumnTitles(true);
  return true;
}

int CBlk111_2::OnButton(int fieldId) {
  if (fieldId == kSwitchButton) SwitchPeriods();
  return 1;
}

int CBlk111_2::SaveExtra(CPCacheFile& file) {
  if (!CBlkData2Multi::SaveExtra(file)) return 0;
  CCacheFileRecords records(file);
  return BlkWriteString(records, std::string_view(quarterly_ ? "1" : "0")) ? 1 : 0;
}

int CBlk111_2::LoadExtra(CPCacheFile& file) {
  const int read = CBlkData2Multi::LoadExtra(file);
  quarterly_ = false;
  if (loadingFileVersion < kFlagVersion) return read;
  CCacheFileRecords records(file);
  const uint64_t end = GetOwner() ? GetOwner()->GetLoadingRecordEnd() : std::numeric_limits<uint64_t>::max();
  CBoundedSource source(records, end);
  std::string flag;
  if (!BlkReadString(source, flag)) return 0;
  quarterly_ = flag == "1";
  return read;
}

void CBlk111_2::AfterLoad(int /*arg*/) {
  EnsurePageCount(WantedPageCount());
  // The titles' state and the switch's text follow the loaded period kind also when the count stayed.
  Calculate(0, 0);
}

void CBlk111_2::Calculate(int /*group*/, int /*fieldId*/) {
  for (int page = 0; page < GetPageCount(); ++page) {
    CBlk111_2Variabler& sheet = Page(page);
    sheet.CalculatePage(page);
    ShowField(page * kPageIdStep + kSwitchButton, page == 0);
    const char* text = page != 0  ? ""
                       : quarterly_ ? "Byt redovisningsperiod från kvartal till månad"
                                    : "Byt redovisningsperiod från månad till kvartal";
    if (sheet.switchText.GetString() != CString(text)) sheet.switchText.AssignText(text);
  }
}

void CBlk111_2::AdjustPageMargins(int* offsets, int count) {
  for (int i = 3; i < count; i += 6) offsets[i] = -10;
}
