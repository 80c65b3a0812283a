#include "closing/report/model/repvisitor.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reporttable.h"
#include "platform/base/hook.h"

namespace {

using RegisteredReportCtrl = CHook<IReportCtrl*, struct RegisteredReportCtrlTag>;

}  // namespace

IReportCtrl* SetReportCtrl(IReportCtrl* ctrl) { return RegisteredReportCtrl::Set(ctrl); }

IReportCtrl* GetReportCtrl() { return RegisteredReportCtrl::Get(); }

void CRepVisitorAllData::VisitCtrl(IReportCtrl* ctrl) {
  if (!ctrl) return;
  if (CReportDoc* doc = ctrl->GetDoc()) doc->Accept(*this);
}

void CRepVisitorAllData::VisitDoc(CReportDoc& doc) {
  CRepRubIter iter;
  for (doc.InitRubIter(iter); iter.IsValid(); iter.Next()) VisitRub(*iter.Current());
}

void CRepVisitorAllData::VisitRub(CReportRub& rub) {
  if (CReportAlt* alt = rub.GetActiveAlt()) alt->Accept(*this);
  CRepRubIter iter;
  for (rub.InitRubIter(iter); iter.IsValid(); iter.Next()) VisitRub(*iter.Current());
}

void CRepVisitorAllData::VisitAlt(CReportAlt& alt) {
  for (int i = 0; i < alt.GetItemCount(); ++i) {
    if (CRepTabell* table = alt.GetTabell(i))
      VisitTabell(*table);
    else if (CRepText* text = alt.IsText(i))
      VisitText(*text);
  }
}

void CRepVisitorGetMaxID::VisitRub(CReportRub& rub) {
  if (rub.IsOwnDocId()) maxNo = std::max(maxNo, std::atoi(rub.docId.c_str() + 1));
  CRepVisitorAllData::VisitRub(rub);
}

int GetMaxOwnDocNumber(IReportCtrl* ctrl) {
  CRepVisitorGetMaxID visitor;
  visitor.VisitCtrl(ctrl);
  return visitor.maxNo;
}

void CRepVisitorGetNotSiffra::VisitRub(CReportRub& rub) {
  if (rub.docId.IsEmpty() || !rub.isNote || rub.docId.CompareNoCase(soughtDocId) != 0) {
    CRepVisitorAllData::VisitRub(rub);
    return;
  }
  result.Format("%d", rub.noteNo);
}
