#pragma once
// Frame windows: CFrameWnd holds a menu, accelerators, control bars (the toolbar and the status bar, laid out
// at its top and bottom) and the window between them; it routes commands to its active view, then to itself,
// then (as a top-level frame) to the application, updates the items of an opening pop-up through the update
// handlers (disabling items without handler while m_bAutoMenuEnable is set) and shows prompts in its status bar.
// The multiple-document frame and its child frames are in mdiframe.h.

#include "platform/appfw/wnd.h"

class CDocument;
class CDocTemplate;
class CView;

inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;     // 59392
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;  // the frame's view
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;  // 57345: the status bar's text when nothing else shows
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr UINT ID_INDICATOR_CAPS = 0xE0E1;
inline constexpr UINT ID_SEPARATOR = 0;
// A control bar with one of these styles stands along the left or right edge, as wide as its window.
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;

struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd() = default;
  ~CFrameWnd() override;

  // Creates the frame with the menu, the accelerators and the title (the string's first part before "\n") of
  // the resource id.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                         CCreateContext* context = nullptr);

  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* view, BOOL notify = TRUE);
  virtual CDocument* GetActiveDocument();
  // The frame whose view is active: a multiple-document frame answers its active child frame.
  virtual CFrameWnd* GetActiveFrame() { return this; }

  // Lays the visible control bars along the top and the bottom, then the side bars along the left and right edges,
  // and gives the rest to the view or client.
  virtual void RecalcLayout(BOOL notify = TRUE);
  void ShowControlBar(CWnd* bar, BOOL show, BOOL delay = FALSE);
  virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
  virtual void OnUpdateFrameTitle(BOOL addToTitle);
  // The prompt of a command: its string's part before "\n".
  virtual void GetMessageString(UINT id, CString& message) const;
  void SetMessageText(const char* text);
  CWnd* GetMessageBar() const;
  // Runs the update handlers of the control bars (WM_IDLEUPDATECMDUI), as idle time does.
  void UpdateControlBars();
  // Runs the update handlers of a pop-up's items, as an opening pop-up does; a row that opens a submenu is
  // updated with the submenu's items first and enabled by them (EnableSubmenuRow).
  void UpdateMenuItems(HMENU popup);
  // Enables the menu's row that opens a submenu when any item of the submenu is enabled, each item's state set by
  // its own update before; greys it when every item is grey. A submenu without items yet (one filled as it opens)
  // leaves its row as it is.
  static void EnableSubmenuRow(HMENU menu, UINT position);

  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  BOOL HasCommandHandler(UINT id) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // A frame is made by new and deletes itself with its window.
  void PostNcDestroy() override { delete this; }

  BOOL m_bAutoMenuEnable = TRUE;
  HMENU m_hMenuDefault = nullptr;  // owned: the frame's own menu
  HACCEL m_hAccelTable = nullptr;
  UINT m_nIDHelp = 0;
  CString m_strTitle;

 protected:
  virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
  CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
  // The window that takes the space between the bars.
  virtual HWND GetLayoutClient() const;

  int OnCreate(CREATESTRUCT* cs);
  void OnClose();
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus(CWnd* oldWnd);
  LRESULT OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  LRESULT OnMenuSelectMessage(WPARAM wParam, LPARAM lParam);
  virtual void OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu);

  DECLARE_MESSAGE_MAP()

  CView* m_pViewActive = nullptr;
  CCreateContext* m_pCreatingContext = nullptr;
};

// The frame that holds the window: the first ancestor that is a CFrameWnd, or null.
CFrameWnd* GetParentFrameOf(const CWnd* wnd);

// The update of a menu item, by position in its pop-up.
class CMenuCmdUI : public CCmdUI {
 public:
  HMENU m_hMenu = nullptr;
  void Enable(BOOL on = TRUE) override;
  void SetCheck(int check = 1) override;
  void SetText(const char* text) override;
};
