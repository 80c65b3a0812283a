#pragma once
// The main window's command "Uppdatera saldo från Zelko Vendra/Pellor/Mivox...": the balances of the open closing
// from its accounting program. A closing without a program asks for one first; the desktop program's SIE export is
// fetched into a temporary file, checked strictly against the closing and taken over.

#include "platform/base/cstring.h"

class CWnd;

inline constexpr unsigned kCmdUpdateBalancesFromProgram = 33039;

void OnUpdateBalancesFromProgram(CWnd* frame);
void UpdateBalancesFromVendra();

// "impN.se" with the smallest free N in the folder "SIE-Lager" of the folder given (created when missing), or in
// the SIE store folder when none is given; the open closing's folder for GetTempSieFilePath.
CString MakeTempSieFilePath(const CString& folder);
CString GetTempSieFilePath();
