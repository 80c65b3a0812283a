#pragma once
// The appendix picker of the appendix window's button row: a dialog combo whose drop-down lists the numbered
// appendices ("title\tnumber", the form uid as value), filled by the open appendix dialog, searchable by title or
// number. GetActiveAppendixDialog finds that dialog on the appendix page view without opening it.

#include "framework/gridwindows/combodialogdata.h"

class CFjolMarBilDlg;

class CBilageComboDialogData : public CPComboDialogData {
 public:
  bool FillList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;
  int GetRowCount() override { return rowCount_; }
  int GetCurrentRow() override { return currentRow_; }
  void SetCurrentRow(int row) override { currentRow_ = row; }
  void GetRowText(CString& out, int) override { out.Empty(); }
  void GetRowKey(CString& out, int) override { out.Empty(); }
  void FormatText(CString& out, const char* rowText) override { out = rowText ? rowText : ""; }
  bool UsesListBox() override { return true; }
  void GetHeaderText(CString& out) override { out = "Bilaga\tBilage Nr"; }

 private:
  int32_t rowCount_ = 0;
  int32_t currentRow_ = 0;
};

// The appendix page view's dialog when the view and its page exist; null otherwise.
CFjolMarBilDlg* GetActiveAppendixDialog();
// The open appendix dialog's tree is painted again (after a renumbering); nothing without one.
void RefreshAppendixDialogTree();
