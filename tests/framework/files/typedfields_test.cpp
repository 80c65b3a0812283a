#include "framework/files/typedfields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Fields over a byte vector, as the cache file keeps them over its file.
class CMemoryFields : public CPTypedFields {
 public:
  void Write(const void* data, UINT count) override {
    const auto* bytes = static_cast<const uint8_t*>(data);
    stored.insert(stored.end(), bytes, bytes + count);
  }
  UINT ReadCached(void* data, UINT count) override {
    const UINT available = std::min<UINT>(count, UINT(stored.size() - readPosition));
    std::copy_n(stored.begin() + long(readPosition), available, static_cast<uint8_t*>(data));
    readPosition += available;
    return available;
  }

  std::vector<uint8_t> stored;
  size_t readPosition = 0;
};

using Bytes = std::vector<uint8_t>;

TEST(TypedFieldsTest, BytesOnTheFile) {
  const struct {
    const char* what;
    void (*write)(CMemoryFields&);
    Bytes bytes;
  } cases[] = {
      {"empty text", [](CMemoryFields& f) { f.WriteString(""); }, {0, 0, 0}},
      {"text", [](CMemoryFields& f) { f.WriteString("Ab\xF6"); }, {3, 0, 'A', 'b', 0xF6, 0}},
      {"long", [](CMemoryFields& f) { f.WriteLong(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"long order", [](CMemoryFields& f) { f.WriteLong(0x01020304); }, {4, 3, 2, 1}},
      {"short", [](CMemoryFields& f) { f.WriteShort(0x1234); }, {0x34, 0x12}},
      {"amount", [](CMemoryFields& f) { f.WriteNum2(NumFromDouble<CNum2>(1234.5)); },
       {7, 0, '1', '2', '3', '4', '.', '5', '0', 0}},
      {"whole number", [](CMemoryFields& f) { f.WriteNum0(CNum0(-12)); }, {3, 0, '-', '1', '2', 0}},
      {"null", [](CMemoryFields& f) {
         CNum6 empty;
         empty.SetNull();
         f.WriteNum(empty);
       }, {0, 0, 0}},
      {"invalid", [](CMemoryFields& f) {
         CNum2 invalid;
         invalid.SetInvalid();
         f.WriteNum2(invalid);
       }, {1, 0, '#', 0}},
  };
  for (const auto& c : cases) {
    CMemoryFields fields;
    c.write(fields);
    EXPECT_EQ(fields.stored, c.bytes) << c.what;
  }
}

TEST(TypedFieldsTest, RoundTrip) {
  CMemoryFields fields;
  const CString longText(std::string(65535, 'x'));
  EXPECT_TRUE(fields.WriteString(""));
  EXPECT_TRUE(fields.WriteString("Kassa och bank"));
  EXPECT_TRUE(fields.WriteString(longText));
  fields.WriteLong(INT32_MIN);
  fields.WriteShort(-1);
  fields.WriteNum2(NumFromDouble<CNum2>(-0.05));
  fields.WriteNum(NumFromDouble<CNum6>(3.141593));
  CNum2 empty;
  empty.SetNull();
  fields.WriteNum2(empty);

  CString text = "kvar";
  fields.ReadString(text);
  EXPECT_TRUE(text.IsEmpty());
  fields.ReadString(text);
  EXPECT_EQ(text, "Kassa och bank");
  fields.ReadString(text);
  EXPECT_EQ(text, longText);
  EXPECT_EQ(fields.ReadLong(), INT32_MIN);
  EXPECT_EQ(fields.ReadShort(), -1);
  EXPECT_EQ(fields.ReadNum2().GetText(0, '.', 0), "-0.05");
  EXPECT_EQ(fields.ReadNum6().GetText(0, '.', 0), "3.141593");
  EXPECT_TRUE(fields.ReadNum2().IsNull());
  EXPECT_EQ(fields.readPosition, fields.stored.size());
}

TEST(TypedFieldsTest, TextTooLongForItsLengthIsRefused) {
  CMemoryFields fields;
  EXPECT_FALSE(fields.WriteString(CString(std::string(65536, 'x'))));
  EXPECT_TRUE(fields.stored.empty());
}

TEST(TypedFieldsTest, TextEndsAtItsFirstNul) {
  CMemoryFields fields;
  fields.stored = {4, 0, 'a', 'b', 0, 'c', 0};
  CString text;
  fields.ReadString(text);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(fields.readPosition, 7u);
}

TEST(TypedFieldsTest, ShortReadEndsTheText) {
  CMemoryFields fields;
  fields.stored = {9, 0, 'a', 'b'};
  CString text;
  fields.ReadString(text);
  EXPECT_EQ(text, "ab");
  char buffer[4] = {};
  EXPECT_TRUE(fields.ReadBytes(buffer, sizeof buffer));
}

}  // namespace
