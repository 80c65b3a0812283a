#include "platform/automation/guid.h"

#include <gtest/gtest.h>

namespace {

TEST(GuidTest, TextRoundTrip) {
  char text[39];
  GuidToText(IID_IDispatch, text);
  EXPECT_STREQ(text, "{00020400-0000-0000-C000-000000000046}");
  GUID read;
  ASSERT_EQ(GuidFromText("{00020400-0000-0000-c000-000000000046}", &read), S_OK);
  EXPECT_EQ(read, IID_IDispatch);
  EXPECT_TRUE(IID_IUnknown < IID_IClassFactory);
  EXPECT_FALSE(IID_IClassFactory < IID_IUnknown);
}

TEST(GuidTest, MalformedTextsAreRejected) {
  const char* texts[] = {
      "00020400-0000-0000-C000-000000000046",    // no braces
      "{00020400-0000-0000-C000-00000000004}",   // short
      "{00020400-0000-0000-C000-0000000000467}",  // long
      "{00020400+0000-0000-C000-000000000046}",  // separator
      "{0002040G-0000-0000-C000-000000000046}",  // digit
      "",
  };
  for (const char* text : texts) {
    GUID read = IID_IUnknown;
    EXPECT_EQ(GuidFromText(text, &read), CO_E_CLASSSTRING) << text;
    EXPECT_EQ(read, IID_IUnknown) << text;
  }
}

}  // namespace
