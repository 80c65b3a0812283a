#pragma once
// The link to the bureau product: every request to its client handler's automation server goes through
// InvokeNorvang, and the main window's three bureau commands (the monitoring activity, raising the product's
// window, and the update of balances and mapping table from the product's store of the fiscal year).

#include "platform/base/cstring.h"
#include "platform/ui/handles.h"

class CPDate;
class CWnd;

inline constexpr unsigned kCmdShowMonitoringActivity = 33088;
inline constexpr unsigned kCmdStartOmbudsnav = 33023;
inline constexpr unsigned kCmdUpdateFromOmbudsnav = 33045;

inline constexpr char kNorvangProgId[] = "KAXONorvanghanterare.Application";

// Request kinds of InvokeNorvang.
enum NorvangRequest : int {
  kNorvangReadStatus = 0,
  kNorvangReadStatusAtStart = 1,
  kNorvangAddStatus = 2,
  kNorvangShowMonitoring = 3,
  kNorvangWriteParamFile = 4,
  kNorvangAccountingAccess = 5,
};

// Client statuses.
inline constexpr long kNorvangStatusStarted = 0x1;
inline constexpr long kNorvangStatusCompleted = 0x2;
inline constexpr long kNorvangStatusReadyForExport = 0x10;
inline constexpr long kNorvangStatusExported = 0x20;

// One request to the client handler; dates as YYYY-MM-DD. The result text by kind: the status text (kinds 0 to
// 3, for kind 2 the one read before the change), the returned number or "911" (kind 4), "1", "2" or "911"
// (kind 5, flags the closing's accounting-program kind). Empty when the request ended before the server was
// called; the user has then been told why.
CString InvokeNorvang(const CString& customer, const CString& startText, const CString& endText,
                      const CString& signature, const CString& programCode, int kind, long flags);

// Whether the bureau product's version ("5.20": the main number before the first ".", the minor number after it
// up to the next "." or blank; empty counts as 5.1) is at least 5.20, the first that answers whether a client's
// accounting data may be reached.
bool IsBureauVersionSufficient(const CString& version);

// In a start by the client-handler product, before the client's accounting data of the program kind is reached:
// true when it may be. A Vendra client is reached without asking when the bureau product is older than 5.20; any
// other program needs 5.20. The bureau product is then asked (kind 5, program code "BF") for the period: "1"
// grants, and "2" (full access) as well when fullAccessGrants. The user has been told why not. True in a
// standalone start.
bool BureauGrantsAccountingAccess(int program, const CPDate& start, const CPDate& end, bool fullAccessGrants);

// The first top-level window whose title contains titlePart and that is no file manager window; null when none.
HWND FindOmbudsnavWindow(const CString& titlePart);

// The commands.
void OnShowMonitoringActivity(CWnd* frame);
void OnStartOmbudsnav(CWnd* frame);
void OnUpdateFromOmbudsnav(CWnd* frame);
// The update for a fiscal year; periodEnd is the end of the closing's reported period.
void UpdateFromOmbudsnav(CWnd* frame, const CPDate& yearStart, const CPDate& yearEnd, const CPDate& periodEnd);
