#pragma once
// What the periodised-item forms (013, 019) share: the row computation of the part of an amount that falls before
// or after the closing date, and the proposal that books the header account and each row's contra account.

#include <span>
#include <vector>

#include "closing/appendices/rowforms/rowform.h"

struct CKontoBelopp;

// How a row's amount to periodise follows from its period and amount.
enum class EPeriodRule {
  kNone,         // nothing is computed
  kUpTo,         // the part up to the closing date, the whole amount for a period after it
  kUpToOrNone,   // the part up to the closing date, nothing for a period that starts after it
  kRemainder,    // the part after the closing date
};

// The columns of one page, rows in order.
struct CPeriodColumns {
  std::span<CBlkDate> from;
  std::span<CBlkDate> to;
  std::span<CBlkNum2E> amount;
  std::span<CBlkNum0E> result;
  std::span<CBlkLongE> contra;
};

// The row of the edited field on the page takes its amount to periodise by the rule, unless the amount to
// periodise was itself edited; a period without both dates gives no amount. The page total is re-summed either
// way. bases are the page's ids of the columns from, to, amount and result.
void PeriodiseRow(CBlkData& form, int fieldId, const int (&bases)[4], EPeriodRule rule,
                  const CPeriodColumns& columns, CNum& total);

// Once a proposal of the form was booked, only the remaining difference on the header account; else every page
// gives its lines: the first page the difference on the header account, every page its rows' contra accounts on
// the side given (the carried row of a later page left out).
int ProposePeriodisedLines(CRowForm& form, std::vector<CKontoBelopp>& lines, bool rowsOnDebit,
                           CPeriodColumns (*columnsOf)(CRowForm& form, int page));

// On a field of a row's columns (bases firstColumn to lastColumn, 100 apart) the account trace window shows the
// row's contra account, or the header account for a row without one; false for another field.
bool ShowRowContraAccount(CRowForm& form, int fieldId, int32_t firstColumn, int32_t lastColumn,
                          CPeriodColumns (*columnsOf)(CRowForm& form, int page));
