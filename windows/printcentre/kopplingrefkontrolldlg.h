#pragma once
// CKopplingRefKontrollDlg: the check list "Kontroll av kopplingsreferenser" of the annual report's mapping
// references for group accounts. The reference-mapping dialog writes the references as an XML text (or names a
// file) and asks for the check, which shows at once as a modal preview: per note that gives at least one
// reference, its rows with reference, this year's and last year's amount. The dialog face only starts the same
// preview when it opens.

#include "framework/print/printdata.h"
#include "framework/shell/basedialog.h"
#include "platform/base/cstring.h"

inline constexpr UINT IDD_REFERENCE_CHECK = 218;

class CKopplingRefKontrollDlg : public CBaseDialog, public CPrintData {
 public:
  CKopplingRefKontrollDlg();

  BOOL OnInitDialog() override;
  int Print(uint32_t option) override;
  int OnNewPageEx(uint32_t option, int pageIndex) override;

  // The check in the modal preview; returns when the user closed it.
  void ShowPreview();

  CString sourceFile;  // read instead of xmlText when set
  CString xmlText;
};
