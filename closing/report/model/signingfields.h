#pragma once
// The signing document's field table: one row a field, its key in the first column and its value in the second.
// The audit-report date is kept under one of two keys, by whether the auditor's report is in the standard form.

#include "platform/base/cstring.h"

class CRepTabell;

struct CSigningFields {
  CString place;
  CString date;
  CString auditReportDate;
  CString deviationNote;
  CString auditFirm;
  int standardForm = -1;  // 1 standard form, 0 deviating, -1 neither date given
};

// Keys are compared ignoring case; an unknown key is passed over and a later row of a key wins.
CSigningFields ReadSigningFields(const CRepTabell& table);
