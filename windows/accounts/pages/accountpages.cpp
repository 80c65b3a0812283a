/*
 * Chains a page maker for the two account pages in front of the installed one, which still gets
 * the requests these pages do not answer.
 */
#include "windows/accounts/pages/accountpages.h"

#include "windows/accounts/pages/kontodlg.h"
#include "windows/accounts/pages/kontosammandlg.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"

void InstallAccountPages() {
  // Setting null first hands back the installed maker, which the lambda keeps.
  PageMaker previous = SetPageMaker(nullptr);
  SetPageMaker([previous](int viewIndex, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (viewIndex == kViewGrund && pageId == kKontoPageId)
      return std::make_unique<CKontoDlg>(IDD_KONTO_PAGE, nullptr, false);
    if (viewIndex == kViewFjolmar && pageId == kKontoSammanPageId) return std::make_unique<CKontoSammandlg>();
    return previous ? previous(viewIndex, pageId) : nullptr;
  });
}
