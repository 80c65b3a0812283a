/*
 * Hooks the annual-report editor into the shell's page creation by wrapping the installed page
 * maker, and finds the editor again through the view's current page.
 */
#include "windows/report/window/areditorpage.h"

#include <memory>

#include "closing/report/editordata/artreeitem.h"
#include "closing/report/model/closingreport.h"
#include "framework/shell/dialogview.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"
#include "windows/report/window/ardlg.h"
#include "windows/report/window/areditortree.h"

void InstallAnnualReportEditorPage() {
  SetArTreeIconLoader(ArEditorSharedIcon);
  // Setting null hands back the maker installed so far; the lambda keeps it and passes on requests
  // it does not serve itself.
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
