#pragma once
// CBaseDialog2: the base of every dialog that can live inside a dialog view as the view's page, and of many
// ordinary dialogs. Inside a view it routes keys and commands to the main window and the view, tells the view when
// the user starts or makes a change, and closes the view's window on Cancel. Every such dialog reads the caption of
// its page from a hidden control 1411, keeps a dirty flag and a validation collector, answers help context ids from
// its template id, and moves the focus between fields through grids and the view as one tab order.

#include "framework/dialogs/errorwarning.h"
#include "framework/shell/basedialog.h"

// The hidden static whose text is the caption a page shows.
constexpr int IDC_TITLETEXT = 1411;
// Commands: next field, previous field, help index.
constexpr UINT ID_NEXT_FIELD = 40784;
constexpr UINT ID_PREV_FIELD = 40785;
constexpr UINT ID_HELP_INDEX = 1414;
// Height of a page's title line in its view.
constexpr int kPageTitleHeight = 30;
// The help context of a dialog template.
constexpr DWORD kHelpContextBase = 0x20000;

// What a page asks of the dialog view that hosts it; the dialog view implements it.
class CDialogPageView {
 public:
  virtual ~CDialogPageView() = default;
  virtual CWnd* GetViewWindow() = 0;
  // The child frame that shows the view.
  virtual CWnd* GetFrameWindow() = 0;
  // The user is about to change a value, and has changed one.
  virtual void OnPageChanging() = 0;
  virtual void OnPageModified() = 0;
  // The view's key translation (its accelerators); true when it consumed the message.
  virtual BOOL TranslateViewKey(MSG* msg) = 0;
  virtual void EraseBackground() = 0;
  virtual void LayoutPage() = 0;
  virtual int GetBottomMargin() = 0;
  // A record view whose record is being edited keeps its window open on Cancel.
  virtual bool IsEditingRecord() = 0;
  // The command state of the view's own controls.
  virtual void UpdateViewControls() = 0;
};

// The navigation bar takes the focus when a page in a view is cancelled; the bar installs it. Answers the previous.
using NavigationFocusHandler = void (*)();
NavigationFocusHandler SetNavigationFocusHandler(NavigationFocusHandler handler);

class CBaseDialog2 : public CBaseDialog {
  DECLARE_DYNAMIC(CBaseDialog2)
 public:
  CBaseDialog2(UINT templateId, CWnd* parent, int initialPage = -1);
  ~CBaseDialog2() override;

  // The hosting view, set just before it creates the page window; marks this dialog and its tab pages as pages.
  void SetView(CDialogPageView* view);
  CDialogPageView* GetView() const { return m_pView; }
  // The window text of this dialog, or of its container.
  void SetCaptionText(const char* text);
  // Ends the dialog, or its container, with the result; a page of a view stays.
  void CloseDialog(int result);
  // Focus to the next field (the previous one for command 40785), through grids when forceGridTab.
  void MoveFocus(BOOL forceGridTab);
  // MoveFocus for a page in a view, from a window inside the page.
  void MoveFocusInView(HWND start, bool backward);
  // Whether a step from one child to the next (the previous one backward) went round the end of the z-order.
  bool StepWrapsRound(HWND from, HWND to, bool backward) const;
  const CString& GetCaption() const { return m_strCaption; }
  // A page inside a view: page dialog and not contained.
  bool IsPageInView() const { return IsPageDialog() && !IsContained(); }

  virtual void RefreshHost();
  virtual void CloseContainer();
  virtual void OnViewRefresh() {}
  // The last (or first) control of the dialog's own tab cycle; none by default.
  virtual CWnd* GetTabBoundary(BOOL /*last*/) { return nullptr; }
  virtual void OnInitPage() {}
  virtual int GetCheckMode() { return 0; }
  virtual int ValidatePage() { return 0; }
  virtual BOOL CanCloseView() { return TRUE; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void UpdatePage() {}
  virtual void CommitPage(int /*flag*/) {}
  virtual void SavePage() {}
  virtual void OnRecordStateChanged(int /*oldState*/, int /*newState*/) {}
  virtual void OnViewUpdate(LPARAM /*hint*/, CObject* /*object*/) {}
  virtual BOOL HandlesCommand(int /*a*/, int /*b*/, UINT /*commandId*/) { return FALSE; }
  virtual BOOL HasControlHelp() { return FALSE; }
  virtual void OnCancelCommand();

  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void GotoNextControl() override;
  DWORD GetHelpContextId() override;
  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam) override;
  void GetWorkArea(RECT& area) override;

  CErrorWarningHandler m_checks;

 protected:
  LRESULT OnCtlColorInView(WPARAM wParam, LPARAM lParam);
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  void OnHelpIndex();
  void OnNextField() { MoveFocus(TRUE); }
  void OnPrevField() { MoveFocus(TRUE); }
  void OnCancelButton() { OnCancelCommand(); }

  CString m_strCaption;
  CDialogPageView* m_pView = nullptr;
  int m_nTemplateId;
  BOOL m_bModified = FALSE;

  DECLARE_MESSAGE_MAP()
};
