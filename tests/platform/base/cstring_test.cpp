#include "platform/base/cstring.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/resources.h"

TEST(CString, ExtractionClampsToTheText) {
  const CString s = "Bokslut";
  EXPECT_EQ(s.Mid(3), "slut");
  EXPECT_EQ(s.Mid(3, 2), "sl");
  EXPECT_EQ(s.Mid(-2, 3), "Bok");
  EXPECT_EQ(s.Mid(20), "");
  EXPECT_EQ(s.Left(100), "Bokslut");
  EXPECT_EQ(s.Left(-1), "");
  EXPECT_EQ(s.Right(4), "slut");
  EXPECT_EQ(s.Right(50), "Bokslut");
  EXPECT_EQ(s.GetAt(99), '\0');
}

TEST(CString, Search) {
  const CString s = "a;b;c";
  EXPECT_EQ(s.Find(';'), 1);
  EXPECT_EQ(s.Find(';', 2), 3);
  EXPECT_EQ(s.Find(';', 9), -1);
  EXPECT_EQ(s.Find("b;c"), 2);
  EXPECT_EQ(s.Find("x"), -1);
  EXPECT_EQ(s.ReverseFind(';'), 3);
  EXPECT_EQ(s.FindOneOf("cb"), 2);
  EXPECT_EQ(s.FindOneOf(""), -1);
}

TEST(CString, ChangesInPlace) {
  CString s = "  årsredovisning  ";
  s.Trim();
  EXPECT_EQ(s, "årsredovisning");
  s.MakeUpper();
  EXPECT_EQ(s, "ÅRSREDOVISNING");
  EXPECT_EQ(s.Replace("S", "ss"), 2);
  EXPECT_EQ(s, "ÅRssREDOVIssNING");
  EXPECT_EQ(s.Remove('s'), 4);
  s.Insert(0, "x");
  s.Delete(1, 2);
  EXPECT_EQ(s, "xREDOVINING");
  CString t = "xxabcxx";
  t.Trim('x');
  EXPECT_EQ(t, "abc");
}

TEST(CString, ComparisonAndCase) {
  EXPECT_EQ(CString("Örn").CompareNoCase("öRN"), 0);
  EXPECT_LT(CString("a").Compare("b"), 0);
  EXPECT_TRUE(CString("x") == "x");
  EXPECT_TRUE("y" != CString("x"));
}

TEST(CString, TokenizeSkipsEmptyTokens) {
  const CString s = ";a;;b";
  int pos = 0;
  EXPECT_EQ(s.Tokenize(";", pos), "a");
  EXPECT_EQ(s.Tokenize(";", pos), "b");
  EXPECT_EQ(s.Tokenize(";", pos), "");
  EXPECT_EQ(pos, -1);
}

TEST(CString, BufferAndFormat) {
  CString s;
  std::strcpy(s.GetBuffer(10), "abc");
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 3);
  s.Format("%d-%s", 12, "x");
  EXPECT_EQ(s, "12-x");
}

TEST(Resources, ModulesKeepTheirOwnTexts) {
  static const StringResource program[] = {{700, "Programmets text"}};
  static const StringResource component[] = {{700, "Komponentens text"}};
  AddStringTable(GetProgramModule(), program);
  AddStringTable(GetModuleByName("XALExchange"), component);

  CString s;
  EXPECT_TRUE(s.LoadString(700));
  EXPECT_EQ(s, "Programmets text");
  SetResourceModule(GetModuleByName("XALExchange"));
  EXPECT_TRUE(s.LoadString(700));
  EXPECT_EQ(s, "Komponentens text");
  SetResourceModule(nullptr);
  EXPECT_FALSE(s.LoadString(701));
  EXPECT_EQ(s, "");

  char buffer[8];
  EXPECT_EQ(LoadStringA(GetProgramModule(), 700, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "Program");
}
