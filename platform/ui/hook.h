#pragma once
// Window hooks of the user-interface thread, as far as the program uses them: WH_CALLWNDPROC (every sent
// message before the window sees it), WH_CBT (creation, destruction, activation and focus, which a hook may
// refuse by answering nonzero), WH_GETMESSAGE (every retrieved message) and WH_MSGFILTER (messages of modal loops).

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"
#include "platform/ui/window.h"

using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

constexpr int WH_MSGFILTER = -1;
constexpr int WH_GETMESSAGE = 3;
constexpr int WH_CALLWNDPROC = 4;
constexpr int WH_CBT = 5;
constexpr int WH_CALLWNDPROCRET = 12;

constexpr int HC_ACTION = 0;
constexpr int HCBT_ACTIVATE = 5;
constexpr int HCBT_CREATEWND = 3;
constexpr int HCBT_DESTROYWND = 4;
constexpr int HCBT_SETFOCUS = 9;
constexpr int MSGF_DIALOGBOX = 0;

struct CWPSTRUCT {
  LPARAM lParam = 0;
  WPARAM wParam = 0;
  UINT message = 0;
  HWND hwnd = nullptr;
};

struct CWPRETSTRUCT {
  LRESULT lResult = 0;
  LPARAM lParam = 0;
  WPARAM wParam = 0;
  UINT message = 0;
  HWND hwnd = nullptr;
};

struct CBT_CREATEWND {
  CREATESTRUCT* lpcs = nullptr;
  HWND hwndInsertAfter = nullptr;
};

// Hooks of one thread only exist here; threadId 0 (all threads) and the calling thread's id are the same.
HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
DWORD GetCurrentThreadId();

// Runs the hooks of one kind from the newest; the answer is the first hook chain's answer (0 without hooks).
LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam);
