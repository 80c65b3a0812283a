#pragma once
// Walks over the signature documents only: the board's signing with the auditor's endorsement, the auditor's
// report and the signatures heading. Their first tables hold pairs of an XBRL element name (column 0) and its
// value (column 1); the audit firm's name must read the same in all of them.

#include "closing/report/model/repvisitor.h"

// The headings whose tables hold signature values.
bool IsSigningDocId(const CString& docId);

class CRepVisitorSigningDocs : public CRepVisitorAllData {
 public:
  // Any other heading is passed over together with its sub-headings.
  void VisitRub(CReportRub& rub) override;
};

// The values of the first row of each table whose element name is the sought one (case ignored).
class CRepVisitorGetValues : public CRepVisitorSigningDocs {
 public:
  explicit CRepVisitorGetValues(const CString& element) : elementName(element) {}
  void VisitTabell(CRepTabell& table) override;

  CString elementName;
  CString firstValue;
  CString secondValue;
  int count = 0;
};

// Sets the value of the first row of each table whose element name is the given one.
class CRepVisitorChangeValueForElementName : public CRepVisitorSigningDocs {
 public:
  CRepVisitorChangeValueForElementName(const CString& element, const CString& newValue)
      : elementName(element), value(newValue) {}
  void VisitTabell(CRepTabell& table) override;

  CString elementName;
  CString value;
  int changed = 0;
};

// The row of the table whose column 0 names the element (case ignored); -1 when none does.
int FindSigningRow(const CRepTabell& table, const CString& element);
