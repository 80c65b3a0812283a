#include "framework/dialogs/dialogcolors.h"

#include "framework/controls/colorscheme.h"
#include "framework/controls/ctrlmessages.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace {

constexpr COLORREF kNone = COLORREF(-1);

// Whether the dialog is the child's parent, grandparent or great-grandparent.
bool IsWithinThreeLevels(HWND dialog, HWND child) {
  HWND ancestor = child;
  for (int level = 0; level < 3 && ancestor; ++level) {
    ancestor = GetParent(ancestor);
    if (ancestor == dialog) return true;
  }
  return false;
}

int ColorClassOf(HWND dialog, HWND child, int kind) {
  switch (kind) {
    case CTLCOLOR_MSGBOX:
    case CTLCOLOR_DLG:
      return kColorClassField;
    case CTLCOLOR_EDIT:
    case CTLCOLOR_LISTBOX:
    case CTLCOLOR_STATIC:
      if (!IsWithinThreeLevels(dialog, child)) return kColorClassSystem;
      return LOWORD(DWORD(SendMessage(child, PWM_QUERY_COLORS, WPARAM(kind), 0)));
    default:
      return kColorClassSystem;
  }
}

struct Colors {
  COLORREF text = kNone;
  COLORREF back = kNone;
};

}  // namespace

int CtlColorKindOf(UINT message) {
  if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC) return -1;
  return int(message - WM_CTLCOLORMSGBOX);
}

COLORREF GetNearestDisplayColor(COLORREF color) {
  const HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (!display) return color;
  const COLORREF nearest = GetNearestColor(display, color);
  DeleteDC(display);
  return nearest;
}

CDialogColors::~CDialogColors() {
  if (brush_) DeleteObject(brush_);
}

COLORREF CDialogColors::GetBackColor() const {
  return backColor_ == kColorNotSet ? GetDefaultBackColor() : backColor_;
}

COLORREF CDialogColors::GetTextColor() const {
  return textColor_ == kColorNotSet ? GetDefaultTextColor() : textColor_;
}

COLORREF CDialogColors::SetBackColor(COLORREF back, COLORREF text) {
  const COLORREF previous = backColor_;
  backColor_ = back;
  textColor_ = text;
  return previous;
}

HBRUSH CDialogColors::OnCtlColor(HWND dialog, HDC dc, HWND child, int kind, bool* handled) {
  const bool ownColors = backColor_ != kColorNotSet;
  Colors colors;
  switch (ColorClassOf(dialog, child, kind)) {
    case kColorClassField:
      if (kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX) {
        colors.text = SchemeColor(8);
        const bool focusedEdit = kind == CTLCOLOR_EDIT && GetFocus() == child;
        colors.back = focusedEdit ? GetNearestDisplayColor(SchemeColor(kColorFocusTint)) : SchemeColor(5);
      } else {
        colors.text = ownColors ? textColor_ : GetDefaultTextColor();
        colors.back = ownColors ? backColor_ : GetDefaultBackColor();
      }
      break;
    case kColorClassSystem:
      if (kind == CTLCOLOR_BTN) colors = {GetDefaultTextColor(), GetDefaultBackColor()};
      break;
    case kColorClassDialog:
      colors = {ownColors ? textColor_ : GetDefaultTextColor(), GetBackColor()};
      break;
    case kColorClassError:
      colors = {0, kErrorBackColor};
      break;
    case kColorClassOwn:
      colors.text = COLORREF(SendMessage(child, PWM_QUERY_COLORS, WPARAM(kind), 1));
      colors.back = COLORREF(SendMessage(child, PWM_QUERY_COLORS, WPARAM(kind), 2));
      break;
    default:
      break;
  }
  if (handled) *handled = colors.text != kNone || colors.back != kNone;
  if (colors.text == kNone && colors.back == kNone) return nullptr;
  if (colors.text != kNone) SetTextColor(dc, colors.text);
  if (colors.back == kNone) return nullptr;
  SetBkColor(dc, colors.back);
  return BrushFor(colors.back);
}

HBRUSH CDialogColors::BrushFor(COLORREF color) {
  if (brush_ && color == brushColor_) return brush_;
  if (brush_) DeleteObject(brush_);
  brush_ = CreateSolidBrush(color);
  brushColor_ = color;
  return brush_;
}
