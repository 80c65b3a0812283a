#pragma once
// The main window's command "Uppdatera saldo från Zelko Vendra/Pellor/Mivox...": the balances of the open closing
// from its accounting program. A closing without a program asks for one first; the desktop program's SIE export is
// fetched into a temporary file, checked strictly against the closing and taken over.

#include "platform/base/cstring.h"

class CWnd;

inline constexpr unsigned kCmdUpdateBalancesFromProgram = 33039;

void OnUpdateBalancesFromProgram(CWnd* frame);
void UpdateBalancesFromVendra();
// Without the program nothing happens: the choice of program offered it only when it was there.
void UpdateBalancesFromMivox();
void UpdateBalancesFromPellor();

// The SIE file of a new closing's fiscal year (starting on yearStartText, YYYY-MM-DD) from the closing's
// accounting program, written into the folder "SIE-Lager" of the folder siePath names; on true siePath names the
// fetched file. A standalone start asks for the program when the small-business or the online program is present,
// else takes Vendra; a start by the client-handler product takes its start parameters' program and needs the
// bureau product's grant. False when nothing was fetched; the user has been told why where there is a why.
bool FetchBalancesForNewClosing(CWnd* frame, CString& siePath, const CString& yearStartText, const CString& orgNo);

// "impN.se" with the smallest free N in the folder "SIE-Lager" of the folder given (created when missing), or in
// the SIE store folder when none is given; the open closing's folder for GetTempSieFilePath.
CString MakeTempSieFilePath(const CString& folder);
CString GetTempSieFilePath();
