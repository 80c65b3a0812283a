#pragma once
// CArEditorTree: the document tree as the editor window shows it: the selected row filled, and before each
// document's caption its picture, a sheet whose corner mark tells the work status (done a green tick, changed an
// orange dot).

#include "windows/report/editor/artreelistbox.h"

// The tree rows' icon loader: the icon handle carries the picture's resource id, which the tree draws itself.
HICON ArEditorIconMarker(int resourceId);

class CArEditorTree : public CArTreeListBox {
 public:
  void DrawNodeColumns(HDC dc, const RECT& rect, UINT itemState, const char* text, CNodeInfo* node, int colourMode,
                       bool printing) override;
  void MeasureItem(MEASUREITEMSTRUCT& item) override;
};
