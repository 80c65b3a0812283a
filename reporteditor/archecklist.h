#pragma once
// CArCheckList: a list box whose rows carry a two-state check box each, a row greyed and untouchable when it is
// disabled. A click on a row's box, or the space bar on the selected row, toggles its tick and tells the parent
// with WM_COMMAND (control id, kCheckChanged).

#include <vector>

#include "platform/appfw/controls.h"

class CArCheckList : public CListBox {
 public:
  // The notification code of a changed tick.
  static constexpr int kCheckChanged = 1;
  // The box's side and the text's start, in pixels from the row's left edge.
  static constexpr int kBoxSize = 11;
  static constexpr int kTextStart = 18;

  bool Attach(CWnd* dialog, int controlId);
  int AddItem(const char* text, uintptr_t data);
  void ResetItems();
  bool GetCheck(int row) const;
  void SetCheck(int row, bool checked);
  bool IsEnabled(int row) const;
  void Enable(int row, bool enabled);
  // Toggles an enabled row and tells the parent; false for a disabled row.
  bool Toggle(int row);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  void DrawRow(HDC dc, int row, const RECT& rect, bool selected);

  std::vector<char> checks_;
  std::vector<char> enabled_;
};
