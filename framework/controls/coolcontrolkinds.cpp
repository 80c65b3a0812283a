#include "framework/controls/coolcontrolkinds.h"

#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "framework/controls/pbuttonframe.h"
#include "platform/base/cstring.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/rect.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"

using CCMControl = CCoolControlsManager::CCMControl;

namespace {

constexpr DWORD kPushLike = 0x1000;
constexpr DWORD kRightButton = 0x20;
constexpr DWORD kTopAligned = 0x400;
constexpr DWORD kBottomAligned = 0x800;
constexpr DWORD kVerticalMask = kTopAligned | kBottomAligned;
constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;
constexpr size_t kButtonStackSize = 10;

// The push-button messages whose handling is guarded, and the objects whose message is being handled.
struct ButtonGuard {
  bool busy = false;
  std::array<const CCMControl*, kButtonStackSize> stack{};
  size_t count = 0;
};

ButtonGuard& Guard() {
  static ButtonGuard guard;
  return guard;
}

bool IsGuardedMessage(UINT message) {
  switch (message) {
    case WM_SETTEXT:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      return true;
    default:
      return false;
  }
}

DWORD StyleOf(HWND window) { return DWORD(GetWindowLong(window, GWL_STYLE)); }
bool HasClientEdge(HWND window) { return (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0; }

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassName(window, name, sizeof name);
  return name;
}

bool Is(const std::string& a, const char* b) { return CString(a.c_str()).CompareNoCase(b) == 0; }

class CCMPushButton : public CCMControl {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (!IsGuardedMessage(message) || Guard().busy) return CCMControl::WindowProc(message, wParam, lParam);
    ButtonGuard& guard = Guard();
    const size_t entry = guard.count < kButtonStackSize ? guard.count : kButtonStackSize - 1;
    if (guard.stack[entry]) std::fputs("\nCCM LBUp recursion 1 =======================\n", stderr);
    guard.stack[entry] = this;
    guard.count = entry + 1;
    guard.busy = true;
    const HWND window = hwnd_;
    PassOn(message, wParam, lParam);
    guard.busy = false;
    const bool stillHere = guard.stack[entry] == this;
    guard.stack[entry] = nullptr;
    guard.count = entry;
    // The object is gone when its window was destroyed meanwhile.
    if (stillHere && IsWindow(window)) UpdateControl();
    return 0;
  }
  bool AlwaysRedraw() override { return true; }
  void DrawControl(HDC dc, const RECT& rect) override { DrawAsButton(dc, rect); }

 protected:
  void DrawAsButton(HDC dc, const RECT& rect) {
    const DWORD style = StyleOf(hwnd_);
    const bool ownerDrawn = (style & BS_TYPEMASK) == BS_OWNERDRAW;
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !ownerDrawn && IsWindowEnabled(hwnd_)) {
      DrawButtonFrame(dc, rect, true, IsHot(), false);
    } else if (SendMessage(hwnd_, BM_GETCHECK, 0, 0) == LRESULT(BST_CHECKED)) {
      if (IsHot())
        DrawFlatFrame(dc, rect, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DLIGHT);
      else
        DrawFlatFrame(dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE, COLOR_BTNFACE);
    } else {
      DrawButtonFrame(dc, rect, false, IsHot(), false);
    }
  }
  // The left or top of a box of the size placed as the button's text alignment says.
  RECT BoxRect(const RECT& rect, int size, int rightOffset) const {
    const DWORD style = StyleOf(hwnd_);
    int top = rect.top + (rect.bottom - rect.top - size) / 2;
    if ((style & kVerticalMask) == kTopAligned) top = rect.top + 1;
    if ((style & kVerticalMask) == kBottomAligned) top = rect.bottom - 15;
    const int left = (style & kRightButton) ? rect.right - rightOffset : rect.left + (size == kRadioSize ? 1 : 0);
    return RECT{left, top, left + size, top + size};
  }
};

class CCMCheckBox : public CCMPushButton {
 public:
  bool HasFocus() override { return false; }
  void DrawControl(HDC dc, const RECT& rect) override {
    if (StyleOf(hwnd_) & kPushLike) return DrawAsButton(dc, rect);
    const RECT box = BoxRect(rect, kCheckBoxSize, kCheckBoxSize);
    if (IsHot()) return DrawFlatFrame(dc, box, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNFACE);
    int inner = COLOR_WINDOW;
    if (!IsWindowEnabled(hwnd_))
      inner = COLOR_BTNFACE;
    else if (SendMessage(hwnd_, BM_GETCHECK, 0, 0) == LRESULT(BST_INDETERMINATE))
      inner = COLOR_BTNHIGHLIGHT;
    DrawFlatFrame(dc, box, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, inner, inner);
  }
};

struct Offset {
  int x;
  int y;
};
constexpr Offset kOuterUpperLeft[] = {{1, 9}, {1, 8}, {0, 7}, {0, 6}, {0, 5}, {0, 4}, {1, 3}, {1, 2},
                                      {2, 1}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 1}, {9, 1}};
constexpr Offset kInnerUpperLeft[] = {{2, 8}, {1, 7}, {1, 6}, {1, 5}, {1, 4}, {2, 3}, {2, 2},
                                      {3, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 2}, {9, 2}};
constexpr Offset kInnerLowerRight[] = {{2, 9}, {3, 9},  {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 9},
                                       {9, 9}, {9, 8}, {10, 7}, {10, 6}, {10, 5}, {10, 4}, {9, 3}};
constexpr Offset kOuterLowerRight[] = {{2, 10},  {3, 10},  {4, 11},  {5, 11}, {6, 11}, {7, 11}, {8, 10}, {9, 10},
                                       {10, 9}, {10, 8}, {11, 7}, {11, 6}, {11, 5}, {11, 4}, {10, 3}, {10, 2}};

template <size_t N>
void PlotArc(HDC dc, const RECT& box, const Offset (&arc)[N], int colorIndex) {
  const COLORREF color = GetSysColor(colorIndex);
  for (const Offset& point : arc) SetPixelV(dc, box.left + point.x, box.top + point.y, color);
}

class CCMRadioButton : public CCMPushButton {
 public:
  bool HasFocus() override { return false; }
  void DrawControl(HDC dc, const RECT& rect) override {
    if (StyleOf(hwnd_) & kPushLike) return DrawAsButton(dc, rect);
    const RECT box = BoxRect(rect, kRadioSize, kRadioSize);
    const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
    PlotArc(dc, box, kOuterUpperLeft, COLOR_BTNSHADOW);
    PlotArc(dc, box, kInnerUpperLeft, IsHot() ? COLOR_3DDKSHADOW : enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    PlotArc(dc, box, kInnerLowerRight, COLOR_BTNFACE);
    PlotArc(dc, box, kOuterLowerRight, IsHot() || enabled ? COLOR_WINDOW : COLOR_BTNHIGHLIGHT);
  }
};

class CCMComboBox : public CCMControl {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const bool editFocus = message == WM_COMMAND && HIWORD(DWORD(wParam)) == EN_SETFOCUS;
    if (editFocus || (message == WM_LBUTTONUP && lParam == -1)) UpdateControl();
    return CCMControl::WindowProc(message, wParam, lParam);
  }
  bool HasFocus() override {
    if ((StyleOf(hwnd_) & 3) != CBS_DROPDOWN) return CCMControl::HasFocus();
    HWND focus = GetFocus();
    return focus && GetParent(focus) == hwnd_;
  }
  void DrawControl(HDC dc, const RECT& rect) override {
    DrawCommonFrame(dc, rect);
    RECT button = rect;
    InflateRect(&button, -2, -2);
    button.left = button.right - GetSystemMetrics(SM_CXHSCROLL);
    if (!IsWindowEnabled(hwnd_))
      DrawFlatFrame(dc, button, COLOR_BTNFACE, COLOR_BTNFACE, COLOR_BTNFACE, COLOR_BTNFACE);
    else if (IsHot())
      DrawFlatFrame(dc, button, COLOR_BTNFACE, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    else
      DrawFlatFrame(dc, button, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNFACE);
  }
};

class CCMEdit : public CCMControl {
 public:
  void DrawControl(HDC dc, const RECT& rect) override {
    state_ = WORD((StyleOf(hwnd_) & ES_READONLY) ? (state_ | kCoolReadOnly) : (state_ & ~kCoolReadOnly));
    DrawCommonFrame(dc, rect);
  }
};

// The edit of a simple combo: the frame goes around the whole combo, drawn through the combo's context.
class CCMEditCombo : public CCMEdit {
 public:
  bool GetDrawContext(HDC& dc, RECT& rect, HWND& owner) override {
    owner = GetParent(hwnd_);
    dc = GetWindowDC(owner);
    RECT combo{};
    GetWindowRect(owner, &combo);
    GetWindowRect(hwnd_, &rect);
    OffsetRect(&rect, -combo.left, -combo.top);
    InflateRect(&rect, 3, 3);
    return dc != nullptr;
  }
};

// Grids and other controls that hold edits of their own: the focus inside counts, and the edits' focus notices
// redraw the frame.
class CCMChildEdits : public CCMControl {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const WORD code = HIWORD(DWORD(wParam));
    if (message == WM_COMMAND && (code == EN_SETFOCUS || code == EN_KILLFOCUS)) UpdateControl();
    return CCMControl::WindowProc(message, wParam, lParam);
  }
  bool HasFocus() override {
    HWND focus = GetFocus();
    return focus && (focus == hwnd_ || IsChild(hwnd_, focus));
  }
};

// A scroll-bar control: the messages that move its thumb with a redraw draw the flat bar again afterwards.
class CCMScrollBar : public CCMControl {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const bool redraws = (message == SBM_SETPOS && lParam && wParam) || (message == SBM_SETSCROLLINFO && wParam) ||
                         message == kSetRangeRedraw;
    if (!redraws) return CCMControl::WindowProc(message, wParam, lParam);
    PassOn(message, wParam, lParam);
    UpdateControl(true);
    return 0;
  }
  void DrawControl(HDC dc, const RECT& rect) override {
    DrawScrollBar(dc, rect, (StyleOf(hwnd_) & SBS_VERT) != 0, true);
  }

 private:
  static constexpr UINT kSetRangeRedraw = 0x00E6;
};

// Size boxes and size grips are no bars.
constexpr DWORD kScrollSizeBox = 0x08;
constexpr DWORD kScrollSizeGrip = 0x10;

bool IsSimpleCombo(HWND window) {
  const std::string name = ClassOf(window);
  return (Is(name, "ComboBox") || Is(name, "QORVI_DIALOGCOMBO")) && (StyleOf(window) & 3) == CBS_SIMPLE;
}

std::unique_ptr<CCMControl> ForButton(DWORD style) {
  const DWORD kind = style & BS_TYPEMASK;
  if (kind == BS_GROUPBOX || (style & BS_FLAT)) return nullptr;
  const bool ownerDrawn = (style & 0xB) == 0xB;
  if (!ownerDrawn && ((style & 3) == 3 || (style & 2) || (style & 5) == 5)) return std::make_unique<CCMCheckBox>();
  if (ownerDrawn || ((style & 9) != 9 && !(style & 4))) return std::make_unique<CCMPushButton>();
  return std::make_unique<CCMRadioButton>();
}

// Classes that take the common frame when they have a client edge.
constexpr const char* kCommonWithEdge[] = {"ListBox",        "QORVI_PDATECONTROL", "SysTreeView32", "ComboLBox",
                                           "msctls_hotkey32", "RichEdit",           "RichEdit20W",   "GXEDIT",
                                           "QORVI_BIGLISTRS", "QORVI_PTREEWND",     "SysListView32"};

}  // namespace

void ForgetButtonGuard(const CCMControl* control) {
  for (const CCMControl*& entry : Guard().stack)
    if (entry == control) entry = nullptr;
}

std::unique_ptr<CCMControl> MakeCoolControl(CCoolControlsManager& manager, HWND window, const std::string& name) {
  const DWORD style = StyleOf(window);
  const bool edge = HasClientEdge(window);
  if (Is(name, "Button")) return ForButton(style);
  if (Is(name, "ComboBox") || Is(name, "QORVI_DIALOGCOMBO")) {
    if ((style & 3) != CBS_SIMPLE) return std::make_unique<CCMComboBox>();
    for (HWND child = GetTopWindow(window); child; child = GetWindow(child, GW_HWNDNEXT)) manager.AddControl(child);
    return nullptr;
  }
  if (Is(name, "Edit") || Is(name, "QORVI_CALENDARDEVIATION")) {
    if (IsSimpleCombo(GetParent(window))) return std::make_unique<CCMEditCombo>();
    return edge ? std::make_unique<CCMEdit>() : nullptr;
  }
  if (Is(name, "GXWND")) return edge ? std::make_unique<CCMChildEdits>() : nullptr;
  if (Is(name, "ScrollBar"))
    return (style & (kScrollSizeBox | kScrollSizeGrip)) ? nullptr : std::make_unique<CCMScrollBar>();
  if (Is(name, "SysMonthCal32")) return std::make_unique<CCMControl>();
  for (const char* common : kCommonWithEdge) {
    if (!Is(name, common)) continue;
    if (!edge) return nullptr;
    if (Is(name, "SysListView32")) manager.AddControl(GetTopWindow(window));
    return std::make_unique<CCMControl>();
  }
  if (Is(name, "SHELLDLL_DefView") || Is(name, "ComboBoxEx32")) manager.AddControl(GetTopWindow(window));
  return nullptr;
}
