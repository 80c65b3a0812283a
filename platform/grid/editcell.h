#pragma once
// The grid's text editor: a real edit window of class "GXEDIT" inside the grid, hidden until the control becomes
// active over the current cell. Inactive cells that name it are drawn as text. Key-downs go to the grid's key
// processing first, so that the grid moves the current cell; the first change by the user is reported to the
// grid, and the text is stored when the grid asks the control to store. The edit aligns its text as the cell does
// and stands inside the current cell's frame.

#include "platform/appfw/controls.h"
#include "platform/grid/gridcontrol.h"

class CGridEditCell : public CEdit, public CGridStatic {
 public:
  static constexpr const char* kWindowClass = "GXEDIT";
  explicit CGridEditCell(CGridWnd* grid);
  ~CGridEditCell() override;
  static bool RegisterWindowClass();

  // Makes the hidden edit window inside the grid under the control id.
  BOOL CreateCell(int id);

  void Init(int row, int col, bool byProgram) override;
  void SetActive(BOOL active) override;
  BOOL GetModify() const override { return modified_; }
  void SetModify(BOOL modified) override;
  BOOL Store() override;
  void Reset() override;
  void Refresh() override;
  void Hide() override;
  BOOL Paste(const char* text) override;
  HWND GetWindowHandle() const override { return m_hWnd; }
  CRect GetActiveWindowRect(const CRect& cell) const override;
  void OnWindowNotify(WORD code) override;

  CString GetEditText() const;
  // Replaces the text without counting as the user's change.
  void SetTextQuietly(const char* text);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int settingText_ = 0;
};
