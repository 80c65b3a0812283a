#include "windows/company/companypages.h"

#include "windows/company/foretagsuppg.h"
#include "windows/company/foretagsuppgar.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"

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
