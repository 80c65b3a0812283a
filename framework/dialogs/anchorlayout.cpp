/*
 * Moves and stretches a dialog's controls as the dialog changes size, driven by a table that ends
 * with control id -1. Record stores each control's rectangle and its gaps to the right and bottom
 * of a reference area; Layout works out new places from those and the present client area. In the
 * table a negative value makes a control follow the far edge, a positive one stretches it towards
 * that edge, and zero leaves that axis alone. Table and records share one index. The methods that
 * edit records only change stored numbers, which the next Layout applies.
 */
#include "framework/dialogs/anchorlayout.h"

#include <algorithm>
#include <new>
#include <strings.h>

#include "framework/controls/ctrlmessages.h"
#include "framework/markup/dialogmarkup.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"

namespace {

bool scrollUpdateInProgress = false;

int AnchorlayoutWidth(const RECT& r) { return r.right - r.left; }
int AnchorlayoutHeight(const RECT& r) { return r.bottom - r.top; }

RECT RectInClient(HWND control, HWND dialog) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void LimitToMaxSize(RECT& rect, AnchorMaxSize maxSize) {
  if (maxSize.width > 0) rect.right = std::min<LONG>(rect.right, rect.left + maxSize.width);
  if (maxSize.height > 0) rect.bottom = std::min<LONG>(rect.bottom, rect.top + maxSize.height);
}

// A window's own scroll bar as the layout sees it: a bar that does not show has no range.
struct BarState {
  int position = 0;
  int maximum = 0;
  int limit = 0;
};

BarState ReadBar(HWND dialog, int bar) {
  BarState state;
  const DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (!(DWORD(GetWindowLong(dialog, GWL_STYLE)) & flag)) return state;
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(dialog, bar, &info)) return state;
  state.position = info.nPos;
  state.maximum = info.nMax;
  // The furthest position the bar can scroll to: a maximum of 99 with a page of 20 gives 80.
  state.limit = info.nMax - std::max(int(info.nPage) - 1, 0);
  return state;
}

// Without a scroll range the anchors apply. With one, a control larger than recorded still goes
// through them, so that a stretched control can come back towards its recorded size.
bool AnchoringApplies(const BarState& bar, int size, int recordedSize) {
  return bar.maximum == 0 || bar.limit > bar.maximum || size > recordedSize;
}

// The height of the list that drops from a combo box: its dropped rectangle holds the field and the list, its
// window the field alone. Added to the field's height it keeps the list's size when the combo is moved.
int ComboDropExtra(HWND combo) {
  RECT dropped{}, window{};
  if (SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&dropped)) != TRUE) return 0;
  GetWindowRect(combo, &window);
  return std::max(0, AnchorlayoutHeight(dropped) - AnchorlayoutHeight(window));
}

bool IsComboBox(HWND window) {
  char name[32] = {};
  GetClassName(window, name, sizeof name);
  return strcasecmp(name, "ComboBox") == 0;
}

}  // namespace

void SetScrollUpdateInProgress(bool inProgress) { scrollUpdateInProgress = inProgress; }
bool IsScrollUpdateInProgress() { return scrollUpdateInProgress; }

bool CAnchorLayout::SetTable(HWND dialog, const AnchorEntry* table, int referenceWidth, int referenceHeight,
                             AnchorMaxSize maxSize) {
  // The table is compared by address: the same array with changed contents is not recorded again
  // from here.
  if (!table || table == table_) return false;
  table_ = table;
  if (referenceWidth == -1 || referenceHeight == -1) referenceWidth = referenceHeight = -1;
  Record(dialog, false, referenceWidth, referenceHeight, maxSize);
  return true;
}

void CAnchorLayout::Record(HWND dialog, bool force, int referenceWidth, int referenceHeight,
                           AnchorMaxSize maxSize) {
  if (!table_) return;
  // Records always belong to the current table: a new table is recorded even when the old one was.
  if (recorded_ && !force && recordedTable_ == table_) return;
  size_t count = 0;
  while (table_[count].controlId != -1) ++count;
  records_.clear();
  // Stays false until everything is stored, so that a failed allocation leaves Layout with nothing
  // to apply.
  recorded_ = false;
  recordedTable_ = nullptr;
  try {
    records_.resize(count + 1);
  } catch (const std::bad_alloc&) {
    records_.clear();
    return;  // no anchors for this dialog
  }
  // Recorded in the coordinates of the contents: a dialog that already scrolls (an oversized dialog placed in a
  // small work area) records its contents as designed, not the part of them that shows.
  const BarState horizontal = ReadBar(dialog, SB_HORZ);
  const BarState vertical = ReadBar(dialog, SB_VERT);
  RECT reference;
  GetClientRect(dialog, &reference);
  if (referenceWidth != -1 && referenceHeight != -1) {
    reference = RECT{reference.left, reference.top, reference.left + referenceWidth, reference.top + referenceHeight};
  } else {
    reference.right = std::max<LONG>(reference.right, reference.left + horizontal.maximum);
    reference.bottom = std::max<LONG>(reference.bottom, reference.top + vertical.maximum);
  }
  LimitToMaxSize(reference, maxSize);
  for (size_t i = 0; i < count; ++i) {
    const HWND control = GetDlgItem(dialog, table_[i].controlId);
    if (!control) continue;
    AnchorRecord& record = records_[i];
    record.rect = RectInClient(control, dialog);
    // Undoes the scrolling: a control seen at 30 with the bar at 120 is recorded at 150.
    OffsetRect(&record.rect, horizontal.position, vertical.position);
    record.rightGap = reference.right - record.rect.right;
    record.bottomGap = reference.bottom - record.rect.bottom;
  }
  recorded_ = true;
  recordedTable_ = table_;
  if (IsWindowVisible(dialog))
    PostMessage(dialog, PWM_RELAYOUT, 0, 0);
  else
    SendMessage(dialog, PWM_RELAYOUT, 0, 0);
}

void CAnchorLayout::Layout(HWND dialog, AnchorMaxSize maxSize) {
  if (IsScrollUpdateInProgress()) {
    // One waiting message is enough, however often Layout is called meanwhile; a failed post
    // leaves the flag clear for another try.
    if (!relayoutPosted_) relayoutPosted_ = PostMessage(dialog, PWM_RELAYOUT, 0, 0);
    return;
  }
  const BarState horizontal = ReadBar(dialog, SB_HORZ);
  const BarState vertical = ReadBar(dialog, SB_VERT);
  if (!table_ || records_.empty() || !recorded_) return;
  RECT client;
  GetClientRect(dialog, &client);
  LimitToMaxSize(client, maxSize);
  for (size_t i = 0; table_[i].controlId != -1 && i < records_.size(); ++i) {
    const AnchorEntry& entry = table_[i];
    const HWND control = GetDlgItem(dialog, entry.controlId);
    if (!control) continue;
    const AnchorRecord& record = records_[i];
    const RECT r = RectInClient(control, dialog);
    int w = AnchorlayoutWidth(r), h = AnchorlayoutHeight(r);
    // Starting values for when the anchors do not apply: a control that follows the far edge sits
    // at its recorded place less the scroll position, and others stay where they are.
    int x = entry.horizontal < 0 ? record.rect.left - horizontal.position : r.left;
    int y = entry.vertical < 0 ? record.rect.top - vertical.position : r.top;
    if (AnchoringApplies(horizontal, w, AnchorlayoutWidth(record.rect))) {
      // Recorded from 300 to 390 in a width of 400, a control has a gap of 10. At width 500 it
      // goes to 500 - (90 + 10) = 400; at 350 the result, 250, lies left of the recorded place, so
      // it stays at 300.
      if (entry.horizontal < 0) x = std::max<int>(AnchorlayoutWidth(client) - (w + record.rightGap), record.rect.left);
      // Recorded from 10 to 390 with a gap of 10, a control becomes 500 - (10 + 10) = 480 wide at
      // width 500, and is not made narrower than its recorded 380.
      if (entry.horizontal > 0) w = std::max<int>(AnchorlayoutWidth(client) - (x + record.rightGap), AnchorlayoutWidth(record.rect));
    }
    if (AnchoringApplies(vertical, h, AnchorlayoutHeight(record.rect))) {
      if (entry.vertical < 0) y = std::max<int>(AnchorlayoutHeight(client) - (h + record.bottomGap), record.rect.top);
      if (entry.vertical > 0) h = std::max<int>(AnchorlayoutHeight(client) - (y + record.bottomGap), AnchorlayoutHeight(record.rect));
    }
    // The window height of a combo box is its field alone, but MoveWindow takes the field with its
    // list: a field of 24 and a list of 116 are passed as 140.
    if (IsComboBox(control)) h += ComboDropExtra(control);
    MoveWindow(control, x, y, w, h, TRUE);
    InvalidateRect(control, nullptr, TRUE);
  }
}

void CAnchorLayout::OnRelayout(HWND dialog, AnchorMaxSize maxSize) {
  relayoutPosted_ = false;
  // Both flags are cleared before Layout runs, or it would put the work off again.
  SetScrollUpdateInProgress(false);
  InvalidateRect(dialog, nullptr, TRUE);
  UpdateWindow(dialog);
  Layout(dialog, maxSize);
}

// The table itself stays, so Record has to be called to anchor again: SetTable refuses the table
// it already has.
void CAnchorLayout::Clear() {
  records_.clear();
  recorded_ = false;
  recordedTable_ = nullptr;
}

int CAnchorLayout::IndexOf(int controlId) const {
  if (!table_) return -1;
  for (int i = 0; table_[i].controlId != -1; ++i)
    if (table_[i].controlId == controlId) return i;
  return -1;
}

AnchorRecord* CAnchorLayout::MutableRecord(int controlId) {
  const int index = IndexOf(controlId);
  if (index < 0 || !recorded_ || size_t(index) >= records_.size()) return nullptr;
  return &records_[size_t(index)];
}

const AnchorEntry* CAnchorLayout::EntryOf(int controlId) const {
  const int index = IndexOf(controlId);
  return index < 0 ? nullptr : &table_[index];
}

const AnchorRecord* CAnchorLayout::RecordOf(int controlId) const {
  return const_cast<CAnchorLayout*>(this)->MutableRecord(controlId);
}

// A larger gap lifts a control anchored to the bottom: in a height of 300, one that is 20 high
// goes from 270 to 240 when its gap is raised from 10 to 40.
void CAnchorLayout::AddToBottomGap(int controlId, int delta) {
  if (AnchorRecord* record = MutableRecord(controlId)) record->bottomGap += delta;
}

void CAnchorLayout::MoveRecordedRect(int controlId, int delta) {
  if (AnchorRecord* record = MutableRecord(controlId)) {
    record->rect.top += delta;
    record->rect.bottom += delta;
  }
}

// Only the recorded bottom moves, which changes the least height that Layout gives a stretched
// control.
void CAnchorLayout::AddToRecordedHeight(int controlId, int delta) {
  if (AnchorRecord* record = MutableRecord(controlId)) record->rect.bottom += delta;
}

bool CAnchorLayout::GetRecord(int controlId, int* rightGap, int* bottomGap, RECT* rect) const {
  const AnchorRecord* record = RecordOf(controlId);
  if (!record) {
    // A gap of -1 can also be a real one, for a control that reaches one past the edge, so the
    // return value decides. The rectangle is left untouched on failure.
    if (rightGap) *rightGap = -1;
    if (bottomGap) *bottomGap = -1;
    return false;
  }
  if (rightGap) *rightGap = record->rightGap;
  if (bottomGap) *bottomGap = record->bottomGap;
  if (rect) *rect = record->rect;
  return true;
}

bool CAnchorLayout::SetRecord(int controlId, int rightGap, int bottomGap, const RECT* rect, bool add) {
  AnchorRecord* record = MutableRecord(controlId);
  if (!record) return false;
  if (add) {
    record->rightGap += rightGap;
    record->bottomGap += bottomGap;
    if (rect) {
      // When adding, the rectangle holds four separate changes, one for each edge.
      record->rect.left += rect->left;
      record->rect.top += rect->top;
      record->rect.right += rect->right;
      record->rect.bottom += rect->bottom;
    }
  } else {
    record->rightGap = rightGap;
    record->bottomGap = bottomGap;
    if (rect) record->rect = *rect;
  }
  return true;
}

bool CAnchorLayout::AnchorsHorizontally() const {
  for (int i = 0; table_ && table_[i].controlId != -1; ++i)
    if (table_[i].horizontal != 0) return true;
  return false;
}

bool CAnchorLayout::AnchorsVertically() const {
  for (int i = 0; table_ && table_[i].controlId != -1; ++i)
    if (table_[i].vertical != 0) return true;
  return false;
}

// Puts the caption of a group box into the table's first free slot, an entry with id 0 before the
// final -1. It has to run before the table is recorded, since Record stores rectangles by table
// index and the caption would otherwise have none.
void AddGroupCaptionToAnchors(CWnd& dialog, std::span<AnchorEntry> anchors, int groupBoxId) {
  const AnchorEntry* box = nullptr;
  size_t stop = 0;
  while (stop < anchors.size() && anchors[stop].controlId != 0 && anchors[stop].controlId != -1) {
    if (anchors[stop].controlId == groupBoxId) box = &anchors[stop];
    ++stop;
  }
  if (!box || stop >= anchors.size() || anchors[stop].controlId != 0) return;
  const int captionId = CPDialogMarkup::GetGroupCaptionId(dialog, groupBoxId);
  if (captionId == -1) return;
  // The caption moves with a box that moves, but stays in place when the box only stretches.
  anchors[stop] = AnchorEntry{captionId, box->horizontal == -1 ? -1 : 0, box->vertical == -1 ? -1 : 0};
}
