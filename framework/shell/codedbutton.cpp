/*
 * Paints owner-drawn push buttons from a description held in their window text. DrawCodedButton
 * parses the text at each drawing, paints the face, finds the picture, lays out picture and
 * caption, and then draws bitmap, caption and focus rectangle in that order. The caption is
 * measured with the font selected into the device context, so a bold font must be selected before
 * the layout is computed. Nothing is remembered between drawings.
 */
#include "framework/shell/codedbutton.h"

#include <algorithm>

#include "platform/base/resources.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bitmapdraw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/ui/controls.h"
#include "platform/gdi/framecontrol.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/message.h"
#include "platform/ui/pictures.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"

namespace {

constexpr int kMaxTextRead = 99;
constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr int kCaptionGapBelow = 2;

struct ButtonLayout {
  RECT bitmap{};
  RECT caption{};
};

// Answers 0 when the dialog has no default button: the high word tells whether the low word holds
// a control id.
int DefaultButtonOf(HWND parent) {
  const LRESULT answer = SendMessage(parent, DM_GETDEFID, 0, 0);
  return HIWORD(DWORD(answer)) == DC_HASDEFID ? LOWORD(DWORD(answer)) : 0;
}

bool IsButton(HWND window) {
  char name[16] = {};
  return window && GetClassName(window, name, sizeof name) > 0 && CString(name).CompareNoCase("Button") == 0;
}

bool IsPushButton(HWND window) {
  if (!IsButton(window)) return false;
  // The button kinds are numbers within the masked bits, not separate flags, so they are compared
  // whole.
  const DWORD kind = DWORD(GetWindowLong(window, GWL_STYLE)) & BS_TYPEMASK;
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW;
}

// The default frame moves with the focus: a button that takes the focus takes it from the default button, and
// the default button shows it again while the focus is on another push button of the dialog.
bool DrawnAsDefault(int controlId, const DRAWITEMSTRUCT& draw, HWND parent) {
  const int defaultId = DefaultButtonOf(parent);
  const bool focused = (draw.itemState & ODS_FOCUS) != 0;
  // Both conditions hold only for a button that has just gained the focus. The default button is
  // repainted so that it decides anew about its frame.
  if ((draw.itemAction & ODA_FOCUS) && focused && defaultId && defaultId != controlId)
    if (const HWND defaultButton = GetDlgItem(parent, defaultId)) InvalidateRect(defaultButton, nullptr, TRUE);
  if (defaultId != controlId || focused) return false;
  const HWND focus = GetFocus();
  // Focus in an edit field, or on a button with another parent, gives no default frame.
  return focus && focus != draw.hwndItem && GetParent(focus) == parent && IsPushButton(focus);
}

// Filling the whole rectangle first wipes the last picture, caption and focus rectangle; otherwise
// a press, which shifts the contents, would leave traces of the old ones.
void DrawFrame(HDC dc, RECT rect, bool flat, bool pressed) {
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  if (!flat) DrawEdge(dc, &rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

SIZE CaptionSize(HDC dc, const CString& caption) {
  SIZE size{0, 0};
  if (!caption.IsEmpty()) GetTextExtentPoint32A(dc, caption.c_str(), caption.GetLength(), &size);
  return size;
}

// Centres picture and caption as one group in the area. Side by side, in an area of 100 x 30 with
// a picture of 16 x 16, a caption of 40 x 14 and blanks 6 wide, the group is 62 wide: the picture
// starts at (19, 7) and the caption at (41, 8).
ButtonLayout LayOut(HDC dc, const RECT& area, const CodedButtonText& text, const PictureResource& picture) {
  const SIZE caption = CaptionSize(dc, text.caption);
  const int width = area.right - area.left, height = area.bottom - area.top;
  ButtonLayout layout;
  if (text.bitmapLeft) {
    SIZE blanks{};
    GetTextExtentPoint32A(dc, "  ", 2, &blanks);
    int gap = text.caption.IsEmpty() ? 0 : blanks.cx;
    // Only a bold caption gives up half the gap when the group is too wide: 16 + 6 + 40 does not
    // fit in 60, but 16 + 3 + 40 does.
    if (text.boldCaption && picture.width + gap + caption.cx > width) gap /= 2;
    const int left = area.left + (width - (picture.width + gap + caption.cx)) / 2;
    const int top = area.top + (height - picture.height) / 2;
    layout.bitmap = {left, top, left + picture.width, top + picture.height};
    const int captionLeft = layout.bitmap.right + gap, captionTop = area.top + (height - caption.cy) / 2;
    layout.caption = {captionLeft, captionTop, captionLeft + caption.cx, captionTop + caption.cy};
    return layout;
  }
  const int gap = text.caption.IsEmpty() ? 0 : kCaptionGapBelow;
  // Stacked, in a height of 50 with a picture 24 high and a caption 14 high, the group takes 40:
  // the picture starts at 5 and the caption at 31.
  const int top = area.top + (height - (picture.height + gap + caption.cy)) / 2;
  const int left = area.left + (width - picture.width) / 2;
  layout.bitmap = {left, top, left + picture.width, top + picture.height};
  const int captionLeft = area.left + (width - caption.cx) / 2, captionTop = layout.bitmap.bottom + gap;
  layout.caption = {captionLeft, captionTop, captionLeft + caption.cx, captionTop + caption.cy};
  return layout;
}

void DrawBitmap(HDC dc, const CString& name, const RECT& where, bool transparent) {
  const HBITMAP bitmap = LoadBitmapA(GetResourceModule(), name.c_str());
  if (!bitmap) return;
  const HDC source = CreateCompatibleDC(dc);
  const HBITMAP old = SelectObject(source, bitmap);
  const int width = where.right - where.left, height = where.bottom - where.top;
  if (transparent)
    DrawTransparentBitmap(dc, where.left, where.top, width, height, source, kTransparent);
  else
    BitBlt(dc, where.left, where.top, width, height, source, 0, 0, SRCCOPY);
  // The bitmap must leave the memory context before it is deleted, since GDI does not delete a
  // bitmap that is still selected.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
}

// The button's own font made bold, or null when the caption keeps the button's font.
HFONT MakeBoldFont(HWND button) {
  const HFONT font = HFONT(SendMessage(button, WM_GETFONT, 0, 0));
  LOGFONTA description{};
  // A control that uses the system font answers null to WM_GETFONT; the negative height then asks
  // for characters 11 units high.
  if (!font || !GetObjectA(reinterpret_cast<HGDIOBJ>(font), sizeof description, &description)) description.lfHeight = -11;
  description.lfWeight = FW_BOLD;
  // The caller owns the new font and must delete it.
  return CreateFontIndirectA(&description);
}

void DrawCaption(HDC dc, const CString& caption, RECT rect, bool disabled) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  // Without prefix handling the text takes the same width as CaptionSize measured for it.
  DrawTextA(dc, caption.c_str(), caption.GetLength(), &rect, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
}

}  // namespace

// Reads the codes by position, so the separators at 1 and 4 are skipped unchecked.
// "s_LC_DISK:&Save" gives a flat, transparent button with the bitmap "DISK" to the left of the
// bold caption "Save". Null or empty text gives the default parts.
CodedButtonText ParseCodedButtonText(const char* text) {
  const CString whole = CString(text ? text : "").Left(kMaxTextRead);
  CodedButtonText parts;
  if (whole.IsEmpty()) return parts;
  const char frame = whole[0];
  parts.flat = frame == 'S' || frame == 's';
  parts.transparent = frame >= 'a' && frame <= 'z';
  parts.bitmapLeft = whole.GetLength() > 2 && whole[2] == 'L';
  parts.boldCaption = whole.GetLength() > 3 && (whole[3] == 'C' || whole[3] == 'c');
  const CString rest = whole.Mid(5);
  // The first colon ends the bitmap name, so later ones belong to the caption: "CLOCK:10:30" shows
  // "10:30".
  const int colon = rest.Find(':');
  parts.bitmap = colon < 0 ? rest : rest.Left(colon);
  if (colon >= 0) {
    parts.caption = rest.Mid(colon + 1);
    parts.caption.Remove('&');
  }
  return parts;
}

bool DrawCodedButton(int controlId, DRAWITEMSTRUCT* draw) {
  if (!draw || draw->CtlType != ODT_BUTTON || !IsButton(draw->hwndItem)) return false;
  char buffer[kMaxTextRead + 1] = {};
  GetWindowText(draw->hwndItem, buffer, sizeof buffer);
  const CodedButtonText text = ParseCodedButtonText(buffer);
  const HDC dc = draw->hDC;
  const bool pressed = (draw->itemState & ODS_SELECTED) != 0;
  const bool asDefault = !text.flat && DrawnAsDefault(controlId, *draw, GetParent(draw->hwndItem));
  // A mere change of focus leaves the face alone, unless the default frame has to be drawn.
  if (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT) || asDefault) DrawFrame(dc, draw->rcItem, text.flat, pressed);
  if (asDefault) FrameRect(dc, &draw->rcItem, HBRUSH(GetStockObject(BLACK_BRUSH)));

  const PictureResource* picture = FindPictureResource(GetResourceModule(), PictureKind::Bitmap, text.bitmap.c_str());
  if (!picture) return true;  // only the frame
  RECT area = draw->rcItem;
  // The layout works from the shifted area, so picture, caption and a focus rectangle around the
  // caption all move with the press.
  if (pressed) OffsetRect(&area, 1, 1);
  const HFONT bold = text.boldCaption ? MakeBoldFont(draw->hwndItem) : nullptr;
  const HFONT oldFont = bold ? SelectObject(dc, bold) : nullptr;
  const ButtonLayout layout = LayOut(dc, area, text, *picture);
  DrawBitmap(dc, text.bitmap, layout.bitmap, text.transparent);
  const bool disabled = (draw->itemState & ODS_DISABLED) != 0;
  if (!text.caption.IsEmpty()) DrawCaption(dc, text.caption, layout.caption, disabled);
  // Putting the old font back returns the bold one, which may be deleted now that it is no longer
  // selected.
  if (bold) DeleteObject(SelectObject(dc, oldFont));

  // DrawFocusRect inverts pixels, so drawing it again in the same place removes it. That is why a
  // focus action draws it also when the button has just lost the focus.
  if ((draw->itemAction & ODA_FOCUS) || (draw->itemState & ODS_FOCUS)) {
    RECT focus = draw->rcItem;
    if (text.caption.IsEmpty()) {
      InflateRect(&focus, -5, -3);
    } else {
      focus = layout.caption;
      InflateRect(&focus, 2, 2);
    }
    DrawFocusRect(dc, &focus);
  }
  return true;
}
