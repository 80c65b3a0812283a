// The form window over an appendix and with the program's start-up edit options: a refused amount or date keeps
// the appendix's old value and sum whichever answer the user gives, and typing into a focused field replaces its
// text, while a word-wrapping field keeps its text and takes the typed words after it.

#include <algorithm>
#include <string>

#include "closing/forms/kit/blkdata2.h"
#include "platform/ui/input.h"
#include "tests/app/formwindowtestkit.h"
#include "tests/support/windowpicture.h"

namespace formwindowtest {
namespace {

// The window's test layout over an appendix: the appendix base stores nothing for an unchanged text, which is how
// a refused entry used to lose the old value there.
class CWindowTestAppendix : public CBlkData2 {
 public:
  CWindowTestAppendix() {
    SetFormType(kFormTypeId);
    name.Bind(this, kName, 0, kBlkText, 40);
    amount.Bind(this, kAmount, 0, kBlkNum2, 99999999);
    date.Bind(this, kDate, 0, kBlkDate, 20991231);
    for (int row = 0; row < kRows; ++row) amounts[size_t(row)].Bind(this, kRowAmount + row, 0, kBlkNum2, 99999999);
    sum.Bind(this, kSum, 0, kBlkNum2, 99999999);
  }
  const int* GetPageList(int) override {
    static const int pages[] = {kLayoutId, -1};
    return pages;
  }
  bool ConfirmEdit(int, int) override { return true; }
  void Calculate(int, int) override {
    CNum total(0);
    for (const CBlkNum2E& row : amounts)
      if (!row.IsNull()) CNum::Add(total, row, total);
    sum.Assign(total);
  }

  CBlkString name;
  CBlkNum2E amount;
  CBlkDate date;
  std::array<CBlkNum2E, kRows> amounts;
  CBlkNum2E sum;
};

class AppendixWindowTest : public FormWindowTest {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    ASSERT_EQ(appendix.OpenWindow(1), 1);
    PumpWaitingMessages();
    appendixDoc = dynamic_cast<CBlkDocument*>(appendix.GetDocument());
    ASSERT_NE(appendixDoc, nullptr);
    appendixView = dynamic_cast<CBilageView*>(appendixDoc->GetBlkView());
    ASSERT_NE(appendixView, nullptr);
  }
  void TearDown() override {
    appendix.CloseWindow();
    FormWindowTest::TearDown();
  }
  std::string AppendixValue(int fieldId) {
    char text[512] = {};
    appendix.GetFieldText(fieldId, nullptr, nullptr, text, sizeof text, nullptr);
    return text;
  }

  CWindowTestAppendix appendix;
  CBlkDocument* appendixDoc = nullptr;
  CBilageView* appendixView = nullptr;
};

TEST_F(AppendixWindowTest, ARefusedAmountOrDateKeepsTheOldValueAndSumWhicheverTheAnswer) {
  const struct {
    int field;
    const char* before;
    const char* typed;
    int answer;  // 1 "Fortsätt ändå", 2 "Avbryt"
    const char* kept;
  } cases[] = {
      {kRowAmount + 2, "250", "12a", 1, "250,00"},
      {kRowAmount + 2, "250", "12a", 2, "250,00"},
      {kDate, "2011-12-31", "2011-13-01", 1, "2011-12-31"},
      {kDate, "2011-12-31", "2011-13-01", 2, "2011-12-31"},
  };
  appendix.SetFieldText(kRowAmount + 2, "250", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " answer " + std::to_string(c.answer));
    appendix.SetFieldText(c.field, c.before, 1);
    appendix.FieldChanged(c.field, 1);
    ASSERT_TRUE(appendixDoc->FocusField(appendixView, c.field, true));
    SetWindowText(appendixView->GetEditor().m_hWnd, c.typed);
    appendixView->GetEditor().SendMessage(EM_SETMODIFY, 1);
    CBoxScript script;
    script.Answer(c.answer);
    driver.PressKey(VK_TAB);
    EXPECT_FALSE(script.AnswersLeft());
    EXPECT_EQ(AppendixValue(c.field), c.kept);
    EXPECT_EQ(AppendixValue(kSum), "250,00");  // row 3 holds 250 from the first case on
    appendixView->GetEditor().fieldId = -1;  // leave a typed text the user went back to without a question
  }
}

TEST_F(FormWindowTest, TypingIntoAFocusedFieldReplacesItsTextAndAWrappingFieldAddsToIt) {
  const struct {
    int field;
    const char* before;
    const char* typed;
    const char* after;
  } cases[] = {
      {kName, "Faktura 18", "Faktura 19", "Faktura 19"},
      {kAmount, "23000", "456,50", "456,50"},
      {kNote, "Rad", " två", "Rad två"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    form.SetFieldText(c.field, c.before, 0);
    Focus(kDate);  // the editing comes to the field from another, as the user moves it
    Focus(c.field);
    CBoxScript script;  // a question would be an error here
    driver.TypeText(c.typed);
    ASSERT_TRUE(doc->CommitEdit(view, true));
    EXPECT_TRUE(script.Asked().empty());
    EXPECT_EQ(Value(c.field), c.after);
  }
}

TEST_F(FormWindowTest, TheFormTitleStandsClearOfTheBandsButtons) {
  auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame());
  ASSERT_NE(frame, nullptr);
  app.m_pMainWnd->MoveWindow(RECT{0, 0, 1024, 768});
  frame->MDIMaximize();
  PumpWaitingMessages();
  const CWindowPicture picture(frame->m_hWnd, "form_window_title.png");
  ASSERT_TRUE(picture.Written());
  const HWND newButton = GetDlgItem(frame->m_hWnd, 40800);
  ASSERT_TRUE(newButton && IsWindowVisible(newButton));
  RECT first{};
  GetWindowRect(newButton, &first);
  MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&first), 2);
  // Left of the first button the band is bare: the title no longer runs under the buttons.
  for (int x = 3; x < first.left; ++x)
    for (int y = 3; y < kFormBandHeight - 2; ++y) {
      const COLORREF pixel = picture.At(frame->m_hWnd, x, y);
      ASSERT_FALSE(GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100) << x << "," << y;
    }
  // Right of the last control of the band stands the title.
  int right = 0;
  for (HWND child = GetWindow(frame->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    if (IsWindowVisible(child) && rect.top < kFormBandHeight && rect.bottom <= kFormBandHeight)
      right = std::max(right, int(rect.right));
  }
  RECT client{};
  frame->GetClientRect(&client);
  ASSERT_LT(right + 100, client.right) << "the maximised window leaves room for the title";
  int dark = 0;
  for (int x = right + 1; x < client.right; ++x)
    for (int y = 3; y < kFormBandHeight - 2; ++y) {
      const COLORREF pixel = picture.At(frame->m_hWnd, x, y);
      dark += GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100;
    }
  EXPECT_GT(dark, 30) << "Testblankett";
}

}  // namespace
}  // namespace formwindowtest
