// The message box with a "don't show again" check box: the caller's flag in and out, the check box's own text
// on template 934, and the box grown around both.

#include "framework/dialogs/pmessageboxcheck.h"

#include "tests/framework/dialogs/pmessagebox_probe.h"

namespace {

using msgbox_test::ChildRect;
using msgbox_test::MessageBoxTest;
using msgbox_test::WindowText;

// Where the check box variant put its parts.
struct CheckBoxLayout {
  std::string caption;
  CRect check, text, line, button, client;
};

// The next box is looked at, then answered with key.
void LookAtNextBox(CModalScript& script, CUiDriver& driver, CheckBoxLayout& seen, UINT key) {
  script.Then([&seen, &driver, key](HWND box) {
    seen.caption = WindowText(GetDlgItem(box, kMessageBoxCheckId));
    seen.check = ChildRect(box, kMessageBoxCheckId);
    seen.text = ChildRect(box, kMessageBoxTextId);
    seen.line = ChildRect(box, kMessageBoxLineId);
    seen.button = ChildRect(box, MessageBoxButtonId(1));
    GetClientRect(box, &seen.client);
    driver.PressKey(key);
  });
}

CString LongMessage() {
  CString many;
  for (int i = 0; i < 20; ++i) many += "En l\xE5ng rad text som m\xE5ste brytas i rutan. ";
  return many;
}

TEST_F(MessageBoxTest, DontShowFlagGoesInAndComesBack) {
  struct Case {
    BYTE given;
    bool click;
    BYTE expected;
  };
  const Case cases[] = {{0, false, 0}, {0, true, 1}, {1, false, 1}, {1, true, 0}, {7, false, 0}};
  for (const Case& c : cases) {
    BYTE flag = c.given;
    bool startedChecked = false;
    script.Then([&](HWND box) {
      startedChecked = IsDlgButtonChecked(box, kMessageBoxCheckId) == BST_CHECKED;
      if (c.click) driver.ClickDialogItem(box, kMessageBoxCheckId);
      driver.ClickDialogItem(box, MessageBoxButtonId(1));
    });
    EXPECT_EQ(PCheckMessageBox(&flag, "Kontot \xE4r nytt.", "OK"), 1);
    EXPECT_EQ(startedChecked, c.given == 1) << int(c.given);
    EXPECT_EQ(flag, c.expected) << int(c.given) << " " << c.click;
  }
  script.Then([&](HWND box) { driver.ClickDialogItem(box, MessageBoxButtonId(2)); });
  EXPECT_EQ(PCheckMessageBox(nullptr, "Spara?", "Ja;Nej"), 2) << "no flag given";
}

TEST_F(MessageBoxTest, ShortMessageStillShowsTheWholeCheckBoxCaption) {
  CheckBoxLayout seen;
  LookAtNextBox(script, driver, seen, VK_RETURN);
  PCheckMessageBox(nullptr, "Klart.", "OK");
  EXPECT_LE(seen.check.right, seen.client.right);
  EXPECT_GT(seen.check.Width(), 150) << "the caption's own width";
  EXPECT_LE(std::abs(seen.button.left - (seen.client.right - seen.button.right)), 12)
      << "the row stays centred in the wider box";
}

TEST_F(MessageBoxTest, OwnCheckTextSitsUnderTheMessageAboveTheButtons) {
  CheckBoxLayout seen;
  LookAtNextBox(script, driver, seen, VK_ESCAPE);
  BYTE flag = 0;
  EXPECT_EQ(PCheckMessageBoxEx(&flag, LongMessage(), "Fr\xE5ga inte igen i dag", "Ja;Nej", 1, 2), 2);
  EXPECT_EQ(seen.caption, "Fr\xE5ga inte igen i dag");
  EXPECT_EQ(seen.check.left, seen.text.left);
  EXPECT_GT(seen.check.top, seen.text.bottom - 1);
  EXPECT_LT(seen.check.bottom, seen.button.top + 1);
  EXPECT_EQ(seen.client.bottom, seen.button.bottom + 10);
}

TEST_F(MessageBoxTest, StandardCheckTextFollowsTheButtonsDown) {
  CheckBoxLayout seen;
  LookAtNextBox(script, driver, seen, VK_RETURN);
  EXPECT_EQ(PCheckMessageBox(nullptr, LongMessage(), "OK"), 1);
  EXPECT_EQ(seen.caption, "&Visa inte detta meddelande igen.");
  EXPECT_GT(seen.line.top, seen.button.bottom);
  EXPECT_GT(seen.check.top, seen.line.bottom - 1);
  EXPECT_NEAR(seen.line.right, seen.client.right - (seen.line.left - seen.client.left), 1)
      << "the line spans the box between margins";
  EXPECT_EQ(seen.client.bottom, seen.check.bottom + 10);
}

}  // namespace
