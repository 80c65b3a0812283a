#pragma once
// CCmdTarget and message maps. A class's message map is a table of one-line entries, each routing a window
// message, a command or a control notification to a member; a class searches its own table and then its base
// class's. Commands are routed through OnCmdMsg, and ON_UPDATE_COMMAND_UI entries answer whether a command is
// enabled, checked or how it reads.

#include "platform/appfw/object.h"
#include "platform/base/cstring.h"
#include "platform/ui/messages.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

// One call through a message map entry.
struct MessageCall {
  CCmdTarget* target = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  void* extra = nullptr;  // the CCmdUI of an update, the result slot of WM_NOTIFY
};

enum class MapEntryKind : BYTE { End, Message, Command, UpdateCommandUi, Notify };

struct AFX_MSGMAP_ENTRY {
  UINT message = 0;
  UINT code = 0;    // notification code of commands and notifications
  UINT id = 0;      // first control or command id
  UINT lastId = 0;  // last id of a range
  MapEntryKind kind = MapEntryKind::End;
  void (*handler)(MessageCall& call) = nullptr;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)() = nullptr;
  const AFX_MSGMAP_ENTRY* lpEntries = nullptr;
};

// The code that OnCmdMsg receives for an update of a command's state.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Runs the handler of a command (code CN_COMMAND or a control notification) or of its update
  // (CN_UPDATE_COMMAND_UI, extra = the CCmdUI); true when this target has one.
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra);

  // Whether a command handler would run for the id along this target's routing (without running it); the update
  // of a command without one disables it where menus and bars ask for that.
  virtual BOOL HasCommandHandler(UINT id);

  // Whether the map of this object has a handler for the command or its update.
  const AFX_MSGMAP_ENTRY* FindCommandEntry(UINT id, int code) const;
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The state of one command while its update handler runs; each kind of user interface (menu item, dialog
// control) overrides the operations.
class CCmdUI {
 public:
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE);
  virtual void SetText(const char* text);
  // Asks the target's update handler; without one, disables the item when disableIfNoHandler is set and the
  // target has no command handler either. True when a handler answered.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CWnd* m_pOther = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  // What the update said, for callers that only ask (a command whose update disables it is not run).
  BOOL m_bEnabled = TRUE;
  int m_nCheck = 0;
  CString m_strText;
  BOOL m_bTextChanged = FALSE;
};

#define DECLARE_MESSAGE_MAP()                               \
 protected:                                                 \
  static const AFX_MSGMAP* GetThisMessageMap();             \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                     \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                \
    using ThisClass [[maybe_unused]] = theClass;                                   \
    using TheBaseClass = baseClass;                                                \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                               \
  AFX_MSGMAP_ENTRY{}                                                    \
  }                                                                     \
  ;                                                                     \
  static const AFX_MSGMAP map{&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                          \
  }

#define FJ_THIS static_cast<ThisClass*>(c.target)
#define FJ_ENTRY(message, code, id, lastId, kind, ...) \
  AFX_MSGMAP_ENTRY{message, UINT(code), UINT(id), UINT(lastId), MapEntryKind::kind, [](MessageCall& c) { __VA_ARGS__; }},
#define FJ_ON_MESSAGE_VOID(message, ...) FJ_ENTRY(message, 0, 0, 0, Message, __VA_ARGS__; c.result = 0)

// Any message: LRESULT member(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFn) FJ_ENTRY(message, 0, 0, 0, Message, c.result = FJ_THIS->memberFn(c.wParam, c.lParam))

// Commands and control notifications.
#define ON_COMMAND(id, memberFn) FJ_ENTRY(WM_COMMAND, CN_COMMAND, id, id, Command, FJ_THIS->memberFn())
#define ON_COMMAND_RANGE(firstId, lastId, memberFn) \
  FJ_ENTRY(WM_COMMAND, CN_COMMAND, firstId, lastId, Command, FJ_THIS->memberFn(UINT(c.wParam)))
#define ON_CONTROL(code, id, memberFn) FJ_ENTRY(WM_COMMAND, code, id, id, Command, FJ_THIS->memberFn())
#define ON_CONTROL_RANGE(code, firstId, lastId, memberFn) \
  FJ_ENTRY(WM_COMMAND, code, firstId, lastId, Command, FJ_THIS->memberFn(UINT(c.wParam)))
#define ON_UPDATE_COMMAND_UI(id, memberFn) \
  FJ_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, UpdateCommandUi, FJ_THIS->memberFn(static_cast<CCmdUI*>(c.extra)))
#define ON_UPDATE_COMMAND_UI_RANGE(firstId, lastId, memberFn) \
  FJ_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, firstId, lastId, UpdateCommandUi, FJ_THIS->memberFn(static_cast<CCmdUI*>(c.extra)))
// WM_NOTIFY: void member(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFn)                                                                  \
  FJ_ENTRY(WM_NOTIFY, code, id, id, Notify,                                                            \
           FJ_THIS->memberFn(reinterpret_cast<NMHDR*>(c.lParam), static_cast<LRESULT*>(c.extra)))

#define ON_BN_CLICKED(id, memberFn) ON_CONTROL(0, id, memberFn)
#define ON_BN_DOUBLECLICKED(id, memberFn) ON_CONTROL(5, id, memberFn)
#define ON_BN_SETFOCUS(id, memberFn) ON_CONTROL(6, id, memberFn)
#define ON_BN_KILLFOCUS(id, memberFn) ON_CONTROL(7, id, memberFn)
#define ON_EN_SETFOCUS(id, memberFn) ON_CONTROL(0x0100, id, memberFn)
#define ON_EN_KILLFOCUS(id, memberFn) ON_CONTROL(0x0200, id, memberFn)
#define ON_EN_CHANGE(id, memberFn) ON_CONTROL(0x0300, id, memberFn)
#define ON_EN_UPDATE(id, memberFn) ON_CONTROL(0x0400, id, memberFn)
#define ON_LBN_SELCHANGE(id, memberFn) ON_CONTROL(1, id, memberFn)
#define ON_LBN_DBLCLK(id, memberFn) ON_CONTROL(2, id, memberFn)
#define ON_LBN_SETFOCUS(id, memberFn) ON_CONTROL(4, id, memberFn)
#define ON_LBN_KILLFOCUS(id, memberFn) ON_CONTROL(5, id, memberFn)
#define ON_CBN_SELCHANGE(id, memberFn) ON_CONTROL(1, id, memberFn)
#define ON_CBN_DBLCLK(id, memberFn) ON_CONTROL(2, id, memberFn)
#define ON_CBN_SETFOCUS(id, memberFn) ON_CONTROL(3, id, memberFn)
#define ON_CBN_KILLFOCUS(id, memberFn) ON_CONTROL(4, id, memberFn)
#define ON_CBN_EDITCHANGE(id, memberFn) ON_CONTROL(5, id, memberFn)
#define ON_CBN_EDITUPDATE(id, memberFn) ON_CONTROL(6, id, memberFn)
#define ON_CBN_DROPDOWN(id, memberFn) ON_CONTROL(7, id, memberFn)
#define ON_CBN_CLOSEUP(id, memberFn) ON_CONTROL(8, id, memberFn)
#define ON_CBN_SELENDOK(id, memberFn) ON_CONTROL(9, id, memberFn)
#define ON_CBN_SELENDCANCEL(id, memberFn) ON_CONTROL(10, id, memberFn)
#define ON_STN_CLICKED(id, memberFn) ON_CONTROL(0, id, memberFn)

// Window messages cracked into the members' arguments.
#define ON_WM_CREATE() \
  FJ_ENTRY(WM_CREATE, 0, 0, 0, Message, c.result = FJ_THIS->OnCreate(reinterpret_cast<CREATESTRUCT*>(c.lParam)))
#define ON_WM_DESTROY() FJ_ON_MESSAGE_VOID(WM_DESTROY, FJ_THIS->OnDestroy())
#define ON_WM_NCDESTROY() FJ_ON_MESSAGE_VOID(WM_NCDESTROY, FJ_THIS->OnNcDestroy())
#define ON_WM_CLOSE() FJ_ON_MESSAGE_VOID(WM_CLOSE, FJ_THIS->OnClose())
#define ON_WM_SIZE() \
  FJ_ON_MESSAGE_VOID(WM_SIZE, FJ_THIS->OnSize(UINT(c.wParam), GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)))
#define ON_WM_MOVE() FJ_ON_MESSAGE_VOID(WM_MOVE, FJ_THIS->OnMove(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)))
#define ON_WM_SETFOCUS() \
  FJ_ON_MESSAGE_VOID(WM_SETFOCUS, FJ_THIS->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))))
#define ON_WM_KILLFOCUS() \
  FJ_ON_MESSAGE_VOID(WM_KILLFOCUS, FJ_THIS->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))))
#define ON_WM_PAINT() FJ_ON_MESSAGE_VOID(WM_PAINT, FJ_THIS->OnPaint())
#define ON_WM_TIMER() FJ_ON_MESSAGE_VOID(WM_TIMER, FJ_THIS->OnTimer(UINT_PTR(c.wParam)))
#define ON_WM_ENABLE() FJ_ON_MESSAGE_VOID(WM_ENABLE, FJ_THIS->OnEnable(BOOL(c.wParam)))
#define ON_WM_SHOWWINDOW() FJ_ON_MESSAGE_VOID(WM_SHOWWINDOW, FJ_THIS->OnShowWindow(BOOL(c.wParam), UINT(c.lParam)))
#define ON_WM_ACTIVATE()                                                                                 \
  FJ_ON_MESSAGE_VOID(WM_ACTIVATE, FJ_THIS->OnActivate(UINT(LOWORD(DWORD(c.wParam))),                     \
                                                      CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)), \
                                                      BOOL(HIWORD(DWORD(c.wParam)))))
#define FJ_MOUSE(message, member) \
  FJ_ON_MESSAGE_VOID(message, FJ_THIS->member(UINT(c.wParam), CPoint(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam))))
#define ON_WM_LBUTTONDOWN() FJ_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() FJ_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() FJ_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() FJ_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() FJ_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() FJ_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define FJ_KEY(message, member)                                                                          \
  FJ_ON_MESSAGE_VOID(message, FJ_THIS->member(UINT(c.wParam), UINT(LOWORD(DWORD(c.lParam))),              \
                                              UINT(HIWORD(DWORD(c.lParam)))))
#define ON_WM_KEYDOWN() FJ_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() FJ_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() FJ_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() FJ_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_GETDLGCODE() FJ_ENTRY(WM_GETDLGCODE, 0, 0, 0, Message, c.result = LRESULT(FJ_THIS->OnGetDlgCode()))
#define ON_WM_CONTEXTMENU()                                                                            \
  FJ_ON_MESSAGE_VOID(WM_CONTEXTMENU, FJ_THIS->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), \
                                                          CPoint(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam))))
#define FJ_SCROLL(message, member)                                                                          \
  FJ_ON_MESSAGE_VOID(message, FJ_THIS->member(UINT(LOWORD(DWORD(c.wParam))), UINT(SHORT(HIWORD(DWORD(c.wParam)))), \
                                              CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam))))
#define ON_WM_HSCROLL() FJ_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() FJ_SCROLL(WM_VSCROLL, OnVScroll)
#define ON_WM_DRAWITEM() \
  FJ_ON_MESSAGE_VOID(WM_DRAWITEM, FJ_THIS->OnDrawItem(int(c.wParam), reinterpret_cast<DRAWITEMSTRUCT*>(c.lParam)))
#define ON_WM_MEASUREITEM() \
  FJ_ON_MESSAGE_VOID(WM_MEASUREITEM, FJ_THIS->OnMeasureItem(int(c.wParam), reinterpret_cast<MEASUREITEMSTRUCT*>(c.lParam)))
