#pragma once
// Fetching the asset data straight from the fixed-asset register: its export object takes small XML command
// documents and answers with XML replies, polled until ready. The program asks for the register's companies, lets
// the user choose the closing's company, asks for that company's asset data up to the closing's balance date and
// imports the document. Without the export object the register cannot be reached: the exported file is the way.

#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/base/cstring.h"
#include "windows/exchange/assets/tessmoreplies.h"

inline constexpr char kTessmoProgId[] = "KAXOVakmoExport.Export";
// The export object's one method: a command document in, a reply document out.
inline constexpr DISPID kTessmoCommandId = 0x60030000;

// Whether the export object can be created (it is released at once).
bool IsTessmoInstalled();
// The whole fetch and, when it succeeds, the import; every message is shown here. companies is the run's list.
void FetchFromTessmo(std::vector<CForetagsInfo>& companies);
// Appends the reply's companies and lets the user choose; false (after its message, if any) when there is none
// to choose or the user cancelled.
bool ChooseTessmoCompany(std::vector<CForetagsInfo>& companies, const CString& reply, int& companyId);
// The register's message in a failure reply; empty when it has none.
CString GetTessmoErrorText(const CString& reply);
