#pragma once
// Anchored resizing of dialog controls: a dialog declares with an anchor table which controls move with or
// stretch to its right and bottom edges; the layout records each anchored control's distance to those edges once
// and places the controls again at every size change. While the dialog scrolls in a direction (an oversized
// dialog, see dialogplacement.h), anchoring in that direction is suspended.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CWnd;

// One control of an anchor table, which ends with an entry whose control id is -1. An anchor < 0 moves the
// control with the edge (never left of / above where it was recorded), > 0 stretches it to the edge (never
// narrower / lower than recorded), 0 keeps it fixed on that axis.
struct AnchorEntry {
  int32_t controlId;
  int32_t horizontal;
  int32_t vertical;
};

// What is recorded of one control: its gaps to the reference right and bottom and its rectangle in client
// coordinates.
struct AnchorRecord {
  int32_t rightGap = 0;
  int32_t bottomGap = 0;
  RECT rect{};
};

// The largest size the layout works with; -1 on an axis is no limit.
struct AnchorMaxSize {
  int width = -1;
  int height = -1;
};

// The program-wide flag set while the scroll bars of an oversized dialog are being set up: layouts asked for
// meanwhile are deferred (posted as PWM_RELAYOUT) until the scroll bars are done.
void SetScrollUpdateInProgress(bool inProgress);
bool IsScrollUpdateInProgress();

// The anchor layout of one dialog: the table (not owned), the records and whether they are recorded.
class CAnchorLayout {
 public:
  // Sets the table and records it. Nothing (false) for a null table or the current one. When either reference
  // size is -1 the client rectangle is the reference.
  bool SetTable(HWND dialog, const AnchorEntry* table, int referenceWidth, int referenceHeight,
                AnchorMaxSize maxSize = {});
  // Records the anchored controls' gaps and rectangles. Without force nothing happens once recorded (for the same
  // table). Afterwards the dialog lays out: posted PWM_RELAYOUT when it is visible, sent otherwise.
  void Record(HWND dialog, bool force, int referenceWidth, int referenceHeight, AnchorMaxSize maxSize = {});
  // Places the anchored controls for the current client size and scroll positions.
  void Layout(HWND dialog, AnchorMaxSize maxSize = {});
  // The PWM_RELAYOUT handler: clears the scroll-update flag, repaints the dialog at once and lays out.
  void OnRelayout(HWND dialog, AnchorMaxSize maxSize = {});
  // At WM_NCDESTROY: records freed, not recorded. The table stays set.
  void Clear();

  // Adjusting one control's record after a caller moved things above it; nothing without a table, before
  // recording, or for an id that is not in the table.
  void AddToBottomGap(int controlId, int delta);
  void MoveRecordedRect(int controlId, int delta);  // top and bottom move by delta
  void AddToRecordedHeight(int controlId, int delta);  // the bottom moves by delta
  // Copies the control's record into the outputs given; false (gaps -1) for an unknown id or before recording.
  bool GetRecord(int controlId, int* rightGap, int* bottomGap, RECT* rect) const;
  // Replaces (add false) or increases (add true) the control's record; false for an unknown id or before recording.
  bool SetRecord(int controlId, int rightGap, int bottomGap, const RECT* rect, bool add);

  const AnchorEntry* Table() const { return table_; }
  bool IsRecorded() const { return recorded_; }
  // Whether some entry anchors on that axis (nonzero).
  bool AnchorsHorizontally() const;
  bool AnchorsVertically() const;
  // The entry and record of a control id; null when it is not in the table (the record also before recording).
  const AnchorEntry* EntryOf(int controlId) const;
  const AnchorRecord* RecordOf(int controlId) const;

 private:
  int IndexOf(int controlId) const;
  AnchorRecord* MutableRecord(int controlId);

  const AnchorEntry* table_ = nullptr;
  const AnchorEntry* recordedTable_ = nullptr;  // the table the records belong to
  std::vector<AnchorRecord> records_;
  bool recorded_ = false;
  bool relayoutPosted_ = false;
};

// Puts the caption text of a group box into the free entry (id 0) of an anchor table, before its end, anchored
// as the box is where the box moves with an edge; nothing when the box, a free entry or the caption is missing.
void AddGroupCaptionToAnchors(CWnd& dialog, std::span<AnchorEntry> anchors, int groupBoxId);
