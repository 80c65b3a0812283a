#include "closing/accounts/chart/reportaccountcheck.h"

#include <utility>

#include "platform/base/hook.h"

namespace {

using ReportCheckClosingReport = CHook<IReportDocument*, struct ReportCheckClosingReportTag>;

}  // namespace

IReportDocument* SetClosingReport(IReportDocument* report) { return ReportCheckClosingReport::Set(report); }

IReportDocument* GetClosingReport() { return ReportCheckClosingReport::Get(); }

void CRepVisitorCheckKonto::VisitCtrl(IReportDocument* document) {
  if (document && document->IsLoaded()) VisitDoc(*document);
}

void CRepVisitorCheckKonto::VisitDoc(IReportDocument& document) {
  for (int i = 0; i < document.GetHeadingCount(); ++i)
    if (IReportHeading* heading = document.GetHeading(i)) VisitRub(*heading);
}

void CRepVisitorCheckKonto::VisitRub(IReportHeading& heading) {
  // A heading without a document id has no text of its own that a finished mark could vouch for.
  if (!heading.GetDocId().IsEmpty() && heading.IsFinished() && heading.ActiveAltUsesAnyAccount(accounts_)) {
    heading.SetChanged();
    ++marked_;
    return;
  }
  for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
    if (IReportHeading* sub = heading.GetSubHeading(i)) VisitRub(*sub);
}
