// The appendix's own part of its record, as byte fixtures of the file versions that changed it, and its row
// table's bounds.

#include "closing/forms/kit/appendixextra.h"

#include "closing/forms/engine/blockrecord.h"
#include "closing/forms/engine/formblocksection.h"
#include "closing/forms/engine/recordio.h"
#include "closing/forms/kit/blkegenbilaga.h"
#include "closing/forms/kit/blkstatus.h"
#include "tests/closing/forms/kit/formbench.h"

namespace {

// Little-endian words and texts as the record holds them.
class CExtraBytes {
 public:
  CExtraBytes& U16(int value) {
    bytes_ += char(value & 0xFF);
    bytes_ += char((value >> 8) & 0xFF);
    return *this;
  }
  CExtraBytes& U32(int64_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes_ += char((value >> shift) & 0xFF);
    return *this;
  }
  CExtraBytes& Text(const std::string& text) {
    U16(int(text.size()));
    bytes_ += text;
    bytes_ += '\0';
    return *this;
  }
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

// The appendix part of a file of the version: appendix number "4.1", page 2, account 1930, "EVA" on 2011-12-31,
// finished, number entered, reserved 9 and reserved words 1..6, title, row key 17, stored text, transactions made
// (from version 63) and two rows.
std::string ExtraOfVersion(int version) {
  CExtraBytes bytes;
  bytes.Text("4.1").U16(0).U16(2).U16(0);
  if (version >= 101)
    bytes.U32(1930);
  else
    bytes.U16(1930);
  bytes.Text("EVA").Text("2011-12-31").U16(1).U16(1).U16(9);
  for (int word = 1; word <= 6; ++word) bytes.U16(word);
  bytes.Text("Inventarier").U32(17).Text("anteckning");
  if (version >= 63) bytes.U16(1);
  bytes.U32(2).U32(30).U32(5).U32(1).U32(-1).U32(-1).U32(0);
  return bytes.str();
}

TEST(AppendixExtra, FilesOfEachVersionReadAlike) {
  for (int version : {62, 63, 100, 101, kNewestFileVersion}) {
    CMemoryRecords source(ExtraOfVersion(version));
    CAppendixExtra extra;
    ASSERT_TRUE(ReadAppendixExtra(source, version, extra)) << version;
    EXPECT_EQ(source.BytesLeft(), 0u) << version;
    EXPECT_EQ(extra.appendixNumber, "4.1");
    EXPECT_EQ(extra.pageNumber, 2);
    EXPECT_FALSE(extra.accountEmpty);
    EXPECT_EQ(extra.account, 1930) << version;
    EXPECT_EQ(extra.preparedOn, "2011-12-31");
    EXPECT_EQ(extra.status, 1);
    EXPECT_EQ(extra.reservedValue, 9);
    EXPECT_EQ(extra.reservedRead[0], 2) << "the second word of a pair wins";
    EXPECT_EQ(extra.reservedRead[2], 6);
    EXPECT_EQ(extra.title, "Inventarier");
    EXPECT_EQ(extra.statementRowKey, 17);
    EXPECT_EQ(extra.storedText, "anteckning");
    EXPECT_EQ(extra.transactionsMade, version >= 63) << version;
    ASSERT_EQ(extra.rows.GetCount(), 2);
    EXPECT_EQ(*extra.rows.GetEntry(0), (CBlkRowEntry{30, 5, 1}));
    EXPECT_EQ(*extra.rows.GetEntry(1), (CBlkRowEntry{-1, -1, 0}));
  }
}

TEST(AppendixExtra, TheWriterWritesTheNewestLayoutExceptTheReservedWords) {
  CMemoryRecords source(ExtraOfVersion(kNewestFileVersion));
  CAppendixExtra extra;
  ASSERT_TRUE(ReadAppendixExtra(source, kNewestFileVersion, extra));
  CMemoryRecords written;
  ASSERT_TRUE(WriteAppendixExtra(written, extra));
  std::string expected = ExtraOfVersion(kNewestFileVersion);
  const size_t reservedAt = 6 + 6 + 4 + 6 + 13 + 6;  // after the three status words
  expected.replace(reservedAt, 12, std::string(12, '\0'));
  EXPECT_EQ(written.Bytes(), expected);
}

TEST(AppendixExtra, ARowCountBeyondTheRecordIsRefused) {
  struct Case {
    int64_t count;
    size_t rowsPresent;
    bool read;
  };
  const Case cases[] = {
      {0, 0, true},
      {3, 3, true},
      {6200, 6200, true},
      {6201, 6201, false},  // more than 62 pages of 100 rows
      {4, 3, false},        // more than the bytes left hold
      {0x7FFFFFFF, 1, false},
      {-1, 1, false},
  };
  for (const Case& c : cases) {
    std::string bytes = ExtraOfVersion(kNewestFileVersion);
    bytes.resize(bytes.size() - 28);  // the stored rows
    CExtraBytes rows;
    rows.U32(c.count);
    for (size_t row = 0; row < c.rowsPresent; ++row) rows.U32(-1).U32(-1).U32(1);
    CMemoryRecords source(bytes + rows.str());
    CAppendixExtra extra;
    EXPECT_EQ(ReadAppendixExtra(source, kNewestFileVersion, extra), c.read) << c.count;
    EXPECT_EQ(extra.rows.GetCount(), c.read ? int(c.count) : 0) << c.count;
  }
}

TEST(AppendixExtra, EveryShortenedRecordFails) {
  const std::string whole = ExtraOfVersion(kNewestFileVersion);
  for (size_t length = 0; length < whole.size(); ++length) {
    CMemoryRecords source(whole.substr(0, length));
    CAppendixExtra extra;
    EXPECT_FALSE(ReadAppendixExtra(source, kNewestFileVersion, extra)) << length;
  }
}

class AppendixRecordTest : public FormBench {};

class AppendixSaveTest : public FormBench {
 protected:
  void SetUp() override {
    FormBench::SetUp();
    RegisterFormBlockSection();
  }
  void TearDown() override {
    RegisterClosingSection(EClosingSection::kFormBlocks, nullptr);
    FormBench::TearDown();
  }
};

// A title or stored text longer than its 16-bit length holds fails the closing's save with its message and leaves
// the saved file as it was, instead of being stored cut; the longest one that fits is saved whole.
TEST_F(AppendixSaveTest, ATextTooLongForTheFileFailsTheClosingsSave) {
  struct Case {
    size_t titleLength;
    size_t storedLength;
    bool saves;
  };
  const Case cases[] = {{65535, 3, true}, {65536, 3, false}, {4, 65535, true}, {4, 65536, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.titleLength) + " " + std::to_string(c.storedLength));
    const std::string title(c.titleLength, 't');
    const std::string stored(c.storedLength, 's');
    closing.RemoveAllForms();
    auto& appendix = CreateAs<CBlkEgenBilaga>(kEgenBilagaType);
    appendix.SetTitleText(CString(title));
    appendix.storedText = CString(stored);
    ExpectClosingSave(c.saves, {title, stored});
  }
}

TEST_F(AppendixRecordTest, AnOlderFilesRecordLoadsIntoTheAppendix) {
  RegisterAppendixKitForms();
  for (int version : {62, 100}) {
    CMemoryRecords common;
    WriteBlockRecord(common, CBlockRecord());
    int loaded = 0;
    CBlkData& block = LoadRecord(kEgenBilagaType, common.Bytes() + ExtraOfVersion(version), version, loaded);
    auto& appendix = dynamic_cast<CBlkEgenBilaga&>(block);
    EXPECT_EQ(loaded, 1) << version;
    EXPECT_EQ(Read(appendix, kFieldAccount), "1930");
    EXPECT_EQ(Read(appendix, kFieldPage), "2");
    EXPECT_EQ(Read(appendix, kFieldAppendixNumber), "4.1");
    EXPECT_EQ(Read(appendix, kFieldPreparedOn), "2011-12-31");
    EXPECT_EQ(appendix.GetTitleText(), "Inventarier");
    EXPECT_EQ(appendix.GetStatus().GetState(), CStatus::kFinished);
    EXPECT_EQ(appendix.transactionsMade, version >= 63);
    EXPECT_EQ(appendix.GetRowInfo().GetCount(), 2);
    EXPECT_EQ(appendix.storedText, "anteckning");
  }
}

}  // namespace
