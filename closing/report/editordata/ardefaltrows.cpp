/*
 * Keeps the column records behind the grid of the change-document dialog and completes their
 * widths in per cent. Loading, inserting, deleting, setting a new count and storing a kind or
 * width all end in the same distribution over the active records. That distribution acts only when
 * some width is unset (0 or less), so the edits zero widths first where they want space shared out
 * again. Records from active_ onwards are spares and take no part in it.
 */
#include "closing/report/editordata/ardefaltrows.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "closing/report/editordata/arctrl.h"
#include "framework/values/tokens.h"

namespace {

constexpr int kDefAltNumberWidth = 17;
constexpr int kDefAltSmallestTextWidth = 10;
constexpr int kDefAltFullWidth = 100;

// The kind each name of the kind list reads back as, in list order.
constexpr int kDefAltKindOfName[] = {kRepKindText,    kRepKindTal,     kRepKindTal0, kRepKindTal1,
                                     kRepKindTal2, kRepKindBelopp,     kRepKindTalText, kRepKindNotRef};

// Pairs a kind with its position in kArColumnKindNames. Several kinds may share a position, so a
// name read back does not always give the same kind: kRepKindTalSumma shows as "Tal", which reads
// back as kRepKindTal.
struct DefAltKindName {
  int kind;
  int token;
};
// Older reports' codes show the name of the kind that replaced them.
constexpr DefAltKindName kDefAltNameOfKind[] = {
    {kRepKindText, 0},    {kRepKindTal, 1},  {kRepKindTalSumma, 1},  {kRepKindBelopp, 5},
    {kRepKindBeloppSumma, 5}, {kRepKindTal0, 2}, {kRepKindTal1, 3},    {kRepKindTal2, 4},
    {kRepKindTalText, 6}, {kRepKindNotRef, 7},
};

// The leading decimal digits of a typed width; none is 0.
int DefAltLeadingNumber(const CString& text) {
  int value = 0;
  // The cap is applied at each digit, so a long run of digits cannot overflow. "12 %" gives 12 and
  // "abc" gives 0, which counts as unset.
  for (int i = 0; i < text.GetLength() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min(value * 10 + (text[i] - '0'), 1000000);
  return value;
}

}  // namespace

// Tests numeric ranges, so it depends on the order of the kind constants: a kind added between the
// bounds becomes a number column.
bool IsNumberColumnType(int kind) {
  return (kind >= kRepKindTal && kind <= kRepKindBeloppSumma) ||
         (kind >= kRepKindTal0 && kind <= kRepKindTal2);
}

void DistributeColumnWidths(const int* kinds, int* widths, int count) {
  if (count <= 0 || std::all_of(widths, widths + count, [](int width) { return width > 0; })) return;
  int sum = 0;
  int unset = 0;
  for (int i = 0; i < count; ++i) {
    if (widths[i] > 0) {
      sum += widths[i];
    } else if (IsNumberColumnType(kinds[i])) {
      widths[i] = kDefAltNumberWidth;
      sum += widths[i];
    } else {
      ++unset;
    }
  }
  // With text, number, number all unset, the numbers take 17 each and the text gets 100 - 34 = 66.
  // The division rounds down, so three text columns get 33 each and the total stays at 99.
  if (sum != kDefAltFullWidth || unset > 0) {
    int numbers = 0;
    int others = 0;
    for (int i = 0; i < count; ++i) {
      if (IsNumberColumnType(kinds[i]))
        numbers += widths[i];
      else
        ++others;
    }
    // A width typed for a text column gives way as long as some column is unset: the text columns share evenly.
    if (others > 0) {
      const int share = std::max((kDefAltFullWidth - numbers) / others, kDefAltSmallestTextWidth);
      for (int i = 0; i < count; ++i)
        if (!IsNumberColumnType(kinds[i])) widths[i] = share;
    }
  }
  int total = 0;
  for (int i = 0; i < count; ++i) total += widths[i];
  // The minimum text width can push the total over 100: five number columns at 17 and two texts at
  // 10 make 105, and the first column drops to 12. The column must be wider than the excess, so
  // none falls to 0 and becomes unset again.
  const int excess = total - kDefAltFullWidth;
  if (excess <= 0) return;
  for (int i = 0; i < count; ++i) {
    if (widths[i] > excess) {
      widths[i] -= excess;
      return;
    }
  }
}

CString CArDefAltRows::NameFromType(int kind) {
  for (const DefAltKindName& entry : kDefAltNameOfKind)
    if (entry.kind == kind) return GetTokenStr(kArColumnKindNames, entry.token, "\t");
  return CString();
}

int CArDefAltRows::TypeFromName(const CString& name) {
  for (int token = 0; token < int(std::size(kDefAltKindOfName)); ++token)
    if (name == GetTokenStr(kArColumnKindNames, token, "\t")) return kDefAltKindOfName[token];
  return kRepKindText;
}

bool CArDefAltRows::IsYearLabel(const CString& text) {
  return std::any_of(std::begin(kArColumnYearLabels), std::end(kArColumnYearLabels),
                     [&](const char* label) { return text == label; });
}

void CArDefAltRows::Load(const std::vector<CArColumnPart>& columns) {
  rows_.clear();
  for (const CArColumnPart& column : columns)
    rows_.push_back({column.heading, column.yearType, column.kind, column.width});
  active_ = int(rows_.size());
  DistributeWidths();
}

CString CArDefAltRows::GetCellText(int row, int col) const {
  if (row < 0 || row >= active_) return CString();
  const CArDefAltRad& record = rows_[size_t(row)];
  switch (col) {
    case kColumnHeading:
      return record.heading;
    case kColumnYear:
      return record.yearType;
    case kColumnKind:
      return NameFromType(record.kind);
    case kColumnWidth: {
      CString text;
      text.Format("%u", unsigned(std::max(record.width, 0)));
      return text;
    }
    default:
      return CString();
  }
}

void CArDefAltRows::StoreCellText(int row, int col, const CString& text) {
  if (row < 0 || row >= active_) return;
  CArDefAltRad& record = rows_[size_t(row)];
  switch (col) {
    case kColumnHeading:
      record.heading = text;
      return;
    case kColumnYear:
      if (IsYearLabel(text)) record.yearType = text;
      return;
    case kColumnKind: {
      const int kind = TypeFromName(text);
      // Text and number columns share widths differently: a width of the other family means nothing here.
      if ((record.kind == kRepKindText) != (kind == kRepKindText)) record.width = 0;
      record.kind = kind;
      break;
    }
    case kColumnWidth:
      record.width = DefAltLeadingNumber(text);
      break;
    default:
      return;
  }
  DistributeWidths();
}

int CArDefAltRows::LastActiveKind() const { return active_ > 0 ? rows_[size_t(active_ - 1)].kind : kRepKindText; }

void CArDefAltRows::AppendNewRecord() { rows_.push_back({CString(), CString(), LastActiveKind(), 0}); }

// The record is added behind the spares and rotated into place, which moves the later columns and
// the spares back one step. With widths 66, 17, 17 and a number column last, the new column gets
// 17 and the text shrinks to 49.
void CArDefAltRows::InsertRow(int at) {
  AppendNewRecord();
  ++active_;
  const int position = std::clamp(at, 0, active_ - 1);
  std::rotate(rows_.begin() + position, rows_.end() - 1, rows_.end());
  DistributeWidths();
}

bool CArDefAltRows::DeleteRow(int at) {
  if (active_ <= 1 || at < 0 || at >= active_) return false;
  // The deleted record lands behind any earlier spares, so those are counted back in before it.
  std::rotate(rows_.begin() + at, rows_.begin() + at + 1, rows_.end());
  --active_;
  for (size_t i = size_t(active_); i < rows_.size(); ++i) rows_[i].width = 0;
  // Without this the remaining widths would all be set and the distribution would return at once,
  // leaving the freed space unused.
  ClearTextWidths();
  DistributeWidths();
  return true;
}

int CArDefAltRows::SetColumnCount(int count) {
  count = std::max(count, 0);
  if (count >= active_) {
    for (size_t i = size_t(active_); i < rows_.size(); ++i) rows_[i].width = 0;
  } else {
    ClearTextWidths();
  }
  while (GetRecordCount() < count) AppendNewRecord();
  active_ = count;
  DistributeWidths();
  return active_;
}

void CArDefAltRows::ClearTextWidths() {
  for (int i = 0; i < active_; ++i)
    if (rows_[size_t(i)].kind == kRepKindText) rows_[size_t(i)].width = 0;
}

void CArDefAltRows::DistributeWidths() {
  std::vector<int> kinds;
  std::vector<int> widths;
  for (int i = 0; i < active_; ++i) {
    kinds.push_back(rows_[size_t(i)].kind);
    widths.push_back(rows_[size_t(i)].width);
  }
  DistributeColumnWidths(kinds.data(), widths.data(), active_);
  for (int i = 0; i < active_; ++i) rows_[size_t(i)].width = widths[size_t(i)];
}

// The sum need not be 100: typed widths stay as they are once all are set, and a lone number
// column is given just 17.
int CArDefAltRows::GetWidthSum() const {
  int sum = 0;
  for (int i = 0; i < active_; ++i) sum += std::max(rows_[size_t(i)].width, 0);
  return sum;
}
