#include "platform/display/keymap.h"

#include <X11/keysym.h>

#include <algorithm>
#include <iterator>

#include "platform/base/codepage.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"

namespace {

struct SymbolKey {
  KeySymbol symbol;
  UINT virtualKey;
};

// Keys that are not letters, digits or function keys; the Swedish letters are the keys of their lower-case symbol.
constexpr SymbolKey kSymbolKeys[] = {
    {XK_space, VK_SPACE},         {XK_Return, VK_RETURN},       {XK_KP_Enter, VK_RETURN},
    {XK_Tab, VK_TAB},             {XK_ISO_Left_Tab, VK_TAB},    {XK_BackSpace, VK_BACK},
    {XK_Escape, VK_ESCAPE},       {XK_Delete, VK_DELETE},       {XK_Insert, VK_INSERT},
    {XK_Home, VK_HOME},           {XK_End, VK_END},             {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},           {XK_Left, VK_LEFT},           {XK_Right, VK_RIGHT},
    {XK_Up, VK_UP},               {XK_Down, VK_DOWN},           {XK_KP_Home, VK_HOME},
    {XK_KP_End, VK_END},          {XK_KP_Prior, VK_PRIOR},      {XK_KP_Next, VK_NEXT},
    {XK_KP_Left, VK_LEFT},        {XK_KP_Right, VK_RIGHT},      {XK_KP_Up, VK_UP},
    {XK_KP_Down, VK_DOWN},        {XK_KP_Insert, VK_INSERT},    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},         {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},  {XK_KP_Separator, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
    {XK_Shift_L, VK_SHIFT},       {XK_Shift_R, VK_SHIFT},       {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},   {XK_Alt_L, VK_MENU},          {XK_Alt_R, VK_MENU},
    {XK_Caps_Lock, VK_CAPITAL},   {XK_Pause, VK_PAUSE},         {XK_Break, VK_CANCEL},
    {XK_comma, VK_OEM_COMMA},     {XK_period, VK_OEM_PERIOD},   {XK_minus, VK_OEM_MINUS},
    {XK_plus, VK_OEM_PLUS},       {XK_aring, VK_OEM_6},         {XK_adiaeresis, VK_OEM_7},
    {XK_odiaeresis, VK_OEM_3},    {XK_Aring, VK_OEM_6},         {XK_Adiaeresis, VK_OEM_7},
    {XK_Odiaeresis, VK_OEM_3},
};

// Keypad digits and operators: with Num Lock their typed symbol names the key (VK_NUMPAD7 rather than VK_HOME).
bool IsKeypadSymbol(KeySymbol symbol) { return symbol >= XK_KP_Multiply && symbol <= XK_KP_9; }

bool IsModifier(UINT virtualKey) {
  return virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU || virtualKey == VK_CAPITAL;
}

}  // namespace

UINT VirtualKeyOfSymbol(KeySymbol symbol) {
  if (symbol >= XK_a && symbol <= XK_z) return UINT(symbol - XK_a + 'A');
  if (symbol >= XK_A && symbol <= XK_Z) return UINT(symbol);
  if (symbol >= XK_0 && symbol <= XK_9) return UINT(symbol);
  if (symbol >= XK_KP_0 && symbol <= XK_KP_9) return UINT(VK_NUMPAD0 + (symbol - XK_KP_0));
  if (symbol >= XK_F1 && symbol <= XK_F24) return UINT(VK_F1 + (symbol - XK_F1));
  const auto it = std::find_if(std::begin(kSymbolKeys), std::end(kSymbolKeys),
                               [&](const SymbolKey& key) { return key.symbol == symbol; });
  return it == std::end(kSymbolKeys) ? 0 : it->virtualKey;
}

char CharacterOfSymbol(KeySymbol symbol) {
  constexpr KeySymbol kUnicodeSymbol = 0x01000000;
  char32_t codePoint = 0;
  if ((symbol >= 0x20 && symbol <= 0x7E) || (symbol >= 0xA0 && symbol <= 0xFF))
    codePoint = char32_t(symbol);  // the Latin-1 symbols are their own code points
  else if (symbol >= kUnicodeSymbol + 0x20 && symbol <= kUnicodeSymbol + 0x10FFFF)
    codePoint = char32_t(symbol - kUnicodeSymbol);
  else if (symbol == XK_EuroSign)
    codePoint = U'\u20AC';
  else if (symbol >= XK_KP_0 && symbol <= XK_KP_9)
    codePoint = char32_t('0' + (symbol - XK_KP_0));
  else if (symbol == XK_KP_Space)
    codePoint = U' ';
  else if (symbol >= XK_KP_Multiply && symbol <= XK_KP_Divide)
    codePoint = char32_t("*+,-./"[symbol - XK_KP_Multiply]);
  else if (symbol == XK_KP_Equal)
    codePoint = U'=';
  const int character = codePoint ? UnicodeToCp1252(codePoint) : -1;
  return character > 0 ? char(character) : 0;
}

bool CKeyboardTranslator::IsHeld(UINT virtualKey) const {
  return std::any_of(held_.begin(), held_.end(), [&](const auto& entry) {
    return entry.second.virtualKey == virtualKey && !entry.second.character;
  });
}

KeyStroke CKeyboardTranslator::StrokeOf(KeySymbol baseSymbol, KeySymbol typedSymbol) const {
  const UINT key = VirtualKeyOfSymbol(IsKeypadSymbol(typedSymbol) ? typedSymbol : baseSymbol);
  const char typed = CharacterOfSymbol(typedSymbol);
  const bool shortcut = IsHeld(VK_CONTROL) || IsHeld(VK_MENU);
  if (IsModifier(key) || shortcut || !typed) return KeyStroke{key, true, 0};
  if (key && CharacterOfKey(key, IsHeld(VK_SHIFT), false, capsLock_) == typed) return KeyStroke{key, true, 0};
  return KeyStroke{VK_PACKET, true, typed};
}

std::vector<KeyStroke> CKeyboardTranslator::Press(unsigned keyCode, KeySymbol baseSymbol, KeySymbol typedSymbol) {
  const bool repeat = held_.count(keyCode) != 0;
  const KeyStroke stroke = repeat ? held_[keyCode] : StrokeOf(baseSymbol, typedSymbol);
  if (!stroke.virtualKey) return {};
  if (stroke.virtualKey == VK_CAPITAL && !repeat) capsLock_ = !capsLock_;
  held_[keyCode] = stroke;
  return {stroke};
}

std::vector<KeyStroke> CKeyboardTranslator::Release(unsigned keyCode) {
  const auto it = held_.find(keyCode);
  if (it == held_.end()) return {};
  KeyStroke stroke = it->second;
  held_.erase(it);
  stroke.down = false;
  return {stroke};
}

std::vector<KeyStroke> CKeyboardTranslator::ReleaseAll() {
  std::vector<KeyStroke> strokes;
  for (auto& [keyCode, stroke] : held_) strokes.push_back(KeyStroke{stroke.virtualKey, false, stroke.character});
  held_.clear();
  return strokes;
}
