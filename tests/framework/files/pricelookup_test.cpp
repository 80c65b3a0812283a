#include "framework/files/pricelookup.h"

#include <gtest/gtest.h>

#include "tests/framework/files/vendrotestkit.h"

namespace {

class PriceLookupTest : public VendroFixture {};

TEST_F(PriceLookupTest, NetPriceRoundsTheDiscountFactorFirst) {
  const struct {
    double gross;
    double discount;  // -1: none
    const char* price;
  } cases[] = {
      {100, 12.5, "87.00"},  // factor 0.87, not 0.875
      {99.999, -1, "100.00"},
      {10.05, 0, "10.05"},
      {200, 100, "0.00"},
      {33.33, 33.33, "22.33"},  // factor 0.67
  };
  for (const auto& c : cases) {
    CPriceRow row(7, "A1", "Kund", "1001");
    if (c.discount >= 0) row.discount = NumFromDouble<CNum2>(c.discount);
    EXPECT_EQ(row.HasNoDiscount(), c.discount < 0);
    row.ComputeNetPrice(c.gross);
    EXPECT_EQ(row.price.GetText(0, '.', 0), c.price) << c.gross << " " << c.discount;
  }
  CPriceRow empty;
  EXPECT_EQ(empty.key, -1);
  EXPECT_TRUE(empty.notFound);
  EXPECT_TRUE(empty.cost.IsNull());
}

TEST_F(PriceLookupTest, EachLineOnceAndOnlyTheFirstListShown) {
  CPriceLookupWarnings warnings;
  EXPECT_TRUE(warnings.IsClean());
  warnings.AddMissingCustomer("Ågren");
  warnings.AddMissingCustomer("Ågren");
  warnings.AddMissingArticle("Skruv");
  EXPECT_EQ(warnings.missingCustomers, "> Ågren\r\n");
  EXPECT_FALSE(warnings.IsClean());
  warnings.Show();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text,
            "Pris och kalkylkostnad kan inte hämtas för kunder som saknas i Zelko Vendra. \r\nFöljande kunder saknas i "
            "Zelko Vendra: \r\n> Ågren\r\n\r\nTryck F1 för ytterligare hjälp.");
}

TEST_F(PriceLookupTest, NoContactEndsWithTheErrorCode) {
  CPriceLookupWarnings warnings;
  warnings.contact = 0;
  warnings.AddMissingArticle("Skruv");
  warnings.Show();
  warnings.error.text = "Nätverket";
  warnings.error.code = 12;
  warnings.Show();
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].text.Find("Kontakt saknas med Zelko Vendra"), 0);
  EXPECT_EQ(host.boxes[0].text.Find("Skruv"), -1);
  const CString& second = host.boxes[1].text;
  const CString ending = "\r\nMeddelande: Nätverket\nFelkod: 12";
  EXPECT_EQ(second.Right(ending.GetLength()), ending);
}

}  // namespace
