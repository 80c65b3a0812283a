// The look of the owner-drawn layout buttons of a form view: the enter-arrow button and the navigation buttons,
// whose caption's prefix decides how they are drawn; the text shown is the caption without the prefix.

#include <string>

#include "closing/forms/engine/blkdata.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/forms/window/blkview.h"
#include "windows/forms/window/formwindowmessages.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlack = RGB(0, 0, 0), kDarkGreen = RGB(0, 128, 0);

CString WindowTextOf(HWND window) {
  char text[256] = {};
  ::GetWindowText(window, text, int(sizeof text));
  return text;
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2) {
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

// A bent arrow pointing left, as the Enter key shows it.
void DrawEnterArrow(HDC dc, const RECT& box) {
  const int midY = (box.top + box.bottom) / 2, right = box.right - 4, left = box.left + 4;
  HPEN pen = ::CreatePen(PS_SOLID, 2, kBlack);
  auto old = ::SelectObject(dc, pen);
  DrawLine(dc, right, box.top + 4, right, midY);
  DrawLine(dc, right, midY, left, midY);
  DrawLine(dc, left, midY, left + 4, midY - 4);
  DrawLine(dc, left, midY, left + 4, midY + 4);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

// The caption's look: its prefix and the text drawn.
struct CaptionLook {
  std::string prefix;
  CString text;
};

CaptionLook SplitCaption(const CString& caption) {
  if (caption.Left(2) == "£a" || caption.Left(2) == "£b") return {caption.Left(2).str(), caption.Mid(2)};
  if (!caption.IsEmpty() && (caption[0] == '>' || caption[0] == '\xA7' || caption[0] == '\xA4'))
    return {caption.Left(1).str(), caption.Mid(1)};
  return {"", caption};
}

}  // namespace

void DrawOwnerButton(CBlkView& view, const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  RECT box = item.rcItem;
  CBlkDocument* doc = view.GetBlkDocument();
  CBlkData* form = doc ? doc->GetForm() : nullptr;
  const COLORREF background = form ? form->GetButtonColor(int(item.CtlID)) : RGB(255, 255, 255);
  ::FillSolidRect(dc, &box, background);
  const CString caption = WindowTextOf(item.hwndItem);
  if (caption == kEnterArrowCaption) {
    DrawEnterArrow(dc, box);
    return;
  }
  const CaptionLook look = SplitCaption(caption);
  if (look.prefix.empty()) return;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  COLORREF textColor = kBlack;
  if (look.prefix == "£b") textColor = kRed;
  if (look.prefix == ">") textColor = focused ? kBlack : kDarkGreen;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, textColor);
  if (look.prefix[0] == '\xA3') {
    HBRUSH frame = ::CreateSolidBrush(textColor);
    ::FrameRect(dc, &box, frame);
    ::DeleteObject(frame);
  }
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (look.prefix[0] == '\xA3' ? DT_CENTER : DT_LEFT);
  RECT textBox = box;
  ::DrawTextA(dc, look.text, look.text.GetLength(), &textBox, format);
  if (look.prefix == "\xA7" || look.prefix == "\xA4") {
    RECT measured = box;
    ::DrawTextA(dc, look.text, look.text.GetLength(), &measured, format | DT_CALCRECT);
    HPEN pen = ::CreatePen(PS_SOLID, 1, textColor);
    auto old = ::SelectObject(dc, pen);
    const int underline = (box.top + box.bottom) / 2 + (measured.bottom - measured.top) / 2;
    DrawLine(dc, measured.left, underline, measured.right, underline);
    if (focused) DrawLine(dc, measured.left, underline + 2, measured.right, underline + 2);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
  }
}
