/*
 * Fills in a closing's report type from its closing kind and the company form; a type that is
 * already chosen is left as it is.
 */
#include "reporteditordata/reportkind.h"

#include "closingdata/basebokfdata.h"
#include "settings/nvappdata.h"
#include "settings/startstate.h"

void EnsureReportKind(CBaseBokfData& closing, int companyForm) {
  if (closing.reportCompanyType != kReportTypeNotChosen) return;
  // An interim closing wins over the company form.
  if (closing.closingKind == kClosingKindInterim)
    closing.reportCompanyType = kReportTypeInterimReport;
  else
    closing.reportCompanyType =
        companyForm == kCompanyFormAnnualAccounts ? kReportTypeAnnualAccounts : kReportTypeAnnualReport;
}

void EnsureReportKind(CBaseBokfData& closing) {
  EnsureReportKind(closing, int(GetCurrentCompanyData().customerType));
}
