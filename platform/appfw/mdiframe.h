#pragma once
// The multiple-document frame: its client window holds the child frames; commands go to the active child frame
// first; the window menu lists the children. A child frame is created in the client from its template's resource
// and keeps the document's view.

#include "platform/appfw/frame.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
 public:
  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
  void MDIActivate(CWnd* child);
  void MDINext();
  void MDIPrev();
  void MDIMaximize(CWnd* child);
  void MDIRestore(CWnd* child);
  void MDICascade();
  void MDITile(int how = 0);
  // The window menu: the pop-up that lists the children; null when the menu bar has none.
  virtual HMENU GetWindowMenuPopup(HMENU bar);
  CFrameWnd* GetActiveFrame() override;

  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  BOOL HasCommandHandler(UINT id) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  HWND m_hWndMDIClient = nullptr;

 protected:
  BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
  HWND GetLayoutClient() const override { return m_hWndMDIClient; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnWindowNew();
  void OnMDIWindowCmd(UINT id);
  DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
 public:
  BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();
  void MDIDestroy();

  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnUpdateFrameTitle(BOOL addToTitle) override;
  // A child's keys are translated for its MDI frame, which holds the menu their commands belong to.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// Window-menu commands of the class library.
inline constexpr UINT ID_WINDOW_NEW = 0xE130;        // 57648
inline constexpr UINT ID_WINDOW_ARRANGE = 0xE131;    // 57649
inline constexpr UINT ID_WINDOW_CASCADE = 0xE132;    // 57650
inline constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;  // 57651
inline constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;  // 57652
inline constexpr UINT ID_NEXT_PANE = 0xE150;         // 57680
inline constexpr UINT ID_PREV_PANE = 0xE151;         // 57681
