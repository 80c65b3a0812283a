/*
 * Keeps report tables as owned columns and rows, where a row owns its cells and a cell belongs to
 * the column with the same index. Rows may hold fewer cells than the table has columns, so reads
 * by index answer a missing part with null, an empty text or a fallback value. Format setters of
 * the parts are handed the table and mark it, while IsModified also gathers marks that columns and
 * rows carry themselves.
 */
#include "closing/report/model/reporttable.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "closing/report/model/repvisitor.h"

// True when the period ends in digits that are all zero and no minus stands before them: "period0"
// holds, while "period1", "period-0", "10" and a text without closing digits do not.
bool XbrlPeriodIsThisYear(const CString& period) {
  const std::string text = period.str();
  size_t digits = text.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
  if (digits == text.size()) return false;
  const bool negative = digits > 0 && text[digits - 1] == '-';
  return !negative && text.find_first_not_of('0', digits) == std::string::npos;
}

void CRepTabellCell::SetFormat(CRepTabell& table, const CRepTextFormat& format, int note, int notePrev, int rounding,
                               int cellKind) {
  CRepTextFormat::operator=(format);
  reconcileNote = note;
  reconcileNotePrev = notePrev;
  roundingCell = rounding;
  kind = cellKind;
  table.SetModified();
}


CRepTabellKol::CRepTabellKol(int columnKind, const CString& title, int columnWidth, const CString& year) {
  kind = columnKind;
  heading = RepFromLineMarker(title);
  width = columnWidth;
  yearType = year;
}

CRepTabellKol::CRepTabellKol(const CRepColumnValues& values) : CRepColumnValues(values) {
  heading = RepFromLineMarker(heading);
}

// The copied heading goes through RepFromLineMarker once more, so that function must leave
// converted text as it is, or copies would differ from their source.
CRepTabellKol::CRepTabellKol(const CRepTabellKol& other)
    : CReportElement(other), CRepColumnValues(other), titleFlag(other.titleFlag) {
  heading = RepFromLineMarker(heading);
  TakeDataMarks(other);
}

void CRepTabellKol::SetFormat(CRepTabell& table, const CRepTextFormat& format, int flag) {
  CRepTextFormat::operator=(format);
  titleFlag = flag;
  table.SetModified();
}

CRepTabellRad::CRepTabellRad(const CRepTabellRad& other) : CReportElement(other), CRepRowValues(other) {
  TakeDataMarks(other);
  for (const std::unique_ptr<CRepTabellCell>& cell : other.cells) cells.push_back(std::make_unique<CRepTabellCell>(*cell));
}

CRepTabellCell* CRepTabellRad::GetCell(int i) const {
  return i >= 0 && i < GetCellCount() ? cells[size_t(i)].get() : nullptr;
}

bool CRepTabellRad::SetCellText(int i, const CString& text) {
  CRepTabellCell* cell = GetCell(i);
  if (!cell) return false;
  cell->text = text;
  return true;
}

// Grows a row but never shortens it: two cells and count 4 give two empty cells more, count 1
// changes nothing.
void CRepTabellRad::EnsureCells(int count) {
  while (GetCellCount() < count) cells.push_back(std::make_unique<CRepTabellCell>());
}

void CRepTabellRad::InsertCell(int i) {
  // An index outside the row appends: with three cells, 7 and -1 both become 3.
  if (i < 0 || i >= GetCellCount()) i = GetCellCount();
  cells.insert(cells.begin() + i, std::make_unique<CRepTabellCell>());
}

bool CRepTabellRad::DeleteCell(int i) {
  if (!GetCell(i)) return false;
  cells.erase(cells.begin() + i);
  return true;
}

bool CRepTabellRad::HasCellText(const char* marker) const {
  for (const std::unique_ptr<CRepTabellCell>& cell : cells)
    if (cell->text.CompareNoCase(marker) == 0) return true;
  return false;
}

void CRepTabellRad::SetFormat(CRepTabell& table, const CRepRowFormat& format) {
  CRepRowFormat::operator=(format);
  // Must follow the assignment, which copies both flags raw. 1 stays 1 and anything else, 0
  // included, is stored as -1.
  notInSum = format.notInSum == 1 ? 1 : -1;
  subHeading = format.subHeading == 1 ? 1 : -1;
  table.SetModified();
}

CRepTabell::CRepTabell(const CRepTabell& other)
    : CRepAltItem(other), xbrlTuple(other.xbrlTuple), xbrlPeriod(other.xbrlPeriod), lines(other.lines) {
  for (const std::unique_ptr<CRepTabellKol>& column : other.kols) AddKol(std::make_unique<CRepTabellKol>(*column));
  for (const std::unique_ptr<CRepTabellRad>& row : other.rads) AddRad(std::make_unique<CRepTabellRad>(*row));
}

void CRepTabell::Accept(CRepVisitorBase& visitor) { visitor.VisitTabell(*this); }

// A changed column or row is remembered on the table, which spares the next search. The flag takes
// effect on an attached table only, so an unattached one is searched again at the next call.
int CRepTabell::IsModified() {
  if (modified) return 1;
  for (const std::unique_ptr<CRepTabellKol>& column : kols) {
    if (column->IsModified()) {
      SetModifiedFlag();
      return 1;
    }
  }
  for (const std::unique_ptr<CRepTabellRad>& row : rads) {
    if (row->IsModified()) {
      SetModifiedFlag();
      return 1;
    }
  }
  return 0;
}

// Columns and rows need the mark too, since their own SetModified does nothing without it.
void CRepTabell::MarkAttached() {
  attached = 1;
  for (const std::unique_ptr<CRepTabellKol>& column : kols) column->attached = 1;
  for (const std::unique_ptr<CRepTabellRad>& row : rads) row->attached = 1;
}

// Judges shape, column kind, width and heading, and cell texts; formats, cell values and year
// types may differ.
bool CRepTabell::IsEqual(const CRepTabell& other) const {
  if (GetKolCount() != other.GetKolCount() || GetRadCount() != other.GetRadCount()) return false;
  for (int i = 0; i < GetKolCount(); ++i) {
    const CRepTabellKol& mine = *kols[size_t(i)];
    const CRepTabellKol& theirs = *other.kols[size_t(i)];
    if (mine.kind != theirs.kind || mine.width != theirs.width || mine.heading != theirs.heading) return false;
  }
  // A missing cell counts as empty.
  for (int row = 0; row < GetRadCount(); ++row) {
    const int cellCount = std::max(rads[size_t(row)]->GetCellCount(), other.rads[size_t(row)]->GetCellCount());
    for (int col = 0; col < cellCount; ++col)
      if (GetCellText(col, row) != other.GetCellText(col, row)) return false;
  }
  return true;
}

CRepTabellRad* CRepTabell::GetRad(int i) const { return i >= 0 && i < GetRadCount() ? rads[size_t(i)].get() : nullptr; }

CRepTabellKol* CRepTabell::GetKol(int i) const { return i >= 0 && i < GetKolCount() ? kols[size_t(i)].get() : nullptr; }

// Needs both the row and the column, so a cell beyond the last column is not found here, while
// GetCellText still reads it.
CRepTabellCell* CRepTabell::GetCell(int col, int row) const {
  const CRepTabellRad* rad = GetRad(row);
  return rad && GetKol(col) ? rad->GetCell(col) : nullptr;
}

CString CRepTabell::GetCellText(int col, int row) const {
  const CRepTabellRad* rad = GetRad(row);
  const CRepTabellCell* cell = rad ? rad->GetCell(col) : nullptr;
  return cell ? cell->text : CString();
}

CString CRepTabell::GetCellValue(int col, int row) const {
  const CRepTabellCell* cell = GetCell(col, row);
  return cell ? cell->value : CString();
}

int CRepTabell::GetKolKind(int i) const {
  const CRepTabellKol* column = GetKol(i);
  return column ? column->kind : -1;
}

// A cell's kind -1 means that the column decides: column kind 2 gives 2 for such a cell, while a
// cell of kind 5 gives 5. With neither cell nor column the answer is -1.
int CRepTabell::GetCellKind(int col, int row) const {
  const CRepTabellCell* cell = GetCell(col, row);
  return cell && cell->kind != -1 ? cell->kind : GetKolKind(col);
}

int CRepTabell::GetKolWidth(int i) const {
  const CRepTabellKol* column = GetKol(i);
  return column ? column->width : 0;
}

int CRepTabell::GetKolWidthSum() const {
  int sum = 0;
  for (const std::unique_ptr<CRepTabellKol>& column : kols) sum += column->width;
  return sum;
}

CString CRepTabell::GetKolHeading(int i) const {
  const CRepTabellKol* column = GetKol(i);
  return column ? column->heading : CString();
}

CString CRepTabell::GetKolYearType(int i) const {
  const CRepTabellKol* column = GetKol(i);
  return column ? column->yearType : CString();
}

bool CRepTabell::SetKolKind(int i, int kind) {
  CRepTabellKol* column = GetKol(i);
  if (!column) return false;
  column->kind = kind;
  column->SetModified();
  SetModified();
  return true;
}

bool CRepTabell::SetKolWidth(int i, int width) {
  CRepTabellKol* column = GetKol(i);
  if (!column) return false;
  column->width = width;
  column->SetModified();
  SetModified();
  return true;
}

bool CRepTabell::IsSumRow(int i) const {
  const CRepTabellRad* row = GetRad(i);
  return row && row->HasSumCell();
}

bool CRepTabell::IsDelSumRow(int i) const {
  const CRepTabellRad* row = GetRad(i);
  return row && row->HasDelSumCell();
}

// The empty test must come first, as front() on an empty vector is undefined. An element name on
// the first column is what makes it a title column.
bool CRepTabell::HasTitleColumn() const { return !kols.empty() && !kols.front()->xbrlElementName.IsEmpty(); }

// Taken over as given, without the 1 or -1 narrowing that a row's SetFormat applies.
void CRepTabell::SetHeaderFormat(const CRepRowFormat& format) {
  headerFormat = format;
  SetModified();
}
