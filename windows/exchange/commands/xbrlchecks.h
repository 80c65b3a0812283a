#pragma once
// The two checks the electronic filing of the annual report runs before it writes its instance documents: every
// heading alternative chosen in the report must be the template's current one, and no heading may hold the same
// alternative twice. Each names what is wrong in one warning and refuses the filing. The annual report's visitors
// collect the facts from the open closing's report; without a report nothing is found and both checks pass.

#include <vector>

#include "closing/report/data/repversionalt.h"
#include "platform/base/cstring.h"

// At most this many entries are named in a warning; every entry is still examined and refuses the filing.
inline constexpr size_t kXbrlNamedEntries = 15;

// The warning for the entries, empty when none is outdated or removed.
CString XbrlAlternativesWarning(const std::vector<CAltVersion>& entries);
// The warning for the duplicates, empty when there are none.
CString XbrlDuplicatesWarning(const std::vector<CString>& duplicates);

// True when the filing may go on; otherwise the warning has been shown. The alternatives are those of the audit
// report (auditReport) or of everything else; foundAuditReport tells whether the report holds the audit report
// (false when auditReport is false).
bool CheckXbrlAlternatives(bool auditReport, bool& foundAuditReport);
bool CheckXbrlDuplicates();
