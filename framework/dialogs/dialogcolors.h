#pragma once
// The colours of a framework dialog and its controls: the dialog's own text and background (or the program-wide
// defaults), and its answer to WM_CTLCOLOR*, for which framework controls name a colour class through
// PWM_QUERY_COLORS: 0 field colours, 1 the system's, 2 the dialog's, 4 the error colour, 99 the control's own.

#include "framework/controls/colorscheme.h"
#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// The WM_CTLCOLOR kinds.
constexpr int CTLCOLOR_MSGBOX = 0;
constexpr int CTLCOLOR_EDIT = 1;
constexpr int CTLCOLOR_LISTBOX = 2;
constexpr int CTLCOLOR_BTN = 3;
constexpr int CTLCOLOR_DLG = 4;
constexpr int CTLCOLOR_SCROLLBAR = 5;
constexpr int CTLCOLOR_STATIC = 6;
// The kind of a WM_CTLCOLOR* message; -1 for any other message.
int CtlColorKindOf(UINT message);

// Colour classes that controls answer to PWM_QUERY_COLORS (low 16 bits).
constexpr int kColorClassField = 0;
constexpr int kColorClassSystem = 1;
constexpr int kColorClassDialog = 2;
constexpr int kColorClassError = 4;
constexpr int kColorClassOwn = 99;
constexpr COLORREF kErrorBackColor = 0xC0C0FF;  // red 255, green 192, blue 192

// The nearest colour the display can show.
COLORREF GetNearestDisplayColor(COLORREF color);

// A dialog's colours and the brush it answers WM_CTLCOLOR with.
class CDialogColors {
 public:
  CDialogColors() = default;
  ~CDialogColors();
  CDialogColors(const CDialogColors&) = delete;
  CDialogColors& operator=(const CDialogColors&) = delete;

  // The own colour, or the program-wide default when it is not set.
  COLORREF GetBackColor() const;
  COLORREF GetTextColor() const;
  // Stores both and answers the previous background (possibly kColorNotSet).
  COLORREF SetBackColor(COLORREF back, COLORREF text);
  // What painting code uses for the dialog's background.
  COLORREF GetDisplayBackColor() const { return GetBackColor(); }

  // The answer to WM_CTLCOLOR for a child of the kind: sets the context's colours and answers the brush (null
  // when only the text colour is given). handled is false when the class library's handling should answer.
  HBRUSH OnCtlColor(HWND dialog, HDC dc, HWND child, int kind, bool* handled);

  HBRUSH Brush() const { return brush_; }
  COLORREF BrushColor() const { return brushColor_; }

 private:
  HBRUSH BrushFor(COLORREF color);

  COLORREF textColor_ = kColorNotSet;
  COLORREF backColor_ = kColorNotSet;
  HBRUSH brush_ = nullptr;
  COLORREF brushColor_ = COLORREF(-1);
};
