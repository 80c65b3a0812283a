// The edit, its spin control and the control mixin inside a real framework dialog: change flags and commit,
// refusals beeping, the right-button menu of a read-only edit, spin steps through the dialog, and focus and show
// requests going through the dialog's own operations.

#include <gtest/gtest.h>

#include "framework/controls/pedit.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/controls/spin.h"
#include "framework/dialogs/pdialog.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/messages/messageboxservice.h"
#include "framework/values/boundnumber.h"
#include "framework/values/boundvalue.h"
#include "framework/values/numtext.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/testdriver.h"
#include "tests/framework/dialogs/pdialog_kit.h"

namespace {

constexpr int kEditDialog = 7311;
constexpr int kAmountEdit = 1001, kNoteEdit = 1002;
// Tab follows the order of this list, so leaving the amount edit with Tab lands in the note edit.
const DialogItemTemplate kEditIndialogItems[] = {
    {WC_EDIT, "", kAmountEdit, 10, 10, 80, 12, WS_VISIBLE | WS_TABSTOP},
    {WC_EDIT, "", kNoteEdit, 10, 30, 80, 12, WS_VISIBLE | WS_TABSTOP},
    {WC_BUTTON, "Avbryt", IDCANCEL, 120, 40, 50, 14, WS_VISIBLE | WS_TABSTOP},
};
const DialogTemplate kEditDialogTemplate{kEditDialog, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 180, 60, "Belopp",
                               "MS Sans Serif", 8, kEditIndialogItems};
// Registers the template while static objects are being constructed, and so before any test asks
// for the dialog by its number.
const CDialogTemplateRegistration kEditDialogRegistration("Fjolmar2012", kEditDialogTemplate);

// Gives each test an open dialog with both edits attached. The dialog is created before the edits
// are attached, because they bind to controls that must already exist.
class EditInDialog : public pdialogtest::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    ASSERT_TRUE(dialog.Create(kEditDialog));
    amount.Attach(&dialog, kAmountEdit, 0x402);
    note.Attach(&dialog, kNoteEdit, 0x401);
  }
  // The clipboard outlasts a test, so its text is replaced before the base fixture cleans up.
  void TearDown() override {
    ::SetClipboardText("");
    DialogFixture::TearDown();
  }
  // Declared before the edits, so it is destroyed after them and they never refer to a dialog that
  // is gone.
  CPDialog dialog{UINT(kEditDialog)};
  CPEdit amount;
  CPEdit note;
  CUiDriver driver;
};

TEST_F(EditInDialog, TypingMarksTheDialogChangedUntilTheFocusLeaves) {
  EXPECT_TRUE(amount.IsFrameworkDialog());
  EXPECT_EQ(kAmountEdit, amount.GetControlId());
  CDInt value;
  value.Attach(&amount);
  amount.SetText("");
  // Goes by way of the other edit, so the amount edit gains the focus anew wherever it was before.
  note.SetFocusToControl(true);
  amount.SetFocusToControl(true);
  EXPECT_EQ(kAmountEdit, dialog.GetFocusedCtrlId());
  driver.TypeText("12");
  EXPECT_EQ(12, int(value));
  EXPECT_NE(0, dialog.GetChangeFlags() & kChangeFlagModified);
  EXPECT_TRUE(dialog.IsChangedSinceCommit());
  note.SetFocusToControl(true);
  // Leaving the field commits what was typed, so the dialog no longer counts as changed.
  EXPECT_FALSE(dialog.IsChangedSinceCommit());
  EXPECT_TRUE(dialog.ValidateAllControls());
  // Not a whole number, so validating the dialog's controls has to fail on this field.
  amount.SetText("1x");
  EXPECT_FALSE(dialog.ValidateAllControls());
}

// Reads what the window shows, at most 63 characters, and not what the edit or its bound value
// holds.
std::string WindowTextOf(const CPEdit& edit) {
  char text[64] = {};
  ::GetWindowText(edit.m_hWnd, text, sizeof text);
  return text;
}

// The number separators for a test, put back afterwards.
class CSeparators {
 public:
  // The separators are shared by the whole program. The old ones are read in the initializers,
  // before the body replaces them, so the destructor can put them back even when a test stops
  // early.
  CSeparators(char decimal, char grouping)
      : decimal_(GetDecimalSeparator()), grouping_(GetThousandSeparator()) {
    SetDecimalSeparator(decimal);
    SetThousandSeparator(grouping);
  }
  ~CSeparators() {
    SetDecimalSeparator(decimal_);
    SetThousandSeparator(grouping_);
  }

 private:
  char decimal_, grouping_;
};

TEST_F(EditInDialog, AGroupedAmountIsShownGroupedWhenTheUserTabsOut) {
  // Tries an ordinary space and the no-break space (0xA0), which look alike on screen but are
  // different characters in the text.
  for (const char grouping : {' ', '\xA0'}) {
    const CSeparators separators(',', grouping);
    const std::string grouped = std::string("1") + grouping + "234,50";
    CDNum2 value;
    amount.SetFlags(0x40A);
    value.Attach(&amount);
    amount.SetText("");
    amount.SetFocusToControl(true);
    driver.TypeText("1234,5");
    driver.PressKey(VK_TAB);
    // Leaving the field rewrites its text with grouping and two decimals: 1234,5 becomes 1 234,50.
    EXPECT_EQ(kNoteEdit, dialog.GetFocusedCtrlId());
    EXPECT_EQ(WindowTextOf(amount), grouped) << int(BYTE(grouping));
    // With 0 as the grouping character the number comes out ungrouped, which shows that the
    // separator is not part of the value.
    EXPECT_EQ(value.CNum::GetText(kStylePlain, ',', 0), "1234,50");
  }
}

// A date field given a text that is no date says so with the date message when the focus leaves it, and holds what
// it held before the edit, its bound value with it; a real date is taken in the program's form, an empty field as
// empty, and a text the program puts there is not the user's to be told about.
TEST_F(EditInDialog, AnImpossibleDateIsRefusedAndTheFieldKeepsWhatItHeld) {
  struct Case {
    const char* typed;
    const char* shown;  // after the focus left
    bool refused;
  };
  // The year 2012 has a 29 February and 2011 has not. Dates without dashes are read as well, so
  // 20100701 is taken and shown as 2010-07-01, while 20100230 is refused like its dashed form.
  const Case cases[] = {
      {"2010-02-30", "2010-06-30", true}, {"2011-02-29", "2010-06-30", true}, {"2010-13-01", "2010-06-30", true},
      {"2010-04-31", "2010-06-30", true}, {"2010-00-10", "2010-06-30", true}, {"20100230", "2010-06-30", true},
      {"2012-02-29", "2012-02-29", false}, {"20100701", "2010-07-01", false}, {"", "", false},
  };
  CDDate value;
  amount.SetFlags(0x406);
  value.Attach(&amount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new one for each case, so the boxes counted below belong to this case alone.
    CScriptedMessageBox boxes;
    // Every case starts from the same date, which is what the field must show again after a
    // refusal.
    value.Set(2010, 6, 30);
    amount.SetFocusToControl(true);
    ::SendMessage(amount.m_hWnd, EM_SETSEL, 0, -1);
    // Deletes the selected old text. In the last case nothing is typed after this, so the field is
    // left empty.
    driver.PressKey(VK_DELETE);
    driver.TypeText(c.typed);
    driver.PressKey(VK_TAB);
    EXPECT_EQ(kNoteEdit, dialog.GetFocusedCtrlId()) << "the focus goes on";
    EXPECT_EQ(WindowTextOf(amount), c.shown);
    EXPECT_EQ(std::string(value.GetText(2, '-').c_str()), c.shown) << "the bound value";
    // Stops the test on a wrong count, since the text check below would otherwise read a box that
    // is not there.
    ASSERT_EQ(boxes.Boxes().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(boxes.Boxes()[0].text, "Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.");
    }
  }
  CScriptedMessageBox programBoxes;
  // The same impossible date as in the first case, but the user types nothing while the field has
  // the focus.
  amount.SetText("2010-02-30");
  amount.SetFocusToControl(true);
  driver.PressKey(VK_TAB);
  EXPECT_TRUE(programBoxes.Boxes().empty()) << "the program's own text is not refused";
}

TEST_F(EditInDialog, AnOrdinarySpaceCountsAsGroupingWhereTheGroupingIsTheNoBreakSpace) {
  const CSeparators separators(',', '\xA0');
  CDNum2 value;
  amount.SetFlags(0x40A);
  value.Attach(&amount);
  amount.SetFocusToControl(true);
  ::SetClipboardText("12 345,75");
  driver.PressKeyWith(VK_CONTROL, 'V');
  // The pasted text has an ordinary space where the set grouping is the no-break space, and it
  // must still be read as 12345,75.
  EXPECT_TRUE(amount.IsTextValid());
  EXPECT_EQ(value.CNum::GetText(kStylePlain, ',', 0), "12345,75");
  note.SetFocusToControl(true);
  // The literal is split because a hex escape takes in every hex digit that follows, and 345 would
  // become part of the character.
  EXPECT_EQ(WindowTextOf(amount), "12\xA0" "345,75");
}

TEST_F(EditInDialog, ReadOnlyEditBeepsAtChangesAndOffersOnlyCopy) {
  amount.SetText("4711");
  amount.SetReadOnly(true);
  amount.SetFocusToControl(false);
  // The count is taken first and compared by difference, as earlier beeps may be in it.
  const int beeps = GetMessageBeepCount();
  driver.TypeText("9");
  driver.PressKey(VK_DELETE);
  // One beep for the typed character and one for the Delete key.
  EXPECT_EQ(beeps + 2, GetMessageBeepCount());
  EXPECT_EQ(CString("4711"), amount.GetText());

  ::SetClipboardText("annat");
  // With text on the clipboard and a selection in the edit, paste, cut and clear all have
  // something to work on, so it is the read-only state that greys them.
  amount.SetSel(0, 2);
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  // An open menu runs its own message loop and holds up the test, so this step is prepared
  // beforehand and runs while the menu is showing.
  script.Then([](HWND) {
    const HMENU menu = GetRightButtonMenu()->GetMenuHandle();
    std::vector<bool> enabled;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      // Leaves out the separators, so the list holds just the five commands in menu order.
      if (GetMenuItemID(menu, i) == UINT(-1) || GetMenuItemID(menu, i) == 0) continue;  // separators
      enabled.push_back((GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_GRAYED) == 0);
    }
    EXPECT_EQ((std::vector<bool>{false, true, false, false, false}), enabled) << "cut, copy, paste, clear, undo";
    EXPECT_TRUE(ChooseTrackedMenuItem(kRButtonMenuFirstId + 1));  // copy
  });
  POINT point{5, 5};
  amount.ClientToScreen(&point);
  QueueMouseInput(WM_RBUTTONDOWN, point);
  QueueMouseInput(WM_RBUTTONUP, point);
  // The queued click is handled here: the menu opens, the script chooses copy, and the call
  // returns once the menu has closed.
  PumpWaitingMessages();
  CString copied;
  ASSERT_TRUE(::GetClipboardText(copied));
  // Only the two selected characters of 4711 were copied.
  EXPECT_EQ(CString("47"), copied);
}

TEST_F(EditInDialog, SpinStepsTheEditThroughTheDialog) {
  CDInt value;
  value.Attach(&amount);
  value = 41;
  CPMScroll* spin = CPMScroll::AttachTo(&amount, true);
  ASSERT_NE(nullptr, spin);
  // A point near the top of the spin control falls on its up arrow, so the value goes from 41 to
  // 42.
  POINT up{3, 2};
  spin->ClientToScreen(&up);
  QueueMouseInput(WM_LBUTTONDOWN, up, false);
  QueueMouseInput(WM_LBUTTONUP, up, false);
  PumpWaitingMessages();
  EXPECT_EQ(42, int(value));
  // The click was on the spin control, but the focus ends up in the edit it belongs to.
  EXPECT_EQ(amount.GetSafeHwnd(), ::GetFocus());
  // The modified flag remains after the commit, so it tells that something was changed, not that
  // something is waiting to be committed.
  EXPECT_NE(0, dialog.GetChangeFlags() & kChangeFlagModified);
  EXPECT_FALSE(dialog.IsChangedSinceCommit());  // a spin step commits at once
}

TEST_F(EditInDialog, HidingTheFocusedControlMovesTheFocusOn) {
  amount.SetFocusToControl(true);
  amount.ShowControl(false);
  EXPECT_FALSE(amount.IsControlVisible());
  EXPECT_FALSE(amount.IsControlEnabled());  // the dialog hides and disables together
  // A hidden window can't be typed into, so the dialog passes the focus to the other edit.
  EXPECT_EQ(note.GetSafeHwnd(), ::GetFocus());
  amount.ShowControl(true);
  CRect rect = amount.GetControlRect();
  EXPECT_FALSE(rect.IsRectEmpty());
}

TEST_F(EditInDialog, DisablingGoesThroughTheExtendedDialogWhichMovesTheFocusOn) {
  // Closes the fixture's dialog, so the extended one is the dialog holding the focus in this test.
  dialog.DestroyWindow();
  CPDialog2 extended{UINT(kEditDialog)};
  ASSERT_TRUE(extended.Create(kEditDialog));
  CPEdit first, second;
  first.Attach(&extended, kAmountEdit, 0x402);
  second.Attach(&extended, kNoteEdit, 0x401);
  first.SetFocusToControl(true);
  // The focus has to start here, or finding it in the second edit later would prove nothing.
  ASSERT_EQ(first.GetSafeHwnd(), ::GetFocus());
  first.EnableControl(false);
  EXPECT_FALSE(first.IsControlEnabled());
  EXPECT_EQ(second.GetSafeHwnd(), ::GetFocus());
  first.EnableControl(true);
  EXPECT_TRUE(first.IsControlEnabled());
  // Closed while both edits still exist, since they are destroyed before the dialog object when
  // the test ends.
  extended.DestroyWindow();
}

}  // namespace
