#include "framework/shell/basedialog.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "framework/controls/sizegrip.h"
#include "framework/shell/appdrawresources.h"
#include "framework/shell/currentdialog.h"
#include "framework/text/textres.h"
#include "framework/values/tokens.h"
#include "platform/base/hook.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace {

using ShortcutHandler = CHook<ShortcutListHandler, struct ShortcutHandlerTag>;

// The upper-cased character after the first "&"; 0 when the "&" ends the text, unchanged without one.
char MnemonicOf(const CString& caption, char unchanged) {
  const int at = caption.Find('&');
  if (at < 0) return unchanged;
  if (at + 1 >= caption.GetLength()) return 0;
  return char(std::toupper(static_cast<unsigned char>(caption[at + 1])));
}

}  // namespace

ShortcutListHandler SetShortcutListHandler(ShortcutListHandler handler) {
  return ShortcutHandler::Set(handler);
}

IMPLEMENT_DYNAMIC(CBaseDialog, CPDialog2)

BEGIN_MESSAGE_MAP(CBaseDialog, CPDialog2)
  ON_MESSAGE(WM_NCCREATE, OnNcCreate)
  ON_WM_CLOSE()
  ON_WM_GETDLGCODE()
  ON_WM_PAINT()
  ON_WM_KEYDOWN()
  ON_WM_SETFOCUS()
  ON_MESSAGE(PWM_TAB_SELECTING, OnTabSelecting)
  ON_MESSAGE(PWM_TAB_SELECTED, OnTabSelected)
  ON_MESSAGE(PWM_TAB_KEY, OnTabKey)
  ON_MESSAGE(PWM_PAGE_MODIFIED_A, On90C)
  ON_MESSAGE(PWM_PAGE_MODIFIED_B, On911)
  ON_COMMAND(ID_SHOW_SHORTCUT_KEYS, OnShowShortcutKeys)
END_MESSAGE_MAP()

CBaseDialog::CBaseDialog(UINT templateId, CWnd* parent, int initialPage)
    : CPDialog2(templateId, parent), m_nCurrentPage(initialPage) {}

CBaseDialog::~CBaseDialog() {
  if (m_hWnd) DestroyWindow();
  if (m_hGdiObject) DeleteObject(m_hGdiObject);
}

BOOL CBaseDialog::CreateModeless(CWnd* parent) {
  return Create(UINT(GetTemplateId()), parent ? parent : m_pParentWnd);
}

BOOL CBaseDialog::EndDialogChecked(int result) {
  if (IsTabPage()) return TRUE;
  EndDialog(result);
  return TRUE;
}

BOOL CBaseDialog::SetPageAreaControl(int id) {
  SetModeFlags(GetModeFlags() | kModeHostsSubPages);
  m_nPageAreaId = id;
  return m_hWnd && ::GetDlgItem(m_hWnd, id) ? TRUE : FALSE;
}

void CBaseDialog::AddPage(CBaseDialog* page, BOOL equalWidths) {
  m_pages.push_back(page);
  page->m_pHost = this;
  SetModeFlags(GetModeFlags() | kModeHostsSubPages);
  page->SetModeFlags(page->GetModeFlags() | kModeHostedInContainer | kModeSubPageInTab);
  if (!equalWidths) m_tabs.m_bEqualWidths = FALSE;
  m_tabs.AddItem(page->m_strTabText.c_str(), page->m_strTabBitmap.c_str(), page->m_bTabBitmapLeft);
}

void CBaseDialog::SetTabTitle(UINT stringId, const char* bitmap, BOOL bitmapLeft, int part) {
  SetTabTitle(LoadResString(stringId).c_str(), bitmap, bitmapLeft, part);
}

void CBaseDialog::SetTabTitle(const char* text, const char* bitmap, BOOL bitmapLeft, int part) {
  if (bitmap) m_strTabBitmap = bitmap;
  m_bTabBitmapLeft = bitmapLeft;
  m_strTabText = part == -1 ? CString(text ? text : "") : GetToken(text ? text : "", part, ';');
  m_chMnemonic = MnemonicOf(m_strTabText, m_chMnemonic);
}

BOOL CBaseDialog::SelectPage(int index, BOOL setFocus) {
  m_tabs.SelectItem(index, setFocus);
  return m_tabs.GetCurSel() == index;
}

CBaseDialog* CBaseDialog::GetCurrentPage() {
  return m_nCurrentPage >= 0 && m_nCurrentPage < GetPageCount() ? GetPage(m_nCurrentPage) : nullptr;
}

CBaseDialog* CBaseDialog::GetPage(int index) { return m_pages[size_t(index)]; }

BOOL CBaseDialog::CreateAsPage() {
  if (!IsTabPage() || m_hWnd || !m_pHost) return FALSE;
  return Create(UINT(GetTemplateId()), m_pHost);
}

BOOL CBaseDialog::CreatePageWindow() { return m_hWnd || CreateAsPage() ? TRUE : FALSE; }

BOOL CBaseDialog::DeactivatePage() { return UpdateData(TRUE); }

BOOL CBaseDialog::ShowPageTabs(BOOL show) { return m_tabs.SetShown(show); }

int CBaseDialog::GetTabBandHeight() {
  const HDC screen = GetDC(nullptr);
  SIZE m{};
  GetTextExtentPoint32A(screen, "M", 1, &m);
  ReleaseDC(nullptr, screen);
  return int(m.cy) + 2 * kTabMarginY;
}

CRect CBaseDialog::GetPageArea() const {
  CRect area;
  GetControlRect(m_nPageAreaId, &area);
  return area;
}

// --- Window creation ---

LRESULT CBaseDialog::OnNcCreate(WPARAM, LPARAM) {
  if (IsTabPage()) {
    ModifyStyle(WS_CAPTION, WS_GROUP | WS_TABSTOP);
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  }
  return Default();
}

int CBaseDialog::OnCreate(CREATESTRUCT* cs) {
  const int result = CPDialog2::OnCreate(cs);
  if (result != -1 && IsTabPage()) {
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - (GetSystemMetrics(SM_CYCAPTION) - 1),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return result;
}

BOOL CBaseDialog::OnInitDialog() {
  for (CBaseDialog* page : m_pages) page->CreateAsPage();
  if (!m_pages.empty()) FitToPages();
  CPDialog2::OnInitDialog();
  m_hPrevCurrentDialog = ExchangeCurrentDialog(m_hWnd);
  if (!m_pages.empty()) {
    m_nCurrentPage = 0;
    CreateTabStrip();
    ShowPage(0, TRUE);
  }
  return TRUE;
}

void CBaseDialog::CreateTabStrip() {
  CRect area = GetPageArea();
  area.left -= 1;
  area.right += 2;
  area.bottom = area.top + GetTabBandHeight();
  m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | kTabStyleMultiRow, area, this, kPageTabStripId);
  if (CWnd* placeholder = GetDlgItem(m_nPageAreaId))
    m_tabs.SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  m_tabs.ShowWindow(m_tabs.IsShown() ? SW_SHOW : SW_HIDE);
  m_tabs.EnableWindow(m_tabs.IsShown());
  m_tabs.UpdateWindow();
}

BOOL CBaseDialog::ShowPage(int index, BOOL setFocus) {
  const int band = GetTabBandHeight();
  const int cut = m_tabs.IsShown() ? band : 1;
  const int offset = m_tabs.IsShown() ? band + 1 : 2;
  CBaseDialog* page = index >= 0 ? GetPage(index) : nullptr;
  if (page && !page->CreatePageWindow()) return FALSE;
  m_nCurrentPage = index;
  const CRect area = GetPageArea();
  if (!page) return TRUE;
  if (!area.IsRectEmpty())
    page->SetWindowPos(nullptr, area.left, area.top + offset, area.Width(), area.Height() - cut,
                       SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_tabs.m_hWnd) page->SetWindowPos(&m_tabs, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  page->ShowWindow(SW_SHOW);
  page->EnableWindow(TRUE);
  if (setFocus) {
    page->SetFocus();
    const HWND last = page->GetFocusedCtrlId() != -1 ? ::GetDlgItem(page->m_hWnd, page->GetFocusedCtrlId()) : nullptr;
    if (last && ::IsWindowEnabled(last))
      ::SetFocus(last);
    else
      page->FocusFirstTabStop();
  }
  if (CWnd* placeholder = GetDlgItem(m_nPageAreaId))
    ::SetWindowPos(placeholder->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_NOREDRAW);
  page->UpdateWindow();
  return TRUE;
}

void CBaseDialog::FitToPages() {
  if (!IsPageDialog()) return;
  const int band = GetTabBandHeight();
  const bool withBand = m_tabs.m_hWnd || (!m_pages.empty() && m_tabs.IsShown());
  CRect area = GetPageArea();
  int dx = 0, dy = 0;
  for (CBaseDialog* page : m_pages) {
    if (!page->m_hWnd) continue;
    const CRect needed = page->GetInitialClientRect();
    dx = std::max(dx, needed.Width() - area.Width());
    dy = std::max(dy, needed.Height() + (withBand ? band : 0) - area.Height());
  }
  if (dx <= 0 && dy <= 0) return;
  const int grow = dx > 0 ? dx + 5 : 0, rise = dy > 0 ? dy + 5 : 0;
  area.right += grow;
  area.bottom += rise;
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width() + grow, window.Height() + rise, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (CWnd* placeholder = GetDlgItem(m_nPageAreaId)) placeholder->MoveWindow(area, FALSE);
}

// --- Selection protocol of the strip ---

LRESULT CBaseDialog::OnTabSelecting(WPARAM, LPARAM) {
  if (CBaseDialog* page = GetCurrentPage(); page && page->m_hWnd) page->ShowWindow(SW_HIDE);
  return 0;
}

LRESULT CBaseDialog::OnTabSelected(WPARAM, LPARAM lParam) {
  ShowPage(m_tabs.GetCurSel(), lParam != 0);
  return 0;
}

LRESULT CBaseDialog::OnTabKey(WPARAM, LPARAM) {
  if (CBaseDialog* page = GetCurrentPage(); page && page->m_hWnd)
    page->SendMessage(WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
  return 0;
}

// --- Layout and painting ---

void CBaseDialog::OnSize(UINT type, int cx, int cy) {
  CPDialog2::OnSize(type, cx, cy);
  if (IsTabHost()) UpdateControls();
}

void CBaseDialog::UpdateControls() {
  CPDialog2::UpdateControls();
  const CRect area = GetPageArea();
  if (m_nCurrentPage < 0 || area.IsRectEmpty()) return;
  const int band = GetTabBandHeight();
  if (m_tabs.m_hWnd)
    m_tabs.SetWindowPos(nullptr, area.left - 1, area.top, area.Width() + 3, band, SWP_NOZORDER | SWP_NOACTIVATE);
  for (CBaseDialog* page : m_pages) {
    if (!page->m_hWnd) continue;
    page->SetWindowPos(nullptr, area.left, area.top + band + 1, area.Width(), area.Height() - band,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_tabs.m_hWnd) page->SetWindowPos(&m_tabs, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    page->GetPlacement().PlaceWindow();
    page->UpdateWindow();
  }
}

void CBaseDialog::OnPaint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(m_hWnd, &paint);
  PaintByDefault(m_hWnd, paint);
  if (m_nCurrentPage != -1 && m_tabs.m_hWnd && m_tabs.IsShown()) DrawPageFrame(dc);
  DrawDialogSizeGrip(m_hWnd, dc, GetBackColor(), drawSizeGrip);
  EndPaint(m_hWnd, &paint);
}

// A raised 3D frame round the page: light above and left, shadow and dark below and right.
void CBaseDialog::DrawPageFrame(HDC dc) const {
  const CAppDrawResources& resources = GetAppDrawResources();
  CRect r = GetPageArea();
  r.InflateRect(1, 1);
  r.top += GetTabBandHeight();
  const HPEN previous = SelectObject(dc, HPEN(resources.highlightPen));
  MoveToEx(dc, r.right - 1, r.top, nullptr);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.left, r.bottom);
  SelectObject(dc, HPEN(resources.shadowPen));
  MoveToEx(dc, r.left + 1, r.bottom - 1, nullptr);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, HPEN(resources.darkPen));
  MoveToEx(dc, r.right, r.top, nullptr);
  LineTo(dc, r.right, r.bottom + 1);
  LineTo(dc, r.left - 1, r.bottom + 1);
  SelectObject(dc, previous);
}

// --- Ending, closing and notices ---

void CBaseDialog::OnOK() {
  if (IsTabPage()) return;
  CPDialog2::OnOK();
}

void CBaseDialog::OnCancel() {
  if (IsTabPage()) {
    if (m_pHost && m_pHost->m_hWnd) ::PostMessage(m_pHost->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    return;
  }
  CPDialog2::OnCancel();
}

void CBaseDialog::OnClose() {
  if (IsTabPage()) {
    if (m_pHost && m_pHost->m_hWnd) ::PostMessage(m_pHost->m_hWnd, WM_CLOSE, 0, 0);
    return;
  }
  Default();
}

LRESULT CBaseDialog::OnMessage90C(WPARAM wParam, LPARAM lParam) {
  if (IsTabPage() && m_pHost && m_pHost->m_hWnd) m_pHost->SendMessage(PWM_PAGE_MODIFIED_A, wParam, lParam);
  SetModified();
  return 0;
}

LRESULT CBaseDialog::OnMessage911(WPARAM wParam, LPARAM lParam) {
  if (IsTabPage() && m_pHost && m_pHost->m_hWnd) m_pHost->SendMessage(PWM_PAGE_MODIFIED_B, wParam, lParam);
  SetModified();
  return 0;
}

void CBaseDialog::AddContextMenuItems() {
  if (IsTabPage() && m_pHost) m_pHost->AddContextMenuItems();
}

void CBaseDialog::OnShowShortcutKeys() {
  if (ShortcutHandler::Get()) ShortcutHandler::Get()(GetTemplateId(), this);
}

void CBaseDialog::OnNcDestroy() {
  CPDialog2::OnNcDestroy();
  if (!IsPageDialog()) ExchangeCurrentDialog(m_hPrevCurrentDialog);
  m_hPrevCurrentDialog = nullptr;
}
