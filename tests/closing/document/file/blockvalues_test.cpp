// Typed values of form blocks: the text form of current files and the binary form of files up to version 8, read
// from bytes written by hand; and the statement trees a save writes beside the closing file.

#include "closing/document/file/blockvalues.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "closing/document/data/closingsections.h"
#include "framework/files/cachefile.h"
#include "framework/values/date.h"
#include "framework/values/intvalue.h"
#include "framework/values/num.h"
#include "tests/support/closingbytes.h"
#include "tests/support/scratchtree.h"

namespace {

class BlockValuesTest : public ::testing::Test {
 protected:
  void TearDown() override { loadingFileVersion = -1; }

  // Reads from the bytes as a file of the version.
  void ReadAs(int32_t version, const std::string& bytes, const std::function<void(CPCacheFile&)>& read) {
    tree.Write("values.bin", bytes);
    CPCacheFile file;
    ASSERT_TRUE(file.Open("C:\\values.bin", CFile::modeRead));
    loadingFileVersion = version;
    read(file);
    EXPECT_TRUE(file.IsOK());
    EXPECT_EQ(file.GetPosition(), bytes.size()) << "every byte of the value is read";
    loadingFileVersion = -1;
  }
  std::string Written(const std::function<void(CPCacheFile&)>& write) {
    CPCacheFile file;
    EXPECT_TRUE(file.Open("C:\\written.bin", CFile::modeCreate | CFile::modeWrite));
    write(file);
    file.Close();
    std::ifstream in(tree.Host("written.bin"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  CScratchTree tree;
};

TEST_F(BlockValuesTest, LongsInBothForms) {
  struct Case {
    int32_t version;
    std::string bytes;
    bool valid;
    bool null;
    int32_t value;
  };
  const Case cases[] = {
      {9, CBytes().Str("-42").Data(), true, false, -42},
      {9, CBytes().Str("#").Data(), false, false, 0},
      {9, CBytes().Str("").Data(), true, true, 0},
      {8, CBytes().Int(777).Int(1234).Int(kStateValid).Data(), true, false, 1234},
      {8, CBytes().Int(0).Int(0).Int(kStateEmpty).Data(), true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    CLong value;
    value.SetValue(5);
    ReadAs(c.version, c.bytes, [&](CPCacheFile& file) { ReadBlockLong(file, value); });
    EXPECT_EQ(value.IsValid(), c.valid);
    EXPECT_EQ(value.IsNull(), c.null);
    if (c.valid) {
      EXPECT_EQ(value.GetValue(), c.value);
    }
  }
  CLong invalid;
  invalid.SetInvalid();
  CLong empty;
  empty.SetNull();
  CLong number;
  number.SetValue(-42);
  EXPECT_EQ(Written([&](CPCacheFile& file) {
              for (const CLong* value : {&number, &invalid, &empty}) WriteBlockLong(file, *value);
            }),
            CBytes().Str("-42").Str("#").Str("").Data());
}

TEST_F(BlockValuesTest, DatesInBothForms) {
  struct Case {
    int32_t version;
    std::string bytes;
    const char* text;  // empty: an empty date
  };
  const Case cases[] = {
      {119, CBytes().Str("20121231").Data(), "2012-12-31"},
      {9, CBytes().Str("").Data(), ""},
      {8, CBytes().Short(2003).Raw(std::string("\x02\x1c", 2)).Int(1).Data(), "2003-02-28"},
      {8, CBytes().Short(2003).Raw(std::string("\x02\x1c", 2)).Int(0).Data(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CPDateEx date(2000, 1, 1);
    ReadAs(c.version, c.bytes, [&](CPCacheFile& file) { ReadBlockDate(file, date); });
    if (*c.text) {
      EXPECT_EQ(date.GetText(), c.text);
    } else {
      EXPECT_TRUE(date.IsNull());
    }
  }
  CPDateEx day(2012, 6, 5);
  CPDateEx empty;
  empty.SetNull();
  EXPECT_EQ(Written([&](CPCacheFile& file) {
              WriteBlockDate(file, day);
              WriteBlockDate(file, empty);
            }),
            CBytes().Str("20120605").Str("").Data());
}

TEST_F(BlockValuesTest, NumbersInBothFormsAndTextOnly) {
  const std::string binary =
      CBytes().Int(0).Int(int32_t(uint32_t(12345678900LL & 0xFFFFFFFF))).Int(int32_t(12345678900LL >> 32))
          .Int(kStateValid).Raw(std::string(14, 'x')).Data();
  CNum2 number;
  ReadAs(8, binary, [&](CPCacheFile& file) { ReadBlockNum(file, number); });
  EXPECT_EQ(number.GetText(0, '.', 0), "12345.68");
  ReadAs(9, CBytes().Str("-0.5").Data(), [&](CPCacheFile& file) { ReadBlockNum(file, number); });
  EXPECT_EQ(number.GetText(0, '.', 0), "-0.50");
  ReadAs(9, CBytes().Str("#").Data(), [&](CPCacheFile& file) { ReadBlockNum(file, number); });
  EXPECT_FALSE(number.IsValid());
  ReadAs(5, CBytes().Str("7.25").Data(), [&](CPCacheFile& file) { ReadBlockNumText(file, number); });
  EXPECT_EQ(number.GetText(0, '.', 0), "7.25") << "text whatever the version";
  number.SetText("1234.5", '.', 0);
  EXPECT_EQ(Written([&](CPCacheFile& file) { WriteBlockNum(file, number); }), CBytes().Str("1234.50").Data());
}

TEST_F(BlockValuesTest, Booleans) {
  struct Case {
    const char* text;
    bool value;
  };
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{"2", false}}) {
    bool flag = !c.value;
    ReadAs(119, CBytes().Str(c.text).Data(), [&](CPCacheFile& file) { ReadBlockBool(file, flag); });
    EXPECT_EQ(flag, c.value) << c.text;
  }
  EXPECT_EQ(Written([](CPCacheFile& file) {
              WriteBlockBool(file, true);
              WriteBlockBool(file, false);
            }),
            CBytes().Str("1").Str("0").Data());
}

}  // namespace
