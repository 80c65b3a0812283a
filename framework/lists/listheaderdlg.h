#pragma once
// CListHeaderDlg: the small modeless popup in which the user types the beginning of a value, and the list or
// grid it searches moves to the first row whose text in one column begins with it. Enter, OK, Close or clicking
// elsewhere keeps the row found; Escape brings the searched window back to where it was. The popup deletes
// itself when it closes.

#include "framework/controls/pedit.h"
#include "framework/dialogs/pdialog.h"
#include "framework/lists/listsearchbase.h"

constexpr UINT kListHeaderDlgId = 901;
constexpr int IDC_LISTSEARCH_TEXT = 9009;

class CListHeaderDlg : public CPDialog {
 public:
  CListHeaderDlg();
  ~CListHeaderDlg() override;

  // Opens the popup as a child of parent's top-level window, placed by the screen point (the popup's top lies
  // 32 pixels above it, never off the screen), searching target's column, with the column title in its caption
  // and firstChar (0: none) as its first text. False when the window could not be made; the search has then not
  // begun. Once opened, the popup owns itself.
  bool Show(CWnd* parent, CListSearchBase* target, int column, POINT anchor, const char* columnTitle, char firstChar,
            UINT templateId = kListHeaderDlgId);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;

  int GetColumn() const { return column_; }

 protected:
  void PostNcDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Close();

  CListSearchBase* target_ = nullptr;  // not owned
  int column_ = -1;
  POINT anchor_{};
  CString columnTitle_;
  CPEdit edit_;
  HWND previousFocus_ = nullptr;
  bool closing_ = false;
};
