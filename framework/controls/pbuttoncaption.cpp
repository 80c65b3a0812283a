#include "framework/controls/pbuttoncaption.h"

#include <string>

#include "framework/controls/ctrlhost.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"

namespace {

constexpr int kCaptionIndent = 18;  // past the box of a check box or radio button

bool AsksForReadableCaption(HWND parent, int controlId) {
  CPCtrlHost* dialog = CtrlHostOf(parent);
  return dialog && dialog->RepaintsOnEnable(controlId);
}

void PaintReadableCaption(HWND button) {
  const HWND parent = ::GetParent(button);
  const HDC dc = ::GetDC(button);
  if (!dc) return;
  const HBRUSH brush = reinterpret_cast<HBRUSH>(
      ::SendMessage(parent, WM_CTLCOLORDLG, WPARAM(reinterpret_cast<uintptr_t>(dc)), LPARAM(reinterpret_cast<intptr_t>(parent))));
  const HFONT font = reinterpret_cast<HFONT>(::SendMessage(button, WM_GETFONT, 0, 0));
  const int saved = SaveDC(dc);
  if (font) SelectObject(dc, font);
  RECT rect;
  ::GetClientRect(button, &rect);
  const bool multiLine = (DWORD(::GetWindowLong(button, GWL_STYLE)) & BS_MULTILINE) != 0;
  rect.left += kCaptionIndent;
  OffsetRect(&rect, 0, multiLine ? 3 : 1);
  if (brush) FillRect(dc, &rect, brush);
  std::string text(size_t(::GetWindowTextLength(button)) + 1, '\0');
  text.resize(size_t(::GetWindowText(button, text.data(), int(text.size()))));
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text.c_str(), int(text.size()), &rect, DT_WORDBREAK);
  RestoreDC(dc, saved);
  ::ReleaseDC(button, dc);
}

}  // namespace

bool SetChangedBit(DWORD& flags, bool on) {
  const bool was = (flags & kChanged) != 0;
  if (on) flags |= kChanged;
  else flags &= ~kChanged;
  return was;
}

bool IsFrameworkDialogClass(const CWnd* dialog) { return CtrlHostOf(const_cast<CWnd*>(dialog)) != nullptr; }

void RepaintReadableCaption(HWND button, int controlId) {
  if (!button || ::IsWindowEnabled(button)) return;
  if (AsksForReadableCaption(::GetParent(button), controlId)) PaintReadableCaption(button);
}
