// Keys as the window layer types them: the character of a key on the Swedish keyboard with its modifiers, and the
// Swedish letters' own keys through the message loop.

#include <gtest/gtest.h>

#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"

namespace {

struct KeyCharacterCase {
  UINT key;
  bool shift;
  bool control;
  bool capsLock;
  char character;
};

TEST(InputTest, CharacterOfAKeyFollowsItsModifiers) {
  const KeyCharacterCase cases[] = {
      {'A', false, false, false, 'a'},          {'A', true, false, false, 'A'},
      {'A', false, false, true, 'A'},           {'A', true, false, true, 'a'},
      {'A', false, true, false, '\x01'},        {VK_OEM_6, false, false, false, '\xE5'},
      {VK_OEM_6, true, false, false, '\xC5'},   {VK_OEM_7, false, false, false, '\xE4'},
      {VK_OEM_7, false, false, true, '\xC4'},   {VK_OEM_3, false, false, false, '\xF6'},
      {VK_OEM_3, true, false, true, '\xF6'},    {VK_OEM_7, false, true, false, 0},
      {'7', true, false, false, '/'},           {VK_RETURN, false, false, false, '\r'},
      {VK_LEFT, false, false, false, 0},
  };
  for (const KeyCharacterCase& c : cases)
    EXPECT_EQ(CharacterOfKey(c.key, c.shift, c.control, c.capsLock), c.character)
        << "key " << c.key << " shift " << c.shift << " control " << c.control << " caps " << c.capsLock;
}

class SwedishKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::ResetWindows(); }
  void TearDown() override { uitest::ResetWindows(); }
  CUiDriver driver;
};

TEST_F(SwedishKeysTest, TheLettersKeysTypeTheLettersIntoAnEdit) {
  const HWND edit = CreateWindowEx(0, WC_EDIT, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 20, nullptr, nullptr, nullptr,
                                   nullptr);
  SetFocus(edit);
  driver.PressKey(VK_OEM_6);
  driver.PressKeyWith(VK_SHIFT, VK_OEM_7);
  driver.PressKey(VK_OEM_3);
  driver.PressKeyWith(VK_CONTROL, VK_OEM_7);  // a shortcut, no letter
  char text[16] = {};
  GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "åÄö");
}

}  // namespace
