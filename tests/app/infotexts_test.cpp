// The program's info-text resource: every section a dialog names is found and holds text.

#include "app/infotexts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "framework/text/textres.h"
#include "platform/base/resources.h"

namespace {

TEST(InfoTexts, EverySectionIsFoundAndHoldsTextAndTheEndMarkerIsCut) {
  RegisterInfoTexts();
  char name[16], type[16];
  std::snprintf(name, sizeof name, "#%d", kInfoTextResourceName);
  std::snprintf(type, sizeof type, "#%d", kInfoTextResourceType);
  const CString source = LoadTextResource(GetProgramModule(), name, type);
  ASSERT_FALSE(source.IsEmpty());
  EXPECT_EQ(source.Find("##END OF FILE##"), -1);
  EXPECT_EQ(source.Left(1), ";") << "the first line is a comment";
  const char* const keys[] = {"SGuideBolag", "SGuide0",     "SGuide1",    "SGuide1_2", "SGuide1_3",
                              "SGuide1_4",   "SGuide2",     "SGuideMan",  "SGuideKonto", "SGuideKoppl",
                              "SGuideBas",   "SelectCompanyType", "SRUTax2008"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    const int at = source.Find("[" + CString(key) + "]\r\n");
    ASSERT_GE(at, 0);
    const int start = at + int(std::strlen(key)) + 4;
    const int next = source.Find('[', start);
    const CString section = source.Mid(start, (next < 0 ? source.GetLength() : next) - start);
    EXPECT_GT(section.GetLength(), 20);
    EXPECT_NE(section.Left(1), "<") << "text before any marker";
  }
  int sections = 0;
  for (int i = 0; i < source.GetLength(); ++i) sections += source[i] == '[';
  EXPECT_EQ(sections, 13);
  EXPECT_EQ(kInfoTextControlIds[0], 2852u);
  EXPECT_EQ(kInfoTextControlIds[7], UINT(-1));
}

}  // namespace
