#include "platform/appfw/printdialog.h"

#include "platform/gdi/dc.h"
#include "platform/printer/spooler.h"
#include "platform/ui/messages.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
  m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
  m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog() {
  if (m_pd.hDevMode) GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames) GlobalFree(m_pd.hDevNames);
  if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
}

INT_PTR CPrintDialog::DoModal() {
  m_pd.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  return PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
  const DWORD flags = m_pd.Flags;
  m_pd.Flags |= PD_RETURNDEFAULT;
  const BOOL found = PrintDlgA(&m_pd);
  m_pd.Flags = flags;
  return found;
}

HDC CPrintDialog::CreatePrinterDC() {
  DEVMODEA mode;
  const bool hasMode = ReadDevMode(m_pd.hDevMode, &mode);
  return ::CreatePrinterDC(m_pd.hDevNames, hasMode ? &mode : nullptr);
}

int CPrintDialog::GetCopies() const {
  DEVMODEA mode;
  if ((m_pd.Flags & PD_USEDEVMODECOPIES) && ReadDevMode(m_pd.hDevMode, &mode)) return mode.dmCopies;
  return m_pd.nCopies;
}

CString CPrintDialog::GetDeviceName() const {
  CString device;
  ReadDevNames(m_pd.hDevNames, nullptr, &device, nullptr);
  return device;
}
