// The framework combo box in a framework dialog: typing completion, coded items, the stored text, the change
// protocol, validation and the binding to a value.

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/controls/editinput.h"
#include "framework/values/boundnumber.h"
#include "framework/values/boundvalue.h"
#include "tests/framework/dialogs/pcombo_fixture.h"

namespace pcombotest {
namespace {

// ---- typing completion ----

class CompletionTest : public ComboTest {
 protected:
  // The completion is attached before the towns are added, so it has to find items that join the
  // list later. The focus is set last so that typed keys reach the combo.
  void SetUp() override {
    ComboTest::SetUp();
    town.AttachAutoComplete(&dialog, kTown);
    AddTowns();
    ::SetFocus(town.m_hWnd);
  }
};

TEST_F(CompletionTest, TypedTextCompletesToTheFirstMatchingItem) {
  struct Case {
    const char* typed;
    const char* shown;
    int selectedItem;  // -2: not asked
  };
  const Case cases[] = {
      {"Sto", "Stockholm", 0},  // the first of two items that begin alike
      {"st", "stockholm", 0},   // the user's letters keep their case
      {"Stor", "Storuman", 1},
      {"sU", "sUndsvall", 2},
      {"Sx", "Sx", -2},         // nothing begins so: no completion
      {"Sala", "Sala", 3},      // the whole item typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The cases share one combo, so the previous text is cleared first; otherwise the next letters
    // would join what the last case left behind.
    town.SelectString("");
    driver.TypeText(c.typed);
    EXPECT_EQ(town.GetText(), c.shown);
    if (c.selectedItem != -2) {
      EXPECT_EQ(town.GetCurSel(), c.selectedItem);
    }
    const int typedLength = int(strlen(c.typed));
    // The selection runs from the end of the typed letters to the end of the shown text: "Sto"
    // gives (3, 9) in "Stockholm". When nothing was added, as with "Sx" or "Sala", both ends are
    // equal and only the caret is left.
    EXPECT_EQ(TownSelection(), std::make_pair(typedLength, int(strlen(c.shown))));  // the completed tail
  }
}

TEST_F(CompletionTest, BackspaceUndoesTheCompletionAndDoesNotCompleteAgain) {
  // The bound value is checked along with the text because it has to follow both the completion
  // and its removal.
  CDString value;
  value.Attach(&town);
  driver.TypeText("st");
  EXPECT_EQ(town.GetText(), "stockholm");
  EXPECT_EQ(value, "stockholm");
  driver.PressKey(VK_BACK);  // removes the selected tail
  EXPECT_EQ(town.GetText(), "st");
  EXPECT_EQ(TownSelection(), std::make_pair(2, 2));
  EXPECT_EQ(value, "st");
  // Only "s" is left after this key, and the first item beginning with it is Stockholm, so
  // characters 1 to 9 are the new tail.
  driver.PressKey(VK_BACK);  // a shorter text completes again
  EXPECT_EQ(town.GetText(), "stockholm");
  EXPECT_EQ(TownSelection(), std::make_pair(1, 9));
  // "st" and "sto" still complete to "stockholm"; only the "r" moves the match on to Storuman,
  // with the tail from 4 to 8.
  driver.TypeText("tor");  // each letter replaces the completed tail and completes anew
  EXPECT_EQ(town.GetText(), "storuman");
  EXPECT_EQ(TownSelection(), std::make_pair(4, 8));
}

// Filling in the tail also alters the edit text, but it must not be reported as a change of its
// own: three keys give exactly three entries.
TEST_F(CompletionTest, CompletionReportsOneChangePerKey) {
  driver.TypeText("Sto");
  const std::vector<std::string> expected{"changed 1101", "changed 1101", "changed 1101"};
  std::vector<std::string> changes;
  // The log holds other kinds of entries too, such as focus changes, so only those that start with
  // "changed" are counted.
  for (const std::string& entry : dialog.TakeLog()) {
    if (entry.rfind("changed", 0) == 0) changes.push_back(entry);
  }
  EXPECT_EQ(changes, expected);
}

TEST_F(ComboTest, WithoutCompletionTypedTextStaysAsTyped) {
  AddTowns();
  ::SetFocus(town.m_hWnd);
  driver.TypeText("Sto");
  EXPECT_EQ(town.GetText(), "Sto");
  // The list does hold items that begin with "Sto", yet typing alone selects none of them.
  EXPECT_EQ(town.GetCurSel(), -1);
}

// ---- items with data texts ----

TEST_F(ComboTest, CodedItemsCarryTheirDataText) {
  // Tabs separate the parts and '|' splits the text from its data. The empty part between the two
  // tabs is skipped, so three items result and not four.
  kind.AddCodedItems("Aktiebolag|1\tHandelsbolag\t\tEnskild firma|7");
  ASSERT_EQ(kind.GetCount(), 3);
  EXPECT_TRUE(kind.HasItemData());
  CString data;
  kind.GetItemDataText(data, 0);
  EXPECT_EQ(data, "1");
  kind.GetItemDataText(data, 1);
  EXPECT_EQ(data, "");  // a part without '|' has an empty data text
  kind.GetItemDataText(data, 2);
  EXPECT_EQ(data, "7");
  // The string still holds "7" from the call before, so this shows that an index outside the list
  // empties the output and does not leave the old text in it.
  kind.GetItemDataText(data, -1);
  EXPECT_EQ(data, "");
  EXPECT_EQ(kind.FindItemByData("7"), 2);
  EXPECT_EQ(kind.FindItemByData("9"), -1);

  kind.SelectByCode(7);
  EXPECT_EQ(kind.GetText(), "Enskild firma");
  int code = 0;
  // The return value is the item's index and the code comes back through the argument.
  EXPECT_EQ(kind.GetSelectedCode(code), 2);
  EXPECT_EQ(code, 7);
  // An unknown code clears the selection. The code is then set to 0, which could also be a real
  // code, so callers must test the returned index for -1.
  kind.SelectByCode(9);
  EXPECT_EQ(kind.GetSelectedCode(code), -1);
  EXPECT_EQ(code, 0);
  EXPECT_GT(int(kind.SendMessage(CB_GETDROPPEDWIDTH)), 0);
}

TEST_F(ComboTest, ItemsFromTablesAndTexts) {
  // The null text ends the table whatever its code is, so "Fyrtio" is never added and the count is
  // 2.
  const CodeText table[] = {{10, "Tio"}, {20, "Tjugo"}, {30, nullptr}, {40, "Fyrtio"}};  // ends at the null text
  kind.AddItems(table);
  ASSERT_EQ(kind.GetCount(), 2);
  EXPECT_EQ(kind.FindItemByData("20"), 1);

  // Both the doubled tab and the trailing tab give empty parts, which are skipped. No part has a
  // '|', so the combo reports no item data.
  other.AddItemsFromText("Ett\t\tTv\xE5\t");
  EXPECT_EQ(other.GetCount(), 2);
  EXPECT_FALSE(other.HasItemData());
  const int widthBefore = int(other.SendMessage(CB_GETDROPPEDWIDTH));
  other.AddItemsFromText("");  // adds nothing and leaves the width
  EXPECT_EQ(other.GetCount(), 2);
  EXPECT_EQ(int(other.SendMessage(CB_GETDROPPEDWIDTH)), widthBefore);
  other.AddItemsFromText("En mycket l\xE5ng text som inte ryms i rutan");
  EXPECT_GT(int(other.SendMessage(CB_GETDROPPEDWIDTH)), widthBefore);  // the drop-down grows to the widest
}

TEST_F(ComboTest, DeletingAndResettingFreeTheData) {
  kind.AddItemWithCode("Ett", 1);
  kind.AddItemWithData("Tv\xE5", "B");
  // Inserting at 0 moves the others down: Noll 0, Ett 1, Tv\xE5 2.
  kind.InsertItemWithCode(0, "Noll", 0);
  EXPECT_EQ(kind.DeleteString(5), -1);
  EXPECT_EQ(kind.GetCount(), 3);
  // Success returns the number of items left, here 2, while a bad index returns -1 and removes
  // nothing. "Tv\xE5" moves from index 2 to 1, where the next search finds it.
  EXPECT_EQ(kind.DeleteString(0), 2);
  EXPECT_EQ(kind.FindItemByData("b"), 1);  // data texts compare without case
  // An index outside the list frees nothing; the answer is still the item count, not -1 as from
  // DeleteString.
  EXPECT_EQ(kind.FreeItemData(9), 2);
  kind.ResetContent(false);
  EXPECT_EQ(kind.GetCount(), 0);
  EXPECT_FALSE(kind.HasItemData());
}

TEST(CodeTextTable, NamesCodesAndLists) {
  const CodeText pairs[] = {{1, "Aktiebolag"}, {2, ""}, {5, "Stiftelse"}, {-1, nullptr}};
  const CodeTextTable table{pairs};
  EXPECT_EQ(table.GetName(5), "Stiftelse");
  // Failed lookups have fixed answers: "?" for an unknown code and -1 for an unknown text. Texts
  // are compared without case.
  EXPECT_EQ(table.GetName(3), "?");
  EXPECT_EQ(table.GetCode("AKTIEBOLAG"), 1);
  EXPECT_EQ(table.GetCode("Saknas"), -1);
  EXPECT_EQ(table.GetCodeList(), "1\t2\t5");
  // The code stands before the text here, the reverse of the order AddCodedItems takes. An empty
  // text is written as "-" so that the entry still shows something.
  EXPECT_EQ(table.GetItemList(), "1|Aktiebolag\t2|-\t5|Stiftelse");
  const CodeText none[] = {{-1, nullptr}};
  EXPECT_EQ(CodeTextTable{none}.GetItemList(), "");
  // A table object made without an array must also answer lookups, just like one whose array holds
  // only the end mark.
  EXPECT_EQ(CodeTextTable{}.GetName(1), "?");
}

// ---- the stored text ----

TEST_F(ComboTest, SelectStringKeepsTextOnlyWhereItCanBeShown) {
  kind.AddItemsFromText("Ett\tTv\xE5");
  other.AddItemsFromText("Ett\tTv\xE5");
  // The search ignores case, and the text afterwards is the item's own spelling, not the one
  // passed in.
  kind.SelectString("tv\xE5");
  EXPECT_EQ(kind.GetCurSel(), 1);
  EXPECT_EQ(kind.GetText(), "Tv\xE5");
  kind.SelectString("Tre");  // a list without edit part cannot show it
  EXPECT_EQ(kind.GetCurSel(), -1);
  EXPECT_EQ(kind.GetText(), "");
  other.SelectString("Tre");  // an edit part shows it
  EXPECT_EQ(other.GetCurSel(), -1);
  EXPECT_EQ(other.GetText(), "Tre");
  town.SelectStringFrom(other);
  EXPECT_EQ(town.GetText(), "Tre");
}

TEST_F(ComboTest, AnItemInTheStoredTextsSpellingIsSelectedWhenAdded) {
  kind.SelectString("Stockholm");  // remembered although the list is empty
  EXPECT_EQ(kind.GetText(), "");
  town.SelectString("Stockholm");
  EXPECT_EQ(town.AddString("Sala"), 0);
  EXPECT_EQ(town.GetCurSel(), -1);
  // This matches the remembered "Stockholm" apart from case, so the item is stored in the
  // remembered spelling and selected. "Sala" did not match and left the selection at -1.
  EXPECT_EQ(town.AddString("STOCKHOLM"), 1);
  CString item;
  town.GetLBText(1, item);
  EXPECT_EQ(item, "Stockholm");
  EXPECT_EQ(town.GetCurSel(), 1);
}

TEST_F(ComboTest, TextSurvivesTheWindowAndIsShownOnTheNextAttach) {
  AddTowns();
  town.SelectString("Storuman");
  kind.AddCodedItems("Ett|1\tTv\xE5|2");
  kind.SelectByCode(2);
  dialog.DestroyWindow();
  EXPECT_EQ(town.m_hWnd, nullptr);
  EXPECT_EQ(town.GetText(), "Storuman");
  EXPECT_EQ(kind.GetText(), "Tv\xE5");
  // The list without an edit part keeps its index as well as its text, while the combo with an
  // edit part reports -1 although its text named an item.
  EXPECT_EQ(kind.GetSavedSelection(), 1);
  EXPECT_EQ(town.GetSavedSelection(), -1);
  EXPECT_FALSE(kind.HasItemData());  // the data went with the window

  ASSERT_TRUE(dialog.CreateIndirect(&kComboTemplate));
  town.Attach(&dialog, kTown);
  // The length is read from the edit window itself, so it proves that the text was put into the
  // new window and is not just remembered by the object. The towns have not been added again.
  EXPECT_EQ(::GetWindowTextLength(town.GetEdit().m_hWnd), 8);
  EXPECT_EQ(town.GetText(), "Storuman");
}

TEST_F(ComboTest, ExactSelectionOrText) {
  AddTowns();
  EXPECT_EQ(town.SelectExactOrSetText(0, "sala"), 3);
  EXPECT_EQ(town.GetText(), "Sala");
  EXPECT_EQ(town.SelectExactOrSetText(0, "Kiruna"), -1);
  EXPECT_EQ(town.GetText(), "Kiruna");
  ::SetWindowText(town.m_hWnd, "storuman");
  // The window text was set directly, past the combo's own methods, so the matching item has to be
  // looked up from what the edit part now shows.
  EXPECT_EQ(town.SyncSelectionFromEdit(), 1);
  ::SetWindowText(town.m_hWnd, "Kir");
  ::SendMessage(TownEdit(), EM_SETSEL, 1, 2);
  // Without a matching item, both the edit text and the marked range must stay as they were, so
  // that a user in the middle of typing is not disturbed.
  EXPECT_EQ(town.SelectStringKeepEdit(-1, "Kiruna"), -1);
  EXPECT_EQ(town.GetText(), "Kir");
  EXPECT_EQ(TownSelection(), std::make_pair(1, 2));
}

// ---- change protocol ----

TEST_F(ComboTest, KeyboardSelectionReportsChangeThenCommit) {
  kind.AddItemsFromText("Ett\tTv\xE5\tTre");
  ::SetFocus(kind.m_hWnd);
  // Taking the log also empties it, which drops the entries from the focus change so that the next
  // comparison sees only the key.
  dialog.TakeLog();
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(kind.GetText(), "Ett");
  EXPECT_EQ(dialog.TakeLog(), (std::vector<std::string>{"changed 1103", "committed 1103"}));
  ::SetFocus(dialog.GetDlgItem(kName)->m_hWnd);
  // Leaving the combo commits again even though nothing has changed since the key. With
  // SetCommitOnKillFocus(false) only the focus entries remain.
  EXPECT_EQ(dialog.TakeLog(), (std::vector<std::string>{"killfocus 1103", "committed 1103"}));
  kind.SetCommitOnKillFocus(false);
  ::SetFocus(kind.m_hWnd);
  ::SetFocus(dialog.GetDlgItem(kName)->m_hWnd);
  EXPECT_EQ(dialog.TakeLog(), (std::vector<std::string>{"setfocus 1103", "killfocus 1103"}));

  AddTowns();  // in a combo with an edit part the list keys reach the list through the edit part
  ::SetFocus(town.m_hWnd);
  dialog.TakeLog();
  driver.PressKey(VK_DOWN);
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(town.GetText(), "Storuman");
  EXPECT_EQ(dialog.TakeLog(),
            (std::vector<std::string>{"changed 1101", "committed 1101", "changed 1101", "committed 1101"}));
}

TEST_F(ComboTest, RefusedInputLeavesTheSelection) {
  kind.AddItemsFromText("Ett\tTv\xE5");
  kind.SelectString("Ett");
  other.AddItemsFromText("Ett\tTv\xE5");
  ::SetFocus(kind.m_hWnd);
  dialog.allowChange = false;
  dialog.TakeLog();
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(kind.GetText(), "Ett");
  EXPECT_EQ(dialog.TakeLog(), (std::vector<std::string>{"refused 1103"}));
  // The refusal is asked for before the list opens, so a click neither drops the list nor changes
  // the text, and it logs one refusal of its own.
  driver.ClickClientPoint(kind.m_hWnd, 5, 5);
  EXPECT_FALSE(kind.GetDroppedState());
  EXPECT_EQ(dialog.TakeLog(), (std::vector<std::string>{"refused 1103"}));
  ::SetFocus(other.m_hWnd);
  dialog.TakeLog();
  driver.TypeText("T");  // the edit part asks through the combo, in the combo's name
  EXPECT_EQ(other.GetText(), "");
  EXPECT_EQ(dialog.TakeLog(), (std::vector<std::string>{"refused 1102"}));

  // A refusal leaves no lasting state: the same key is accepted as soon as the dialog allows
  // changes.
  dialog.allowChange = true;
  driver.TypeText("T");
  EXPECT_EQ(other.GetText(), "T");
}

TEST_F(ComboTest, AnswersColoursAndValidation) {
  kind.SetColourClass(4);
  EXPECT_EQ(kind.SendMessage(PWM_QUERY_COLORS, 0, 2), 4);
  EXPECT_EQ(kind.SendMessage(PWM_VALIDATE), 2);
  EXPECT_EQ(town.SendMessage(PWM_VALIDATE), 2);
  EXPECT_TRUE(dialog.ValidateAllControls());

  // Attaching again with other flags changes how the same combo checks its text: "12" passes as an
  // integer, "1-2" does not, and that one combo is enough to make the whole dialog fail.
  other.Attach(&dialog, kOther, kEditEditable | kEditInteger);  // the edit part takes the type
  ::SetWindowText(other.m_hWnd, "12");
  EXPECT_EQ(other.SendMessage(PWM_VALIDATE), 2);
  ::SetWindowText(other.m_hWnd, "1-2");  // an entry invalid for the type makes the combo invalid
  EXPECT_EQ(other.SendMessage(PWM_VALIDATE), 3);
  EXPECT_FALSE(dialog.ValidateAllControls());
}

TEST_F(ComboTest, ClickWithoutAHeldButtonOpensTheList) {
  kind.AddItemsFromText("Ett\tTv\xE5");
  ::SetFocus(dialog.GetDlgItem(kName)->m_hWnd);
  // The message is sent directly with no button flag in its first parameter, and the focus starts
  // in another control so that the move to the combo can be seen.
  kind.SendMessage(WM_LBUTTONDOWN, 0, PointToLParam(5, 5));
  EXPECT_TRUE(kind.GetDroppedState());
  EXPECT_EQ(::GetFocus(), kind.m_hWnd);
}

TEST_F(ComboTest, KeyboardContextMenuAsksTheDialogForItems) {
  ::SetFocus(dialog.GetDlgItem(kName)->m_hWnd);
  dialog.TakeLog();
  // Windows passes the position (-1, -1) when the menu is asked for from the keyboard, so there is
  // no mouse point to use.
  kind.SendMessage(WM_CONTEXTMENU, WPARAM(kind.m_hWnd), PointToLParam(-1, -1));
  EXPECT_EQ(::GetFocus(), kind.m_hWnd);  // the combo takes the focus first
  const std::vector<std::string> log = dialog.TakeLog();
  // Taking the focus adds entries of its own, so the menu entry is searched for and the whole log
  // is not compared.
  EXPECT_NE(std::find(log.begin(), log.end(), "menu"), log.end());
}

// ---- binding ----

TEST_F(ComboTest, BoundTextFollowsSelectionAndAssignment) {
  kind.AddItemsFromText("Ett\tTv\xE5\tTre");
  CDString value;
  value = "Tre";
  // The value is filled before it is attached, and attaching makes the combo show it: "Tre"
  // selects item 2.
  value.Attach(&kind);
  EXPECT_EQ(kind.GetCurSel(), 2);
  ::SetFocus(kind.m_hWnd);
  driver.PressKey(VK_HOME);
  EXPECT_EQ(value, "Ett");
  value = "Tv\xE5";
  EXPECT_EQ(kind.GetCurSel(), 1);
}

TEST_F(ComboTest, ItemDataIsWhatTheValueHolds) {
  kind.AddCodedItems("Aktiebolag|1\tHandelsbolag|2\tEnskild firma|3");
  CDInt form;
  form = CInt(2);
  form.Attach(&kind);
  // The value 2 is matched against the data texts, which selects "Handelsbolag"; the next key
  // moves to the item whose data is "3".
  EXPECT_EQ(kind.GetText(), "Handelsbolag");
  ::SetFocus(kind.m_hWnd);
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(int(form), 3);  // the data text, not the text shown
  CDString code;
  code.Attach(&kind);
  driver.PressKey(VK_HOME);
  EXPECT_EQ(code, "1");
}

TEST_F(ComboTest, RebindingReleasesTheOldLinkBothWays) {
  AddTowns();
  other.AddItemsFromText("Ett\tTv\xE5");
  CDString first, second;
  first.Attach(&town);
  second.Attach(&town);  // the combo's earlier value loses it
  EXPECT_EQ(first.GetControl(), nullptr);
  EXPECT_EQ(town.GetConnector(), &second);
  first = "Sala";
  EXPECT_EQ(town.GetText(), "");  // the released value shows nothing any more

  second.Attach(&other);  // the value moves: the first combo loses it
  EXPECT_EQ(town.GetConnector(), nullptr);
  EXPECT_EQ(other.GetConnector(), &second);
  // With no value attached, saving does nothing: the second value stays empty although it was once
  // bound to this combo.
  town.SelectString("Sala");
  town.SaveToConnector();
  EXPECT_EQ(second, "");
  second = "Tv\xE5";
  EXPECT_EQ(other.GetCurSel(), 1);
  EXPECT_EQ(town.GetText(), "Sala");

  dialog.DestroyWindow();  // the window's end releases the value too
  EXPECT_EQ(second.GetControl(), nullptr);
  EXPECT_EQ(other.GetConnector(), nullptr);
  second = "Ett";
  // The assignment no longer reaches the combo, which keeps the text it had when its window was
  // destroyed.
  EXPECT_EQ(other.GetText(), "Tv\xE5");
}

TEST_F(ComboTest, AComboMadeOnAnExistingWindowDeletesItself) {
  // The object is owned by its window, so it must come from new and must not be deleted here or
  // used after the dialog is destroyed.
  auto* made = new CPUrvalCombo(dialog.GetDlgItem(kSpare)->m_hWnd);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CPCombo)));
  EXPECT_TRUE(made->HasEdit());
  EXPECT_EQ(made->GetControlId(), kSpare);
  CDString value;
  value.Attach(made);
  made->AddString("Ett");
  value = "Ett";
  EXPECT_EQ(made->GetCurSel(), 0);
  dialog.DestroyWindow();  // deletes the combo, which lets the value go
  EXPECT_EQ(value.GetControl(), nullptr);
}

}  // namespace
}  // namespace pcombotest
