#pragma once
// The one-time upgrade of the annual report of a closing saved by an older version, run by the loader in a fixed
// order once the report is read: year types of the columns, reconciliation marks on the sum row of note tables
// (files of version 22 and lower), the statement forms of the year placeholders in their column headings (35 and
// lower), the ids of the standard documents from the conversion table (55 and lower), own ids for notes without
// one (67 and lower) and the wider number columns (below 46).

#include <cstdint>
#include <set>
#include <string>

#include "closing/report/model/repvisitor.h"
#include "platform/base/cstring.h"

class CRepNotDef;

// Every upgrade the file version calls for, in its order; the conversion table is the template folder's.
void UpgradeLoadedReport(IReportCtrl* ctrl, int32_t fileVersion);

class CRepVisitorUpdateVersion : public CRepVisitorAllData {
 public:
  explicit CRepVisitorUpdateVersion(int32_t fileVersion) : fileVersion_(fileVersion) {}
  void VisitRub(CReportRub& rub) override;
  void VisitTabell(CRepTabell& table) override;

 private:
  bool FindNoteSumCells(const CRepTabell& table, int& current, int& previous, int& sumRow) const;
  void MarkNoteSum(CRepTabell& table) const;
  void BuildRowSets();
  bool RefersToRows(const std::set<std::string>& rows) const;
  void ConvertYearHeadings(CRepTabell& table) const;

  int32_t fileVersion_;
  std::set<std::string> balanceRowIds_;
  std::set<std::string> incomeRowIds_;
  // The note definition of the last note heading visited; a table after a plain heading keeps it.
  const CRepNotDef* currentNotDef_ = nullptr;
  bool rowSetsBuilt_ = false;
};
