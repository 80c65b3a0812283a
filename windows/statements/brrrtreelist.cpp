/*
 * Shows a statement template as a tree in an owner-drawn list box, lets rows be dragged to a new
 * place and prints the template as a text table or as a picture of the list. The rows belong to
 * the closing; GetTemplateList fetches the list anew at each use. WindowProc turns mouse and timer
 * messages into OnDragStart, OnDragMove, OnScrollTimer and OnDragEnd, which share the source row,
 * the marked target, the last pointer position and the scrolling flag. After a successful drop the
 * owner window is told, so that it can follow up the change.
 */
#include "windows/statements/brrrtreelist.h"

#include <algorithm>
#include <cstdlib>

#include "closing/document/data/basebokfdata.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementheading.h"
#include "closing/statements/templateedits.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/lists/plist.h"
#include "framework/values/tokens.h"
#include "platform/appfw/dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/units.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace {

constexpr UINT_PTR kTreeScrollTimer = 0x7E1;
// One row is scrolled at each tick, so about ten rows a second.
constexpr UINT kTreeScrollMilliseconds = 100;
constexpr COLORREF kTreeDropTargetColour = RGB(128, 160, 192);

// Sums are bold one level deeper than headings because a sum lies one level below its heading: a
// heading on level 1 and its sum on level 2 both come out bold.
bool TreeIsBoldRow(const CBrRrMallNodeInfo& row) {
  if (row.kind == kTemplateRowSum) return row.level <= 2;
  return row.kind != kTemplateRowAccount && row.level < 2;
}

void TreeFill(HDC dc, const RECT& rect, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

// The bold font is made by this object on first use and therefore released here.
CBrRrTreeList::~CBrRrTreeList() {
  if (boldFont_) DeleteObject(HGDIOBJ(boldFont_));
}

// Falls back on the base class's own list when the closing offers no template list, so that the
// base class has a list to work with.
CTreeNodePtrList& CBrRrTreeList::GetNodeList() {
  if (CBrRrTreeNodePtrList* list = GetTemplateList()) return *list;
  return CPTreeList::GetNodeList();
}

CBrRrTreeNodePtrList* CBrRrTreeList::GetTemplateList() const {
  return balanceSheet_ ? GetBrTreeList() : GetRrTreeList();
}

CBrRrMallNodeInfo* CBrRrTreeList::GetSelectedRow() const {
  return dynamic_cast<CBrRrMallNodeInfo*>(GetSelectedNode());
}

// The source is kept as a row number, not a pointer, and is checked against the present count,
// since the list may have become shorter during the drag. Null means that no drag is under way.
CBrRrMallNodeInfo* CBrRrTreeList::GetDragSource() const {
  return dragSource_ >= 0 && dragSource_ < GetCount() ? dynamic_cast<CBrRrMallNodeInfo*>(GetNodeAtRow(dragSource_))
                                                      : nullptr;
}

void CBrRrTreeList::RecalcList() {
  if (CBrRrTreeNodePtrList* list = GetTemplateList())
    list->RecalcAll(balanceSheet_ ? 0 : CBrRrTreeNodePtrList::kRecalcIncome);
}

int CBrRrTreeList::AddContextMenuItems(WPARAM, LPARAM) {
  CRButtonMenu* menu = CRButtonMenu::Current();
  const CBrRrMallNodeInfo* row = GetSelectedRow();
  if (!menu || !row) return 0;
  CWnd* parent = GetParent();
  if (row->kind == kTemplateRowAccount) {
    menu->AddItem("Koppla konto ...", ID_TEMPLATE_EDIT, true, parent);
    menu->AddItem("Koppla rad ...", ID_TEMPLATE_CONNECT_ROW, true, parent);
  } else {
    menu->AddItem("Egenskaper rad ...", ID_TEMPLATE_EDIT, true, parent);
  }
  // The rounding rows are chosen on the row they belong to.
  menu->AddItem("Avrundningsdifferens föregående år", ID_TEMPLATE_LAST_YEAR_ROUNDING, true, parent);
  menu->AddItem("Ta bort avrundningsdifferenser", ID_TEMPLATE_REMOVE_ROUNDING, true, parent);
  return 1;
}

// Copies the list's own font with a bold weight and keeps it for later calls. Null when the window
// or its font cannot be read; the row is then drawn in the regular font.
HFONT CBrRrTreeList::BoldFont(HDC dc) {
  if (boldFont_) return boldFont_;
  LOGFONTA look{};
  const HFONT current = m_hWnd ? GetFont() : nullptr;
  if (!current || GetObjectA(HGDIOBJ(current), sizeof look, &look) == 0) return nullptr;
  look.lfWeight = FW_BOLD;
  boldFont_ = CreateFontIndirectA(&look);
  (void)dc;
  return boldFont_;
}

void CBrRrTreeList::DrawNodeColumns(HDC dc, const RECT& rect, UINT itemState, const char* text, CNodeInfo* node,
                                    int colourMode, bool printing) {
  auto* row = dynamic_cast<CBrRrMallNodeInfo*>(node);
  if (!row) return CPTreeList::DrawNodeColumns(dc, rect, itemState, text, node, colourMode, printing);
  const bool selected = (itemState & ODS_SELECTED) != 0 && !printing;
  // The drop target's colour wins over the selection's, and neither is painted on paper.
  if (row == dropTarget_ && !printing) TreeFill(dc, rect, kTreeDropTargetColour);
  else if (selected) TreeFill(dc, rect, CPList::GetSelectionColor(m_hWnd));
  const bool empty = row->kind == kTemplateRowLine || row->kind == kTemplateRowBlank ||
                     row->kind == kTemplateRowPageBreak;
  const HFONT bold = TreeIsBoldRow(*row) ? BoldFont(dc) : nullptr;
  const HFONT old = bold ? SelectObject(dc, bold) : nullptr;
  const int mode = selected && row != dropTarget_ ? 2 : 0;
  CPTreeList::DrawNodeColumns(dc, rect, itemState, empty ? "" : FormatTemplateRowLine(*row).c_str(), node, mode,
                              printing);
  // The old font goes back before returning; boldFont_ must not stay selected in a device context
  // when the destructor deletes it.
  if (old) SelectObject(dc, old);
  // The account under the selection follows into the account trace window.
  if (selected && !printing && row->kind == kTemplateRowAccount) {
    const int number = std::atoi(row->text.c_str());
    // The row's text begins with the account number, and atoi gives 0 when it does not. "1910
    // Kassa" gives 1910 and is shown; "191" is outside the four-digit range and is skipped.
    if (number >= 1000 && number <= 9999) GetAppendixServices().ShowAccountInTracker(number);
  }
}

void CBrRrTreeList::DrawNodeText(HDC dc, const char* text, const RECT& rect, UINT format, CNodeInfo* node,
                                 int controlId, int colourMode) {
  // Just the drop target is drawn here, in black on its own colour, so that the base class's text
  // colours do not hide the mark.
  if (!node || node != dropTarget_) return CPTreeList::DrawNodeText(dc, text, rect, format, node, controlId, colourMode);
  const CString flat = FlattenLineBreaks(text);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, kTreeDropTargetColour);
  RECT box = rect;
  DrawTextA(dc, flat, -1, &box, format | DT_NOPREFIX);
}

CBrRrMallNodeInfo* CBrRrTreeList::RowAtPoint(POINT point) const {
  const DWORD hit = DWORD(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
  // For a point outside the client area the list box still names the nearest row and sets the high
  // word; without this test such a point would count as a hit.
  if (HIWORD(hit) != 0) return nullptr;
  return dynamic_cast<CBrRrMallNodeInfo*>(GetNodeAtRow(int(LOWORD(hit))));
}

// Runs at every left press, so a plain click also goes through OnDragEnd. The capture brings moves
// and the release here even outside the window, which scrolling at the edges depends on.
void CBrRrTreeList::OnDragStart(LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const DWORD hit = DWORD(SendMessage(LB_ITEMFROMPOINT, 0, lParam));
  dragSource_ = HIWORD(hit) != 0 ? -1 : int(LOWORD(hit));
  dropTarget_ = nullptr;
  lastPoint_ = point;
  if (dragSource_ < 0) return;
  ::SetCapture(m_hWnd);
  ::SetTimer(m_hWnd, kTreeScrollTimer, kTreeScrollMilliseconds, nullptr);
}

void CBrRrTreeList::OnDragMove(POINT point) {
  lastPoint_ = point;
  CRect client;
  GetClientRect(&client);
  // The bottom edge lies outside: in a client area from 0 to 300, y = 299 still points at a row
  // and y = 300 scrolls. While scrolling no target is marked.
  scrolling_ = point.y < client.top || point.y >= client.bottom;
  CBrRrMallNodeInfo* before = dropTarget_;
  const CBrRrMallNodeInfo* dragged = GetDragSource();
  CBrRrTreeNodePtrList* list = GetTemplateList();
  dropTarget_ = nullptr;
  if (!scrolling_ && dragged && list)
    dropTarget_ = GetDropTarget(*list, *dragged, RowAtPoint(point), true, balanceSheet_).row;
  // A target inside a folded subtree shows on the nearest shown row before it.
  while (dropTarget_ && RowOf(dropTarget_) < 0)
    dropTarget_ = dynamic_cast<CBrRrMallNodeInfo*>(GetShownPredecessor(dropTarget_));
  if (before != dropTarget_) Invalidate();
  const bool allowed = dropTarget_ && dragged && CanDragRow(*dragged, CTemplateRules::FromClosing());
  ::SetCursor(::LoadCursor(nullptr, allowed ? IDC_ARROW : IDC_NO));
}

// Works from the last known position, because a pointer held still outside the list sends no
// further moves.
void CBrRrTreeList::OnScrollTimer() {
  if (::GetCapture() != m_hWnd || !scrolling_) return;
  CRect client;
  GetClientRect(&client);
  const int step = lastPoint_.y < client.top ? -1 : 1;
  SetTopIndex(std::max(0, GetTopIndex() + step));
  Invalidate();
}

void CBrRrTreeList::OnDragEnd() {
  ::KillTimer(m_hWnd, kTreeScrollTimer);
  CBrRrMallNodeInfo* dragged = GetDragSource();
  CBrRrTreeNodePtrList* list = GetTemplateList();
  bool dropped = false;
  if (dragged && list && !scrolling_ && CanDragRow(*dragged, CTemplateRules::FromClosing())) {
    // The target is worked out again from the release point instead of taken from dropTarget_,
    // which OnDragMove may have shifted to a shown row standing in for a folded one.
    const CDropTarget target = GetDropTarget(*list, *dragged, RowAtPoint(lastPoint_), false, balanceSheet_);
    dropped = DropRow(*list, *dragged, target);
  }
  ::ReleaseCapture();
  // Cleared after the drop, because GetDragSource reads the row number, and before the owner is
  // told, because its handler may change or redraw the list.
  dragSource_ = -1;
  dropTarget_ = nullptr;
  scrolling_ = false;
  if (dropped && owner_) owner_->SendMessage(PWM_TEMPLATE_ROW_DROPPED);
  Invalidate();
}

LRESULT CBrRrTreeList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      // The base class goes first, so that the pressed row is selected before the drag begins.
      const LRESULT result = CPTreeList::WindowProc(message, wParam, lParam);
      OnDragStart(lParam);
      return result;
    }
    case WM_MOUSEMOVE:
      if (::GetCapture() == m_hWnd && dragSource_ >= 0) {
        OnDragMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (::GetCapture() == m_hWnd) {
        lastPoint_ = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        OnDragEnd();
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == kTreeScrollTimer) {
        OnScrollTimer();
        return 0;
      }
      break;
    case WM_SETFOCUS: {
      const LRESULT result = CPTreeList::WindowProc(message, wParam, lParam);
      if (owner_) owner_->SendMessage(PWM_SETFOCUS, MAKEWPARAM(GetDlgCtrlID(), 6), reinterpret_cast<LPARAM>(m_hWnd));
      return result;
    }
    default:
      break;
  }
  return CPTreeList::WindowProc(message, wParam, lParam);
}

int CBrRrTreeList::OnNewPageEx(uint32_t, int pageIndex) {
  if (CBaseBokfData* closing = GetClosingData())
    closing->PrintPageHeader(false, *this, balanceSheet_ ? "Balansräkningsmall" : "Resultaträkningsmall", pageIndex,
                             0);
  return 1;
}

// With the picture option the pages are made of the drawn list; otherwise a table of captions and
// intervals is printed, without account rows and the end row. An empty template prints nothing.
int CBrRrTreeList::Print(uint32_t option) {
  if (option & kTemplateListPicture) {
    PrintEmbeddedPages(option);
    return 1;
  }
  CBrRrTreeNodePtrList* list = GetTemplateList();
  if (!list || list->IsEmpty()) return 1;
  BeginBlock(0);
  const CStatementFonts fonts = GetStatementFonts();
  CPrintData::SetFont(fonts.tableFace, 32, fonts.tableSize * 90 / 100, false, false, false);
  PrintValue(0, "Rad", 0);
  PrintRight(100, "Baskontointervall", 0);
  LineFeed(100);
  DrawRule(0, 100, 0, 0);
  LineFeed(100);
  for (int i = 0; i < list->GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = list->GetRow(i);
    if (row->kind == kTemplateRowAccount || row->kind == kTemplateRowEnd) continue;
    if (usedRowsOnly_ && !row->IsShown(*list)) continue;
    CString caption;
    FitText(caption, FlattenLineBreaks(row->text), 0, 60, 0);
    PrintValue(0, caption, 0);
    // Long intervals wrap at their commas over lines of their own between 60 and 100.
    CString rest = row->intervals;
    // Breaks after the last comma among the first 40 characters: with the comma at index 35, 36
    // characters are printed and the rest starts at index 36. Without a usable comma 41 characters
    // are taken. At least two characters go each time, so the loop ends.
    while (rest.GetLength() >= 41) {
      int cut = rest.Left(40).ReverseFind(',');
      if (cut <= 0) cut = 40;
      PrintRight(100, rest.Left(cut + 1), 0);
      LineFeed(100);
      rest = rest.Mid(cut + 1);
    }
    PrintRight(100, rest, 0);
    LineFeed(100);
  }
  NewPage();
  return 1;
}

// The row height in twips: at 96 dots per inch a pixel is 15 twips, so a row of 16 pixels gives
// 240. The minimum of one pixel keeps the divisions by this value from dividing by zero.
int CBrRrTreeList::GetPictureLineHeight() const {
  const int pixels = m_hWnd ? int(SendMessage(LB_GETITEMHEIGHT)) : 0;
  return MulDiv(std::max(pixels, 1), 1440, 96);
}

// Tells where the next page starts, 0 meaning that no page follows. With 100 rows and 40 lines a
// page, offset 0 gives 40, 40 gives 80, and 80 gives 0 because 120 is past the end.
bool CBrRrTreeList::NextEmbeddedSlice(uint32_t, const RECT& box, int, int offset, int* nextOffset) {
  const int count = m_hWnd ? GetCount() : 0;
  if (nextOffset) *nextOffset = 0;
  if (offset >= count) return false;
  // At least one line a page, so that a page shorter than a line cannot hold the print up.
  const int next = offset + std::max(1, int(box.bottom - box.top) / GetPictureLineHeight());
  if (nextOffset) *nextOffset = next < count ? next : 0;
  return true;
}

bool CBrRrTreeList::DrawEmbedded(CDC* dc, uint32_t, const RECT& box, int, int offset) {
  if (!dc || !m_hWnd) return false;
  const HDC hdc = dc->m_hDC;
  // Must be the same count as in NextEmbeddedSlice; otherwise rows would be lost or printed twice
  // at the page breaks.
  const int lines = std::max(1, int(box.bottom - box.top) / GetPictureLineHeight());
  const int saved = SaveDC(hdc);
  // The lines are drawn as the list draws them, in its pixels: the page's twips are scaled to 96 dots per inch, so
  // that the columns, taken from the page's controls, stand where they stand on the screen.
  SIZE extent{};
  POINT origin{};
  GetWindowExtEx(hdc, &extent);
  // Called to read the present origin, which is then set again in scaled form.
  SetWindowOrgEx(hdc, 0, 0, &origin);
  SetWindowExtEx(hdc, MulDiv(extent.cx, 96, 1440), MulDiv(extent.cy, 96, 1440), nullptr);
  SetWindowOrgEx(hdc, MulDiv(origin.x, 96, 1440), MulDiv(origin.y, 96, 1440), nullptr);
  // Ten points at 96 dots per inch are 13 pixels; the minus sign asks for character height rather
  // than cell height.
  const HFONT font = ::CreateFontA(-MulDiv(10, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0,
                                   0, 0, "Arial");
  SelectObject(hdc, font);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(0, 0, 0));
  const int height = std::max(1, int(SendMessage(LB_GETITEMHEIGHT)));
  const int left = MulDiv(box.left, 96, 1440), right = MulDiv(box.right, 96, 1440);
  for (int i = 0, top = MulDiv(box.top, 96, 1440); i < lines && offset + i < GetCount(); ++i, top += height)
    DrawRow(offset + i, RECT{left, top, right, top + height}, hdc, 0, false);
  // Restoring the context takes the font out of it, which has to happen before the font is
  // deleted.
  RestoreDC(hdc, saved);
  DeleteObject(font);
  return true;
}
