#include "closing/report/model/repcheckfield.h"

#include "closing/report/model/arfieldexpand.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reptablecalc.h"

namespace {

// Whether the heading's active alternative refers to a name: its definition first, then each text item.
bool AltRefersToNames(const CRepVisitorCheckField& check, const CReportAlt& alt) {
  if (check.RefersToNames(alt.defaultText)) return true;
  for (int i = 0; i < alt.GetItemCount(); ++i) {
    const CRepText* text = alt.IsText(i);
    if (text && check.RefersToNames(text->text)) return true;
  }
  return false;
}

}  // namespace

void CRepVisitorCheckField::VisitRub(CReportRub& rub) {
  if (rub.HasDocId() && rub.status.IsFinished()) {
    const CReportAlt* alt = rub.GetActiveAlt();
    if (alt && AltRefersToNames(*this, *alt)) {
      rub.status.SetChanged();
      ++changed;
      return;
    }
  }
  CRepVisitorAllData::VisitRub(rub);
}

bool CRepVisitorCheckField::RefersToNames(const CString& text) const {
  // The names alone decide: no value needs to be looked up.
  return !text.IsEmpty() && CellTextUsesFields(CRepCalcContext{}, names, text);
}

void InvalidateReportFieldInReport(const char* name) {
  CRepVisitorCheckField check({CString(name)});
  check.VisitCtrl(GetReportCtrl());
}
