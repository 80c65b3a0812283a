// Every row form's record, framed as the closing file holds it, reads through the engine's own block reader: its
// page count and every stored field come back. The framed records are written beside the test as the seeds of the
// form-block fuzz target (tests/fuzz/formblocks/seeds).

#include <fstream>

#include "closing/appendices/rowforms/blk001.h"
#include "closing/appendices/rowforms/blk019.h"
#include "closing/forms/engine/blockframing.h"
#include "closing/forms/engine/blockrecord.h"
#include "tests/closing/appendices/rowforms/rowformbench.h"

namespace {

class RowRecordTest : public RowFormBench {};

class CRecordCounter : public IBlockStreamReader {
 public:
  EBlock ReadBlock(const CFrame& frame, CRecordSource& source) override {
    type = frame.type;
    result = ReadBlockRecord(source, kNewestFileVersion, record);
    return EBlock::kRead;
  }
  int type = 0;
  ERecordRead result = ERecordRead::kDamaged;
  CBlockRecord record;
};

TEST_F(RowRecordTest, EveryFormsRecordReadsAsABlockOfTheClosingFile) {
  constexpr uint8_t kNewestVersionChoice = 7;  // the fuzz target's choice of the newest file version
  for (const int type : {2, 3, 63, 7, 8, 14, 22, 32, 82}) {
    SCOPED_TRACE(type);
    CBlkData& form = Create(type);
    form.SetVariantCode(0, "019.A");
    // The fuzz target reads 4 096 bytes of an input: a second page only where the record stays within them.
    if (type == kBlk001Type) dynamic_cast<CRowForm&>(form).AddPage(false);
    Type(form, kBlk001Text + 1, "Rad");
    Type(form, kPageIdStep + 1101, "12,5");
    CMemoryRecords framed;
    WriteFrameHead(framed, type);
    const std::string record = SaveRecord(form);
    framed.WriteInt32(int32_t(record.size() + 4));
    framed.Write(record.data(), uint32_t(record.size()));
    WriteEndRecord(framed);
    framed.SeekTo(0);
    CRecordCounter counter;
    EXPECT_EQ(ReadBlockStream(framed, kNewestFileVersion, counter), EStreamEnd::kEndRecord);
    EXPECT_EQ(counter.type, type);
    EXPECT_EQ(counter.result, ERecordRead::kOk);
    EXPECT_EQ(counter.record.pageCount, form.GetPageCount());
    size_t stored = 0;
    for (const auto& [id, entry] : form.GetFields()) stored += entry->state != CIDOTabEntry::kNotStored;
    EXPECT_EQ(counter.record.fields.size(), stored);
    std::ofstream("formblocks_type" + std::to_string(type) + ".bin", std::ios::binary)
        << char(kNewestVersionChoice) << framed.Bytes();
  }
}

}  // namespace
