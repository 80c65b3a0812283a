#include "windows/forms/window/blkmdichildwnd.h"

#include <algorithm>

#include "closing/forms/engine/blkdata.h"
#include "framework/values/flagsetter.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/appfw/view.h"
#include "platform/appfw/windowdcs.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "windows/dialogs/fjolmarcolor.h"
#include "windows/forms/window/blkdocument.h"

IMPLEMENT_DYNCREATE(CBlkMDIChildWnd, CSplitterMDI)

BEGIN_MESSAGE_MAP(CBlkMDIChildWnd, CSplitterMDI)
  ON_WM_CREATE()
  ON_MESSAGE(WM_SIZE, OnSizeMessage)
  ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
  ON_MESSAGE(WM_PAINT, OnPaintMessage)
  ON_MESSAGE(WM_CTLCOLORBTN, OnCtlColorButton)
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelpMessage)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kFlatButtonStyle = 0x8000;
constexpr int kTitleGap = 8;  // pixels between the band's last button and the title

bool IsTextButton(HWND window) {
  char name[32] = {};
  ::GetClassName(window, name, int(sizeof name));
  return CString(name) == "PTextButton";
}

}  // namespace

CBlkMDIChildWnd::CBlkMDIChildWnd() = default;
CBlkMDIChildWnd::~CBlkMDIChildWnd() = default;

int CBlkMDIChildWnd::OnCreate(CREATESTRUCT* cs) {
  if (CSplitterMDI::OnCreate(cs) == -1) return -1;
  CreateBandControls(0, 0, 150, 200, this);
  return 0;
}

CBrush& CBlkMDIChildWnd::BandBrush() {
  if (!bandBrush_) {
    bandBrush_ = std::make_unique<CBrush>();
    bandBrush_->CreateSolidBrush(GetBandColor());
  }
  return *bandBrush_;
}

void CBlkMDIChildWnd::RecalcLayout(BOOL notify) {
  if (inLayout_ || !m_hWnd) return;
  const CFlagSetter guard(&inLayout_);
  CSplitterMDI::RecalcLayout(notify);
  const HWND pane = GetLayoutClient();
  if (!pane) return;
  RECT client{};
  GetClientRect(&client);
  ::MoveWindow(pane, 0, kFormBandHeight, client.right, std::max(0, int(client.bottom - kFormBandHeight)), TRUE);
}

LRESULT CBlkMDIChildWnd::OnSizeMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  RecalcLayout();
  RECT client{};
  GetClientRect(&client);
  if (client.bottom > client.top)
    LayoutBandControls(client.left, client.top, std::clamp(int(client.right), 300, 700), client.bottom, this);
  return result;
}

LRESULT CBlkMDIChildWnd::OnEraseBackground(WPARAM wParam, LPARAM) {
  const HDC dc = reinterpret_cast<HDC>(wParam);
  RECT client{};
  GetClientRect(&client);
  const RECT band{0, 0, client.right, kFormBandHeight};
  ::FillRect(dc, &band, HBRUSH(BandBrush().GetSafeHandle()));
  const int right = client.right - 1, bottom = kFormBandHeight - 1;
  auto line = [dc](int x1, int y1, int x2, int y2, int colorIndex) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, GetSysColor(colorIndex));
    auto old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
  };
  line(0, 0, right, 0, COLOR_3DSHADOW);
  line(0, 0, 0, bottom, COLOR_3DSHADOW);
  line(1, 1, right - 1, 1, COLOR_3DDKSHADOW);
  line(1, 1, 1, bottom, COLOR_3DDKSHADOW);
  line(right - 1, 1, right - 1, bottom, COLOR_3DLIGHT);
  line(right, 0, right, bottom + 1, COLOR_3DHIGHLIGHT);
  line(0, kFormBandHeight, client.right, kFormBandHeight, COLOR_3DHIGHLIGHT);
  return 1;
}

LRESULT CBlkMDIChildWnd::OnPaintMessage(WPARAM, LPARAM) {
  CPaintDC dc(this);
  auto* doc = dynamic_cast<CBlkDocument*>(GetActiveDocument());
  CBlkData* form = doc ? doc->GetForm() : nullptr;
  if (!form) return 0;
  CString title;
  form->GetTitle(title);
  ::SetBkMode(dc.m_hDC, TRANSPARENT);
  ::SetTextColor(dc.m_hDC, GetFjolmarColorScheme().Get(CColorScheme::kCount - 1));
  // The title stands after the band's buttons; where they fill the band, the window's caption names the form.
  RECT client{};
  GetClientRect(&client);
  RECT box{BandControlsRight() + kTitleGap, 6, client.right - kTitleGap, kFormBandHeight};
  if (box.right > box.left)
    ::DrawTextA(dc.m_hDC, title, title.GetLength(), &box,
                DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP | DT_END_ELLIPSIS);
  return 0;
}

int CBlkMDIChildWnd::BandControlsRight() const {
  int right = 0;
  const HWND pane = GetLayoutClient();
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child == pane || !::IsWindowVisible(child)) continue;
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    if (rect.top < kFormBandHeight) right = std::max(right, int(rect.right));
  }
  return right;
}

LRESULT CBlkMDIChildWnd::OnCtlColorButton(WPARAM, LPARAM lParam) {
  const auto button = reinterpret_cast<HWND>(lParam);
  if (IsTextButton(button) || (DWORD(::GetWindowLong(button, GWL_STYLE)) & kFlatButtonStyle))
    return LRESULT(BandBrush().GetSafeHandle());
  return Default();
}

LRESULT CBlkMDIChildWnd::OnSysColorChange(WPARAM, LPARAM) {
  const LRESULT result = Default();
  bandBrush_.reset();
  return result;
}

LRESULT CBlkMDIChildWnd::OnCommandHelpMessage(WPARAM wParam, LPARAM lParam) {
  CView* view = GetActiveView();
  return view ? view->SendMessage(WM_COMMANDHELP, wParam, lParam) : 0;
}
