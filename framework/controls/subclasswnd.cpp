/*
 * Keeps a chain of hooks for each hooked window and routes the window's messages through it. The
 * first hook attached swaps the window's procedure for the shared Dispatch; later hooks only go in
 * front of the chain. Dispatch hands a message to the first hook, PassOn carries it to the next,
 * and the last one calls the window's own procedure. A stack of current messages lets an override
 * pass its message on without repeating the arguments.
 */
#include "framework/controls/subclasswnd.h"

#include <map>
#include <vector>

#include "platform/ui/message.h"
#include "platform/ui/styles.h"

IMPLEMENT_DYNAMIC(CSubclassWnd, CObject)

namespace {

std::map<HWND, CSubclassWnd*>& Chains() {
  static std::map<HWND, CSubclassWnd*> chains;
  return chains;
}

// The messages being handled by the shared procedure, innermost last.
std::vector<MSG>& CurrentMessages() {
  static std::vector<MSG> messages;
  return messages;
}

class CCurrentMessageScope {
 public:
  CCurrentMessageScope(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG current{};
    current.hwnd = window;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    CurrentMessages().push_back(current);
  }
  ~CCurrentMessageScope() { CurrentMessages().pop_back(); }
  CCurrentMessageScope(const CCurrentMessageScope&) = delete;
  CCurrentMessageScope& operator=(const CCurrentMessageScope&) = delete;
};

}  // namespace

bool CSubclassWnd::SetHookedWindow(HWND window) {
  if (window) {
    GetSubclassWndMap().Add(window, this);
  } else if (hooked_) {
    GetSubclassWndMap().Remove(this);
  }
  return true;
}

LRESULT CSubclassWnd::OnHookedMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return PassOn(message, wParam, lParam);
}

LRESULT CSubclassWnd::PassOn(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hooked_) return 0;
  if (next_) return next_->OnHookedMessage(message, wParam, lParam);
  return CallWindowProc(previous_, hooked_, message, wParam, lParam);
}

LRESULT CSubclassWnd::PassCurrentMessage() {
  if (CurrentMessages().empty()) return 0;
  // Copied out, because handling it may send further messages, and a push can then move the
  // vector's elements. While nested messages run, the last element is the innermost one.
  const MSG current = CurrentMessages().back();
  return PassOn(current.message, current.wParam, current.lParam);
}

void CSubclassWndMap::Add(HWND window, CSubclassWnd* hook) {
  CSubclassWnd* first = Find(window);
  hook->next_ = first;
  Chains()[window] = hook;
  if (first) {
    // Each hook of a chain carries the window's own procedure, so whichever hook is left last can
    // call it and put it back.
    hook->previous_ = first->previous_;
  } else {
    hook->previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CSubclassWndMap::Dispatch)));
  }
  hook->hooked_ = window;
}

void CSubclassWndMap::Remove(CSubclassWnd* hook) {
  HWND window = hook->hooked_;
  CSubclassWnd* first = Find(window);
  if (first && first != hook) {
    // A hook behind the first is only unlinked; the shared procedure stays in place.
    for (CSubclassWnd* before = first; before; before = before->next_) {
      if (before->next_ != hook) continue;
      before->next_ = hook->next_;
      break;
    }
  } else if (first && hook->next_) {
    Chains()[window] = hook->next_;
  } else if (first) {
    Chains().erase(window);
    // No hook is left, so the window gets its own procedure back.
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook->previous_));
  }
  hook->next_ = nullptr;
  hook->previous_ = nullptr;
  hook->hooked_ = nullptr;
}

// Ends because each detached hook makes its successor the first, until the last one erases the
// entry.
void CSubclassWndMap::RemoveAll(HWND window) {
  while (CSubclassWnd* first = Find(window)) first->SetHookedWindow(nullptr);
}

CSubclassWnd* CSubclassWndMap::Find(HWND window) const {
  const auto found = Chains().find(window);
  return found == Chains().end() ? nullptr : found->second;
}

LRESULT CSubclassWndMap::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CCurrentMessageScope scope(window, message, wParam, lParam);
  CSubclassWnd* first = GetSubclassWndMap().Find(window);
  if (!first) return DefWindowProc(window, message, wParam, lParam);
  if (message != WM_NCDESTROY) return first->OnHookedMessage(message, wParam, lParam);
  // Every hook leaves before the window's own procedure sees its end.
  const WNDPROC own = first->previous_;
  // The own procedure is read before this call, since detaching sets previous_ to null.
  GetSubclassWndMap().RemoveAll(window);
  return CallWindowProc(own, window, message, wParam, lParam);
}

CSubclassWndMap& GetSubclassWndMap() {
  static CSubclassWndMap map;
  return map;
}
