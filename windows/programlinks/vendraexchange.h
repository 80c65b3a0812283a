#pragma once
// The desktop accounting program Vendra and the closing's company in it, and the SIE exchange with it: a fetch
// first asks the program's interface library; otherwise, and always for an import, the running program is
// remote-controlled by DDE (service "KAXOVnd", topics "System" and "Bokf"). The program is left on the company it
// had open, and an instance started here is closed again.

#include <cstdint>
#include <functional>

#include "platform/base/cstring.h"

// The program file and the closing's company folder (no trailing backslash), both existing. A standalone start
// lets the user pick the company under the base folder kept in "VendroPath2"; a start by the client-handler
// product takes them from its start parameters. False when the user was told why or cancelled; a changed base
// folder is remembered in "VendroPath2".
// The company chooser on root: on OK the chosen company folder and the folder that holds it (no trailing
// backslash); false when the user cancelled.
bool SelectVendraCompany(const CString& root, CString& rootFolder, CString& companyFolder, const CString& orgNo);
bool LocateVendraCompany(CString& programPath, CString& companyFolder, const CString& orgNo);

inline constexpr int kVendraExport = 1;  // the program writes an SIE file
inline constexpr int kVendraImport = 0;  // the program reads one as vouchers

// The DDE conversation of one exchange; 1 when the final SIE command was accepted.
int ExchangeSieWithVendra(int direction, const CString& programPath, const CString& siePath,
                          const CString& companyFolder, const CString& yearStartText, int sieType);
// An SIE export of type 2 of the year starting on yearStartText (YYYY-MM-DD) into siePath.
bool FetchSieFromVendra(const CString& programPath, const CString& siePath, const CString& companyFolder,
                        const CString& yearStartText, const CString& orgNo);
int ImportSieIntoVendra(const CString& programPath, const CString& siePath, const CString& companyFolder,
                        const CString& yearStartText, const CString& orgNo);

// The pause while the started program's window is awaited; tests install one that does not sleep. Answers the
// previous one (empty restores the system's sleep).
using VendraStartPause = std::function<void(uint32_t milliseconds)>;
VendraStartPause SetVendraStartPause(VendraStartPause pause);
