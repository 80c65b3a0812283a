#include "windows/forms/window/fjolmarmdichildwnd.h"

#include "closing/forms/engine/formdocumentlink.h"
#include "framework/controls/colorscheme.h"
#include "framework/shell/appview.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/windowdcs.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/appfw/document.h"
#include "windows/dialogs/fjolmarcolor.h"
#include "windows/forms/appendices/bilagepicker.h"
#include "windows/forms/appendices/bilageviewhelper.h"
#include "framework/controls/ctrlmessages.h"
#include "windows/pages/accountchoice.h"
#include "windows/forms/window/bilageview.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/pages/bilagelistview.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pagecontrolrow.h"

IMPLEMENT_DYNCREATE(CFjolmarMDIChildWnd, CBlkMDIChildWnd)

BEGIN_MESSAGE_MAP(CFjolmarMDIChildWnd, CBlkMDIChildWnd)
  ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateFrame)
  ON_MESSAGE(PWM_IS_DROPDOWN_COMBO, OnIsDropDownCombo)
  ON_MESSAGE(WM_ERASEBKGND, OnEraseTabStrip)
  ON_MESSAGE(WM_PAINT, OnPaintTab)
  ON_MESSAGE(PWM_COMMITTED, OnChoiceCommitted)
  ON_MESSAGE(PWM_FRAME_APPENDIX_CHOSEN, OnAppendixChosen)
  ON_MESSAGE(WM_NEXTDLGCTL, OnNextControl)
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

LRESULT CFjolmarMDIChildWnd::OnChoiceCommitted(WPARAM wParam, LPARAM) {
  // One choice commits more than once (the list closing, the field losing the focus): the first one acts.
  if (LOWORD(DWORD(wParam)) != kBilagePickerCommand || choicePending_) return 1;
  choicePending_ = true;
  PostMessage(PWM_FRAME_APPENDIX_CHOSEN, EntryConfirmed() ? 1 : 0, 0);
  return 1;
}

LRESULT CFjolmarMDIChildWnd::OnAppendixChosen(WPARAM wParam, LPARAM) {
  choicePending_ = false;
  if (buttonBar_ && buttonBar_->GetPicker()) TakeAppendixChoice(*buttonBar_->GetPicker(), wParam == 1);
  return 1;
}

LRESULT CFjolmarMDIChildWnd::OnNextControl(WPARAM, LPARAM) {
  if (CView* view = GetActiveView()) view->SetFocus();
  return 1;
}

namespace {

constexpr char kTabTitle[] = " Bilagor";

// The strip along the top of the client area that the tab stands on.
RECT TabStrip(const RECT& client) {
  RECT strip{client.left, client.top, client.right, kFormBandHeight};
  OffsetRect(&strip, 2, 2);
  return strip;
}

void Line(HDC dc, int x1, int y1, int x2, int y2, int colourIndex) {
  const HPEN pen = ::CreatePen(PS_SOLID, 1, GetSysColor(colourIndex));
  const HPEN old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

}  // namespace

LRESULT CFjolmarMDIChildWnd::OnEraseTabStrip(WPARAM wParam, LPARAM) {
  const HDC dc = reinterpret_cast<HDC>(wParam);
  RECT client{};
  GetClientRect(&client);
  const RECT strip = TabStrip(client);
  if (IsFlatBackgroundDrawing()) {
    DrawGradientBand(dc, strip);
  } else {
    const HBRUSH brush = ::CreateSolidBrush(GetBandColor());
    ::FillRect(dc, &strip, brush);
    ::DeleteObject(brush);
  }
  return 1;
}

LRESULT CFjolmarMDIChildWnd::OnPaintTab(WPARAM, LPARAM) {
  CPaintDC paint(this);
  const HDC dc = paint.m_hDC;
  RECT client{};
  GetClientRect(&client);
  RECT tab = TabStrip(RECT{client.left, client.top, client.right - 4, client.bottom});
  // "Sök:" stands in the gap between the buttons and the appendix choice, as far from the button before it as it
  // keeps from the choice.
  RECT label = tab;
  if (buttonBar_) label.left = buttonBar_->RightOfControlsBefore(kBilagePickerCommand) + 5;
  DrawTitleBand(dc, tab, kTabTitle, label, DT_RIGHT, this, kBilagePickerCommand);
  RECT frame{client.left, client.top, client.right, kFormBandHeight};
  const int right = frame.right - 1, bottom = frame.bottom;
  Line(dc, frame.left, bottom, frame.left, frame.top, COLOR_BTNSHADOW);
  Line(dc, frame.left, frame.top, right, frame.top, COLOR_BTNSHADOW);
  Line(dc, frame.left + 1, bottom - 1, frame.left + 1, frame.top + 1, COLOR_3DDKSHADOW);
  Line(dc, frame.left + 1, frame.top + 1, right - 1, frame.top + 1, COLOR_3DDKSHADOW);
  Line(dc, right - 1, frame.top + 1, right - 1, bottom, COLOR_3DLIGHT);
  Line(dc, right, frame.top, right, bottom + 1, COLOR_3DHIGHLIGHT);
  Line(dc, client.left, bottom + 1, client.right, bottom + 1, COLOR_3DHIGHLIGHT);
  return 0;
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
