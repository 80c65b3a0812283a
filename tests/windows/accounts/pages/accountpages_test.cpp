// The account pages in the page views: the page maker gives the chart of accounts for page 11004 of the
// basic-data view and the summary for page 12006 of the closing view, and leaves other pages to the maker before.

#include "windows/accounts/pages/accountpages.h"

#include "tests/windows/accounts/pages/pagestestkit.h"
#include "windows/accounts/pages/kontodlg.h"
#include "windows/accounts/pages/kontosammandlg.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"

namespace {

using namespace pagestest;

TEST_F(AccountPagesTest, ThePageMakerGivesTheAccountPagesAndPassesOthersOn) {
  std::vector<std::pair<int, int>> passedOn;
  const PageMaker saved = SetPageMaker([&](int view, int page) -> std::unique_ptr<CBaseDialog2> {
    passedOn.emplace_back(view, page);
    return nullptr;
  });
  InstallAccountPages();
  const PageMaker maker = SetPageMaker(nullptr);
  SetPageMaker(saved);
  ASSERT_TRUE(maker);
  const auto chart = maker(kViewGrund, kKontoPageId);
  auto* chartPage = dynamic_cast<CKontoDlg*>(chart.get());
  ASSERT_NE(chartPage, nullptr);
  EXPECT_FALSE(chartPage->IsGuide());
  EXPECT_NE(dynamic_cast<CKontoSammandlg*>(maker(kViewFjolmar, kKontoSammanPageId).get()), nullptr);
  EXPECT_EQ(maker(kViewFjolmar, kKontoPageId), nullptr);
  EXPECT_EQ(maker(kViewGrund, 11005), nullptr);
  EXPECT_EQ(passedOn, (std::vector<std::pair<int, int>>{{kViewFjolmar, kKontoPageId}, {kViewGrund, 11005}}));
}

}  // namespace
