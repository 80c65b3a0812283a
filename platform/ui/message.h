#pragma once
// The message system of the user-interface thread: sent messages (nested), the posted queue, the input queue,
// WM_PAINT and WM_TIMER made when nothing else waits, WM_QUIT, and timers on the tick count (GetTickCount, which
// tests fix and advance with CTickCountOverride).

#include <functional>

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"
#include "platform/ui/messages.h"

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
// Only what was posted and the timers' ticks: neither the user's input, nor WM_PAINT, nor a look at the display.
constexpr UINT PM_QS_POSTMESSAGE = 0x00980000;
// Answers 1 with a message, 0 for WM_QUIT, and -1 when nothing is waiting and nothing can come (no display, no
// test script, no timer that the real clock will bring): a loop then ends instead of waiting for ever.
BOOL GetMessage(MSG* msg, HWND filter, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND filter, UINT first, UINT last, UINT flags);
// Makes WM_CHAR (or WM_SYSCHAR) from a key that types a character; Ctrl with a letter types its control character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// The message being processed (the last one retrieved or sent); GetMessagePos and GetMessageTime read it.
const MSG* GetCurrentMessage();
DWORD GetMessagePos();
LONG GetMessageTime();
// True while the thread is inside SendMessage for some window; tests and diagnostics read it.
int GetSendDepth();

using UINT_PTR = uintptr_t;
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Timers: WM_TIMER (wParam = id, lParam = the procedure) is made when the queue is empty and the tick count has
// passed the due time; a timer then runs again after its interval from that moment. A procedure is called by
// DispatchMessage instead of the window. Without a window the answer is a new id.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
// Milliseconds until the next timer is due (0 when one is due now), -1 without timers.
LONG GetNextTimerDelay();

// What the thread does when its queues are empty. The display waits for input; a test script injects its next
// input; the answer says whether anything may have arrived. Handlers nest: the latest installed is asked.
using MessageWaitHandler = std::function<bool()>;
class CMessageWaitScope {
 public:
  explicit CMessageWaitScope(MessageWaitHandler handler);
  ~CMessageWaitScope();
  CMessageWaitScope(const CMessageWaitScope&) = delete;
  CMessageWaitScope& operator=(const CMessageWaitScope&) = delete;

 private:
  MessageWaitHandler previous_;
};

// What PeekMessage does when it finds the queues empty: gathers input that arrived elsewhere without waiting (the
// display reads the events it received and shows what was drawn), so that loops that only peek (progress, modal
// loops of their own) see the user too; the answer says whether anything may have arrived. Null: none.
// showDrawn is false while a window waits for its paint: what was drawn is then not yet what the input handled so
// far shows, and the display keeps it back until the paint is done (a part of the screen laid bare meanwhile is not
// restored from a picture that is behind the user).
using MessagePollHandler = std::function<bool(bool showDrawn)>;
void SetMessagePollHandler(MessagePollHandler handler);

// The program's pre-translation of a retrieved message (the class library's PreTranslateMessage walk, the
// dialog manager of a modeless dialog); true means the message was handled and is not dispatched.
using MessageFilter = bool (*)(MSG* msg);

// Retrieves and dispatches every message that waits now (input, posted, paint, due timers) through the
// installed pre-translation, then the extra filter when one is given, then TranslateMessage and DispatchMessage;
// answers how many there were. Never waits.
int PumpWaitingMessages(MessageFilter extraFilter = nullptr);
void SetMessageFilter(MessageFilter filter);
bool FilterMessage(MSG* msg);
