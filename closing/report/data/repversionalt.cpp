#include "closing/report/data/repversionalt.h"

#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"

namespace {

bool AltIsNumberKind(int kind) {
  return (kind >= kRepKindTal && kind <= kRepKindBeloppSumma) || (kind >= kRepKindTal0 && kind <= kRepKindTal2);
}

}  // namespace

void CRepVisitorVersionAlt::VisitCtrl(IReportCtrl* ctrl) {
  if (!ctrl) return;
  firstPass = 1;
  if (CReportDoc* doc = ctrl->GetDoc(); doc && doc->IsLoaded()) VisitDoc(*doc);
  firstPass = 0;
  if (CReportDoc* templateDoc = ctrl->GetTemplateDoc()) VisitDoc(*templateDoc);
}

// The audit report is the heading "S4300" and the deeper top-level headings right after it.
void CRepVisitorVersionAlt::VisitDoc(CReportDoc& doc) {
  int auditLevel = -1;
  CRepRubIter iter;
  for (doc.InitRubIter(iter); iter.IsValid(); iter.Next()) {
    CReportRub& rub = *iter.Current();
    if (rub.docId.CompareNoCase("S4300") == 0)
      auditLevel = rub.level;
    else if (auditLevel >= 0 && rub.level <= auditLevel)
      auditLevel = -1;
    const bool audit = auditLevel >= 0;
    if (audit != (auditMode == 1)) continue;
    if (audit && firstPass) auditReportSeen = 1;
    VisitRub(rub);
  }
}

void CRepVisitorVersionAlt::VisitRub(CReportRub& rub) {
  if (rub.HasDocId() && firstPass) {
    if (CReportAlt* alt = rub.GetActiveAlt()) versions.push_back({alt->GetName(false), alt->versionAlt, 0, 0});
  } else if (rub.HasDocId()) {
    for (const auto& alt : rub.alts) {
      for (CAltVersion& entry : versions) {
        if (entry.name.CompareNoCase(alt->GetName(false)) != 0) continue;
        entry.found = 1;
        if (entry.version < alt->versionAlt) entry.newer = 1;
      }
    }
  }
  // The template's headings only descend: choosing an alternative there would change the template.
  if (firstPass) {
    CRepVisitorAllData::VisitRub(rub);
    return;
  }
  CRepRubIter iter;
  for (rub.InitRubIter(iter); iter.IsValid(); iter.Next()) VisitRub(*iter.Current());
}

void CRepVisitorUpdateVersion2NewKolBredd::VisitTabell(CRepTabell& table) {
  for (int i = 0; i < table.GetKolCount(); ++i)
    if (AltIsNumberKind(table.GetKolKind(i)) && table.GetKolWidth(i) == 15) table.SetKolWidth(i, 17);
  const int excess = table.GetKolWidthSum() - 100;
  if (excess <= 0) return;
  for (int i = 0; i < table.GetKolCount(); ++i) {
    if (table.GetKolWidth(i) > excess) {
      table.SetKolWidth(i, table.GetKolWidth(i) - excess);
      return;
    }
  }
}
