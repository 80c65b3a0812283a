/*
 * Two walks over the headings of a report, each started through VisitCtrl: one gathers the
 * headings marked as notes, the other the table rows whose fixed choice is empty or repeated.
 * VisitDoc hands each heading to VisitRub, which makes its own test and then passes the heading on
 * to the base class. Results are appended and not cleared here, so a second walk with the same
 * object adds to the first.
 */
#include "closing/report/model/altgridvisitors.h"

#include <algorithm>

#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"

void CRepVisitorGetNotID::VisitCtrl(IReportCtrl* ctrl) {
  if (!ctrl) return;
  CReportDoc* working = ctrl->GetDoc();
  if (working && working->IsLoaded()) working->Accept(*this);
  // The separator carries an empty docId and goes in even when the working document is missing or
  // gave no note.
  if (comboAttached) entries.push_back({kSeparator, ""});
  CReportDoc* shipped = ctrl->GetTemplateDoc();
  if (shipped && shipped->IsLoaded()) shipped->Accept(*this);
}

void CRepVisitorGetNotID::VisitDoc(CReportDoc& doc) {
  CRepRubIter iter;
  for (doc.InitRubIter(iter); iter.IsValid(); iter.Next()) VisitRub(*iter.Current());
}

void CRepVisitorGetNotID::VisitRub(CReportRub& rub) {
  if (rub.HasDocId() && rub.isNote) entries.push_back({rub.GetTitle(1), rub.docId});
  CRepVisitorAllData::VisitRub(rub);
}

void CRepVisitorVersionTypeUnique::VisitCtrl(IReportCtrl* ctrl) {
  if (!ctrl) return;
  if (CReportDoc* doc = ctrl->GetDoc()) doc->Accept(*this);
}

void CRepVisitorVersionTypeUnique::VisitDoc(CReportDoc& doc) {
  CRepRubIter iter;
  for (doc.InitRubIter(iter); iter.IsValid(); iter.Next()) VisitRub(*iter.Current());
}

namespace {

bool VersionTypeSeen(const std::vector<CString>& seen, const CString& value) {
  return std::any_of(seen.begin(), seen.end(), [&](const CString& s) { return s.CompareNoCase(value) == 0; });
}

}  // namespace

void CRepVisitorVersionTypeUnique::VisitRub(CReportRub& rub) {
  // A heading without a document id or an active alternative is not checked, and of the
  // alternative only the first table is.
  CReportAlt* alt = rub.HasDocId() ? rub.GetActiveAlt() : nullptr;
  const CRepTabell* table = alt ? alt->FirstTabell() : nullptr;
  if (table) {
    // Each kind of choice row has its own list of choices made, new for each heading.
    std::vector<CString> shareCapitalSeen;
    std::vector<CString> maturitySeen;
    for (int row = 0; row < table->GetRadCount(); ++row) {
      const CString& element = table->GetRad(row)->xbrlTax;
      std::vector<CString>* seen = element.CompareNoCase(kShareCapitalKindElement) == 0 ? &shareCapitalSeen
                                   : element.CompareNoCase(kDebtMaturityElement) == 0  ? &maturitySeen
                                                                                       : nullptr;
      if (!seen) continue;
      const CString value = table->GetCellText(0, row);
      // Cells "A", "a", "" and "B" give lines for the second and third rows: case is ignored, and
      // an empty cell is not remembered, so each one is listed as empty.
      CString line;
      if (value.IsEmpty())
        line.Format("%s\t%s\t%s", rub.GetHeadingText(0).c_str(), alt->name.c_str(), kNoTextChosen);
      else if (VersionTypeSeen(*seen, value))
        line.Format("%s\t%s\t%s", rub.GetHeadingText(0).c_str(), alt->name.c_str(), value.c_str());
      if (!line.IsEmpty()) lines.push_back(line);
      if (!value.IsEmpty()) seen->push_back(value);
    }
  }
  CRepVisitorAllData::VisitRub(rub);
}
