#pragma once
// The drop-downs of the dialog combos. CPBaseComboDialog is the base of every drop-down: the link back to the
// combo's edit, the anchor it hangs from and the flags that keep opening, closing and focus changes from tripping
// over each other. CPComboDialog is the list drop-down (template 902): a column header, the rows
// (CPComboDialogList), an optional info text, an optional "Ny ..." button and an optional check box
// "Fäll ut automatiskt". The calendar drop-down (CPKalenderDialog) is the other kind.

#include "framework/controls/opendropdown.h"
#include "framework/controls/pcheckbutton.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/lists/plist.h"

class CPComboDialog;
class CPComboDialogData;
class CPDialogCombo;
class CPDialogComboEdit;

constexpr UINT kComboDialogTemplate = 902;
constexpr int kComboListId = 9010;
constexpr int kComboHeaderId = 9011;
constexpr int kComboNewButtonId = 9032;
constexpr int kComboInfoTextId = 9057;
constexpr int kComboNewAreaId = 9064;
constexpr int kComboInfoAreaId = 9065;
constexpr int kComboAutoAreaId = 9066;
constexpr int kComboAutoCheckId = 1009;
// Notification codes of the drop-down's messages to the combo's owner.
constexpr int kComboRowCode = 0x300;
constexpr int kComboCloseCode = 9;

class CPBaseComboDialog : public CPDialog2, public COpenDropDown {
 public:
  CPBaseComboDialog(UINT templateId, CWnd* owner, CObject* data);
  ~CPBaseComboDialog() override;

  virtual bool Show(CWnd* owner, CPDialogComboEdit* edit, const RECT& anchor) = 0;
  // Closes taking the current row (accept) or without a choice; false when refused (the user works in it, it is
  // opening or notifying).
  virtual bool Close(bool accept, bool closeFlag) = 0;
  virtual void RefreshList() {}
  virtual void SelectPrevious() {}
  virtual void SelectNext() {}
  virtual bool OnEditKeyDown(UINT, UINT, UINT) { return false; }
  virtual bool OnEditChar(UINT, UINT, UINT) { return false; }
  virtual void GetCurrentKey(CString& out) { out.Empty(); }
  virtual void CommitCurrentRow() {}

  // COpenDropDown: a click elsewhere closes without a choice.
  void CloseFromOutside() override;
  HWND GetDropDownWindow() const override { return m_hWnd; }

  CPDialogComboEdit* GetEdit() const { return edit_; }
  CPDialogCombo* GetCombo() const;
  CObject* GetData() const { return data_; }
  void SetData(CObject* data) { data_ = data; }
  bool IsActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  void SetOpening(bool opening) { opening_ = opening; }
  bool IsCloseRequested() const { return closeRequested_; }
  bool IsDestroying() const { return destroying_; }

  // Set when any drop-down window has been destroyed; cleared by every new drop-down.
  static bool WasDestroyed();

 protected:
  void Remember(CPDialogComboEdit* edit, const RECT& anchor);
  // Sends 0x920 and then, unless the drop-down went meanwhile, 0x929 to the combo's owner; false when the
  // drop-down was destroyed during the notifications.
  bool NotifyOwner(int code, bool withCommit = true);
  // The end of life: the open drop-down is forgotten and the focus goes back to the edit when it was active.
  void EndOfLife();
  // Places a window of the size given under (or above) the anchor inside the work area.
  CPoint PlaceAtAnchor(const RECT& work, int width, int height) const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool active_ = false;
  bool opening_ = false;
  bool closeRequested_ = false;
  CObject* data_ = nullptr;
  CRect anchor_;
  CPDialogComboEdit* edit_ = nullptr;
  bool notifying_ = false;
  HWND editWindow_ = nullptr;
  bool destroying_ = false;
};

class CPComboDialogList : public CPList {
 public:
  BOOL UsesSystemSelectionColors() override { return TRUE; }
  void DrawItemText(const DRAWITEMSTRUCT& item, int column, const RECT& rect) override;
  void SetCurSel(int index) override;
  void OnHeaderOption(int value) override { keepOrder_ = value != 0; }

  void SetOwnerDialog(CPComboDialog* dialog) { ownerDialog_ = dialog; }
  CPComboDialog* GetOwnerDialog() const { return ownerDialog_; }
  bool KeepsOrder() const { return keepOrder_; }
  int GetHotRow() const { return hotRow_; }
  void ClearHotRow();
  // The row whose rectangle holds the point among the visible rows, with its rectangle; -1 when none.
  int RowAtPoint(POINT point, RECT* rect);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnMouseMove(UINT buttons, POINT point);
  void OnKillFocus(HWND newWindow);

  int hotRow_ = -1;
  bool keepOrder_ = false;
  CPComboDialog* ownerDialog_ = nullptr;
};

class CPComboDialog : public CPBaseComboDialog {
 public:
  CPComboDialog(CWnd* owner, CObject* data);
  ~CPComboDialog() override;

  bool Show(CWnd* owner, CPDialogComboEdit* edit, const RECT& anchor) override;
  bool Close(bool accept, bool closeFlag) override;
  void RefreshList() override;
  void SelectPrevious() override { MoveRow(-1); }
  void SelectNext() override { MoveRow(1); }
  void GetCurrentKey(CString& out) override;
  void CommitCurrentRow() override;

  virtual void OnConstructed() {}
  // Null when the data keeps its own rows.
  virtual CPComboDialogList* GetList();
  virtual void AcceptAndClose(bool closeFlag);
  virtual void OnHeaderSorted(int column, bool descending);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnDestroy() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  BOOL QueryControlEnable(int id, CInt** extra) override;
  // The work area of the monitor nearest to the anchor's bottom-right corner.
  void GetWorkArea(RECT& area) override;

 protected:
  // For data objects that make their own drop-down: no anchor table.
  CPComboDialog(UINT templateId, CWnd* owner, CObject* data);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  CPComboDialogData* ComboData() const;
  bool RowsFromData() const;
  int CurrentRow();
  void MoveRow(int step);
  void PrepareParts(CPDialogCombo* combo);
  void PlaceUnderAnchor();
  void BuildHeader(CPDialogCombo* combo);
  void ApplyRememberedSort(CPDialogCombo* combo);

  CPComboDialogList list_;
  CPCheckButton autoCheck_;
  bool cancelling_ = false;
};

// Fills a drop-down list anew from the rows of texts (split at "\n"), each keeping the key text of the same place
// in keyTexts; without allRows only the rows that match the selection (MatchesTabField). The list is sorted again;
// with a selection, the only row, or else the first row whose whole text as the combo shows it equals the selection
// (also with each " - " read as a blank) or that matches it, becomes current.
void FillComboListFromTexts(CPComboDialogList& list, const char* selection, const char* texts, const char* keyTexts,
                            bool allRows);

