/*
 * Periodises items around the closing date by a rule picked from the variant letter. variant_
 * indexes kVariants, which supplies the period rule, the side of the contra accounts and the help
 * offset; SetVariantCode or LoadExtra must set it before Calculate does any work. Calculate hands
 * each page to PeriodiseRow through Blk019Columns, in ascending order because row 0 of a later
 * page carries the total before it. The closing proposal and the account trace use the same column
 * view.
 */
#include "closing/appendices/rowforms/blk019.h"

#include <cctype>
#include <cstring>
#include <iterator>
#include <limits>

#include "closing/appendices/rowforms/periodisedrows.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "framework/files/cachefile.h"

IMPLEMENT_DYNCREATE(CBlk019, CRowForm)

namespace {

// Per variant A to D: its letter, its row rule, whether the contra accounts go on the debit side, its help offset.
struct CVariant {
  char letter;
  EPeriodRule rule;
  bool contraOnDebit;
  int helpOffset;
};
// SaveExtra stores the index into this table, so the order of the entries is part of the file
// format; a further variant can only go at the end.
constexpr CVariant kVariants[] = {
    {'A', EPeriodRule::kRemainder, false, 100},
    {'B', EPeriodRule::kUpTo, false, 300},
    {'C', EPeriodRule::kRemainder, true, 200},
    {'D', EPeriodRule::kUpToOrNone, true, 400},
};
constexpr CVariant kUnsetVariant = {'\0', EPeriodRule::kNone, true, 100};

// An index outside the table, kNoVariant included, falls back to an entry whose rule computes
// nothing.
const CVariant& VariantOf(int variant) {
  return variant >= 0 && variant < int(std::size(kVariants)) ? kVariants[variant] : kUnsetVariant;
}

// The spans point into the page's own arrays, so they hold only as long as the page exists. The
// form must be a CBlk019 that has this page.
CPeriodColumns Blk019Columns(CRowForm& form, int page) {
  auto& p = static_cast<CBlk019&>(form).Page(page);
  return {p.from, p.to, p.amount, p.periodise, p.contra};
}

}  // namespace

void CBlk019Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindColumn<CBlkString>(page, voucher, kBlk019Voucher, kBlkText, 20);
  BindColumn<CBlkString>(page, concerns, kBlk019Concerns, kBlkText, 50);
  BindColumn<CBlkDate>(page, from, kBlk019From, kBlkDate, 0);
  BindColumn<CBlkDate>(page, to, kBlk019To, kBlkDate, 0);
  BindColumn<CBlkLongE>(page, contra, kBlk019Contra, kBlkLong, 9999);
  BindColumn<CBlkNum2E>(page, amount, kBlk019Amount, kBlkNum2, 99999999);
  BindColumn<CBlkNum0E>(page, periodise, kBlk019Periodise, kBlkNum0, 99999999);
  BindOne(page, label, kBlk019Label, kBlkText, 50);
  BindOne(page, total, kBlk019Total, kBlkNum0, 99999999);
  pageTextField = &label;
}

void CBlk019Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  // The carried text sits in concerns[0], a column that the loop in ClearHeader leaves as it is.
  LockCarriedRow(page,
                 {kBlk019Voucher, kBlk019Concerns, kBlk019From, kBlk019To, kBlk019Contra, kBlk019Amount,
                  kBlk019Periodise},
                 &concerns[0]);
}

void CBlk019Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  periodise[0] = static_cast<CBlk019Variabler&>(previous).total;
}

void CBlk019Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < kRowFormRows; ++row) {
    voucher[row].Empty();
    from[row].SetText("");
    to[row].SetText("");
    amount[row].SetNull();
    periodise[row].SetNull();
  }
  total.SetNull();
}

const int32_t* CBlk019::GetRowTables() {
  // First id 1000, last id 1634, seven columns, then the id reported after a move. The ids cover
  // one page, so the table does not depend on the page count and can be static.
  static const int32_t table[] = {kBlk019Voucher, kBlk019Periodise + kRowFormRows - 1, 7, kBlk019Periodise, 0, 0,
                                  0,              0,                                   0, 0,                0, 0};
  return table;
}

void CBlk019::Calculate(int group, int fieldId) {
  if (variant_ == kNoVariant) return;
  const bool full = IsFullRecalculation(group, fieldId);
  int id = FirstPageId(fieldId);
  // The links go before the header account is checked again, so that a full recalculation keeps its link.
  if (full) UnlinkAccounts(-1);
  if (id == kFieldAccount || full) CheckAccountField(kFieldAccount);
  if (GetPageCount() == 0) return;
  if (full) {
    // The unlinking above took in the rows' contra accounts, so each filled one is checked again;
    // null and 0 both mean no account.
    for (int n = 0; n < GetPageCount(); ++n)
      for (int row = 0; row < kRowFormRows; ++row)
        if (!Page(n).contra[row].IsNull() && Page(n).contra[row].GetValue() != 0)
          CheckAccountField(n * kPageIdStep + kBlk019Contra + row);
  }
  if (id >= kBlk019Contra && id < kBlk019Contra + kRowFormRows) CheckAccountField(fieldId);
  // Id 0 becomes the amount-to-periodise column, for which PeriodiseRow computes no row, so a full
  // recalculation keeps typed amounts and just sums.
  if (id == 0) id = kBlk019Periodise;
  const int editedPage = PageOf(fieldId);
  for (int n = 0; n < GetPageCount(); ++n) {
    CarryForwardPage(n);
    const int offset = n * kPageIdStep;
    const int bases[4] = {offset + kBlk019From, offset + kBlk019To, offset + kBlk019Amount, offset + kBlk019Periodise};
    // The edited id goes to its own page alone. For an edit of 1303 on page 1, that page computes
    // row 3, while the other pages get their id for 1600 and are just summed.
    const int rowId = n == editedPage ? offset + id : offset + kBlk019Periodise;
    PeriodiseRow(*this, rowId, bases, VariantOf(variant_).rule, Blk019Columns(*this, n), Page(n).total);
  }
}

void CBlk019::OnFieldFocus(int fieldId) {
  if (!ShowRowContraAccount(*this, fieldId, kBlk019Voucher, kBlk019Periodise, Blk019Columns))
    CRowForm::OnFieldFocus(fieldId);
}

int CBlk019::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  return ProposePeriodisedLines(*this, lines, VariantOf(variant_).contraOnDebit, Blk019Columns);
}

void CBlk019::SetVariantCode(int /*code*/, const char* text) {
  if (variant_ != kNoVariant || !text) return;
  const char* dot = std::strchr(text, '.');
  // The letter after the first dot counts in either case: "019.b" gives B, index 1. Without a dot
  // the letter is '\0', which no entry has, so the variant stays unset. The cast to unsigned char
  // keeps toupper defined for characters outside ASCII.
  const char letter = dot ? char(std::toupper(static_cast<unsigned char>(dot[1]))) : '\0';
  for (int v = 0; v < int(std::size(kVariants)); ++v)
    if (letter == kVariants[v].letter) variant_ = v;
}

CString CBlk019::GetFormCode() {
  CString code = CRowForm::GetFormCode();
  // The index needs no range check here: SetVariantCode and LoadExtra store nothing but table
  // indexes or kNoVariant.
  if (variant_ != kNoVariant) code += CString('.') + CString(kVariants[variant_].letter);
  return code;
}

int CBlk019::GetHelpContextId(int controlId) {
  return CRowForm::GetHelpContextId(controlId) + VariantOf(variant_).helpOffset;
}

int CBlk019::SaveExtra(CPCacheFile& file) {
  if (!CRowForm::SaveExtra(file)) return 0;
  file.WriteLong(variant_);
  return 1;
}

int CBlk019::LoadExtra(CPCacheFile& file) {
  // The common part is read first, in the order in which SaveExtra wrote it.
  const int read = CRowForm::LoadExtra(file);
  CCacheFileRecords records(file);
  // With an owner, reading is bounded by the end of the record being loaded, so a record that
  // lacks the variant does not take bytes from the next one. A failed read returns 0 and leaves
  // variant_ as it was.
  const uint64_t end = GetOwner() ? GetOwner()->GetLoadingRecordEnd() : std::numeric_limits<uint64_t>::max();
  CBoundedSource source(records, end);
  int32_t variant = kNoVariant;
  // A variant outside A to D, from a damaged record, leaves the form without one.
  if (!source.ReadInt32(variant)) return 0;
  variant_ = variant >= 0 && variant < int(std::size(kVariants)) ? variant : kNoVariant;
  return read;
}
