#include "windows/dialogs/fjolmarbasedialog.h"

#include "closing/document/file/bokfdata.h"

IMPLEMENT_DYNAMIC(CFjolmarBaseDialog, CPDialog2)

CFjolmarBaseDialog::CFjolmarBaseDialog(UINT templateId, CWnd* parent) : CPDialog2(templateId, parent) {}

CFjolmarBaseDialog::~CFjolmarBaseDialog() = default;

BOOL CFjolmarBaseDialog::IsLocked() const {
  const CBokfData* closing = GetBokfData();
  return closing && closing->IsLocked(m_nLockPart);
}

LRESULT CFjolmarBaseDialog::OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) {
  CBokfData* closing = GetBokfData();
  if (!closing) return CPDialog2::OnCtrlQueryChange(wParam, lParam);
  return closing->BeginEdit(m_nLockPart) ? 1 : 0;
}
