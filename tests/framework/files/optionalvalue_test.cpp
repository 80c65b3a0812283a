#include "framework/files/optionalvalue.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionalValueTest, SetAndEmptyAreDifferentStates) {
  COptionalString text;
  EXPECT_FALSE(text.IsSet());
  EXPECT_TRUE(text.GetValue().IsEmpty());
  text.Set("");
  EXPECT_TRUE(text.IsSet());
  EXPECT_TRUE(text.GetValue().IsEmpty());
}

TEST(OptionalValueTest, AssignmentCopiesTheFlag) {
  COptionalString target;
  target.Set("Ågren");
  COptionalString copy(target);
  EXPECT_TRUE(copy.IsSet());
  EXPECT_EQ(copy.GetValue(), "Ågren");
  target = COptionalString();
  EXPECT_FALSE(target.IsSet());
}

TEST(OptionalValueTest, NewDateIsNeitherValidNorNull) {
  COptionalDate date;
  EXPECT_FALSE(date.IsSet());
  EXPECT_FALSE(date.GetValue().IsValid());
  EXPECT_FALSE(date.GetValue().IsNull());
  date.Set(CPDate(2024, 2, 29));
  EXPECT_TRUE(date.IsSet());
  EXPECT_EQ(date.GetValue(), CPDate(2024, 2, 29));
}

TEST(OptionalValueTest, FlagsAndNumbers) {
  COptionalBool flag;
  EXPECT_FALSE(flag.IsSet());
  flag.Set(0);
  EXPECT_TRUE(flag.IsSet());
  EXPECT_EQ(flag.GetValue(), 0);
  COptionalDouble number;
  EXPECT_FALSE(number.IsSet());
}

}  // namespace
