#pragma once
// CAppendixCheckList: a list box whose rows carry a check box, a text and a value, and can be disabled one by
// one. It paints itself; a click on a row's box or the space bar ticks or unticks the current row (a disabled row
// stays as it is, and the parent hears kCheckListRefused), and every change by the user is told to the parent as WM_COMMAND with the notification code
// kCheckListChanged. A row whose text the list cuts shows it whole as a tip under the pointer.

#include <cstdint>
#include <vector>

#include "platform/appfw/controls.h"
#include "platform/ui/tooltip.h"

constexpr UINT kCheckListChanged = 0x40;
// A click on a disabled row: the parent may enable the rows.
constexpr UINT kCheckListRefused = 0x41;

class CAppendixCheckList : public CListBox {
 public:
  bool Attach(CWnd* dialog, int controlId);

  void Clear();
  int AddItem(const char* text, intptr_t data);
  int GetItemCount() const { return int(items_.size()); }
  const CString& GetItemText(int index) const { return items_[size_t(index)].text; }
  intptr_t GetData(int index) const { return items_[size_t(index)].data; }
  bool IsChecked(int index) const;
  void SetChecked(int index, bool checked);
  bool IsItemEnabled(int index) const { return items_[size_t(index)].enabled; }
  void EnableItem(int index, bool enable);
  void EnableAllItems(bool enable);
  int CountChecked() const;
  int FindText(const char* text) const;
  // Ticks or unticks the row as the user does: nothing for a disabled row; the parent is told.
  void ToggleByUser(int index);
  // The tip shown for the row under the pointer: its whole text when the list cuts it, else empty.
  CString GetTipText() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Item {
    CString text;
    intptr_t data = 0;
    bool checked = false;
    bool enabled = true;
  };
  void Paint();
  void DrawRow(HDC dc, int row, const RECT& rect, bool selected);
  int RowHeight() const;
  void TipForPointer(const MSG& move);
  TOOLINFOA ListTool(char* text) const;

  HWND tip_ = nullptr;
  int tipRow_ = -1;

  std::vector<Item> items_;
};
