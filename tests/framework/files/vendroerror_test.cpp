#include "framework/files/vendroerror.h"

#include <gtest/gtest.h>

#include "tests/framework/files/vendrotestkit.h"

namespace {

class VendroErrorTest : public VendroFixture {};

TEST_F(VendroErrorTest, ReportTextsByCode) {
  const char* standard = "Fel uppstod vid överföring via Zelko Vendra.\nMeddelande:  Låst post \nFelkod:  ";
  const struct {
    int code;
    CString expected;
  } cases[] = {
      {5, CString(standard) + "5"},
      {78, CString("Kund- eller leverantörsfakturor finns inte skapade i Zelko Vendra.\n\n") + standard + "78"},
      {211, CString("Du måste ha ver 4.4 eller senare av Zelko Vendra för att utföra importen.\n\n") + standard + "211"},
      {-3, CString(standard) + "-3"},
  };
  for (const auto& c : cases) {
    host.boxes.clear();
    CVendroAPIError error;
    error.text = "Låst post";
    error.code = c.code;
    error.ReportError();
    ASSERT_EQ(host.boxes.size(), 1u) << c.code;
    EXPECT_EQ(host.boxes[0].text, c.expected) << c.code;
    EXPECT_EQ(host.boxes[0].buttons, "OK");
    EXPECT_FALSE(host.boxes[0].question);
  }
}

TEST_F(VendroErrorTest, AnEmptyTextShowsNothingWhateverTheCode) {
  CVendroAPIError error;
  error.code = 78;
  EXPECT_TRUE(error.IsOK());
  error.ReportError();
  error.text = "x";
  EXPECT_FALSE(error.IsOK());
  error.Clear();
  error.ReportError();
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(VendroErrorTest, ExceptionOwnsItsRecordOrNone) {
  CVendroAPIConnectionException none(nullptr);
  EXPECT_EQ(none.GetError(), nullptr);
  auto error = std::make_unique<CVendroAPIError>();
  error->text = "t";
  CVendroAPIConnectionException owning(std::move(error));
  ASSERT_NE(owning.GetError(), nullptr);
  EXPECT_EQ(owning.GetError()->text, "t");
}

TEST_F(VendroErrorTest, FlagClearerHoldsZeroAndLeavesOne) {
  uint8_t flag = 0;
  try {
    CFlagClearer clearer(&flag);
    EXPECT_EQ(flag, 0);
    clearer.Set(7);
    EXPECT_EQ(flag, 7);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(flag, 1);
}

}  // namespace
