/*
 * Keeps the edit state of the current record as bits in m_nState and puts the save question
 * whenever the user wants to move on. Page notifications add bits through SetRecordState, which
 * passes real changes on to the page. CanDeactivate, and navigation through CanNavigateRecords, go
 * by the answer of AskSaveChanges, so NavigateRecord moves the index after the old record is saved
 * or discarded. A finished save or discard brings the state back to kRecordSettled.
 */
#include "framework/shell/dialogview2.h"

#include <algorithm>

#include "framework/dialogs/pmessagebox.h"
#include "framework/text/textres.h"
#include "platform/base/resources.h"

namespace {

// Button captions are separated by semicolons, and their order fixes the answers AskSaveChanges
// tests: 1 saves, 2 discards, 3 cancels.
constexpr StringResource kStrings[] = {
    {IDS_RECORD_SAVE_QUESTION, "Ska aktuell post sparas?"},
    {IDS_RECORD_SAVE_BUTTONS, "&Ja;&Nej, ångra ändringarna;Avbryt"},
    {IDS_RECORD_DELETE_QUESTION, "Ska aktuell post tas bort?"},
};
const CStringTableRegistration kStringRegistration("Fjolmar2012", kStrings);

CString Text(UINT id) {
  const char* text = FindStringResource(GetResourceModule(), id);
  return text ? CString(text) : CString();
}

}  // namespace

IMPLEMENT_DYNAMIC(CDialogView2, CDialogView)

BEGIN_MESSAGE_MAP(CDialogView2, CDialogView)
  ON_COMMAND(ID_RECORD_DELETE_CMD, OnDeleteCommand)
  ON_COMMAND(ID_RECORD_SAVE_CMD, OnSaveCommand)
  ON_COMMAND(ID_RECORD_UNDO_CMD, OnUndoCommand)
  ON_COMMAND_RANGE(ID_RECORD_FIRST_CMD, ID_RECORD_LAST_CMD, OnNavigateCommand)
  ON_UPDATE_COMMAND_UI(ID_RECORD_DELETE_CMD, OnUpdateDelete)
  ON_UPDATE_COMMAND_UI(ID_RECORD_SAVE_CMD, OnUpdateSave)
  ON_UPDATE_COMMAND_UI(ID_RECORD_UNDO_CMD, OnUpdateUndo)
  ON_UPDATE_COMMAND_UI_RANGE(ID_RECORD_FIRST_CMD, ID_RECORD_LAST_CMD, OnUpdateNavigate)
END_MESSAGE_MAP()

void CDialogView2::OnStateChanged(int oldState, int newState) {
  if (m_pPage) m_pPage->OnRecordStateChanged(oldState, newState);
}

void CDialogView2::SetRecordState(int state) {
  const int old = m_nState;
  // Stored before the notification, so a handler that asks for the state gets the new one.
  m_nState = state;
  if (old != state) OnStateChanged(old, state);
}

void CDialogView2::GetSaveNewQuestion(CString& text) { text = Text(IDS_RECORD_SAVE_QUESTION); }
void CDialogView2::GetSaveChangedQuestion(CString& text) { text = Text(IDS_RECORD_SAVE_QUESTION); }
void CDialogView2::GetSaveButtons(CString& text) { text = Text(IDS_RECORD_SAVE_BUTTONS); }

// FALSE makes AskSaveChanges answer kRecordStay, so a derived view must override this and return
// TRUE once its record is restored.
BOOL CDialogView2::DiscardChanges(BOOL) {
  if (m_pPage) m_pPage->m_checks.RemoveAllEntries();
  return FALSE;
}

// State 4 (editing) is discarded without a question; 20 (editing and modified) asks. Yes must save
// successfully and No must discard successfully, otherwise the user stays on the record with its
// state unchanged.
int CDialogView2::AskSaveChanges() {
  const int state = GetRecordState();
  if ((state & kRecordBusy) == 0) return kRecordGoOn;
  int answer = kRecordGoOn;
  bool discard = true;  // editing began but nothing changed: discarded without a question
  if (state & (kRecordModified | kRecordKept)) {
    CString question, buttons;
    if (state & kRecordNew)
      GetSaveNewQuestion(question);
    else
      GetSaveChangedQuestion(question);
    GetSaveButtons(buttons);
    const int chosen = PMessageBoxQuestion(question, buttons, GetSaveDefaultButton(), 3);
    if (chosen == 1) {
      discard = false;
      if (!SaveChanges()) return kRecordStay;
    } else if (chosen != 2) {
      return kRecordStay;
    }
  }
  if (discard) {
    if (!DiscardChanges(FALSE)) return kRecordStay;
    answer = kRecordDiscarded;
  }
  // Replaces the whole word, so new, editing, kept and modified all end together.
  SetRecordState(kRecordSettled);
  return answer;
}

BOOL CDialogView2::CanDeactivate(BOOL quiet) {
  if ((GetRecordState() & kRecordUnsaved) == 0) return CDialogView::CanDeactivate(quiet);
  const int answer = AskSaveChanges();
  if (answer == kRecordStay) return FALSE;
  // After a discard the base class is not asked; after a save its own check still runs.
  if (answer == kRecordDiscarded) return TRUE;
  return CDialogView::CanDeactivate(quiet);
}

void CDialogView2::OnPageChanging() {
  // A new record stays marked as new and does not get the editing bit.
  if ((GetRecordState() & kRecordNew) == 0) SetRecordState(GetRecordState() | kRecordEditing);
}

void CDialogView2::OnPageModified() {
  SetRecordState(GetRecordState() | kRecordModified);
  m_bSkipCheck = FALSE;
}

BOOL CDialogView2::AskDeleteRecord() {
  return PMessageBoxQuestion(Text(IDS_RECORD_DELETE_QUESTION), "&Ja;&Nej", 2, 2) == 1;
}

// TRUE means that the user said yes; nothing is removed here. An unsaved record is refused before
// any question.
BOOL CDialogView2::DeleteRecord() {
  if (GetRecordState() & kRecordUnsaved) {
    OnDeleteWhileEditing();
    return FALSE;
  }
  return AskDeleteRecord();
}

// With 3 records, index 0 allows next and last (0 < 2) but not first and previous; index 2 is the
// reverse. An editing record does not block the commands, since the save question follows when one
// is run.
bool CDialogView2::NavigateEnabled(UINT id, int state, bool hasRecords, int current, int count) {
  if ((state & kRecordNewOrKept) || !hasRecords || count <= 0) return false;
  if (id == ID_RECORD_FIRST_CMD || id == ID_RECORD_PREV_CMD) return current > 0;
  return current < count - 1;
}

void CDialogView2::UpdateNavigate(CCmdUI* ui) {
  ui->SetCheck(0);
  ui->Enable(NavigateEnabled(ui->m_nID, GetRecordState(), true, GetCurrentIndex(), GetRecordCount()));
}

IMPLEMENT_DYNAMIC(CDataDialogView, CDialogView2)

BEGIN_MESSAGE_MAP(CDataDialogView, CDialogView2)
  ON_COMMAND(ID_RECORD_LIST, OnToggleList)
  ON_COMMAND(ID_RECORD_LIST2, OnToggleList)
  ON_UPDATE_COMMAND_UI(ID_RECORD_LIST, OnUpdateToggleList)
  ON_UPDATE_COMMAND_UI(ID_RECORD_LIST2, OnUpdateToggleList)
END_MESSAGE_MAP()

void CDataDialogView::SetCurrentRecord(int index) {
  if (index == m_nCurrent) return;
  const int old = m_nCurrent;
  // Set before the call so that GetCurrentIndex already answers the new index while the derived
  // view shows it; a refusal restores the old one.
  m_nCurrent = index;
  if (!OnCurrentChanged(old, index)) m_nCurrent = old;
}

BOOL CDataDialogView::NavigateRecord(UINT commandId) {
  if (!CanNavigateRecords()) return FALSE;
  // Without a source the count is not used: last stays where it is and next steps on without an
  // upper limit. With 5 records, next at index 4 gives min(4, 5) = 4, which SetCurrentRecord
  // ignores.
  const int last = m_bHasSource ? GetRecordCount() - 1 : m_nCurrent;
  switch (commandId) {
    case ID_RECORD_FIRST_CMD: SetCurrentRecord(0); break;
    case ID_RECORD_PREV_CMD: SetCurrentRecord(std::max(0, m_nCurrent - 1)); break;
    case ID_RECORD_NEXT_CMD: SetCurrentRecord(m_bHasSource ? std::min(last, m_nCurrent + 1) : m_nCurrent + 1); break;
    case ID_RECORD_LAST_CMD: SetCurrentRecord(last); break;
    default: return FALSE;
  }
  // Says that the command was known and allowed, not that the index moved.
  return TRUE;
}

void CDataDialogView::UpdateNavigate(CCmdUI* ui) {
  ui->SetCheck(0);
  ui->Enable(NavigateEnabled(ui->m_nID, GetRecordState(), m_bHasSource, m_nCurrent, GetRecordCount()));
}

void CDataDialogView::OnToggleList() {
  // Flipped first because ApplyListMode works from the new value; a refusal flips it back.
  m_bShowList = !m_bShowList;
  if (!ApplyListMode()) m_bShowList = !m_bShowList;
}
