/*
 * Splits a row's amount by days around the closing date and turns the results into booking lines.
 * PeriodiseRow decides whether a row is computed at all and picks the day routine by rule; the
 * page total is summed in either case. The two form-level functions reach a page's columns through
 * the columnsOf callback, so forms with different page classes can share them.
 */
#include "closing/appendices/rowforms/periodisedrows.h"

#include "closing/document/data/basebokfdata.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"
#include "closing/forms/tree/appendixtotals.h"

namespace {

CPDate ClosingDate() {
  const CBaseBokfData* closing = GetClosingData();
  return closing ? static_cast<const CPDate&>(closing->periodEnd) : CPDate();
}

}  // namespace

void PeriodiseRow(CBlkData& form, int fieldId, const int (&bases)[4], EPeriodRule rule,
                  const CPeriodColumns& columns, CNum& total) {
  int row = -1, base = 0;
  const bool found = form.FindColumn(fieldId, &row, &base, bases, 4, int(columns.result.size())) != 0;
  // bases[3] is the result column: a typed result is kept, not computed over. When no column was
  // found, row is no usable index, so skip must be tested before the dates are read.
  bool skip = !found || rule == EPeriodRule::kNone || base == bases[3];
  if (!skip && (!columns.from[size_t(row)].IsValid() || !columns.to[size_t(row)].IsValid())) {
    columns.result[size_t(row)].SetNull();
    skip = true;
  }
  const CPDate reference = ClosingDate();
  // The routines find the row themselves; an id outside the columns (or a skipped row) only re-sums the page.
  const int routineId = skip ? bases[3] : fieldId;
  // A skipped kRemainder row takes the second branch as well, where skip leaves just the sum.
  if (rule == EPeriodRule::kRemainder && !skip)
    BlkRemainderByDays(form, routineId, bases, reference, columns.from, columns.to, columns.amount, columns.result,
                       total);
  else
    BlkPeriodiseByDays(form, routineId, bases, reference, columns.from, columns.to, columns.amount, columns.result,
                       total, rule == EPeriodRule::kUpToOrNone ? 1 : 0, skip);
}

int ProposePeriodisedLines(CRowForm& form, std::vector<CKontoBelopp>& lines, bool rowsOnDebit,
                           CPeriodColumns (*columnsOf)(CRowForm& form, int page)) {
  const int32_t account = form.GetHeaderAccountNumber();
  CNum0 amount;
  // The sum takes in the appendices of the header account, not this form alone, and is rounded to
  // whole kronor like the rows' results.
  amount.AssignRounded(SumAppendixTotalsForAccount(account), false, 0);
  if (form.IsProposalBooked()) return BlkDiffAgainstLedger(lines, account, amount);
  int count = 0;
  for (int page = 0; page < form.GetPageCount(); ++page) {
    const CPeriodColumns columns = columnsOf(form, page);
    count += BlkPeriodTransactionLines(lines, account, amount, columns.result, columns.contra, rowsOnDebit, page > 0);
  }
  return count;
}

bool ShowRowContraAccount(CRowForm& form, int fieldId, int32_t firstColumn, int32_t lastColumn,
                          CPeriodColumns (*columnsOf)(CRowForm& form, int page)) {
  const int page = fieldId / kPageIdStep;
  const int32_t id = fieldId % kPageIdStep;
  // Relies on column bases being multiples of 100: 1412 is row 12. The test below rejects ids
  // between columns, such as 1440, and makes sure the page exists before columnsOf builds its
  // spans.
  const int row = id % 100;
  if (id < firstColumn || id >= lastColumn + kRowFormRows || row >= kRowFormRows || !form.GetPage(page)) return false;
  const CBlkLongE& contra = columnsOf(form, page).contra[size_t(row)];
  const bool none = contra.IsNull() || contra.GetValue() == 0;
  GetAppendixServices().ShowAccountInTracker(none ? form.GetHeaderAccountNumber() : contra.GetValue());
  return true;
}
