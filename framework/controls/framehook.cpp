#include "framework/controls/framehook.h"

#include "platform/ui/message.h"

namespace {

// At most this many queued messages are dropped at one change, so a window that keeps posting cannot hold us.
constexpr int kMaxDropped = 1001;

struct MessageRange {
  UINT first;
  UINT last;
};
// Everything but WM_PAINT and WM_MOUSELEAVE.
constexpr MessageRange kDroppedRanges[] = {{0x0000, 0x000E}, {0x0010, 0x02A2}, {0x02A4, 0xFFFF}};

// What was posted to the control it leaves: the keys and clicks the user made meanwhile are not its to drop (they go
// where the focus is when they are taken), and a look at the display here would show the screen mid-way.
void DropQueuedMessages(HWND window) {
  MSG msg{};
  int dropped = 0;
  for (const MessageRange& range : kDroppedRanges)
    while (dropped < kMaxDropped && PeekMessage(&msg, window, range.first, range.last, PM_REMOVE | PM_QS_POSTMESSAGE))
      ++dropped;
}

}  // namespace

CFrameHook::~CFrameHook() { SetHookedWindow(nullptr); }

void CFrameHook::SetTrackedControl(HWND control) {
  if (tracked_) DropQueuedMessages(tracked_);
  tracked_ = control;
  if (IsHooked()) SetHookedWindow(nullptr);
  if (control && frame_) SetHookedWindow(frame_);
}

LRESULT CFrameHook::OnHookedMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_EXITMENULOOP && tracked_) {
    const LRESULT answer = SendMessage(tracked_, message, wParam, lParam);
    if (!tracked_) return answer;
  }
  return CSubclassWnd::OnHookedMessage(message, wParam, lParam);
}

CFrameHook& GetFrameHook() {
  // The map is made first so that it outlives the hook, which detaches itself when destroyed.
  static const bool ready = GetSubclassWndMap().Find(nullptr) == nullptr;
  (void)ready;
  static CFrameHook hook;
  return hook;
}
