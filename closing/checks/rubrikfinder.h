#pragma once
// Which of the standard chapters the annual report holds, found by the titles of its top-level headings. The
// plain "Resultaträkning" is the income statement of the closing's kind (by nature, by function or abbreviated).

#include <cstdint>

#include "closing/report/model/repvisitor.h"

class CRepVisitorRubrikFinder : public CRepVisitorAllData {
 public:
  explicit CRepVisitorRubrikFinder(int32_t incomeStatementKind) : incomeStatementKind_(incomeStatementKind) {}
  void VisitRub(CReportRub& rub) override;

  bool coverPage = false;
  bool incomeByNature = false;
  bool incomeAbbreviated = false;
  bool balanceSheet = false;
  bool incomeByFunction = false;
  bool adoptionCertificate = false;
  bool meetingMinutes = false;
  bool auditReport = false;

 private:
  int32_t incomeStatementKind_;
};
