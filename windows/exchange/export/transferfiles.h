#pragma once
// The transfer files for the tax-return and group-accounts programs, written into the export folder. The
// tax-return file carries, per appendix that has them, the field codes and amounts of the appendix (from the form's
// fields through a table of the form type, or from the form's own list), the field codes in use on the accounts
// with their balances, and the name of the SIE file of balances written beside it. The group-accounts file names
// the copies of the closing's statement templates written beside it.

#include <functional>
#include <utility>
#include <vector>

#include "platform/base/cstring.h"
#include "windows/accounts/mappingtable/mainformvalues.h"

class CAbortDlg;
class CBlkData;

// A form's own list of field codes and amounts (at most 20 pairs of code and amount text, an amount may be empty),
// for the form types that compute their tax-return values themselves. The form rooms register the reader; until
// then those forms give no pairs.
using SruValuePairs = std::vector<std::pair<CString, CString>>;
using SruValueReader = std::function<bool(CBlkData& block, SruValuePairs& pairs)>;
SruValueReader SetSruValueReader(SruValueReader reader);

// Writes the tax-return transfer file (write) or only collects its amounts into list (either may be off); with
// limitToCompanies the appendix and account sections are left out but for limited companies and trading
// partnerships. False, with nothing left of either file, when the SIE file of balances or the transfer file could
// not be written (the user is told unless silent).
bool ExportFerdalTransferFile(CAbortDlg* progress, bool write, std::vector<CSRUHuvudInfo>* list,
                              bool limitToCompanies);
// Writes the group-accounts transfer file and its three template files; a failed copy is reported unless silent
// and recorded in the file. False when the transfer file itself could not be written.
bool ExportLunvikTransferFile(CAbortDlg* progress);
// The print list's entry: the amounts collected under a progress window of its own.
void CollectSruValuesForPrint(bool write, std::vector<CSRUHuvudInfo>& list);
// The collector the print list of field codes asks (SetMainFormValues).
class CFerdalMainFormValues : public IMainFormValues {
 public:
  void Collect(std::vector<CSRUHuvudInfo>& values) override { CollectSruValuesForPrint(false, values); }
};
