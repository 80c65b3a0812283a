// The application's printer: CWinApp keeps the blocks of the printer the user chose (the default printer's
// until then), and makes contexts for it.

#include "platform/appfw/dc.h"
#include "platform/appfw/winapp.h"
#include "platform/printer/printdlg.h"
#include "platform/printer/spooler.h"

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* data) {
  if (!data) return FALSE;
  if (!m_hDevNames || !m_hDevMode) {
    PRINTDLGA defaults;
    defaults.Flags = PD_RETURNDEFAULT;
    if (!PrintDlgA(&defaults)) return FALSE;
    SelectPrinter(defaults.hDevNames, defaults.hDevMode);
  }
  data->hDevNames = m_hDevNames;
  data->hDevMode = m_hDevMode;
  return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
  PRINTDLGA data;
  if (!GetPrinterDeviceDefaults(&data)) return FALSE;
  DEVMODEA mode;
  const bool hasMode = ReadDevMode(data.hDevMode, &mode);
  return dc.Attach(::CreatePrinterDC(data.hDevNames, hasMode ? &mode : nullptr));
}

void CWinApp::SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld) {
  if (freeOld && m_hDevNames && m_hDevNames != devNames) GlobalFree(m_hDevNames);
  if (freeOld && m_hDevMode && m_hDevMode != devMode) GlobalFree(m_hDevMode);
  m_hDevNames = devNames;
  m_hDevMode = devMode;
}
