/*
 * Turns each visited heading into a note and its tables into rows for the note writer. The heading
 * decides whether its tables go out by row or by cell. A table is computed first, then the columns
 * of the two years are found, and one of two routines reads the cell texts back as whole amounts.
 * The accounts are loaded for the first table and kept for the later ones, so a visitor does not
 * see balances that change during its walk.
 */
#include "closing/report/print/repvisitorxmlkopplingref.h"

#include <utility>

#include "closing/report/data/saldofromradid.h"
#include "closing/report/model/arfieldexpand.h"
#include "closing/report/model/repeval.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/reptablecalc.h"
#include "closing/report/print/notexmlwriter.h"
#include "closing/statements/kontobuf.h"

namespace {

// The last column of the year type and how many columns have it.
void KopplingFindYearColumn(const CRepTabell& table, const char* year, int& last, int& count) {
  last = -1;
  count = 0;
  for (int col = 0; col < table.GetKolCount(); ++col) {
    // With the year on columns 2 and 3, last ends as 3 and count as 2; without a match they stay
    // -1 and 0, which the callers test before reading a cell.
    if (table.GetKolYearType(col).CompareNoCase(year) != 0) continue;
    last = col;
    ++count;
  }
}

}  // namespace

CRepVisitorXMLKopplingRef::CRepVisitorXMLKopplingRef(NoteXmlWriter& writer, const CRepTabell* replacedTable,
                                                     CRepTabell* replacementTable, int replacementRowLevel)
    : writer_(writer),
      saldo_(std::make_unique<CSaldoFromRadID>()),
      kontoBuf_(std::make_unique<CKontoBuf>()),
      replacedTable_(replacedTable),
      replacementTable_(replacementTable),
      replacementRowLevel_(replacementRowLevel) {
  // Without a CReportCtrl as the report's owner the field manager stays null, and the tables are
  // computed without one.
  if (auto* owner = dynamic_cast<CReportCtrl*>(GetReportCtrl())) fieldMan_ = &owner->GetFieldMan();
}

CRepVisitorXMLKopplingRef::~CRepVisitorXMLKopplingRef() = default;

std::optional<int64_t> CRepVisitorXMLKopplingRef::ParseAmount(const CString& value) {
  CString text = value;
  // Blanks that group the digits would break the evaluation: "1 234" becomes "1234" and gives
  // 1234.
  text.Remove(' ');
  text.Remove('\xA0');
  if (text.IsEmpty()) return std::nullopt;
  // A zero shows as the report's zero text.
  if (text == GetReportZeroBalanceText()) return 0;
  CNum6 amount = EvaluateNumExpression(text);
  if (!amount.HasValue()) return std::nullopt;
  CNum0 whole = RoundNum<CNum0>(amount);
  // The raw value counts fractions of kUnit to the krona, so the division leaves whole kronor.
  return whole.GetRaw() / CNum::kUnit;
}

void CRepVisitorXMLKopplingRef::VisitRub(CReportRub& rub) {
  const CString title = rub.GetTitle(0);
  writer_.BeginNote(title);
  // Level and heading are put back after the walk, so that a heading visited within this one does
  // not leave its own behind for the tables that follow.
  const bool saved = rowLevel_;
  rowLevel_ = rub.mappingRowLevel == 1;
  CReportRub* const outer = std::exchange(visitedRub_, &rub);
  CRepVisitorAllData::VisitRub(rub);
  visitedRub_ = outer;
  rowLevel_ = saved;
  writer_.EndNote(title);
}

void CRepVisitorXMLKopplingRef::VisitTabell(CRepTabell& visited) {
  // The table to replace is recognised by its address, not its contents, and the replacement
  // brings its own row level instead of the heading's.
  const bool replaced = replacementTable_ && &visited == replacedTable_;
  CRepTabell& table = replaced ? *replacementTable_ : visited;
  const bool rowLevel = replaced ? replacementRowLevel_ == 1 : rowLevel_;
  CRepCalcContext context;
  context.saldo = saldo_.get();
  context.fieldMan = fieldMan_;
  if (!kontoBuf_->IsLoaded()) kontoBuf_->LoadAccounts();
  context.kontoBuf = kontoBuf_.get();
  // Must run before the rows are written, since both routines read the cell values it computes.
  CalculateAsShown(context, visitedRub_, table);
  int current = -1, currentCount = 0, previous = -1, previousCount = 0;
  KopplingFindYearColumn(table, "Aktuellt", current, currentCount);
  KopplingFindYearColumn(table, "Föregående", previous, previousCount);
  if (rowLevel)
    WriteRowLevel(table, current, previous);
  else
    WriteCellLevel(table, current, currentCount, previous, previousCount);
}

void CRepVisitorXMLKopplingRef::WriteRowLevel(const CRepTabell& table, int current, int previous) {
  for (int row = 0; row < table.GetRadCount(); ++row) {
    const CRepTabellRad* rad = table.GetRad(row);
    const CString name = table.GetCellValue(0, row);
    const auto now = current >= 0 ? ParseAmount(table.GetCellValue(current, row)) : std::nullopt;
    const auto before = previous >= 0 ? ParseAmount(table.GetCellValue(previous, row)) : std::nullopt;
    // A zero counts as an amount here, so a nameless row showing zero is still written; only a row
    // without name, reference and amounts is left out.
    if (name.IsEmpty() && rad->mappingRef.IsEmpty() && !now && !before) continue;
    writer_.WriteRow(name, rad->mappingRef, now, before, rad->HasSumCell(), rad->HasDelSumCell());
  }
}

void CRepVisitorXMLKopplingRef::WriteCellLevel(const CRepTabell& table, int current, int currentCount,
                                               int previous, int previousCount) {
  for (int row = 0; row < table.GetRadCount(); ++row) {
    const CRepTabellRad* rad = table.GetRad(row);
    const CString name = table.GetCellValue(0, row);
    const bool isSum = rad->HasSumCell(), isSubSum = rad->HasDelSumCell();
    bool referenced = false;
    for (int col = 0; col < rad->GetCellCount(); ++col) {
      const CRepTabellCell* cell = rad->GetCell(col);
      if (cell->mappingRowRef.IsEmpty()) continue;
      referenced = true;
      // A cell gives an amount for its own column's year only, so a row with references in both
      // years is written twice, each time with one amount.
      std::optional<int64_t> now, before;
      const CString year = table.GetKolYearType(col);
      if (year.CompareNoCase("Aktuellt") == 0) now = ParseAmount(cell->value);
      if (year.CompareNoCase("Föregående") == 0) before = ParseAmount(cell->value);
      writer_.WriteRow(name, cell->mappingRowRef, now, before, isSum, isSubSum);
    }
    if (referenced) continue;
    // Without references a row's amounts are only clear when each year has one column.
    const auto now = current >= 0 && currentCount == 1 ? ParseAmount(table.GetCellValue(current, row)) : std::nullopt;
    const auto before =
        previous >= 0 && previousCount == 1 ? ParseAmount(table.GetCellValue(previous, row)) : std::nullopt;
    // With several columns for both years neither amount was read above, and a sum row would go
    // out empty.
    if ((isSum || isSubSum) && currentCount > 1 && previousCount > 1) continue;
    if (name.IsEmpty() && !now && !before) continue;
    writer_.WriteRow(name, CString(), now, before, isSum, isSubSum);
  }
}
