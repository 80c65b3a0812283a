// The form-block section of the closing file, driven through the closing file's section interface.

#include "closing/forms/engine/formblocksection.h"

#include "closing/document/file/bokfdata.h"
#include "tests/closing/forms/engine/formtestkit.h"
#include "tests/support/closingfixture.h"

namespace {

class FormBlockSectionTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    SetFormClass(kFormType, RUNTIME_CLASS(CFieldForm));
    RegisterFormBlockSection();
  }
  void TearDown() override {
    RegisterClosingSection(EClosingSection::kFormBlocks, nullptr);
    SetFormClass(kFormType, nullptr);
    ClosingTest::TearDown();
  }
};

TEST_F(FormBlockSectionTest, WritesAndReadsTheClosingsBlocks) {
  IClosingSectionHandler* section = GetClosingSectionHandler(EClosingSection::kFormBlocks);
  ASSERT_NE(section, nullptr);
  {
    CBokfData closing;
    CFieldForm& form = *static_cast<CFieldForm*>(closing.GetForm(kFormType, closing.AddForm(kFormType, false, true)));
    form.text.AssignText("Kassa");
    CPCacheFile file;
    ASSERT_TRUE(file.Open("C:\\blkdata.bin", CFile::modeCreate | CFile::modeReadWrite));
    EXPECT_TRUE(section->WriteSection(closing, file));
    file.Write("tail", 4);  // the next section
  }
  CBokfData closing;
  CPCacheFile file;
  ASSERT_TRUE(file.Open("C:\\blkdata.bin", CFile::modeRead));
  EXPECT_TRUE(section->ReadSection(closing, file, 119));
  ASSERT_EQ(closing.GetFormCount(kFormType), 1);
  EXPECT_EQ(static_cast<CFieldForm*>(closing.GetForm(kFormType, 0))->text.GetString(), "Kassa");
  char tail[4];
  EXPECT_EQ(file.Read(tail, 4), 4u) << "the section ends at its end record";
  EXPECT_EQ(std::string(tail, 4), "tail");
  EXPECT_EQ(loadingFileVersion, -1);
}

}  // namespace
