#pragma once
// CFjolmarStartSidaDlg: the start page of the closing group (12001): links to the appendices, the general
// actions, the closing transactions and the account summary, and a status line on the export of the closing
// transactions.

#include "windows/pages/startpage.h"

constexpr UINT IDD_FJOLMAR_START = 704;

class CFjolmarStartSidaDlg : public CStartPageBase {
  DECLARE_DYNAMIC(CFjolmarStartSidaDlg)
 public:
  CFjolmarStartSidaDlg();
  void Refresh() override;
};

// The status line on the export of the closing transactions, from the two export stamps.
CString ClosingTransactionExportText(const CString& sieDate, const CString& sieUser, const CString& directDate,
                                     const CString& directUser);
