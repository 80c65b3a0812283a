// Every form of the catalog opened in its window in the started program: it opens in the field its catalog entry
// names, else in the first field a user types in, never in a head field the program filled (its number, its title,
// the account it links to); a field that opens with a text has it selected, so that what the user types replaces
// it.

#include <gtest/gtest.h>

#include <string>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blkdescr.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/kit/appendixheader.h"
#include "closing/forms/kit/blkvariabler.h"
#include "tests/app/closingprogramtest.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/forms/window/blkview.h"
#include "windows/forms/window/fjolmarmdichildwnd.h"

namespace {

// The program's form windows, which the closing program of other tests goes without.
class CFormWindowParts : public CProgramParts {
 public:
  CMultiDocTemplate* CreateFormWindowTemplate() override { return MakeFormWindowTemplate(); }
};

class FormOpeningTest : public ClosingProgramTest {
 protected:
  void SetUp() override {
    previousParts_ = SetProgramParts(&parts_);
    ClosingProgramTest::SetUp();
    GetKontoHanterare().FindOrAddAccount(1930)->name = "Företagskonto";
  }
  void TearDown() override {
    ClosingProgramTest::TearDown();
    SetProgramParts(previousParts_);
  }
  // A new form of the type, its head's account given as "Skapa ny bilaga" links it, opened in its window.
  CBlkData& OpenNewForm(int type) {
    CBlkData& form = *app.bokfData.GetForm(type, app.bokfData.AddForm(type, false, true));
    form.SetFieldText(kFieldAccount, "1930", 1);
    EXPECT_EQ(form.OpenWindow(1), 1);
    PumpWaitingMessages();
    return form;
  }
  static CBlkView* ViewOf(CBlkData& form) {
    auto* doc = dynamic_cast<CBlkDocument*>(form.GetDocument());
    return doc ? doc->GetBlkView() : nullptr;
  }
  // Whether the body (past the head and foot) holds a field the user can type in.
  static bool BodyHasInputField(CBlkData& form) {
    auto* doc = dynamic_cast<CBlkDocument*>(form.GetDocument());
    CBlkDescr* layout = doc ? doc->GetLayout(false) : nullptr;
    if (!layout) return false;
    const int first = layout->StepEnterableField(&form, -1, kStepFirst);
    for (int field = first, steps = 0; field > 0 && steps < 1000; ++steps) {
      if (!IsAppendixHeaderId(field % kPageIdStep)) return true;
      field = layout->StepEnterableField(&form, field, kStepNext);
      if (field == first) break;
    }
    return false;
  }

  // Opened again over a text of its own, a single-line field has it selected and typing replaces it; false when the
  // form opens elsewhere or the field wraps.
  bool ReopensSelected(CBlkData& form, int field) {
    EXPECT_EQ(form.OpenWindow(1), 1);
    PumpWaitingMessages();
    CBlkView* view = ViewOf(form);
    if (!view) return false;
    CPBlkEdit& editor = view->GetEditor();
    const CString text = editor.GetText();
    if (editor.fieldId != field || text.IsEmpty() || Wraps(form, field)) return false;
    DWORD start = 0, end = 0;
    editor.SendMessage(EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(DWORD(0), DWORD(text.GetLength())))
        << "the field " << field << " opens with \"" << static_cast<const char*>(text) << "\" not selected";
    driver.TypeText("7");
    EXPECT_EQ(std::string(editor.GetText()), "7");
    return true;
  }
  static bool Wraps(CBlkData& form, int fieldId) {
    auto* doc = dynamic_cast<CBlkDocument*>(form.GetDocument());
    const BlkItem* item = doc && doc->GetLayout(false) ? doc->GetLayout(false)->GetItem(fieldId) : nullptr;
    return item && (item->flags & BlkItemBits::kWrap) != 0;
  }

  CFormWindowParts parts_;
  CProgramParts* previousParts_ = nullptr;
};

TEST_F(FormOpeningTest, EveryFormOpensInItsNamedFieldOrTheFirstOfItsBody) {
  int opened = 0, filled = 0;
  for (int type = 1; type <= kMaxFormType; ++type) {
    const BlkFormInfo* info = GetFormInfo(type);
    if (!info || info->runtimeClass == nullptr) continue;
    SCOPED_TRACE(std::string(info->formCode));
    CBoxScript boxes;  // a question on opening would be an error here
    CBlkData& form = OpenNewForm(type);
    CBlkView* view = ViewOf(form);
    if (!view) continue;  // a form of a document of its own (an attached file) opens no form window
    ++opened;
    const int field = view->GetEditor().fieldId;
    if (info->focusField != 0) {
      EXPECT_EQ(field, info->focusField);
    } else if (BodyHasInputField(form)) {
      char text[64] = {};
      form.GetFieldText(field, nullptr, nullptr, text, sizeof text, nullptr);
      EXPECT_FALSE(IsAppendixHeaderId(field % kPageIdStep) && text[0] != '\0')
          << "opens in the head's field " << field << ", which holds \"" << text << "\"";
    }
    form.CloseWindow();
    PumpWaitingMessages();
    if (field > 0 && form.SetFieldText(field, "12", 1) && ReopensSelected(form, field)) ++filled;
    form.CloseWindow();
    PumpWaitingMessages();
    EXPECT_TRUE(boxes.Asked().empty());
  }
  EXPECT_GT(opened, 100);
  EXPECT_GT(filled, 25);
}

}  // namespace
