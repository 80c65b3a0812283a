// The clipboard with a host clipboard beside it: changes told to the host, and text of other host programs taken
// when the program reads the clipboard.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/clipboard.h"

namespace {

class CFakeHost : public CClipboardHost {
 public:
  std::vector<std::optional<std::string>> told;
  std::optional<std::string> foreign;

  void OnClipboardChanged(const CString* text) override {
    told.push_back(text ? std::optional<std::string>(text->c_str()) : std::nullopt);
  }
  bool FetchForeignText(CString& text) override {
    if (foreign) text = foreign->c_str();
    return foreign.has_value();
  }
};

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = SetClipboardHost(&host); }
  void TearDown() override { SetClipboardHost(previous_); }

  CFakeHost host;

 private:
  CClipboardHost* previous_ = nullptr;
};

TEST_F(ClipboardTest, TheHostHearsOfEveryChange) {
  SetClipboardText("Konto 1930");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(host.told, (std::vector<std::optional<std::string>>{"Konto 1930", std::nullopt}));
}

TEST_F(ClipboardTest, TextOfAnotherProgramIsReadAsANewClipboard) {
  SetClipboardText("egen");
  const DWORD before = GetClipboardSequenceNumber();
  host.foreign = "från värden";
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  CString text;
  ASSERT_TRUE(GetClipboardText(text));
  EXPECT_EQ(text, "från värden");
  EXPECT_EQ(GetClipboardSequenceNumber(), before + 1) << "a new text counts once, however often it is read";
  host.foreign.reset();
  ASSERT_TRUE(GetClipboardText(text));
  EXPECT_EQ(text, "från värden") << "without another program's text the last one stays";
}

TEST_F(ClipboardTest, WithoutTextAnywhereThereIsNone) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  CString text;
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(GetClipboardText(text));
}

}  // namespace
