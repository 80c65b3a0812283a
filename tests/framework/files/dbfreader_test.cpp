// The dBase table reader over tables written by hand: fields by name, deleted records skipped with the caller's
// counter following, trimming, short files and memo blocks.

#include "framework/files/dbfreader.h"

#include <gtest/gtest.h>

#include "platform/base/cfile.h"
#include "tests/framework/files/dbfbytes.h"
#include "tests/support/scratchtree.h"

namespace {

CDbfTableBytes AccountTable() {
  return CDbfTableBytes({{"KONTONR", 'C', 6}, {"NAMN", 'C', 12}, {"SALDO", 'N', 10, 2}});
}

TEST(DbfReaderTest, SkipsDeletedRecordsAndTheCounterFollows) {
  CDbfReader table;
  ASSERT_TRUE(table.OpenBytes(AccountTable()
                                  .Record({"1910", "Kassa"}, true)
                                  .Record({"1920", "Plusgiro"}, true)
                                  .Record({"  1930  ", "  Bank  ", "   125.50 "})
                                  .Record({"2440", "Skulder"})
                                  .Bytes()));
  int32_t record = 0;
  CString text;
  ASSERT_TRUE(table.GetField(record, "kontonr", text)) << "names are compared without case";
  EXPECT_EQ(text, "1930") << "blanks removed on both sides";
  EXPECT_EQ(record, 2);
  char type = 0;
  uint8_t decimals = 0;
  ASSERT_TRUE(table.GetField(record, "SALDO", text, type, decimals));
  EXPECT_EQ(text, "125.50");
  EXPECT_EQ(type, 'N');
  EXPECT_EQ(decimals, 2);
  ++record;
  ASSERT_TRUE(table.GetField(record, "NAMN", text));
  EXPECT_EQ(text, "Skulder");
  ++record;
  EXPECT_FALSE(table.GetField(record, "NAMN", text)) << "past the last record";
  EXPECT_EQ(text, "");
  record = 3;
  EXPECT_FALSE(table.GetField(record, "SAKNAS", text, type, decimals));
  EXPECT_EQ(type, 0);
  EXPECT_EQ(decimals, CDbfReader::kNoDecimals);
}

TEST(DbfReaderTest, OpensEmptyTablesAndRefusesShortOnes) {
  CDbfReader table;
  ASSERT_TRUE(table.OpenBytes(AccountTable().Bytes()));
  int32_t record = 0;
  CString text;
  EXPECT_FALSE(table.GetField(record, "KONTONR", text)) << "a table without records";
  const std::string whole = AccountTable().Record({"1930"}).Bytes();
  EXPECT_FALSE(table.OpenBytes(whole.substr(0, 20))) << "a header cut short";
  EXPECT_FALSE(table.OpenBytes(whole.substr(0, 70))) << "the descriptors cut short";
  EXPECT_FALSE(table.OpenBytes(AccountTable().Record({"1930"}).Bytes().substr(0, 32 + 97 + 10)))
      << "the first record cut short";
}

// A damaged header is refused at the open: a record of length 0 would make every record the same and a reader of
// the next record run for ever, and a table claiming more than its file holds was cut off.
TEST(DbfReaderTest, RefusesDamagedHeaders) {
  const std::string good = AccountTable().Record({"1930"}).Record({"2440"}).Bytes();
  const auto changed = [&](size_t at, char value) {
    std::string bytes = good;
    bytes[at] = value;
    return bytes;
  };
  std::string zeroLength = changed(10, 0);
  zeroLength[11] = 0;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"record length 0", zeroLength},
      {"fields past the record", changed(10, 5)},
      {"more records than the file holds", changed(4, 3)},
      {"a header shorter than its own fields", changed(8, 20)},
  };
  for (const auto& c : cases) {
    CDbfReader table;
    EXPECT_FALSE(table.OpenBytes(c.bytes)) << c.what;
  }
  CDbfReader table;
  ASSERT_TRUE(table.OpenBytes(good));
  int32_t record = 2;
  CString text;
  EXPECT_FALSE(table.GetField(record, "KONTONR", text)) << "no record past the count";
}

TEST(DbfReaderTest, ReadsTablesAndMemosFromFiles) {
  CScratchTree tree;
  tree.Write("KONTO.DBF", AccountTable().Record({"1930", "Bank"}).Bytes());
  CDbfReader table;
  ASSERT_TRUE(table.Open("C:\\konto.dbf", CFile::modeRead));
  int32_t record = 0;
  CString text;
  ASSERT_TRUE(table.GetField(record, "NAMN", text));
  EXPECT_EQ(text, "Bank");
  EXPECT_FALSE(table.Open("C:\\saknas.dbf", CFile::modeRead));

  std::string memo(512 * 3, '\0');
  const std::string text3 = "  Periodisering  ";
  memo += std::string("\0\0\0\0", 4) + char(text3.size()) + std::string("\0\0\0", 3) + text3 + '\0' + "skräp";
  tree.Write("VERIF.DBT", memo);
  EXPECT_EQ(CDbfReader::ReadMemo("C:\\VERIF.DBT", 3), "  Periodisering") << "block 3 from byte 1544";
  EXPECT_EQ(CDbfReader::ReadMemoTrimmed("C:\\VERIF.DBT", 3), "Periodisering");
  EXPECT_EQ(CDbfReader::ReadMemo("C:\\SAKNAS.DBT", 3), "");
}

}  // namespace
