#include "platform/ui/hook.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

struct Hook {
  HHOOK handle = nullptr;
  int kind = 0;
  HOOKPROC proc = nullptr;
  bool removed = false;
};

struct HookTable {
  std::vector<Hook> hooks;  // newest last
  uintptr_t nextHandle = 0x2000;
  int running = 0;
};

HookTable& Hooks() {
  static HookTable table;
  return table;
}

// The hook after the given one in calling order (newest first); with null, the newest of the kind.
const Hook* NextHook(int kind, HHOOK after) {
  const auto& hooks = Hooks().hooks;
  bool passed = after == nullptr;
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    if (!passed) {
      passed = it->handle == after;
      continue;
    }
    if (it->kind == kind && !it->removed) return &*it;
  }
  return nullptr;
}

void SweepRemoved() {
  if (Hooks().running) return;
  std::erase_if(Hooks().hooks, [](const Hook& h) { return h.removed; });
}

}  // namespace

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE, DWORD) {
  if (!proc) return nullptr;
  Hook hook;
  hook.handle = reinterpret_cast<HHOOK>(Hooks().nextHandle);
  Hooks().nextHandle += 4;
  hook.kind = kind;
  hook.proc = proc;
  Hooks().hooks.push_back(hook);
  return hook.handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  for (Hook& h : Hooks().hooks) {
    if (h.handle == hook && !h.removed) {
      h.removed = true;
      SweepRemoved();
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  const Hook* current = nullptr;
  for (const Hook& h : Hooks().hooks)
    if (h.handle == hook) current = &h;
  if (!current) return 0;
  const Hook* next = NextHook(current->kind, hook);
  if (!next) return 0;
  HOOKPROC proc = next->proc;
  return proc(code, wParam, lParam);
}

LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam) {
  if (Hooks().hooks.empty()) return 0;  // every message sent asks, and mostly none is set
  const Hook* first = NextHook(kind, nullptr);
  if (!first) return 0;
  HOOKPROC proc = first->proc;
  ++Hooks().running;
  const LRESULT result = proc(code, wParam, lParam);
  --Hooks().running;
  SweepRemoved();
  return result;
}

DWORD GetCurrentThreadId() { return DWORD(gettid()); }
