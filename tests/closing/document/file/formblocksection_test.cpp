// The form-block section of the closing file, driven through the closing file's section interface.

#include "closing/forms/engine/formblocksection.h"

#include "closing/document/file/bokfdata.h"
#include "framework/values/unfitamounts.h"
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

// A form's amount that a sum took past what the file reads back is noted with the form it belongs to, for the save
// to refuse; one that fits and an invalid one (an error the form shows as "#") are not.
TEST_F(FormBlockSectionTest, AFormAmountPastTheFileBoundIsNotedWithItsForm) {
  IClosingSectionHandler* section = GetClosingSectionHandler(EClosingSection::kFormBlocks);
  ASSERT_NE(section, nullptr);
  CNum2 half;
  ASSERT_TRUE(half.SetText("600000000000.00", '.', 0));
  struct Case {
    bool pastBound;
    bool invalid;
    const char* subject;  // nullptr when nothing is noted
  };
  const Case cases[] = {{true, false, "blanketten Kassaflöde"}, {false, false, nullptr}, {false, true, nullptr}};
  for (const Case& c : cases) {
    CBokfData closing;
    CFieldForm& form = *static_cast<CFieldForm*>(closing.GetForm(kFormType, closing.AddForm(kFormType, false, true)));
    form.SetTitleText("Kassaflöde");
    form.amount = c.pastBound ? CNum2(half + half) : half;
    if (c.invalid) form.amount.SetInvalid();
    CPCacheFile file;
    ASSERT_TRUE(file.Open("C:\\blkdata.bin", CFile::modeCreate | CFile::modeReadWrite));
    const CUnfitAmountWatch watch;
    EXPECT_TRUE(section->WriteSection(closing, file));
    EXPECT_EQ(watch.Met(), c.subject != nullptr) << c.pastBound << c.invalid;
    if (c.subject) {
      EXPECT_EQ(std::string(watch.FirstSubject()), c.subject);
    }
  }
}

}  // namespace
