#include "framework/dialogs/errorwarning.h"

#include "framework/markup/markupdraw.h"
#include "framework/controls/pcombo.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/controls/pedit.h"
#include "framework/values/connector.h"
#include "platform/ui/tooltip.h"

namespace {

// The colour class a marked control answers to its dialog's colour query, and the normal one.
constexpr int kErrorColourClass = 4;
constexpr int kNormalColourClass = 0;
// Marked texts may be long: the tool tip wraps them at this width.
constexpr int kMarkedToolTipWidth = 800;

// The framework edit or combo box with the id in the dialog, or the one a bound value is shown in; null for
// anything else.
CWnd* MarkableOf(CWnd* object) {
  return dynamic_cast<CPEdit*>(object) || dynamic_cast<CPCombo*>(object) ? object : nullptr;
}

CWnd* MarkableOf(CPDialog2* dialog, int controlId) {
  if (!dialog || !dialog->m_hWnd) return nullptr;
  return MarkableOf(CWnd::FromHandlePermanent(::GetDlgItem(dialog->m_hWnd, controlId)));
}

CWnd* MarkableOfField(CPCtrlConnector* field) {
  return field ? MarkableOf(dynamic_cast<CWnd*>(field->GetControl())) : nullptr;
}

void SetColourClassOf(CWnd* control, int colourClass) {
  if (auto* edit = dynamic_cast<CPEdit*>(control)) edit->SetColourClass(colourClass);
  if (auto* combo = dynamic_cast<CPCombo*>(control)) combo->SetColourClass(colourClass);
}

// The control as a tool of the tip: its own window, notifications to its dialog.
TOOLINFOA ToolOf(CWnd* control, char* text) {
  TOOLINFOA tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = ::GetParent(control->m_hWnd);
  tool.uId = uintptr_t(control->m_hWnd);
  tool.lpszText = text;
  return tool;
}

}  // namespace

void CErrorWarningHandler::AttachDialog(CPDialog2* dialog) {
  dialog_ = dialog;
  toolTip_ = dialog ? dialog->GetToolTip() : nullptr;
}

CWnd* CErrorWarningHandler::ToolTipOf(int page) { return page == -1 ? GetToolTip() : GetPageToolTip(page); }

void CErrorWarningHandler::MarkWindow(CWnd* control, const char* text, int page) {
  if (!control) return;
  SetColourClassOf(control, kErrorColourClass);
  if (control->m_hWnd) control->Invalidate();
  SetToolTipText(ToolTipOf(page), control, text);
}

void CErrorWarningHandler::UnmarkWindow(CWnd* control, int page) {
  if (!control || !control->m_hWnd) return;
  SetColourClassOf(control, kNormalColourClass);
  control->Invalidate();
  RemoveToolTipText(ToolTipOf(page), control);
}

void CErrorWarningHandler::MarkField(CPCtrlConnector* field, const char* text, int page) {
  MarkWindow(MarkableOfField(field), text, page);
}

void CErrorWarningHandler::UnmarkField(CPCtrlConnector* field) { UnmarkWindow(MarkableOfField(field), -1); }

void CErrorWarningHandler::MarkControl(int page, int controlId, const char* text) {
  MarkWindow(MarkableOf(page == -1 ? GetDialog() : GetPageDialog(page), controlId), text, page);
}

void CErrorWarningHandler::UnmarkControl(int page, int controlId) {
  UnmarkWindow(MarkableOf(page == -1 ? GetDialog() : GetPageDialog(page), controlId), page);
}

void CErrorWarningHandler::UnmarkPageControl(const CTreeNodePath& path, int page, int controlId) {
  if (!path.IsEmpty() || page == -1 || controlId == -1) return;
  UnmarkWindow(MarkableOf(GetPageDialog(page), controlId), page);
}

void CErrorWarningHandler::SetToolTipText(CWnd* toolTip, CWnd* control, const char* text) {
  if (!toolTip || !toolTip->m_hWnd || !control->m_hWnd) return;
  CString shown = StripMarkup(text);
  TOOLINFOA tool = ToolOf(control, shown.GetBuffer());
  toolTip->SendMessage(TTM_DELTOOLA, 0, LPARAM(&tool));
  toolTip->SendMessage(TTM_ADDTOOLA, 0, LPARAM(&tool));
  // The first mark keeps the tip's own width; later marks would only keep the wide one.
  const int previousWidth = int(toolTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, kMarkedToolTipWidth));
  if (!toolTipWidthSaved_) savedToolTipWidth_ = previousWidth;
  toolTipWidthSaved_ = true;
  toolTip->SendMessage(TTM_ACTIVATE, TRUE, 0);
}

void CErrorWarningHandler::RemoveToolTipText(CWnd* toolTip, CWnd* control) {
  if (!toolTip || !toolTip->m_hWnd) return;
  if (toolTipWidthSaved_) toolTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, savedToolTipWidth_);
  toolTipWidthSaved_ = false;
  TOOLINFOA tool = ToolOf(control, nullptr);
  toolTip->SendMessage(TTM_DELTOOLA, 0, LPARAM(&tool));
}
