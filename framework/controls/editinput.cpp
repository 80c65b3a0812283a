#include "framework/controls/editinput.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "framework/values/date.h"
#include "framework/values/numtext.h"

namespace {

constexpr char kNoBreakSpace = '\xA0';

constexpr UINT VK_INSERT_KEY = 0x2D;
constexpr UINT VK_DELETE_KEY = 0x2E;
constexpr UINT VK_UP_KEY = 0x26;
constexpr UINT VK_DOWN_KEY = 0x28;
constexpr UINT VK_F4_KEY = 0x73;

int clickState = 0;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsIntegerType(int type) { return type == 2 || type == 4 || type == 8; }
bool IsDecimalType(int type) { return type == 3 || (type >= 9 && type <= 14) || type == 19; }
bool IsSignedNumberType(int type) { return IsIntegerType(type) || IsDecimalType(type); }

bool IsSignAllowed(int flags, UINT ch) {
  if (ch == '+') return (flags & kEditPlusAllowed) != 0;
  if (ch == '-') return (flags & kEditNoMinus) == 0;
  return false;
}

bool IsTypeCharAllowed(int flags, const char* text, UINT ch) {
  const int type = EditInputTypeOf(flags);
  const bool digit = ch >= '0' && ch <= '9';
  const UINT decimal = BYTE(GetDecimalSeparator());
  switch (type) {
    case 1:
      return true;
    case 2:
    case 4:
    case 8:
      return digit || IsSignAllowed(flags, ch);
    case 6:
      return digit || ch == '-' || ch == '/';
    case 7:
      return digit || ch == ',' || ch == '-' || ch == '.' || ch == '/' || ch == ':';
    case 16:
    case 17:
      if (ch == '-' || ch == '+') return !std::strchr(text, int(ch));
      return digit;
    case 19:
      if (ch == ':') return true;
      [[fallthrough]];
    default:
      if (IsDecimalType(type)) return digit || ch == decimal || IsSignAllowed(flags, ch);
      return false;  // 0, 5, 15, 18: nothing may be typed
  }
}

// Optional '+' (when allowed), optional '-' (when allowed): the position after them.
size_t SkipSigns(int flags, const CString& text) {
  size_t pos = 0;
  const char* t = text;
  if ((flags & kEditPlusAllowed) && t[pos] == '+') ++pos;
  if (!(flags & kEditNoMinus) && t[pos] == '-') ++pos;
  return pos;
}

bool IsNumberTextValid(int flags, const CString& text, bool decimals) {
  const char* t = text;
  size_t pos = SkipSigns(flags, text);
  while (IsDigit(t[pos])) ++pos;
  if (decimals && t[pos] != 0 && t[pos] == GetDecimalSeparator()) {
    ++pos;
    while (IsDigit(t[pos])) ++pos;
  }
  return t[pos] == 0;
}

// Ten digits; one '-' or '+' may stand right after the sixth. Nothing after the tenth digit is looked at.
bool IsIdentityTextValid(const char* text) {
  int digits = 0;
  bool signSeen = false;
  for (const char* p = text; *p && digits < 10; ++p) {
    if (IsDigit(*p)) {
      ++digits;
    } else if ((*p == '-' || *p == '+') && digits == 6 && !signSeen) {
      signSeen = true;
    } else {
      break;
    }
  }
  return digits == 10;
}

// Where the grouping is the no-break space, an ordinary space (typed or pasted) groups as well, as the amount
// parser reads it.
CString WithoutThousands(const char* text) {
  CString out(text);
  const char separator = GetThousandSeparator();
  if (separator) out.Remove(separator);
  if (separator == kNoBreakSpace) out.Remove(' ');
  return out;
}

// Reads like atol; false when the value does not fit 32 bits.
bool ParseLongChecked(const char* text, LONG& value) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t magnitude = 0;
  const int64_t limit = int64_t(std::numeric_limits<LONG>::max()) + 1;
  bool overflow = false;
  for (; IsDigit(*p); ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > limit) {
      overflow = true;
      magnitude = limit;
    }
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (overflow || signedValue > std::numeric_limits<LONG>::max()) {
    value = negative ? std::numeric_limits<LONG>::min() : std::numeric_limits<LONG>::max();
    return false;
  }
  value = LONG(signedValue);
  return true;
}

// Type 1 steps only a text of an optional '-' and digits (its first 30 characters looked at).
bool IsPlainIntegerText(const char* text) {
  CString head = CString(text).Left(30);
  const char* p = head;
  if (*p == '-') ++p;
  if (!IsDigit(*p)) return false;
  while (IsDigit(*p)) ++p;
  return *p == 0;
}

bool StepInteger(int flags, const char* text, int step, int textLimit, CString& newText) {
  LONG current = 0;
  if (!ParseLongChecked(WithoutThousands(text), current)) return false;
  const int64_t next = int64_t(current) + step;
  if (next < std::numeric_limits<LONG>::min() || next > std::numeric_limits<LONG>::max()) return false;
  if (next < 0 && (flags & kEditNoMinus)) return false;
  const CString candidate(std::to_string(next).c_str());
  if (textLimit > 0 && candidate.GetLength() > textLimit) return false;
  newText = candidate;
  return true;
}

bool StepDate(const char* text, int step, CString& newText) {
  CPDateEx date;
  CPDate stepped;
  if (date.Parse(text) && date.HasValue()) {
    stepped = static_cast<const CPDate&>(date) + step;
  } else {
    stepped.SetToday();
  }
  if (!stepped.HasValue()) return false;  // stepped past the calendar's ends
  newText = stepped.GetText(2, '-');
  return true;
}

}  // namespace

int GetEditClickState() { return clickState; }
void SetEditClickState(int state) { clickState = state; }
void NoteMessageBoxDuringClick() {
  if (clickState == 1) clickState = 2;
}

int ClassifyEditKey(const EditKeyState& keys, bool keyDownMode, UINT key, bool dropDownKeys) {
  if (keys.ctrlDown) {
    if (key == 'C' || key == 3) return kKeyCopy;
    if (key == 1) return kKeyCopy;  // Ctrl+A selects the whole text and changes nothing, as copying
    if (key == 'V' || key == 'X' || key == 22 || key == 24) return kKeyEditing;
    if (key == 'Z' || key == 26) return keys.canUndo ? kKeyEditing : kKeyNone;
  }
  if (!keyDownMode) {
    if (key >= 32 && key <= 255) return kKeyEditing;
    if (key == '\b' || key == '\n' || key == '\r') return kKeyEditing;
    return kKeyNone;
  }
  if (key == VK_UP_KEY || key == VK_DOWN_KEY || key == VK_F4_KEY) return dropDownKeys ? kKeyChanging : kKeyNone;
  if (key == VK_INSERT_KEY) return keys.shiftDown ? kKeyChanging : kKeyNone;
  if (key == VK_DELETE_KEY) return kKeyChanging;
  return kKeyNone;
}

bool IsEditCharAllowed(int flags, const char* text, UINT ch, const EditKeyState& keys) {
  if (ch == '\t' || ((ch == 3 || ch == 1) && keys.ctrlDown)) return true;
  if (IsEditReadOnly(flags)) return false;
  if (ch == '\b') return true;
  if (keys.ctrlDown && (ch == 22 || ch == 24)) return true;
  if (keys.ctrlDown && ch == 26) return keys.canUndo;
  return IsTypeCharAllowed(flags, text ? text : "", ch);
}

bool IsEditTextValid(int flags, const char* text) {
  const int type = EditInputTypeOf(flags);
  const CString value = IsEditTypeGrouped(type) ? WithoutThousands(text) : CString(text);
  if (IsIntegerType(type)) return IsNumberTextValid(flags, value, false);
  if (IsDecimalType(type)) return IsNumberTextValid(flags, value, true);
  if (type == 16 || type == 17) return IsIdentityTextValid(value);
  return true;
}

bool IsEditTypeRightAligned(int type) { return IsSignedNumberType(type); }

bool IsEditTypeGrouped(int type) { return type >= 8 && type <= 14; }

CString EditTextForFocus(int flags, const char* text) {
  return IsEditTypeGrouped(EditInputTypeOf(flags)) ? WithoutThousands(text) : CString(text);
}

LONG ParseLongIgnoringThousands(const char* text) {
  LONG value = 0;
  ParseLongChecked(WithoutThousands(text), value);
  return value;
}

bool StepEditText(int flags, const char* text, int step, int textLimit, CString& newText) {
  if (step == 0) return false;
  const int type = EditInputTypeOf(flags);
  if (IsSignedNumberType(type) || (type == 1 && IsPlainIntegerText(text)))
    return StepInteger(flags, text, step, textLimit, newText);
  if (type == kEditDate) return StepDate(text, step, newText);
  return false;
}

CString CleanPastedText(const char* text, bool wantsEnter) {
  CString cleaned;
  for (const char* p = text; *p; ++p) {
    if (*p == '\t')
      cleaned += "    ";
    else if (!wantsEnter && (*p == '\r' || *p == '\n'))
      cleaned += ' ';
    else
      cleaned += *p;
  }
  return cleaned;
}

bool ShouldAppendOrgNoDash(const char* text, int selStart, int selEnd) {
  if (std::strlen(text) != 6 || selStart != 6 || selEnd != 6) return false;
  if (std::strchr(text, '-') || std::strchr(text, '+')) return false;
  const int century = (text[0] - '0') * 10 + (text[1] - '0');
  return century < 18 || century > 20;
}
