/*
 * Settles an unset report kind from the closing kind first and the company form second, so the
 * form plays no part for an interim closing; the short overload takes the form from the current
 * company's customerType.
 */
#include "closing/report/editordata/reportkind.h"

#include "closing/document/data/basebokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"

void EnsureReportKind(CBaseBokfData& closing, int companyForm) {
  if (closing.reportCompanyType != kReportTypeNotChosen) return;
  if (closing.closingKind == kClosingKindInterim)
    closing.reportCompanyType = kReportTypeInterimReport;
  else
    closing.reportCompanyType =
        companyForm == kCompanyFormAnnualAccounts ? kReportTypeAnnualAccounts : kReportTypeAnnualReport;
}

void EnsureReportKind(CBaseBokfData& closing) {
  EnsureReportKind(closing, int(GetCurrentCompanyData().customerType));
}
