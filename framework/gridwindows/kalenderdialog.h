#pragma once
// CPKalenderDialog: the drop-down of a date combo. A small popup (template 904) holding one calendar control that
// lies under the combo, or above it when there is no room below. The keyboard focus stays in the combo's edit,
// which passes keys and characters to the calendar first; picking a date writes it into the edit as
// year-month-day and closes the drop-down.

#include "framework/gridwindows/combodialog.h"

class CPDateControlData;

constexpr UINT kKalenderTemplate = 904;
constexpr int kKalenderControlId = 9014;

class CPKalenderDialog : public CPBaseComboDialog {
 public:
  explicit CPKalenderDialog(CWnd* owner);
  ~CPKalenderDialog() override;

  bool Show(CWnd* owner, CPDialogComboEdit* edit, const RECT& anchor) override;
  bool Close(bool accept, bool closeFlag) override;
  void SelectPrevious() override { SyncEditFromSelection(); }
  void SelectNext() override { SyncEditFromSelection(); }
  bool OnEditKeyDown(UINT key, UINT repeat, UINT flags) override;
  bool OnEditChar(UINT ch, UINT repeat, UINT flags) override;
  void CommitCurrentRow() override { SyncEditFromSelection(); }
  // The edit's text from the first selected date, with the change messages to the combo's owner.
  void SyncEditFromSelection();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM, LPARAM) override { return 0; }

  CPDateControlData* GetDateData() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
};
