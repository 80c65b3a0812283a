// The tool-tip control: its tools, activation, relayed mouse messages and the shown tip.

#include "platform/ui/tooltip.h"

#include <string>
#include <vector>

#include <algorithm>

#include "platform/ui/controlimpl.h"
#include "platform/ui/editlayout.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"

namespace {

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  uintptr_t id = 0;
  RECT rect{};
  bool callback = false;
  std::string text;
};

class CToolTipState : public CWindowState {
 public:
  std::vector<Tool> tools;
  bool active = true;
  int maxTipWidth = -1;
  int current = -1;  // the tool whose tip is shown, -1 none
};

bool SameTool(const Tool& tool, const TOOLINFOA& info) { return tool.hwnd == info.hwnd && tool.id == info.uId; }

int FindTool(const CToolTipState& state, const TOOLINFOA* info) {
  if (!info) return -1;
  for (size_t i = 0; i < state.tools.size(); ++i)
    if (SameTool(state.tools[i], *info)) return int(i);
  return -1;
}

// The tool under the relayed message's point: a tool window itself, or a rectangle of the window.
int ToolAt(const CToolTipState& state, const MSG& msg) {
  const POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  for (size_t i = 0; i < state.tools.size(); ++i) {
    const Tool& tool = state.tools[i];
    if (tool.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(tool.id) == msg.hwnd) return int(i);
    } else if (tool.hwnd == msg.hwnd && PtInRect(&tool.rect, point)) {
      return int(i);
    }
  }
  return -1;
}

std::string TextOf(HWND tip, const Tool& tool) {
  if (!tool.callback) return tool.text;
  NMTTDISPINFOA info;
  info.hwndFrom = tip;
  info.idFrom = tool.id;
  info.code = TTN_NEEDTEXTA;
  info.lpszText = info.szText;
  info.uFlags = tool.flags;
  SendMessage(tool.hwnd, WM_NOTIFY, WPARAM(tool.id), LPARAM(reinterpret_cast<intptr_t>(&info)));
  return info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK ? std::string(info.lpszText) : std::string();
}

void Pop(HWND tip, CToolTipState& state) {
  if (state.current < 0) return;
  state.current = -1;
  ShowWindow(tip, SW_HIDE);
}

// The tip stands below the pointer, as high as a line and as wide as its text with a margin each side, kept on the
// screen; it lies over every window and takes neither the focus nor the activation.
constexpr int kTipMargin = 4;
constexpr int kBelowPointer = 20;

void PlaceBelowPointer(HWND tip, const std::string& text) {
  const std::vector<int> extents = ui::MeasureExtents(tip, text);
  const int width = (extents.empty() ? 0 : extents.back()) + 2 * kTipMargin;
  const int height = ui::MeasureLineHeight(tip) + 4;
  POINT pointer{};
  GetCursorPos(&pointer);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int x = std::max(0, std::min(pointer.x, screenWidth - width));
  int y = pointer.y + kBelowPointer;
  if (y + height > screenHeight) y = std::max(0, pointer.y - height - 2);
  SetWindowPos(tip, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE);
}

void Show(HWND tip, CToolTipState& state, int index) {
  state.current = index;
  const std::string text = TextOf(tip, state.tools[size_t(index)]);
  if (text.empty()) {  // a tool without text shows no tip
    ShowWindow(tip, SW_HIDE);
    return;
  }
  SetWindowText(tip, text.c_str());
  PlaceBelowPointer(tip, text);
  ShowWindow(tip, SW_SHOWNA);
  InvalidateRect(tip, nullptr, TRUE);
}

void Relay(HWND tip, CToolTipState& state, const MSG* msg) {
  if (!msg) return;
  if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_MBUTTONDOWN) {
    Pop(tip, state);
    return;
  }
  if (msg->message != WM_MOUSEMOVE) return;
  const int index = state.active ? ToolAt(state, *msg) : -1;
  if (index < 0) {
    Pop(tip, state);
  } else if (index != state.current) {
    Show(tip, state, index);
  }
}

LRESULT OnToolTipMessage(HWND hwnd, CToolTipState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<TOOLINFOA*>(lParam);
  switch (message) {
    case TTM_ACTIVATE:
      state.active = wParam != 0;
      if (!state.active) Pop(hwnd, state);
      return 0;
    case TTM_ADDTOOLA: {
      if (!info || FindTool(state, info) >= 0) return FALSE;
      Tool tool{info->uFlags, info->hwnd, info->uId, info->rect, info->lpszText == LPSTR_TEXTCALLBACK, {}};
      if (!tool.callback && info->lpszText) tool.text = info->lpszText;
      state.tools.push_back(tool);
      return TRUE;
    }
    case TTM_DELTOOLA: {
      const int index = FindTool(state, info);
      if (index < 0) return 0;
      if (index == state.current) Pop(hwnd, state);
      if (state.current > index) --state.current;
      state.tools.erase(state.tools.begin() + index);
      return 0;
    }
    case TTM_UPDATETIPTEXTA: {
      const int index = FindTool(state, info);
      if (index < 0) return 0;
      Tool& tool = state.tools[size_t(index)];
      tool.callback = info->lpszText == LPSTR_TEXTCALLBACK;
      tool.text = !tool.callback && info->lpszText ? info->lpszText : "";
      if (index == state.current) Show(hwnd, state, index);
      return 0;
    }
    case TTM_GETTEXTA: {
      const int index = FindTool(state, info);
      if (!info || !info->lpszText || info->lpszText == LPSTR_TEXTCALLBACK) return 0;
      const std::string text = index < 0 ? std::string() : TextOf(hwnd, state.tools[size_t(index)]);
      const size_t size = wParam ? size_t(wParam) : 80;
      text.copy(info->lpszText, size - 1);
      info->lpszText[std::min(text.size(), size - 1)] = '\0';
      return LRESULT(std::min(text.size(), size - 1));
    }
    case TTM_GETTOOLCOUNT:
      return LRESULT(state.tools.size());
    case TTM_SETMAXTIPWIDTH: {
      const int previous = state.maxTipWidth;
      state.maxTipWidth = int(lParam);
      return previous;
    }
    case TTM_GETMAXTIPWIDTH:
      return state.maxTipWidth;
    case TTM_RELAYEVENT:
      Relay(hwnd, state, reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_POP:
      Pop(hwnd, state);
      return 0;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    default:
      return ui::ControlDefault(hwnd, message, wParam, lParam);
  }
}

LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ui::RunControlProc<CToolTipState>(hwnd, message, wParam, lParam, &OnToolTipMessage);
}

}  // namespace

void InitToolTipControl() {
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpszClassName = TOOLTIPS_CLASS;
    wc.lpfnWndProc = ToolTipProc;
    wc.style = CS_GLOBALCLASS;
    wc.cbWndExtra = 0;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
}

HWND CreateToolTipWindow(HWND owner) {
  if (!IsWindow(owner)) return nullptr;
  InitToolTipControl();
  return CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
}
