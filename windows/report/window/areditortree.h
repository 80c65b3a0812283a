#pragma once
// CArEditorTree: the document tree as the editor window shows it: the selected row filled, and before each
// document's caption its icon, a sheet whose corner mark tells the work status (done a green tick, changed an
// orange corner).

#include "windows/report/editor/artreelistbox.h"

// The tree rows' icon loader: the program's shared icon of the resource id, which the tree list draws.
HICON ArEditorSharedIcon(int resourceId);

class CArEditorTree : public CArTreeListBox {
 public:
  void DrawNodeColumns(HDC dc, const RECT& rect, UINT itemState, const char* text, CNodeInfo* node, int colourMode,
                       bool printing) override;
  void MeasureItem(MEASUREITEMSTRUCT& item) override;
};
