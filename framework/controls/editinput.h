#pragma once
// The input rules of the framework edit: the flags word (input type and mode), which characters each input type
// lets the user type, when a text is valid for its type, which types are shown right-aligned, the step of a spin
// button on the text, and the clean-up of pasted text. Pure functions on texts, so the rules can be checked
// without a window.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// The flags word of an edit.
constexpr int kEditTypeMask = 0x1F;       // input type 1-19; 0 allows no typing
constexpr int kEditNoMinus = 0x40;        // negative values refused
constexpr int kEditPlusAllowed = 0x80;    // a leading plus sign may be typed
constexpr int kEditReadOnlyLook = 0x200;  // painted as read-only even when editable
constexpr int kEditModeMask = 0xC00;
constexpr int kEditEditable = 0x400;
constexpr int kEditReadOnly = 0x800;
constexpr int kEditFocusTint = 0x1000;    // with colour class 99: the focus tint as background

// Input types.
enum EditInputType : int {
  kEditText = 1,
  kEditInteger = 2,
  kEditDecimal = 3,
  kEditInteger4 = 4,
  kEditDisplay5 = 5,
  kEditDate = 6,
  kEditTime = 7,
  kEditGroupedInteger = 8,   // 8: integer, 9-14: decimals, shown grouped while not focused
  kEditGroupedDecimalFirst = 9,
  kEditGroupedDecimalLast = 14,
  kEditDisplay15 = 15,
  kEditOrgNo = 16,
  kEditPersonalNo = 17,
  kEditDisplay18 = 18,
  kEditHours = 19,           // hours with ':' or decimals
};

// The program-wide edit options (off by default; the main program switches the first two on at start-up).
struct CPEditOptions {
  static inline bool EnterNavigation = false;            // Enter goes to the default button or next field
  static inline bool SelectAllOnFocus = false;           // single-line edits select all on focus
  static inline bool SelectAllOnFocusMultiLine = false;  // the same for edits that want Enter
  static inline bool ArrowNavigation = false;            // Up and Down move to the previous or next control
  static inline bool GridMovesFocus = false;             // a grid moves the focus by program: no click exception
  static inline bool MovingControls = false;             // a bulk mover shifts dialog controls: spins stay put
};

// The program-wide click state: 1 while an edit handles a left-button press, 2 when a message box was shown
// meanwhile (the message-box functions move it from 1 to 2), 0 otherwise.
int GetEditClickState();
void SetEditClickState(int state);
// Called by the message-box functions before they show a box.
void NoteMessageBoxDuringClick();

inline int EditInputTypeOf(int flags) { return flags & kEditTypeMask; }
inline bool IsEditReadOnly(int flags) { return (flags & kEditModeMask) != kEditEditable; }

// Key classification results.
constexpr int kKeyNone = 0;      // not an editing key
constexpr int kKeyChanging = 1;  // a key that changes the text (Delete, Shift+Insert, drop-down keys)
constexpr int kKeyEditing = 2;   // an editing character
constexpr int kKeyCopy = 3;

struct EditKeyState {
  bool ctrlDown = false;
  bool shiftDown = false;
  bool canUndo = false;
};

// Classifies a WM_CHAR character (keyDownMode false) or a WM_KEYDOWN key (true).
int ClassifyEditKey(const EditKeyState& keys, bool keyDownMode, UINT key, bool dropDownKeys);
// Whether the character may be typed into an edit of these flags holding text.
bool IsEditCharAllowed(int flags, const char* text, UINT ch, const EditKeyState& keys);
// Whether the text is valid for the input type of flags.
bool IsEditTextValid(int flags, const char* text);
// Whether the type is shown right-aligned while the edit does not have the focus.
bool IsEditTypeRightAligned(int type);
// Types 8-14 are shown without thousands separators while focused.
bool IsEditTypeGrouped(int type);
// The text as shown while focused: without thousands separators for the grouped types.
CString EditTextForFocus(int flags, const char* text);

// Removes every thousands separator and reads the rest like atol (leading spaces and a sign, then digits; 0
// without digits); a value beyond the 32-bit range is held at the range's end.
LONG ParseLongIgnoringThousands(const char* text);

// The spin step on the text. Answers true with the new text when the step changes it; false when the type has
// no step, the step is 0, or the result is refused (negative with kEditNoMinus, longer than textLimit when that
// is above 0, or beyond the 32-bit range).
bool StepEditText(int flags, const char* text, int step, int textLimit, CString& newText);

// Pasted text: every Tab becomes four spaces and, unless the edit wants Enter, every CR and LF one space.
CString CleanPastedText(const char* text, bool wantsEnter);

// After a digit typed into an identity number: whether a '-' goes behind six digits (not for 18, 19, 20, which
// begin a year with its century).
bool ShouldAppendOrgNoDash(const char* text, int selStart, int selEnd);
