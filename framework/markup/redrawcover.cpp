#include "framework/markup/redrawcover.h"

#include "framework/controls/appsupport.h"
#include "platform/appfw/winapp.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"

IMPLEMENT_DYNAMIC(CNoRedraw, CWnd)

BEGIN_MESSAGE_MAP(CNoRedraw, CWnd)
  ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr int kExtraWidth = 1000;

int& DisableSetting() {
  static int setting = -1;  // not read yet
  return setting;
}

// "DisableNoRedraw" in the section named by the product name; 0 without an application.
bool CoveringDisabled() {
  int& setting = DisableSetting();
  if (setting == -1) {
    setting = 0;
    CAppSupport* support = GetAppSupport();
    CWinApp* app = AfxGetApp();
    CString section;
    if (support && app && section.LoadString(support->GetProductNameId()))
      setting = int(app->GetProfileInt(section, "DisableNoRedraw", 0));
  }
  return setting != 0;
}

}  // namespace

CNoRedraw::~CNoRedraw() {
  if (m_hWnd) DestroyWindow();
}

void CNoRedraw::ForgetSetting() { DisableSetting() = -1; }

void CNoRedraw::Cover(const RECT* rect, CWnd* window) {
  if (CoveringDisabled() || (!rect && (!window || !window->m_hWnd)) || m_hWnd) return;
  covered_ = window;
  RECT area{};
  if (rect) area = *rect;
  else window->GetWindowRect(&area);
  if (!CreateEx(WS_EX_TOOLWINDOW, "STATIC", "#noredraw#", WS_POPUP | WS_DISABLED, area.left, area.top,
                area.right - area.left + kExtraWidth, area.bottom - area.top, nullptr, nullptr))
    return;
  SetWindowPos(nullptr, 0, 0, 0, 0,
               SWP_NOCOPYBITS | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE);
}

void CNoRedraw::OnPaint() { ValidateRect(nullptr); }

void CNoRedraw::PostNcDestroy() {
  CWnd::PostNcDestroy();
  if (covered_ && covered_->m_hWnd) covered_->UpdateWindow();
  covered_ = nullptr;
}
