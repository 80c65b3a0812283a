/*
 * Routes a filing request to the installed service. Call clears the old answer first, then
 * PerformWith picks the check or the submission by the request's own class. With no service
 * installed both end in kFilingNoExchange.
 */
#include "windows/report/filing/annualreportservice.h"

#include "platform/base/hook.h"

namespace {

using InstalledFilingService = CHook<CAnnualReportService*, struct InstalledFilingServiceTag>;

}  // namespace

int32_t CAnnualReportRequest::Call() {
  status = 0;
  messages.clear();
  return PerformWith(GetAnnualReportService());
}

CFilingMessage CAnnualReportRequest::Message(int i) const {
  // Type -1 equals none of the kFilingMessage values, whereas a default-built message would pass
  // for a technical one, type 0.
  if (i < 0 || i >= int(messages.size())) return CFilingMessage{-1, {}, {}, {}};
  return messages[size_t(i)];
}

int32_t CCheckAnnualReport::PerformWith(CAnnualReportService& service) { return service.PerformCheck(*this); }

int32_t CSubmitAnnualReport::PerformWith(CAnnualReportService& service) { return service.PerformSubmit(*this); }

int32_t COfflineAnnualReportService::PerformCheck(CCheckAnnualReport&) { return kFilingNoExchange; }

int32_t COfflineAnnualReportService::PerformSubmit(CSubmitAnnualReport&) { return kFilingNoExchange; }

CAnnualReportService* SetAnnualReportService(CAnnualReportService* service) {
  return InstalledFilingService::Set(service);
}

CAnnualReportService& GetAnnualReportService() {
  static COfflineAnnualReportService offline;
  return InstalledFilingService::Get() ? *InstalledFilingService::Get() : offline;
}
