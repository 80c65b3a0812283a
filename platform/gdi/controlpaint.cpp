// The default painting of the standard controls and dialogs: each asks its parent for colours with WM_CTLCOLOR*
// and, when the parent leaves them, uses the system colours.

#include <algorithm>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/gdi/windowdc.h"

namespace {

constexpr int kBoxSize = 13;  // the square of a check box and the circle of a radio button
constexpr int kDropButtonWidth = 17;

DWORD StyleOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  std::string lower(name);
  for (char& c : lower) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

std::string TextOf(HWND hwnd) {
  std::string text(size_t(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
  return text;
}

// The colours of a control: its parent's answer to WM_CTLCOLOR*, else the system's for the kind. The context's text
// and background colours are set either way; the answer is the brush of the background.
HBRUSH ControlColors(HWND control, HDC dc, UINT kind) {
  const bool windowColored = kind == WM_CTLCOLOREDIT || kind == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(windowColored ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(windowColored ? COLOR_WINDOW : COLOR_BTNFACE));
  const HWND asked = kind == WM_CTLCOLORDLG ? control : GetParent(control);
  const LRESULT answer = asked ? SendMessage(asked, kind, WPARAM(reinterpret_cast<uintptr_t>(dc)),
                                              LPARAM(reinterpret_cast<intptr_t>(control)))
                               : 0;
  if (answer) return reinterpret_cast<HBRUSH>(answer);
  return GetSysColorBrush(windowColored ? COLOR_WINDOW : COLOR_BTNFACE);
}

void UseControlFont(HWND control, HDC dc) {
  const HFONT font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
  if (font) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(control)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
}

void DrawLabel(HDC dc, const std::string& text, RECT rect, UINT format) {
  DrawTextA(dc, text.c_str(), int(text.size()), &rect, format);
}

int LineHeightOf(HDC dc) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return metrics.tmHeight;
}

void PaintStatic(HWND hwnd, HDC dc, const RECT& client) {
  const HBRUSH brush = ControlColors(hwnd, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, brush);
  UseControlFont(hwnd, dc);
  const DWORD kind = StyleOf(hwnd) & SS_TYPEMASK;
  if (kind > SS_RIGHT && kind != SS_LEFTNOWORDWRAP) return;  // pictures, frames and rectangles draw no text
  UINT format = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
  format |= kind == SS_LEFTNOWORDWRAP ? DT_SINGLELINE : DT_WORDBREAK;
  if (StyleOf(hwnd) & SS_NOPREFIX) format |= DT_NOPREFIX;
  DrawLabel(dc, TextOf(hwnd), client, format);
}

void PaintPushButton(HWND hwnd, HDC dc, RECT client) {
  ControlColors(hwnd, dc, WM_CTLCOLORBTN);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if ((StyleOf(hwnd) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
    FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&client, -1, -1);
  }
  const bool pushed = (SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  RECT edge = client;
  DrawEdge(dc, &edge, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  UseControlFont(hwnd, dc);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  if (pushed) OffsetRect(&client, 1, 1);
  DrawLabel(dc, TextOf(hwnd), client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// A dot for a radio button, a tick for a check box (grey when the box is in its third state).
void PaintCheckMark(HDC dc, const RECT& box, bool radio, LRESULT check) {
  const COLORREF color = GetSysColor(check == BST_INDETERMINATE ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  const HPEN pen = CreatePen(PS_SOLID, 1, color);
  const HPEN oldPen = SelectObject(dc, pen);
  if (radio) {
    const HBRUSH dot = CreateSolidBrush(color);
    const HBRUSH oldBrush = SelectObject(dc, dot);
    Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
    SelectObject(dc, oldBrush);
    DeleteObject(dot);
  } else {
    for (int row = 0; row < 3; ++row) {  // a tick three pixels thick
      MoveToEx(dc, box.left + 3, box.top + 5 + row, nullptr);
      LineTo(dc, box.left + 5, box.top + 7 + row);
      LineTo(dc, box.left + 10, box.top + 2 + row);
    }
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void PaintCheckOrRadio(HWND hwnd, HDC dc, const RECT& client, bool radio) {
  const HBRUSH brush = ControlColors(hwnd, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, brush);
  const bool textLeft = (StyleOf(hwnd) & BS_LEFTTEXT) != 0;
  const int top = client.top + (client.bottom - client.top - kBoxSize) / 2;
  RECT box{textLeft ? client.right - kBoxSize : client.left, top, 0, top + kBoxSize};
  box.right = box.left + kBoxSize;
  const LRESULT check = SendMessage(hwnd, BM_GETCHECK, 0, 0);
  if (radio) {
    const HBRUSH oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_WINDOW));
    const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    const HPEN oldPen = SelectObject(dc, pen);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
  } else {
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    RECT edge = box;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  }
  if (check != BST_UNCHECKED) PaintCheckMark(dc, box, radio, check);
  UseControlFont(hwnd, dc);
  RECT label = client;
  if (textLeft) label.right = box.left - 4;
  else label.left = box.right + 4;
  DrawLabel(dc, TextOf(hwnd), label, (textLeft ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
}

void PaintGroupBox(HWND hwnd, HDC dc, const RECT& client) {
  const HBRUSH brush = ControlColors(hwnd, dc, WM_CTLCOLORSTATIC);
  UseControlFont(hwnd, dc);
  const int half = LineHeightOf(dc) / 2;
  RECT frame{client.left, client.top + half, client.right, client.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  const std::string text = TextOf(hwnd);
  if (text.empty()) return;
  RECT label{client.left + 8, client.top, client.right - 8, client.top + 2 * half + 1};
  DrawTextA(dc, text.c_str(), int(text.size()), &label, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
  RECT gap{label.left - 2, label.top, label.right + 2, label.bottom};
  FillRect(dc, &gap, brush);
  DrawLabel(dc, text, label, DT_LEFT | DT_SINGLELINE);
}

void PaintButton(HWND hwnd, HDC dc, const RECT& client) {
  switch (StyleOf(hwnd) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return PaintCheckOrRadio(hwnd, dc, client, false);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return PaintCheckOrRadio(hwnd, dc, client, true);
    case BS_GROUPBOX:
      return PaintGroupBox(hwnd, dc, client);
    default:
      return PaintPushButton(hwnd, dc, client);
  }
}

void PaintEdit(HWND hwnd, HDC dc, const RECT& client) {
  const DWORD style = StyleOf(hwnd);
  const bool looksStatic = (style & ES_READONLY) || !IsWindowEnabled(hwnd);
  FillRect(dc, &client, ControlColors(hwnd, dc, looksStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT));
  UseControlFont(hwnd, dc);
  std::string text = TextOf(hwnd);
  if (style & ES_PASSWORD) text.assign(text.size(), '*');
  RECT area = client;
  InflateRect(&area, -1, -1);
  const UINT align = (style & ES_RIGHT) ? DT_RIGHT : (style & ES_CENTER) ? DT_CENTER : DT_LEFT;
  DrawLabel(dc, text, area, align | DT_NOPREFIX | ((style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE));
}

void PaintItem(HDC dc, const std::string& text, const RECT& row, bool selected) {
  const COLORREF normal = GetTextColor(dc);
  if (selected) {
    FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  RECT area = row;
  area.left += 2;
  DrawLabel(dc, text, area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(dc, normal);
}

std::string ListText(HWND hwnd, UINT lengthMessage, UINT textMessage, int index) {
  const LRESULT length = SendMessage(hwnd, lengthMessage, WPARAM(index), 0);
  if (length < 0) return {};
  std::string text(size_t(length) + 1, '\0');
  SendMessage(hwnd, textMessage, WPARAM(index), LPARAM(reinterpret_cast<intptr_t>(text.data())));
  text.resize(size_t(length));
  return text;
}

void PaintListBox(HWND hwnd, HDC dc, const RECT& client) {
  FillRect(dc, &client, ControlColors(hwnd, dc, WM_CTLCOLORLISTBOX));
  UseControlFont(hwnd, dc);
  const int count = int(SendMessage(hwnd, LB_GETCOUNT, 0, 0));
  const int height = int(SendMessage(hwnd, LB_GETITEMHEIGHT, 0, 0));
  if (height <= 0) return;
  for (int index = int(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0)), y = client.top; index < count && y < client.bottom;
       ++index, y += height) {
    const RECT row{client.left, y, client.right, y + height};
    PaintItem(dc, ListText(hwnd, LB_GETTEXTLEN, LB_GETTEXT, index), row, SendMessage(hwnd, LB_GETSEL, index, 0) > 0);
  }
}

// The field of a combo box: its window is as tall as the field and the list that drops from it, so only the top
// part, one line with its margins, is drawn.
void PaintComboBox(HWND hwnd, HDC dc, RECT client) {
  const bool dropList = (StyleOf(hwnd) & 0x3) == CBS_DROPDOWNLIST;
  UseControlFont(hwnd, dc);
  client.bottom = std::min<LONG>(client.bottom, client.top + LineHeightOf(dc) + 8);
  FillRect(dc, &client, ControlColors(hwnd, dc, WM_CTLCOLOREDIT));
  RECT edge = client;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  RECT button{client.right - 2 - kDropButtonWidth, client.top + 2, client.right - 2, client.bottom - 2};
  FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
  RECT buttonEdge = button;
  DrawEdge(dc, &buttonEdge, EDGE_RAISED, BF_RECT);
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  const POINT arrow[3] = {{cx - 3, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3}};
  const HBRUSH oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNTEXT));
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, arrow, 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  UseControlFont(hwnd, dc);
  const int current = int(SendMessage(hwnd, CB_GETCURSEL, 0, 0));
  const std::string text =
      dropList ? (current >= 0 ? ListText(hwnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, current) : std::string()) : TextOf(hwnd);
  RECT area{client.left + 3, client.top + 2, button.left - 1, client.bottom - 2};
  DrawLabel(dc, text, area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void PaintDialog(HWND hwnd, HDC dc, const RECT& client) { FillRect(dc, &client, ControlColors(hwnd, dc, WM_CTLCOLORDLG)); }

// The title bar between the frame's edge and the client area: the active caption colour and the window's text.
void PaintCaption(HWND hwnd, HDC dc, RECT bar) {
  if (bar.bottom <= bar.top) return;
  FillRect(dc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  const HFONT font = reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0));
  if (font) SelectObject(dc, font);
  bar.left += 4;
  DrawLabel(dc, TextOf(hwnd), bar, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The frame of a window with a border or a client edge, drawn around its client area through its window context.
void PaintFrame(HWND hwnd) {
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  if (window.right - window.left == client.right && window.bottom - window.top == client.bottom) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
  // The frame only: the client area is the window's own to paint.
  POINT clientOrigin{0, 0};
  ClientToScreen(hwnd, &clientOrigin);
  const int clientLeft = clientOrigin.x - window.left, clientTop = clientOrigin.y - window.top;
  ExcludeClipRect(dc, clientLeft, clientTop, clientLeft + client.right, clientTop + client.bottom);
  const bool topLevel = GetAncestor(hwnd, GA_ROOT) == hwnd;
  if (topLevel) {
    FillRect(dc, &whole, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = whole;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    if ((StyleOf(hwnd) & WS_CAPTION) == WS_CAPTION) PaintCaption(hwnd, dc, RECT{edge.left + 1, edge.top + 1,
                                                                              edge.right - 1, clientTop - 1});
  } else if (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) {
    DrawEdge(dc, &whole, EDGE_SUNKEN, BF_RECT);
  } else {
    FrameRect(dc, &whole, GetSysColorBrush(COLOR_WINDOWFRAME));
  }
  ReleaseDC(hwnd, dc);
}

void PaintWindow(HWND hwnd, const PAINTSTRUCT& paint) {
  RECT client;
  GetClientRect(hwnd, &client);
  const int saved = SaveDC(paint.hdc);
  const std::string kind = ClassOf(hwnd);
  if (kind == "static") PaintStatic(hwnd, paint.hdc, client);
  else if (kind == "button") PaintButton(hwnd, paint.hdc, client);
  else if (kind == "edit") PaintEdit(hwnd, paint.hdc, client);
  else if (kind == "listbox") PaintListBox(hwnd, paint.hdc, client);
  else if (kind == "combobox") PaintComboBox(hwnd, paint.hdc, client);
  else if (kind == WC_DIALOG) PaintDialog(hwnd, paint.hdc, client);
  RestoreDC(paint.hdc, saved);
  PaintFrame(hwnd);
}

struct Registration {
  Registration() { SetDefaultPainter(PaintWindow); }
} registration;

}  // namespace
