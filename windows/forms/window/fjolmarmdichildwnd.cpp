#include "windows/forms/window/fjolmarmdichildwnd.h"

#include "closing/forms/engine/formdocumentlink.h"
#include "framework/controls/colorscheme.h"
#include "platform/appfw/document.h"
#include "windows/dialogs/fjolmarcolor.h"
#include "windows/forms/appendices/bilageviewhelper.h"
#include "windows/forms/window/bilageview.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/pages/bilagelistview.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pagecontrolrow.h"

IMPLEMENT_DYNCREATE(CFjolmarMDIChildWnd, CBlkMDIChildWnd)

BEGIN_MESSAGE_MAP(CFjolmarMDIChildWnd, CBlkMDIChildWnd)
  ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateFrame)
  ON_MESSAGE(PWM_IS_DROPDOWN_COMBO, OnIsDropDownCombo)
END_MESSAGE_MAP()

CFjolmarMDIChildWnd::CFjolmarMDIChildWnd() = default;
CFjolmarMDIChildWnd::~CFjolmarMDIChildWnd() = default;

COLORREF CFjolmarMDIChildWnd::GetBandColor() { return SchemeColor(kColorNavigationBack); }

void CFjolmarMDIChildWnd::CreateBandControls(int, int, int, int, CWnd* parent) {
  if (!buttonBar_) buttonBar_ = std::make_unique<CBilageViewHelper>();
  buttonBar_->Create(parent, true);
}

void CFjolmarMDIChildWnd::LayoutBandControls(int left, int top, int right, int bottom, CWnd* parent) {
  if (buttonBar_) buttonBar_->Layout(RECT{left, top, right, bottom}, parent);
}

LRESULT CFjolmarMDIChildWnd::OnMDIActivateFrame(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) == m_hWnd) {
    NavigateToPage(kPageAppendixList, false);  // only the highlight moves
    if (CBilageListDialogView* list = GetBilageListDialogView()) list->ClearSyncDone();
  }
  return OnMDIActivateMessage(wParam, lParam);
}

LRESULT CFjolmarMDIChildWnd::OnIsDropDownCombo(WPARAM wParam, LPARAM) {
  return LOWORD(wParam) == kPageComboId ? 1 : 0;
}

namespace {

// The template of form windows; form blocks open their windows through it for as long as it lives.
class CFormWindowTemplate : public CMultiDocTemplate {
 public:
  CFormWindowTemplate()
      : CMultiDocTemplate(kFormWindowTemplateId, RUNTIME_CLASS(CBlkDocument), RUNTIME_CLASS(CFjolmarMDIChildWnd),
                          RUNTIME_CLASS(CBilageView)) {}
  ~CFormWindowTemplate() override { SetFormDocumentOpener(nullptr); }
};

}  // namespace

CMultiDocTemplate* MakeFormWindowTemplate() {
  auto* made = new CFormWindowTemplate;
  SetFormDocumentOpener([made](bool visible) -> IFormDocument* {
    return dynamic_cast<CBlkDocument*>(made->OpenDocumentFile(nullptr, visible ? TRUE : FALSE));
  });
  return made;
}
