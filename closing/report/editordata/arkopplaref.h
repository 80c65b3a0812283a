#pragma once
// The reference mapping to the group-accounts product, without a window: its report template read in the old
// layout (documents and rows side by side under "ArsRedovisningKopplingsRefNot") or the new one (documents nested
// under "RubrikRader", each with its alternatives and their rows), the count of every reference already used in
// the report per year, and the editing of one table's references on a working copy with those counts kept.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "closing/report/model/repvisitor.h"
#include "platform/base/cstring.h"

class CRepTabell;
class CReportRub;

// One template document (a heading).
struct CRubrikRadInfo {
  int unikId = 0;
  CString radNamn;
  int pos = 0;  // old layout: its first note row; new layout: its first alternative
  int level = 0;
  CString docId;
};

// One alternative of a document (new layout only).
struct CAlternativRadInfo {
  CString namn;
  int firstNote = 0;
  bool isDefault = false;
};

// One template row that a table row or cell can refer to.
struct CNotRadInfo {
  int unikId = 0;
  CString radNamn;
  CString kopplingsRef;
};

struct CLunvikTemplate {
  std::vector<CRubrikRadInfo> documents;
  std::vector<CAlternativRadInfo> alternatives;
  std::vector<CNotRadInfo> rows;
};

// Reads the template file; on failure the message to show ("Hittar inte filen '...'.", "Felaktig Zelko Lunvik
// mallfil" for the old layout, "Felaktigheter i mallfilen." for the new) and the arrays as they were.
bool ReadLunvikTemplate(const CString& path, bool newLayout, CLunvikTemplate& result, CString& message);

// The rows of the template that a reference cell offers: new layout by the document's alternative, old layout by
// the document up to the next one not deeper than it.
std::vector<CNotRadInfo> LunvikRowsOf(const CLunvikTemplate& lunvik, bool newLayout, int document, int alternative);
// The alternatives of a document (new layout).
std::vector<CAlternativRadInfo> LunvikAlternativesOf(const CLunvikTemplate& lunvik, int document);

// Reference text to its number of uses.
using CRefCounts = std::map<CString, int>;

// Counts the references of the whole report, per year: a row reference for each year the table has a column
// of ("Aktuellt", "Föregående"), a cell reference for its column's year. The special table (the one being edited)
// counts with its own row-level flag instead of its heading's.
class CRepVisitorKopplingRef : public CRepVisitorAllData {
 public:
  CRepVisitorKopplingRef(CRefCounts& current, CRefCounts& previous, const CRepTabell* special = nullptr,
                         bool specialRowLevel = false);
  void VisitRub(CReportRub& rub) override;
  void VisitTabell(CRepTabell& table) override;
  void VisitText(CRepText&) override {}

  // The table's references counted into the maps.
  static void CountTable(const CRepTabell& table, bool rowLevel, CRefCounts& current, CRefCounts& previous);

 private:
  CRefCounts& current_;
  CRefCounts& previous_;
  const CRepTabell* special_;
  bool specialRowLevel_;
  bool rowLevel_ = false;
};

// Whether the table has a column of the current ("Aktuellt") or the previous ("Föregående") year; case ignored.
bool TableHasYear(const CRepTabell& table, bool current);
int TableYearColumnCount(const CRepTabell& table, bool current);
// The row-level warning when the table has several columns of one year; empty when it has none.
CString RowLevelWarning(const CRepTabell& table);

// The references of one table edited on a working copy. Row level: column 2 holds a row's reference. Cell level:
// the grid's columns follow the table's year columns, a display and a reference column each.
class CArKopplaRefModel {
 public:
  // The counts are those of the whole report (CRepVisitorKopplingRef).
  CArKopplaRefModel(const CRepTabell& table, bool rowLevel, CRefCounts current, CRefCounts previous);

  const CRepTabell& GetCopy() const { return *copy_; }
  bool IsRowLevel() const { return rowLevel_; }
  void SetRowLevel(bool rowLevel) { rowLevel_ = rowLevel; }
  const CRefCounts& Current() const { return current_; }
  const CRefCounts& Previous() const { return previous_; }
  void SetCounts(CRefCounts current, CRefCounts previous);

  // The grid: at cell level row 0 is the column headings.
  int GetRowCount() const;
  int GetColCount() const;
  bool IsReadOnly(int row, int col) const;
  // Cell level: the table column a grid column shows, and whether it shows text rather than a reference.
  int GetTableColumn(int col) const;
  bool IsDisplayColumn(int col) const;
  CString GetReference(int row, int col) const;

  // Stores a chosen reference; false when refused (another row uses it and the user answered no, or the cell
  // holds no reference). The question is asked at most once a store.
  bool StoreReference(int row, int col, const CString& reference, const std::function<bool()>& askDuplicate);

  // Writes the copy's references back into the report's table.
  void WriteBack(CRepTabell& table) const;

 private:
  struct CRefColumn {
    bool isDisplay = true;
    int tableColumn = 0;
    bool isCurrentYear = false;
  };
  CString* ReferenceOf(int row, int col);

  std::unique_ptr<CRepTabell> copy_;
  bool rowLevel_;
  CRefCounts current_;
  CRefCounts previous_;
  std::vector<CRefColumn> columns_;
};
