#pragma once
// The fixed-asset register's replies as the fetch reads them: whether a poll's reply is ready, failed or pending
// (plain, case-sensitive text search), the company list, the register's failure message, and which of its
// companies is the closing's. The documents go through the DOM, which reads no external DTD or entity.

#include <vector>

#include "platform/base/cstring.h"

// One company of the register's list.
struct CForetagsInfo {
  CString orgNo;  // ORGNR
  CString name;   // NAMN
  int id = 0;     // FÖRETAGSID
};

// How a reply to a poll reads: the requested document, the register's failure, or not yet.
enum class TessmoReplyKind { kReady, kFailed, kPending };
TessmoReplyKind JudgeTessmoReply(const CString& reply);

// The companies of a ready company-list reply, appended; kNoRoot when the reply has no ROOT, kRefused when its
// RETURTYP is "OK" (any case).
enum class TessmoCompanyList { kNoRoot, kRefused, kRead };
TessmoCompanyList ReadTessmoCompanies(const CString& reply, std::vector<CForetagsInfo>& companies);
// The text of a failure reply's FELTEXT (empty without one); false when the reply has no ROOT.
bool ReadTessmoErrorText(const CString& reply, CString& text);
// Whether the register's company is the closing's, by organisation number: with a valid or no number of the
// closing's own, the parsed numbers must be equal (none equals none); otherwise the texts, ignoring case.
bool IsClosingCompany(const CString& ownOrgNo, const CForetagsInfo& company);
