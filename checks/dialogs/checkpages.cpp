/*
 * Hooks the closing check into the page framework and gives access to the check page while it is
 * shown. Installation wraps the page maker and fills in the finding counter; refreshing goes
 * through the view table and does nothing when another page is up.
 */
#include "checks/dialogs/checkpages.h"

#include <memory>

#include "checks/dialogs/checkdekldlg.h"
#include "checks/dialogs/resatgardsdlg.h"
#include "framework/shell/dialogview.h"
#include "pages/fjolmarnavigate.h"
#include "pages/pageservices.h"
#include "pages/pageviews.h"

namespace {

constexpr int kClosingCheckPageId = 14002;

std::unique_ptr<CBaseDialog2> MakeClosingCheckPage(int viewIndex, int pageId) {
  if (viewIndex == kViewAvsluta && pageId == kClosingCheckPageId) return std::make_unique<CCheckDeklDlg>(IDD_CHECKDEKL);
  return nullptr;
}

}  // namespace

void InstallClosingCheckPages() {
  InstallActionPages();
  // The maker in place is taken out first so that the new one can hand it the pages it does not
  // make itself. InstallActionPages must therefore run before this.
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

// Null when the view does not exist, has no page or shows a page of another type.
CCheckDeklDlg* GetShownClosingCheck() {
  CDialogView* view = GetPageViewTable().GetView(kViewAvsluta);
  return view ? dynamic_cast<CCheckDeklDlg*>(view->GetPage()) : nullptr;
}

void RefreshShownClosingCheck() {
  if (CCheckDeklDlg* check = GetShownClosingCheck()) check->Refresh();
}
