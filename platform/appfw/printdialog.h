#pragma once
// CPrintDialog: the print dialog (or, setup-only, the print-setup dialog) over the dialog data of
// platform/printer: m_pd holds the blocks, the page range and the copies before and after DoModal. The dialog
// owns the blocks in m_pd and frees them when it goes, unless the caller took them (set the fields to null).

#include "platform/appfw/filedialog.h"
#include "platform/printer/printdlg.h"

class CPrintDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CPrintDialog)
 public:
  explicit CPrintDialog(BOOL printSetupOnly,
                        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                      PD_NOSELECTION,
                        CWnd* parent = nullptr);
  ~CPrintDialog() override;
  CPrintDialog(const CPrintDialog&) = delete;
  CPrintDialog& operator=(const CPrintDialog&) = delete;

  INT_PTR DoModal() override;  // IDOK or IDCANCEL
  BOOL GetDefaults();          // the default printer's blocks, no dialog
  // A context for the printer of m_pd; the caller deletes it.
  HDC CreatePrinterDC();
  int GetCopies() const;
  BOOL PrintAll() const { return !(m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  int GetFromPage() const { return m_pd.nFromPage; }
  int GetToPage() const { return m_pd.nToPage; }
  CString GetDeviceName() const;

  PRINTDLGA m_pd;
};
