#pragma once
// CPList: the framework's list box. An owner-drawn list whose rows are tab-separated texts shown in the columns
// of a header (without a header a row is one column). A row may carry a key text that the list keeps for it, so
// that a dialog can show an account number and name and keep the number alone as the key. The list sorts itself
// when a header column is clicked, shades alternate rows, draws its selection grey while it has no focus, and
// takes part in the framework's control protocol with its dialog. Selection and selected text stay readable
// after the window is gone.

#include <map>
#include <memory>

#include "framework/controls/pctrl.h"
#include "framework/lists/pbaselist.h"
#include "framework/lists/rowshading.h"
#include "platform/appfw/controls.h"

// Framework message: apply a saved column layout (wParam nonzero: tell the parent the selection changed,
// lParam the layout text).
constexpr UINT PWM_APPLY_LIST_LAYOUT = 0x937;

// The colour of the grey selection.
constexpr COLORREF kInactiveSelectionColor = 0xC0C0C0;

class CPList : public CListBox, public CPBaseList, public CPCtrl {
 public:
  CPList();
  // Over an existing list window: attached to its parent dialog under its control id (header style 0), and
  // deleted with its window.
  explicit CPList(CWnd* window);
  ~CPList() override;

  // Subclasses the dialog's control (unless the object has a window), registers with a framework dialog, sets
  // the header style and takes single selection from the window style. Answers 1.
  int Attach(CWnd* dialog, int controlId, WORD headerStyle);

  void SetSelectedIndex(int index);
  int GetSelectedIndex();
  CString GetSelectedText();

  // Rows from the non-empty tab-separated pieces of a text: appended, or added where a sorted list puts them.
  void AddTabItems(const char* text, bool addSorted);
  void AddTabItemsRes(UINT id, bool addSorted);
  // Rows from pieces of the form "shown text|key".
  void AddCodedItems(const char* text);
  void AddCodedItemsRes(UINT id);
  // Insert or add a row that keeps a key text; the list box's answer (negative on failure, no key kept then).
  int InsertStringWithText(int index, const char* text, const char* keyText);
  int AddStringWithText(const char* text, const char* keyText);
  int InsertStringWithNumber(int index, const char* text, int number);
  int AddStringWithNumber(const char* text, int number);
  // The key text of a row; empty when the row keeps none.
  void GetItemDataText(CString& out, int index);
  int GetSelectedDataText(CString& out);
  int GetSelectedNumber(int* number);
  // The first row whose key equals the text without regard to case becomes current; the SetCurSel answer.
  int SelectByDataText(const char* text);
  int SelectByNumber(int number);
  void FreeItemDataAt(int index);
  void FreeItemData();
  void ResetContent();

  // Sorts the rows by a column's field; equal fields keep their order (reversed when descending). The current or
  // caret row keeps its distance from the top; selected rows stay selected.
  void SortByColumn(int column, bool descending, bool quiet);
  // With a header: sorted by the column in its default direction, descending when its sort setting is 1.
  void SortByColumnDefault(int column);
  static COLORREF GetSelectionColor(HWND list);
  static COLORREF GetSelectionTextColor(HWND list);
  UINT GetDrawTextFlags(int column);

  virtual BOOL IsSameText(int column, const char* a, const char* b);
  virtual int CompareText(int column, const char* a, const char* b);
  virtual BOOL UsesSystemSelectionColors() { return FALSE; }
  virtual void ForwardRButtonDown(UINT flags, int x, int y);
  virtual void DrawItemText(const DRAWITEMSTRUCT& item, int column, const RECT& rect);
  // The width a cell of the column needs to show its text (the row's field) whole in the font selected into the
  // context.
  virtual int GetCellTextWidth(HDC dc, int column, const CString& text);
  // Each column as wide as the widest of its caption and its rows' texts, the last taking the rest of the width,
  // at this and every later width of the list (see CPListHeader::FitColumns); nothing without a header.
  void FitColumnsToTexts();
  virtual void GetItemText(CString& out, int index);
  virtual void DrawItem(const DRAWITEMSTRUCT& item);
  virtual void MeasureItem(MEASUREITEMSTRUCT& item);

  // The list base's operations on the list window.
  void SearchText(int column, const CString& text) override;
  void Sort(int column, bool descending) override { SortByColumn(column, descending, false); }
  CWnd* GetListWindow() override { return this; }
  HDC GetListDC() override;
  void ReleaseListDC(HDC dc) override;
  void InvalidateList(bool erase) override;
  void GetListClientRect(RECT* rect) override;
  void SetListFocus() override;
  int GetCurSel() override;
  int GetCaretIndex() override;
  int GetTopIndex() override;
  void SetTopIndex(int index) override;
  int GetItemRect(int index, RECT* rect) override;
  void SetSel(int index, bool select) override;
  void SetCurSel(int index) override;
  void SetCaretIndex(int index, bool scroll) override;
  void GetItemColumnText(CString& text, int item, int column) override;

  int GetItemHeight() const { return itemHeight_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  LRESULT OnCtrlCommand(WPARAM wParam, LPARAM lParam);
  bool AskParentMayChange();
  void OnDestroyMessage();
  void EraseBackground(HDC dc);
  void Paint();
  void DrawFocusAround(int index);
  void NotifySelChange();
  void ApplyLayout(WPARAM notify, const char* text);
  uintptr_t KeepKeyText(const char* keyText);
  const CString* KeyTextOf(uintptr_t data) const;

  int32_t storedSelection_ = -1;
  bool ownsKeyTexts_ = false;
  bool autoDelete_ = false;
  int32_t itemHeight_ = -1;
  CString storedText_;
  CString textBuffer_;
  // The key texts the rows keep, by the item data that stands for them.
  std::map<uintptr_t, std::unique_ptr<CString>> keyTexts_;
};
