#pragma once
// CFjolMarsBilTreeList: the appendix dialog's tree list over the closing's appendix tree. A row shows the node's
// icon, its title, the balance of a main appendix, the mark of its action rows, its appendix number and its work
// status. The two roots are never collapsed; a right click on an appendix offers the appendix commands.

#include "framework/trees/ptreelist.h"

class CBilageNodeInfo;
class CBlkData;

// Commands of the appendix dialog and its context menu.
constexpr UINT ID_APPENDIX_NEW = 40800, ID_APPENDIX_CHANGE = 40801, ID_APPENDIX_DELETE = 40803,
               ID_APPENDIX_FIRST = 40806, ID_APPENDIX_PREVIOUS = 40807, ID_APPENDIX_NEXT = 40808,
               ID_APPENDIX_LAST = 40809, ID_APPENDIX_SHOW_LIST = 40827, ID_APPENDIX_ACTIONS = 32883,
               ID_APPENDIX_TRANSACTIONS = 32865, ID_APPENDIX_PRINT = 33091;

class CFjolMarsBilTreeList : public CPTreeList {
 public:
  bool UsesSmallIcons() const override { return false; }
  CTreeNodePtrList& GetNodeList() override;
  int ToggleNode(CNodeInfo* node, int row) override;
  int AddContextMenuItems(WPARAM wParam, LPARAM lParam) override;
  void MeasureItem(MEASUREITEMSTRUCT& item) override;
  void DrawNodeColumns(HDC dc, const RECT& rect, UINT itemState, const char* text, CNodeInfo* node, int colourMode,
                       bool printing) override;

  // The texts of a row, tab-separated: title, balance (main appendices), actions (empty), number, status.
  static CString RowText(const CBilageNodeInfo& node);
  CBilageNodeInfo* GetSelectedAppendix() const;

 private:
  void DrawPictures(HDC dc, const RECT& textRect, const CBilageNodeInfo& node);
  bool ColumnRect(int controlId, RECT& out) const;
};

// Selects the row of the node whose form type and unique id are the block's, drawn anew; false when no row shows it.
bool SelectFormNode(CPTreeList& tree, const CBlkData& block);

// Adds the arrow pictures of the page's move buttons ("DOWNARROW", "UPARROW") to the resource module once.
void EnsureArrowPictures();
// Draws the program's shared icon of an id at (x, y); false when it is not loaded.
bool DrawAppendixIcon(HDC dc, int iconId, int x, int y);
