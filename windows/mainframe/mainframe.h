#pragma once
// CMainFrame: the program's one main window. On the shell's frame it adds the tool bar of 20 positions with the
// page title in the gap before the page buttons, the six status panes, the menu bar with the keys, the command
// table (commandrules.h) that enables every command the active page leaves to it and runs the commands the rooms
// registered, the title with the open closing, the page drop-down menus, the periodic save, and the work before
// the program ends.

#include <functional>

#include "framework/controls/hyperlink.h"
#include "framework/shell/appmainframe.h"
#include "windows/mainframe/commandrules.h"

// The tool bar's positions; 0 is a separator.
inline constexpr UINT kMainToolbarButtons[] = {32803, 0,     40803, 0,     40806, 40807, 40808,
                                               40809, 0,     33141, 0,     33023, 0,     57670,
                                               0,     33046, 33018, 32867, 40772, 33094};
inline constexpr int kMainToolbarCount = 20;
inline constexpr int kTitleLabelPosition = 14;
inline constexpr int kTitleLabelWidth = 150;
inline constexpr int kStatusPaneCount = 6;
inline constexpr UINT kIdleMessageId = 57345;
inline constexpr UINT kNavigationBarControlId = 123;
inline constexpr UINT PWM_VIEWS_REFRESHED = 0x948;
inline constexpr UINT ID_PAGE_MENU = 32810;
// The profile name under which the frame and its navigation bar keep their bar state.
inline constexpr char kBarStateName[] = "FjolmarBarState";
inline constexpr int kCapsPane = 4, kNumPane = 5;

class CBilageNodeInfo;
class CBlkData;
class CBlkDocument;

class CMainFrame : public CAppMainFrame, public IFrameCommandHost {
  DECLARE_DYNAMIC(CMainFrame)
 public:
  CMainFrame();
  ~CMainFrame() override;

  // The page's drop-down menu: built for the page kind (null when the kind has none); pageOwned tells whether
  // the page window, not the frame, takes the chosen command. splitterWindow: the window is a form window.
  static HMENU BuildPageMenu(int kind, bool splitterWindow, bool& pageOwned);
  void ShowContextMenu(int kind, CWnd* wnd) override;
  BOOL UseOfficeXPMenus() override;
  void PrepareExit(int doNotAskBureau) override;
  void ClearNavigatorState(UINT bits) override;
  void GetNavigatorWidth(SIZE& horz, SIZE& vert, SIZE& floating) override;
  void GetMessageString(UINT id, CString& message) const override;
  void OnUpdateFrameTitle(BOOL addToTitle) override;
  // Commands of the rooms' table run after the active page and the frame's own map have left them.
  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  BOOL HasCommandHandler(UINT id) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  CAppMainFrame& Frame() override { return *this; }
  // True when nothing is left unsaved.
  bool SaveAll() override;
  bool SaveClosing();
  void SetAutoSaveTimer(bool reloadFromIni);
  int GetAutoSaveMinutes() const { return autosaveMinutes_; }
  bool IsAutoSaveTimerRunning() const { return autosaveTimer_ != 0; }
  int GetAutoSaveTicks() const { return autosaveTicks_; }
  void ResetAutoSaveTicks() override { autosaveTicks_ = 0; }
  void RefreshFrameTitle() { OnUpdateFrameTitle(TRUE); }
  void LayoutToolBar(int clientWidth);
  // The start's kind is known only once the start parameters are read, after the frame was made: the bar is laid
  // out again for it (the bureau button shows in a bureau start only).
  void ApplyStartKind();
  // Shows or hides the navigation pane, keeping it for the annual report as the application asks.
  bool UpdateNavigatorState(bool show);
  bool IsNavigatorShown() const;
  // The bar state of the frame (barstate.cpp): a saved state is valid only when every bar it names is one of
  // the frame's control bars (ids above 65535 taken modulo 65536).
  bool IsBarStateValid(const char* name);
  void SaveBarState(const char* name);
  void LoadBarState(const char* name);
  // The Caps Lock and Num Lock panes show "CAP" and "NUM" while their keys are on.
  void UpdateKeyIndicators();
  // The program's state as the command table reads it.
  CCommandState ReadCommandState();
  // Opens the appendix of a node of the appendix tree, making its form anew when it was deleted; false when
  // there is no closing or the node opens nothing.
  bool OpenAppendix(CBilageNodeInfo* node);
  // Shows the annual report and hands it the note's name (the closing check's findings on notes).
  void OpenNote(const CString& note);
  // The mapping table on the account (-1: none chosen); OK refreshes the appendices' references.
  void OpenMappingDialog(int32_t account);

  CStaticLink& GetTitleLabel() { return titleLabel_; }
  // The navigation pane was hidden for the annual report.
  bool navigatorHiddenForReport = false;

 protected:
  int OnCreate(CREATESTRUCT* cs);
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  void OnClose();
  void OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu) override;
  // Called by PrepareExit after the save, before the windows close for the last time; nothing to do here.
  virtual void PrepareExitHook() {}
  // The exit's question whether to start the bureau product, after a start from it when it is not running.
  void AskToStartBureauProduct();
  LRESULT OnViewsRefreshed(WPARAM, LPARAM);

  // Commands built here (mainframecommands.cpp).
  void OnNavigate(UINT id);
  void OnIncomeStatement();
  void OnShowAccount();
  void OnResultWindow();
  void OnSelectAccount();
  void OnCreateAccount();
  void OnPrintAppendix();
  void OnLastUsedForm();
  void OnActionsDropDown();
  void OnClosingCheck();
  void OnMappingTable();
  void OnValueHelp();
  void OnLockPage();
  void OnFocusNavigator();
  void OnToggleNavigator();
  void OnMyPage();
  void OnFarReport();
  void OnSrfReport();
  void OnCloseChild();
  void OnProgramSettings();
  void OnAppAbout();
  void OnHandbook();
  void OnSupportTemplate();
  void OnSupportWeb();
  void OnReleaseNotes();
  void OnWorkflowHelp();
  void OnClosingChecklist();
  void OnUpdateNavigatorCheck(CCmdUI* ui);
  void OnUpdateLastUsedForm(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

 private:
  bool CreateStatusBar();
  void StopAutoSaveTimer();
  // Runs the handler the rooms' table holds for the command; false when it holds none.
  bool RunRoomCommand(UINT id);

  // The appendix dialogs open appendices and save the closing through the frame while it lives.
  void InstallAppendixHooks();
  void RemoveAppendixHooks();

  CStaticLink titleLabel_;
  std::function<int(CBilageNodeInfo&)> previousOpenAppendix_;
  std::function<bool()> previousSaveClosing_;
  int autosaveTicks_ = 0;
  int autosaveMinutes_ = -1;
  UINT_PTR autosaveTimer_ = 0;
};

CMainFrame* GetMainFrame();
// The title of the open closing: the company name, its fiscal year and its lock text.
CString GetClosingTitleText();
class CBokfData;
// The page of the income statement for the closing's kind: the function-divided one for kind 1, the ordinary one
// for kinds 0 and 2, none (0) for others.
int IncomeStatementPage(int kind);
// The first of the recently used forms when it still exists; a stale entry is removed from the list.
bool LastUsedForm(CBokfData& closing, int& type, int& index);
// The form document of the active form window, or null.
CBlkDocument* GetActiveBlkDocument();
// The form the user works in: with the appendix list active its current node's form (nodeHoldsNoForm set when
// that node holds none), else the active form window's form; null for none.
CBlkData* GetActiveFormBlock(bool* nodeHoldsNoForm = nullptr);
// The closing-check page's check, through the hooks of framehooks.h.
bool ClosingCheckShown();
void RerunClosingCheck();
// The edits of the "Arkiv" menu by start mode: a standalone start drops 33090, a start from the bureau product
// 33067 and 33133; the electronic-filing item is named for each.
void ApplyStartModeToFileMenu(HMENU fileMenu, bool standalone);
