#pragma once
// The column definitions of a report table as the change-document dialog edits them: one record a column (heading,
// year label, kind, width in per cent), the rule that completes unset widths, and the row array behind the dialog's
// column grid. The array may hold more records than the table has columns: records behind the active ones are
// spares, kept so that a column deleted and then counted back in returns as it was (its width to be filled in).

#include <vector>

#include "closing/report/model/replangdb.h"
#include "platform/base/cstring.h"

struct CArColumnPart;

// The names of the kinds in the order of the kind list.
inline constexpr const char* kArColumnKindNames =
    "Text\tTal\tTal ingen decimal\tTal 1 decimal\tTal 2 decimaler\tBelopp ingen decimal\tTalText\tNotRef";
// The year labels a column may carry, the empty one (no year) first.
inline constexpr const char* kArColumnYearLabels[] = {"", "Aktuellt", "Föregående", "FFöregående", "FFFöregående",
                                                      "FFFFöregående"};

// A number column: its width is never shared out among the text columns.
bool IsNumberColumnType(int kind);
// Completes the widths in place: unset number columns get 17, the other columns share what is left (at least 10
// each), and a total over 100 is taken from the first column wide enough to give it. Widths that are all set stay.
void DistributeColumnWidths(const int* kinds, int* widths, int count);

struct CArDefAltRad {
  CString heading;
  CString yearType;
  int kind = -1;
  int width = -1;  // per cent; 0 or less: not set
};

class CArDefAltRows {
 public:
  static constexpr int kColumnHeading = 0;
  static constexpr int kColumnYear = 1;
  static constexpr int kColumnKind = 2;
  static constexpr int kColumnWidth = 3;
  static constexpr int kColumnCount = 4;

  // The kind's name in the kind list; codes of older reports show the name of their successor, others nothing.
  static CString NameFromType(int kind);
  // Compared case-sensitively with the names in list order; an unknown name is a text column.
  static int TypeFromName(const CString& name);
  static bool IsYearLabel(const CString& text);

  // One record a column of the table, widths completed.
  void Load(const std::vector<CArColumnPart>& columns);
  int GetActiveCount() const { return active_; }
  int GetRecordCount() const { return int(rows_.size()); }
  const CArDefAltRad& GetRow(int row) const { return rows_[size_t(row)]; }
  // Active rows only; outside them every cell is empty.
  CString GetCellText(int row, int col) const;
  // A typed text into a cell of an active row. A kind or width stored completes the widths again.
  void StoreCellText(int row, int col, const CString& text);
  // A new column at the position (clamped to the active rows), of the last column's kind.
  void InsertRow(int at);
  // The column goes behind the active ones as a spare; refused (false) for the last column.
  bool DeleteRow(int at);
  // The table's column count; records counted back in, or new ones, come with their width unset.
  int SetColumnCount(int count);
  void DistributeWidths();
  int GetWidthSum() const;

 private:
  int LastActiveKind() const;
  void AppendNewRecord();
  void ClearTextWidths();

  std::vector<CArDefAltRad> rows_;
  int active_ = 0;
};
