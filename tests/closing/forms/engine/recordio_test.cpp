// The record texts of the closing file: their bytes up to the longest text a 16-bit length holds, the refusal of a
// longer one, and reads that end inside a text.

#include "closing/forms/engine/recordio.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A record that ends at a given byte and counts every read that asked for more bytes than were left: a text's
// reader looks at the bytes left before it reads.
class CCountingSource : public CBoundedSource {
 public:
  using CBoundedSource::CBoundedSource;
  bool Read(void* buffer, uint32_t count) override {
    if (count > BytesLeft()) ++readsPastEnd;
    return CBoundedSource::Read(buffer, count);
  }
  int readsPastEnd = 0;
};

std::string Letters(size_t length) {
  std::string text(length, 'a');
  for (size_t n = 0; n < length; ++n) text[n] = char('a' + n % 26);
  return text;
}

struct RecordTextCase {
  size_t length;
  bool written;
};
// 65536 would wrap to a length of 0 and 131071 to 65535: neither may be stored cut.
constexpr RecordTextCase kRecordTextCases[] = {{0, true},     {1, true},     {80, true},     {256, true},
                                               {65534, true}, {65535, true}, {65536, false}, {65537, false},
                                               {131071, false}};

TEST(RecordText, TextsUpToTheLongestLengthAreWrittenWholeAndLongerOnesRefused) {
  for (const RecordTextCase& c : kRecordTextCases) {
    SCOPED_TRACE(c.length);
    const std::string text = Letters(c.length);
    CMemoryRecords fromString;
    CMemoryRecords fromCString;
    EXPECT_EQ(BlkWriteString(fromString, text), c.written);
    EXPECT_EQ(BlkWriteString(fromCString, CString(text)), c.written);
    EXPECT_EQ(fromCString.Bytes(), fromString.Bytes());
    if (!c.written) {
      EXPECT_TRUE(fromString.Bytes().empty()) << "a refused text leaves no bytes";
      continue;
    }
    const std::string& bytes = fromString.Bytes();
    ASSERT_EQ(bytes.size(), 2 + c.length + 1);
    EXPECT_EQ(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8, int(c.length));
    EXPECT_EQ(bytes.substr(2, c.length), text);
    EXPECT_EQ(bytes.back(), '\0');
    fromString.SeekTo(0);
    std::string read;
    ASSERT_TRUE(BlkReadString(fromString, read));
    EXPECT_EQ(read, text);
    EXPECT_EQ(fromString.BytesLeft(), 0u);
  }
}

TEST(RecordText, ATextEndsAtItsFirstZeroByteButTakesAllItsBytes) {
  CMemoryRecords records(std::string("\x05\x00" "ab\0cd\0" "\x01\x00" "x\0", 12));
  CString first;
  std::string second;
  ASSERT_TRUE(BlkReadString(records, first));
  EXPECT_EQ(first, "ab");
  ASSERT_TRUE(BlkReadString(records, second));
  EXPECT_EQ(second, "x");
  EXPECT_EQ(records.BytesLeft(), 0u);
}

// Cut at every byte of the length, of the text and of its zero byte, the read fails, keeps the text it was given
// and never asks for bytes that are not there.
TEST(RecordText, EveryReadCutShortFailsWithoutReadingPastTheEnd) {
  for (const size_t length : {size_t(0), size_t(1), size_t(65534), size_t(65535)}) {
    CMemoryRecords records;
    ASSERT_TRUE(BlkWriteString(records, Letters(length)));
    for (uint64_t end = 0; end < records.GetLength(); ++end) {
      records.SeekTo(0);
      CCountingSource cut(records, end);
      std::string text = "kvar";
      CString cstring = "kvar";
      const bool read = BlkReadString(cut, text);
      cut.SeekTo(0);
      const bool readCString = BlkReadString(cut, cstring);
      if (read || readCString || text != "kvar" || cstring != "kvar" || cut.readsPastEnd != 0) {
        ADD_FAILURE() << "length " << length << ", cut at " << end << ": read as text " << read
                      << ", as CString " << readCString << ", reads past the end " << cut.readsPastEnd;
        break;
      }
    }
  }
}

// A length that the bytes left cannot hold is damage: nothing is read for it, however long it says the text is.
TEST(RecordText, ALengthBeyondTheBytesLeftReadsNothing) {
  for (const char* length : {"\xFF\xFF", "\x00\x01", "\x04\x00"}) {
    CMemoryRecords records(std::string(length, 2) + "abc");
    CCountingSource source(records, records.GetLength());
    std::string text;
    EXPECT_FALSE(BlkReadString(source, text));
    EXPECT_EQ(source.readsPastEnd, 0);
    EXPECT_TRUE(text.empty());
  }
}

}  // namespace
