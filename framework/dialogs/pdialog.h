#pragma once
// CPDialog: the root of every framework dialog. Framework controls report focus, change, validation and key events
// to it through the private messages of ctrlmessages.h; it adds Enter handling, validation of all controls, change
// flags, focus and show helpers, the right-button menu hook, help by context id, "URN:" links and the hooks of an
// embedded web browser (none is ever embedded here, so those hooks stay inert).

#include "framework/controls/ctrlhost.h"
#include "framework/dialogs/anchorlayout.h"
#include "framework/dialogs/dialogcolors.h"
#include "framework/markup/arealayouthost.h"
#include "platform/appfw/dialog.h"

struct UrnLinkEntry;
struct UrnLinkRecord;

// Bits of CPDialog's mode flags, set by the application shell.
constexpr int32_t kModePageInView = 0x1;
constexpr int32_t kModeHostedInContainer = 0x2;
constexpr int32_t kModeHostsSubPages = 0x4;
constexpr int32_t kModeSubPageInTab = 0x8;
// Change flag: the dialog's values were modified.
constexpr int32_t kChangeFlagModified = 0x2;
constexpr UINT kCmd519 = 519;

class CPDialog : public CDialog, public CPCtrlHost, public CAreaLayoutHost {
  DECLARE_DYNAMIC(CPDialog)
 public:
  CPDialog();
  CPDialog(const char* templateName, CWnd* parent);
  explicit CPDialog(UINT templateId, CWnd* parent = nullptr);
  ~CPDialog() override;

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  // Ends the dialog with the class library's OK when it has an IDOK control; otherwise Enter handling.
  void OnOK() override;

  virtual void ReservedA(LPARAM value);
  virtual void ReservedB(LPARAM value);
  virtual void GotoNextControl();
  virtual void OnEnterKey();
  // False only when the control answers PWM_VALIDATE with 3; id -1 and missing controls are valid.
  virtual BOOL ValidateControl(int id);
  // ValidateControl for every child in z-order; false at the first invalid one.
  virtual BOOL ValidateAllControls();
  // Makes the focused framework edit store and report its input.
  virtual void CommitFocusedControl();
  virtual void SetModified();
  // Stores flags unless the change-flag lock is set.
  virtual void SetChangeFlags(int32_t flags);
  virtual int32_t GetChangeFlags();
  // Dialogs add their items to the shared right-button menu here.
  virtual void AddContextMenuItems();
  virtual BOOL IsRepaintOnEnable(int id);
  // An owner-drawn list asks before it draws a cell; true means the dialog drew it.
  virtual BOOL DrawListCell(int listId, HDC dc, int row, int column, const char* text, const RECT& rect, UINT flags,
                            BOOL selected);
  virtual void OnHtmlLinkCommand(UrnLinkRecord* record);
  virtual BOOL AllowHtmlMouse();
  // 0 = the class library's help by template id.
  virtual DWORD GetHelpContextId();
  virtual BOOL HandleUrnLink(const char* linkText);
  virtual void OnHtmlBeforeNavigate(const char* url, BOOL* cancel);
  virtual void OnHtmlNavigateComplete(LPARAM value);
  virtual void OnHtmlNewWindow(BOOL* cancel);
  virtual int OnCreate(CREATESTRUCT* cs);
  virtual void OnDestroy();
  virtual LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnCtrlChangeRefused(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnCtrlRequest(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnCtrlSetFocus(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnCtrlKillFocus(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnCtrlSpin(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnQueryCtrlState(WPARAM wParam, LPARAM lParam);
  virtual void OnRButtonDown(UINT flags, CPoint point);
  virtual LRESULT OnCollectContextMenu(WPARAM wParam, LPARAM lParam);
  virtual void OnCmd519();
  // The class library's OK: data exchange and end with IDOK.
  virtual void CloseOK();
  virtual void OnSize(UINT type, int cx, int cy);
  virtual LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  virtual void OnNcDestroy();
  virtual void OnListLayoutApplied();

  // Focus helpers: WM_NEXTDLGCTL to the control when it exists, is enabled and (where asked) visible; else 0.
  LRESULT GotoControl(int id);
  LRESULT SetFocusToControl(int id, bool onlyIfVisible);
  void FocusFirstTabStop();
  // Enables or disables the control with that id; CPDialog2 adds the framework controls' bookkeeping. The
  // framework controls route their own enable requests here.
  virtual void EnableControl(int id, BOOL enable);
  // Hides (moving the focus on first) or shows a control, disabling or enabling it with it.
  void ShowControl(int id, bool show);
  void ShowControls(const int* ids, bool show);  // ids ended by -1
  // The control's window rectangle in client coordinates; empty when there is none.
  void GetControlRect(int id, RECT* rect) const;
  bool IsTopLevelDialog() const;
  // Limits right to maxWidth and bottom to maxHeight where these are positive.
  void ApplyMaxSize(RECT* rect) const;
  void SetMaxSize(int width, int height);
  void RestorePosition();
  // A framework button's highlight (CPButton::SetHighlight) and its previous state; false for other controls.
  BOOL SetButtonHighlight(int id, bool on);
  void GetControlText(CString& text, int id) const;
  void SetControlTextRes(int id, UINT stringId);

  // State the application shell and the helpers of the toolkit read and set.
  void SetModeFlags(int32_t flags) { modeFlags = flags; }
  int32_t GetModeFlags() const { return modeFlags; }
  void SetChangeFlagsLock(int32_t lock) { changeFlagsLock = lock; }
  int32_t GetChangeFlagsLock() const { return changeFlagsLock; }
  bool IsChangedSinceCommit() const { return changedSinceCommit; }
  int GetFocusedCtrlId() const { return focusedCtrlId; }
  BYTE GetLastChar() const { return lastChar; }
  int GetTemplateId() const { return templateId; }
  void SetUrnLinkTable(const UrnLinkEntry* table) { urnLinkTable = table; }
  void SetSavePosition(bool save) { savePosition = save; }
  CWnd* GetScrollTarget() const { return scrollTarget; }
  void SetScrollTarget(CWnd* target) { scrollTarget = target; }
  const CRect& GetInitialClientRect() const { return initialClientRect; }
  int GetMaxWidth() const { return maxWidth; }
  int GetMaxHeight() const { return maxHeight; }
  bool DrawsSizeGrip() const { return drawSizeGrip; }

  // What the framework controls ask of their dialog.
  void FocusHostedControl(int id, bool onlyIfVisible) override { SetFocusToControl(id, onlyIfVisible); }
  void EnableHostedControl(int id, bool enable) override { EnableControl(id, enable); }
  void ShowHostedControl(int id, bool show) override { ShowControl(id, show); }
  RECT HostedControlRect(int id) const override;
  bool RepaintsOnEnable(int id) override { return IsRepaintOnEnable(id) != FALSE; }
  HWND ScrollTargetWindow() const override { return scrollTarget ? scrollTarget->GetSafeHwnd() : nullptr; }
  void HandleEnterKey() override { OnEnterKey(); }
  // What its expandable areas ask.
  void ShiftResizeRecords(std::span<const int> above, std::span<const int> below, int areaId, int shift) override;
  void FocusAreaControl(int id) override { GotoControl(id); }

  // Colours: the dialog's own, or the program-wide defaults while they are not set.
  COLORREF GetBackColor() const { return colors.GetBackColor(); }
  COLORREF GetTextColor() const { return colors.GetTextColor(); }
  COLORREF GetDisplayBackColor() const { return colors.GetDisplayBackColor(); }
  // Stores both and answers the previous background.
  COLORREF SetBackColor(COLORREF back, COLORREF text) { return colors.SetBackColor(back, text); }

  // Anchored resizing: the table (not owned) and its records; -1 sizes take the client rectangle.
  bool SetResizeTable(const AnchorEntry* table, int referenceWidth = -1, int referenceHeight = -1);
  void InitResizeLayout(bool force, int referenceWidth = -1, int referenceHeight = -1);
  void RecordResizeLayoutAgain();
  void AddToAnchorBottomGap(int id, int delta) { anchors.AddToBottomGap(id, delta); }
  void MoveAnchorRect(int id, int delta) { anchors.MoveRecordedRect(id, delta); }
  void AddToAnchorHeight(int id, int delta) { anchors.AddToRecordedHeight(id, delta); }
  bool GetAnchorRecord(int id, int* rightGap, int* bottomGap, RECT* rect) const {
    return anchors.GetRecord(id, rightGap, bottomGap, rect);
  }
  bool SetAnchorRecord(int id, int rightGap, int bottomGap, const RECT* rect, bool add) {
    return anchors.SetRecord(id, rightGap, bottomGap, rect, add);
  }
  CAnchorLayout& GetAnchorLayout() { return anchors; }
  AnchorMaxSize GetAnchorMaxSize() const { return AnchorMaxSize{maxWidth, maxHeight}; }

 protected:
  LRESULT OnUrnLinkMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenFolderMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
  LRESULT OnCtlColorMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetBackColor(WPARAM, LPARAM) { return LRESULT(GetBackColor()); }
  LRESULT OnGetTextColor(WPARAM, LPARAM) { return LRESULT(GetTextColor()); }
  LRESULT OnRelayout(WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void SaveWindowPosition();
  bool HasSizingBorder() const;
  void AddMultiLineToSingleLineEdits();

  bool changedSinceCommit = false;
  bool drawSizeGrip = true;
  bool savePosition = false;
  CRect initialClientRect;
  BYTE lastChar = 0;
  int32_t changeFlagsLock = 0;
  int32_t changeFlags = 0;
  int32_t modeFlags = 0;
  HICON smallIcon = nullptr;
  CWnd* scrollTarget = nullptr;
  int32_t maxWidth = -1;
  int32_t maxHeight = -1;
  const UrnLinkEntry* urnLinkTable = nullptr;
  int32_t templateId = 0;
  CDialogColors colors;  // text and background colours and the WM_CTLCOLOR brush
  CAnchorLayout anchors;  // anchor table, recorded distances and records
  int32_t focusedCtrlId = -1;
  int32_t savedWaitCursorCount = 0;

  DECLARE_MESSAGE_MAP()
};

// The program-wide default maximum size of dialogs constructed afterwards; -1 = no limit, other values are scaled
// to the screen.
void SetDefaultMaxDialogSize(int width, int height);
// Commits the focused control of the first CPDialog among the focus window and its parents.
void CommitFocusedDialogControl();
// "Button" (letter case ignored) of kind push button, default push button or owner-drawn.
bool IsPushButtonLike(HWND window);
// A saved window rectangle moved into the work area (off the left, right, bottom, then top edge) and cut to it.
RECT FitRectIntoWorkArea(const RECT& rect, const RECT& work);
