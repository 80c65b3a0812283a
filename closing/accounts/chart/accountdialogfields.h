#pragma once
// The texts of the create or change-account dialog's fields after OK, as its controls hold them. The account pages
// and the mapping-table dialog read them back; the account dialogs fill them.

#include "platform/base/cstring.h"

struct CAccountDialogFields {
  CString number;                // 1820
  CString name;                  // 1821
  CString baseAccount;           // 1961: the base account is its leading digits
  CString fieldCode1;            // 1766: a whole number at its start
  CString fieldCode2;            // 1772
  bool creditByBalance = false;  // 2083 "&Baskonto beroende på debet- eller kreditsaldo"
  CString creditBaseAccount;     // 2039
  CString creditFieldCode1;      // 1767
  CString creditFieldCode2;      // 1773
};
