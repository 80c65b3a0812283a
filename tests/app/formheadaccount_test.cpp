// The head's "Konto nr" of the forms in the started program: an account the chart lacks is asked about, and a
// refusal (Nej, Escape on the question, Escape in "Välj konto") gives the field back the account it showed, so that
// the question does not come again, however the head was filled and whether or not the form checks it itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/kit/appendixheader.h"
#include "closing/forms/kit/blkdata2.h"
#include "tests/app/closingprogramtest.h"

namespace {

constexpr const char* kUnknown = "19301234";
constexpr const char* kQuestion = "Konto '19301234' finns inte. Vill du välja/skapa ett konto i kontoplanen?";

// How the head came to hold its account before the user types over it.
enum class Filled {
  kTyped,  // typed and taken by the form window
  kRead,   // read with the closing's file: in the head before the form first calculates, never checked
};

// How the question about the unknown account is left.
enum class Refusal { kNo, kEscape, kListLeft };

class FormHeadAccountTest : public ClosingProgramTest {
 protected:
  void SetUp() override {
    ClosingProgramTest::SetUp();
    GetKontoHanterare().FindOrAddAccount(1930)->name = "Företagskonto";
  }
  static int TypeOfCode(const char* code) {
    for (int type = 1; type <= kMaxFormType; ++type)
      if (const BlkFormInfo* info = GetFormInfo(type); info && info->formCode == CString(code)) return type;
    return 0;
  }
  CBlkData2* NewForm(int type) {
    CBlkData* form = app.bokfData.GetForm(type, app.bokfData.AddForm(type, false, true));
    return dynamic_cast<CBlkData2*>(form);
  }
  // The text as the form window commits it: stored, then the form told of the user's change.
  static void Commit(CBlkData2& form, const char* text) {
    form.SetFieldText(kFieldAccount, text, 1);
    form.FieldChanged(kFieldAccount, 1);
  }
  static void Fill(CBlkData2& form, Filled filled) {
    if (filled == Filled::kTyped) return Commit(form, "1930");
    form.SetHeaderAccountNumber(1930);
    form.RecalculateAll();
  }
  // The next box, the question, is left as the refusal says; its text joins asked.
  void Refuse(CModalScript& answers, Refusal refusal) {
    if (refusal == Refusal::kNo) return QueueBoxAnswer(answers, driver, asked, 2);
    if (refusal == Refusal::kListLeft) QueueBoxAnswer(answers, driver, asked, 1);
    answers.Then([this, refusal](HWND window) {
      if (refusal == Refusal::kEscape) asked.push_back(WindowTextOf(GetDlgItem(window, kMessageBoxTextId)));
      driver.PressKey(VK_ESCAPE);
    });
  }
  static std::string WindowTextOf(HWND window) {
    char text[1024] = {};
    GetWindowText(window, text, sizeof text);
    return text;
  }
  static std::string Head(CBlkData2& form) {
    char text[32] = {};
    form.GetFieldText(kFieldAccount, nullptr, nullptr, text, sizeof text, nullptr);
    return text;
  }
  static int32_t Linked(CBlkData2& form) {
    return GetKontoHanterare().GetDependencies().LinkedAccount(form.GetFormType(), form.GetFormUid(), kFieldAccount);
  }
  // The unknown account typed over the head and refused: one question, the head's 1930 back and linked, and the
  // same account taken again without a question. Empty when so; else what went otherwise.
  std::string RefusedKeepsTheAccount(int type, Filled filled, Refusal refusal) {
    CBlkData2* form = NewForm(type);
    if (!form) return "not an appendix";
    Fill(*form, filled);
    asked.clear();
    // Each case its own answers, so that one left unused does not answer the next case's question.
    CModalScript answers{[](const std::string&) {}};
    Refuse(answers, refusal);
    Commit(*form, kUnknown);
    std::string fault;
    if (asked != std::vector<std::string>{kQuestion})
      fault += " asked " + std::to_string(asked.size()) + (asked.empty() ? "" : " \"" + asked[0] + "\"");
    if (Head(*form) != "1930") fault += " shows \"" + Head(*form) + "\"";
    if (Linked(*form) != 1930) fault += " links " + std::to_string(Linked(*form));
    asked.clear();
    form->FieldChanged(kFieldAccount, 1);
    if (!asked.empty()) fault += " asks again";
    if (answers.StepsLeft()) fault += " left an answer";
    return fault;
  }
};

// Forms that went other ways before: 013 and 128 dropped their links before they checked the head and emptied it,
// 015Gml linked a head read from the file only when it was typed, and 050, 051, 029, 101 and the free appendix
// never checked their head at all, keeping the unknown number; 121's head was mended on its own.
TEST_F(FormHeadAccountTest, ARefusedAccountGivesTheHeadItsAccountBack) {
  const char* const codes[] = {"013", "128", "015Gml", "050", "051", "029", "101", "Egen bilaga", "121", "001"};
  const Filled fills[] = {Filled::kTyped, Filled::kRead};
  const Refusal refusals[] = {Refusal::kNo, Refusal::kEscape, Refusal::kListLeft};
  for (const char* code : codes) {
    const int type = TypeOfCode(code);
    ASSERT_NE(type, 0) << code;
    for (const Filled filled : fills)
      for (const Refusal refusal : refusals)
        EXPECT_EQ(RefusedKeepsTheAccount(type, filled, refusal), "")
            << code << (filled == Filled::kTyped ? ", typed" : ", read") << ", refused " << int(refusal);
  }
}

// Every form of the catalog with a head's account behaves alike; the closing appendix has none.
TEST_F(FormHeadAccountTest, EveryFormWithAHeadAccountKeepsItOnARefusal) {
  int checked = 0;
  for (int type = 1; type <= kMaxFormType; ++type) {
    const BlkFormInfo* info = GetFormInfo(type);
    if (!info || !info->runtimeClass || !info->runtimeClass->IsDerivedFrom(RUNTIME_CLASS(CBlkData2))) continue;
    CBlkData2* form = NewForm(type);
    if (!form || !form->HasHeaderAccount()) continue;
    for (const Filled filled : {Filled::kTyped, Filled::kRead})
      EXPECT_EQ(RefusedKeepsTheAccount(type, filled, Refusal::kNo), "")
          << info->formCode << (filled == Filled::kTyped ? ", typed" : ", read");
    ++checked;
  }
  EXPECT_GT(checked, 60);
  CBlkData2* closingAppendix = NewForm(kClosingAppendixFormType);
  ASSERT_NE(closingAppendix, nullptr);
  EXPECT_FALSE(closingAppendix->HasHeaderAccount());
}

}  // namespace
