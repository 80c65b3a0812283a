#include "framework/markup/staticdots.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/message.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CPStaticDots, CStatic)

BEGIN_MESSAGE_MAP(CPStaticDots, CStatic)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr char kDots[] = " ...";

int TextWidth(HDC dc, const CString& text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
  return size.cx;
}

}  // namespace

CString FitTextWithDots(HWND window, const CString& text, int width) {
  const HDC dc = ::GetDC(window);
  const HFONT font = reinterpret_cast<HFONT>(::SendMessage(window, WM_GETFONT, 0, 0));
  const HFONT old = font ? SelectObject(dc, font) : nullptr;
  CString fitted = text;
  if (TextWidth(dc, text) > width) {
    while (!fitted.IsEmpty() && TextWidth(dc, fitted + kDots) > width) fitted = fitted.Left(fitted.GetLength() - 1);
    fitted += kDots;
  }
  if (old) SelectObject(dc, old);
  ::ReleaseDC(window, dc);
  return fitted;
}

BOOL CPStaticDots::Attach(CWnd* dialog, int controlId) {
  if (!dialog || !::GetDlgItem(dialog->m_hWnd, controlId)) return FALSE;
  if (!m_hWnd && !SubclassDlgItem(UINT(controlId), dialog)) return FALSE;
  dialog_ = dialog;
  controlId_ = controlId;
  GetWindowText(fullText_);
  ShowFitted();
  return TRUE;
}

void CPStaticDots::SetText(const char* text) {
  fullText_ = text ? text : "";
  ShowFitted();
}

void CPStaticDots::OnSize(UINT, int, int) {
  Default();
  ShowFitted();
}

// Measured in the dialog's font, which the static shares.
void CPStaticDots::ShowFitted() {
  if (!m_hWnd) return;
  RECT window{};
  GetWindowRect(&window);
  const HWND measureIn = dialog_ && dialog_->m_hWnd ? dialog_->m_hWnd : m_hWnd;
  SetWindowText(FitTextWithDots(measureIn, fullText_, window.right - window.left));
}
