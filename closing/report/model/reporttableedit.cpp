// The table's structure edits. In a K2 report filed electronically the rows of an XBRL tuple table are grouped
// into tuple instances, so that the instances the filing writes stay whole: walking from the first row, a row whose
// element name already occurred since the current instance began starts the next one.
#include <set>
#include <string>
#include <utility>

#include "closing/report/model/reportregime.h"
#include "closing/report/model/reporttable.h"

namespace {

// The rows at which the table's tuple instances start; the first row always starts one.
std::vector<int> TupleInstanceStarts(const CRepTabell& table) {
  // Names are compared in upper case. Rows A, B, a, B, C give the starts 0 and 2: the second a
  // repeats a name seen since row 0, while C is new and stays in the instance begun at 2. An empty
  // name counts like another, so a second unnamed row also starts an instance.
  std::vector<int> starts;
  std::set<std::string> seen;
  for (int row = 0; row < table.GetRadCount(); ++row) {
    CString element = table.rads[size_t(row)]->xbrlTax;
    element.MakeUpper();
    if (row == 0 || seen.count(element.str())) {
      starts.push_back(row);
      // Cleared before the insert below, so the row that opens an instance is the first name of
      // that instance.
      seen.clear();
    }
    seen.insert(element.str());
  }
  return starts;
}

}  // namespace

bool CRepTabell::IsTupleEdit() const { return !xbrlTuple.IsEmpty() && GetReportRegime().IsElectronicK2(); }

// Gives an element that an edit adds the table's own state. attached is only switched on here; an
// element that already carries it keeps it.
void CRepTabell::TakeNew(CReportElement& element) const {
  element.fromData = fromData;
  if (attached) element.attached = 1;
}

void CRepTabell::GetTupleInstance(int row, int& first, int& end) const {
  // A half-open range. With 8 rows and starts 0, 3 and 6, row 4 gives 3 to 6 and row 7 gives 6 to
  // 8; a table without rows gives 0 to 0.
  first = 0;
  end = GetRadCount();
  for (int start : TupleInstanceStarts(*this)) {
    if (start <= row) {
      first = start;
    } else {
      end = start;
      break;
    }
  }
}

bool CRepTabell::SetCellText(int col, int row, const CString& text) {
  CRepTabellRad* rad = GetRad(row);
  if (!rad) return false;
  rad->SetCellText(col, text);
  SetModified();
  return true;
}

bool CRepTabell::SetKolYearType(int col, const CString& text) {
  CRepTabellKol* column = GetKol(col);
  if (!column) return false;
  column->yearType = text;
  column->SetModified();
  SetModified();
  return true;
}

bool CRepTabell::SetKolHeading(int col, const CString& text) {
  CRepTabellKol* column = GetKol(col);
  if (!column) return false;
  column->heading = text;
  column->SetModified();
  SetModified();
  return true;
}

bool CRepTabell::AddRad(std::unique_ptr<CRepTabellRad> row) {
  TakeNew(*row);
  rads.push_back(std::move(row));
  return true;
}

void CRepTabell::AddKol(std::unique_ptr<CRepTabellKol> column) {
  TakeNew(*column);
  kols.push_back(std::move(column));
  // Needs the column in kols already, as the rows are fitted to the new column count.
  FitRadsToKols();
  SetModified();
}

void CRepTabell::InsertKol(int position, const CString& heading, int kind, int width, const CString& year) {
  // Settled once for both lists: with 3 columns, -1 and 7 both become 3, and the cells go in at
  // the same index as the column.
  if (position < 0 || position >= GetKolCount()) position = GetKolCount();
  auto column = std::make_unique<CRepTabellKol>();
  column->heading = heading;
  column->kind = kind;
  column->width = width;
  column->yearType = year;
  TakeNew(*column);
  kols.insert(kols.begin() + position, std::move(column));
  InsertCellInRads(position);
  SetModified();
}

bool CRepTabell::DeleteKol(int i) {
  if (!GetKol(i)) return false;
  kols.erase(kols.begin() + i);
  for (const std::unique_ptr<CRepTabellRad>& row : rads) row->DeleteCell(i);
  SetModified();
  return true;
}

bool CRepTabell::DeleteRad(int row) {
  if (!GetRad(row)) return false;
  int first = row;
  int end = row + 1;
  // Widens the one-row range to the whole instance; with starts 0 and 3 in 6 rows, deleting row 4
  // removes rows 3 to 5.
  if (IsTupleEdit()) GetTupleInstance(row, first, end);
  rads.erase(rads.begin() + first, rads.begin() + end);
  SetModified();
  return true;
}

bool CRepTabell::InsertRad(int row, const CRepTabell* pattern) {
  const bool outside = !GetRad(row);
  if (!IsTupleEdit()) {
    auto rad = std::make_unique<CRepTabellRad>(GetKolCount());
    TakeNew(*rad);
    rads.insert(rads.begin() + (outside ? GetRadCount() : row), std::move(rad));
    SetModified();
    return true;
  }
  // Checked before anything is changed, so a refused insert leaves the table as it was.
  if (!pattern) return false;
  // A row outside the table appends the copy at the end; otherwise position becomes the start of
  // the row's instance, so that no instance is split.
  int position = GetRadCount();
  if (!outside) {
    int end = 0;
    GetTupleInstance(row, position, end);
  }
  int patternFirst = 0;
  int patternEnd = 0;
  pattern->GetTupleInstance(0, patternFirst, patternEnd);
  for (int i = patternFirst; i < patternEnd; ++i) {
    auto rad = std::make_unique<CRepTabellRad>(*pattern->rads[size_t(i)]);
    TakeNew(*rad);
    // position moves on with each copy, so three pattern rows going in at 3 land at 3, 4 and 5 in
    // their own order.
    rads.insert(rads.begin() + position++, std::move(rad));
  }
  SetModified();
  return true;
}

void CRepTabell::FitRadsToKols() {
  for (const std::unique_ptr<CRepTabellRad>& row : rads) row->EnsureCells(GetKolCount());
}

void CRepTabell::InsertCellInRads(int position) {
  for (const std::unique_ptr<CRepTabellRad>& row : rads) row->InsertCell(position);
}
