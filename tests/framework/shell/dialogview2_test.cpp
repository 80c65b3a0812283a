// The record views: the record state machine (leaving a record asks, saves, discards or keeps the user on it),
// the command states by record state, delete while editing, and stepping through records at the list's ends.

#include "framework/shell/dialogview2.h"

#include <gtest/gtest.h>

#include "framework/messages/messageboxservice.h"
#include "platform/ui/testdriver.h"
#include "tests/support/boxscript.h"

namespace {

// Replaces the decisions of the view with flags that a test sets, and counts the calls to save and
// discard. The counters rise before the flag is returned, so a refused save or discard is counted
// as well.
class CRecordView : public CDataDialogView {
 public:
  BOOL SaveChanges() override {
    ++saved;
    return saves;
  }
  BOOL DiscardChanges(BOOL fromCommand) override {
    // The base class still does its own work, but its result is dropped and the test's flag
    // decides.
    CDataDialogView::DiscardChanges(fromCommand);
    ++discarded;
    return discards;
  }
  int GetRecordCount() override { return count; }
  // One flag answers for both the move to another record and the change of list mode, so clearing
  // it refuses both.
  BOOL OnCurrentChanged(int, int) override { return accepts; }
  BOOL ApplyListMode() override { return accepts; }

  BOOL saves = TRUE, discards = TRUE, accepts = TRUE;
  int saved = 0, discarded = 0, count = 0;
};

// Keeps the enabled state a handler sets, so it can be read without a menu or toolbar.
struct CUpdate : CCmdUI {
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int) override {}
  void SetText(const char*) override {}
  BOOL enabled = FALSE;
};

TEST(RecordState, LeavingARecordFollowsItsState) {
  struct Case {
    int state;
    int answer;  // the button chosen; 0: no question
    BOOL saves, discards;
    int result, stateAfter, saved, discarded;
  };
  // Answer 1 saves, 2 discards and 3 stays. A save that fails also keeps the user on the record:
  // the state remains editing and modified, although one save was tried. kRecordKept brings up the
  // question without the modified flag, and discarding from there ends in the settled state.
  const Case cases[] = {
      {0, 0, TRUE, TRUE, kRecordGoOn, 0, 0, 0},
      {kRecordSettled, 0, TRUE, TRUE, kRecordGoOn, kRecordSettled, 0, 0},
      {kRecordEditing, 0, TRUE, TRUE, kRecordDiscarded, kRecordSettled, 0, 1},  // nothing changed: no question
      {kRecordEditing, 0, TRUE, FALSE, kRecordStay, kRecordEditing, 0, 1},
      {kRecordEditing | kRecordModified, 1, TRUE, TRUE, kRecordGoOn, kRecordSettled, 1, 0},
      {kRecordEditing | kRecordModified, 1, FALSE, TRUE, kRecordStay, kRecordEditing | kRecordModified, 1, 0},
      {kRecordEditing | kRecordModified, 2, TRUE, TRUE, kRecordDiscarded, kRecordSettled, 0, 1},
      {kRecordNew | kRecordModified, 3, TRUE, TRUE, kRecordStay, kRecordNew | kRecordModified, 0, 0},
      {kRecordKept, 2, TRUE, TRUE, kRecordDiscarded, kRecordSettled, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " answer " << c.answer);
    CBoxScript script;
    // An answer is queued only in rows that expect a question. The check on the number of
    // questions then also catches a box that should not have come.
    if (c.answer) script.Answer(c.answer);
    CRecordView view;
    view.saves = c.saves;
    view.discards = c.discards;
    view.SetRecordState(c.state);
    EXPECT_EQ(view.AskSaveChanges(), c.result);
    EXPECT_EQ(view.GetRecordState(), c.stateAfter);
    EXPECT_EQ(view.saved, c.saved);
    EXPECT_EQ(view.discarded, c.discarded);
    EXPECT_EQ(script.Asked().size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(script.Asked()[0], "Ska aktuell post sparas?");
    }
  }
}

TEST(RecordState, PageReportsMoveTheState) {
  CRecordView view;
  view.OnPageChanging();
  EXPECT_EQ(view.GetRecordState(), kRecordEditing);
  // The modified flag is added to the editing flag and does not replace it.
  view.OnPageModified();
  EXPECT_EQ(view.GetRecordState(), kRecordEditing | kRecordModified);
  CRecordView fresh;
  fresh.SetRecordState(kRecordNew);
  fresh.OnPageChanging();  // a new record does not begin editing
  EXPECT_EQ(fresh.GetRecordState(), kRecordNew);
}

TEST(RecordState, CommandsAreEnabledByTheState) {
  struct Case {
    int state;
    BOOL save, del, undo;
  };
  // Save and undo go together: both are on while editing, after a change and for a new record.
  // Delete is off while editing and for a new record, but stays on for kRecordModified alone; in
  // that state DeleteRecord itself refuses, as the next test shows.
  const Case cases[] = {
      {0, FALSE, TRUE, FALSE},
      {kRecordSettled, FALSE, TRUE, FALSE},
      {kRecordEditing, TRUE, FALSE, TRUE},
      {kRecordModified, TRUE, TRUE, TRUE},
      {kRecordNew, TRUE, FALSE, TRUE},
  };
  for (const Case& c : cases) {
    CRecordView view;
    view.SetRecordState(c.state);
    CUpdate save, del, undo;
    view.UpdateSave(&save);
    view.UpdateDelete(&del);
    view.UpdateUndo(&undo);
    EXPECT_EQ(save.enabled, c.save) << c.state;
    EXPECT_EQ(del.enabled, c.del) << c.state;
    EXPECT_EQ(undo.enabled, c.undo) << c.state;
  }
}

TEST(RecordState, DeleteWhileEditingIsRefusedWithoutAQuestion) {
  // No answer is queued, as the refusal must come before any question is asked.
  CBoxScript script;
  CRecordView view;
  view.SetRecordState(kRecordModified);
  EXPECT_FALSE(view.DeleteRecord());
  EXPECT_TRUE(script.Asked().empty());
}

TEST(RecordState, SteppingStopsAtTheEndsOfTheList) {
  CRecordView view;
  view.m_bHasSource = TRUE;
  // Positions count from zero, so with three records the last one is 2, and a further step forward
  // stays there.
  view.count = 3;
  view.NavigateRecord(ID_RECORD_LAST_CMD);
  EXPECT_EQ(view.m_nCurrent, 2);
  view.NavigateRecord(ID_RECORD_NEXT_CMD);
  EXPECT_EQ(view.m_nCurrent, 2);
  view.NavigateRecord(ID_RECORD_FIRST_CMD);
  view.NavigateRecord(ID_RECORD_PREV_CMD);
  EXPECT_EQ(view.m_nCurrent, 0);
  CUpdate previous, next;
  // One handler serves all the step commands and tells them apart by this id. At position 0 only
  // the step back is disabled.
  previous.m_nID = ID_RECORD_PREV_CMD;
  next.m_nID = ID_RECORD_NEXT_CMD;
  view.UpdateNavigate(&previous);
  view.UpdateNavigate(&next);
  EXPECT_FALSE(previous.enabled);
  EXPECT_TRUE(next.enabled);
  // The step itself would be possible, from 0 to 1 of three records, so only the view's refusal
  // can keep the position at 0.
  view.accepts = FALSE;  // a view that refuses the move keeps its record, and its list mode
  view.NavigateRecord(ID_RECORD_NEXT_CMD);
  EXPECT_EQ(view.m_nCurrent, 0);
}

}  // namespace
