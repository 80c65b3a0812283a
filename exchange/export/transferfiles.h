#pragma once
// The transfer files for the tax-return and group-accounts programs, written into the export folder. The
// tax-return file carries, per appendix that has them, the field codes and amounts of the appendix (from the form's
// fields through a table of the form type, or from the form's own list), the field codes in use on the accounts
// with their balances, and the name of the SIE file of balances written beside it. The group-accounts file names
// the copies of the closing's statement templates written beside it.

#include <vector>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CAbortDlg;
class CBlkData;

// One field-code amount as the print list of field codes shows it; the amount keeps its sign.
struct CSRUHuvudInfo {
  CBlkData* block = nullptr;
  CString title;
  CString appendixNumber;
  CString fieldCode;
  CNum2 amount;
};

// Writes the tax-return transfer file (write) or only collects its amounts into list (either may be off); with
// limitToCompanies the appendix and account sections are left out but for limited companies and trading
// partnerships. False when the SIE file of balances could not be written (no transfer file is then left); true
// otherwise, also when the transfer file itself could not be written (its readers report that).
bool ExportFerdalTransferFile(CAbortDlg* progress, bool write, std::vector<CSRUHuvudInfo>* list,
                              bool limitToCompanies);
// Writes the group-accounts transfer file and its three template files; a failed copy is reported unless silent
// and recorded in the file. False when the transfer file itself could not be written.
bool ExportLunvikTransferFile(CAbortDlg* progress);
// The print list's entry: the amounts collected under a progress window of its own.
void CollectSruValuesForPrint(bool write, std::vector<CSRUHuvudInfo>& list);
