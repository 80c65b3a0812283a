// The template tree as a print: the template list names every row but the accounts with its intervals, long
// intervals wrapped at their commas; with only the used rows, headings whose accounts have no balance stay out.
// And the right-button menu by the selected row's kind.

#include "windows/statements/brrrtreelist.h"

#include <algorithm>

#include "framework/controls/rbuttonmenu.h"
#include "tests/windows/statements/editortestkit.h"

namespace {

using namespace editortest;

class CRecordingTree : public CBrRrTreeList {
 public:
  using CBrRrTreeList::CBrRrTreeList;
  void PrintValue(int position, const char* text, int) override {
    lines.push_back("left " + std::to_string(position) + " " + text);
  }
  void PrintRight(int position, const char* text, int) override {
    lines.push_back("right " + std::to_string(position) + " " + text);
  }
  void FitText(CString& out, const char* text, int, int, int) override { out = text; }
  bool NeedsNewPage(int) override { return false; }
  void LineFeed(int) override {}
  void DrawRule(int, int, int, COLORREF) override {}
  void SetFont(const char*, uint8_t, int, bool, bool, bool) override {}
  void NewPage() override {}
  std::vector<std::string> lines;
};

using TreeListTest = EditorTest;

TEST_F(TreeListTest, TheTemplateListPrintsEveryRowButTheAccountsWithItsIntervals) {
  closing.brTree.FindRowById(15)->intervals = "2410..2419,2420..2429,2430..2439,2440..2449,2450";
  CRecordingTree print(true);
  print.Print(0);
  EXPECT_EQ(print.lines, (std::vector<std::string>{
                             "left 0 Rad", "right 100 Baskontointervall",
                             "left 0 TILLGÅNGAR", "right 100 ",
                             "left 0 Anläggningstillgångar", "right 100 ",
                             "left 0 Inventarier", "right 100 1220..1229",
                             "left 0 S:a anläggningstillgångar", "right 100 ",
                             "left 0 Kassa och bank", "right 100 1910..1919",
                             "left 0 ", "right 100 ",
                             "left 0 EGET KAPITAL OCH SKULDER", "right 100 ",
                             "left 0 Skulder", "right 100 2410..2419,2420..2429,2430..2439,",
                             "right 100 2440..2449,2450",
                         }));
}

TEST_F(TreeListTest, OnlyTheUsedRowsLeaveOutHeadingsWithoutBalances) {
  GetKontoHanterare().FindAccount(1220)->bookedBalance = CNum2(CNum(0));
  GetKontoHanterare().FindAccount(1220)->previousYearBalance = CNum2(CNum(0));
  CRecordingTree print(true);
  print.SetUsedRowsOnly(true);
  print.Print(0);
  const auto printed = [&](const std::string& line) {
    return std::find(print.lines.begin(), print.lines.end(), line) != print.lines.end();
  };
  EXPECT_FALSE(printed("left 0 Inventarier")) << "its only account has no balance";
  EXPECT_TRUE(printed("left 0 Kassa och bank"));
}

}  // namespace
