#pragma once
// CArSDlg: "Skapa standarddokument", the template's documents as an indented check list in which the user ticks
// what to add to the company's annual report. Documents the report has are ticked and greyed. Without a report
// yet (first-report mode) the company type is asked first and the documents whose default condition holds are
// ticked in advance; a K2 closing without electronic filing then makes them at once, unseen. "&Skapa" marks the
// ticked entries chosen in the controller's list; the editor then joins them into the report.

#include <vector>

#include "platform/ui/messages.h"
#include "windows/dialogs/fjolmarbasedialog.h"
#include "windows/forms/appendices/checklist.h"

class CArCtrl;
class CArSTree;
class CReportCtrl;

inline constexpr UINT IDD_AR_STANDARD_DOCUMENTS = 808;
inline constexpr int IDC_ARS_LIST = 9510;
inline constexpr int IDC_ARS_CREATE = 9710;
inline constexpr int IDC_ARS_HELP = 57670;

// One listed row: its entry in the controller's list, its depth and whether it is ticked.
struct CArSRow {
  int entry = 0;
  int depth = 1;
  bool ticked = false;
};

// A row ticked now ticks everything below it and its chain of parents; a row unticked unticks what lies below it.
void ArSPropagateTick(std::vector<CArSRow>& rows, int row);
// The ticked rows chosen in the list: a row deeper than 3 with everything below it (deeper entries are not
// listed), any other with its parents.
void ArSChooseTicked(const std::vector<CArSRow>& rows, CArSTree& list);

class CArSDlg : public CFjolmarBaseDialog {
  DECLARE_DYNAMIC(CArSDlg)
 public:
  static constexpr int kDeepestListed = 4;

  explicit CArSDlg(CWnd* parent);
  ~CArSDlg() override;

  void Setup(CArCtrl* ctrl, bool firstReport);
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void CloseOK() override { OnCreate(); }
  void OnOK() override { OnCreate(); }

  CAppendixCheckList checkList;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillList(bool locked);
  void OnCreate();
  // The help of the dialog's context, as F1 asks for it.
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }
  void Drop();
  std::vector<CArSRow> Rows() const;

  CArCtrl* ctrl_ = nullptr;
  CArSTree* list_ = nullptr;
  bool firstReport_ = false;

  DECLARE_MESSAGE_MAP()
};

// The editor's choice of standard documents: the dialog, then the join of what was chosen. True when the report
// changed.
bool ChooseStandardDocuments(CWnd* parent, CArCtrl& ctrl);
// After a join in a K2 report filed electronically: when one signature document named the audit firm before
// (countBefore) and two do now, both get the first non-empty name.
void CopyAuditFirmToJoinedSignatures(CReportCtrl* report, int countBefore);
