// The multi-page base on a 35-row list form: page copies of the header, adding and removing pages, the page texts
// and the amounts carried forward.

#include "closing/forms/kit/blkdata2multi.h"

#include <set>

#include "closing/forms/kit/blkstatus.h"
#include "tests/closing/forms/kit/formbench.h"
#include "tests/closing/forms/kit/testforms.h"
#include "tests/support/pdftools.h"

namespace {

class MultiPageTest : public FormBench {
 protected:
  void SetUp() override {
    FormBench::SetUp();
    previous_ = SetFormClass(kListFormType, RUNTIME_CLASS(CListForm));
  }
  void TearDown() override {
    FormBench::TearDown();
    SetFormClass(kListFormType, previous_);
  }
  CListForm& NewList() { return CreateAs<CListForm>(kListFormType); }

 private:
  const CRuntimeClass* previous_ = nullptr;
};

TEST_F(MultiPageTest, LaterPagesCopyTheHeaderUnderOffsetIds) {
  CListForm& form = NewList();
  EXPECT_EQ(Read(form, kPageIdStep + kFieldPage), "<none>") << "the first page binds no copies";
  ASSERT_TRUE(form.AddPage(false));
  EXPECT_EQ(Read(form, kPageIdStep + kFieldPage), "2");
  ASSERT_TRUE(Type(form, kFieldTitle, "Leverantörer"));
  EXPECT_EQ(Read(form, kPageIdStep + kFieldTitle), "Leverantörer");
  EXPECT_EQ(Read(form, kPageIdStep + kFieldClosingDate), "2011-12-31");
  EXPECT_EQ(form.FindField(kPageIdStep + kFieldTitle)->state, CIDOTabEntry::kDisabled);
  EXPECT_EQ(form.FindField(kPageIdStep + kFieldBalance)->state, CIDOTabEntry::kNormal);
  EXPECT_EQ(form.GetMaxFieldCount(), 1000);
}

// Every header and footer id stands for one member of the form's header and one of each later page's copy, bound
// with the id's type code and maximum: the form under the id, the page under the id plus its offset.
TEST_F(MultiPageTest, TheFormAndItsPagesBindEveryHeaderIdToItsOwnMember) {
  struct Case {
    int32_t id;
    int32_t typeCode;
    int32_t maximum;
  };
  const Case cases[] = {
      {kFieldCompany, kBlkText, 80},        {kFieldClosingDate, kBlkDate, 20991231},
      {kFieldAppendixNumber, kBlkText, 20}, {kFieldTitle, kBlkText, 80},
      {kFieldPage, kBlkInt, 1000},          {kFieldAccount, kBlkLong, 9999},
      {kFieldBalance, kBlkNum2, 20},        {kFieldPrevBalance, kBlkNum2, 20},
      {kFieldBalanceCaption, kBlkText, 20}, {kFieldPrevBalanceCaption, kBlkText, 20},
      {kFieldStatus, kBlkText, 10},         {kFieldPreparedBy, kBlkText, 80},
      {kFieldPreparedOn, kBlkDate, 20991231},
  };
  CListForm& form = NewList();
  ASSERT_TRUE(form.AddPage(false));
  std::set<const CPTypeInfo*> members;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(IsHeaderFieldId(c.id) && IsHeaderFieldId(kPageIdStep + c.id));
    const CIDOTabEntry* own = form.FindField(c.id);
    const CIDOTabEntry* copy = form.FindField(kPageIdStep + c.id);
    ASSERT_TRUE(own && copy);
    for (const CIDOTabEntry* entry : {own, copy}) {
      EXPECT_EQ(entry->typeCode, c.typeCode);
      EXPECT_EQ(entry->maximum, c.maximum);
    }
    EXPECT_EQ(own->value, form.HeaderValue(c.id));
    EXPECT_EQ(copy->value, form.GetPage(1)->HeaderCopy(c.id));
    EXPECT_TRUE(members.insert(own->value).second && members.insert(copy->value).second) << "a member shared";
  }
  for (int32_t other : {0, 70, 80, 111, 30001}) {
    EXPECT_EQ(form.HeaderValue(other), nullptr) << other;
    EXPECT_EQ(form.GetPage(1)->HeaderCopy(other), nullptr) << other;
    EXPECT_FALSE(IsHeaderFieldId(other)) << other;
  }
}

TEST_F(MultiPageTest, PageTextsAndCarriedAmounts) {
  CListForm& form = NewList();
  form.AddPage(false);
  form.AddPage(false);
  Type(form, kRowAmount + 3, "100");
  Type(form, kPageIdStep + kRowAmount + 5, "20,50");
  EXPECT_EQ(Read(form, kPageSumText), "TRANSPORTSUMMA");
  EXPECT_EQ(Read(form, kPageIdStep + kPageSumText), "TRANSPORTSUMMA");
  EXPECT_EQ(Read(form, 2 * kPageIdStep + kPageSumText), "SUMMA");
  EXPECT_EQ(Read(form, 2 * kPageIdStep + kPageTotal), "120,50");
  EXPECT_EQ(Read(form, 2 * kPageIdStep + kRowAmount), "120,50");
  CBoxScript script;
  script.Answer(1);
  form.RemoveLastPage(true);
  EXPECT_EQ(script.Asked(), std::vector<std::string>{"Vill du ta bort bilagans sista sida?"});
  EXPECT_EQ(form.GetPageCount(), 2);
  EXPECT_EQ(Read(form, kPageIdStep + kPageSumText), "SUMMA");
  EXPECT_EQ(Read(form, 2 * kPageIdStep + kPageSumText), "<none>");
  const std::vector<int> list(form.GetPageList(0), form.GetPageList(0) + 6);
  EXPECT_EQ(list, (std::vector<int>{158, 156, -2, 158, 156, -1}));
}

TEST_F(MultiPageTest, AOnePageFormKeepsItsPageSilently) {
  CListForm& form = NewList();
  CBoxScript script;
  form.RemoveLastPage(true);
  EXPECT_EQ(form.GetPageCount(), 1);
  EXPECT_TRUE(script.Asked().empty());
}

TEST_F(MultiPageTest, AFinishedFormAsksBeforeItGrows) {
  CListForm& form = NewList();
  form.GetStatus().SetState(CStatus::kFinished);
  for (int answer : {2, 1}) {
    CBoxScript script;
    script.Answer(answer);
    EXPECT_EQ(form.AddPage(true), answer == 1);
    const std::vector<std::string> asked = {"Bilagan är markerad som klar. Vill du ändå lägga till en sida?"};
    EXPECT_EQ(script.Asked(), asked);
  }
  EXPECT_EQ(form.GetStatus().GetState(), CStatus::kChanged);
  EXPECT_EQ(form.GetPageCount(), 2);
}

TEST_F(MultiPageTest, SixtyTwoPagesAtMost) {
  CListForm& form = NewList();
  while (form.AddPage(false)) {
  }
  EXPECT_EQ(form.GetPageCount(), kMaxFormPages);
  CBoxScript script;
  EXPECT_FALSE(form.OfferNewPage()) << "no question at 62 pages";
  EXPECT_TRUE(script.Asked().empty());
  script.Answer(1);
  EXPECT_FALSE(form.AddPage(true));
  EXPECT_EQ(script.Asked(), std::vector<std::string>{"Bilagan kan inte ha mer än 62 sidor"});
  form.SetPageCount(1000);
  EXPECT_EQ(form.GetPageCount(), kMaxFormPages);
}

TEST_F(MultiPageTest, PageIds) {
  struct Case {
    int id;
    int stripped;
    bool header;
  };
  const Case cases[] = {{2 * kPageIdStep + 71, 71, true}, {kPageIdStep, kPageIdStep, false}, {30010, 30010, true},
                        {kPageIdStep + kRowText, kRowText, false}, {50, 50, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(CBlkData2Multi::StripPageOffset(c.id), c.stripped) << c.id;
    EXPECT_EQ(IsHeaderFieldId(c.id), c.header) << c.id;
  }
}

TEST_F(MultiPageTest, StoredPagesComeBack) {
  CListForm& form = NewList();
  form.AddPage(false);
  form.AddPage(false);
  Type(form, 2 * kPageIdStep + kRowText + 34, "Sista raden");
  int loaded = 0;
  CBlkData& copy = LoadRecord(kListFormType, SaveRecord(form), kNewestFileVersion, loaded);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(copy.GetPageCount(), 3);
  EXPECT_EQ(Read(copy, 2 * kPageIdStep + kRowText + 34), "Sista raden");
  EXPECT_EQ(Read(copy, 2 * kPageIdStep + kFieldPage), "3");
}

TEST_F(MultiPageTest, TheBenchDrawsAPageToPngAndPrintsItToPdfInOneCallEach) {
  CListForm& form = NewList();
  ASSERT_TRUE(form.AddPage(false));
  ASSERT_TRUE(Type(form, kFieldTitle, "Hyresavtal"));

  const CFormPagePicture second(form, 2, "bench_list_page2.png");
  ASSERT_TRUE(second.Written());
  EXPECT_GT(second.DarkPixels(second.FieldRect(kPageIdStep + kFieldTitle)), 20);
  EXPECT_GT(second.DarkPixels(second.FieldRect(kPageIdStep + kFieldPage)), 3);  // "2"
  const RECT firstTitle = second.FieldRect(kFieldTitle);
  EXPECT_EQ(firstTitle.bottom - firstTitle.top, 0) << "the first page's title is not on the second page";
  EXPECT_FALSE(CFormPagePicture(form, 3, "bench_list_page3.png").Written()) << "the form has two pages";

  ASSERT_TRUE(PrintFormPageToPdf(form, 2, "bench_list_page2.pdf"));
  EXPECT_EQ(pdftools::PageCount("bench_list_page2.pdf"), 1);
  EXPECT_NEAR(pdftools::PageSize("bench_list_page2.pdf").first, 595.28, 0.01);
  const std::string text = pdftools::Text("bench_list_page2.pdf");
  EXPECT_NE(text.find("Hyresavtal"), std::string::npos) << text;
  EXPECT_FALSE(PrintFormPageToPdf(form, 3, "bench_list_page3.pdf"));
}

}  // namespace
