#include "windows/startguide/guidepage.h"

#include <vector>

#include "framework/controls/pradio.h"

IMPLEMENT_DYNAMIC(CStartGuidePage, CBaseDialog)

BEGIN_MESSAGE_MAP(CStartGuidePage, CBaseDialog)
  ON_COMMAND(IDC_GUIDE_NEXT, OnNext)
  ON_COMMAND(IDC_GUIDE_PREVIOUS, OnPrevious)
END_MESSAGE_MAP()

CStartGuidePage::CStartGuidePage(UINT templateId, CWnd* parent)
    : CBaseDialog(templateId, parent), pageId_(int(templateId)) {}

CStartGuidePage::~CStartGuidePage() = default;

void CStartGuidePage::OnCancel() { EndPage(IDCANCEL); }

void CStartGuidePage::OnPrevious() { EndPage(IDC_GUIDE_PREVIOUS); }

void CStartGuidePage::EndPage(int result) {
  KeepValues();
  EndDialogChecked(result);
}

CString CStartGuidePage::ControlText(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return text;
}

void CStartGuidePage::AttachRadios(std::initializer_list<int> ids, int chosen) {
  radios_ = std::make_unique<CPRadio>();
  std::vector<int> group(ids);
  group.resize(5, -1);
  radios_->AttachGroup(this, group[0], group[1], group[2], group[3], group[4]);
  radios_->SelectValue(chosen);
}

int CStartGuidePage::ChosenRadio(int fallback) const {
  const int chosen = radios_ && m_hWnd ? radios_->GetValue() : -1;
  return chosen > 0 ? chosen : fallback;
}

void CStartGuidePage::ChooseRadio(int id) {
  if (radios_) radios_->SelectValue(id);
}

void CStartGuidePage::FocusWhenShown(int id) {
  GotoControl(id);
  if (HWND control = ::GetDlgItem(m_hWnd, id)) PostMessage(WM_NEXTDLGCTL, WPARAM(control), TRUE);
}

bool CStartGuidePage::IsRadio(int id) const { return radios_ && radios_->FindButton(id) != nullptr; }
