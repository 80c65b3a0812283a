// The message box with a "don't show again" check box: the caller's flag in and out, the check box's own text
// on template 934, and the box grown around both.

#include "framework/dialogs/pmessageboxcheck.h"

#include "tests/framework/dialogs/pmessagebox_probe.h"

namespace {

using msgbox_test::ChildRect;
using msgbox_test::MessageBoxTest;
using msgbox_test::WindowText;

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
  CRect check, client, button;
  script.Then([&](HWND box) {
    check = ChildRect(box, kMessageBoxCheckId);
    button = ChildRect(box, MessageBoxButtonId(1));
    GetClientRect(box, &client);
    driver.PressKey(VK_RETURN);
  });
  PCheckMessageBox(nullptr, "Klart.", "OK");
  EXPECT_LE(check.right, client.right);
  EXPECT_GT(check.Width(), 150) << "the caption's own width";
  EXPECT_LE(std::abs(button.left - (client.right - button.right)), 12) << "the row stays centred in the wider box";
}

TEST_F(MessageBoxTest, OwnCheckTextSitsUnderTheMessageAboveTheButtons) {
  std::string caption;
  CRect check, text, button, client;
  script.Then([&](HWND box) {
    caption = WindowText(GetDlgItem(box, kMessageBoxCheckId));
    check = ChildRect(box, kMessageBoxCheckId);
    text = ChildRect(box, kMessageBoxTextId);
    button = ChildRect(box, MessageBoxButtonId(1));
    GetClientRect(box, &client);
    driver.PressKey(VK_ESCAPE);
  });
  BYTE flag = 0;
  CString many;
  for (int i = 0; i < 20; ++i) many += "En l\xE5ng rad text som m\xE5ste brytas i rutan. ";
  EXPECT_EQ(PCheckMessageBoxEx(&flag, many, "Fr\xE5ga inte igen i dag", "Ja;Nej", 1, 2), 2);
  EXPECT_EQ(caption, "Fr\xE5ga inte igen i dag");
  EXPECT_EQ(check.left, text.left);
  EXPECT_GT(check.top, text.bottom - 1);
  EXPECT_LT(check.bottom, button.top + 1);
  EXPECT_EQ(client.bottom, button.bottom + 10);
}

TEST_F(MessageBoxTest, StandardCheckTextFollowsTheButtonsDown) {
  std::string caption;
  CRect check, line, button, client;
  script.Then([&](HWND box) {
    caption = WindowText(GetDlgItem(box, kMessageBoxCheckId));
    check = ChildRect(box, kMessageBoxCheckId);
    line = ChildRect(box, kMessageBoxLineId);
    button = ChildRect(box, MessageBoxButtonId(1));
    GetClientRect(box, &client);
    driver.PressKey(VK_RETURN);
  });
  CString many;
  for (int i = 0; i < 20; ++i) many += "En l\xE5ng rad text som m\xE5ste brytas i rutan. ";
  EXPECT_EQ(PCheckMessageBox(nullptr, many, "OK"), 1);
  EXPECT_EQ(caption, "&Visa inte detta meddelande igen.");
  EXPECT_GT(line.top, button.bottom);
  EXPECT_GT(check.top, line.bottom - 1);
  EXPECT_NEAR(line.right, client.right - (line.left - client.left), 1) << "the line spans the box between margins";
  EXPECT_EQ(client.bottom, check.bottom + 10);
}

}  // namespace
