#pragma once
// The two checks the electronic filing of the annual report runs before it writes its instance documents: every
// heading alternative chosen in the report must be the template's current one, and no heading may hold the same
// alternative twice. Each names what is wrong in one warning and refuses the filing. The annual report's visitors
// collect the facts; the report room lends them through CXbrlReportFacts.

#include <functional>
#include <vector>

#include "closing/report/data/repversionalt.h"
#include "platform/base/cstring.h"


struct CXbrlReportFacts {
  // The chosen alternatives of the audit-report section (auditReport) or of everything else, in the order visited
  // and as the report's alternative walk marks them (found in the template, newer there); answers whether the
  // report holds the audit-report section (false when auditReport is false).
  std::function<bool(bool auditReport, std::vector<CAltVersion>& entries)> collectAlternatives;
  // One text per duplicate: the heading, the alternative and the duplicate, tab-separated.
  std::function<std::vector<CString>()> collectDuplicates;
};
// Installs the facts and answers the previous ones. Without them nothing is found and both checks pass.
CXbrlReportFacts SetXbrlReportFacts(CXbrlReportFacts facts);

// At most this many entries are named in a warning; every entry is still examined and refuses the filing.
inline constexpr size_t kXbrlNamedEntries = 15;

// The warning for the entries, empty when none is outdated or removed.
CString XbrlAlternativesWarning(const std::vector<CAltVersion>& entries);
// The warning for the duplicates, empty when there are none.
CString XbrlDuplicatesWarning(const std::vector<CString>& duplicates);

// True when the filing may go on; otherwise the warning has been shown.
bool CheckXbrlAlternatives(bool auditReport, bool& foundAuditReport);
bool CheckXbrlDuplicates();
