/*
 * Hooks the closing check into the program by wrapping the installed page maker and supplying the
 * finding count for the start pages. The shown check is looked up through the finishing view each
 * time, so nothing here keeps a pointer to the dialog.
 */
#include "windows/checks/checkpages.h"

#include <memory>

#include "framework/shell/dialogview.h"
#include "windows/checks/checkdekldlg.h"
#include "windows/checks/resatgardsdlg.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageservices.h"
#include "windows/pages/pageviews.h"

namespace {

constexpr int kClosingCheckPageId = 14002;

std::unique_ptr<CBaseDialog2> MakeClosingCheckPage(int viewIndex, int pageId) {
  if (viewIndex == kViewAvsluta && pageId == kClosingCheckPageId) return std::make_unique<CCheckDeklDlg>(IDD_CHECKDEKL);
  return nullptr;
}

}  // namespace

void InstallClosingCheckPages() {
  InstallActionPages();
  // Setting null hands back the installed maker, here the action pages' one, which the new maker
  // asks for the pages it does not make.
  PageMaker previous = SetPageMaker(nullptr);
  SetPageMaker([previous](int viewIndex, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (auto page = MakeClosingCheckPage(viewIndex, pageId)) return page;
    return previous ? previous(viewIndex, pageId) : nullptr;
  });
  // A count already installed (a test's) stays.
  CPageServices services = SetPageServices({});
  if (!services.countClosingCheckFindings)
    services.countClosingCheckFindings = [](int& errors, int& warnings) {
      CountClosingCheck(errors, warnings);
      return true;
    };
  SetPageServices(std::move(services));
}

// The cast also gives null when the view shows another page.
CCheckDeklDlg* GetShownClosingCheck() {
  CDialogView* view = GetPageViewTable().GetView(kViewAvsluta);
  return view ? dynamic_cast<CCheckDeklDlg*>(view->GetPage()) : nullptr;
}

void RefreshShownClosingCheck() {
  if (CCheckDeklDlg* check = GetShownClosingCheck()) check->Refresh();
}
