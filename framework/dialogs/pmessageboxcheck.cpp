#include "framework/dialogs/pmessageboxcheck.h"

#include <algorithm>

#include "framework/messages/messageboxservice.h"
#include "framework/text/textres.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"

namespace {

constexpr int kBottomMargin = 10;
constexpr int kSideMargin = 10;
// The check square and the gap before the caption.
constexpr int kCheckSquareWidth = 20;

void MoveChild(HWND dialog, int id, const CRect& rect) {
  if (const HWND control = ::GetDlgItem(dialog, id)) {
    ::MoveWindow(control, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  }
}

UINT IconFlagsOfLabels(const CString& labels) {
  return SplitButtonLabels(labels).size() == 1 ? MB_ICONEXCLAMATION : MB_ICONQUESTION;
}

}  // namespace

IMPLEMENT_DYNAMIC(CPCheckMessageBox, CPMessageBox)

BEGIN_MESSAGE_MAP(CPCheckMessageBox, CPMessageBox)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CPCheckMessageBox::CPCheckMessageBox(UINT templateId, CWnd* parent) : CPMessageBox(templateId, parent) {}

CPCheckMessageBox::~CPCheckMessageBox() = default;

BOOL CPCheckMessageBox::OnInitDialog() {
  const BOOL result = CPMessageBox::OnInitDialog();
  m_check.Attach(this, kMessageBoxCheckId);
  return result;
}

void CPCheckMessageBox::OnLayoutDone(const CRect&, int widthChange, int heightChange) {
  CRect check = ControlRect(kMessageBoxCheckId);
  check.OffsetRect(0, heightChange);
  if (m_nIDTemplate == kCheckMessageBoxOwnTextTemplateId) {
    if (!m_strCheckText.IsEmpty()) SetDlgItemText(kMessageBoxCheckId, m_strCheckText);
    check.OffsetRect(ControlRect(kMessageBoxTextId).left - check.left, 0);
  }
  // The check box as wide as its caption, and the box at least that wide: a short message would otherwise make
  // a box that cuts the caption off.
  check.right = check.left + CheckCaptionWidth();
  CRect client;
  GetClientRect(&client);
  const int widening = std::max(0, int(check.right) + kSideMargin - client.Width());
  if (widening > 0) ShiftButtons(widening / 2);
  MoveChild(m_hWnd, kMessageBoxCheckId, check);

  CRect line = ControlRect(kMessageBoxLineId);
  if (!line.IsRectEmpty()) {
    line.OffsetRect(0, heightChange);
    line.right += widthChange + widening;
    MoveChild(m_hWnd, kMessageBoxLineId, line);
  }

  // The client ends a margin below the lower of the first button and the check box.
  const int lowest = std::max(ControlRect(MessageBoxButtonId(1)).bottom, check.bottom);
  CRect window;
  GetWindowRect(&window);
  window.right += widening;
  window.bottom += lowest + kBottomMargin - client.Height();
  MoveWindow(window);
}

int CPCheckMessageBox::CheckCaptionWidth() const {
  const HWND checkBox = ::GetDlgItem(m_hWnd, kMessageBoxCheckId);
  if (!checkBox) return 0;
  char caption[512] = {};
  ::GetWindowText(checkBox, caption, sizeof caption);
  CString shown(caption);
  shown.Remove('&');
  const HDC dc = ::GetDC(checkBox);
  const HFONT font = reinterpret_cast<HFONT>(::SendMessage(checkBox, WM_GETFONT, 0, 0));
  const HFONT oldFont = font ? SelectObject(dc, font) : nullptr;
  SIZE extent{};
  GetTextExtentPoint32A(dc, shown, shown.GetLength(), &extent);
  if (oldFont) SelectObject(dc, oldFont);
  ::ReleaseDC(checkBox, dc);
  return int(extent.cx) + kCheckSquareWidth;
}

void CPCheckMessageBox::ShiftButtons(int distance) {
  for (int number = 1; number <= kMessageBoxHelpNumber; ++number) {
    const int id = MessageBoxButtonId(number);
    CRect rect = ControlRect(id);
    if (rect.IsRectEmpty()) continue;
    rect.OffsetRect(distance, 0);
    MoveChild(m_hWnd, id, rect);
  }
}

void CPCheckMessageBox::OnDestroy() {
  m_check.UpdateFromWindow();  // the state outlives the window
  CPMessageBox::OnDestroy();
}

int RunCheckMessageBox(BYTE* dontShow, UINT templateId, const char* message, const char* checkText,
                       const char* labels, UINT flags, int defaultButton, int escapeAnswer, UINT helpId) {
  CPCheckMessageBox box(templateId);
  PrepareMessageBox(box, message, labels, flags, defaultButton, escapeAnswer, helpId);
  box.m_strCheckText = checkText;
  box.m_check.SetCheck(dontShow && *dontShow == 1 ? 1 : 0);
  const int answer = RunPMessageBox(box);
  if (dontShow) *dontShow = box.m_check.IsChecked() ? 1 : 0;
  return answer;
}

int PCheckMessageBox(BYTE* dontShow, const char* message, const char* labels, int defaultButton, int escapeAnswer,
                     UINT helpId) {
  return RunCheckMessageBox(dontShow, kCheckMessageBoxTemplateId, message, nullptr, labels,
                            IconFlagsOfLabels(labels), defaultButton, escapeAnswer, helpId);
}

int PCheckMessageBoxId(BYTE* dontShow, UINT messageId, UINT labelsId, int defaultButton, int escapeAnswer,
                       UINT helpId) {
  const CString message = LoadResString(messageId);
  const CString labels = labelsId ? LoadResString(labelsId) : CString();
  return PCheckMessageBox(dontShow, message, labels, defaultButton, escapeAnswer, helpId);
}

int PCheckMessageBoxEx(BYTE* dontShow, const char* message, const char* checkText, const char* labels,
                       int defaultButton, int escapeAnswer, UINT helpId) {
  return RunCheckMessageBox(dontShow, kCheckMessageBoxOwnTextTemplateId, message, checkText, labels,
                            IconFlagsOfLabels(labels), defaultButton, escapeAnswer, helpId);
}
