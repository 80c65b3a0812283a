#include "framework/dialogs/pmessageboxlabels.h"

#include <array>

namespace {

constexpr UINT kIconGroupMask = 0x70;
constexpr UINT kDefButtonMask = 0xF00;
constexpr UINT kDefButton2 = 0x100;
constexpr UINT kDefButton3 = 0x200;

// The control of each button number, 0 (none) to 7 (Help).
constexpr std::array<int, 8> kButtonIds{-1, 9003, 9004, 9005, 9006, 9007, 9008, kMessageBoxHelpId};

// The picture prefix's first five characters are its kind; the rest names the bitmap.
constexpr int kPicturePrefixKindLength = 5;

}  // namespace

std::vector<CString> SplitButtonLabels(const CString& labels, int maxCount) {
  std::vector<CString> result;
  int start = 0;
  while (int(result.size()) < maxCount && start <= labels.GetLength()) {
    int end = labels.Find(';', start);
    if (end < 0) end = labels.GetLength();
    CString label = labels.Mid(start, end - start);
    if (label.IsEmpty()) break;
    result.push_back(label);
    start = end + 1;
  }
  return result;
}

MessageAndLabels SplitMessageAndLabels(const CString& text) {
  const int first = text.Find('|');
  if (first < 0) return {text, CString()};
  const int second = text.Find('|', first + 1);
  const int labelsEnd = second < 0 ? text.GetLength() : second;
  return {text.Left(first), text.Mid(first + 1, labelsEnd - first - 1)};
}

int IconKindOfFlags(UINT flags) {
  switch (flags & kIconGroupMask) {
    case 0x10: return kMessageIconStop;
    case 0x20: return kMessageIconQuestion;
    case 0x30: return kMessageIconExclamation;
    case 0x40: return kMessageIconInformation;
    default: return kMessageIconNone;
  }
}

int DefaultButtonOfFlags(int defaultButton, UINT flags) {
  if (defaultButton != 1) return defaultButton;
  switch (flags & kDefButtonMask) {
    case kDefButton2: return 2;
    case kDefButton3: return 3;
    default: return 1;
  }
}

int MessageBoxButtonId(int number) {
  return number >= 0 && number < int(kButtonIds.size()) ? kButtonIds[size_t(number)] : -1;
}

PictureLabel SplitPictureLabel(const CString& label) {
  const int colon = label.Find(':');
  if (colon <= 0) return {CString(), label};
  const CString prefix = label.Left(colon);
  return {prefix.Mid(kPicturePrefixKindLength), label.Mid(colon + 1)};
}
