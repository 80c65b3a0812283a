#pragma once
// CArDlg: the annual-report page of the closing window (page 13002 of the annual-report view). On the left the
// document tree of the report; on the right the selected document: its heading, the list of its alternatives, up
// to two text panes and one table grid, or a signature page. Review mode puts a print preview of the document in
// place of the panes, in which a right click selects the document under the cursor. Every change goes through the
// editor controller and is preceded by the closing's edit permission for the annual report; the first change of a
// template alternative makes it the heading's chosen one.

#include <memory>
#include <vector>

#include "closing/report/editordata/arctrl.h"
#include "framework/controls/pcombo.h"
#include "framework/controls/pedit.h"
#include "framework/shell/basedialog2.h"
#include "platform/appfw/gdiobj.h"
#include "windows/report/editor/artreelistbox.h"
#include "windows/report/editor/prichedit.h"
#include "windows/report/editor/richtextadapter.h"
#include "windows/report/window/areditortree.h"
#include "windows/report/window/arpreviewclick.h"
#include "windows/report/window/arwindowparts.h"

class CReportCtrl;
class CReportRub;

inline constexpr UINT IDD_AR_EDITOR = 819;
inline constexpr int kArEditorPageId = 13002;

enum ArDlgControl : int {
  IDC_AR_TREE = 9724,
  IDC_AR_HEADING = 9725,
  IDC_AR_ALTERNATIVES = 2679,
  IDC_AR_TEXT_BEFORE = 9828,
  IDC_AR_GRID = 9829,
  IDC_AR_TEXT_AFTER = 9830,
  IDC_AR_PREVIEW = 7008,
  IDC_AR_DOWN = 9831,
  IDC_AR_UP = 9832,
  IDC_AR_COLLAPSE_ALL = 9833,
  IDC_AR_EXPAND_BRANCH = 9834,
  IDC_AR_EXPAND_ALL = 9835,
  IDC_AR_BALANCE_TEMPLATE = 1011,
  IDC_AR_INCOME_TEMPLATE = 2739,
  IDC_AR_APPENDICES = 2740,
  IDC_AR_ACCOUNT_SUMMARY = 2741,
  IDC_AR_PRINT_PREVIEW = 9840,
  IDC_AR_FIELDS = 9836,
  IDC_AR_HELP_WINDOW = 9719,
  IDC_AR_PANE_AREA = 9841,
  IDC_AR_GOTO_CAPTION = 1012,
  IDC_AR_GOTO_SPARE = 1014,
  IDC_AR_K2_NOTICE = 1013,
  IDC_AR_PAGE_CAPTION = 1411,
  IDC_AR_TAB_AREA = 1935,
};

enum ArDlgCommand : UINT {
  ID_ARW_NEW_DOCUMENT = 40800,
  ID_ARW_CHANGE_DOCUMENT = 40801,
  ID_ARW_DELETE_DOCUMENT = 40803,
  ID_ARW_FIRST = 40806,
  ID_ARW_PREVIOUS = 40807,
  ID_ARW_NEXT = 40808,
  ID_ARW_LAST = 40809,
  ID_ARW_DONE = 33033,
  ID_ARW_DELETE_ROW_KEY = 505,
  ID_ARW_INSERT_ROW_KEY = 506,
  ID_ARW_LINE_BREAK = 45014,
  ID_ARW_ROW_PROPERTIES = 45003,
  ID_ARW_CELL_PROPERTIES = 45004,
  ID_ARW_TEXT_PROPERTIES = 45005,
  ID_ARW_HEADING_PROPERTIES = 45006,
  ID_ARW_CHANGE = 45000,
  ID_ARW_PROPERTIES = 33063,
  ID_ARW_NOTHING = 45007,
  ID_ARW_BOLD = 45010,
  ID_ARW_ITALIC = 45011,
  ID_ARW_UNDERLINE = 45016,
  ID_ARW_REVIEW = 45018,
  ID_ARW_HELP = 45019,
  ID_ARW_SUPERSCRIPT = 45012,
  ID_ARW_MAP_REFERENCES = 45008,
  ID_ARW_TRACE_ACCOUNTS = 45009,
  ID_ARW_FIELD_COMMAND = 45015,
  ID_ARW_FETCH_FIELDS = 45017,
  ID_ARW_BOLD_BUTTON = 1009,
  ID_ARW_ITALIC_BUTTON = 1010,
  ID_ARW_EDIT_UNCHECKED = 1666,
  ID_ARW_NEW_BUTTON = 9710,
  ID_ARW_CHANGE_BUTTON = 9827,
  ID_ARW_NEW_ALIAS = 1618,
  ID_ARW_CONSUMED = 33082,
  ID_ARW_DELETE = 1107,
};

// Framework messages the page takes: delete and insert a table row.
inline constexpr UINT PWM_AR_DELETE_ROW = 0x915;
inline constexpr UINT PWM_AR_INSERT_ROW = 0x916;
inline constexpr UINT PWM_LINK_CLICKED = 0x93A;

// The K2 documents that the top level of a K2 report lets move, among themselves only.
bool IsK2MovableDocId(const CString& docId);
// The help context of a heading's document id: 819, or the digits of an "S" id shifted left 16 bits.
DWORD ArHelpContextOf(const CString& docId);
// A heading's effective bold, italic and underline: its own flag where it has one, else its level's setting.
struct CArHeadingStyle {
  bool bold = false, italic = false, underline = false;
};
CArHeadingStyle ArHeadingStyleOf(const CReportRub& heading);
// The cell text with a line break in place of the selection from start to end.
CString ArTextWithLineBreak(const CString& text, int start, int end);

class CArDlg : public CBaseDialog2, public IArEditorWindow, public IArTreeMenuOwner {
  DECLARE_DYNAMIC(CArDlg)
 public:
  // The page of the closing's report controller.
  explicit CArDlg(CReportCtrl* report, CWnd* parent = nullptr);
  ~CArDlg() override;

  BOOL OnInitDialog() override;
  DWORD GetHelpContextId() override;
  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlSetFocus(WPARAM wParam, LPARAM lParam) override;
  // The page's items on the shared right-button menu, after those of the clicked pane or grid, or alone.
  void AddContextMenuItems() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnNcDestroy() override;

  // IArEditorWindow: what the controller asks after its changes.
  void RefreshAll() override;
  void RefreshHeadingField() override { FillHeadingField(); }
  void LayoutPanes() override;
  void RepaintTree() override;
  void RebuildTree() override;

  // IArTreeMenuOwner and the page view's update handlers.
  bool CanEditCurrent() override;
  bool IsHeadingEditableK2() override;
  bool GridShowsTable() override { return gridShown_; }
  bool CanNavigate(UINT command) const;

  // Opens the document of that title (note numbering, letter case ignored); false when none has it.
  bool SelectHeadingByTitle(const char* title);
  // Selects the heading's row and makes it current.
  bool SelectHeading(const CReportRub* heading);

  bool IsReviewMode() const { return review_; }
  const CString& GetModeButtonText() const { return modeButtonText_; }
  CArCtrl& GetController() { return ctrl_; }
  CArEditorTree& GetTree() { return tree_; }
  CPRichEditCtrl& GetPane(bool after) { return after ? textAfter_ : textBefore_; }
  CPreviewCtrlMetaClick& GetPreview() { return preview_; }
  CPrintHandlerClick& GetPrintHandler() { return printHandler_; }
  CPCombo& GetAlternatives() { return alternatives_; }
  CPEdit& GetHeadingField() { return headingField_; }
  IArTableGrid* GetTableGrid() const { return grid_.get(); }
  // How many items were laid out (0 to 3) and which panes show.
  int GetLaidOutCount() const { return laidOut_; }
  bool IsPaneShown(bool after) const { return after ? afterShown_ : beforeShown_; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Escape in a text pane or the heading ends the typing there (a typed-over heading gets its text back): the
  // focus goes back to the tree, and the editor stays open.
  void OnCancelCommand() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Opening and selection.
  bool EnsureDocument();
  void SelectCurrentDocument();
  void SelectRow(int row);
  void FillHeadingField();
  void FillAlternatives();
  void ShowHelpText();
  void UpdateHeadingReadOnly();
  void UpdateModeButton();
  void SplitPaneArea();
  void LayoutK2Notice();
  void PlaceText(CPRichEditCtrl& pane, RichTextAdapter& adapter, int item);
  void PrintForReview();
  void ShowSignatureTab(int which);
  void RefreshTabs();

  // The change protocol.
  bool OnBeginModify(int controlId);
  void OnControlChanged(int controlId);
  void OnControlCommitted(int controlId);
  void StoreTexts();
  void StoreHeadingText();
  void CommitAlternative();
  bool BeginEditReport() const;
  int ControlIdOf(HWND window) const;

  // Commands.
  void OnToggleReview();
  void OnToggleDone();
  void ToggleDone(CArTreeItem* row);
  void OnNavigate(UINT command);
  void OnNewDocument();
  void OnChangeDocument();
  bool EditDocument(bool isNew, bool note, bool restricted);
  void OnDeleteDocument();
  void OnMoveDocument(bool down);
  CArTreeItem* FindMoveTarget(CArTreeItem* row, bool down);
  void AddStandardDocuments();
  bool ChooseDocuments();
  void CollapseAll();
  void ExpandBranch();
  void ExpandAll();
  void OnFormat(UINT command);
  void ApplyHeadingStyle(int style);
  void SetHeadingFont(bool bold, bool italic, bool underline);
  void OnProperties(UINT command);
  void OnPropertiesByFocus();
  void OnFieldCommand();
  void OnDeleteRow();
  void OnInsertRow();
  bool MayChangeRows();
  void AfterRowChange();
  void OnInsertLineBreak();
  void OnPreview();
  void OnOpenPage(UINT command);
  void OnGridPart(UINT command);
  void OnUpdateCommand(CCmdUI* ui);
  // Whether a command of the page can run now; false for a part that is not installed.
  bool IsCommandEnabled(UINT command);
  void ShowContextMenu(int x, int y);
  bool OnPreviewClick(POINT screenPoint);

  CArCtrl ctrl_;
  CReportCtrl* report_;
  CArEditorTree tree_;
  CPCombo alternatives_;
  CPEdit headingField_;
  CPRichEditCtrl textBefore_;
  CPRichEditCtrl textAfter_;
  RichTextAdapter beforeAdapter_{&textBefore_};
  RichTextAdapter afterAdapter_{&textAfter_};
  std::unique_ptr<IArTableGrid> grid_;
  CPreviewCtrlMetaClick preview_;
  CPrintHandlerClick printHandler_;
  std::unique_ptr<IArSignatureTab> boardTab_;
  std::unique_ptr<IArSignatureTab> auditorTab_;
  CFont headingFont_;
  CString modeButtonText_;

  bool review_ = false;
  int laidOut_ = 0;
  int beforeItem_ = -1, gridItem_ = -1, afterItem_ = -1;
  bool beforeShown_ = false, gridShown_ = false, afterShown_ = false;
  bool headingChanged_ = false, textsChanged_ = false, gridChanged_ = false, comboChanged_ = false;
  bool editDialogRunning_ = false;
  bool filling_ = false;
  bool committingCombo_ = false;
  int lastFocused_ = 0;
  int formatTarget_ = 0;  // 9828, 9830 or 0

  DECLARE_MESSAGE_MAP()
};
