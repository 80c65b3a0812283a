// Field values: what a new value holds, and which changes redraw its field in the open form window.

#include "closing/forms/engine/blkfields.h"

#include "tests/closing/forms/engine/formtestkit.h"

namespace {

// Every test starts with the form's window open, because a change is observed through the field
// ids that land in document.updated.
class BlkFieldsTest : public FormEngineTest {
 protected:
  void SetUp() override {
    FormEngineTest::SetUp();
    form = &AddFieldForm();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a form
    // whose window did not open.
    ASSERT_EQ(form->OpenWindow(0), 1);
  }
  CFieldForm* form = nullptr;
};

TEST_F(BlkFieldsTest, EmptyVariantsStartEmptyTheOthersAtZero) {
  EXPECT_TRUE(CBlkNum0E().IsNull());
  EXPECT_TRUE(CBlkNum2E().IsNull());
  EXPECT_TRUE(CBlkNum3E().IsNull());
  EXPECT_TRUE(CBlkNum4E().IsNull());
  EXPECT_TRUE(CBlkNum6E().IsNull());
  EXPECT_TRUE(CBlkIntE().IsNull());
  EXPECT_TRUE(CBlkLongE().IsNull());
  EXPECT_TRUE(CBlkNum2().HasValue() && CBlkNum2().GetRaw() == 0);
  EXPECT_TRUE(CBlkInt().HasValue() && int(CBlkInt()) == 0);
  EXPECT_TRUE(CBlkLong().GetState() == kStateValid);
  // A date has no zero to start from, so the plain variant begins invalid where the plain numbers
  // begin as a valid 0.
  EXPECT_FALSE(CBlkDate().IsValid());
  EXPECT_TRUE(CBlkString().IsEmpty());
  EXPECT_EQ(CBlkBoolF().GetValue(), 0);
  EXPECT_EQ(CBlkString().GetTypeId(), 1);
  EXPECT_EQ(CBlkBoolF().GetTypeId(), 15);
  EXPECT_EQ(CBlkNum4().GetTypeId(), 12);
}

TEST_F(BlkFieldsTest, OnlyTheListedSettersRedrawTheirField) {
  // The redrawn list is compared whole: an extra id, a repeated one or a different order fails the
  // case, and an empty list means the change must stay silent.
  struct Case {
    const char* change;
    std::function<void(CFieldForm&)> apply;
    std::vector<int> redrawn;
  };
  // The cases share one form and run in order, so values carry over: "amount copied" takes the 5
  // that the case before it put into whole, and must redraw the target but not the source.
  const Case cases[] = {
      {"amount assigned", [](CFieldForm& f) { f.whole = CNum0(5); }, {kNum0Id}},
      {"amount copied", [](CFieldForm& f) { f.amount = f.whole; }, {kNum2Id}},
      {"amount added to", [](CFieldForm& f) { f.rate3 += CNum(1); }, {kNum3Id}},
      {"integer assigned", [](CFieldForm& f) { f.integer = 5; }, {kIntId}},
      {"integer emptied", [](CFieldForm& f) { f.integer.SetNull(); }, {kIntId}},
      {"integer state", [](CFieldForm& f) { f.integer.SetState(kStateInvalid); }, {}},
      {"integer invalid", [](CFieldForm& f) { f.integer.SetInvalid(); }, {}},
      {"long from an empty long", [](CFieldForm& f) { f.account = CBlkLongE(); }, {kLongId}},
      {"long state", [](CFieldForm& f) { f.account.SetState(kStateInvalid); }, {}},
      {"date from text", [](CFieldForm& f) { f.date.SetText("nonsense"); }, {kDateId}},
      {"date set by parts", [](CFieldForm& f) { f.date.Set(2011, 12, 31); }, {}},
      {"text assigned", [](CFieldForm& f) { f.text.AssignText("Ab"); }, {kTextId}},
      {"text emptied", [](CFieldForm& f) { f.text.Empty(); }, {kTextId}},
      {"check ticked", [](CFieldForm& f) { f.check = 7; }, {kCheckId}},
  };
  for (const Case& c : cases) {
    // Without this, the ids recorded by earlier cases would count against the next one.
    document.updated.clear();
    c.apply(*form);
    EXPECT_EQ(document.updated, c.redrawn) << c.change;
  }
  // This reads what the last case left behind: the 7 is kept as given, not reduced to 1.
  EXPECT_EQ(form->check.GetValue(), 7) << "any nonzero number ticks";
}

TEST_F(BlkFieldsTest, UnboundValuesRedrawNothingAndBindingKeepsTheContent) {
  CBlkNum0 loose;
  loose = CNum0(3);
  // Removing the field detaches the value as well: amount stays usable, but its form becomes null
  // and its id -1.
  form->RemoveField(kNum2Id);
  form->amount = CNum0(4);
  // The list is not cleared in this test, so opening the window must not have left an id in it
  // either.
  EXPECT_TRUE(document.updated.empty());
  EXPECT_EQ(form->amount.GetForm(), nullptr);
  EXPECT_EQ(form->amount.GetFieldId(), -1);
  EXPECT_EQ(form->FindField(kNum2Id), nullptr);

  loose.Bind(form, 777, 0, kBlkNum0, 0);
  // Raw values are scaled by CNum::kUnit, so the 3 assigned before binding reads back as 3 *
  // kUnit.
  EXPECT_EQ(loose.GetRaw(), 3 * CNum::kUnit) << "binding does not touch the value";
  EXPECT_EQ(form->FindField(777)->value, &loose);
  // The entry holds the address of its value, so binding a second one to id 777 redirects the
  // entry and leaves the first unbound.
  CBlkNum0 other;
  other.Bind(form, 777, 0, kBlkNum0, 0);
  EXPECT_EQ(form->FindField(777)->value, &other) << "a second binding replaces the id's entry";
  EXPECT_FALSE(loose.IsBound());
}

TEST_F(BlkFieldsTest, AValueThatGoesFirstTakesItsEntryWithIt) {
  {
    // The inner scope destroys the value while the form lives on; an entry left behind would point
    // at a dead object.
    CBlkString shortLived;
    shortLived.Bind(form, 888, 0, kBlkText, 10);
    EXPECT_NE(form->FindField(888), nullptr);
  }
  EXPECT_EQ(form->FindField(888), nullptr);
}

}  // namespace
