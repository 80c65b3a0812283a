#pragma once
// CBrRrTreeList: one of the closing's two statement templates as an outline in the template editor, each row with
// its caption, this year's and last year's amounts and its sign filter, the accounts under their headings. A right
// click offers the row's commands to the owner; a row is dragged with the left button onto another (the rules are
// the template's, templateedits.h), the list scrolling on a 100 ms timer while the mouse is held above or below it.
// It prints itself as the template list: every row but the accounts, with its base-account intervals.

#include "framework/print/printdata.h"
#include "framework/trees/ptreelist.h"

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;

// Sent to the owner after a drop changed the template.
inline constexpr UINT PWM_TEMPLATE_ROW_DROPPED = WM_APP + 0x178;
// The row commands of the right-button menu: the edit command and the connection to another row.
inline constexpr UINT ID_TEMPLATE_EDIT = 64127, ID_TEMPLATE_CONNECT_ROW = 64135;
// Last year's rounding row, and the removal of the statement's rounding rows.
inline constexpr UINT ID_TEMPLATE_LAST_YEAR_ROUNDING = 1850, ID_TEMPLATE_REMOVE_ROUNDING = 1855;
// The columns of the editor's page the row texts stand under.
inline constexpr int IDC_TEMPLATE_TEXT_COLUMN = 1487, IDC_TEMPLATE_YEAR_COLUMN = 2774,
                     IDC_TEMPLATE_PREV_COLUMN = 2776, IDC_TEMPLATE_OTHER_COLUMN = 8043;

// The print option of the outline's pictures.
inline constexpr uint32_t kTemplateListPicture = 0x100;

class CBrRrTreeList : public CPTreeList, public CPrintData {
 public:
  explicit CBrRrTreeList(bool balanceSheet = true) : balanceSheet_(balanceSheet) {}
  ~CBrRrTreeList() override;

  bool UsesSmallIcons() const override { return true; }
  // The closing's list of the statement; an empty one without a closing.
  CTreeNodePtrList& GetNodeList() override;
  CBrRrTreeNodePtrList* GetTemplateList() const;
  bool IsBalanceSheet() const { return balanceSheet_; }
  int AddContextMenuItems(WPARAM wParam, LPARAM lParam) override;
  void DrawNodeColumns(HDC dc, const RECT& rect, UINT itemState, const char* text, CNodeInfo* node, int colourMode,
                       bool printing) override;
  // The drop target's texts stand on its colour.
  void DrawNodeText(HDC dc, const char* text, const RECT& rect, UINT format, CNodeInfo* node, int controlId,
                    int colourMode) override;
  // The amounts of every row from the closing's balances.
  void RecalcList();
  CBrRrMallNodeInfo* GetSelectedRow() const;
  // The window told of focus and drops; null: none.
  void SetOwner(CWnd* owner) { owner_ = owner; }

  // While dragging: the dragged row and the row it would land on.
  CBrRrMallNodeInfo* GetDragSource() const;
  CBrRrMallNodeInfo* GetDropTargetRow() const { return dropTarget_; }

  // The template list print, every row but the accounts; with usedRowsOnly only those the tree shows.
  int OnNewPageEx(uint32_t option, int pageIndex) override;
  // With kTemplateListPicture the visible outline is printed as pictures of its lines instead.
  int Print(uint32_t option) override;
  void SetUsedRowsOnly(bool on) { usedRowsOnly_ = on; }
  bool IsUsedRowsOnly() const { return usedRowsOnly_; }
  // The pictures: each page takes the whole lines that fit, drawn at the list's line height.
  bool NextEmbeddedSlice(uint32_t option, const RECT& box, int piece, int offset, int* nextOffset) override;
  bool DrawEmbedded(CDC* dc, uint32_t option, const RECT& box, int piece, int offset) override;
  // A line's height on paper (twips): the list's item height in pixels of 96 dots per inch.
  int GetPictureLineHeight() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnDragStart(LPARAM lParam);
  void OnDragMove(POINT point);
  void OnDragEnd();
  void OnScrollTimer();
  // The row under a point of the client area; null below the last.
  CBrRrMallNodeInfo* RowAtPoint(POINT point) const;
  HFONT BoldFont(HDC dc);

  bool balanceSheet_;
  int dragSource_ = -1;
  CBrRrMallNodeInfo* dropTarget_ = nullptr;
  CWnd* owner_ = nullptr;
  HFONT boldFont_ = nullptr;
  bool scrolling_ = false;
  bool usedRowsOnly_ = false;
  POINT lastPoint_{};
};
