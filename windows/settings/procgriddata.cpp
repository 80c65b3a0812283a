/*
 * Holds the rate table as rows of fractions and turns them into percentages for the grid and into
 * text for the rate file. Fill copies the table with the newest year first, and the column
 * arithmetic in the other methods relies on that order. Cell edits pass through
 * PercentTextToFraction into the rows and set the changed flag, which the dialog reads to decide
 * whether to save.
 */
#include "windows/settings/procgriddata.h"

#include <algorithm>

#include "closing/forms/kit/constanthandler.h"
#include "framework/values/numtext.h"
#include "windows/dialogs/fjolmarbasedialog.h"

namespace {

const CNum kHundred(100);

}  // namespace

// "25" is read as 25 and divided by 100 to 0.25. Null, unreadable text and text that leaves no
// value are refused.
bool PercentTextToFraction(const char* text, CNum6& fraction) {
  CNum6 percent;
  if (!text || !percent.SetText(text, 1, 1) || !percent.HasValue()) return false;
  CNum::DivideNum(percent, kHundred, fraction, false);
  return fraction.HasValue();
}

CString FractionToPercentText(const CNum6& fraction) {
  CNum6 percent;
  CNum::MultiplyNum(fraction, kHundred, percent, false);
  return percent.GetText(kStyleTrimmed, 1, 0);
}

void CProcGridData::Fill(CConstantHandler& rates) {
  firstYear_ = rates.GetMinYear();
  lastYear_ = rates.GetMaxYear();
  const int years = lastYear_ - firstYear_ + 1;
  rows_.assign(size_t(kRateKeyCount), CProcRateRow());
  for (int position = 0; position < kRateKeyCount; ++position) {
    CProcRateRow& row = rows_[size_t(position)];
    row.position = position;
    row.name = CString(GetKeyName(position));
    row.values.assign(size_t(years), CNum6());
    // Element 0 is the last year: with 2012 as the last year, k = 2 reads 2010.
    for (int k = 0; k < years; ++k) row.values[size_t(k)] = rates.GetValue(position, lastYear_ - k);
  }
  changed_ = false;
}

int CProcGridData::GetRowCount() { return std::min(int(rows_.size()), kShownRows); }

// One column per year plus the name column: 2008 to 2012 gives 2012 - 2008 + 2 = 6.
int CProcGridData::GetColCount() { return lastYear_ - firstYear_ + 2; }

// Column 0 holds the name, so year column 1 maps to element 0. The pointer goes into the row's
// vector and is valid only until the next Fill.
CNum6* CProcGridData::ValueAt(int row, int col) {
  if (row < 0 || row >= int(rows_.size()) || col < 1) return nullptr;
  std::vector<CNum6>& values = rows_[size_t(row)].values;
  return col - 1 < int(values.size()) ? &values[size_t(col - 1)] : nullptr;
}

CString CProcGridData::GetCellText(int row, int col) {
  if (row < 0 || row >= int(rows_.size())) return CString();
  if (col == 0) {
    CString text;
    text.Format("%d.  %s", row + 1, rows_[size_t(row)].name.c_str());
    return text;
  }
  const CNum6* value = ValueAt(row, col);
  return value ? FractionToPercentText(*value) : CString();
}

CString CProcGridData::GetColumnTitle(int col) {
  CString title;
  if (col == 0) title = "Värde (%)";
  else title.Format("%d", lastYear_ - col + 1);
  return title;
}

bool CProcGridData::StoreCellText(int row, int col, const char* text) {
  CNum6* value = ValueAt(row, col);
  // Parsed into a local first, so refused text never touches the cell. Storing an equal value
  // still counts as a change.
  CNum6 fraction;
  if (!value || !PercentTextToFraction(text, fraction)) return false;
  *value = fraction;
  changed_ = true;
  return true;
}

bool CProcGridData::IsCellEditable(int row, int col) {
  if (!ValueAt(row, col)) return false;
  const auto* dialog = dynamic_cast<CFjolmarBaseDialog*>(GetOwnerDialog());
  // Without an owner dialog of this class there is no lock to ask about, and the cell is editable.
  return !dialog || !dialog->IsLocked();
}

std::string CProcGridData::FormatRateFile() const {
  std::string bytes;
  // Goes through rows_ and not GetRowCount, so the positions the grid doesn't show are written
  // too.
  for (const CProcRateRow& row : rows_) {
    bytes += "#Text \"" + row.name.str() + "\"\r\n";
    for (size_t k = 0; k < row.values.size(); ++k) {
      CString line;
      // The year is counted down from lastYear_ just as Fill stored it; the decimal sign is given
      // as a point, apart from the setting used for the grid's text.
      line.Format("#%s %d %s\r\n", row.name.c_str(), lastYear_ - int(k), row.values[k].GetText(kStylePlain, '.', 0).c_str());
      bytes += line.str();
    }
    bytes += "\r\n";
  }
  return bytes;
}
