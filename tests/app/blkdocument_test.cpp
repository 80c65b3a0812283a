// The form window driven by keys, clicks and commands: refused input and its questions, the keys that move the
// editing, Enter in a word-wrapping field and on the field before the enter-arrow button, row deletes and inserts
// with whole values and one recalculation, clicks on fields that take no input, check boxes the form refuses,
// the wheel over the editor, help with Scroll Lock, the commit when the focus leaves, the band's layout and a
// snapshot of the window with the editor on a field.

#include <string>

#include "framework/controls/rbuttonmenu.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "tests/app/formwindowtestkit.h"
#include "tests/support/windowpicture.h"
#include "windows/forms/window/formwindowmessages.h"

namespace formwindowtest {
namespace {

constexpr UINT VK_SCROLL_LOCK = 0x91;

TEST_F(FormWindowTest, RefusedTextIsKeptOrLeftAsTheUserAnswers) {
  struct Case {
    int field;
    const char* before;
    const char* typed;
    int answer;  // 0: no question expected
    const char* asked;
    const char* stored;
    int focusAfter;
    const char* editorAfter;
  };
  const Case cases[] = {
      {kAmount, "5", "12a", 1, "Felaktigt tal.", "5,00", kCount, nullptr},
      {kAmount, "5", "12a", 2, "Felaktigt tal.", "5,00", kAmount, "12a"},
      {kCount, "7", "40000", 1, "Felaktigt tal.", "7", kDate, nullptr},
      {kCount, "7", "70000", 1, "Felaktigt tal.", "7", kDate, nullptr},
      {kCount, "7", "32500", 1, "Felaktigt tal.", "32500", kDate, nullptr},  // stored, still out of range
      {kCount, "7", "32000", 0, "", "32000", kDate, nullptr},
      {kCount, "7", "-32000", 0, "", "-32000", kDate, nullptr},
      {kDate, "2012-12-31", "2012-13-01", 1, "Felaktigt datum.\n\nAnge datum i formatet År-Månad-Dag.",
       "2012-12-31", kEnterArrow, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " answer " + std::to_string(c.answer));
    form.SetFieldText(c.field, c.before, 0);
    Focus(c.field);
    PutText(c.typed);
    CBoxScript script;
    if (c.answer) script.Answer(c.answer);
    driver.PressKey(VK_TAB);
    EXPECT_FALSE(script.AnswersLeft());
    ASSERT_EQ(script.Asked().size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(script.Asked()[0], c.asked);
    }
    EXPECT_EQ(Value(c.field), c.stored);
    EXPECT_EQ(view->currentField, c.focusAfter);
    if (c.editorAfter) {
      EXPECT_EQ(Editor().fieldId, c.field);
      EXPECT_EQ(EditorText(), c.editorAfter);
      EXPECT_EQ(GetFocus(), Editor().m_hWnd);
      Editor().fieldId = -1;  // leave the typed text behind without a question
    }
  }
}

// Every date that does not exist is refused as a month 13 is, with the form's own message and nothing else: the
// field keeps the date it held.
TEST_F(FormWindowTest, EveryDateThatDoesNotExistIsRefusedAndTheFieldKeepsItsDate) {
  for (const char* typed : {"2012-02-30", "2011-02-29", "2012-04-31", "2012-00-10", "20120230", "2012-12-32"}) {
    SCOPED_TRACE(typed);
    form.SetFieldText(kDate, "2012-12-31", 0);
    Focus(kDate);
    PutText(typed);
    CBoxScript script;
    script.Answer(1);
    driver.PressKey(VK_TAB);
    EXPECT_FALSE(script.AnswersLeft());
    EXPECT_EQ(script.Asked(), std::vector<std::string>{"Felaktigt datum.\n\nAnge datum i formatet År-Månad-Dag."});
    EXPECT_EQ(Value(kDate), "2012-12-31");
    EXPECT_TRUE(boxes.Boxes().empty()) << "a second message: " << boxes.Boxes()[0].text.c_str();
  }
}

// Tab out of the last field goes round to the first (Shift+Tab from the first to the last), and what was typed
// there is asked about first: a refused number is not left behind unasked.
TEST_F(FormWindowTest, TabFromTheLastFieldAsksAboutItsTextAndGoesRoundToTheFirst) {
  const int lastRowAmount = kRowAmount + kRows - 1;
  form.SetFieldText(lastRowAmount, "5", 0);
  Focus(lastRowAmount);
  PutText("12a");
  CBoxScript script;
  script.Answer(1);
  driver.PressKey(VK_TAB);
  EXPECT_FALSE(script.AnswersLeft()) << "the refused text was left unasked";
  EXPECT_EQ(script.Asked(), std::vector<std::string>{"Felaktigt tal."});
  EXPECT_EQ(Value(lastRowAmount), "5,00");
  EXPECT_EQ(view->currentField, kName) << "Tab did not leave the last field";
  driver.PressKeyWith(VK_SHIFT, VK_TAB);
  EXPECT_EQ(view->currentField, lastRowAmount) << "Shift+Tab did not go round from the first field";
}

TEST_F(FormWindowTest, KeysMoveTheEditingAsATable) {
  struct Case {
    const char* name;
    int from;
    UINT modifier;
    UINT key;
    int to;
  };
  const int lastRowAmount = kRowAmount + kRows - 1;
  const Case cases[] = {
      {"Tab", kName, 0, VK_TAB, kAmount},
      {"Shift+Tab", kCount, VK_SHIFT, VK_TAB, kAmount},
      {"Enter", kName, 0, VK_RETURN, kAmount},
      {"Down", kName, 0, VK_DOWN, kAmount},
      {"Up", kAmount, 0, VK_UP, kName},
      {"Tab in the rows", kRowText + 4, 0, VK_TAB, kRowAmount + 4},
      {"Ctrl+End", kName, VK_CONTROL, VK_END, lastRowAmount},
      {"Ctrl+Home", lastRowAmount, VK_CONTROL, VK_HOME, kName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Focus(c.from);
    if (c.modifier)
      driver.PressKeyWith(c.modifier, c.key);
    else
      driver.PressKey(c.key);
    EXPECT_EQ(view->currentField, c.to);
    EXPECT_EQ(Editor().fieldId, c.to);
  }
  // Ctrl+End scrolled the last row into view, Ctrl+Home back to the top.
  Focus(kName);
  driver.PressKeyWith(VK_CONTROL, VK_END);
  EXPECT_GT(view->GetScrollPosition().y, 0);
  const RECT client = view->GetLayoutClientRect();
  const BlkItem* last = doc->GetLayout(false)->GetItem(lastRowAmount);
  EXPECT_LE(last->y2, client.bottom);
  driver.PressKeyWith(VK_CONTROL, VK_HOME);
  EXPECT_EQ(view->GetScrollPosition().y, 0);
}

TEST_F(FormWindowTest, PageDownFocusesTheLastFieldOfTheNewlyVisibleAreaAndPageUpTheFirst) {
  Focus(kName);
  driver.PressKey(VK_NEXT);
  const RECT client = view->GetLayoutClientRect();
  EXPECT_GT(view->GetScrollPosition().y, 0);
  const int down = view->currentField;
  const BlkItem* item = doc->GetLayout(false)->GetItem(down);
  ASSERT_NE(item, nullptr);
  EXPECT_GE(item->y1, client.top);
  EXPECT_LT(item->y2, client.bottom);
  EXPECT_EQ(item->fieldId, doc->GetLayout(false)->FirstFieldInRect(&form, client, VK_NEXT));
  driver.PressKey(VK_PRIOR);
  EXPECT_EQ(view->GetScrollPosition().y, 0);
  EXPECT_EQ(view->currentField, doc->GetLayout(false)->FirstFieldInRect(&form, view->GetLayoutClientRect(), VK_PRIOR));
}

TEST_F(FormWindowTest, EnterOnTheUnchangedFieldBeforeTheEnterArrowPressesIt) {
  Focus(kDate);
  driver.PressKey(VK_RETURN);
  ASSERT_EQ(form.pressed.size(), 1u);
  EXPECT_EQ(form.pressed[0], kEnterArrow);
  EXPECT_EQ(view->currentField, kDate);
  char caption[64] = {};
  GetWindowText(view->GetControl(kEnterArrow)->m_hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, kEnterArrowCaption);
}

// A form hides a control of its window and shows it again: the control goes from the screen and comes back, and
// the keyboard's steps skip it while it is hidden.
TEST_F(FormWindowTest, ShowFieldHidesAndShowsTheControlAndTheKeyboardFollows) {
  CWnd* arrow = view->GetControl(kEnterArrow);
  ASSERT_TRUE(arrow && IsWindowVisible(arrow->m_hWnd));
  RECT place{};
  GetWindowRect(arrow->m_hWnd, &place);
  auto darkInPlace = [&](const char* png) {
    CWindowPicture picture(view->m_hWnd, png);
    EXPECT_TRUE(picture.Written());
    int dark = 0;
    for (int y = place.top; y < place.bottom; ++y)
      for (int x = place.left; x < place.right; ++x) {
        POINT point{x, y};
        ScreenToClient(view->m_hWnd, &point);
        const COLORREF pixel = picture.At(nullptr, point.x, point.y);
        dark += GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100;
      }
    return dark;
  };
  const CBlkDescr* layout = doc->GetLayout(false);
  ASSERT_EQ(layout->StepEnterableField(&form, kDate, 2), kEnterArrow);
  EXPECT_GT(darkInPlace("form_control_shown.png"), 0) << "the shown button draws no caption";

  form.ShowField(kEnterArrow, false);
  EXPECT_FALSE(IsWindowVisible(arrow->m_hWnd));
  EXPECT_EQ(layout->GetItem(kEnterArrow)->subKind, 0);
  EXPECT_NE(layout->StepEnterableField(&form, kDate, 2), kEnterArrow) << "the keyboard reaches a hidden control";
  EXPECT_EQ(darkInPlace("form_control_hidden.png"), 0) << "the hidden button still shows";

  form.ShowField(kEnterArrow, true);
  EXPECT_TRUE(IsWindowVisible(arrow->m_hWnd));
  EXPECT_EQ(layout->GetItem(kEnterArrow)->subKind, 8);
  EXPECT_EQ(layout->StepEnterableField(&form, kDate, 2), kEnterArrow);
}

TEST_F(FormWindowTest, EnterInAWordWrappingFieldBreaksTheLineUnlessTheWholeTextIsSelected) {
  form.SetFieldText(kNote, "Rad ett", 0);
  Focus(kNote);
  Editor().SetSel(0x7FFF, 0x7FFF);
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(Editor().fieldId, kNote);
  EXPECT_EQ(EditorText(), "Rad ett\r\n");
  driver.TypeText("Rad tva");
  Editor().SetSel(0, -1);
  driver.PressKey(VK_RETURN);
  EXPECT_NE(view->currentField, kNote);
  EXPECT_EQ(Value(kNote), "Rad ett\r\nRad tva");
}

// Row n (from 1) of the group holds "Rad n" and the amount n.
void FillRows(CWindowTestForm& form) {
  for (int row = 0; row < kRows; ++row) {
    form.SetFieldText(kRowText + row, ("Rad " + std::to_string(row + 1)).c_str(), 0);
    form.SetFieldText(kRowAmount + row, std::to_string(row + 1).c_str(), 0);
  }
}

int SumCalculations(const CWindowTestForm& form) {
  return int(std::count(form.calculated.begin(), form.calculated.end(), int(kSum)));
}

TEST_F(FormWindowTest, DeletingRowThreeMovesTheRowsBelowUpWithTheirWholeTexts) {
  FillRows(form);
  const std::string longText = std::string(75, 'A') + std::string(75, 'B');  // 150 characters
  form.SetFieldText(kRowText + 3, longText.c_str(), 0);
  Focus(kRowText + 2);
  form.calculated.clear();
  view->SendMessage(WM_COMMAND, ID_DELETE_ROW);
  EXPECT_EQ(Value(kRowText + 2), longText) << "row 4 moved up whole";
  EXPECT_EQ(Value(kRowAmount + 2), "4,00");
  EXPECT_EQ(Value(kRowText + 33), "Rad 35");
  EXPECT_EQ(Value(kRowText + 34), "");
  EXPECT_EQ(Value(kRowAmount + 34), "");
  EXPECT_EQ(SumCalculations(form), 1);
  EXPECT_EQ(Value(kSum), "627,00");  // 1 + ... + 35 less 3
  EXPECT_EQ(EditorText(), longText) << "the editor shows its field's new value";
}

TEST_F(FormWindowTest, InsertingARowNeedsAnEmptyOrZeroLastRowElseItBeeps) {
  FillRows(form);
  form.SetFieldText(kRowText + 34, "", 0);
  form.SetFieldText(kRowAmount + 34, "0", 0);
  ASSERT_EQ(Value(kRowAmount + 34), "0,00");
  const std::string longText(150, 'x');
  form.SetFieldText(kRowText + 1, longText.c_str(), 0);
  Focus(kRowText + 1);
  form.calculated.clear();
  view->SendMessage(WM_COMMAND, ID_INSERT_ROW);
  EXPECT_EQ(Value(kRowText + 1), "");
  EXPECT_EQ(Value(kRowAmount + 1), "");
  EXPECT_EQ(Value(kRowText + 2), longText);
  EXPECT_EQ(Value(kRowText + 34), "Rad 34");
  EXPECT_EQ(SumCalculations(form), 1);

  const int beeps = GetMessageBeepCount();
  form.calculated.clear();
  view->SendMessage(WM_COMMAND, ID_INSERT_ROW);  // the last row now holds "Rad 34"
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  EXPECT_EQ(Value(kRowText + 1), "");
  EXPECT_EQ(Value(kRowText + 2), longText) << "the refused insert moved nothing";
  EXPECT_EQ(Value(kRowText + 34), "Rad 34");
  EXPECT_EQ(SumCalculations(form), 0);
  // A field outside the row group beeps too.
  Focus(kName);
  view->SendMessage(WM_COMMAND, ID_DELETE_ROW);
  EXPECT_EQ(GetMessageBeepCount(), beeps + 2);
}

TEST_F(FormWindowTest, ClicksOnNotStoredOrHiddenFieldsDoNothingAndShowNoMenu) {
  for (const int blocked : {int(kNotStored), int(kHidden)}) {
    SCOPED_TRACE(blocked);
    Focus(kName);
    PutText("Eva");
    const POINT point = FieldPoint(blocked);
    driver.ClickClientPoint(view->m_hWnd, point.x, point.y);
    EXPECT_EQ(Editor().fieldId, kName) << "no commit, no move";
    EXPECT_EQ(EditorText(), "Eva");
    CModalScript menus([](const std::string&) {});
    bool shown = false;
    menus.Then([&](HWND) {
      shown = true;
      CancelTrackedMenu();
    });
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
    PumpWaitingMessages();
    EXPECT_FALSE(shown);
    Editor().fieldId = -1;
  }
  // A row field's menu carries the row commands.
  CModalScript menus([](const std::string&) {});
  std::vector<std::string> items;
  menus.Then([&](HWND) {
    const HMENU menu = GetRightButtonMenu()->GetMenuHandle();
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[80] = {};
      GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
      items.push_back(text);
    }
    CancelTrackedMenu();
  });
  const POINT row = FieldPoint(kRowText + 1);
  view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(row.x, row.y));
  PumpWaitingMessages();
  EXPECT_EQ(Editor().fieldId, kRowText + 1);
  EXPECT_NE(std::find(items.begin(), items.end(), "Skjut in rad ...\tCtrl+Ins"), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), "Ta bort rad ...\tCtrl+Delete"), items.end());
}

TEST_F(FormWindowTest, ACheckBoxTheFormRefusesStaysAsItIs) {
  CWnd* box = view->GetControl(kCheck);
  ASSERT_NE(box, nullptr);
  form.refusesEdits = true;
  driver.ClickWindow(box->m_hWnd);
  EXPECT_EQ(Value(kCheck), "N");
  EXPECT_EQ(box->SendMessage(BM_GETCHECK), 0);
  form.refusesEdits = false;
  form.calculated.clear();
  driver.ClickWindow(box->m_hWnd);
  EXPECT_EQ(Value(kCheck), "J");
  EXPECT_EQ(box->SendMessage(BM_GETCHECK), 1);
  EXPECT_EQ(form.calculated, std::vector<int>{kCheck});
}

TEST_F(FormWindowTest, TheWheelOverTheEditorScrollsTheForm) {
  Focus(kName);
  ASSERT_EQ(view->GetScrollPosition().y, 0);
  Editor().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
  EXPECT_GT(view->GetScrollPosition().y, 0);
  RECT editor{};
  GetWindowRect(Editor().m_hWnd, &editor);
  POINT topLeft{editor.left, editor.top};
  ScreenToClient(view->m_hWnd, &topLeft);
  EXPECT_EQ(topLeft.y, view->LayoutToDevice(Editor().layoutRect).top) << "the editor moves with its field";
}

TEST_F(FormWindowTest, FieldTextIsCommittedWhenTheFocusLeavesTheEditor) {
  Focus(kName);
  driver.TypeText("Eva");
  SetFocus(view->GetControl(kCheck)->m_hWnd);
  EXPECT_EQ(Value(kName), "Eva");
  EXPECT_EQ(Editor().fieldId, -1);
  EXPECT_EQ(view->currentField, kCheck);
}

TEST_F(FormWindowTest, HelpWithScrollLockShowsTheHelpId) {
  Focus(kName);
  driver.PressKey(VK_SCROLL_LOCK);
  ASSERT_TRUE(GetKeyState(VK_SCROLL_LOCK) & 1);
  view->GetParentFrame()->SendMessage(WM_COMMANDHELP, 0, 0);
  driver.PressKey(VK_SCROLL_LOCK);
  ASSERT_FALSE(boxes.Boxes().empty());
  const std::string shown = boxes.Boxes().back().text.str();
  EXPECT_EQ(shown, "HID: " + std::to_string(kFormTypeId * 65536));
}

TEST_F(FormWindowTest, TheCommandTableEnablesByTheForm) {
  struct Case {
    UINT id;
    BOOL enabled;
  };
  const Case cases[] = {{ID_ADD_PAGE, FALSE},          {ID_REMOVE_PAGE, FALSE},   {ID_PROPOSE_TRANSACTION, TRUE},
                        {ID_APPENDIX_FIRST, FALSE},    {ID_APPENDIX_NEXT, FALSE}, {ID_APPENDIX_LAST, FALSE},
                        {ID_SHOW_TRANSACTIONS, TRUE},  {ID_SHOW_LIST, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    struct CProbe : CCmdUI {
      void Enable(BOOL on) override { enabled = on; }
      BOOL enabled = TRUE;
    } probe;
    probe.m_nID = c.id;
    probe.DoUpdate(view, TRUE);
    EXPECT_EQ(probe.enabled, c.enabled);
  }
}

class CBandProbeFrame : public CBlkMDIChildWnd {
  DECLARE_DYNCREATE(CBandProbeFrame)
 public:
  void LayoutBandControls(int, int, int right, int, CWnd*) override { laidOutRight = right; }
  int laidOutRight = -1;
};
IMPLEMENT_DYNCREATE(CBandProbeFrame, CBlkMDIChildWnd)

TEST_F(FormWindowTest, TheBandIsLaidOutWithinThreeToSevenHundredPixels) {
  CMultiDocTemplate probes(kFormWindowTemplateId, RUNTIME_CLASS(CBlkDocument), RUNTIME_CLASS(CBandProbeFrame),
                           RUNTIME_CLASS(CBilageView));
  CDocument* opened = probes.OpenDocumentFile(nullptr);
  ASSERT_NE(opened, nullptr);
  auto* frame = dynamic_cast<CBandProbeFrame*>(opened->GetViews().front()->GetParentFrame());
  ASSERT_NE(frame, nullptr);
  frame->MDIRestore();
  for (const auto& [width, right] : {std::pair{200, 300}, std::pair{500, 500}, std::pair{900, 700}}) {
    frame->MoveWindow(RECT{0, 0, width, 400});
    RECT client{};
    frame->GetClientRect(&client);
    EXPECT_EQ(frame->laidOutRight, std::clamp(int(client.right), 300, 700)) << width;
    EXPECT_EQ(frame->laidOutRight == 300 || frame->laidOutRight == 700, right != 500) << width;
  }
  opened->OnCloseDocument();
}

TEST_F(FormWindowTest, SnapshotShowsTheFieldsOnYellowAndTheEditorOverItsField) {
  form.SetFieldText(kName, "Fjolmar Test AB", 0);
  form.SetFieldText(kRowText, "Kassa", 0);
  form.SetFieldText(kRowAmount, "1234,5", 0);
  Focus(kAmount);
  PutText("98765,25");
  auto* frame = view->GetParentFrame();
  const CWindowPicture picture(frame->m_hWnd, "form_window.png");
  ASSERT_TRUE(picture.Written());
  // The editor stands on its field, one pixel inside it.
  const BlkItem* amount = doc->GetLayout(false)->GetItem(kAmount);
  const RECT field = view->LayoutToDevice(RECT{amount->x1, amount->y1, amount->x2, amount->y2});
  RECT editor{};
  GetWindowRect(Editor().m_hWnd, &editor);
  POINT at{editor.left, editor.top};
  ScreenToClient(view->m_hWnd, &at);
  EXPECT_EQ(at.x, field.left + 1);
  EXPECT_EQ(at.y, field.top + 1);
  EXPECT_TRUE(IsWindowVisible(Editor().m_hWnd));
  EXPECT_TRUE(picture.AnyDark(Editor().m_hWnd)) << "the typed amount shows in the editor";
  // An enterable field away from its text is yellow; its text is dark.
  const BlkItem* name = doc->GetLayout(false)->GetItem(kName);
  const RECT nameRect = view->LayoutToDevice(RECT{name->x1, name->y1, name->x2, name->y2});
  EXPECT_EQ(picture.At(view->m_hWnd, nameRect.right - 3, nameRect.top + 3), kFieldYellow);
  bool dark = false;
  for (int y = nameRect.top; y < nameRect.bottom; ++y)
    for (int x = nameRect.left; x < nameRect.left + 60; ++x) {
      const COLORREF pixel = picture.At(view->m_hWnd, x, y);
      dark = dark || (GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100);
    }
  EXPECT_TRUE(dark) << "the company name is drawn in its field";
  // The band above the form: the appendix button bar on it, and in the wide gap after "Visa lista" the white label
  // "Sök:" before the appendix choice.
  const HWND newButton = GetDlgItem(frame->m_hWnd, 40800);
  const HWND listButton = GetDlgItem(frame->m_hWnd, 40827);
  ASSERT_TRUE(newButton && IsWindowVisible(newButton) && listButton);
  EXPECT_TRUE(picture.AnyDark(newButton)) << "the band shows the appendix buttons";
  RECT list{};
  GetWindowRect(listButton, &list);
  POINT gap{list.right, 0};
  ScreenToClient(frame->m_hWnd, &gap);
  int white = 0;
  for (int x = gap.x; x < gap.x + 78; ++x)
    for (int y = 2; y < kFormBandHeight; ++y) white += picture.At(frame->m_hWnd, x, y) == RGB(255, 255, 255) ? 1 : 0;
  EXPECT_GT(white, 20) << "no label before the appendix choice";
}

}  // namespace
}  // namespace formwindowtest
