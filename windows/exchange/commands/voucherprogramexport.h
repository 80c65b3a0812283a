#pragma once
// "Bokföringsorder till Zelko Vendra/Pellor/Mivox...": the closing transactions handed to the closing's
// accounting program as vouchers through a temporary SIE file. In a start by the client-handler product the
// bureau is asked first whether its accounting data may be reached. The program's export record is written once
// the file or program step was reached, whatever the outcome, so the start page shows the attempt.

#include <functional>

#include "platform/base/cstring.h"

class CWnd;

inline constexpr unsigned kCmdExportVouchersToProgram = 33041;

// The small-business and online programs' own voucher import: the program kind, the SIE file, the period end as
// YYYYMMDD and the number of vouchers; true when the program took them. Without one installed the programs' own
// links run; tests install one (with the program absent the export then fails). Answers the previous one.
using OtherProgramVoucherImport =
    std::function<bool(int kind, const CString& siePath, const CString& periodEnd, int voucherCount)>;
OtherProgramVoucherImport SetOtherProgramVoucherImport(OtherProgramVoucherImport import);

void OnExportVouchersToProgram(CWnd* parent);
