#include "platform/grid/gridcontrol.h"

#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/gdi/dc.h"
#include "platform/grid/gridwnd.h"

bool CGridControl::IsCurrentCell(int row, int col) const { return grid_ && grid_->IsCurrentCell(row, col); }

void CGridControl::Init(int row, int col, bool) {
  row_ = row;
  col_ = col;
  active_ = false;
  modified_ = false;
}

void CGridControl::Draw(CDC&, const CRect&, int, int, const CGridCellStyle&) {}

CSize CGridControl::CalcSize(CDC& dc, int, int, const CGridCellStyle&, int) {
  return CSize(0, grid_ ? grid_->GetLineHeight(dc) + 2 * kGridTextMarginY + 1 : 0);
}

void CGridControl::Reset() {
  active_ = false;
  modified_ = false;
}

void CGridControl::Refresh() {
  if (row_ > 0) Init(row_, col_, true);
}

BOOL CGridControl::OnCellLButtonDown(int, int, UINT, CPoint) { return FALSE; }
BOOL CGridControl::OnCellLButtonUp(int, int, UINT, CPoint) { return FALSE; }
BOOL CGridControl::OnCellLButtonDblClk(int, int, UINT, CPoint) { return FALSE; }
BOOL CGridControl::OnCellMouseMove(int, int, UINT, CPoint) { return FALSE; }
BOOL CGridControl::OnCellKeyDown(UINT, UINT, UINT) { return FALSE; }
BOOL CGridControl::OnCellChar(UINT, UINT, UINT) { return FALSE; }

BOOL CGridControl::CanStartEditing() {
  if (!grid_ || row_ <= 0 || col_ <= 0) return FALSE;
  return grid_->ComposeStyle(row_, col_).enabled && grid_->CanActivateControl(row_, col_);
}

void CGridControl::NotifyModified() {
  if (modified_) return;
  modified_ = true;
  if (grid_) grid_->OnModifyCell(row_, col_);
}

CGridCellStyle CGridControl::CellStyle() const { return grid_ ? grid_->ComposeStyle(row_, col_) : CGridCellStyle(); }

CRect GridTextRect(const CRect& cell) {
  CRect text = cell;
  text.left += kGridTextMarginX;
  text.right -= kGridTextMarginX + 1;  // the grid line on the right
  text.top += kGridTextMarginY;
  text.bottom -= kGridTextMarginY + 1;
  return text;
}

UINT GridTextFormat(const CGridCellStyle& style) {
  UINT format = DT_NOPREFIX | UINT(style.horzAlign & 3);
  if (style.wrapText) return format | DT_WORDBREAK;
  return format | DT_SINGLELINE | UINT(style.vertAlign & (DT_VCENTER | DT_BOTTOM));
}

CRect GridCheckBoxRect(const CRect& cell, const CGridCellStyle& style, int size) {
  const CRect text = GridTextRect(cell);
  int left = text.left;
  if (style.horzAlign == 1) left = text.left + (text.Width() - size) / 2;
  if (style.horzAlign == 2) left = text.right - size;
  int top = text.top;
  if (style.vertAlign == 4) top = text.top + (text.Height() - size) / 2;
  if (style.vertAlign == 8) top = text.bottom - size;
  return CRect(left, top, left + size, top + size);
}

CSelectFont::CSelectFont(CDC& dc, HFONT font) : dc_(dc) {
  if (font) old_ = ::SelectObject(dc.m_hDC, font);
}

CSelectFont::~CSelectFont() {
  if (old_) ::SelectObject(dc_.m_hDC, old_);
}

void CGridStatic::Draw(CDC& dc, const CRect& rect, int, int, const CGridCellStyle& style) {
  CSelectFont font(dc, grid_ ? grid_->GetStyleFont(style.font) : nullptr);
  CRect text = GridTextRect(rect);
  if (style.wrapText && style.vertAlign != 0) {
    // Word-broken text is placed vertically by its measured height.
    CRect measured = text;
    dc.DrawText(style.value, &measured, GridTextFormat(style) | DT_CALCRECT);
    const int spare = text.Height() - measured.Height();
    if (spare > 0) text.top += style.vertAlign == 8 ? spare : spare / 2;
  }
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(style.textColor);
  dc.DrawText(style.value, &text, GridTextFormat(style));
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
}

CSize CGridStatic::CalcSize(CDC& dc, int, int, const CGridCellStyle& style, int width) {
  CSelectFont font(dc, grid_ ? grid_->GetStyleFont(style.font) : nullptr);
  const int line = grid_->GetLineHeight(dc);
  const int margins = 2 * kGridTextMarginX + 1;
  if (style.value.IsEmpty()) return CSize(margins, line + 2 * kGridTextMarginY + 1);
  CRect measured(0, 0, width > margins ? width - margins : 30000, 0);
  UINT format = GridTextFormat(style) | DT_CALCRECT;
  if (width <= 0) format = (format & ~UINT(DT_WORDBREAK)) | DT_SINGLELINE;
  dc.DrawText(style.value, &measured, format);
  return CSize(measured.Width() + margins, std::max(measured.Height(), line) + 2 * kGridTextMarginY + 1);
}

bool CGridHeaderCell::IsMarked(int row, int col) const {
  int curRow = 0, curCol = 0;
  if (!grid_ || !grid_->Params().markCurrentHeaders || !grid_->GetCurrentCell(&curRow, &curCol)) return false;
  return (row == 0 && col == curCol) || (col == 0 && row == curRow);
}

void CGridHeaderCell::Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) {
  CGridStatic::Draw(dc, rect, row, col, style);
  DrawFrame(dc, rect, row, col, style);
}

void CGridHeaderCell::DrawFrame(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) {
  const CRect frame(rect.left, rect.top, rect.right, rect.bottom);
  if (style.threeDHeader) {
    const bool marked = IsMarked(row, col);
    dc.Draw3dRect(&frame, marked ? RGB(128, 128, 128) : RGB(255, 255, 255), marked ? RGB(255, 255, 255) : RGB(128, 128, 128));
    return;
  }
  CPen pen(PS_SOLID, 0, style.borderColor);
  CPen* old = dc.SelectObject(&pen);
  if (style.borders & kGridBorderLeft) dc.MoveTo(frame.left, frame.top), dc.LineTo(frame.left, frame.bottom);
  if (style.borders & kGridBorderTop) dc.MoveTo(frame.left, frame.top), dc.LineTo(frame.right, frame.top);
  if (style.borders & kGridBorderRight) dc.MoveTo(frame.right - 1, frame.top), dc.LineTo(frame.right - 1, frame.bottom);
  if (style.borders & kGridBorderBottom) dc.MoveTo(frame.left, frame.bottom - 1), dc.LineTo(frame.right, frame.bottom - 1);
  dc.SelectObject(old);
}
