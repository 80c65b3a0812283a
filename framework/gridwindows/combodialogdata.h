#pragma once
// CPComboDialogData: gives a dialog combo its own behaviour without asking the owner dialog. The object holds the
// combo and answers its questions about columns, header, row texts and filling before any owner does; it may
// also keep the rows itself instead of the drop-down's list box. Pages derive from it and override what they
// need; the base answers with neutral defaults.

#include "framework/gridwindows/dialogcombo.h"
#include "platform/appfw/object.h"

class CPBaseComboDialog;
class CPBaseList;
class CPComboDialog;

class CPComboDialogData : public CObject {
  DECLARE_DYNAMIC(CPComboDialogData)
 public:
  CPComboDialogData() = default;
  ~CPComboDialogData() override;

  virtual void Create(CWnd* owner, int id);
  // The drop-down for an opening; the opener hands this object to it.
  virtual CPComboDialog* CreateDropDown();
  virtual bool CreateDropDownWindow(CPBaseComboDialog* dropDown, CWnd* owner);
  virtual CPDialogCombo* GetCombo() { return &combo_; }
  // False: not handled, the owner is asked next.
  virtual bool FillList(int id, CPComboDialogList* list, const char* typedText, bool notTyped);
  virtual const ColumnDef* GetColumnTable() { return nullptr; }
  virtual void GetHeaderText(CString& out) { out.Empty(); }
  virtual void FormatText(CString& out, const char* rowText) { out = rowText ? rowText : ""; }
  // True: the data took care of the list and the drop-down's own list is not attached.
  virtual bool FillOwnList(CPBaseComboDialog*) { return false; }
  virtual CPBaseList* GetOwnList() { return nullptr; }
  virtual CWnd* GetScrollTarget() { return nullptr; }
  virtual void OnDropDownDestroyed() {}
  // The rows the data keeps, while UsesListBox answers false.
  virtual int GetRowCount() { return 0; }
  virtual int GetCurrentRow() { return 0; }
  virtual void SetCurrentRow(int) {}
  virtual void GetRowText(CString& out, int) { out.Empty(); }
  virtual void GetRowKey(CString& out, int) { out.Empty(); }
  virtual bool UsesListBox() { return false; }

 private:
  CPDialogCombo combo_;
};
