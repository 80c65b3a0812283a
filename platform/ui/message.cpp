/*
 * Keeps one queue of posted messages, timers and a quit flag, and hands their contents to message
 * loops one message at a time. GetMessage repeats PeekMessage, waiting between tries, and the
 * caller passes the result to DispatchMessage, which runs the window's procedure or the timer's
 * callback. SendMessage bypasses the queue and calls the procedure at once, with hooks before and
 * after it. Painting and timer ticks are not stored as messages but made up when asked for, once
 * nothing more urgent waits. Both calling paths count their nesting in sendDepth and collect dead
 * windows after the procedure returns.
 */
#include "platform/ui/message.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

#include "platform/base/clock.h"
#include "platform/ui/hook.h"
#include "platform/ui/input.h"
#include "platform/ui/inputimpl.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowimpl.h"

namespace {

constexpr UINT kMinimumTimerInterval = 10;
constexpr UINT_PTR kFirstThreadTimerId = 0x7F00;

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
};

// WM_QUIT is held as a flag and a code rather than in posted, so messages posted after
// PostQuitMessage are still handed out before it.
struct MessageQueue {
  std::deque<MSG> posted;
  std::vector<Timer> timers;
  bool quit = false;
  int exitCode = 0;
  int sendDepth = 0;
  MSG lastRetrieved;
  MessageWaitHandler waitHandler;
  MessagePollHandler pollHandler;
  MessageFilter filter = nullptr;
  UINT_PTR nextThreadTimerId = kFirstThreadTimerId;
};

MessageQueue& Queue() {
  static MessageQueue queue;
  return queue;
}

// A window filter also lets through messages of its children; first and last both 0 mean no limit
// on the message number.
bool MessageMatches(const MSG& msg, HWND filter, UINT first, UINT last) {
  if (filter && msg.hwnd != filter && !IsChild(filter, msg.hwnd)) return false;
  if (first == 0 && last == 0) return true;
  return msg.message >= first && msg.message <= last;
}

// The signed difference survives the tick count's wrap to 0: with due 0xFFFFFFF0 and now 5 it is
// 21, so the timer is due, where a plain comparison would say not yet.
bool IsDue(const Timer& timer, DWORD now) { return LONG(now - timer.due) >= 0; }

// The due timer that waited longest, or null.
Timer* FirstDueTimer(HWND filter) {
  const DWORD now = GetTickCount();
  Timer* first = nullptr;
  for (Timer& timer : Queue().timers) {
    if (!IsDue(timer, now)) continue;
    if (filter && timer.hwnd != filter && !IsChild(filter, timer.hwnd)) continue;
    if (!first || LONG(timer.due - first->due) < 0) first = &timer;
  }
  return first;
}

// A posted message carries the time and cursor position of its posting; a paint, tick or quit
// message carries those of its retrieval.
MSG Stamp(MSG msg) {
  msg.time = GetTickCount();
  GetCursorPos(&msg.pt);
  return msg;
}

bool TakePosted(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  auto& posted = Queue().posted;
  auto it = std::find_if(posted.begin(), posted.end(), [&](const MSG& m) { return MessageMatches(m, filter, first, last); });
  if (it == posted.end()) return false;
  *msg = *it;
  if (remove) posted.erase(it);
  return true;
}

// Nothing is taken off a list here: the window is reported again until it is painted or validated,
// which DispatchMessage sees to.
bool TakePaint(MSG* msg, HWND filter, UINT first, UINT last) {
  const HWND hwnd = ui::FindWindowNeedingPaint();
  if (!hwnd) return false;
  MSG paint;
  paint.hwnd = hwnd;
  paint.message = WM_PAINT;
  if (!MessageMatches(paint, filter, first, last)) return false;
  *msg = Stamp(paint);
  return true;
}

bool TakeTimer(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  Timer* timer = FirstDueTimer(filter);
  if (!timer) return false;
  MSG tick;
  tick.hwnd = timer->hwnd;
  tick.message = WM_TIMER;
  tick.wParam = timer->id;
  tick.lParam = LPARAM(reinterpret_cast<intptr_t>(timer->proc));
  if (!MessageMatches(tick, filter, first, last) && timer->hwnd) return false;
  *msg = Stamp(tick);
  // The next tick counts from now, not from the missed due time, so late ticks merge: due at 1000
  // with elapse 100 but taken at 1350, the timer is next due at 1450. A peek without removal
  // leaves it due.
  if (remove) timer->due = GetTickCount() + timer->elapse;
  return true;
}

bool WaitForMessages() {
  if (Queue().waitHandler) return Queue().waitHandler();
  const LONG delay = GetNextTimerDelay();
  // With no timer nothing would end the wait, and under a fixed tick count sleeping would bring no
  // timer closer; false makes GetMessage answer -1.
  if (delay < 0 || IsTickCountFixed()) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  return true;
}

}  // namespace

namespace ui {

// Only timers are dropped. Messages already posted to the window stay queued, and DispatchMessage
// ignores them once the window is no longer found.
void ForgetWindowInQueues(HWND hwnd) {
  auto& timers = Queue().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

}  // namespace ui

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!ui::Find(hwnd)) return 0;
  MessageQueue& queue = Queue();
  ++queue.sendDepth;
  CWPSTRUCT call{lParam, wParam, message, hwnd};
  CallHooks(WH_CALLWNDPROC, HC_ACTION, 1, LPARAM(reinterpret_cast<intptr_t>(&call)));
  LRESULT result = 0;
  // Looked up again because a hook may have destroyed the window; the result then stays 0.
  if (ui::Window* window = ui::Find(hwnd)) result = window->proc(hwnd, message, wParam, lParam);
  CWPRETSTRUCT returned{result, lParam, wParam, message, hwnd};
  CallHooks(WH_CALLWNDPROCRET, HC_ACTION, 1, LPARAM(reinterpret_cast<intptr_t>(&returned)));
  --queue.sendDepth;
  ui::CollectDeadWindows();
  return result;
}

int GetSendDepth() { return Queue().sendDepth; }

// A null window is accepted and queues a message for no window, which is enough to wake a waiting
// loop.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !ui::Find(hwnd)) return FALSE;
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  Queue().posted.push_back(Stamp(msg));
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  Queue().quit = true;
  Queue().exitCode = exitCode;
}

namespace {

// Everything the thread has for the caller, in the order it is handed out: posted messages, the user's input (after
// a look at the display when nothing waits), WM_QUIT, WM_PAINT and the timers' ticks.
bool TakeAnyMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  const auto takeQueued = [&] {
    return TakePosted(msg, filter, first, last, remove) || ui::TakeInput(msg, filter, first, last, remove);
  };
  bool found = takeQueued();
  // The handler learns whether no window needs painting, and the queues are read again only if it
  // answers true.
  if (!found && Queue().pollHandler && Queue().pollHandler(!ui::FindWindowNeedingPaint())) found = takeQueued();
  // WM_QUIT ignores the window and range filters; removing it clears the flag, so a nested loop
  // must post it again for the outer one.
  if (!found && Queue().quit) {
    MSG quit;
    quit.message = WM_QUIT;
    quit.wParam = WPARAM(Queue().exitCode);
    *msg = Stamp(quit);
    if (remove) Queue().quit = false;
    found = true;
  }
  return found || TakePaint(msg, filter, first, last) || TakeTimer(msg, filter, first, last, remove);
}

}  // namespace

BOOL PeekMessage(MSG* msg, HWND filter, UINT first, UINT last, UINT flags) {
  if (!msg) return FALSE;
  const bool remove = (flags & PM_REMOVE) != 0;
  const bool found = (flags & PM_QS_POSTMESSAGE) == PM_QS_POSTMESSAGE
                         ? TakePosted(msg, filter, first, last, remove) || TakeTimer(msg, filter, first, last, remove)
                         : TakeAnyMessage(msg, filter, first, last, remove);
  if (!found) return FALSE;
  if (remove) {
    // Copied before the hooks run, so a hook's change to the message reaches the caller but not
    // GetCurrentMessage.
    Queue().lastRetrieved = *msg;
    CallHooks(WH_GETMESSAGE, HC_ACTION, PM_REMOVE, LPARAM(reinterpret_cast<intptr_t>(msg)));
  }
  return TRUE;
}

BOOL GetMessage(MSG* msg, HWND filter, UINT first, UINT last) {
  while (!PeekMessage(msg, filter, first, last, PM_REMOVE))
    if (!WaitForMessages()) return -1;
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  ui::Window* window = ui::Find(msg->hwnd);
  if (!window) return 0;
  MessageQueue& queue = Queue();
  if (msg->message == WM_PAINT) ui::PaintFrameIfDue(msg->hwnd);
  // Painting the frame can run code that destroys the window, so the earlier pointer is not
  // reused.
  window = ui::Find(msg->hwnd);
  if (!window) return 0;
  ++queue.sendDepth;
  const LRESULT result = window->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  --queue.sendDepth;
  // A window that took WM_PAINT without painting would get it again at once; it counts as painted.
  if (msg->message == WM_PAINT) ValidateRect(msg->hwnd, nullptr);
  ui::CollectDeadWindows();
  return result;
}

const MSG* GetCurrentMessage() { return &Queue().lastRetrieved; }

DWORD GetMessagePos() {
  const POINT& pt = Queue().lastRetrieved.pt;
  // Each coordinate keeps its low 16 bits, so -5 becomes 0xFFFB and must be read back as signed.
  return MAKELONG(WORD(SHORT(pt.x)), WORD(SHORT(pt.y)));
}

LONG GetMessageTime() { return LONG(Queue().lastRetrieved.time); }

// Setting a timer with the same window and id replaces it and restarts its interval. Without a
// window, id 0 asks for a fresh id, which the caller needs for KillTimer.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !ui::Find(hwnd)) return 0;
  auto& timers = Queue().timers;
  if (!hwnd && id == 0) id = Queue().nextThreadTimerId++;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  Timer timer{hwnd, id, std::max(elapse, kMinimumTimerInterval), proc, 0};
  timer.due = GetTickCount() + timer.elapse;
  if (it != timers.end())
    *it = timer;
  else
    timers.push_back(timer);
  // 0 means failure, so a window's timer with id 0 answers 1 though it is stored, and must be
  // killed, under 0.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = Queue().timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}

// Answers -1 without timers and 0 for an overdue one: at 1100, timers due at 1150 and 1200 give
// 50.
LONG GetNextTimerDelay() {
  const auto& timers = Queue().timers;
  if (timers.empty()) return -1;
  const DWORD now = GetTickCount();
  LONG best = -1;
  for (const Timer& timer : timers) {
    const LONG delay = std::max<LONG>(0, LONG(timer.due - now));
    if (best < 0 || delay < best) best = delay;
  }
  return best;
}

// The destructor puts the previous handler back, so nested scopes must end in reverse order.
CMessageWaitScope::CMessageWaitScope(MessageWaitHandler handler) : previous_(std::move(Queue().waitHandler)) {
  Queue().waitHandler = std::move(handler);
}

CMessageWaitScope::~CMessageWaitScope() { Queue().waitHandler = std::move(previous_); }

void SetMessageFilter(MessageFilter filter) { Queue().filter = filter; }

void SetMessagePollHandler(MessagePollHandler handler) { Queue().pollHandler = std::move(handler); }

bool FilterMessage(MSG* msg) { return Queue().filter && Queue().filter(msg); }

int PumpWaitingMessages(MessageFilter extraFilter) {
  int count = 0;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Retrieving WM_QUIT cleared the flag; setting it again lets the caller's own loop end too.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    ++count;
    if (FilterMessage(&msg) || (extraFilter && extraFilter(&msg))) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return count;
}

namespace ui {

// Goes ahead of everything posted, so two calls in a row come out in reverse order.
void PostMessageFront(const MSG& msg) { Queue().posted.push_front(Stamp(msg)); }

}  // namespace ui
