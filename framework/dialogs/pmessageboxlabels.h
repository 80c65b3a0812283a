#pragma once
// The texts and flags of the framework message box before it is shown: the ';'-separated button labels, a
// message that carries its labels after a '|', the icon kind and the default button chosen by the box flags, and
// the control id of each button number.

#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// Icon kinds of the box (the icon group of the message-box flags).
inline constexpr int kMessageIconNone = 0;
inline constexpr int kMessageIconStop = 16;
inline constexpr int kMessageIconQuestion = 32;
inline constexpr int kMessageIconExclamation = 48;
inline constexpr int kMessageIconInformation = 64;

// Controls of the message-box templates.
inline constexpr int kMessageBoxIconId = 9001;
inline constexpr int kMessageBoxTextId = 9002;
inline constexpr int kMessageBoxFirstButtonId = 9003;
inline constexpr int kMessageBoxLastButtonId = 9008;
inline constexpr int kMessageBoxCheckId = 9039;
inline constexpr int kMessageBoxLineId = 9040;
inline constexpr int kMessageBoxHelpId = 57670;
// Button numbers run from 1 to 6; number 7 is the Help button.
inline constexpr int kMessageBoxMaxButtons = 6;
inline constexpr int kMessageBoxHelpNumber = 7;

// The label a box gets when its caller gave none, so that it can always be closed.
inline constexpr const char* kMessageBoxFallbackLabel = "OK";

// The labels of a ';'-separated list, up to the first empty one and at most maxCount.
std::vector<CString> SplitButtonLabels(const CString& labels, int maxCount = kMessageBoxMaxButtons);

// A text that carries its labels: the part before the first '|' is the message, the second '|'-separated part
// the labels. Without a '|' the whole text is the message and the labels are empty.
struct MessageAndLabels {
  CString message;
  CString labels;
};
MessageAndLabels SplitMessageAndLabels(const CString& text);

// The icon kind of the flags' icon group (flags & 0x70); any value but the four known ones is no icon.
int IconKindOfFlags(UINT flags);
// The default button: the given one, or, only when it is 1, the one named by MB_DEFBUTTON2 or MB_DEFBUTTON3.
int DefaultButtonOfFlags(int defaultButton, UINT flags);
// The control id of a button number: 0 -> -1 (none), 1 to 6 -> 9003 to 9008, 7 -> the Help button; -1 beyond.
int MessageBoxButtonId(int number);

// The picture caption form of a push-button label: "<prefix>:<text>", where the part after the prefix's fifth
// character names a bitmap. bitmapName is empty when the label is a plain text.
struct PictureLabel {
  CString bitmapName;
  CString text;
};
PictureLabel SplitPictureLabel(const CString& label);
