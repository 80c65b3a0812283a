/*
 * Builds the income statement by function from a fixed row table and fills it from the chart of
 * accounts. The constructor turns each table row into a cell whose label and additions point into
 * a store, so edits land there at once. LoadBalances gathers account balances by base account, and
 * Recalculate then derives totals, rounding and running sums from them. A full calculation must
 * begin from freshly loaded balances, because one of its modes replaces them with net amounts. Row
 * order matters: each sum row takes the running sum reached at its place.
 */
#include "closing/statements/rrfunkdata.h"

#include <cstdlib>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "framework/files/siefile.h"

namespace {

enum class FunkRowKind { kInput, kSum, kBlank, kHeading };

// One line of the row table, used by the constructor to choose the cell class and bind it to the
// store.
struct FunkRowSpec {
  FunkRowKind kind;
  int32_t rowId;
  int32_t rowNumber;
  // Base-account ranges separated by commas, so "3800-3899,4000-5699" puts two separate spans in
  // one row.
  const char* intervals;
  int storeIndex;  // -1: a blank row, no text
};

// The rows in print order; the ids are not consecutive, as the annual report's note references keep them.
constexpr FunkRowSpec kFunkRows[CRRFunkData::kCellCount] = {
    {FunkRowKind::kInput, 2000000001, 1, "3000-3799", 0},
    {FunkRowKind::kInput, 2000000002, 2, "3800-3899,4000-5699", 1},
    {FunkRowKind::kSum, 2000000003, 3, "", 2},
    {FunkRowKind::kBlank, 2000000004, 0, "", -1},
    {FunkRowKind::kInput, 2000000005, 4, "5700-6099", 3},
    {FunkRowKind::kInput, 2000000006, 5, "6100-6999", 4},
    {FunkRowKind::kInput, 2000000007, 6, "", 5},
    {FunkRowKind::kInput, 2000000008, 7, "7910-7919", 6},
    {FunkRowKind::kInput, 2000000009, 8, "3900-3999", 7},
    {FunkRowKind::kInput, 2000000010, 9, "7900-7909,7920-7999", 8},
    {FunkRowKind::kSum, 2000000011, 10, "", 9},
    {FunkRowKind::kBlank, 2000000012, 0, "", -1},
    {FunkRowKind::kHeading, 2000000013, 11, "", 10},
    {FunkRowKind::kInput, 2000000028, 21, "8000-8090", 11},
    {FunkRowKind::kInput, 2000000029, 22, "8100-8199", 12},
    {FunkRowKind::kInput, 2000000030, 23, "8200-8299", 13},
    {FunkRowKind::kInput, 2000000015, 13, "8300-8399", 14},
    {FunkRowKind::kInput, 2000000016, 14, "8400-8499", 15},
    {FunkRowKind::kSum, 2000000017, 15, "", 16},
    {FunkRowKind::kBlank, 2000000018, 0, "", -1},
    {FunkRowKind::kInput, 2000000019, 16, "8700-8799", 17},
    {FunkRowKind::kInput, 2000000023, 17, "8800-8899", 18},
    {FunkRowKind::kInput, 2000000026, 19, "8900-8979", 19},
    {FunkRowKind::kInput, 2000000031, 24, "8980-8989", 20},
    {FunkRowKind::kSum, 2000000027, 20, "", 21},
};

// The row number of each store index's default label.
constexpr int32_t kFunkDefaultRowNumbers[CRRFunkStore::kRowCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                                     21, 22, 23, 13, 14, 15, 16, 17, 19, 24, 20};

constexpr int32_t kFirstFunkRowId = 2000000001;
// The range is wider than the table: 2000000014 passes IsFunkRrRowId although no row has that id.
constexpr int32_t kLastFunkRowId = 2000000100;

bool FunkIsZero(const CNum& amount) { return amount.GetRaw() == 0; }

// The calculation reads cell texts back through FunkParseAmount, so this format and that parser
// must be changed together.
CString FunkAmountText(const CNum& amount) { return amount.GetText(1, 1, 1); }

// An empty text skips SetText and returns a default-constructed amount, which matters because
// report cells are left empty when their net amount is zero.
CNum2 FunkParseAmount(const CString& text) {
  CNum2 amount;
  if (!text.IsEmpty()) amount.SetText(text, 1, 1);
  return amount;
}

CNum2 FunkDifference(const CNum& a, const CNum& b) {
  CNum2 out;
  CNum::Subtract(a, b, out);
  return out;
}

// An amount in kronor in the report's unit, to two decimals.
CNum2 FunkToAmountUnit(const CNum& amount) {
  const int unit = GetReportAmountUnit();
  CNum2 out;
  // A unit of 1 or less means the amount stays as it is, which also keeps a zero unit out of the
  // division. With unit 1000, 500000 becomes 500.
  if (unit <= 1) {
    out = amount;
    return out;
  }
  CNum::DivideNum(amount, CNum(unit), out, false);
  return out;
}

// Works on a copy, since Round changes its object and the callers still need the unrounded amount.
CNum2 FunkWholeUnits(const CNum& amount) {
  CNum2 out = amount;
  out.Round(0);
  return out;
}

// A missing or unset addition becomes an empty text, which WriteFunkRecord then writes as the bare
// keyword.
CString FunkAdditionText(const CNum2* addition) {
  return addition && addition->HasValue() ? addition->GetText(0, '.', 0) : CString();
}

// "#KEYWORD field", or the keyword alone with a trailing blank for an empty field, as the template files have it.
bool WriteFunkRecord(CSieFile& file, const char* keyword, const CString& field) {
  if (field.IsEmpty()) return file.WriteRecord(CString(keyword) + " ");
  return file.WriteRecord(keyword, field);
}

bool WriteFunkBlockEnd(CSieFile& file) { return file.WriteRecord("SLUT") && file.WriteEmptyLine(); }

}  // namespace

bool IsFunkRrRowId(int64_t rowId) { return rowId >= kFirstFunkRowId && rowId <= kLastFunkRowId; }

// ---- cells

CString CCellContent::GetCellText(int column, bool) const { return column == kRrFunkText ? GetText() : CString(); }

// Writes through to the store's string, so every model bound to the same store sees the new label.
// A blank row has no string and refuses.
bool CCellContent::SetCellText(int column, const CString& value) {
  if (column != kRrFunkText || !text) return false;
  *text = value;
  return true;
}

bool CCellContent::WriteTemplateLine(CSieFile& file) const {
  return WriteFunkRecord(file, "TOMRAD", GetText()) && file.WriteRecord("NIVÅ ", "1") && WriteFunkBlockEnd(file);
}

CString CCellContentSumma::GetCellText(int column, bool report) const {
  if (column == kRrFunkThisYear) return FunkAmountText(balance);
  if (column == kRrFunkPrevYear) return FunkAmountText(balancePrev);
  return CCellContent::GetCellText(column, report);
}

// Records the running sum without resetting it, so subtotals accumulate down the statement: rows
// of 1000 and -600 give 400 here, and the next sum row continues from 400.
void CCellContentSumma::AddToRunningSum(CNum2& sum, CNum2& sumPrev, bool, RrFunkSigns) {
  balance = sum;
  balancePrev = sumPrev;
}

bool CCellContentSumma::WriteTemplateLine(CSieFile& file) const {
  return WriteFunkRecord(file, "SUMMA", GetText()) && file.WriteRecord("NIVÅ ", "1") && WriteFunkBlockEnd(file);
}

// A sum row has no separate total; its running sum serves as the printed figure too.
CString CCellContentSumma::GetTotalText(bool previousYear) const {
  return FunkAmountText(previousYear ? balancePrev : balance);
}

CCellContentRad::CCellContentRad(int32_t rowId, int32_t rowNumber, CString* text, const char* intervals)
    : CCellContent(rowId, rowNumber, text), intervals(intervals) {
  // The ranges are parsed once, here. Changing the intervals text later would alter the template
  // output but not which accounts the row collects.
  ParseAccountRanges(accounts, intervals);
}

CString CCellContentRad::GetCellText(int column, bool report) const {
  if (column != kRrFunkThisYear && column != kRrFunkPrevYear) return CCellContent::GetCellText(column, report);
  const bool thisYear = column == kRrFunkThisYear;
  if (!report) return FunkAmountText(thisYear ? balance : balancePrev);
  // The row is blank only when both years are zero. With 0 this year and 500 last year, this
  // year's column still shows its zero total.
  if (FunkIsZero(balance) && FunkIsZero(balancePrev)) return CString();
  return FunkAmountText(thisYear ? total : totalPrev);
}

// The flag picks the pair: true for the totals, false for the loaded balances. AddAmounts and
// AddToRunningSum use it the same way.
void CCellContentRad::ClearAmounts(bool totals) {
  (totals ? total : balance) = CNum2(CNum(0));
  (totals ? totalPrev : balancePrev) = CNum2(CNum(0));
}

void CCellContentRad::AddAmounts(const CNum& thisYear, const CNum& prevYear, bool totals) {
  (totals ? total : balance).AddInPlace(thisYear);
  (totals ? totalPrev : balancePrev).AddInPlace(prevYear);
}

void CCellContentRad::AddToRunningSum(CNum2& sum, CNum2& sumPrev, bool totals, RrFunkSigns) {
  sum.AddInPlace(totals ? total : balance);
  sumPrev.AddInPlace(totals ? totalPrev : balancePrev);
}

void CCellContentRad::ComputeTotals(bool report) {
  total = report ? FunkToAmountUnit(balance) : CNum2(balance);
  totalPrev = report ? FunkToAmountUnit(balancePrev) : CNum2(balancePrev);
}

bool CCellContentRad::SetCellText(int column, const CString& value) {
  // An amount set here lasts only until the next LoadBalances, which clears the balances and loads
  // them again.
  if (column == kRrFunkThisYear) balance.SetText(value, 1, 1);
  else if (column == kRrFunkPrevYear) balancePrev.SetText(value, 1, 1);
  else if (column == kRrFunkText) CCellContent::SetCellText(column, value);
  return true;
}

// Leaves the block open, so that an input row can add its own records before the end mark.
bool CCellContentRad::WriteHead(CSieFile& file) const {
  return WriteFunkRecord(file, "RUBRIK", GetText()) && file.WriteRecord("NIVÅ ", "1") &&
         (intervals.IsEmpty() || file.WriteRecord("INTERVALL ", intervals));
}

bool CCellContentRad::WriteTemplateLine(CSieFile& file) const { return WriteHead(file) && WriteFunkBlockEnd(file); }

// Rounds only the printed totals; the balances keep their decimals.
void CCellContentRad::RoundTotals() {
  total.Round(0);
  totalPrev.Round(0);
}

CString CCellContentRad::GetTotalText(bool previousYear) const {
  return FunkAmountText(previousYear ? totalPrev : total);
}

CString CCellContentInmatningRad::GetCellText(int column, bool report) const {
  if (column == kRrFunkAdditionThisYear || column == kRrFunkAdditionPrevYear) {
    // In report mode the additions have no column of their own, as they are already part of the
    // net amount in the year columns.
    if (report) return CString();
    const CNum2* amount = column == kRrFunkAdditionThisYear ? addition : additionPrev;
    return amount && !amount->IsNull() ? FunkAmountText(*amount) : CString();
  }
  if (!report || (column != kRrFunkThisYear && column != kRrFunkPrevYear))
    return CCellContentRad::GetCellText(column, report);
  const bool thisYear = column == kRrFunkThisYear;
  // Worked out from balance and addition rather than from the total, so the rounding difference
  // placed on a row shows in GetTotalText but not here. Each year is blanked on its own when its
  // net is zero.
  const CNum2 net =
      FunkToAmountUnit(FunkDifference(thisYear ? balance : balancePrev, thisYear ? *addition : *additionPrev));
  return FunkIsZero(net) ? CString() : FunkAmountText(net);
}

void CCellContentInmatningRad::AddToRunningSum(CNum2& sum, CNum2& sumPrev, bool totals, RrFunkSigns signs) {
  CCellContentRad::AddToRunningSum(sum, sumPrev, totals, signs);
  // ComputeTotals has already taken the additions into the totals; going on would count them
  // twice.
  if (totals) return;
  // Additions are kept in account signs: in report signs they count against the negated balances.
  if (signs == RrFunkSigns::kReport) {
    // With a cost of 500 loaded as -500 and an addition of 200, the sum changes by -700. In
    // account signs the same row gives 500 + 200 = 700.
    sum.SubtractInPlace(*addition);
    sumPrev.SubtractInPlace(*additionPrev);
  } else {
    sum.AddInPlace(*addition);
    sumPrev.AddInPlace(*additionPrev);
  }
}

// In report signs a balance of -500000 with an addition of 200000 nets to -700000, which is -700
// when the report's unit is 1000. The division comes after the subtraction, so both amounts are in
// kronor when they meet.
void CCellContentInmatningRad::ComputeTotals(bool report) {
  const CNum2 net = FunkDifference(balance, *addition);
  const CNum2 netPrev = FunkDifference(balancePrev, *additionPrev);
  total = report ? FunkToAmountUnit(net) : net;
  totalPrev = report ? FunkToAmountUnit(netPrev) : netPrev;
}

bool CCellContentInmatningRad::SetCellText(int column, const CString& value) {
  // Goes directly into the store, so the addition outlives this model when the store is not its
  // own. The comma operator makes the result true whatever SetText returns.
  if (column == kRrFunkAdditionThisYear) return addition->SetText(value, 1, 1), true;
  if (column == kRrFunkAdditionPrevYear) return additionPrev->SetText(value, 1, 1), true;
  if (column == kRrFunkText || column == kRrFunkThisYear || column == kRrFunkPrevYear)
    return CCellContentRad::SetCellText(column, value);
  return false;
}

bool CCellContentInmatningRad::WriteTemplateLine(CSieFile& file) const {
  bool ok = WriteHead(file) && WriteFunkRecord(file, "TILLÄGG 0", FunkAdditionText(addition)) &&
            WriteFunkRecord(file, "TILLÄGG -1", FunkAdditionText(additionPrev));
  // The test is on the current label, not the row's position, so a row the user has renamed is
  // written without these two records.
  if (ok && GetText().CompareNoCase("Administrationskostnader") == 0)
    ok = file.WriteRecord("AVRUNDNINGDIFF 0") && file.WriteRecord("AVRUNDNINGDIFF -1");
  return ok && WriteFunkBlockEnd(file);
}

// ---- the statement

CRRFunkData::CRRFunkData(RrFunkSigns signs, CRRFunkStore* store) : signs_(signs) {
  // The cells keep raw pointers into the store, so a store passed in, or the closing that holds
  // it, must outlive this object.
  if (!store) {
    CBaseBokfData* closing = GetClosingData();
    if (closing) store = &closing->rrFunkStore;
  }
  if (!store) {
    ownStore_ = std::make_unique<CRRFunkStore>();
    store = ownStore_.get();
  }
  for (const FunkRowSpec& spec : kFunkRows) {
    CString* text = spec.storeIndex >= 0 ? &store->texts[spec.storeIndex] : nullptr;
    switch (spec.kind) {
      case FunkRowKind::kInput:
        cells_.push_back(std::make_unique<CCellContentInmatningRad>(spec.rowId, spec.rowNumber, text, spec.intervals,
                                                                    &store->additionsThisYear[spec.storeIndex],
                                                                    &store->additionsPrevYear[spec.storeIndex]));
        break;
      case FunkRowKind::kSum:
        cells_.push_back(std::make_unique<CCellContentSumma>(spec.rowId, spec.rowNumber, text));
        break;
      case FunkRowKind::kBlank:
      case FunkRowKind::kHeading:
        cells_.push_back(std::make_unique<CCellContent>(spec.rowId, spec.rowNumber, text));
        break;
    }
  }
}

CRRFunkData::~CRRFunkData() = default;

// Gives null outside the table. GetRowCount is one more than the number of cells, so callers
// looping to it do reach a position without a cell.
CCellContent* CRRFunkData::GetCell(int pos) const {
  return pos >= 0 && pos < int(cells_.size()) ? cells_[size_t(pos)].get() : nullptr;
}

int32_t CRRFunkData::GetRowId(int pos) const {
  const CCellContent* cell = GetCell(pos);
  return cell ? cell->rowId : 0;
}

bool CRRFunkData::RowHasContent(int pos) const {
  const CCellContent* cell = GetCell(pos);
  return cell && cell->HasContent();
}

bool CRRFunkData::IsSumRow(int pos) const {
  const CCellContent* cell = GetCell(pos);
  return cell && cell->IsSumRow();
}

bool CRRFunkData::IsBlankRow(int pos) const {
  const CCellContent* cell = GetCell(pos);
  return cell && !cell->text && cell->accounts.empty();
}

bool CRRFunkData::IsCellReadOnly(int pos, int column) const {
  const CCellContent* cell = GetCell(pos);
  return !cell || !cell->IsColumnEditable(column);
}

CString CRRFunkData::GetCellText(int pos, int column, bool report) const {
  const CCellContent* cell = GetCell(pos);
  return cell ? cell->GetCellText(column, report) : CString();
}

bool CRRFunkData::SetCellText(int pos, int column, const CString& value) {
  // Also rejects positions without a cell, which makes the next line's dereference valid. The
  // balance columns are refused here although the cell's own SetCellText would accept them.
  if (IsCellReadOnly(pos, column)) return false;
  return GetCell(pos)->SetCellText(column, value);
}

CString CRRFunkData::GetTotalText(int pos, bool previousYear) const {
  const CCellContent* cell = GetCell(pos);
  return cell ? cell->GetTotalText(previousYear) : CString();
}

CCellContent* CRRFunkData::FindRowForAccount(const CString& baseAccount) const {
  const int number = atoi(baseAccount);
  // Base accounts are four-digit numbers. A text that atoi cannot read gives 0 and ends here as
  // well.
  if (number < 1000 || number > 9999) return nullptr;
  for (const auto& cell : cells_)
    if (UIntArrayContains(cell->accounts, uint32_t(number))) return cell.get();
  return nullptr;
}

void CRRFunkData::LoadBalances() {
  // Clears the rows that load accounts; sum rows ignore the call and keep their old figures until
  // the running sum reaches them.
  for (auto& cell : cells_) cell->ClearAmounts(false);
  const CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto* account = chart.GetAccountAt(i);
    if (!account) break;
    CNum2 thisYear = account->GetBalance();
    CNum2 prevYear = account->GetPreviousYearBalance();
    if (FunkIsZero(thisYear) && FunkIsZero(prevYear)) continue;
    // The chart is in account signs, so an income of -1000 becomes 1000 for a report model.
    if (signs_ == RrFunkSigns::kReport) {
      CNum::NegateKeepNull(thisYear, thisYear);
      CNum::NegateKeepNull(prevYear, prevYear);
    }
    CString base;
    base.Format("%d", int(account->baseAccount));
    // Adds rather than assigns, since several accounts may share a base account. Accounts whose
    // base account has no row, such as 7010, are left out.
    if (CCellContent* cell = FindRowForAccount(base)) cell->AddAmounts(thisYear, prevYear, false);
  }
}

// Reloads the balances first, so repeated calls do not build on earlier results. Without full, the
// sums run over balances plus additions and the totals are left alone.
bool CRRFunkData::Recalculate(int flags, bool full) {
  const bool report = (flags & kRrFunkReportMode) != 0;
  LoadBalances();
  if (full && !report) {
    for (auto& cell : cells_) cell->ComputeTotals(false);
    CopyTotalsToBalances();
  }
  if (full && report) {
    // The order is fixed: ComputeTotals would overwrite the rounding difference if it ran later,
    // and the totals must be whole before they are summed below.
    for (auto& cell : cells_) cell->ComputeTotals(true);
    ComputeRoundingAndResult();
    RecalcCells();
  }
  CNum2 sum(CNum(0)), sumPrev(CNum(0));
  // In report mode the last row is left out, because ComputeRoundingAndResult has already set its
  // result.
  const size_t summed = report ? cells_.size() - 1 : cells_.size();
  for (size_t i = 0; i < summed; ++i) cells_[i]->AddToRunningSum(sum, sumPrev, full, signs_);
  return true;
}

// Reads the report cell text, not the total members, so each input row's balance becomes net of
// its addition and in the report's unit. Running it twice without LoadBalances between would
// deduct the addition twice: -500 with 200 gives -700, then -900.
void CRRFunkData::CopyTotalsToBalances() {
  for (int pos = 0; pos < kCellCount; ++pos) {
    CCellContent* cell = GetCell(pos);
    if (cell->IsSumRow()) continue;
    cell->balance = FunkParseAmount(cell->GetCellText(kRrFunkThisYear, true));
    cell->balancePrev = FunkParseAmount(cell->GetCellText(kRrFunkPrevYear, true));
  }
}

void CRRFunkData::ComputeRoundingAndResult() {
  CNum2 exact(CNum(0)), exactPrev(CNum(0)), rounded(CNum(0)), roundedPrev(CNum(0));
  for (const auto& cell : cells_) {
    // Sum rows repeat amounts from the rows above and would be counted twice.
    if (cell->IsSumRow()) continue;
    const CNum2 t = FunkParseAmount(cell->GetCellText(kRrFunkThisYear, true));
    const CNum2 p = FunkParseAmount(cell->GetCellText(kRrFunkPrevYear, true));
    exact.AddInPlace(t);
    exactPrev.AddInPlace(p);
    rounded.AddInPlace(FunkWholeUnits(t));
    roundedPrev.AddInPlace(FunkWholeUnits(p));
  }
  // Three rows of 10.4 add up to 31.2, so the result is 31, while the rows rounded one by one give
  // 30. The difference of 1 goes to the administration row, and the printed rows then add up to
  // the result.
  exact = FunkWholeUnits(exact);
  exactPrev = FunkWholeUnits(exactPrev);
  // The result is the rounded sum of the unrounded rows; the rows' own rounding differences go to one row.
  cells_[kAdministrationRow]->AddAmounts(FunkDifference(exact, rounded), FunkDifference(exactPrev, roundedPrev), true);
  CCellContent* last = cells_.back().get();
  if (last->IsSumRow()) {
    last->balance = exact;
    last->balancePrev = exactPrev;
  }
}

void CRRFunkData::RecalcCells() {
  for (auto& cell : cells_) cell->RoundTotals();
}

// Adds to what the caller passes in, so both values must be initialised first. Only input rows
// have text in these columns.
void CRRFunkData::SumAdditions(CNum2& thisYear, CNum2& prevYear) const {
  for (int pos = 0; pos < GetRowCount(); ++pos) {
    CNum2 t = FunkParseAmount(GetCellText(pos, kRrFunkAdditionThisYear, false));
    CNum2 p = FunkParseAmount(GetCellText(pos, kRrFunkAdditionPrevYear, false));
    if (signs_ == RrFunkSigns::kReport) {
      CNum::NegateNum(t, t);
      CNum::NegateNum(p, p);
    }
    thisYear.AddInPlace(t);
    prevYear.AddInPlace(p);
  }
}

// Compares with the default labels exactly, not with the labels the user may have changed.
int CRRFunkData::LookupRowNumber(const CString& text) const {
  for (int i = 0; i < CRRFunkStore::kRowCount; ++i)
    if (text == CRRFunkStore::GetDefaultText(i)) return kFunkDefaultRowNumbers[i];
  return -1;
}

// Goes from default label to row number to cell, so a row is still found after the user has
// renamed it. The amount is the one from the latest calculation, so Recalculate has to run first.
CNum2 CRRFunkData::GetAmountByRowText(const CString& text) const {
  CNum2 amount;
  amount.SetNull();
  const int number = LookupRowNumber(text);
  if (number < 0) return amount;
  for (const auto& cell : cells_)
    if (cell->rowNumber == number) return FunkParseAmount(cell->GetCellText(kRrFunkThisYear, false));
  return amount;
}

bool CRRFunkData::WriteTemplateFile(const CString& path) const {
  CSieFile file(true);
  if (!file.OpenWrite(path)) return false;
  bool ok = true;
  for (const auto& cell : cells_) ok = ok && cell->WriteTemplateLine(file);
  ok = ok && file.WriteRecord("FILSLUT");
  // CloseFile stands first so that the file is closed even when a record failed; after a failure
  // no further rows are written.
  return file.CloseFile() && ok;
}

bool GetRrFunkAmountToDistribute(const CKontoHanterare& chart, CNum2& thisYear, CNum2& prevYear) {
  thisYear = CNum2(CNum(0));
  prevYear = CNum2(CNum(0));
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto* account = chart.GetAccountAt(i);
    // On this early end the two values hold the sum of the accounts read so far.
    if (!account) return false;
    if (!IsAccountInRange(account->baseAccount, 7000, 7899)) continue;
    thisYear.AddInPlace(account->GetBalance());
    prevYear.AddInPlace(account->GetPreviousYearBalance());
  }
  return true;
}

bool WriteRrFunkTemplateFile(const CString& path) {
  // The choice of signs has no effect on the output, because additions are written as stored and
  // no balances are loaded.
  const CRRFunkData statement(RrFunkSigns::kAccount);
  return statement.WriteTemplateFile(path);
}
