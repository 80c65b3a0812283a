#include "windows/report/editor/altgrid.h"

#include <memory>

#include "framework/gridcells/pgridcombo.h"
#include "platform/ui/input.h"
#include "windows/report/editor/argridedit2.h"

CAltGrid::~CAltGrid() { DetachData(); }

bool CAltGrid::AttachGridData(CWnd* owner, int controlId, CAltGridData* data) {
  if (!AttachData(owner, controlId, data, nullptr)) return false;
  data_ = data;
  auto edit = std::make_unique<CPArGridGXEditControl2>(this);
  edit->CreateCell(kAltGridEditCell);
  RegisterControl(kAltGridEditCell, std::move(edit));
  noteCombo_ = CPGridCombo::CreateCombo(this, kAltGridNoteCombo, true, false);
  FillNoteCombo();
  return true;
}

void CAltGrid::FillNoteCombo() {
  if (!data_) return;
  data_->FillNoteCombo();
  if (!noteCombo_) return;
  noteCombo_->ResetContent();
  for (const CNoteChoice& entry : data_->GetNoteEntries()) noteCombo_->AddItem(entry.display, entry.docId);
}

// Ctrl+Enter belongs to the editor window (a line break in the cell).
BOOL CAltGrid::ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) {
  if (message == WM_KEYDOWN && key == VK_RETURN && (::GetKeyState(VK_CONTROL) & 0x8000)) return TRUE;
  return CPGrid::ProcessKeys(sender, message, key, repeat, flags);
}

bool CAltGrid::GetCellCornerMarks(int row, int col, bool& topRight, bool& topLeft) {
  return data_ && data_->GetCornerMarks(row, col, topRight, topLeft);
}
