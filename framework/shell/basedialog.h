#pragma once
// CBaseDialog: the common base of the program's dialogs. It gives the mode flags their meaning (popup, page of a
// view, contained in a container, tab host, tab page), lets a dialog host other CBaseDialog objects as tab pages
// under a CPageTabControl drawn over a placeholder control, makes an embedded page's keys behave as part of its
// host (Enter, Tab, Escape, Alt+letter of a tab), registers the current dialog for the key filter and relays two
// change notices from a page to its host. One dialog class thereby works as a popup, as a tab page and as a page.

#include <vector>

#include "framework/dialogs/pdialog2.h"
#include "framework/shell/pagetabcontrol.h"

// Page -> host (sent on unchanged by every tab page): mark yourself modified.
constexpr UINT PWM_PAGE_MODIFIED_A = 0x90C;
constexpr UINT PWM_PAGE_MODIFIED_B = 0x911;
// The strip's control id in its host.
constexpr int kPageTabStripId = 12320;
// "Visa en lista över snabbvalstangenter": the shortcut keys of the dialog.
constexpr UINT ID_SHOW_SHORTCUT_KEYS = 32810;
// Last-focus id of a host whose focus was last inside its current page.
constexpr int kFocusInsidePage = -2;

class CBaseDialog;
// The main window's list of shortcut keys for a dialog template; the main frame installs it. Answers the previous.
using ShortcutListHandler = void (*)(int templateId, CBaseDialog* dialog);
ShortcutListHandler SetShortcutListHandler(ShortcutListHandler handler);

class CBaseDialog : public CPDialog2 {
  DECLARE_DYNAMIC(CBaseDialog)
 public:
  CBaseDialog(UINT templateId, CWnd* parent, int initialPage = -1);
  ~CBaseDialog() override;

  BOOL CreateModeless(CWnd* parent = nullptr);
  // A tab page stays open and answers TRUE; any other dialog ends with the result.
  BOOL EndDialogChecked(int result);
  // Makes this dialog a tab host whose pages lie over the control; whether that control exists yet.
  BOOL SetPageAreaControl(int id);
  // Appends a page (not owned) and its tab; one FALSE for equal widths makes all tabs as wide as the widest.
  void AddPage(CBaseDialog* page, BOOL equalWidths = TRUE);
  // The caption of this page's tab: the text, or its piece number part split at ";"; "&" marks the mnemonic.
  void SetTabTitle(UINT stringId, const char* bitmap = nullptr, BOOL bitmapLeft = TRUE, int part = -1);
  void SetTabTitle(const char* text, const char* bitmap = nullptr, BOOL bitmapLeft = TRUE, int part = -1);
  // Asks the strip to select the tab; TRUE when it is selected afterwards.
  BOOL SelectPage(int index, BOOL setFocus);
  // Shows the page in the page area; FALSE when its window cannot be made.
  BOOL ShowPage(int index, BOOL setFocus);
  // Creates the window of a tab page as a child of its host; FALSE for any other dialog or on failure.
  BOOL CreateAsPage();

  int GetPageCount() const { return int(m_pages.size()); }
  CBaseDialog* GetHost() const { return m_pHost; }
  CBaseDialog* GetCurrentPage();
  int GetCurrentPageIndex() const { return m_nCurrentPage; }
  CPageTabControl& GetTabs() { return m_tabs; }
  const CString& GetTabText() const { return m_strTabText; }
  char GetMnemonic() const { return m_chMnemonic; }
  bool IsTabHost() const { return (GetModeFlags() & kModeHostsSubPages) != 0; }
  bool IsTabPage() const { return (GetModeFlags() & kModeSubPageInTab) != 0; }
  bool IsPageDialog() const { return (GetModeFlags() & kModePageInView) != 0; }
  bool IsContained() const { return (GetModeFlags() & kModeHostedInContainer) != 0; }
  // The height of the band that the strip takes above the pages.
  static int GetTabBandHeight();

  virtual BOOL CreatePageWindow();
  // Saves and checks the page's values; FALSE when the exchange failed.
  virtual BOOL DeactivatePage();
  // Grows the page area and the dialog to the largest page; page dialogs only.
  virtual void FitToPages();
  // Whether the strip is shown once it is made; answers the previous value.
  virtual BOOL ShowPageTabs(BOOL show);
  virtual CBaseDialog* GetPage(int index);
  virtual LRESULT OnMessage90C(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnMessage911(WPARAM wParam, LPARAM lParam);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override {}
  int OnCreate(CREATESTRUCT* cs) override;
  LRESULT OnCtrlSetFocus(WPARAM wParam, LPARAM lParam) override;
  void AddContextMenuItems() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnNcDestroy() override;
  void UpdateControls() override;

  HGDIOBJ m_hGdiObject = nullptr;  // a font or brush of a subclass, deleted with the dialog

 protected:
  LRESULT OnNcCreate(WPARAM wParam, LPARAM lParam);
  void OnClose();
  UINT OnGetDlgCode();
  void OnPaint();
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSetFocus(CWnd* oldWnd);
  LRESULT OnTabSelecting(WPARAM wParam, LPARAM lParam);
  LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnTabKey(WPARAM wParam, LPARAM lParam);
  LRESULT On90C(WPARAM wParam, LPARAM lParam) { return OnMessage90C(wParam, lParam); }
  LRESULT On911(WPARAM wParam, LPARAM lParam) { return OnMessage911(wParam, lParam); }
  void OnShowShortcutKeys();

  CRect GetPageArea() const;
  void CreateTabStrip();
  void DrawPageFrame(HDC dc) const;
  // The keys of a tab host, of a tab page and of any other dialog.
  bool SelectByMnemonic(CBaseDialog& host, const MSG& msg);
  bool TranslatePageKey(MSG* msg);
  bool TranslatePageEnter(MSG* msg);
  bool TranslatePageTab(MSG* msg);

  int m_nCurrentPage;
  std::vector<CBaseDialog*> m_pages;
  HWND m_hPrevCurrentDialog = nullptr;
  CPageTabControl m_tabs;
  int m_nPageAreaId = 0;
  CBaseDialog* m_pHost = nullptr;
  CString m_strTabBitmap;
  BOOL m_bTabBitmapLeft = TRUE;
  CString m_strTabText;
  char m_chMnemonic = 0;

  DECLARE_MESSAGE_MAP()
};
