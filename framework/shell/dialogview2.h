#pragma once
// CDialogView2: a page view that edits one record at a time. It keeps a record state word, asks whether to save
// or discard a changed record before the page is left, and answers the record commands (save, delete, undo,
// first/previous/next/last). CDataDialogView steps through a list of records by index and switches between the
// list and one record.

#include "framework/shell/dialogview.h"

// Bits of the record state word.
constexpr int kRecordSettled = 1;
constexpr int kRecordNew = 2;
constexpr int kRecordEditing = 4;
constexpr int kRecordKept = 8;  // the derived view's own; counts as new for navigation and deletion
constexpr int kRecordModified = 16;
constexpr int kRecordUnsaved = 0x1E;
constexpr int kRecordBusy = 0x0E;
constexpr int kRecordNewOrKept = 0x0A;
// Answers of AskSaveChanges (the message box's ids).
constexpr int kRecordGoOn = 6, kRecordDiscarded = 7, kRecordStay = 2;
// Record commands.
constexpr UINT ID_RECORD_DELETE_CMD = 40803, ID_RECORD_SAVE_CMD = 40804, ID_RECORD_UNDO_CMD = 40805;
constexpr UINT ID_RECORD_FIRST_CMD = 40806, ID_RECORD_PREV_CMD = 40807, ID_RECORD_NEXT_CMD = 40808,
               ID_RECORD_LAST_CMD = 40809;
constexpr UINT ID_RECORD_LIST = 32802, ID_RECORD_LIST2 = 40827;
constexpr UINT IDS_RECORD_SAVE_QUESTION = 1651, IDS_RECORD_SAVE_BUTTONS = 1652, IDS_RECORD_DELETE_QUESTION = 1653;

class CDialogView2 : public CDialogView {
  DECLARE_DYNAMIC(CDialogView2)
 public:
  virtual void OnStateChanged(int oldState, int newState);
  virtual int GetRecordState() { return m_nState; }
  virtual void SetRecordState(int state);
  virtual void MarkModified() { SetRecordState(GetRecordState() | kRecordModified); }
  virtual BOOL IsRecordValid() { return TRUE; }
  virtual void OnRecordHook() {}
  virtual BOOL SaveChanges() { return FALSE; }
  virtual BOOL DeleteRecord();
  virtual BOOL DiscardChanges(BOOL fromCommand);
  virtual BOOL IsListMode() { return FALSE; }
  virtual int GetRecordCount() { return 0; }
  virtual int GetCurrentIndex() { return 0; }
  virtual BOOL NavigateRecord(UINT /*commandId*/) { return CanNavigateRecords(); }
  virtual BOOL AskDeleteRecord();
  virtual void OnDeleteWhileEditing() {}
  virtual void UpdateSave(CCmdUI* ui) { ui->Enable((GetRecordState() & kRecordUnsaved) != 0); }
  virtual void UpdateDelete(CCmdUI* ui) { ui->Enable((GetRecordState() & kRecordBusy) == 0); }
  virtual void UpdateUndo(CCmdUI* ui) { ui->Enable((GetRecordState() & kRecordUnsaved) != 0); }
  virtual void UpdateNavigate(CCmdUI* ui);
  // 6 go on (nothing to keep, or saved), 7 go on (changes discarded), 2 stay.
  virtual int AskSaveChanges();
  virtual int AskSaveChangesNow() { return AskSaveChanges(); }
  virtual BOOL GetListText(CString& text) {
    text.Empty();
    return TRUE;
  }
  virtual void GetSaveNewQuestion(CString& text);
  virtual void GetSaveChangedQuestion(CString& text);
  virtual void GetSaveButtons(CString& text);
  virtual int GetSaveDefaultButton() { return 3; }

  BOOL CanNavigateRecords() override { return AskSaveChanges() != kRecordStay; }
  void OnPageChanging() override;
  void OnPageModified() override;
  BOOL CanDeactivate(BOOL quiet) override;
  bool IsEditingRecord() override { return (GetRecordState() & kRecordUnsaved) != 0; }

 protected:
  // Whether the navigate command may run for the current index and count.
  static bool NavigateEnabled(UINT id, int state, bool hasRecords, int current, int count);
  void OnDeleteCommand() { DeleteRecord(); }
  void OnSaveCommand() { SaveChanges(); }
  void OnUndoCommand() { DiscardChanges(TRUE); }
  void OnNavigateCommand(UINT id) { NavigateRecord(id); }
  void OnUpdateDelete(CCmdUI* ui) { UpdateDelete(ui); }
  void OnUpdateSave(CCmdUI* ui) { UpdateSave(ui); }
  void OnUpdateUndo(CCmdUI* ui) { UpdateUndo(ui); }
  void OnUpdateNavigate(CCmdUI* ui) { UpdateNavigate(ui); }
  DECLARE_MESSAGE_MAP()

  int m_nState = 0;
};

class CDataDialogView : public CDialogView2 {
  DECLARE_DYNAMIC(CDataDialogView)
 public:
  // The derived view shows the new current record; FALSE refuses.
  virtual BOOL OnCurrentChanged(int oldIndex, int newIndex) = 0;
  virtual void SetCurrentRecord(int index);
  // The derived view switches between list and record after m_bShowList changed; FALSE refuses.
  virtual BOOL ApplyListMode() = 0;
  virtual BOOL HasRecords() { return m_bHasSource && GetRecordCount() > 0; }

  BOOL NavigateRecord(UINT commandId) override;
  void UpdateNavigate(CCmdUI* ui) override;
  int GetCurrentIndex() override { return m_nCurrent; }
  BOOL IsListMode() override { return m_bShowList; }

  BOOL m_bShowList = TRUE;
  BOOL m_bHasSource = FALSE;
  int m_nCurrent = 0;

 protected:
  void OnToggleList();
  void OnUpdateToggleList(CCmdUI* ui) { ui->Enable(HasRecords()); }
  DECLARE_MESSAGE_MAP()
};
