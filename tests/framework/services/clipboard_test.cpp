/*
 * Checks the clipboard wrapper's text and raw data calls, who holds the clipboard open, and how a
 * CD burn ends when there is no recordable drive. The clipboard is shared, so both clipboard tests
 * set a text of their own before they read or empty it. The free function OpenClipboard serves as
 * a probe: it fails while a wrapper object holds the clipboard.
 */
#include "framework/services/clipboard.h"

#include <gtest/gtest.h>

#include "framework/services/cdburner.h"
#include "platform/ui/clipboard.h"

TEST(Clipboard, TextRoundTripsAndAppends) {
  CPClipboard clipboard;
  ASSERT_TRUE(clipboard.SetText("A", true));
  EXPECT_EQ(clipboard.GetText(), "A");
  ASSERT_TRUE(clipboard.AddText("B", ";", false));
  EXPECT_EQ(clipboard.GetText(), "A;B");
  // With true the old content goes first, so "C" replaces "A;B" and gets no separator.
  ASSERT_TRUE(clipboard.AddText("C", ";", true));
  EXPECT_EQ(clipboard.GetText(), "C");
  ASSERT_TRUE(clipboard.SetText("", true));  // one zero byte
  char byte = 'x';
  ASSERT_TRUE(clipboard.GetData(CF_TEXT, &byte, 1));
  EXPECT_EQ(byte, '\0');
  ASSERT_TRUE(clipboard.AddText("D", ";", false));  // no separator after an empty text
  EXPECT_EQ(clipboard.GetText(), "D");
  EXPECT_FALSE(clipboard.SetData(CF_TEXT, nullptr, 3, true));
  EXPECT_FALSE(clipboard.SetData(CF_TEXT, "x", 0, true));
}

TEST(Clipboard, OpenStateAndEmptying) {
  CPClipboard clipboard;
  ASSERT_TRUE(clipboard.SetText("A", true));
  EXPECT_TRUE(clipboard.Empty());       // closed before, closed after
  EXPECT_TRUE(OpenClipboard(nullptr));  // so another can open it
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(clipboard.GetText(), "");
  {
    CPClipboard holder;
    ASSERT_TRUE(holder.Open());
    EXPECT_FALSE(OpenClipboard(nullptr));
  }  // the destructor closes it
  EXPECT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(CloseClipboard());
  ASSERT_TRUE(clipboard.SetText("kept", true));
  {
    // Nobody opens this object: the flag alone makes its destructor empty the clipboard, removing
    // a text set through another object.
    CPClipboard emptying;
    emptying.SetEmptyOnDestroy(true);
  }
  EXPECT_EQ(clipboard.GetText(), "");
}

TEST(CdRecorder, ThereIsNoneSoBurningFails) {
  EXPECT_FALSE(HasRecordableDrive());
  EXPECT_EQ(GetRecorderDriveLetter(), "");
  CPCDBurner burner;
  const int result = burner.Burn();
  EXPECT_TRUE(CPCDBurner::IsBurnFailed(result));
  EXPECT_FALSE(CPCDBurner::IsBurnOk(result));
  EXPECT_FALSE(CPCDBurner::IsBurnNotDone(result));
}
