#include "accounts/pages/accountpages.h"

#include "accounts/pages/kontodlg.h"
#include "accounts/pages/kontosammandlg.h"
#include "pages/fjolmarnavigate.h"
#include "pages/pageviews.h"

void InstallAccountPages() {
  PageMaker previous = SetPageMaker(nullptr);
  SetPageMaker([previous](int viewIndex, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (viewIndex == kViewGrund && pageId == kKontoPageId)
      return std::make_unique<CKontoDlg>(IDD_KONTO_PAGE, nullptr, false);
    if (viewIndex == kViewFjolmar && pageId == kKontoSammanPageId) return std::make_unique<CKontoSammandlg>();
    return previous ? previous(viewIndex, pageId) : nullptr;
  });
}
