// The framework edit's input rules as tables: which characters each input type lets through, which texts are
// valid, what a spin step makes of a text, the key classes and the clean-up of pasted text.

#include "framework/controls/editinput.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/framework/controls/edit_recordingdialog.h"
#include "platform/base/clock.h"

namespace {

class EditInput : public ::testing::Test {
 private:
  edittest::CSwedishSeparators separators_;
};

struct CharCase {
  int flags;
  const char* text;
  UINT ch;
  bool allowed;
};

TEST_F(EditInput, CharacterFilterByTypeAndFlags) {
  const CharCase cases[] = {
      {0x401, "", 'x', true},        {0x401, "", 0xE5, true},     {0x402, "", '7', true},
      {0x402, "", 'a', false},       {0x402, "", '-', true},        {0x442, "", '-', false},
      {0x402, "", '+', false},       {0x482, "", '+', true},        {0x402, "", ',', false},
      {0x403, "12", ',', true},      {0x403, "", '.', false},       {0x443, "", '-', false},
      {0x404, "", '5', true},        {0x405, "", '5', false},       {0x40F, "", '5', false},
      {0x412, "", '5', false},       {0x400, "", '5', false},       {0x406, "", '-', true},
      {0x406, "", '/', true},        {0x406, "", '.', false},       {0x407, "", ':', true},
      {0x407, "", '.', true},        {0x407, "", ',', true},        {0x407, "", 'a', false},
      {0x408, "", '-', true},        {0x408, "", ',', false},       {0x409, "", ',', true},
      {0x40E, "", ',', true},        {0x413, "", ':', true},        {0x413, "", ',', true},
      {0x413, "", '.', false},       {0x410, "551234", '-', true},  {0x410, "551234-", '-', false},
      {0x410, "551234-", '+', true}, {0x411, "55+", '+', false},    {0x410, "", 'a', false},
      // The always-allowed keys, and read-only mode.
      {0x402, "", '\t', true},       {0x402, "", '\b', true},       {0x802, "", '\t', true},
      {0x802, "", '\b', false},      {0x801, "", 'x', false},       {0x802, "", '7', false},
  };
  for (const CharCase& c : cases) {
    EXPECT_EQ(c.allowed, IsEditCharAllowed(c.flags, c.text, c.ch, EditKeyState{}))
        << std::hex << "flags 0x" << c.flags << " text '" << c.text << "' char " << std::dec << c.ch;
  }
}

TEST_F(EditInput, ControlCharactersDependOnModeAndUndo) {
  const EditKeyState ctrl{true, false, false};
  const EditKeyState ctrlUndo{true, false, true};
  EXPECT_TRUE(IsEditCharAllowed(0x802, "", 3, ctrl));  // copy from a read-only field
  EXPECT_FALSE(IsEditCharAllowed(0x802, "", 22, ctrl));
  EXPECT_FALSE(IsEditCharAllowed(0x802, "", 24, ctrl));
  EXPECT_TRUE(IsEditCharAllowed(0x402, "", 22, ctrl));
  EXPECT_TRUE(IsEditCharAllowed(0x402, "", 24, ctrl));
  EXPECT_FALSE(IsEditCharAllowed(0x402, "", 26, ctrl));
  EXPECT_TRUE(IsEditCharAllowed(0x402, "", 26, ctrlUndo));
  EXPECT_FALSE(IsEditCharAllowed(0x402, "", 22, EditKeyState{}));  // without Ctrl, 22 is just not a digit
}

struct ValidCase {
  int flags;
  const char* text;
  bool valid;
};

TEST_F(EditInput, TextValidityByType) {
  const ValidCase cases[] = {
      {0x401, "vad som helst", true}, {0x402, "", true},           {0x402, "123", true},
      {0x402, "-5", true},            {0x442, "-5", false},        {0x402, "+5", false},
      {0x482, "+5", true},            {0x402, "1,5", false},       {0x402, "1 234", false},
      {0x404, "12a", false},          {0x403, "12,5", true},       {0x403, "12,5,0", false},
      {0x403, "12 5", false},         {0x403, "", true},           {0x403, ",5", true},
      {0x403, "12,", true},           {0x403, "-12,5", true},      {0x443, "-12,5", false},
      {0x403, "12.5", false},         {0x408, "1 234", true},      {0x408, "1 234,5", false},
      {0x40A, "1 234,50", true},      {0x40E, "-1 234,5", true},   {0x413, "7,5", true},
      {0x413, "7:30", false},         {0x410, "5512345678", true}, {0x410, "551234-5678", true},
      {0x410, "551234+5678", true},   {0x410, "551234567", false}, {0x410, "55123-45678", false},
      {0x411, "19551234567", true},   {0x411, "5512345678xyz", true}, {0x410, "", false},
      {0x406, "inget datum", true},   {0x407, "12:3", true},       {0x405, "x", true},
  };
  for (const ValidCase& c : cases) {
    EXPECT_EQ(c.valid, IsEditTextValid(c.flags, c.text)) << std::hex << "flags 0x" << c.flags << " '" << c.text << "'";
  }
}

TEST_F(EditInput, AlignmentGroupingAndFocusText) {
  for (int type : {2, 3, 4, 8, 9, 12, 14, 19}) EXPECT_TRUE(IsEditTypeRightAligned(type)) << type;
  for (int type : {0, 1, 5, 6, 7, 15, 16, 17, 18}) EXPECT_FALSE(IsEditTypeRightAligned(type)) << type;
  EXPECT_EQ(CString("1234567"), EditTextForFocus(0x408, "1 234 567"));
  EXPECT_EQ(CString("1 234"), EditTextForFocus(0x402, "1 234"));
  EXPECT_EQ(1234, ParseLongIgnoringThousands("1 234"));
  EXPECT_EQ(-12, ParseLongIgnoringThousands("-12,75"));
  EXPECT_EQ(0, ParseLongIgnoringThousands("abc"));
  EXPECT_EQ(INT32_MAX, ParseLongIgnoringThousands("99 999 999 999"));
  EXPECT_EQ(INT32_MIN, ParseLongIgnoringThousands("-99999999999"));
}

struct StepCase {
  int flags;
  const char* text;
  int step;
  int limit;
  const char* result;  // null: the step changes nothing
};

TEST_F(EditInput, SpinStepsByTypeAndLimits) {
  const StepCase cases[] = {
      {0x402, "0", 1, 0, "1"},
      {0x402, "0", -1, 0, "-1"},
      {0x442, "0", -1, 0, nullptr},  // no minus: down from 0 stays
      {0x442, "1", -1, 0, "0"},
      {0x402, "", 1, 0, "1"},
      {0x408, "1 234", 1, 0, "1235"},
      {0x403, "12,75", 1, 0, "13"},  // the decimal part is dropped
      {0x40A, "-1 000,50", -1, 0, "-1001"},
      {0x413, "7,5", 1, 0, "8"},
      {0x401, "-41", 1, 0, "-40"},
      {0x401, "41 st", 1, 0, nullptr},
      {0x401, "", 1, 0, nullptr},
      {0x405, "5", 1, 0, nullptr},
      {0x410, "5512345678", 1, 0, nullptr},
      {0x402, "99", 1, 2, nullptr},  // the text limit
      {0x402, "98", 1, 2, "99"},
      {0x402, "5", 0, 0, nullptr},
      // At the ends of the 32-bit range the step is refused instead of wrapping round.
      {0x402, "2147483646", 1, 0, "2147483647"},
      {0x402, "2147483647", 1, 0, nullptr},
      {0x402, "-2147483648", -1, 0, nullptr},
      {0x402, "-2147483647", -1, 0, "-2147483648"},
      {0x402, "-2147483648", 1, 0, "-2147483647"},
      {0x402, "99999999999", -1, 0, nullptr},
      {0x408, "2 147 483 647", 1, 0, nullptr},
      {0x406, "2024-02-28", 1, 0, "2024-02-29"},
      {0x406, "2024-03-01", -1, 0, "2024-02-29"},
      {0x406, "2023-12-31", 1, 0, "2024-01-01"},
      {0x406, "9999-12-31", 1, 0, nullptr},  // past the calendar's end
      {0x406, "20240101", 1, 0, "2024-01-02"},
  };
  for (const StepCase& c : cases) {
    CString out("unchanged");
    const bool changed = StepEditText(c.flags, c.text, c.step, c.limit, out);
    SCOPED_TRACE(::testing::Message() << std::hex << "flags 0x" << c.flags << std::dec << " '" << c.text << "' step "
                                      << c.step);
    EXPECT_EQ(c.result != nullptr, changed);
    if (c.result) {
      EXPECT_EQ(CString(c.result), out);
    }
  }
}

TEST_F(EditInput, DateStepFromAnUnreadableTextStartsToday) {
  CClockOverride clock(1718445600);  // 2024-06-15 10:00 UTC
  CString out;
  ASSERT_TRUE(StepEditText(0x406, "hej", 1, 0, out));
  EXPECT_EQ(CString("2024-06-15"), out);
  ASSERT_TRUE(StepEditText(0x406, "", -1, 0, out));
  EXPECT_EQ(CString("2024-06-15"), out);
}

TEST_F(EditInput, KeyClasses) {
  const EditKeyState none{};
  const EditKeyState ctrl{true, false, false};
  const EditKeyState shift{false, true, false};
  EXPECT_EQ(kKeyCopy, ClassifyEditKey(ctrl, false, 3, false));
  EXPECT_EQ(kKeyCopy, ClassifyEditKey(ctrl, true, 'C', false));
  EXPECT_EQ(kKeyEditing, ClassifyEditKey(ctrl, false, 22, false));
  EXPECT_EQ(kKeyNone, ClassifyEditKey(ctrl, false, 26, false));
  EXPECT_EQ(kKeyEditing, ClassifyEditKey(EditKeyState{true, false, true}, false, 26, false));
  EXPECT_EQ(kKeyEditing, ClassifyEditKey(none, false, 'a', false));
  EXPECT_EQ(kKeyEditing, ClassifyEditKey(none, false, '\b', false));
  EXPECT_EQ(kKeyEditing, ClassifyEditKey(none, false, '\r', false));
  EXPECT_EQ(kKeyNone, ClassifyEditKey(none, false, '\t', false));
  EXPECT_EQ(kKeyNone, ClassifyEditKey(none, false, 1, false));
  EXPECT_EQ(kKeyChanging, ClassifyEditKey(none, true, 0x2E, false));  // Delete
  EXPECT_EQ(kKeyChanging, ClassifyEditKey(shift, true, 0x2D, false));  // Shift+Insert
  EXPECT_EQ(kKeyNone, ClassifyEditKey(none, true, 0x2D, false));
  EXPECT_EQ(kKeyNone, ClassifyEditKey(none, true, 0x28, false));  // Down
  EXPECT_EQ(kKeyChanging, ClassifyEditKey(none, true, 0x28, true));
  EXPECT_EQ(kKeyChanging, ClassifyEditKey(none, true, 0x73, true));  // F4
  EXPECT_EQ(kKeyNone, ClassifyEditKey(none, true, 0x41, false));
}

TEST_F(EditInput, PastedTextCleanUpAndIdentityDash) {
  EXPECT_EQ(CString("a    b  c"), CleanPastedText("a\tb\r\nc", false));
  EXPECT_EQ(CString("a    b\r\nc"), CleanPastedText("a\tb\r\nc", true));
  EXPECT_EQ(CString("plain"), CleanPastedText("plain", false));

  EXPECT_TRUE(ShouldAppendOrgNoDash("551234", 6, 6));
  EXPECT_TRUE(ShouldAppendOrgNoDash("171234", 6, 6));
  EXPECT_TRUE(ShouldAppendOrgNoDash("211234", 6, 6));
  EXPECT_FALSE(ShouldAppendOrgNoDash("191234", 6, 6));  // a year with century
  EXPECT_FALSE(ShouldAppendOrgNoDash("201234", 6, 6));
  EXPECT_FALSE(ShouldAppendOrgNoDash("181234", 6, 6));
  EXPECT_FALSE(ShouldAppendOrgNoDash("55123", 5, 5));
  EXPECT_FALSE(ShouldAppendOrgNoDash("551234", 3, 3));
  EXPECT_FALSE(ShouldAppendOrgNoDash("551234", 0, 6));
}

}  // namespace
