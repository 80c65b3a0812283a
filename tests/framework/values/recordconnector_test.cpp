// The record side of bound values: loading and storing every field, rejected columns and field look-ups.

#include <gtest/gtest.h>

#include "framework/values/connector.h"
#include "tests/framework/values/boundfixtures.h"
#include "tests/framework/values/fixedtoday.h"

namespace {

// A text record that counts the fields it rejected and can accept them anyway.
class CCountingRecord : public CTextRecord {
 public:
  bool OnFieldRejected(const char* name) override {
    rejected += name;
    rejected += ';';
    return acceptRejected;
  }
  std::string rejected;
  bool acceptRejected = false;
};

class RecordConnectorTest : public ::testing::Test {
 protected:
  CFixedToday today{2026, 6, 15};
  CCountingRecord record;
  CDString name;
  CDInt count;
  CDDate date;
};

TEST_F(RecordConnectorTest, AddingAFieldLoadsItOrAsksTheRecord) {
  record.columns = {{"NAMN", "Testab"}, {"ANTAL", "12"}};
  CStandInEdit edit;
  name.Attach(&edit);
  EXPECT_TRUE(record.AddField(&name, "NAMN", 0));
  EXPECT_EQ(edit.shown, "Testab");  // the load shows the column at once
  EXPECT_FALSE(record.AddField(&date, "DATUM", 0));
  EXPECT_EQ(record.rejected, "DATUM;");
  EXPECT_EQ(date.GetOwner(), &record);  // rejected, but attached and mapped all the same
  EXPECT_EQ(record.GetFieldName(&date), "DATUM");

  record.acceptRejected = true;
  EXPECT_TRUE(record.AddField(&count, "SAKNAS", 0));
  EXPECT_EQ(record.rejected, "DATUM;SAKNAS;");
  EXPECT_FALSE(record.AddField(nullptr, "X", 0));
  EXPECT_FALSE(record.AddField(&count, nullptr, 0));
  EXPECT_EQ(record.GetFieldCount(), 3);
  EXPECT_EQ(record.GetFieldName(nullptr), "");
}

TEST_F(RecordConnectorTest, LoadAndStoreAskEveryField) {
  record.columns = {{"NAMN", "Testab"}, {"DATUM", "2024-03-15"}};
  record.acceptRejected = true;
  record.AddField(&count, "ANTAL", 0);  // no such column: its load fails, the others still load
  record.AddField(&name, "NAMN", 0);
  record.AddField(&date, "DATUM", 1);  // exempt from storing
  name = "Annat";
  EXPECT_FALSE(record.LoadFields());
  EXPECT_EQ(name, "Testab");

  count = CInt(5);
  name = "Nytt";
  date.Set(2025, 1, 2);
  EXPECT_TRUE(record.StoreFields());
  EXPECT_EQ(record.columns["ANTAL"], "5");
  EXPECT_EQ(record.columns["NAMN"], "Nytt");
  EXPECT_EQ(record.columns["DATUM"], "2024-03-15");  // the exempt field is not written

  count.SetInvalid();  // an invalid integer cannot be written: the result is false, the next field still stored
  name = "Sist";
  EXPECT_FALSE(record.StoreFields());
  EXPECT_EQ(record.columns["NAMN"], "Sist");
}

TEST_F(RecordConnectorTest, FieldIntegerByName) {
  record.acceptRejected = true;
  record.AddField(&count, "Antal", 0);
  record.AddField(&name, "Namn", 0);
  count = CInt(42);
  name = "A";
  CInt value;
  EXPECT_TRUE(record.GetFieldInt("ANTAL", value));
  EXPECT_EQ(int(value), 42);
  EXPECT_TRUE(record.GetFieldInt("namn", value));
  EXPECT_EQ(int(value), 65);
  EXPECT_FALSE(record.GetFieldInt("SAKNAS", value));
  EXPECT_FALSE(value.IsValid());
}

}  // namespace
