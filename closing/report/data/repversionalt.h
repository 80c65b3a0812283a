#pragma once
// Two walks that keep an older report in step with newer templates: the alternatives the user chose from an older
// version of the template (listed before electronic filing, which refuses while a newer one exists), and the
// number columns of tables widened when a report of an older program version is converted.

#include <cstdint>
#include <vector>

#include "closing/report/model/repvisitor.h"
#include "platform/base/cstring.h"

struct CAltVersion {
  CString name;
  int version = 0;
  uint8_t found = 0;
  uint8_t newer = 0;
};

// The working document's chosen alternatives first, then the template's alternatives of the same names (across
// headings, ignoring case). Audit mode 1 walks only the audit report, 0 everything else.
class CRepVisitorVersionAlt : public CRepVisitorAllData {
 public:
  explicit CRepVisitorVersionAlt(uint8_t audit) : auditMode(audit) {}
  void VisitCtrl(IReportCtrl* ctrl) override;
  void VisitDoc(CReportDoc& doc) override;
  void VisitRub(CReportRub& rub) override;

  std::vector<CAltVersion> versions;
  uint8_t auditReportSeen = 0;
  uint8_t firstPass = 1;
  uint8_t auditMode;
};

// Number columns of width 15 become 17; a total above 100 takes the excess from the first column wider than it.
class CRepVisitorUpdateVersion2NewKolBredd : public CRepVisitorAllData {
 public:
  void VisitTabell(CRepTabell& table) override;
};
