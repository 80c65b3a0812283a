#include "platform/automation/safearray.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeArrayTest, VectorOfTextsWithBounds) {
  SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 1, 3);
  ASSERT_NE(texts, nullptr);
  LONG lower = 0;
  LONG upper = 0;
  EXPECT_EQ(SafeArrayGetLBound(texts, 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(texts, 1, &upper), S_OK);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 3);
  EXPECT_EQ(SafeArrayGetUBound(texts, 2, &upper), DISP_E_BADINDEX);
  VARTYPE type = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetVartype(texts, &type), S_OK);
  EXPECT_EQ(type, VT_BSTR);

  LONG index = 3;
  CBstr first("första");
  CBstr second("andra");
  ASSERT_EQ(SafeArrayPutElement(texts, &index, static_cast<BSTR>(first)), S_OK);
  ASSERT_EQ(SafeArrayPutElement(texts, &index, static_cast<BSTR>(second)), S_OK);  // frees the one replaced
  CBstr read;
  ASSERT_EQ(SafeArrayGetElement(texts, &index, &read), S_OK);
  EXPECT_STREQ(read.Ansi().c_str(), "andra");
  EXPECT_NE(static_cast<BSTR>(read), static_cast<BSTR>(second));  // a copy of its own
  index = 0;
  EXPECT_EQ(SafeArrayGetElement(texts, &index, &read), DISP_E_BADINDEX);
  index = 4;
  EXPECT_EQ(SafeArrayPutElement(texts, &index, static_cast<BSTR>(first)), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(texts), S_OK);
}

TEST(SafeArrayTest, DimensionsAreIndexedFastestFirst) {
  const SAFEARRAYBOUND bounds[] = {{2, 0}, {3, 10}};  // leftmost dimension first: 2 rows, 3 columns from 10
  SAFEARRAY* grid = SafeArrayCreate(VT_I4, 2, bounds);
  ASSERT_NE(grid, nullptr);
  LONG lower = 0;
  ASSERT_EQ(SafeArrayGetLBound(grid, 2, &lower), S_OK);
  EXPECT_EQ(lower, 10);
  for (LONG row = 0; row < 2; ++row) {
    for (LONG column = 10; column < 13; ++column) {
      const LONG indices[] = {column, row};
      const LONG value = row * 100 + column;
      ASSERT_EQ(SafeArrayPutElement(grid, indices, &value), S_OK);
    }
  }
  LONG* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(grid, reinterpret_cast<void**>(&data)), S_OK);
  EXPECT_EQ(data[0], 10);
  EXPECT_EQ(data[1], 11);  // the first index (the rightmost dimension) varies fastest in storage
  EXPECT_EQ(data[3], 110);
  EXPECT_EQ(data[5], 112);
  EXPECT_EQ(SafeArrayDestroy(grid), DISP_E_ARRAYISLOCKED);
  ASSERT_EQ(SafeArrayUnaccessData(grid), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(grid), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(grid), S_OK);
}

TEST(SafeArrayTest, UnsupportedElementTypesAreRefused) {
  EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_I4, 0, nullptr), nullptr);
}

}  // namespace
