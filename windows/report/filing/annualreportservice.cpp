#include "windows/report/filing/annualreportservice.h"

namespace {

CAnnualReportService*& InstalledFilingService() {
  static CAnnualReportService* service = nullptr;
  return service;
}

}  // namespace

int32_t CAnnualReportRequest::Call() {
  status = 0;
  messages.clear();
  return PerformWith(GetAnnualReportService());
}

CFilingMessage CAnnualReportRequest::Message(int i) const {
  if (i < 0 || i >= int(messages.size())) return CFilingMessage{-1, {}, {}, {}};
  return messages[size_t(i)];
}

int32_t CCheckAnnualReport::PerformWith(CAnnualReportService& service) { return service.PerformCheck(*this); }

int32_t CSubmitAnnualReport::PerformWith(CAnnualReportService& service) { return service.PerformSubmit(*this); }

int32_t COfflineAnnualReportService::PerformCheck(CCheckAnnualReport&) { return kFilingNoExchange; }

int32_t COfflineAnnualReportService::PerformSubmit(CSubmitAnnualReport&) { return kFilingNoExchange; }

CAnnualReportService* SetAnnualReportService(CAnnualReportService* service) {
  CAnnualReportService* previous = InstalledFilingService();
  InstalledFilingService() = service;
  return previous;
}

CAnnualReportService& GetAnnualReportService() {
  static COfflineAnnualReportService offline;
  return InstalledFilingService() ? *InstalledFilingService() : offline;
}
