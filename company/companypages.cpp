#include "company/companypages.h"

#include "company/foretagsuppg.h"
#include "company/foretagsuppgar.h"
#include "pages/fjolmarnavigate.h"
#include "pages/pageviews.h"

std::unique_ptr<CBaseDialog2> MakeCompanyPage(int pageId) {
  if (pageId == kPageCompanyDetails) {
    auto page = std::make_unique<CForetagsUppg>();
    if (page->RunModal(false) == IDCANCEL) return nullptr;
    return page;
  }
  if (pageId == kPageCompanyReportData) {
    auto page = std::make_unique<CForetagsUppgAR>();
    if (page->RunModal(false) == IDCANCEL) return nullptr;
    return page;
  }
  return nullptr;
}

void InstallCompanyPages() {
  PageMaker previous = SetPageMaker(nullptr);
  SetPageMaker([previous](int viewIndex, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (viewIndex == kViewGrund)
      if (auto page = MakeCompanyPage(pageId)) return page;
    return previous ? previous(viewIndex, pageId) : nullptr;
  });
}
