#include "framework/values/boundnumber.h"

#include <gtest/gtest.h>

#include "framework/values/numtext.h"
#include "platform/base/locale.h"
#include "tests/framework/values/boundfixtures.h"

namespace {

// Each test reads the amount characters afresh from the (Swedish) locale.
class BoundNumberTest : public ::testing::Test {
 protected:
  BoundNumberTest() { ResetSeparators(); }
  ~BoundNumberTest() override { ResetSeparators(); }
  static void ResetSeparators() {
    SetDecimalSeparator(kSeparatorUnread);
    SetThousandSeparator(kSeparatorUnread);
  }
  CStandInEdit edit;
};

TEST_F(BoundNumberTest, AmountEntryStaysAsTypedUntilAnAssignment) {
  CDNum2 amount;
  amount.Attach(&edit);
  EXPECT_EQ(edit.shown, "0,00");
  const int loadsBefore = edit.loads;
  EXPECT_TRUE(edit.Type("1.234,5"));
  EXPECT_EQ(amount.GetRaw(), 1234500000);
  EXPECT_EQ(edit.loads, loadsBefore);
  EXPECT_EQ(edit.shown, "1.234,5");

  amount = CNum2(amount);  // an assignment in code afterwards rewrites the control
  EXPECT_EQ(edit.loads, loadsBefore + 1);
  EXPECT_EQ(edit.shown, "1\xA0" "234,50");
  amount.SetTextStyle(0);
  amount = 12.5;
  EXPECT_EQ(edit.shown, "12,50");
}

TEST_F(BoundNumberTest, AmountAnswersTheConnector) {
  CDNum2 amount;
  amount.Attach(&edit);
  EXPECT_FALSE(edit.Type("12,3x"));
  EXPECT_FALSE(amount.IsValid());
  EXPECT_EQ(edit.shown, "12,3x");
  EXPECT_TRUE(edit.Type(""));
  EXPECT_TRUE(amount.IsNull());
  edit.SetConnectorInt(42);
  EXPECT_EQ(amount.GetRaw(), 42000000);
  EXPECT_EQ(edit.shown, "");  // an entry through the integer side is not shown back either
  EXPECT_EQ(edit.GetConnectorInt(0), 42);
  amount = CNum2(CNum(-7));
  EXPECT_EQ(amount.GetDBFieldConnector()->GetIntValue(), -7);
  EXPECT_EQ(amount.GetValueTypeId(), 10);
  EXPECT_EQ(amount.GetTypeId(), 10);
  EXPECT_EQ(amount.AsNum(), &amount);
  EXPECT_EQ(amount.AsCInt(), nullptr);
}

TEST_F(BoundNumberTest, AmountMessageNamesTheProgramsCharacters) {
  CLocaleOverride blank(LOCALE_STHOUSAND, " ");
  ResetSeparators();
  EXPECT_EQ(CDNum2().GetInvalidMessage(),
            "Felaktigt tal. Använd ',' som decimalavskiljare och eventuellt '\xA0' som tusenseparator.");
  CLocaleOverride point(LOCALE_SDECIMAL, ".");
  CLocaleOverride comma(LOCALE_STHOUSAND, ",");
  ResetSeparators();
  EXPECT_EQ(CDNum2().GetInvalidMessage(),
            "Felaktigt tal. Använd '.' som decimalavskiljare och eventuellt ',' som tusenseparator.");
}

TEST_F(BoundNumberTest, IntegerEntryAndAssignment) {
  CDInt count;
  count.Attach(&edit);
  EXPECT_EQ(edit.shown, "0");
  const int loadsBefore = edit.loads;
  EXPECT_TRUE(edit.Type("0012"));
  EXPECT_EQ(int(count), 12);
  EXPECT_EQ(edit.shown, "0012");
  EXPECT_EQ(edit.loads, loadsBefore);
  EXPECT_FALSE(edit.Type("12,0"));
  EXPECT_EQ(count.GetInvalidMessage(), "Felaktigt angivet heltal.");
  edit.SetConnectorInt(5);
  EXPECT_EQ(edit.GetConnectorInt(0), 5);
  EXPECT_EQ(edit.loads, loadsBefore);

  count = 7;
  EXPECT_EQ(edit.shown, "7");
  count.SetNull();
  EXPECT_EQ(edit.shown, "");
  CDInt other;
  other = -3;
  count = other;
  EXPECT_EQ(edit.shown, "-3");
  EXPECT_EQ(count.AsCInt(), &count);
  EXPECT_EQ(count.AsNum(), nullptr);
  EXPECT_EQ(count.GetValueTypeId(), 2);
  const CDInt copy(count);
  EXPECT_EQ(int(copy), -3);
  EXPECT_EQ(copy.GetControl(), nullptr);
}

TEST_F(BoundNumberTest, RecordFields) {
  CDInt count;
  CDNum2 amount;
  EXPECT_FALSE(count.LoadFromField("ANTAL"));
  EXPECT_FALSE(amount.StoreToField("BELOPP"));
  CTextRecord record;
  record.columns = {{"ANTAL", "17"}, {"BELOPP", "1234.56"}};
  record.AddField(&count, "ANTAL", 0);
  record.AddField(&amount, "BELOPP", 0);
  amount.Attach(&edit);
  EXPECT_TRUE(count.LoadFromField("ANTAL"));
  EXPECT_EQ(int(count), 17);
  EXPECT_TRUE(amount.LoadFromField("BELOPP"));
  EXPECT_EQ(edit.shown, "1\xA0" "234,56");
  amount = CNum2(CNum(3));
  EXPECT_TRUE(amount.StoreToField("UT"));
  EXPECT_EQ(record.columns["UT"], "3.00");
  EXPECT_EQ(amount.GetFieldIndex(), 1);
  EXPECT_EQ(count.GetFieldIndex(), 0);
}

}  // namespace
