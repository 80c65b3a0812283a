#include "platform/automation/bstr.h"

#include <gtest/gtest.h>

namespace {

TEST(BstrTest, CarriesItsLengthIncludingInnerZeros) {
  const OLECHAR text[] = {u'a', 0, u'b'};
  BSTR value = SysAllocStringLen(text, 3);
  EXPECT_EQ(SysStringLen(value), 3u);
  EXPECT_EQ(SysStringByteLen(value), 6u);
  EXPECT_EQ(value[3], 0);  // terminated after its length
  ASSERT_TRUE(SysReAllocString(&value, u"längre text"));
  EXPECT_EQ(SysStringLen(value), 11u);
  SysFreeString(value);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);
}

TEST(BstrTest, AnsiTextsRoundTripThroughWindows1252) {
  CBstr text("Årsbokslut – €100");
  EXPECT_EQ(std::u16string(BstrView(text)), u"Årsbokslut – €100");
  EXPECT_STREQ(text.Ansi().c_str(), "Årsbokslut – €100");
  BSTR foreign = SysAllocString(u"Ω and \U0001F600");
  EXPECT_STREQ(AnsiFromBstr(foreign).c_str(), "? and ??");  // both halves of a surrogate pair
  SysFreeString(foreign);
  EXPECT_STREQ(AnsiFromBstr(nullptr).c_str(), "");
}

TEST(BstrTest, OutSlotFreesWhatItHeld) {
  CBstr slot("first");
  BSTR* target = &slot;  // frees "first" (the sanitizer build sees a leak otherwise)
  EXPECT_EQ(*target, nullptr);
  *target = SysAllocString(u"second");
  CBstr moved = std::move(slot);
  EXPECT_EQ(static_cast<BSTR>(slot), nullptr);
  EXPECT_STREQ(moved.Ansi().c_str(), "second");
  BSTR detached = moved.Detach();
  EXPECT_EQ(static_cast<BSTR>(moved), nullptr);
  SysFreeString(detached);
}

}  // namespace
