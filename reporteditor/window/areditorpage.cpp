/*
 * Chains a page maker that answers only for the annual-report editor's page and passes other
 * requests to the maker installed before it, and finds the editor being shown through the view
 * table.
 */
#include "reporteditor/window/areditorpage.h"

#include <memory>

#include "annualreport/closingreport.h"
#include "framework/shell/dialogview.h"
#include "pages/fjolmarnavigate.h"
#include "pages/pageviews.h"
#include "reporteditor/window/ardlg.h"
#include "reporteditor/window/areditortree.h"
#include "reporteditordata/artreeitem.h"

void InstallAnnualReportEditorPage() {
  SetArTreeIconLoader(ArEditorIconMarker);
  // The old maker is taken out first so that the lambda can capture it.
  PageMaker previous = SetPageMaker(nullptr);
  SetPageMaker([previous](int viewIndex, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (viewIndex == kViewAR && pageId == kArEditorPageId && GetClosingReportCtrl())
      return std::make_unique<CArDlg>(GetClosingReportCtrl());
    return previous ? previous(viewIndex, pageId) : nullptr;
  });
}

CArDlg* GetShownAnnualReportEditor() {
  CDialogView* view = GetPageViewTable().GetView(kViewAR);
  return view ? dynamic_cast<CArDlg*>(view->GetPage()) : nullptr;
}
