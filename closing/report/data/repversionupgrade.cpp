#include "closing/report/data/repversionupgrade.h"

#include "closing/report/data/repconvert.h"
#include "closing/report/data/repversionalt.h"
#include "closing/report/data/yearcolumnupgrade.h"
#include "closing/report/model/repnotdef.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/settings/appfolders.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/rrfunkdata.h"
#include "framework/values/tokens.h"

namespace {

constexpr int32_t kUpgradeNoteSumVersion = 22;
constexpr int32_t kUpgradeYearHeadingVersion = 35;
constexpr int32_t kUpgradeDocIdVersion = 55;
constexpr int32_t kUpgradeOwnNoteIdVersion = 67;
constexpr int32_t kUpgradeColumnWidthVersion = 46;

std::string UpgradeIdText(uint32_t id) { return std::to_string(id); }

void UpgradeAddRows(const CBrRrTreeNodePtrList* list, std::set<std::string>& rows) {
  if (!list) return;
  for (int i = 0; i < list->GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = list->GetRow(i);
    if (row && row->id != uint32_t(-1) && row->kind != kTemplateRowAccount) rows.insert(UpgradeIdText(row->id));
  }
}

// Each column whose heading, its leading blanks dropped, is the old placeholder gets the new one.
void UpgradeReplaceColumnHeading(CRepTabell& table, const char* old, const char* replacement) {
  for (int i = 0; i < table.GetKolCount(); ++i) {
    CString heading = table.GetKolHeading(i);
    heading.TrimLeft();
    if (heading.CompareNoCase(old) == 0) table.SetKolHeading(i, replacement);
  }
}

}  // namespace

void UpgradeLoadedReport(IReportCtrl* ctrl, int32_t fileVersion) {
  if (!ctrl || !ctrl->GetDoc()) return;
  UpgradeReportYearColumns(ctrl, fileVersion);
  if (fileVersion <= kUpgradeYearHeadingVersion) CRepVisitorUpdateVersion(fileVersion).VisitCtrl(ctrl);
  if (fileVersion <= kUpgradeDocIdVersion) CRepVisitorConvertDocId(GetMallFilePath("ARKONVID.MAL")).VisitCtrl(ctrl);
  if (fileVersion <= kUpgradeOwnNoteIdVersion) CRepVisitorConvertDocId2().VisitCtrl(ctrl);
  if (fileVersion < kUpgradeColumnWidthVersion) CRepVisitorUpdateVersion2NewKolBredd().VisitCtrl(ctrl);
}

void CRepVisitorUpdateVersion::VisitRub(CReportRub& rub) {
  if (rub.isNote) currentNotDef_ = &rub.GetNotDef();
  CRepVisitorAllData::VisitRub(rub);
}

void CRepVisitorUpdateVersion::VisitTabell(CRepTabell& table) {
  if (fileVersion_ <= kUpgradeNoteSumVersion) MarkNoteSum(table);
  if (fileVersion_ > kUpgradeYearHeadingVersion) return;
  if (!rowSetsBuilt_) BuildRowSets();
  ConvertYearHeadings(table);
}

// One current-year and one previous-year column, and the last row holding "#SUM#".
bool CRepVisitorUpdateVersion::FindNoteSumCells(const CRepTabell& table, int& current, int& previous,
                                                int& sumRow) const {
  current = previous = sumRow = -1;
  for (int i = 0; i < table.GetKolCount(); ++i) {
    CString heading = table.GetKolHeading(i);
    heading.Trim();
    int* column = nullptr;
    if (heading.CompareNoCase("#AKTÅR#") == 0 || heading.CompareNoCase("#AKTÅRRR#") == 0 ||
        heading.CompareNoCase("#AKTÅRBR#") == 0)
      column = &current;
    else if (heading.CompareNoCase("#FGÅR#") == 0 || heading.CompareNoCase("#FGÅRRR#") == 0 ||
             heading.CompareNoCase("#FGÅRBR#") == 0)
      column = &previous;
    if (!column) continue;
    if (*column >= 0) return false;
    *column = i;
  }
  if (current < 0 || previous < 0) return false;
  for (int row = 0; row < table.GetRadCount(); ++row)
    for (int col = 0; col < table.GetKolCount(); ++col)
      if (table.GetCellText(col, row).CompareNoCase("#SUM#") == 0) sumRow = row;
  return sumRow >= 0;
}

// The marks go straight into the cells: the upgrade is no edit of the user's.
void CRepVisitorUpdateVersion::MarkNoteSum(CRepTabell& table) const {
  int current = 0, previous = 0, sumRow = 0;
  if (!currentNotDef_ || !FindNoteSumCells(table, current, previous, sumRow)) return;
  CRepTabellCell* cell = table.GetCell(current, sumRow);
  if (!cell) return;
  cell->reconcileNote = 1;
  if (CRepTabellCell* prev = table.GetCell(previous, sumRow)) prev->reconcileNotePrev = 1;
}

void CRepVisitorUpdateVersion::BuildRowSets() {
  balanceRowIds_.clear();
  incomeRowIds_.clear();
  UpgradeAddRows(GetBrTreeList(), balanceRowIds_);
  UpgradeAddRows(GetRrTreeList(), incomeRowIds_);
  CRRFunkData funk(RrFunkSigns::kReport);
  funk.Recalculate(kRrFunkReportMode, true);
  for (int i = 0; i < funk.GetRowCount(); ++i)
    if (funk.RowHasContent(i)) incomeRowIds_.insert(UpgradeIdText(uint32_t(funk.GetRowId(i))));
  rowSetsBuilt_ = true;
}

// The note's ids in order; the search ends at the first empty one, also when more follow.
bool CRepVisitorUpdateVersion::RefersToRows(const std::set<std::string>& rows) const {
  if (!currentNotDef_) return false;
  for (int k = 0;; ++k) {
    CString token = GetToken(currentNotDef_->refIds, k, ',');
    token.Trim();
    if (token.IsEmpty()) return false;
    if (rows.count(token.str())) return true;
  }
}

void CRepVisitorUpdateVersion::ConvertYearHeadings(CRepTabell& table) const {
  if (!currentNotDef_) return;
  if (RefersToRows(balanceRowIds_)) {
    UpgradeReplaceColumnHeading(table, "#AKTÅR#", "#AKTÅRBR#");
    UpgradeReplaceColumnHeading(table, "#FGÅR#", "#FGÅRBR#");
  } else if (RefersToRows(incomeRowIds_)) {
    UpgradeReplaceColumnHeading(table, "#AKTÅR#", "#AKTÅRRR#");
    UpgradeReplaceColumnHeading(table, "#FGÅR#", "#FGÅRRR#");
  }
}
