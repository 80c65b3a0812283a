#include "framework/values/boundvalue.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/values/flagsetter.h"
#include "framework/values/format.h"
#include "tests/framework/values/boundfixtures.h"
#include "tests/framework/values/fixedtoday.h"

namespace {

class BoundValueTest : public ::testing::Test {
 protected:
  CFixedToday today{2026, 6, 15};
  CStandInEdit edit;
};

TEST_F(BoundValueTest, AttachingShowsTheValueAndAnAssignmentRewritesIt) {
  CDDate date;
  date.Set(2012, 12, 31);
  date.Attach(&edit);
  EXPECT_EQ(edit.shown, "2012-12-31");
  EXPECT_EQ(edit.GetConnector(), &date);
  date += 1;
  EXPECT_EQ(edit.shown, "2013-01-01");
  date.SetNull();
  EXPECT_EQ(edit.shown, "");
  date = CPDate(2024, 2, 29);
  EXPECT_EQ(edit.shown, "2024-02-29");
}

TEST_F(BoundValueTest, AnEntryIsNotRewrittenIntoItsControl) {
  CDDate date;
  date.Attach(&edit);
  const int loadsBefore = edit.loads;
  EXPECT_TRUE(edit.Type("240315"));
  EXPECT_EQ(edit.loads, loadsBefore);
  EXPECT_EQ(edit.shown, "240315");
  EXPECT_EQ(date.CPDateEx::GetText(), "2024-03-15");

  EXPECT_FALSE(edit.Type("2024-02-30"));
  EXPECT_EQ(edit.shown, "2024-02-30");
  EXPECT_EQ(date.GetEntryText(), "2024-02-30");
  EXPECT_EQ(date.GetInvalidMessage(), "Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.");

  date.Set(2024, 3, 16);  // an assignment in code after the entry rewrites the control
  EXPECT_EQ(edit.loads, loadsBefore + 1);
  EXPECT_EQ(edit.shown, "2024-03-16");
}

TEST_F(BoundValueTest, ClearedDateTakesTheDefaultDate) {
  CDDate date;
  date.Set(2024, 1, 1);
  date.Attach(&edit);
  EXPECT_TRUE(edit.Type(""));
  EXPECT_TRUE(date.IsNull());
  EXPECT_TRUE(date.IsValid());
  date.SetDefaultDate(CPDateEx(2024, 12, 31));
  date.SetTextStyle(1);
  EXPECT_TRUE(edit.Type(""));
  EXPECT_EQ(date.CPDateEx::GetText(), "2024-12-31");
  EXPECT_EQ(edit.GetConnectorText(0), "24-12-31");
  EXPECT_EQ(edit.GetConnectorInt(0), -1);
  EXPECT_EQ(date.GetValueTypeId(), 6);
  EXPECT_EQ(date.GetTypeId(), 6);
  EXPECT_EQ(date.AsCDDate(), &date);
  EXPECT_EQ(date.AsCDString(), nullptr);
  EXPECT_EQ(date.AsNum(), nullptr);
  EXPECT_EQ(date.AsCInt(), nullptr);
  EXPECT_EQ(date.AsOrgNo(), nullptr);
}

TEST_F(BoundValueTest, BoundTextAnswersTheConnector) {
  CDString text;
  text.Attach(&edit);
  EXPECT_EQ(edit.GetConnectorInt(0), -1);
  EXPECT_TRUE(edit.Type("Abc"));
  EXPECT_EQ(edit.GetConnectorInt(0), 65);
  EXPECT_EQ(text.GetDBFieldConnector()->GetIntValue(), 65);
  edit.SetConnectorInt(66);
  EXPECT_EQ(text, "B");
  text = "\xE5t";  // a character above 127 answers as a signed byte
  EXPECT_EQ(edit.GetConnectorInt(0), -27);
  EXPECT_EQ(edit.shown, "\xE5t");
  EXPECT_EQ(text.Replace("t", "tt"), 1);
  EXPECT_EQ(edit.shown, "\xE5tt");
  text.Empty();
  EXPECT_EQ(edit.shown, "");
  EXPECT_EQ(text.GetInvalidMessage(), "Ogiltigt värde.");
  EXPECT_EQ(text.AsCDString(), &text);
  EXPECT_EQ(text.GetTypeId(), 1);

  CDString other;
  other = "x";
  text = other;
  EXPECT_EQ(edit.shown, "x");
  const CDString copy(text);
  EXPECT_EQ(copy.GetControl(), nullptr);
  EXPECT_TRUE(copy == text && copy == "x" && "x" == copy && copy == CString("x") && copy != "y");
  EXPECT_EQ(copy + "y" + copy, "xyx");
  EXPECT_EQ('<' + copy + '>', "<x>");
}

TEST_F(BoundValueTest, BoundOrganisationNumber) {
  CDOrgNo number;
  number.Attach(&edit);
  EXPECT_TRUE(edit.Type("5560123456"));
  EXPECT_EQ(edit.shown, "5560123456");
  EXPECT_EQ(edit.GetConnectorText(0), "556012-3456");
  EXPECT_TRUE(edit.Type("5560123457"));  // no valid number, so kept as a free text
  EXPECT_EQ(number.GetState(), CPOrgNo::kFreeText);
  EXPECT_FALSE(edit.Type("5560123457890"));
  EXPECT_EQ(number.GetInvalidMessage(), "Felaktigt organisations- eller personnummer.");
  EXPECT_TRUE(edit.Type(""));
  EXPECT_TRUE(number.IsEmpty());
  EXPECT_TRUE(edit.Type("GB12345"));
  EXPECT_EQ(number.GetState(), CPOrgNo::kFreeText);
  number.SetText("19121212-1212", false);
  EXPECT_EQ(edit.shown, "121212+1212");
  number.SetTextStyle(2);
  CDOrgNo other;
  other.SetText("5560123456", false);
  number = other;
  EXPECT_EQ(edit.shown, "5560123456");
  EXPECT_EQ(number.AsOrgNo(), &number);
  EXPECT_EQ(edit.GetConnectorInt(0), -1);
}

TEST_F(BoundValueTest, OrganisationNumberTakesAnotherNumberAndAnOwnerFlag) {
  CDOrgNo number;
  number.Attach(&edit);
  CPOrgNo plain;
  plain.SetText("5560123456", false);
  number.Assign(plain);
  EXPECT_EQ(edit.shown, "556012-3456");
  EXPECT_EQ(number, plain);
  EXPECT_EQ(number.GetOwnerFlag(), 0);
  number.SetOwnerFlag(3);
  EXPECT_EQ(number.GetOwnerFlag(), 3);
}

TEST_F(BoundValueTest, LinksBreakFromEitherSide) {
  CDDate first, second;
  first.Attach(&edit);
  second.Attach(&edit);  // the control's previous value loses its control
  EXPECT_EQ(first.GetControl(), nullptr);
  EXPECT_EQ(second.GetControl(), &edit);
  EXPECT_EQ(edit.GetConnector(), &second);

  CStandInEdit other;
  second.Attach(&other);
  EXPECT_EQ(edit.GetConnector(), nullptr);
  EXPECT_EQ(other.GetConnector(), &second);

  {
    auto control = std::make_unique<CStandInEdit>();
    first.Attach(control.get());
  }
  EXPECT_EQ(first.GetControl(), nullptr);
  first.Set(2024, 1, 1);  // nothing to update

  {
    CDDate shortLived;
    shortLived.Attach(&edit);
  }
  EXPECT_EQ(edit.GetConnector(), nullptr);
  EXPECT_EQ(edit.GetConnectorText(0), "");
  EXPECT_EQ(edit.GetConnectorInt(0), -1);
  EXPECT_FALSE(edit.IsConnectorValid());
  edit.SetConnectorText("2024-01-01");  // nothing happens without a value

  CDDate unattached;
  unattached.Set(2024, 5, 5);  // a value never attached can be assigned freely
  EXPECT_EQ(unattached.CPDateEx::GetText(), "2024-05-05");
  const CDDate copy(second);
  EXPECT_EQ(copy.GetControl(), nullptr);
}

TEST_F(BoundValueTest, RecordFields) {
  CDString name;
  CDDate date;
  CDOrgNo number;
  EXPECT_FALSE(name.LoadFromField("NAMN"));
  EXPECT_FALSE(date.StoreToField("DATUM"));
  EXPECT_EQ(name.GetFieldIndex(), -1);
  EXPECT_EQ(number.GetFieldIndex(), -1);

  CTextRecord record;
  record.columns = {
      {"NAMN", "Testab"}, {"DATUM", "2024-03-15"}, {"ORGNR", "556012-3456"}, {"LANG", "5560123457890"}};
  EXPECT_FALSE(record.AddField(&name, "", 0));
  ASSERT_TRUE(record.AddField(&name, "NAMN", 0));
  ASSERT_TRUE(record.AddField(&date, "DATUM", 0));
  ASSERT_TRUE(record.AddField(&number, "ORGNR", 0));
  name.Attach(&edit);
  EXPECT_TRUE(name.LoadFromField("NAMN"));
  EXPECT_EQ(edit.shown, "Testab");
  EXPECT_FALSE(name.LoadFromField("SAKNAS"));
  EXPECT_EQ(edit.shown, "");  // the field is assigned whatever the answer
  EXPECT_TRUE(date.LoadFromField("DATUM"));
  EXPECT_EQ(date.CPDateEx::GetText(), "2024-03-15");
  EXPECT_FALSE(number.LoadFromField("LANG"));  // neither a number nor a free text
  EXPECT_TRUE(number.LoadFromField("ORGNR"));
  EXPECT_TRUE(number.StoreToField("UT"));
  EXPECT_EQ(record.columns["UT"], "165560123456");
  EXPECT_EQ(name.GetFieldIndex(), 0);
  EXPECT_EQ(date.GetFieldIndex(), 1);
  EXPECT_EQ(number.GetFieldIndex(), 13);
  date.CPDBFieldConnector::Detach();
  EXPECT_EQ(date.GetFieldIndex(), -1);
  EXPECT_EQ(static_cast<CPDBFieldConnector&>(number).GetFieldIndex(), 13);  // one override answers both sides
  EXPECT_FALSE(number.QueryField());
}

TEST_F(BoundValueTest, RecordAndFieldOutliveEachOther) {
  CDString name;
  {
    CTextRecord record;
    record.AddField(&name, "NAMN", 7);
    EXPECT_EQ(name.GetOwner(), &record);
    EXPECT_EQ(name.GetNumber(), 7);
  }
  EXPECT_EQ(name.GetOwner(), nullptr);
  CTextRecord record;
  {
    CDString shortLived;
    record.AddField(&shortLived, "X", 0);
  }
  CDString later;
  record.AddField(&later, "Y", 0);
  EXPECT_EQ(later.GetFieldIndex(), 0);
}

TEST_F(BoundValueTest, FormatterTakesTheBoundTextsText) {
  CDString name;
  name = "Testab";
  CDDate date;
  date.Set(2024, 3, 15);
  const CString text = Format("%s %D %s|", name, date, name);
  name = "Annat";  // the text was taken when the call was made
  EXPECT_EQ(text, "Testab 2024-03-15 Testab|");
}

TEST(FlagSetter, SetsAndRestores) {
  uint8_t flag = 0;
  {
    CFlagSetter guard(&flag);
    EXPECT_EQ(flag, 1);
    {
      CFlagSetter inner(&flag);
      inner.Set(5);
      EXPECT_EQ(flag, 5);
    }
    EXPECT_EQ(flag, 1);
  }
  EXPECT_EQ(flag, 0);
}

}  // namespace
