// The host's key events as strokes of the window layer's keys: own keys where the layer types what the host typed,
// the Swedish letters' keys for Ctrl+Å, Ctrl+Ä and Ctrl+Ö, and typed characters for whatever else a layout makes.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "platform/display/keymap.h"
#include "platform/ui/messages.h"

namespace {

struct KeyEvent {
  bool press = true;
  unsigned keyCode = 0;
  KeySymbol base = 0;
  KeySymbol typed = 0;
};

KeyEvent Down(unsigned code, KeySymbol base, KeySymbol typed) { return KeyEvent{true, code, base, typed}; }
KeyEvent Down(unsigned code, KeySymbol symbol) { return Down(code, symbol, symbol); }
KeyEvent Up(unsigned code) { return KeyEvent{false, code, 0, 0}; }

KeyStroke Key(UINT virtualKey, bool down = true) { return KeyStroke{virtualKey, down, 0}; }
KeyStroke Typed(char character, bool down = true) { return KeyStroke{VK_PACKET, down, character}; }

// Key codes of the physical keys in the cases; only their identity matters.
enum : unsigned { kShift = 50, kControl = 37, kAltGr = 108, kCaps = 66, kA = 38, kTwo = 11, kLetter = 34, kPad = 87 };

struct KeyCase {
  const char* name;
  bool capsLockKnown;
  std::vector<KeyEvent> events;
  std::vector<KeyStroke> strokes;
};

const KeyCase kKeyCases[] = {
    {"a letter is its key", false, {Down(kA, XK_a), Up(kA)}, {Key('A'), Key('A', false)}},
    {"Shift with a letter", false,
     {Down(kShift, XK_Shift_L), Down(kA, XK_a, XK_A)}, {Key(VK_SHIFT), Key('A')}},
    {"Swedish letters are their own keys", false,
     {Down(kLetter, XK_aring), Down(kLetter + 1, XK_adiaeresis), Down(kLetter + 2, XK_odiaeresis)},
     {Key(VK_OEM_6), Key(VK_OEM_7), Key(VK_OEM_3)}},
    {"Shift with a Swedish letter", false,
     {Down(kShift, XK_Shift_L), Down(kLetter, XK_aring, XK_Aring)}, {Key(VK_SHIFT), Key(VK_OEM_6)}},
    {"Ctrl with a Swedish letter is its key 221 222 or 192", false,
     {Down(kControl, XK_Control_L), Down(kLetter, XK_aring), Down(kLetter + 1, XK_adiaeresis),
      Down(kLetter + 2, XK_odiaeresis)},
     {Key(VK_CONTROL), Key(221), Key(222), Key(192)}},
    {"a character the Swedish keys would not make goes as itself, up and down", false,
     {Down(kShift, XK_Shift_L), Down(kTwo, XK_2, XK_at), Up(kTwo)},
     {Key(VK_SHIFT), Typed('@'), Typed('@', false)}},
    {"AltGr is no key of the layer; what it types goes as itself", false,
     {Down(kAltGr, XK_ISO_Level3_Shift), Down(kTwo, XK_2, XK_at)}, {Typed('@')}},
    {"the euro sign types its Windows-1252 character", false, {Down(kA, XK_e, XK_EuroSign)}, {Typed('\x80')}},
    {"Caps Lock the layer has not seen: the capital goes as itself", false, {Down(kA, XK_a, XK_A)}, {Typed('A')}},
    {"Caps Lock the layer knows makes the capital from the key", true, {Down(kA, XK_a, XK_A)}, {Key('A')}},
    {"Caps Lock pressed here is told to the layer", false,
     {Down(kCaps, XK_Caps_Lock), Up(kCaps), Down(kA, XK_a, XK_A)},
     {Key(VK_CAPITAL), Key(VK_CAPITAL, false), Key('A')}},
    {"a keypad digit with Num Lock", false, {Down(kPad, XK_KP_End, XK_KP_1)}, {Key(VK_NUMPAD0 + 1)}},
    {"the keypad without Num Lock moves", false, {Down(kPad, XK_KP_End, XK_KP_End)}, {Key(VK_END)}},
    {"keys that type nothing", false,
     {Down(1, XK_Return), Down(2, XK_F10), Down(3, XK_Left), Down(4, XK_Escape), Down(5, XK_Super_L)},
     {Key(VK_RETURN), Key(VK_F10), Key(VK_LEFT), Key(VK_ESCAPE)}},
    {"a held key repeats its press", false, {Down(kA, XK_a), Down(kA, XK_a), Up(kA)},
     {Key('A'), Key('A'), Key('A', false)}},
    {"a release of a key pressed elsewhere is dropped", false, {Up(kA)}, {}},
};

class KeyCaseTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCaseTest, MakesTheStrokes) {
  const KeyCase& keyCase = GetParam();
  CKeyboardTranslator keys(keyCase.capsLockKnown);
  std::vector<KeyStroke> strokes;
  for (const KeyEvent& event : keyCase.events) {
    const auto made = event.press ? keys.Press(event.keyCode, event.base, event.typed) : keys.Release(event.keyCode);
    strokes.insert(strokes.end(), made.begin(), made.end());
  }
  ASSERT_EQ(strokes.size(), keyCase.strokes.size());
  for (size_t i = 0; i < strokes.size(); ++i) {
    EXPECT_EQ(strokes[i].virtualKey, keyCase.strokes[i].virtualKey) << "stroke " << i;
    EXPECT_EQ(strokes[i].down, keyCase.strokes[i].down) << "stroke " << i;
    EXPECT_EQ(strokes[i].character, keyCase.strokes[i].character) << "stroke " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCaseTest, ::testing::ValuesIn(kKeyCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(KeyboardTranslatorTest, LosingTheKeyboardReleasesEveryKeyHeld) {
  CKeyboardTranslator keys;
  keys.Press(kControl, XK_Control_L, XK_Control_L);
  keys.Press(kTwo, XK_2, XK_at);
  const std::vector<KeyStroke> released = keys.ReleaseAll();
  ASSERT_EQ(released.size(), 2u);
  EXPECT_TRUE(std::find(released.begin(), released.end(), Key(VK_CONTROL, false)) != released.end());
  EXPECT_TRUE(std::find(released.begin(), released.end(), Key('2', false)) != released.end());
  EXPECT_TRUE(keys.Release(kControl).empty()) << "nothing is held any more";
  EXPECT_EQ(keys.Press(kA, XK_a, XK_a), std::vector<KeyStroke>{Key('A')}) << "Ctrl is no longer held";
}

}  // namespace
