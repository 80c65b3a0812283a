#include "framework/controls/pbuttonpaint.h"

#include "framework/controls/colorscheme.h"
#include "framework/controls/pbuttonframe.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bitmapdraw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kFlatFrame = RGB(192, 192, 192);
constexpr COLORREF kDisabledText = RGB(128, 128, 128);
constexpr int kButtonTextColorId = 18;  // COLOR_BTNTEXT of the scheme

// A loaded bitmap selected into a memory context of its own for the time of the drawing.
class CPictureSource {
 public:
  CPictureSource(HDC dc, HINSTANCE module, const CString& name) {
    if (name.IsEmpty()) return;
    bitmap_ = LoadBitmapA(module ? module : GetResourceModule(), name);
    if (!bitmap_) return;
    BITMAP info{};
    GetObjectA(reinterpret_cast<HGDIOBJ>(bitmap_), sizeof info, &info);
    size_ = {info.bmWidth, info.bmHeight};
    source_ = CreateCompatibleDC(dc);
    old_ = SelectObject(source_, bitmap_);
  }
  ~CPictureSource() {
    if (source_) {
      SelectObject(source_, old_);
      DeleteDC(source_);
    }
    if (bitmap_) DeleteObject(bitmap_);
  }
  CPictureSource(const CPictureSource&) = delete;
  CPictureSource& operator=(const CPictureSource&) = delete;

  bool IsLoaded() const { return source_ != nullptr; }
  HBITMAP bitmap() const { return bitmap_; }
  HDC dc() const { return source_; }
  SIZE size() const { return size_; }

 private:
  HBITMAP bitmap_ = nullptr;
  HDC source_ = nullptr;
  HBITMAP old_ = nullptr;
  SIZE size_{0, 0};
};

bool DrawsFrameAndBackground(const CPButtonPaintState& state) {
  return (state.action & (ODA_DRAWENTIRE | ODA_SELECT)) != 0 || state.isDefault;
}

void DrawFlatHotRectangle(HDC dc, const RECT& item, HBRUSH background) {
  const HPEN pen = CreatePen(PS_SOLID, 1, kFlatFrame);
  const HPEN oldPen = SelectObject(dc, pen);
  const HBRUSH oldBrush = SelectObject(dc, background ? background : GetSysColorBrush(COLOR_BTNFACE));
  Rectangle(dc, item.left, item.top, item.right, item.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void DrawHotTrackedFrame(HDC dc, const RECT& item, const CPButtonPaintState& state) {
  const bool flat = (state.buttonStyle & BS_FLAT) != 0;
  if (state.hot && state.pressed) return DrawButtonFrame(dc, item, false, false, true, state.owner);
  if (state.hot && state.frameStyle == 2) return DrawFlatHotRectangle(dc, item, state.background);
  if (state.hot) {
    if (!(flat && !state.enabled)) DrawButtonFrame(dc, item, state.isDefault, true, false, state.owner);
    return;
  }
  if (state.spaceDown) return DrawButtonFrame(dc, item, false, false, true, state.owner);
  if (state.frameStyle == 0 && !flat) DrawButtonFrame(dc, item, state.isDefault, false, false, state.owner);
}

void DrawFrameAndBackground(HDC dc, RECT item, const CPButtonPaintState& state) {
  FillRect(dc, &item, state.background ? state.background : GetSysColorBrush(COLOR_BTNFACE));
  if (state.frameStyle == 1) {
    DrawFrameControl(dc, &item, DFC_BUTTON, DFCS_BUTTONPUSH | (state.pressed ? DFCS_PUSHED : 0));
  } else if (state.frameStyle == 0 || state.frameStyle == 2) {
    DrawHotTrackedFrame(dc, item, state);
  }
}

SIZE MeasureText(HDC dc, const CPButtonFace& face, const RECT& item, DWORD buttonStyle) {
  if (face.text.IsEmpty()) return {0, 0};
  if (buttonStyle & BS_MULTILINE) {
    RECT bounds{0, 0, item.right - item.left, 0};
    DrawTextA(dc, face.text, face.text.GetLength(), &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOCLIP);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
  }
  const CString measured = TextWithoutAccessMark(face.text);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, measured, measured.GetLength(), &size);
  return size;
}

int SpaceWidth(HDC dc) {
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, " ", 1, &size);
  return size.cx;
}

// The embossed look draws the dark pixels; the transparent colour must not count as dark, so it becomes white in
// a copy of the picture.
void DrawEmbossedPicture(HDC dc, POINT at, const CPictureSource& picture, bool transparent) {
  const SIZE size = picture.size();
  if (!transparent) {
    DrawStateA(dc, nullptr, nullptr, LPARAM(reinterpret_cast<intptr_t>(picture.bitmap())), 0, at.x, at.y, size.cx,
               size.cy, DST_BITMAP | DSS_DISABLED);
    return;
  }
  const HDC copyDc = CreateCompatibleDC(dc);
  const HBITMAP copy = CreateCompatibleBitmap(dc, size.cx, size.cy);
  const HBITMAP old = SelectObject(copyDc, copy);
  BitBlt(copyDc, 0, 0, size.cx, size.cy, picture.dc(), 0, 0, SRCCOPY);
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      if (GetPixel(copyDc, x, y) == kMagenta) SetPixelV(copyDc, x, y, RGB(255, 255, 255));
  SelectObject(copyDc, old);
  DeleteDC(copyDc);
  DrawStateA(dc, nullptr, nullptr, LPARAM(reinterpret_cast<intptr_t>(copy)), 0, at.x, at.y, size.cx, size.cy,
             DST_BITMAP | DSS_DISABLED);
  DeleteObject(copy);
}

void DrawPicture(HDC dc, POINT at, const CPButtonFace& face, const CPictureSource& normal,
                 const CPButtonPaintState& state) {
  if (!state.enabled && !face.disabledPicture.IsEmpty()) {
    const CPictureSource disabled(dc, state.pictureModule, face.disabledPicture);
    if (!disabled.IsLoaded()) return;
    const SIZE size = disabled.size();
    if (face.transparent) DrawTransparentBitmap(dc, at.x, at.y, size.cx, size.cy, disabled.dc(), kMagenta);
    else BitBlt(dc, at.x, at.y, size.cx, size.cy, disabled.dc(), 0, 0, SRCCOPY);
    return;
  }
  const SIZE size = normal.size();
  if (!state.enabled && face.framed) {
    DrawEmbossedPicture(dc, at, normal, face.transparent);
  } else if (face.transparent) {
    DrawTransparentBitmap(dc, at.x, at.y, size.cx, size.cy, normal.dc(), kMagenta);
  } else {
    BitBlt(dc, at.x, at.y, size.cx, size.cy, normal.dc(), 0, 0, SRCCOPY);
  }
}

UINT TextFormat(const CPButtonPaintState& state) {
  UINT format = DT_NOCLIP;
  if (state.buttonStyle & BS_MULTILINE) format |= DT_WORDBREAK | DT_CENTER;
  else if (state.frameStyle == 2) format |= DT_RIGHT;
  return format;
}

RECT TextRectangle(const CPButtonFace& face, const RECT& item, const RECT& laidOut, int frameStyle) {
  RECT text = laidOut;
  if (frameStyle == 2) {
    text = item;
    InflateRect(&text, -5, -5);
  }
  if (face.text.IsEmpty()) {
    text = item;
    InflateRect(&text, -5, frameStyle == 2 ? 0 : -3);
  }
  return text;
}

}  // namespace

HBRUSH AnswerButtonColors(HDC dc) {
  // One brush for all buttons, made again when the default background changes.
  static HBRUSH sharedBrush = nullptr;
  static COLORREF sharedColor = 0;
  const COLORREF back = GetDefaultBackColor();
  if (!sharedBrush || sharedColor != back) {
    if (sharedBrush) DeleteObject(sharedBrush);
    sharedBrush = CreateSolidBrush(back);
    sharedColor = back;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, SchemeColor(kButtonTextColorId));
  return sharedBrush;
}

bool PaintButtonFace(HDC dc, const RECT& item, const CPButtonFace& face, const CPButtonPaintState& state) {
  const int saved = SaveDC(dc);
  const bool drawing = DrawsFrameAndBackground(state);
  if (face.framed && drawing) DrawFrameAndBackground(dc, item, state);
  RECT content = item;
  if (face.framed && state.pressed) OffsetRect(&content, 1, 1);

  const CPictureSource picture(dc, state.pictureModule, face.picture);
  if (!face.picture.IsEmpty() && !picture.IsLoaded()) {
    RestoreDC(dc, saved);
    return false;
  }
  CPButtonFaceMetrics metrics;
  metrics.picture = picture.size();
  metrics.text = MeasureText(dc, face, content, state.buttonStyle);
  metrics.spaceWidth = SpaceWidth(dc);
  const CPButtonFacePlacement placement = PlaceButtonFace(face, content, metrics);
  RECT text = TextRectangle(face, content, placement.text, state.frameStyle);

  if (drawing) {
    if (picture.IsLoaded()) DrawPicture(dc, placement.picture, face, picture, state);
    if (!face.text.IsEmpty()) {
      SetBkMode(dc, TRANSPARENT);
      if (!state.enabled && face.framed) SetTextColor(dc, kDisabledText);
      DrawTextA(dc, face.text, face.text.GetLength(), &text, TextFormat(state));
    }
  }
  if (!state.noFocusRect && ((state.action & ODA_FOCUS) || state.hasFocus)) {
    InflateRect(&text, 2, 1);
    DrawFocusRect(dc, &text);
  }
  RestoreDC(dc, saved);
  return true;
}
