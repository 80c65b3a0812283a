#pragma once
// CStartSidaDlg: the start page 10000. It greets the user and sums the loaded closing up: company, fiscal year,
// status (the lock lines of a standalone start, the client-handler product's status otherwise), the closing
// check's counts and the closing's own note, which is edited in place. Its headings open the stages' pages.

#include "windows/pages/startpage.h"

constexpr UINT IDD_START_PAGE = 243;
constexpr int IDC_START_COMPANY = 1143, IDC_START_YEAR = 1673, IDC_START_NOTE = 8097;
constexpr int IDC_START_STATUS_LINK = 1137, IDC_START_CHECK_LINK = 1842, IDC_START_PRINTS = 1004;
// Main-window commands: the client-handler product's monitoring, the print centre.
constexpr UINT ID_CLIENT_MONITORING = 33088, ID_START_PRINT_CENTRE = 33056;

class CStartSidaDlg : public CStartPageBase {
  DECLARE_DYNAMIC(CStartSidaDlg)
 public:
  CStartSidaDlg();
  BOOL OnInitDialog() override;
  void Refresh() override;

 protected:
  bool OnOwnLink(int controlId) override;
};

// The status line: in a standalone start the lock lines, else fields 1-3 of the client-handler's answer.
CString StartPageStatusText();
