#pragma once
// The two requests of the filing service for annual reports: the check of the three instance documents and their
// submission to the Companies Registration Office. The service itself is outside the program; the requests reach
// it through the installed CAnnualReportService, and without one through the offline service, which answers every
// request with "no exchange" so that the filing ends with its communication message.
//
// A request carries no password: the service uses the login to the maker's web services that the program keeps
// for the run (closing/settings/webservice.h), so nothing here can write a password to a log, a message or a file.

#include <cstdint>
#include <vector>

#include "platform/base/cstring.h"

class CAnnualReportService;

// The answer's values the program relies on.
inline constexpr int32_t kFilingStatusRefused = 2;    // errors in the documents
inline constexpr int32_t kFilingStatusDenied = 3;     // not logged in or not entitled
inline constexpr int kFilingMessageTechnical = 0;     // has an error code
inline constexpr int kFilingMessageError = 1;         // under status 3: the reason for the denial
inline constexpr int kFilingMessageWarning = 2;
// Call's answer when the service was not reached.
inline constexpr int32_t kFilingNoExchange = 12029;

// One message of the service's answer.
struct CFilingMessage {
  int type = kFilingMessageTechnical;
  CString text;
  CString documentType;  // which of the three documents it concerns
  CString errorCode;
};

class CAnnualReportRequest {
 public:
  virtual ~CAnnualReportRequest() = default;

  void SetUserAgent(const char* text) { userAgent = text; }
  void SetIPAddress(const char* text) { ipAddress = text; }
  void SetCulture(const char* text) { culture = text; }
  void SetBureauReference(const char* text) { bureauReference = text; }
  void SetCompanyReferenc(const char* text) { companyReference = text; }
  void SetAnnualReport(const char* text) { annualReport = text; }
  void SetAuditReport(const char* text) { auditReport = text; }
  void SetSubmissionInformation(const char* text) { submissionInformation = text; }

  // Runs the request once through the installed service: 0 when the exchange with the service took place.
  int32_t Call();

  int32_t GetStatus() const { return status; }
  int GetNumberOfMessages() const { return int(messages.size()); }
  // Each of these answers the empty value for a number outside the messages.
  int GetMessage_Type(int i) const { return Message(i).type; }
  CString GetMessage_Text(int i) const { return Message(i).text; }
  CString GetMessage_InstanceDocumentType(int i) const { return Message(i).documentType; }
  CString GetMessage_ErrorCode(int i) const { return Message(i).errorCode; }

  // Hands the request to the service's operation for its kind.
  virtual int32_t PerformWith(CAnnualReportService& service) = 0;

  CString userAgent;
  CString ipAddress;
  CString culture;
  CString bureauReference;
  CString companyReference;
  CString annualReport;
  CString auditReport;
  CString submissionInformation;
  // The answer, which the service fills.
  int32_t status = 0;
  std::vector<CFilingMessage> messages;

 private:
  CFilingMessage Message(int i) const;
};

class CCheckAnnualReport : public CAnnualReportRequest {
 public:
  int32_t PerformWith(CAnnualReportService& service) override;
};

class CSubmitAnnualReport : public CAnnualReportRequest {
 public:
  void SetCheckFirst(bool on) { checkFirst = on; }
  int32_t PerformWith(CAnnualReportService& service) override;

  bool checkFirst = false;
};

class CAnnualReportService {
 public:
  virtual ~CAnnualReportService() = default;
  virtual int32_t PerformCheck(CCheckAnnualReport& request) = 0;
  virtual int32_t PerformSubmit(CSubmitAnnualReport& request) = 0;
};

// The service when none is installed: no request reaches it, every one answers kFilingNoExchange.
class COfflineAnnualReportService : public CAnnualReportService {
 public:
  int32_t PerformCheck(CCheckAnnualReport& request) override;
  int32_t PerformSubmit(CSubmitAnnualReport& request) override;
};

// The installed service (not owned; null returns to the offline one); answers the previous installation.
CAnnualReportService* SetAnnualReportService(CAnnualReportService* service);
CAnnualReportService& GetAnnualReportService();
