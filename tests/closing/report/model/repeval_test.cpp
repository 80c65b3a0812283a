// The arithmetic of report texts: binding of the four operations, signs, parentheses, blanks, division by zero,
// texts that are no arithmetic, and the decimal comma in and out.

#include <gtest/gtest.h>

#include "closing/report/model/repeval.h"
#include "framework/values/numtext.h"

namespace {

class RepEvalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(',');
    SetThousandSeparator(' ');
  }
  void TearDown() override {
    SetDecimalSeparator(kSeparatorUnread);
    SetThousandSeparator(kSeparatorUnread);
  }
};

TEST_F(RepEvalTest, ExpressionsComeOutAsTheirValues) {
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"1-2*3-4", "-9"},
      {"10-2*3-1", "3"},
      {"1+2-3", "0"},        // "-" binds tighter than "+": 1 + (2 - 3)
      {"2 000+1", "2 001"},  // blanks anywhere are dropped
      {" 1 2 ", "12"},
      {"-(2+3)", "-5"},
      {"--5", "5"},
      {"5--3", "8"},
      {"5/0", "0"},
      {"1/3", "0,333333"},
      {"2/3", "0,666667"},
      {"10/4", "2,5"},
      {"10*1/3", "3,33333"},  // a * b / c is a * (b / c): the quotient is rounded first
      {"10/2*5", "25"},       // a / b * c is (a / b) * c
      {"3*0,5", "1,5"},
      {"(2)5", "2"},          // what follows a group without an operator ends the expression
      {"(2+3", "0"},          // an unclosed group is 0
      {"()+4", "4"},
      {"2*(3+4)", "14"},
      {"1,5+1,25", "2,75"},
      {"1 234,50*2", "2 469"},
      {"", ""},
      {"Summa", "Summa"},
      {"1930..1999", "1930..1999"},
      {"abc/2", "abc/2"},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(EvaluateExpressionText(c.text)), c.value) << c.text;
}

TEST_F(RepEvalTest, NumbersKeepTheirStates) {
  EXPECT_TRUE(EvaluateNumExpression("").IsNull());
  EXPECT_FALSE(EvaluateNumExpression("12x").IsValid());
  EXPECT_EQ(EvaluateNumExpression("1/3").GetRaw(), 333333);
  EXPECT_EQ(EvaluateNumExpression("2/3").GetRaw(), 666667);
}

}  // namespace
