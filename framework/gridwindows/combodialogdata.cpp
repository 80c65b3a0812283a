#include "framework/gridwindows/combodialogdata.h"

#include "framework/gridwindows/combodialog.h"

IMPLEMENT_DYNAMIC(CPComboDialogData, CObject)

namespace {
// The drop-down a data object makes: template 902 without the anchor table.
class CDataComboDialog : public CPComboDialog {
 public:
  explicit CDataComboDialog(CObject* data) : CPComboDialog(kComboDialogTemplate, nullptr, data) {}
};
}  // namespace

CPComboDialogData::~CPComboDialogData() {
  if (combo_.m_hWnd) combo_.DestroyWindow();
}

void CPComboDialogData::Create(CWnd* owner, int id) { combo_.Create(owner, id, this); }

CPComboDialog* CPComboDialogData::CreateDropDown() { return new CDataComboDialog(this); }

bool CPComboDialogData::CreateDropDownWindow(CPBaseComboDialog* dropDown, CWnd* owner) {
  return dropDown && owner && dropDown->Create(kComboDialogTemplate, owner) != FALSE;
}

bool CPComboDialogData::FillList(int, CPComboDialogList*, const char*, bool) { return false; }
