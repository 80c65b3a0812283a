#include "closing/report/model/signingvisitors.h"

#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"

bool IsSigningDocId(const CString& docId) { return docId == "S4300" || docId == "S4307" || docId == "S4308"; }

void CRepVisitorSigningDocs::VisitRub(CReportRub& rub) {
  if (IsSigningDocId(rub.docId)) CRepVisitorAllData::VisitRub(rub);
}

int FindSigningRow(const CRepTabell& table, const CString& element) {
  for (int row = 0; row < table.GetRadCount(); ++row)
    if (table.GetCellText(0, row).CompareNoCase(element) == 0) return row;
  return -1;
}

void CRepVisitorGetValues::VisitTabell(CRepTabell& table) {
  const int row = FindSigningRow(table, elementName);
  if (row < 0) return;
  if (count == 0) firstValue = table.GetCellText(1, row);
  if (count == 1) secondValue = table.GetCellText(1, row);
  ++count;
}

void CRepVisitorChangeValueForElementName::VisitTabell(CRepTabell& table) {
  const int row = FindSigningRow(table, elementName);
  if (row >= 0 && table.SetCellText(1, row, value)) ++changed;
}
