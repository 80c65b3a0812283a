#pragma once
// CCheckDeklDlg: the closing check ("Fjolmarskontroll"). It runs the check's groups into its own finding list,
// applies the done marks of earlier runs and shows the findings in an owner-drawn list: the group text on the
// first line of each group, an icon for the type, the description and the reference, with a filter, the type
// boxes, the suggested action of the selected finding, a button that marks a warning done or active again and
// one that goes to the finding's place. The same dialog is the finishing page's check (template 169), a modal
// run of the main window and the print centre, and the template editor's check of one statement (template 188,
// check-only mode), which reruns and stores only the statement group.

#include <functional>
#include <memory>
#include <vector>

#include "closing/checks/ccheck.h"
#include "framework/dialogs/anchorlayout.h"
#include "framework/lists/plist.h"
#include "framework/shell/basedialog2.h"

inline constexpr UINT IDD_CHECKDEKL = 169, IDD_CHECKDEKL_TEMPLATE = 188;

enum CheckDeklControl : int {
  IDC_CD_LIST = 7904,
  IDC_CD_HEADER = 8074,
  IDC_CD_FILTER = 2502,
  IDC_CD_TOGGLE = 2738,
  IDC_CD_HELP_LABEL = 2772,
  IDC_CD_HELP = 2852,
  IDC_CD_TYPE_GROUP = 8075,
  IDC_CD_ERRORS = 8076,
  IDC_CD_ERROR_ICON = 8077,
  IDC_CD_WARNINGS = 8078,
  IDC_CD_WARNING_ICON = 8079,
  IDC_CD_SAVE_SETTINGS = 8080,
  IDC_CD_OK = 1000,
  IDC_CD_CANCEL = 1842,
  IDC_CD_PRINT = 1004,
  IDC_CD_GOTO = 7905,
  IDC_CD_HELP_BUTTON = 57670,
  IDC_CD_DESCRIPTIONS = 8000,
  IDC_CD_TITLE = 1411,
  IDC_CD_FILTER_LABEL = 2501,  // "Visa:"
};
// The command of the main window's "Klarmarkera" and the finishing view's refresh.
inline constexpr UINT ID_CD_TOGGLE_DONE = 33033, ID_CD_REFRESH = 33132;

inline constexpr char kCannotMarkError[] = "Det går inte att klarmarkera fel.";
inline constexpr char kNothingFound[] =
    "Fjolmarskontrollen har utförts utan att någon varning, påpekande etc har påträffats.";
inline constexpr char kNoHelp[] = "Hjälp saknas";

class CCheckDeklDlg;

// The list draws the type column as an icon on the magenta transparent colour, "(K)" beside it for a done
// finding, and a done finding's line grey while every finding is shown.
class CCheckDeklList : public CPList {
 public:
  explicit CCheckDeklList(CCheckDeklDlg& dialog) : dialog_(dialog) {}
  void DrawItemText(const DRAWITEMSTRUCT& item, int column, const RECT& rect) override;
  void GetItemColumnText(CString& text, int item, int column) override;
  // The kind's picture and done mark, in place of its text.
  int GetCellTextWidth(HDC dc, int column, const CString& text) override;

 private:
  CCheckDeklDlg& dialog_;
};

class CCheckDeklDlg : public CBaseDialog2 {
  DECLARE_DYNAMIC(CCheckDeklDlg)
 public:
  explicit CCheckDeklDlg(UINT templateId = IDD_CHECKDEKL, const CString& title = CString(), CWnd* parent = nullptr);
  ~CCheckDeklDlg() override;

  // Check-only: no going to findings, OK and Cancel shown; the template editor's use.
  void SetCheckOnlyMode(bool checkOnly) { checkOnly_ = checkOnly; }
  // The groups a run takes: the statement group for one statement only (the marks of the other groups then stay
  // as they are when this run stores its own).
  void SetStatementOnly(bool balanceSheet);
  // The groups of the main window's modal run.
  void SetMainWindowGroups();
  // Any other run: what it appends and whether it is the whole check (a partial run keeps the other marks).
  void SetGroupRunner(std::function<void(CCheckList&)> runner, bool wholeCheck);
  // Empties the findings and runs the dialog's groups (all ten unless narrowed above).
  void RunAllChecks();
  // The open errors and warnings after the done marks are applied.
  int CountFindings(int& errors, int& warnings);
  bool FoundNothing() const { return findings_.HasOnlyHeaders(); }
  // Modal inside the framework's container; the dialog's result (1 OK, 1842 Avbryt, 7905 gone to a finding).
  int RunModal(CWnd* parent);
  // Runs the check again and fills the list; only once the window exists.
  void Refresh();
  // One tab-separated token a finding with its chain's references, for the template editor's list.
  CString GetFindingsText() const;
  bool HasSelection();
  // The marks become the done findings of this run.
  void StoreDoneMarks();

  CCheckList& GetFindings() { return findings_; }
  CCheckDeklList* GetList() const { return list_.get(); }
  // The finding shown on a line, or null.
  CCheck* FindingOfLine(int line) const;
  int GetFilter() const { return filter_; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDestroy() override;
  void OnToggleDone();
  void OnGoTo();
  void OnShowComboChange();
  void OnTypeBoxChanged();
  void OnSaveSettings();
  void OnPrint();
  void OnCancelButtonClicked();
  void OnListSelectionChanged();
  void OnListDoubleClick();
  void OnRefreshCommand() { Refresh(); }
  void OnUpdateToggleDone(CCmdUI* ui);

 private:
  void FillList();
  void UpdateSelectionControls();
  CCheck* SelectedFinding();
  bool ShowsKind(int32_t kind) const;

  CString title_;
  CCheckList findings_;
  std::unique_ptr<CCheckDeklList> list_;
  std::vector<CCheck*> lineFindings_;
  std::vector<AnchorEntry> anchors_;  // the resize table, with the type group's caption once it exists
  std::function<void(CCheckList&)> runGroups_;
  bool wholeCheck_ = true;
  bool checkOnly_ = false;
  bool modal_ = false;
  bool initialised_ = false;
  bool filling_ = false;
  int filter_ = 0;
  int showWarnings_ = 1;
  int showErrors_ = 1;

  DECLARE_MESSAGE_MAP()
};

// The main window's and the print centre's run: groups 1, 2, 3, 4, 6 and 7; nothing found is said in a box and
// answers 1, else the dialog's modal result.
int RunClosingCheckDialog(CWnd* parent, UINT templateId = IDD_CHECKDEKL, const CString& title = CString());
// The template editor's check of the statement it edits ("Kontroll av mallen", template 188, check-only): the
// statement group alone, shown modally when it finds anything; true when it finds nothing (said in a box when
// showAllClear) or the user closes the dialog with OK. Also the same findings as one text for the validation list.
bool RunTemplateCheckDialog(CWnd* parent, bool balanceSheet, bool showAllClear);
CString TemplateCheckFindingsText(bool balanceSheet);
// The whole check run unseen: the open errors and warnings after the done marks.
void CountClosingCheck(int& errors, int& warnings);
