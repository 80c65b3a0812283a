// The block base: fields as texts, the order of a field change, parent links, recreating a block in its class,
// and the block's window.

#include "closing/forms/engine/blkdata.h"

#include "tests/closing/forms/engine/formtestkit.h"

namespace {

// Puts a form built by AddFieldForm through its calls and compares what it returns, what it then
// holds and what it logged. SetFieldText and GetFieldText are used as a pair: one returns 1 or 0
// for the text, the other gives back text, type, maximum and state. The form notes its callbacks
// in calls, so the expected vectors fix their order as well as their arguments. The window tests
// look at the fixture's document, which records focus, shown controls and closing.
// CBlkData::fieldEditFlag is shared by all forms and outlasts a single form.
struct TextCase {
  int fieldId;
  const char* typed;
  // Expected result of SetFieldText: 1 when the text is taken, 0 when it is refused.
  int accepted;
  // Expected text on reading back. After a refusal this is the value left by an earlier row for
  // the same field, so the order of the rows matters.
  const char* shown;
  int type;
  // Expected maximum length. The integer's 6 is the length of "-32768", the date's 10 that of
  // "2011-12-31".
  int maximum;
};

// One row a step on one form: each row types a text into a field and reads the field back.
const TextCase kTextCases[] = {
    {kTextId, "Ab", 1, "Ab", 1, 50},
    {kIntId, "123", 1, "123", 2, 6},
    {kIntId, "70000", 0, "123", 2, 6},  // 16 bits in the record: refused, the field keeps its value
    {kIntId, "-32769", 0, "123", 2, 6},
    {kIntId, "-32768", 1, "-32768", 2, 6},
    {kIntId, "", 1, "", 2, 6},
    {kIntId, "abc", 0, "", 2, 6},  // a refused text leaves the value as it was, here empty
    {kLongId, "70000", 1, "70000", 4, 11},
    {kDateId, "2011-12-31", 1, "2011-12-31", 6, 10},
    {kDateId, "", 1, "", 6, 10},
    {kNum0Id, "1234567", 1, "1 234 567", 8, 13},
    {kNum2Id, "1234,5", 1, "1 234,50", 10, 13},
    {kNum2Id, "", 1, "", 10, 13},
    {kNum2Id, "1234,5", 1, "1 234,50", 10, 13},
    {kNum2Id, "Se bilaga 3", 0, "1 234,50", 10, 13},
    {kNum3Id, "1,5", 1, "1,50", 11, 13},
    {kNum4Id, "1,5", 1, "1,50", 12, 13},
    {kNum4Id, "-1,2345", 1, "-1,2345", 12, 13},
    {kNum6Id, "0,000001", 1, "0,000001", 14, 13},
    {kCheckId, "ja", 1, "J", 15, 1},
    {kCheckId, "Nej", 1, "N", 15, 1},
    {kCheckId, "J", 1, "J", 15, 1},
    {kCheckId, "", 1, "N", 15, 1},
};

TEST_F(FormEngineTest, FieldsAsTextsByTypeCode) {
  // One form serves all rows. With a new form for each row, the refused "70000" would not find the
  // "123" it must leave in place.
  CFieldForm& form = AddFieldForm();
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.fieldId));
    EXPECT_EQ(form.SetFieldText(c.fieldId, c.typed, 1), c.accepted);
    // Starts with a text no row expects, so a row that expects "" proves that the call wrote an
    // empty string.
    char buffer[40] = "unwritten";
    int type = 0, maximum = 0, state = -1;
    EXPECT_EQ(form.GetFieldText(c.fieldId, &type, &maximum, buffer, sizeof buffer, &state), 1);
    EXPECT_STREQ(buffer, c.shown);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(maximum, c.maximum);
    EXPECT_EQ(state, 0);
  }
  // No field has the id 9999: setting returns 0, and reading returns 0 without writing to the
  // buffer. The null pointers show that each output may be left out.
  EXPECT_EQ(form.SetFieldText(9999, "1", 1), 0);
  char untouched[4] = "abc";
  EXPECT_EQ(form.GetFieldText(9999, nullptr, nullptr, untouched, 4, nullptr), 0);
  EXPECT_STREQ(untouched, "abc");
}

// Lengths from the table's 50 up to 99999999 are reported as registered, while 0, -3 and 999999999
// are all reported as 10.
TEST_F(FormEngineTest, MaximaOfTextsAndCutTexts) {
  CFieldForm& form = AddFieldForm();
  const int maxima[][2] = {{50, 50}, {0, 10}, {-3, 10}, {99999999, 99999999}, {999999999, 10}};
  // Each field lives in its own allocation, so its address stays the same when the vector grows
  // after Bind.
  std::vector<std::unique_ptr<CBlkString>> texts;
  for (const auto& [registered, reported] : maxima) {
    texts.push_back(std::make_unique<CBlkString>());
    // The size is taken after push_back, so the five fields get the ids 1001 to 1005, and the
    // query below must use the same sum.
    texts.back()->Bind(&form, 1000 + int(texts.size()), 0, kBlkText, registered);
    int maximum = 0;
    form.GetFieldText(1000 + int(texts.size()), nullptr, &maximum, nullptr, 0, nullptr);
    EXPECT_EQ(maximum, reported) << registered;
  }
  form.text.AssignText("Abcdef");
  // Three bytes hold two characters and the closing zero, so "Abcdef" is cut to "Ab".
  char cut[3];
  form.GetFieldText(kTextId, nullptr, nullptr, cut, sizeof cut, nullptr);
  EXPECT_STREQ(cut, "Ab");

  CBlkString odd;
  odd.Bind(&form, 1100, 0, 3, 10);
  char shown[8] = "";
  EXPECT_EQ(form.GetFieldText(1100, nullptr, nullptr, shown, sizeof shown, nullptr), 0);
  EXPECT_STREQ(shown, "???");
  EXPECT_EQ(form.SetFieldText(1100, "x", 1), 0);
}

// The state is one value, not a set of flags: the last setter wins, and what an earlier one set is
// forgotten.
TEST_F(FormEngineTest, FieldStatesAreOverwrittenByEachSetter) {
  CFieldForm& form = AddFieldForm();
  int state = -1;
  EXPECT_EQ(form.SetFieldVisible(kTextId, false), 1);
  form.GetFieldText(kTextId, nullptr, nullptr, nullptr, 0, &state);
  EXPECT_EQ(state, CIDOTabEntry::kHidden);
  EXPECT_EQ(form.EnableField(kTextId, true), 1);
  form.GetFieldText(kTextId, nullptr, nullptr, nullptr, 0, &state);
  EXPECT_EQ(state, CIDOTabEntry::kNormal) << "enabling a hidden field shows it";
  // The list ends at -1, which EnableFields needs because it gets no count.
  const int ids[] = {kTextId, kIntId, -1};
  form.EnableFields(ids, false);
  EXPECT_EQ(form.FindField(kIntId)->state, CIDOTabEntry::kDisabled);
  EXPECT_EQ(form.EnableField(4242, true), 0);
}

// With 1 as second argument OnFieldEdited comes before Calculate, and the form already counts as
// modified when Calculate runs. With 0 there is no OnFieldEdited, but Calculate still runs, even
// for the id 777.
TEST_F(FormEngineTest, AFieldChangeMarksEditsThenCalculates) {
  CFieldForm& form = AddFieldForm();
  form.FieldChanged(kNum2Id, 1);
  form.FieldChanged(777, 0);
  EXPECT_EQ(form.calls, (std::vector<std::string>{"OnFieldEdited 510", "Calculate 1058 510 edit 1 modified 1",
                                                  "Calculate -1 777 edit 0 modified 1"}));
  // The flag must be back at 0 after the calls, or the next change would look like an edit.
  EXPECT_EQ(CBlkData::fieldEditFlag, 0);
}

TEST_F(FormEngineTest, ExclusiveChecks) {
  CFieldForm& form = AddFieldForm();
  form.check = 0;
  form.SetExclusiveCheck(kCheckId, kCheckId, kCheck2Id, 0);
  EXPECT_EQ(form.check2.GetValue(), 0) << "unticking a box changes nothing else";
  form.check = 1;
  form.SetExclusiveCheck(kCheckId, kCheckId, kCheck2Id, 0);
  EXPECT_EQ(std::make_pair(form.check.GetValue(), form.check2.GetValue()), std::make_pair(1, 0));
  // check2 still holds 0 here, so with 1 as the last argument the call itself ticks the named box
  // and clears the other. With 0, as above, it works from the value the box already has.
  form.SetExclusiveCheck(kCheck2Id, kCheckId, kCheck2Id, 1);
  EXPECT_EQ(std::make_pair(form.check.GetValue(), form.check2.GetValue()), std::make_pair(0, 1));
}

TEST_F(FormEngineTest, AParentThatRefusesKeepsTheChildWhereItWas) {
  CFieldForm& first = AddFieldForm(kOtherType);
  CFieldForm& second = AddFieldForm(kOtherType);
  CFieldForm& child = AddFieldForm();
  // A parent is named by type and index: first is number 0 of kOtherType and second is number 1.
  child.SetParent(kOtherType, 0);
  EXPECT_EQ(child.GetParentForm(), &first);
  EXPECT_EQ(child.GetParentUid(), first.GetFormUid());
  EXPECT_EQ(first.calls, (std::vector<std::string>{"OnChildChanged 7 0 0"}));
  EXPECT_EQ(first.IsModified(), 0) << "an unmodified child marks nobody";

  second.acceptsChildren = false;
  // The refusal must come before any link changes: the child still points to first, and second has
  // logged nothing.
  child.SetParent(kOtherType, 1);
  EXPECT_EQ(child.GetParentForm(), &first);
  EXPECT_TRUE(second.calls.empty());

  second.acceptsChildren = true;
  child.SetModified();
  child.SetParent(kOtherType, 1);
  EXPECT_EQ(child.GetParentForm(), &second);
  EXPECT_EQ(first.calls.back(), "OnChildChanged 7 0 0") << "the previous parent hears of it";
  EXPECT_EQ(second.IsModified(), 1) << "a modified child marks its new parent";
  EXPECT_EQ(second.GetChild(kFormType, 0), &child);
  EXPECT_EQ(second.GetChild(kFormType, 1), nullptr);
  // The flag is static, so a value left here would carry over into the tests that run after this
  // one.
  CBlkData::fieldEditFlag = 0;
}

TEST_F(FormEngineTest, RecreateKeepsIdentityLinksAndWindow) {
  CFieldForm& parent = AddFieldForm(kOtherType);
  // Takes index 0 of the type, so old gets index 1 and the test can tell that the new form lands
  // in the same place.
  AddFieldForm();
  CFieldForm& old = AddFieldForm();
  old.SetParent(kOtherType, 0);
  old.SetTitleText("Inventarier");
  old.SetAppendixNumber(4);
  old.SetModified();
  ASSERT_EQ(old.OpenWindow(0), 1);
  // Read before Recreate, since old has been replaced afterwards and must not be used.
  const int uid = old.GetFormUid();

  CBlkData* made = old.Recreate();
  ASSERT_NE(made, nullptr);
  CFieldForm* fresh = Form(kFormType, 1);
  EXPECT_EQ(made, fresh);
  EXPECT_EQ(fresh->GetIndex(), 1);
  EXPECT_EQ(fresh->GetFormType(), kFormType);
  EXPECT_EQ(fresh->GetFormUid(), uid);
  EXPECT_EQ(fresh->GetParentForm(), &parent);
  EXPECT_EQ(fresh->GetParentUid(), parent.GetFormUid());
  EXPECT_EQ(fresh->GetTitleText(), "Inventarier");
  EXPECT_EQ(int(fresh->GetAppendixNumber()), 4);
  // The modified mark is not carried over, though old had it, while title, appendix number, uid
  // and parent are.
  EXPECT_EQ(fresh->IsModified(), 0);
  EXPECT_EQ(fresh->GetOwner(), &blocks);
  // OnRecreated comes first, then TakeOverFrom with the old form, whose type is 7.
  EXPECT_EQ(fresh->calls, (std::vector<std::string>{"OnRecreated", "TakeOverFrom type 7"}));
  EXPECT_EQ(fresh->GetDocument(), &document);
  // The open document must point to the new form, or it would go on working with the replaced one.
  EXPECT_EQ(document.block, fresh);
  EXPECT_GE(document.viewUpdates, 1);
  // Still two forms: Recreate replaces a block and does not add one.
  EXPECT_EQ(blocks.GetFormCount(kFormType), 2);
}

TEST_F(FormEngineTest, WindowOpensOnTheCatalogsFocusFieldAndGivesHelpIds) {
  CFieldForm& withFocus = AddFieldForm(kOtherType);
  EXPECT_EQ(withFocus.GetHelpContextId(0), 0) << "no window";
  EXPECT_EQ(blocks.OpenForm(kOtherType, 0), 1);
  EXPECT_EQ(document.focused, 60);
  document.currentPage = 1;
  // The form's type stands above the low 16 bits and the current page in them, so page 1 adds 1.
  EXPECT_EQ(withFocus.GetHelpContextId(0), kOtherType * 65536 + 1);
  withFocus.CloseWindow();
  EXPECT_TRUE(document.closed);
  EXPECT_EQ(withFocus.GetDocument(), nullptr);

  // Without an opener no document can be made, and OpenWindow reports this with 0.
  SetFormDocumentOpener(nullptr);
  EXPECT_EQ(withFocus.OpenWindow(1), 0) << "no document could be opened";
}

// Showing a field's control reaches only an open window; without one the form asks nothing of anybody.
TEST_F(FormEngineTest, ShowFieldReachesTheWindowOnlyWhenOneIsOpen) {
  CFieldForm& form = AddFieldForm();
  form.ShowField(40, false);
  EXPECT_TRUE(document.shown.empty()) << "no window was open";
  ASSERT_EQ(form.OpenWindow(0), 1);
  form.ShowField(40, false);
  form.ShowField(41, true);
  // The document notes a hidden control as a negative id: 40 with false gives -40, 41 with true
  // gives 41.
  EXPECT_EQ(document.shown, (std::vector<int>{-40, 41}));
  form.CloseWindow();
  form.ShowField(41, false);
  EXPECT_EQ(document.shown.size(), 2u) << "the closed window was asked";
}

// A form without a number leaves the text alone. The separator ", " is put in when there is text
// before the number, so an empty string becomes "3" and not ", 3".
TEST_F(FormEngineTest, AppendixNumberIsAppendedToAText) {
  CFieldForm& form = AddFieldForm();
  CString text = "Bilaga";
  form.AppendAppendixNumber(&text);
  EXPECT_EQ(text, "Bilaga");
  form.SetAppendixNumber(3);
  form.AppendAppendixNumber(&text);
  EXPECT_EQ(text, "Bilaga, 3");
  CString empty;
  form.AppendAppendixNumber(&empty);
  EXPECT_EQ(empty, "3");
}

}  // namespace
