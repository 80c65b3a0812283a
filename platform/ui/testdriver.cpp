#include "platform/ui/testdriver.h"

#include <memory>

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/windowimpl.h"

namespace {

int& ScriptDepth() {
  static int depth = 0;
  return depth;
}

struct KeyOfChar {
  UINT key = 0;
  bool shift = false;
};

// The key that types a character on the Swedish keyboard; VK_PACKET for characters without a key of their own.
KeyOfChar KeyFor(char ch) {
  if (ch >= 'a' && ch <= 'z') return {UINT(ch - 'a' + 'A'), false};
  if (ch >= 'A' && ch <= 'Z') return {UINT(ch), true};
  if (ch >= '0' && ch <= '9') return {UINT(ch), false};
  switch (ch) {
    case ' ': return {VK_SPACE, false};
    case '\t': return {VK_TAB, false};
    case '\r':
    case '\n': return {VK_RETURN, false};
    case '\b': return {VK_BACK, false};
    case ',': return {VK_OEM_COMMA, false};
    case ';': return {VK_OEM_COMMA, true};
    case '.': return {VK_OEM_PERIOD, false};
    case ':': return {VK_OEM_PERIOD, true};
    case '-': return {VK_OEM_MINUS, false};
    case '_': return {VK_OEM_MINUS, true};
    case '+': return {VK_OEM_PLUS, false};
    case '?': return {VK_OEM_PLUS, true};
    default: return {VK_PACKET, false};
  }
}

}  // namespace

bool IsInsideModalScript() { return ScriptDepth() > 0; }

void CUiDriver::AfterInput() {
  if (!IsInsideModalScript()) Pump();
}

namespace {

// Dialogs made without a framework object get their keys through the dialog manager, as a program's loop gives them.
bool ThroughDialogManager(MSG* msg) {
  const HWND root = GetAncestor(msg->hwnd, GA_ROOT);
  return root && ui::HasClass(root, WC_DIALOG) && IsDialogMessage(root, msg);
}

}  // namespace

int CUiDriver::Pump() { return PumpWaitingMessages(&ThroughDialogManager); }

void CUiDriver::KeyDown(UINT virtualKey) {
  QueueKeyInput(virtualKey, true);
  AfterInput();
}

void CUiDriver::KeyUp(UINT virtualKey) {
  QueueKeyInput(virtualKey, false);
  AfterInput();
}

void CUiDriver::PressKey(UINT virtualKey) {
  QueueKeyInput(virtualKey, true);
  QueueKeyInput(virtualKey, false);
  AfterInput();
}

void CUiDriver::PressKeyWith(UINT modifier, UINT virtualKey) {
  QueueKeyInput(modifier, true);
  QueueKeyInput(virtualKey, true);
  QueueKeyInput(virtualKey, false);
  QueueKeyInput(modifier, false);
  AfterInput();
}

void CUiDriver::TypeText(const char* text) {
  for (const char* p = text; p && *p; ++p) {
    const KeyOfChar key = KeyFor(*p);
    if (key.shift) QueueKeyInput(VK_SHIFT, true);
    QueueKeyInput(key.key, true, *p);
    QueueKeyInput(key.key, false, *p);
    if (key.shift) QueueKeyInput(VK_SHIFT, false);
  }
  AfterInput();
}

void CUiDriver::ClickAt(POINT screenPoint) {
  QueueMouseInput(WM_LBUTTONDOWN, screenPoint, false);  // a click of its own, however soon after the last
  QueueMouseInput(WM_LBUTTONUP, screenPoint);
  AfterInput();
}

void CUiDriver::DoubleClickAt(POINT screenPoint) {
  QueueMouseInput(WM_LBUTTONDOWN, screenPoint, false);
  QueueMouseInput(WM_LBUTTONUP, screenPoint);
  QueueMouseInput(WM_LBUTTONDOWN, screenPoint);
  QueueMouseInput(WM_LBUTTONUP, screenPoint);
  AfterInput();
}

void CUiDriver::ClickWindow(HWND hwnd) {
  RECT rect;
  GetWindowRect(hwnd, &rect);
  ClickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void CUiDriver::ClickClientPoint(HWND hwnd, int x, int y) {
  POINT point{x, y};
  ClientToScreen(hwnd, &point);
  ClickAt(point);
}

void CUiDriver::MoveMouseTo(POINT screenPoint) {
  QueueMouseInput(WM_MOUSEMOVE, screenPoint);
  AfterInput();
}

void CUiDriver::DragFromTo(POINT from, POINT to) {
  QueueMouseInput(WM_LBUTTONDOWN, from, false);
  QueueMouseInput(WM_MOUSEMOVE, to);
  QueueMouseInput(WM_LBUTTONUP, to);
  AfterInput();
}

void CUiDriver::ClickDialogItem(HWND dialog, int id) { ClickWindow(GetDlgItem(dialog, id)); }

void CUiDriver::ClickListItem(HWND listBox, int index) {
  RECT item;
  if (SendMessage(listBox, LB_GETITEMRECT, WPARAM(index), LPARAM(reinterpret_cast<intptr_t>(&item))) == LB_ERR) return;
  ClickClientPoint(listBox, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

CModalScript::CModalScript(Reporter reporter) : reporter_(std::move(reporter)) {
  scope_ = std::make_unique<CMessageWaitScope>([this] { return OnWait(); });
}

CModalScript::~CModalScript() = default;

CModalScript& CModalScript::Then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

bool CModalScript::OnWait() {
  if (steps_.empty()) {
    ++stalls_;
    char caption[128] = "";
    GetWindowText(GetActiveWindow(), caption, sizeof caption);
    if (reporter_)
      reporter_(std::string("a message loop waits for input that never comes (active window \"") + caption + "\")");
    return false;
  }
  Step step = std::move(steps_.front());
  steps_.pop_front();
  ++ScriptDepth();
  step(GetActiveWindow());
  --ScriptDepth();
  return true;
}
