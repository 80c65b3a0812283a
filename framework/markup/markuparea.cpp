/*
 * Folds a band of a dialog open and shut. Attach takes over the static and sorts the dialog's
 * other controls by position into lists, and the later moves work from these lists instead of
 * measuring the layout again. A change of state goes through Expand, which works out the height to
 * give up or take back, lets MoveControls hide or restore the inside controls and shift the rest,
 * then settles the pair, the header buttons and the nested areas. EnableControl and ShowControl
 * keep requests made while the area is collapsed in the same lists that the next expanding reads.
 */
#include "framework/markup/markuparea.h"

#include <algorithm>
#include <string>

#include "framework/markup/dialogmarkup.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/markup/arealayouthost.h"
#include "framework/values/intvalue.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/styles.h"

IMPLEMENT_DYNAMIC(CPArea, CPText)

BEGIN_MESSAGE_MAP(CPArea, CPText)
  ON_WM_PAINT()
  ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
END_MESSAGE_MAP()

namespace {

// Nested calls while an area moves controls do nothing (the moves would make them).
bool expandInProgress = false;

std::string MarkupareaTextOf(HWND hwnd) {
  // The extra character is room for the terminating zero that GetWindowText writes; the second
  // resize cuts the string to the characters really copied.
  std::string text(size_t(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
  return text;
}

std::string MarkupareaClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  return name;
}

// Mnemonics of hidden controls must not work: "&" becomes 0x01 while the area is collapsed.
void SwapMnemonics(HWND control, char from, char to) {
  if (CString(MarkupareaClassOf(control).c_str()).CompareNoCase("GXWND") == 0) return;
  std::string text = MarkupareaTextOf(control);
  if (text.find(from) == std::string::npos) return;
  std::replace(text.begin(), text.end(), from, to);
  SetWindowText(control, text.c_str());
}

void MoveTo(HWND control, const RECT& rect) {
  MoveWindow(control, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

}  // namespace

// The fields are set first because MoveBeforeContainedControls runs before the base class attaches
// and finds the static through dialog_ and areaId_ alone. BuildLists comes after, since it needs
// m_hWnd to leave the area itself out. Attaching a second time keeps the lists of the first.
BOOL CPArea::Attach(CWnd* dialog, int areaId) {
  areaId_ = areaId;
  expanded_ = true;
  pairTop_ = pairBottom_ = -1;
  pairSet_ = false;
  dialog_ = dialog;
  MoveBeforeContainedControls();
  if (!CPText::Attach(dialog, areaId)) return FALSE;
  autoDelete = false;
  const RECT rect = ControlRect(areaId);
  fullHeight_ = rect.bottom - rect.top;
  SetWindowLong(m_hWnd, GWL_STYLE, GetWindowLong(m_hWnd, GWL_STYLE) & LONG(~WS_BORDER));
  SetWindowLong(m_hWnd, GWL_EXSTYLE, GetWindowLong(m_hWnd, GWL_EXSTYLE) & LONG(~WS_EX_CLIENTEDGE));
  if (!listsBuilt_) BuildLists();
  LayoutHeaderButtons();
  return TRUE;
}

// The area comes in the z-order (and so in the tab order) before the first control inside its band, so that its
// header button is reached before the controls it folds away.
void CPArea::MoveBeforeContainedControls() {
  const HWND self = Control(areaId_);
  if (!self) return;
  const RECT a = ControlRect(areaId_);
  // The walk ends at the area itself, so an area that already stands before its controls is left
  // where it is.
  for (HWND child = ::GetWindow(dialog_->m_hWnd, GW_CHILD); child && child != self;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    const RECT c = ControlRect(::GetDlgCtrlID(child));
    if (!((c.top >= a.top && c.top < a.bottom) || (c.bottom >= a.top && c.bottom < a.bottom))) continue;
    // SetWindowPos inserts behind the window it is given, so naming the predecessor puts the area
    // directly before the child. A child without a predecessor is first, and then the area goes to
    // the top.
    const HWND previous = ::GetWindow(child, GW_HWNDPREV);
    ::SetWindowPos(self, previous ? previous : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
}

HWND CPArea::Control(int id) const { return dialog_ && dialog_->m_hWnd ? ::GetDlgItem(dialog_->m_hWnd, id) : nullptr; }

// A missing control gives an all-zero rectangle, so callers that move something test Control as
// well.
RECT CPArea::ControlRect(int id) const {
  RECT rect{};
  const HWND control = Control(id);
  if (!control) return rect;
  ::GetWindowRect(control, &rect);
  // MoveWindow takes a child's position in the parent's client coordinates, so the screen
  // rectangle is converted here, both corners at once.
  MapWindowPoints(nullptr, dialog_->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool CPArea::Holds(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Sorts the dialog's controls by where they lie against the area's band.
void CPArea::BuildLists() {
  const RECT a = ControlRect(areaId_);
  const auto meetsBand = [&](const RECT& c) {
    return (c.top < a.top && c.bottom > a.bottom) || (c.top >= a.top && c.top < a.bottom) ||
           (c.bottom >= a.top && c.bottom <= a.bottom);
  };
  const auto inColumns = [&](const RECT& c) {
    return (c.left <= a.left && c.right >= a.right) || (c.left >= a.left && c.left <= a.right) ||
           (c.right >= a.left && c.right <= a.right);
  };
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(dialog_->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (child != m_hWnd) children.push_back(child);
  // A control beside the area in the same band means the dialog is laid out in columns. Then
  // controls outside the area's own columns enter no list and stay put. With an area from x 10 to
  // 200 and a neighbour from 210 to 300, a control further down at 210 to 300 does not move when
  // the area folds.
  bool anyBeside = false;
  for (HWND child : children) {
    const RECT c = ControlRect(::GetDlgCtrlID(child));
    if (meetsBand(c) && (c.right <= a.left || c.left >= a.right)) anyBeside = true;
  }
  for (HWND child : children) {
    const int id = ::GetDlgCtrlID(child);
    const RECT c = ControlRect(id);
    if (anyBeside && !inColumns(c)) continue;
    // The first matching case wins, so a control gets into one of the four position lists at most.
    // For an area from y 100 to 300, a control at 150 to 170 is inside, one starting at 300 is
    // below, one from 90 to 320 is covering and one from 50 to 80 is above. Header buttons in the
    // band are kept out of inside_, or collapsing would hide the button that opens the area again.
    const bool inBand = (c.top >= a.top && c.top < a.bottom) || (c.bottom >= a.top && c.bottom < a.bottom);
    if (inBand && !Holds(linkButtonIds_, id)) {
      inside_.push_back(id);
      // The control's own style bit is read because IsWindowVisible would also answer false for as
      // long as the dialog itself is hidden.
      if (!(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE)) insideHidden_.push_back(id);
      if (!::IsWindowEnabled(child)) insideDisabled_.push_back(id);
    } else if (c.top >= a.bottom) {
      below_.push_back(id);
    } else if (c.top <= a.top && c.bottom > a.bottom) {
      covering_.push_back(id);
    } else if (c.bottom < a.top) {
      above_.push_back(id);
    }
  }
  listsBuilt_ = true;
}

bool CPArea::ContainsId(int id) const { return Holds(inside_, id); }

bool CPArea::ContainsControl(HWND window) const { return window && ContainsId(::GetDlgCtrlID(window)); }

// The height the header keeps when collapsed: the measured header text, reaching down to the pair control in the
// upper place.
int CPArea::HeaderHeight() {
  // The "#AREA" prefix is cut off before measuring. A header that starts with "{qh:", with or
  // without that prefix, is not measured and counts as height 0, and "#AREAX" stands for an empty
  // header.
  CString header = markup_;
  if (HasPrefixNoCase(header, "{qh:")) header = "#AREA" + header;
  if (header.CompareNoCase("#AREAX") == 0) header.Empty();
  else if (HasPrefixNoCase(header, "#AREA")) header = header.Mid(5);
  int height = 0;
  if (!HasPrefixNoCase(header, "{qh:")) {
    const HDC dc = ::GetDC(m_hWnd);
    const HFONT font = GetFont();
    const HFONT oldFont = font ? SelectObject(dc, font) : nullptr;
    const RECT area = ControlRect(areaId_);
    // The area's width limits the lines, so a long header wraps and measures several lines high.
    RECT rect{0, 0, area.right - area.left, fullHeight_};
    CPDrawText drawer;
    CTextActionArray scratch;
    height = drawer.Draw(m_hWnd, dc, header, -1, &rect, DT_CALCRECT, &scratch, false);
    if (oldFont) SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
  }
  if (pairSet_) {
    const RECT area = ControlRect(areaId_);
    // SyncPair keeps the bottom control in the upper place while the area is open and the top one
    // there while it is closed, so this picks whichever is in the header now. With the area's top
    // at 100, that control ending at 124 and a text height of 16, the result is 24.
    const RECT upper = ControlRect(expanded_ ? pairBottom_ : pairTop_);
    height = std::max(height, int(upper.bottom - area.top));
  }
  return height;
}

// Calls that arrive during a move, or before a dialog is attached, answer the present state and
// change nothing.
BOOL CPArea::Expand(int mode) {
  if (expandInProgress || !dialog_) return expanded_;
  const bool wanted = mode == -1 ? !expanded_ : mode != 0;
  if (deferred_) {
    wanted_ = wanted;  // taken when the enclosing area opens
    return expanded_;
  }
  if (wanted == expanded_) return expanded_;
  expandInProgress = true;
  const RECT rect = ControlRect(areaId_);
  // The height is read again before each collapse, as the open area may have been resized since it
  // was last measured.
  if (expanded_) fullHeight_ = rect.bottom - rect.top;
  // HeaderHeight depends on expanded_, so the difference is taken before the state changes. A full
  // height of 200 and a header of 20 give 180: collapsing moves the controls below up by 180, and
  // expanding moves them down again.
  const int delta = std::max(fullHeight_ - HeaderHeight(), 0);
  MoveControls(delta, expanded_);
  expanded_ = wanted;
  if (bound_) bound_->SetValue(expanded_ ? 1 : 0);
  wanted_ = expanded_;
  // The flag has to be cleared before the nested areas are called further down, or their Expand
  // would return at once.
  expandInProgress = false;
  // Pair controls inside the band were hidden or restored by MoveControls along with the others,
  // so the pair is settled after it.
  SyncPair();
  LayoutHeaderButtons();
  if (expanded_) {
    std::vector<int> ids = inside_;
    ids.push_back(-1);
    CPDialogMarkup::InitQuickHelpTexts(*dialog_, ids.data());
    // MoveControls has lifted their deferral by now, so each takes the state it last had or was
    // asked for while this area was closed.
    for (CPArea* nested : OpenNestedAreas()) nested->Expand(nested->wanted_ ? 1 : 0);
  }
  if (CMarkupHost* host = CPDialogMarkup::HostOf(dialog_)) host->OnAreaLayout(areaId_, expanded_ ? 1 : 0);
  CPDialogMarkup::PlaceAgain(*dialog_);
  return expanded_;
}

void CPArea::MoveControls(int delta, bool collapsing) {
  const int shift = collapsing ? -delta : delta;
  const std::vector<CPArea*> nested = OpenNestedAreas();
  if (collapsing) {
    // From here on a nested area only records what it is asked for; moving controls that are
    // hidden and already shifted would upset the layout.
    for (CPArea* area : nested) area->deferred_ = true;
    // What is hidden or disabled is noted afresh before anything is hidden here. Noted afterwards,
    // every inside control would count as hidden and none would come back on expanding.
    insideHidden_.clear();
    insideDisabled_.clear();
    for (int id : inside_) {
      const HWND control = Control(id);
      if (!control) continue;
      if (!(GetWindowLong(control, GWL_STYLE) & WS_VISIBLE)) insideHidden_.push_back(id);
      if (!::IsWindowEnabled(control)) insideDisabled_.push_back(id);
      CPDialogMarkup::ShowControl(*dialog_, id, FALSE);
      SwapMnemonics(control, '&', '\x01');
    }
  } else {
    for (CPArea* area : nested) area->deferred_ = false;
    for (int id : inside_) {
      const HWND control = Control(id);
      if (!control) continue;
      SwapMnemonics(control, '\x01', '&');
      CPDialogMarkup::ShowControl(*dialog_, id, !Holds(insideHidden_, id));
      CPDialogMarkup::EnableControl(*dialog_, id, !Holds(insideDisabled_, id));
    }
  }
  RECT area = ControlRect(areaId_);
  area.bottom += shift;
  MoveTo(m_hWnd, area);
  // Controls below move as a whole, while covering ones, such as a frame around the area, keep
  // their top and only change their height.
  for (int id : below_) {
    RECT rect = ControlRect(id);
    OffsetRect(&rect, 0, shift);
    if (const HWND control = Control(id)) MoveTo(control, rect);
  }
  for (int id : covering_) {
    RECT rect = ControlRect(id);
    rect.bottom += shift;
    if (const HWND control = Control(id)) MoveTo(control, rect);
  }
  CorrectResizeLayout(shift);
  if (CMarkupHost* host = CPDialogMarkup::HostOf(dialog_)) host->FitToContent();
  Invalidate();
  for (const std::vector<int>* list : {&below_, &covering_})
    for (int id : *list) {
      RECT rect = ControlRect(id);
      InflateRect(&rect, 3, 3);
      ::InvalidateRect(dialog_->m_hWnd, &rect, TRUE);
    }
}

// The dialog's recorded resize layout follows the move: controls above keep their distance to the content's
// bottom, the records below move with their controls, and the area's own record changes its height.
void CPArea::CorrectResizeLayout(int shift) {
  if (auto* dialog = dynamic_cast<CAreaLayoutHost*>(dialog_)) dialog->ShiftResizeRecords(above_, below_, areaId_, shift);
}

bool CPArea::QueryState() {
  return dialog_ ? CPDialogMarkup::QueryControlEnable(*dialog_, areaId_, &bound_) != FALSE : true;
}

// Without a bound value the dialog is not asked at all and the answer is false.
bool CPArea::ShouldExpand() { return !expanded_ && bound_ && QueryState(); }

std::vector<CPArea*> CPArea::OpenNestedAreas() const {
  std::vector<CPArea*> areas;
  for (int id : inside_)
    if (auto* area = dynamic_cast<CPArea*>(CWnd::FromHandlePermanent(Control(id)))) areas.push_back(area);
  std::vector<CPArea*> open;
  for (CPArea* area : areas) {
    // If areas B and C are both inside this one and C also lies in a collapsed B, only B is
    // returned; B takes care of C when it opens.
    const bool inClosed = std::any_of(areas.begin(), areas.end(), [&](const CPArea* other) {
      return other != area && !other->expanded_ && other->ContainsId(area->areaId_);
    });
    if (!inClosed) open.push_back(area);
  }
  return open;
}

void CPArea::SyncWithData() {
  if (areaId_ == -1) return;
  // The dialog is asked first because that call may also set bound_, which the next lines use. A
  // null value takes over the dialog's answer; otherwise 1 means open and other values mean
  // collapsed.
  bool state = QueryState();
  if (bound_) {
    if (bound_->IsNull()) bound_->SetValue(state ? 1 : 0);
    else state = int(*bound_) == 1;
  }
  Expand(state ? 1 : 0);
}

void CPArea::EnableControl(int id, BOOL enable) {
  if (!dialog_ || !ContainsId(id)) return;
  if (expanded_) {
    CPDialogMarkup::EnableControl(*dialog_, id, enable);
    return;
  }
  // Collapsed, the control is hidden: its state is applied now and kept for the next expanding.
  if (!enable && !Holds(insideDisabled_, id)) insideDisabled_.push_back(id);
  if (enable) std::erase(insideDisabled_, id);
  if (const HWND control = Control(id)) ::EnableWindow(control, enable);
}

// Unlike EnableControl, this leaves the window alone while the area is collapsed: the control must
// stay hidden, so only the list changes until the next expanding.
void CPArea::ShowControl(int id, BOOL show) {
  if (!dialog_ || !ContainsId(id)) return;
  if (expanded_) {
    CPDialogMarkup::ShowControl(*dialog_, id, show);
    return;
  }
  if (!show && !Holds(insideHidden_, id)) insideHidden_.push_back(id);
  if (show) std::erase(insideHidden_, id);
}

// The new control joins the hidden and disabled lists too if the existing one is there. Only the
// lists change; the window is neither moved nor hidden here.
bool CPArea::AddControlLike(int newId, int existingId) {
  for (std::vector<int>* list : {&inside_, &insideHidden_, &insideDisabled_, &below_, &above_, &covering_})
    if (Holds(*list, existingId) && !Holds(*list, newId)) list->push_back(newId);
  return true;
}

void CPArea::FocusFirstControl() {
  // The list was filled in z-order, which is the dialog's tab order, with controls added later at
  // its end.
  for (int id : inside_) {
    const HWND control = Control(id);
    if (control && ::IsWindowVisible(control) && ::IsWindowEnabled(control) &&
        (GetWindowLong(control, GWL_STYLE) & WS_TABSTOP)) {
      if (auto* dialog = dynamic_cast<CAreaLayoutHost*>(dialog_)) dialog->FocusAreaControl(id);
      else ::SendMessage(dialog_->m_hWnd, WM_NEXTDLGCTL, WPARAM(reinterpret_cast<uintptr_t>(control)), TRUE);
      return;
    }
  }
}

void CPArea::SetHeaderText(const char* text) {
  if (linkButtonIds_.empty() || !dialog_) return;
  auto* button = dynamic_cast<CPTextButton*>(CWnd::FromHandlePermanent(Control(linkButtonIds_.front())));
  if (!button) return;
  const CString present = button->GetCaption();
  const int close = present.Find('}');
  // A caption "{fm11:6}Old" with the text "New" becomes "{fm11:6}New". Without a "}" the whole
  // caption is replaced, and a null text leaves just the markup.
  const CString kept = close >= 0 ? present.Left(close) + "}" : CString();
  const bool visible = IsWindowVisible() != FALSE;
  // WM_SETREDRAW with TRUE also sets the visible style, so sending the two messages to a hidden
  // area would make it appear.
  if (visible) SendMessage(WM_SETREDRAW, FALSE);
  button->SetCaption(kept + (text ? text : ""));
  if (visible) {
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
  }
}

bool CPArea::SetPair(int topId, int bottomId) {
  const bool hadPair = pairSet_;
  pairTop_ = topId;
  pairBottom_ = bottomId;
  // A later call only exchanges the ids; positions follow at the next SyncPair.
  if (hadPair) return false;
  pairSet_ = true;
  const RECT top = ControlRect(topId);
  RECT bottom = ControlRect(bottomId);
  // The bottom control gets the top one's height, so that SyncPair can swap the two rectangles
  // without changing either height.
  bottom.bottom = bottom.top + (top.bottom - top.top);
  if (const HWND control = Control(bottomId)) MoveTo(control, bottom);
  SyncPair();
  return true;
}

// The shown control of the pair sits in the lower place while the area is open, in the header while it is closed.
void CPArea::SyncPair() {
  if (!pairSet_) return;
  const HWND top = Control(pairTop_);
  const HWND bottom = Control(pairBottom_);
  if (!top || !bottom) return;
  const RECT topRect = ControlRect(pairTop_);
  const RECT bottomRect = ControlRect(pairBottom_);
  const bool topAbove = topRect.top < bottomRect.top;
  // The places are swapped only when they do not fit the state, so repeated calls do no harm. If
  // the area is open and the top control is at y 100 with the bottom one at 150, they trade
  // places; after collapsing, the top one returns to the upper place.
  if ((expanded_ && topAbove) || (!expanded_ && !topAbove)) {
    MoveTo(top, bottomRect);
    MoveTo(bottom, topRect);
  }
  ::ShowWindow(top, SW_SHOW);
  ::ShowWindow(bottom, SW_HIDE);
}

void CPArea::LayoutHeaderButtons() {
  if (!dialog_) return;
  // With a null device context the frame call serves only to get the inset; a collapsed area has
  // no frame and uses 0.
  const int inset = expanded_ ? CPDialogMarkup::AskAreaFrames(*dialog_, areaId_, nullptr, RECT{}) : 0;
  const RECT area = ControlRect(areaId_);
  int top = area.top + inset;
  for (int id : linkButtonIds_) {
    const HWND control = Control(id);
    if (!control) continue;
    const RECT rect = ControlRect(id);
    const int height = rect.bottom - rect.top;
    ::MoveWindow(control, area.left + inset, top, rect.right - rect.left, height, TRUE);
    // Buttons are stacked with one pixel between them: from 102, with a height of 16, the next one
    // starts at 119.
    top += height + 1;
    if (auto* button = dynamic_cast<CPTextButton*>(CWnd::FromHandlePermanent(control))) {
      CString caption = button->GetCaption();
      // The tag "{fm11:" selects the Marlett symbol font at 11 points, so swapping the digit after
      // it changes the symbol that shows the state.
      caption.Replace(expanded_ ? "{fm11:4" : "{fm11:6", expanded_ ? "{fm11:6" : "{fm11:4");
      button->SetCaption(caption);
    }
  }
}

// The area stands before its controls in the z-order, for the tab order; it must not paint over them.
void CPArea::ExcludeControlsInside(HDC dc) const {
  RECT area{};
  ::GetWindowRect(m_hWnd, &area);
  for (HWND child = ::GetWindow(m_hWnd, GW_HWNDFIRST); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{}, overlap{};
    if (child == m_hWnd || !::IsWindowVisible(child) || !::GetWindowRect(child, &rect)) continue;
    if (!IntersectRect(&overlap, &rect, &area)) continue;
    // The clip region is in client coordinates. Subtracting the window's corner gives these
    // because Attach took the border and client edge off. For an area at (10, 100), a control from
    // (30, 120) to (90, 140) is cut out as (20, 20) to (80, 40).
    ExcludeClipRect(dc, overlap.left - area.left, overlap.top - area.top, overlap.right - area.left,
                    overlap.bottom - area.top);
  }
}

void CPArea::OnPaint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(m_hWnd, &paint);
  if (dc && dialog_) {
    RECT client{};
    GetClientRect(&client);
    // The controls are cut out before the fill, which would otherwise paint over them. The
    // background is filled here because OnEraseBackground only reports it as done.
    ExcludeControlsInside(dc);
    const LRESULT answer = dialog_->SendMessage(WM_CTLCOLORDLG, WPARAM(reinterpret_cast<uintptr_t>(dc)),
                                                LPARAM(reinterpret_cast<intptr_t>(dialog_->m_hWnd)));
    // The dialog may answer with a brush of its own; a zero answer falls back to the button face
    // colour.
    FillRect(dc, &client, answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(COLOR_BTNFACE));
    Render(dc, nullptr);
    if (expanded_) CPDialogMarkup::AskAreaFrames(*dialog_, areaId_, dc, client);
  }
  // Each BeginPaint needs its EndPaint, so this runs even when nothing was drawn.
  EndPaint(m_hWnd, &paint);
}
