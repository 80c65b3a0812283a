// A form printed as its own pages: the printer layout loaded while the job lays the form out and freed after it,
// one page a form page with the form's values, the first page taken from the option word, a form added with a
// print context printing too, and a job that keeps no page holding one form's layout and pages at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "closing/forms/engine/blkdescr.h"
#include "framework/print/lineprint.h"
#include "framework/print/printhandler.h"
#include "tests/closing/forms/engine/layouttestkit.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/pdftools.h"

namespace {

constexpr const char* kBlkprintFirst = R"L(layout 891
label 850 500 3000 800 font 18 on screen print "Sida ett"
field 3100 500 6000 800 id 1300 font 18 lines b align left on screen print
)L";
constexpr const char* kBlkprintSecond = R"L(layout 892 newsheet
label 850 500 3000 800 font 18 on screen print "Sida tva"
)L";

class CTwoPageForm : public CLayoutForm {
 public:
  const int* GetPageList(int) override {
    static const int pages[] = {891, -2, 892, -1};
    return pages;
  }
};

class BlkPrintTest : public printtest::JobFixture {
 protected:
  static void SetUpTestSuite() { AddTestLayouts({kBlkprintFirst, kBlkprintSecond}); }
  void SetUp() override { form.SetFieldText(kBodyText, "Kundfordringar", 0); }
  // The texts of the pages of the job written as a PDF file.
  std::vector<std::string> PrintedPages(CPrintHandler& job) {
    if (!job.RecordPages(0, 0)) return {};
    CString target = "C:\\blankett.pdf";
    if (!job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, "")) return {};
    return pdftools::PageTexts(Host("blankett.pdf"));
  }

  CTwoPageForm form;
};

TEST_F(BlkPrintTest, AFormPrintsEachOfItsPagesWithItsValuesAndFreesThePrinterLayout) {
  CPrintHandler job;
  job.Add(&form, 0);
  const std::vector<std::string> pages = PrintedPages(job);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("Sida ett"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Kundfordringar"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Sida tva"), std::string::npos) << pages[1];
  EXPECT_EQ(form.GetPrintLayout(), nullptr);
}

TEST_F(BlkPrintTest, TheOptionWordChoosesTheFirstPageAndAContextPrintsThemAll) {
  CPrintHandler fromSecond;
  fromSecond.Add(&form, 2);
  const std::vector<std::string> second = PrintedPages(fromSecond);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0].find("Sida tva"), std::string::npos) << second[0];
  CPrintHandler withContext;
  withContext.AddWithContext(&form, new CPrintInfoStruct);
  EXPECT_EQ(PrintedPages(withContext).size(), 2u);
}

TEST_F(BlkPrintTest, ThePrinterLayoutIsSharedByItsUsersAndFreedByTheLast) {
  ASSERT_TRUE(form.PreparePrintLayout(1, nullptr));
  CBlkDescr* layout = form.GetPrintLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(layout->IsPrinter());
  EXPECT_EQ(layout->GetPageCount(), 2);
  ASSERT_TRUE(form.PreparePrintLayout(1, nullptr));
  EXPECT_EQ(form.GetPrintLayout(), layout);
  form.ReleasePrintLayout();
  EXPECT_EQ(form.GetPrintLayout(), layout);
  form.ReleasePrintLayout();
  EXPECT_EQ(form.GetPrintLayout(), nullptr);
}


// Forms that count, whenever one of their pages is drawn, how many of them hold their printer layout and how many
// pages of the job still hold their commands.
class CCountedForm : public CTwoPageForm {
 public:
  void DrawFormPage(CDC* dc, int page, int pageFlags) override {
    CTwoPageForm::DrawFormPage(dc, page, pageFlags);
    // This form held its own while it drew, even when it let go of it after its last page.
    mostHeld = std::max(mostHeld, HeldLayouts(*all) + (GetPrintLayout() ? 0 : 1));
    CLinePrint* layout = GetLinePrint();
    int pages = 0;
    for (int index = 0; index < layout->GetPageCount(); ++index) pages += layout->GetPageList(index) ? 1 : 0;
    mostPagesHeld = std::max(mostPagesHeld, pages);
  }
  static int HeldLayouts(const std::array<CCountedForm, 3>& forms) {
    return int(std::count_if(forms.begin(), forms.end(), [](const CCountedForm& f) { return f.GetPrintLayout(); }));
  }
  const std::array<CCountedForm, 3>* all = nullptr;
  static inline int mostHeld = 0;
  static inline int mostPagesHeld = 0;
};

// A job that tells how many forms hold their layout when the layout of the whole job is done.
class CLaidOutJob : public CPrintHandler {
 public:
  explicit CLaidOutJob(const std::array<CCountedForm, 3>& forms) : forms_(forms) {}
  void OnPagesLaidOut(CMetaHandleStorage*, int, std::vector<void*>*) override {
    heldAfterLayout = CCountedForm::HeldLayouts(forms_);
  }
  int heldAfterLayout = -1;

 private:
  const std::array<CCountedForm, 3>& forms_;
};

TEST_F(BlkPrintTest, AJobThatKeepsNoPageHoldsOneFormsLayoutAtATimeAndPrintsTheSamePages) {
  std::array<CCountedForm, 3> forms;
  for (size_t i = 0; i < forms.size(); ++i) {
    forms[i].all = &forms;
    forms[i].SetFieldText(kBodyText, ("Leverant\xF6r " + std::to_string(i + 1)).c_str(), 0);
  }
  struct Case {
    bool pdfOnly;
    int heldAfterLayout;
    int mostHeldWhileDrawn;
    int mostPagesHeldWhileDrawn;  // a form's two and the page before them, against all six
  };
  std::vector<std::vector<std::string>> printed;
  std::vector<std::vector<unsigned char>> lastPages;
  for (const Case c : {Case{false, 3, 3, 6}, Case{true, 0, 1, 3}}) {
    CLaidOutJob job(forms);
    job.pdfOnly = c.pdfOnly;
    for (CCountedForm& form : forms) job.Add(&form, 0);
    CCountedForm::mostHeld = 0;
    CCountedForm::mostPagesHeld = 0;
    printed.push_back(PrintedPages(job));
    lastPages.push_back(pdftools::Render(Host("blankett.pdf"), int(printed.back().size())).rgb);
    EXPECT_EQ(job.heldAfterLayout, c.heldAfterLayout) << c.pdfOnly;
    EXPECT_EQ(CCountedForm::mostHeld, c.mostHeldWhileDrawn) << c.pdfOnly;
    EXPECT_EQ(CCountedForm::mostPagesHeld, c.mostPagesHeldWhileDrawn) << c.pdfOnly;
    EXPECT_EQ(CCountedForm::HeldLayouts(forms), 0) << "every layout is freed after the print";
  }
  ASSERT_GE(printed[1].size(), forms.size());
  EXPECT_EQ(printed[1], printed[0]);
  EXPECT_FALSE(lastPages[1].empty());
  EXPECT_EQ(lastPages[1], lastPages[0]) << "the last page as drawn";
  std::string all;
  for (const std::string& page : printed[1]) all += page + "\f";
  const size_t second = all.find("Leverant\xC3\xB6r 2"), third = all.find("Leverant\xC3\xB6r 3");
  ASSERT_NE(third, std::string::npos) << all;
  EXPECT_LT(second, third) << all;
}

}  // namespace
