#pragma once
// CARKopplaRefDlg, "Koppla referenser": the references of one report table to the rows of the group-accounts
// product's template, one a row or one an amount cell, picked from a drop-down of the template's rows. All edits
// go to a working copy; OK writes the references, the template document and alternative into the report.
// RunKopplaRef is the editor window's entry.

#include <memory>

#include "closing/report/editordata/arkopplaref.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/gridwindows/pgriddata.h"
#include "framework/shell/basedialog.h"
#include "platform/ui/messages.h"

class CReportCtrl;
class CReportRub;
class CRepTabell;
class CARKopplaRefDlg;

inline constexpr UINT IDD_AR_KOPPLAREF = 219;
inline constexpr int IDC_AKR_TITLE = 2852;
inline constexpr int IDC_AKR_DOCUMENT = 2502;
inline constexpr int IDC_AKR_ALTERNATIVE = 2503;
inline constexpr int IDC_AKR_SOURCE = 2504;
inline constexpr int IDC_AKR_CHOOSE = 2738;
inline constexpr int IDC_AKR_GRID = 2916;
inline constexpr int IDC_AKR_ROWLEVEL = 2915;
inline constexpr int IDC_AKR_OK = 1000;
inline constexpr int IDC_AKR_CANCEL = 2;
inline constexpr int IDC_AKR_HELP = 57670;
inline constexpr int IDC_AKR_PREVIEW = 1004;

// The element of the mapping-reference block and the document the preview wraps it in.
inline constexpr char kKopplaRefBlockElement[] = "ArsRedovisningKopplingsRefNot";

// The preview's parts from rooms above the editor: the group-accounts export's writer of the mapping-reference
// block, and the reference check that shows the XML. "&Förhandsgranska ..." stays disabled until both are there.
struct CKopplaRefPreviewHooks {
  // The whole block, from the start tag of the element (with the unit and the XBRL mark) to its end tag, for the
  // report (null: the open closing's) with replacement written in place of table.
  CString (*writeBlock)(CReportCtrl* report, const char* element, const CRepTabell& table, CRepTabell& replacement,
                        bool rowLevel) = nullptr;
  void (*showCheck)(CWnd* parent, const CString& xml) = nullptr;
};
// Installs the hooks and answers the previous ones.
CKopplaRefPreviewHooks SetKopplaRefPreviewHooks(const CKopplaRefPreviewHooks& hooks);

// The table's references as the grid shows them.
class CARKopplaRefData : public CPGridData {
 public:
  CARKopplaRefData(CARKopplaRefDlg& dialog, CArKopplaRefModel& model) : dialog_(dialog), model_(model) {}

  int GetRowCount() override { return model_.GetRowCount(); }
  int GetColCount() override { return model_.GetColCount(); }
  CString GetCellText(int row, int col) override;
  bool StoreCellText(int row, int col, const char* text) override;
  CString GetColumnTitle(int col) override;
  bool IsCellEditable(int row, int col) override { return !model_.IsReadOnly(row, col); }
  int GetCellType(int row, int col) override;
  bool HasColumnHeaders() override { return true; }
  // Widths in per cent of the grid, shared evenly.
  int GetColumnSizing() override { return 1; }
  int GetColumnWidth(int col) override;

 private:
  CARKopplaRefDlg& dialog_;
  CArKopplaRefModel& model_;
};

class CARKopplaRefDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CARKopplaRefDlg)
 public:
  // report may be null (nothing else in use is counted).
  CARKopplaRefDlg(CReportCtrl* report, CReportRub& heading, CRepTabell& table, CWnd* parent = nullptr);
  ~CARKopplaRefDlg() override;

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }
  void OnSize(UINT type, int cx, int cy) override;
  void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;
  void GetComboDialogHeader(CString& header, int id) override;

  // The template's row name of a reference; empty when none.
  CString TemplateRowName(const CString& reference) const;
  void MarkModified() { modified_ = true; }
  const CArKopplaRefModel& GetModel() const { return model_; }
  CPGrid& GetGrid() { return grid_; }

  // The new-layout template of the program's template folder; the chosen file (old layout), when any.
  CString defaultTemplatePath;
  CString chosenTemplatePath;
  bool useChosenFile = false;

 private:
  bool ReadTemplate(const CString& path, bool newLayout);
  void FillDocuments();
  void FillAlternatives();
  void FillSources();
  void EnableAlternatives();
  CRefCounts CountOver(const CRepTabell* special, bool rowLevel, CRefCounts& previous);
  bool NewLayout() const { return SendDlgItemMessage(IDC_AKR_SOURCE, CB_GETCURSEL, 0, 0) == 0; }

  void OnDocument();
  void OnAlternative();
  void OnSource();
  void OnChooseFile();
  void OnRowLevel();
  void OnOkCommand() { CloseOK(); }
  void OnCancelCommand() { OnCancel(); }
  // The help of the dialog's context, as F1 asks for it.
  void OnHelpCommand() { SendMessage(WM_COMMANDHELP, 0, 0); }
  void OnPreviewCommand();

  CReportCtrl* report_;
  CReportRub& heading_;
  CRepTabell& table_;
  CArKopplaRefModel model_;
  CARKopplaRefData data_;
  CPGrid grid_;
  CLunvikTemplate template_;
  CString docId_;
  int altIndex_;
  bool modified_ = false;
  bool choosing_ = false;

  DECLARE_MESSAGE_MAP()
};

// The editor window's reference-mapping command: refused with a message in a K2 report filed electronically;
// IDOK when the references were written.
int RunKopplaRef(CReportCtrl* report, CReportRub& heading, CRepTabell& table, CWnd* parent = nullptr);
