/*
 * Registers small string tables and custom resources and checks what the loaders make of them:
 * lookup by id, by name and type, and printf-style formatting. The fixture registers the data
 * before each test. The module chosen by SetResourceModule is shared by later lookups, so the test
 * that sets it also sets it back.
 */
#include "framework/text/textres.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/resourcedata.h"

namespace {

constexpr UINT kKonto = 60201;
constexpr UINT kPercent = 60202;

class TextResources : public ::testing::Test {
 protected:
  void SetUp() override {
    static constexpr StringResource kTexts[] = {{kKonto, "Konto"}, {kPercent, "Moms %d %%"}};
    AddStringTable(GetProgramModule(), kTexts);
    static constexpr CustomResource kResources[] = {
        {"INFO", "TEXT", "[Rubrik]\r\nStycke##end of file##"},
        {"PLAIN", "TEXT", "utan markör"},
        {"START", RT_HTML, "<html></html>"},
    };
    AddCustomResources(module_, kResources);
  }

  HINSTANCE module_ = GetModuleByName("textres_test");
};

}  // namespace

TEST_F(TextResources, StringTableTexts) {
  EXPECT_EQ(LoadResString(kKonto), "Konto");
  EXPECT_EQ(LoadResString(60299), "");
  // Six bytes hold "Konto" and its terminator; with five the result is empty, not a cut "Kont".
  char buffer[6];
  EXPECT_STREQ(LoadResStringBuf(kKonto, buffer, 6), "Konto");
  EXPECT_STREQ(LoadResStringBuf(kKonto, buffer, 5), "");  // no room for the terminator
  EXPECT_STREQ(LoadResStringBuf(60299, buffer, 6), "");
}

TEST_F(TextResources, ResourceModuleComesFirst) {
  static constexpr StringResource kOwn[] = {{kKonto, "Eget konto"}};
  AddStringTable(module_, kOwn);
  SetResourceModule(module_);
  EXPECT_EQ(LoadResString(kKonto), "Eget konto");
  EXPECT_EQ(LoadResString(kPercent), "Moms %d %%");  // the program's module answers what the other lacks
  SetResourceModule(nullptr);
  EXPECT_EQ(LoadResString(kKonto), "Konto");
}

TEST_F(TextResources, FrameworkTextsArePresent) { EXPECT_EQ(LoadResString(613), "%s (%s):\r\n%s"); }

TEST_F(TextResources, CustomTextResources) {
  // Name and type are found whatever their case, and the end marker is cut from the result while
  // the stored resource keeps it.
  EXPECT_EQ(LoadTextResource(module_, "info", "text"), "[Rubrik]\r\nStycke");
  EXPECT_EQ(*FindCustomResource(module_, "INFO", "TEXT"), "[Rubrik]\r\nStycke##end of file##");  // unchanged
  EXPECT_EQ(LoadTextResource(module_, "PLAIN", "TEXT"), "utan markör");
  EXPECT_EQ(LoadTextResource(module_, "MISSING", "TEXT"), "");
  // The old content shows that page is overwritten even when the resource is missing.
  CString page = "stale";
  EXPECT_EQ(LoadHtmlResource(module_, "START", page), "<html></html>");
  EXPECT_EQ(LoadHtmlResource(module_, "NONE", page), "about:blank");
  EXPECT_EQ(page, "about:blank");
}

// The marker is cut in either case, but must be complete: without the closing "##" the text stays
// whole.
TEST_F(TextResources, CutEndMarkerInPlace) {
  char text[] = "abc##END OF FILE##";
  CutEndMarker(text, int(std::strlen(text)));
  EXPECT_STREQ(text, "abc");
  char other[] = "abc##END OF FILE";
  CutEndMarker(other, int(std::strlen(other)));
  EXPECT_STREQ(other, "abc##END OF FILE");
}

TEST_F(TextResources, PrintfStyle) {
  // 2.25 is exact in binary, so the tie rounds to the even digit, 2.2, padded with zeros to width
  // 5.
  EXPECT_EQ(StrPrintf("%05.1f|%s", 2.25, "x"), "002.2|x");
  EXPECT_EQ(StrPrintfRes(kKonto, 1, 2, 3), "Konto");
  EXPECT_EQ(StrPrintfRes(kPercent, 25), "Moms 25 %");
}
