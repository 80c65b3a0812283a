/*
 * Draws the editor's document tree on top of CArTreeListBox, adding the selection fill and a
 * minimum row height, and supplies the shared icons.
 */
#include "windows/report/window/areditortree.h"

#include <algorithm>
#include <cstdint>

#include "framework/lists/plist.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/window.h"
#include "framework/trees/nodeinfo.h"

namespace {

constexpr int kArTreePictureSize = 16;

}  // namespace

HICON ArEditorSharedIcon(int resourceId) { return GetSharedIcon(resourceId); }

void CArEditorTree::DrawNodeColumns(HDC dc, const RECT& rect, UINT itemState, const char* text, CNodeInfo* node,
                                    int colourMode, bool printing) {
  const bool selected = (itemState & ODS_SELECTED) != 0 && !printing;
  // Printed rows never get the fill. It is painted before the base class draws, so the row's
  // content lands on top of it.
  if (selected) {
    const HBRUSH brush = CreateSolidBrush(CPList::GetSelectionColor(m_hWnd));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  }
  CArTreeListBox::DrawNodeColumns(dc, rect, itemState, text, node, selected ? 2 : colourMode, printing);
}

void CArEditorTree::MeasureItem(MEASUREITEMSTRUCT& item) {
  CArTreeListBox::MeasureItem(item);
  // At least 18 pixels: the 16-pixel picture and 2 to spare.
  item.itemHeight = std::max<UINT>(item.itemHeight, kArTreePictureSize + 2);
}
