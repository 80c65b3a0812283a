#include "framework/dialogs/dialogplacement.h"

#include <strings.h>

#include <algorithm>

#include "framework/dialogs/anchorlayout.h"
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/scrollwindow.h"
#include "platform/ui/window.h"

namespace {

constexpr const char* kPlacementProperty = "PDialogPlacement";
constexpr int kSmallestMargin = 6;

// Program-wide nesting counters: placement nests at most four levels deep, the scroll-bar update at most three.
int16_t placementDepth = 0;
int16_t scrollBarDepth = 0;

class CNestingGuard {
 public:
  CNestingGuard(int16_t& depth, int most) : depth_(depth), entered_(depth <= most) {
    if (entered_) ++depth_;
  }
  ~CNestingGuard() {
    if (entered_) --depth_;
  }
  CNestingGuard(const CNestingGuard&) = delete;
  CNestingGuard& operator=(const CNestingGuard&) = delete;
  bool Entered() const { return entered_; }

 private:
  int16_t& depth_;
  bool entered_;
};

int DialogplacementWidth(const RECT& r) { return r.right - r.left; }
int DialogplacementHeight(const RECT& r) { return r.bottom - r.top; }

bool IsNullRect(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

bool HasClassNoCase(HWND window, const char* name) {
  char className[64] = {};
  GetClassName(window, className, sizeof className);
  return strcasecmp(className, name) == 0;
}

bool IsToolBar(HWND window) { return HasClassNoCase(window, "ToolbarWindow32"); }

// The window's rectangle where it is placed: on the screen for a top-level window, in its parent's client
// coordinates for a child.
RECT PlacedRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  if ((DWORD(GetWindowLong(window, GWL_STYLE)) & WS_CHILD) && GetParent(window))
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void PlaceAt(HWND window, const RECT& rect) {
  SetWindowPos(window, nullptr, rect.left, rect.top, DialogplacementWidth(rect), DialogplacementHeight(rect), SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ChildRectInClient(HWND child, HWND parent) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A window's own scroll bar: position, maximum, page and limit; all 0 when the bar does not show.
struct Bar {
  int position = 0;
  int maximum = 0;
  int page = 0;
  int limit = 0;
};

Bar DialogplacementReadBar(HWND window, bool vertical) {
  Bar bar;
  if (!(DWORD(GetWindowLong(window, GWL_STYLE)) & (vertical ? WS_VSCROLL : WS_HSCROLL))) return bar;
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(window, vertical ? SB_VERT : SB_HORZ, &info)) return bar;
  bar.position = info.nPos;
  bar.maximum = info.nMax;
  bar.page = int(info.nPage);
  bar.limit = info.nMax - std::max(int(info.nPage) - 1, 0);
  return bar;
}

int ScrollBarWidth() { return GetSystemMetrics(SM_CYVSCROLL); }
int ScrollBarHeight() { return GetSystemMetrics(SM_CXHSCROLL); }

}  // namespace

bool IsTopLevelDialogMode(int modeFlags) {
  return modeFlags == 0 ||
         ((modeFlags & (kDialogModeHosted | kDialogModeSubPages)) != 0 && (modeFlags & kDialogModePage) == 0);
}

RECT DesktopWorkArea() {
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

RECT IDialogPlacementHost::PlacementWorkArea() const { return DesktopWorkArea(); }

CDialogPlacement::~CDialogPlacement() { Detach(); }

void CDialogPlacement::Attach() {
  const HWND window = Window();
  if (!window) return;
  Detach();
  attached_ = window;
  SetProp(window, kPlacementProperty, this);
  GetClientRect(window, &initialClientRect_);
  contentRect_ = initialClientRect_;
  vScrollSpaceAdded_ = hScrollSpaceAdded_ = false;
}

void CDialogPlacement::Detach() {
  if (attached_ && IsWindow(attached_) && GetProp(attached_, kPlacementProperty) == this)
    RemoveProp(attached_, kPlacementProperty);
  attached_ = nullptr;
}

CDialogPlacement* CDialogPlacement::FromWindow(HWND window) {
  return window ? static_cast<CDialogPlacement*>(GetProp(window, kPlacementProperty)) : nullptr;
}

void CDialogPlacement::MeasureMargins() {
  if (marginsMeasured_) return;
  marginsMeasured_ = true;
  const HWND window = Window();
  if (IsPage() && !IsHosted()) {
    minLeft_ = minTop_ = 0;
    rightMargin_ = bottomMargin_ = kSmallestMargin;
    return;
  }
  RECT client;
  GetClientRect(window, &client);
  int maxRight = 0, maxBottom = 0;
  bool any = false;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE) || IsToolBar(child)) continue;
    const RECT r = ChildRectInClient(child, window);
    minLeft_ = any ? std::min<int>(minLeft_, r.left) : r.left;
    minTop_ = any ? std::min<int>(minTop_, r.top) : r.top;
    maxRight = std::max<int>(maxRight, r.right);
    maxBottom = std::max<int>(maxBottom, r.bottom);
    any = true;
  }
  rightMargin_ = std::max(kSmallestMargin, DialogplacementWidth(client) - maxRight);
  bottomMargin_ = std::max(kSmallestMargin, DialogplacementHeight(client) - maxBottom);
}

// Moves the window up (left) into the work area, or places it at the work area's top (left) and cuts it.
void CDialogPlacement::FitIntoWorkArea(HWND owner, const RECT& work) {
  RECT r = PlacedRect(owner);
  if (r.top < 0) OffsetRect(&r, 0, -r.top);
  if (r.left < 0) OffsetRect(&r, -r.left, 0);
  const int below = r.bottom - work.bottom;
  if (below > 0) {
    if (r.top - below >= work.top) {
      OffsetRect(&r, 0, -below);
    } else {
      r.bottom = work.top + std::min(DialogplacementHeight(r), DialogplacementHeight(work));
      r.top = work.top;
      hScrollSpaceAdded_ = false;
    }
  }
  const int beyond = r.right - work.right;
  if (beyond > 0) {
    if (r.left - beyond >= work.left) {
      OffsetRect(&r, -beyond, 0);
    } else {
      r.right = work.left + std::min(DialogplacementWidth(r), DialogplacementWidth(work));
      r.left = work.left;
      vScrollSpaceAdded_ = false;
    }
  }
  const RECT now = PlacedRect(owner);
  if (!EqualRect(&now, &r)) PlaceAt(owner, r);
}

void CDialogPlacement::PlaceWindow() {
  MeasureMargins();
  const RECT work = host_.PlacementWorkArea();
  if (IsNullRect(work)) return;
  CNestingGuard guard(placementDepth, 3);
  if (!guard.Entered()) return;
  const HWND window = Window();
  if ((IsPage() && !IsHosted()) || IsTabPage()) {
    PlaceAt(window, work);
  } else if (IsHosted()) {
    const HWND container = GetParent(window);
    if (container) {
      FitIntoWorkArea(container, work);
      if (CDialogPlacement* placement = FromWindow(container)) placement->PlaceWindow();
    }
  } else if (IsTopLevel()) {
    FitIntoWorkArea(window, work);
  }
  if (IsTabPage() || ((IsTopLevel() || IsPage()) && !IsHosted())) UpdateScrollBars();
}

// The window that carries the extra space of the scroll bars: the dialog itself, or the container of a hosted
// dialog; pages that are not hosted carry none.
HWND CDialogPlacement::ScrollBarSpaceOwner() const {
  const HWND window = Window();
  if (IsTopLevel() && !IsHosted()) return window;
  if (IsTabPage()) {
    const CDialogPlacement* parent = FromWindow(GetParent(window));
    if (parent && !(parent->Mode() & kDialogModePage)) return window;
  }
  if (IsHosted() && !IsPage()) return GetParent(window);
  return nullptr;
}

void CDialogPlacement::MakeRoomForBar(bool vertical, int range) {
  const HWND owner = ScrollBarSpaceOwner();
  if (!owner) return;
  bool& added = vertical ? vScrollSpaceAdded_ : hScrollSpaceAdded_;
  const int b = vertical ? ScrollBarWidth() : ScrollBarHeight();
  const RECT work = host_.PlacementWorkArea();
  RECT r = PlacedRect(owner);
  const bool tabPage = IsTabPage() && owner == Window();
  if (range < 1) {
    if (!added) return;
    added = false;
    if (tabPage) {
      PlaceAt(owner, work);
      return;
    }
    (vertical ? r.right : r.bottom) -= b;
    PlaceAt(owner, r);
    return;
  }
  if (added) return;
  added = true;
  if (tabPage) {
    PlaceAt(owner, work);
    return;
  }
  if (vertical) {
    if (r.right + b > work.right) {
      r.left = r.left - b < 0 ? 0 : r.left - b;
      r.right = r.left + DialogplacementWidth(PlacedRect(owner)) + b;
    } else {
      r.right += b;
    }
  } else {
    if (r.bottom + b > work.bottom) {
      r.top = r.top - b < 0 ? 0 : r.top - b;
      r.bottom = r.top + DialogplacementHeight(PlacedRect(owner)) + b;
    } else {
      r.bottom += b;
    }
  }
  PlaceAt(owner, r);
}

void CDialogPlacement::UpdateScrollBars() {
  CNestingGuard guard(scrollBarDepth, 2);
  if (!guard.Entered()) return;
  const HWND window = Window();
  const int oldH = DialogplacementReadBar(window, false).position;
  const int oldV = DialogplacementReadBar(window, true).position;
  if (!IsTopLevel() && !IsPage() && IsHosted()) return;
  SetScrollUpdateInProgress(true);

  RECT avail;
  if ((IsPage() && !IsHosted()) || IsTabPage())
    GetWindowRect(window, &avail);
  else
    GetClientRect(window, &avail);
  const RECT work = host_.PlacementWorkArea();
  RECT windowRect;
  GetWindowRect(window, &windowRect);
  const int extraV = DialogplacementHeight(contentRect_) + DialogplacementHeight(windowRect) - DialogplacementHeight(work) - DialogplacementHeight(avail);
  const int extraH = DialogplacementWidth(contentRect_) + DialogplacementWidth(windowRect) - DialogplacementWidth(work) - DialogplacementWidth(avail);
  const int both[2] = {DialogplacementWidth(contentRect_) + ScrollBarWidth(), DialogplacementHeight(contentRect_) + ScrollBarHeight()};
  int hRange = 0, vRange = 0;
  if (extraV > 0 && extraH > 0) {
    hRange = both[0];
    vRange = both[1];
  } else if (extraV > 0) {
    if (extraH + ScrollBarHeight() <= 0)
      vRange = DialogplacementHeight(contentRect_);
    else
      hRange = both[0], vRange = both[1];
  } else if (extraH > 0) {
    if (extraV + ScrollBarHeight() <= 0)
      hRange = DialogplacementWidth(contentRect_);
    else
      hRange = both[0], vRange = both[1];
  }
  MakeRoomForBar(false, hRange);
  MakeRoomForBar(true, vRange);

  const auto setBar = [window](int bar, int range, int page, int oldPosition) {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = range;
    info.nPage = UINT(std::max(0, page));
    info.nPos = 0;
    SetScrollInfo(window, bar, &info, FALSE);
    const Bar now = DialogplacementReadBar(window, bar == SB_VERT);
    const int position = std::max(0, std::min(oldPosition, now.limit));
    if (now.limit > 0) SetScrollPos(window, bar, position, TRUE);
    return DialogplacementReadBar(window, bar == SB_VERT).position;
  };
  const int newH = setBar(SB_HORZ, hRange, DialogplacementWidth(avail), oldH);
  const int newV = setBar(SB_VERT, vRange, DialogplacementHeight(avail), oldV);
  UpdateWindow(window);
  ScrollWindow(window, oldH - newH, oldV - newV, nullptr, nullptr);

  SetScrollUpdateInProgress(false);
  host_.PlacementLayout();
  host_.PlacementUpdateControls();
}

void CDialogPlacement::UpdateContentExtent() {
  MeasureMargins();
  const HWND window = Window();
  const int hPos = DialogplacementReadBar(window, false).position;
  const int vPos = DialogplacementReadBar(window, true).position;
  const CAnchorLayout* anchors = host_.PlacementAnchors();
  int maxRight = 0, maxBottom = 0;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE) || IsToolBar(child)) continue;
    if (!host_.PlacementCountsChild(child)) continue;
    RECT r = ChildRectInClient(child, window);
    const AnchorEntry* entry = anchors ? anchors->EntryOf(GetDlgCtrlID(child)) : nullptr;
    const AnchorRecord* record = anchors ? anchors->RecordOf(GetDlgCtrlID(child)) : nullptr;
    if (entry && record) {
      if (entry->horizontal > 0) r.right = r.left + DialogplacementWidth(record->rect) - hPos;
      if (entry->horizontal < 0) r.right = record->rect.right - hPos;
      if (entry->vertical > 0) r.bottom = r.top + DialogplacementHeight(record->rect) - vPos;
      if (entry->vertical < 0) r.bottom = record->rect.bottom - vPos;
    }
    maxRight = std::max<int>(maxRight, r.right);
    maxBottom = std::max<int>(maxBottom, r.bottom);
  }
  RECT extent{0, 0, maxRight + hPos + rightMargin_, maxBottom + vPos + bottomMargin_};
  host_.PlacementContentExtent(extent);

  if (IsPage() || IsTabPage()) {
    SetContentRect(extent);
    return;
  }
  if (IsHosted()) {
    const HWND container = GetParent(window);
    CDialogPlacement* containerPlacement = FromWindow(container);
    if (!container) return;
    if (containerPlacement) containerPlacement->SetContentRect(extent);
    RECT outer, inner;
    GetWindowRect(container, &outer);
    GetClientRect(container, &inner);
    SetWindowPos(container, nullptr, 0, 0, DialogplacementWidth(outer) - DialogplacementWidth(inner) + maxRight + rightMargin_,
                 DialogplacementHeight(outer) - DialogplacementHeight(inner) + maxBottom + bottomMargin_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetContentRect(extent);
    SetWindowPos(window, nullptr, -DialogplacementReadBar(container, false).position, -DialogplacementReadBar(container, true).position,
                 DialogplacementWidth(extent), DialogplacementHeight(extent), SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  if (IsTopLevel()) {
    RECT outer, inner;
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    SetWindowPos(window, nullptr, 0, 0, DialogplacementWidth(outer) - DialogplacementWidth(inner) + DialogplacementWidth(extent),
                 DialogplacementHeight(outer) - DialogplacementHeight(inner) + DialogplacementHeight(extent), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetContentRect(extent);
  }
}

void CDialogPlacement::SetContentRect(const RECT& extent) {
  const CAnchorLayout* anchors = host_.PlacementAnchors();
  contentRect_ = extent;
  if (!anchors || !anchors->Table()) return;
  // Anchored controls follow the window, so they never make the contents larger than the dialog was designed.
  if (anchors->AnchorsHorizontally() && DialogplacementWidth(initialClientRect_) < DialogplacementWidth(extent)) {
    contentRect_.left = initialClientRect_.left;
    contentRect_.right = initialClientRect_.right;
  }
  if (anchors->AnchorsVertically() && DialogplacementHeight(initialClientRect_) < DialogplacementHeight(extent)) {
    contentRect_.top = initialClientRect_.top;
    contentRect_.bottom = initialClientRect_.bottom;
  }
}

void CDialogPlacement::GrowContentRect(int dx, int dy) {
  RECT grown = contentRect_;
  grown.right += dx;
  grown.bottom += dy;
  const CAnchorLayout* anchors = host_.PlacementAnchors();
  if (anchors && anchors->Table()) {
    if (anchors->AnchorsHorizontally() && DialogplacementWidth(grown) > DialogplacementWidth(initialClientRect_)) {
      grown.left = initialClientRect_.left;
      grown.right = initialClientRect_.right;
    }
    if (anchors->AnchorsVertically() && DialogplacementHeight(grown) > DialogplacementHeight(initialClientRect_)) {
      grown.top = initialClientRect_.top;
      grown.bottom = initialClientRect_.bottom;
    }
  }
  contentRect_ = grown;
}

// Scrolls the contents by step (positive: towards the end) and sets the position.
void CDialogPlacement::ScrollBy(bool vertical, int step) {
  if (step == 0) return;
  const HWND window = Window();
  const int position = DialogplacementReadBar(window, vertical).position;
  UpdateWindow(window);
  ScrollWindow(window, vertical ? 0 : -step, vertical ? -step : 0, nullptr, nullptr);
  SetScrollPos(window, vertical ? SB_VERT : SB_HORZ, position + step, TRUE);
}

void CDialogPlacement::ScrollIntoView(RECT rect) {
  const HWND window = Window();
  if (IsHosted() && !IsPage() && !IsTabPage()) {
    const HWND container = GetParent(window);
    if (CDialogPlacement* placement = FromWindow(container)) {
      MapWindowPoints(window, container, reinterpret_cast<POINT*>(&rect), 2);
      placement->ScrollIntoView(rect);
    }
    return;
  }
  RECT client;
  GetClientRect(window, &client);
  if (IsRectEmpty(&client)) return;
  RECT inner = client;
  InflateRect(&inner, -15, -15);
  if (PtInRect(&inner, POINT{rect.left, rect.top})) return;
  bool scrolled = false;
  if (rect.bottom > client.bottom) {
    const Bar bar = DialogplacementReadBar(window, true);
    int d = rect.bottom + std::max(0, DialogplacementHeight(client) / 2 - DialogplacementHeight(rect)) - client.bottom;
    d = std::min(d, bar.limit - bar.position);
    if (d > 0) {
      ScrollBy(true, d);
      OffsetRect(&rect, 0, -d);
      scrolled = true;
    }
  }
  if (rect.right > client.right) {
    const Bar bar = DialogplacementReadBar(window, false);
    int d = rect.right + std::max(0, DialogplacementWidth(client) / 2 - DialogplacementWidth(rect)) - client.right;
    d = std::min(d, bar.limit - bar.position);
    if (d > 0) {
      ScrollBy(false, d);
      OffsetRect(&rect, -d, 0);
      scrolled = true;
    }
  }
  if (rect.left < client.left) {
    const int d = std::min(DialogplacementReadBar(window, false).position, DialogplacementWidth(client) / 2 + client.left - rect.left);
    if (d > 0) {
      ScrollBy(false, -d);
      scrolled = true;
    }
  }
  if (rect.top < client.top) {
    const int d = std::min(DialogplacementReadBar(window, true).position, DialogplacementHeight(client) / 2 + client.top - rect.top);
    if (d > 0) {
      ScrollBy(true, -d);
      scrolled = true;
    }
  }
  if (scrolled) UpdateWindow(window);
}

void CDialogPlacement::OnScroll(bool vertical, int code, int thumbPosition) {
  const HWND window = Window();
  const Bar bar = DialogplacementReadBar(window, vertical);
  if (bar.maximum == 0 && bar.page == 0) return;  // no scroll information
  const int line = vertical ? ScrollBarHeight() : ScrollBarWidth();
  const int p = bar.position, m = bar.maximum, n = bar.page;
  int step = 0;
  switch (code) {
    case SB_LINEUP: step = -line; break;
    case SB_LINEDOWN: step = line; break;
    case SB_PAGEUP: step = line - n < 0 ? line - n : -1; break;
    case SB_PAGEDOWN: step = n == line ? 1 : n - line; break;
    case SB_TOP: step = -p; break;
    case SB_BOTTOM: step = m - p; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: step = thumbPosition - p; break;
    default: step = 0; break;
  }
  step = std::clamp(p + step, 0, std::max(0, m - n)) - p;
  ScrollBy(vertical, step);
}

void CDialogPlacement::OnMouseWheel(int delta) {
  const Bar bar = DialogplacementReadBar(Window(), true);
  const int amount = delta / 5;  // 24 pixels per notch of 120
  if (delta < 0)
    ScrollBy(true, std::min(-amount, std::max(0, bar.limit - bar.position)));
  else if (amount > 0)
    ScrollBy(true, -std::min(amount, bar.position));
}
