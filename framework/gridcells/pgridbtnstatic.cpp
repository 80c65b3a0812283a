/*
 * Draws a static cell with an optional bitmap button at its right and turns clicks and typed
 * characters into OnCellButton calls on the grid. A table maps each control id to a variant and
 * bitmap, from which the control is built and handed to the grid. Mouse and keyboard both end in
 * PressButtonWithChar, which raises a flag shared by all these controls while the grid handles the
 * press.
 */
#include "framework/gridcells/pgridbtnstatic.h"

#include "framework/gridcells/pgridbase.h"
#include "platform/appfw/dc.h"

namespace {

bool& ButtonPressed() {
  static bool pressed = false;
  return pressed;
}

struct ButtonStaticKind {
  int id;
  int variant;
  const char* bitmap;
};

constexpr ButtonStaticKind kKinds[] = {
    {kGridBtnStaticCtrl, 0, "IDB_GRIDBTNSTATIC"},
    {kGridBtnStaticPlainCtrl, 1, nullptr},
    {kGridBtnStatic2Ctrl, 0, "IDB_GRIDBTNSTATIC2"},
    {kGridBtnStatic2HiddenCtrl, 1, "IDB_GRIDBTNSTATIC2HIDE"},
};

}  // namespace

bool IsGridButtonPressed() { return ButtonPressed(); }

CPGridBtnStatic::CPGridBtnStatic(CPGridBase* grid, int variant, const char* bitmapName)
    : CGridStatic(grid), pgrid_(grid), variant_(variant), bitmapName_(bitmapName) {
  if (bitmapName) bitmap_ = CGridBitmap(bitmapName);
}

CPGridBtnStatic* CPGridBtnStatic::RegisterButtonStatic(CPGridBase* grid, int id) {
  for (const ButtonStaticKind& kind : kKinds) {
    if (kind.id != id) continue;
    auto control = std::make_unique<CPGridBtnStatic>(grid, kind.variant, kind.bitmap);
    // The pointer is taken before the move because the grid owns the control afterwards. An
    // unknown id registers nothing and returns null.
    CPGridBtnStatic* made = control.get();
    grid->RegisterControl(id, std::move(control));
    return made;
  }
  return nullptr;
}

// Variant 1 never shows a button; its hide bitmap is loaded but not drawn.
bool CPGridBtnStatic::ShowsButton() const { return variant_ == 0 && bitmap_.IsLoaded(); }

void CPGridBtnStatic::Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) {
  if (!ShowsButton()) {
    CGridStatic::Draw(dc, rect, row, col, style);
    return;
  }
  // With rect.right 100 and a bitmap 16 wide, the button starts at 83 and the cleared strip runs
  // from 81 to 99. The text is drawn first so that the fill covers whatever runs under the button.
  const CRect button(rect.right - bitmap_.Width() - 1, rect.top, rect.right, rect.bottom);
  CRect text = rect;
  text.right = button.left - 2 + kGridTextMarginX + 1;
  CGridStatic::Draw(dc, text, row, col, style);
  const CRect back(button.left - 2, rect.top, rect.right - 1, rect.bottom - 1);
  dc.FillSolidRect(&back, style.interior);
  bitmap_.DrawTransparent(dc.m_hDC, button.left, button.top);
}

void CPGridBtnStatic::PressButtonWithChar(int ch) {
  // row_ and col_ count from 1, while OnCellButton takes data indices from 0. A ch of -1 means a
  // press without a character.
  if (!pgrid_ || row_ < 1) return;
  ButtonPressed() = true;
  pgrid_->OnCellButton(row_ - 1, col_ - 1, ch);
  ButtonPressed() = false;
}

BOOL CPGridBtnStatic::OnCellLButtonDown(int row, int col, UINT, CPoint point) {
  if (!pgrid_->GetCellRect(row, col).PtInRect(point)) return FALSE;
  PressButton();
  pgrid_->InvalidateCell(row, col);
  return TRUE;
}

BOOL CPGridBtnStatic::OnCellChar(UINT ch, UINT, UINT) {
  // Control characters such as Tab (9) and Enter (13) are declined and do not press the button.
  if (ch < 32 || ch > 255) return FALSE;
  PressButtonWithChar(int(ch));
  return TRUE;
}
