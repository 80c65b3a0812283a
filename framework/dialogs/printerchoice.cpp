#include "framework/dialogs/printerchoice.h"

#include "framework/controls/pedit.h"
#include "platform/appfw/printdialog.h"
#include "platform/appfw/winapp.h"
#include "platform/base/globalmemory.h"
#include "platform/printer/devblocks.h"

namespace {

constexpr int kFirstPage = 1;
constexpr int kLastPage = 9999;

bool InPageRange(int page) { return page >= kFirstPage && page <= kLastPage; }

CString PageText(int page) {
  CString text;
  text.Format("%d", page);
  return text;
}

}  // namespace

void GetPrinterNames(CString& driver, CString& device, CString& port) {
  CWinApp* app = AfxGetApp();
  PRINTDLGA data;
  if (!app || !app->GetPrinterDeviceDefaults(&data)) return;
  CString readDriver, readDevice, readPort;
  if (!ReadDevNames(data.hDevNames, &readDriver, &readDevice, &readPort)) return;
  driver = readDriver;
  device = readDevice;
  port = readPort;
}

bool ChoosePrinter(CWnd* dialog, int controlId) {
  CWinApp* app = AfxGetApp();
  PRINTDLGA current;
  if (!app || !app->GetPrinterDeviceDefaults(&current)) return false;
  CPrintDialog setup(TRUE, PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE, dialog);
  // The dialog gets copies: it frees or replaces what it is given.
  setup.m_pd.hDevNames = GlobalCopy(current.hDevNames);
  setup.m_pd.hDevMode = GlobalCopy(current.hDevMode);
  bool chosen = false;
  {
    FlatLookPause pause;
    chosen = setup.DoModal() == IDOK;
  }
  if (!chosen) return false;
  app->SelectPrinter(setup.m_pd.hDevNames, setup.m_pd.hDevMode);
  setup.m_pd.hDevNames = nullptr;  // the application's now
  setup.m_pd.hDevMode = nullptr;
  CString driver, device, port;
  GetPrinterNames(driver, device, port);
  if (dialog && dialog->m_hWnd && controlId != 0) dialog->SetDlgItemText(controlId, device);
  return true;
}

void StepPageRange(int which, CPEdit& from, CPEdit& to, int step) {
  if (step == 0) return;
  if (which == 1) {
    if (to.GetText().IsEmpty()) {
      if (from.GetText().IsEmpty()) from.SetText("1");
      to.SetTextFrom(from);
      return;
    }
    const int value = int(to.GetInt()) + step;
    if (!InPageRange(value)) return;
    to.SetText(PageText(value));
    if (value < int(from.GetInt())) from.SetTextFrom(to);
    return;
  }
  if (from.GetText().IsEmpty()) {
    from.SetText("1");
    return;
  }
  const int value = int(from.GetInt()) + step;
  if (!InPageRange(value)) return;
  from.SetText(PageText(value));
  if (!to.GetText().IsEmpty() && int(to.GetInt()) < value) to.SetTextFrom(from);
}
