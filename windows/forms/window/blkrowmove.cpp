// Row moves of the form document: inserting and deleting a row of one of the form's row groups moves the rows
// below it by copying every field's text from row to row, then recalculates the group's sum fields once.

#include <cstring>
#include <vector>

#include "closing/forms/engine/blkdata.h"
#include "framework/values/numtext.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/window.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/forms/window/blkview.h"

namespace {

constexpr int kRecordSize = 6;
// A field's whole text: the editor's buffer size, so that a move never cuts a value.
constexpr int kBlkrowmoveFieldTextSize = 5001;

// One row group of the form found around a field: its tab-order ids, its column count and its record.
struct RowGroup {
  std::vector<int> ids;
  int position = -1;
  int columns = 0;
  const int32_t* record = nullptr;
  int LastRow() const { return (int(ids.size()) - columns) / columns; }
  int Id(int row, int column) const { return ids[size_t(row * columns + column)]; }
};

// The ids of the record's group in tab order and the field's position in them.
RowGroup CollectGroup(CBlkData& form, const int32_t* record, int fieldId) {
  RowGroup group;
  const int capacity = form.GetMaxFieldCount();
  std::vector<int> buffer(size_t(capacity) + 1, 0);
  group.position = form.GetTabOrder(buffer.data(), capacity, record[0], record[1], fieldId);
  for (int id : buffer) {
    if (id == 0) break;
    group.ids.push_back(id);
  }
  group.columns = record[2];
  group.record = record;
  return group;
}

// The first of the form's row groups that holds the field; none when no group does.
bool FindGroup(CBlkData& form, int fieldId, RowGroup& found) {
  const int32_t* record = form.GetRowTables();
  for (; record && record[0] != 0; record += kRecordSize) {
    RowGroup group = CollectGroup(form, record, fieldId);
    if (group.position >= 0 && group.columns > 0) {
      found = std::move(group);
      return true;
    }
  }
  return false;
}

// Empty, "#", "0", or "0" followed by the decimal separator and zeros only.
bool IsEmptyValue(const char* text) {
  if (!*text || std::strcmp(text, "#") == 0 || std::strcmp(text, "0") == 0) return true;
  if (text[0] != '0' || text[1] != GetDecimalSeparator()) return false;
  for (const char* c = text + 2; *c; ++c)
    if (*c != '0') return false;
  return true;
}

std::string FieldText(CBlkData& form, int fieldId) {
  std::vector<char> buffer(kBlkrowmoveFieldTextSize, '\0');
  form.GetFieldText(fieldId, nullptr, nullptr, buffer.data(), kBlkrowmoveFieldTextSize, nullptr);
  return buffer.data();
}

bool IsRowEmpty(CBlkData& form, const RowGroup& group, int row) {
  for (int column = 0; column < group.columns; ++column)
    if (!IsEmptyValue(FieldText(form, group.Id(row, column)).c_str())) return false;
  return true;
}

// The source's whole text into the target, as the user's change.
void CopyFieldValue(CBlkData& form, int source, int target) {
  form.SetFieldText(target, FieldText(form, source).c_str(), 1);
  form.RedrawField(target);
}

void ClearRow(CBlkData& form, const RowGroup& group, int row) {
  for (int column = 0; column < group.columns; ++column) {
    form.SetFieldText(group.Id(row, column), "", 1);
    form.RedrawField(group.Id(row, column));
  }
}

void CopyRow(CBlkData& form, const RowGroup& group, int from, int to) {
  for (int column = 0; column < group.columns; ++column)
    CopyFieldValue(form, group.Id(from, column), group.Id(to, column));
}

}  // namespace

void CBlkDocument::InsertRow(CBlkView* view, int fieldId) {
  if (!MoveRows(view, fieldId, false)) MessageBeep(MB_OK);
}

void CBlkDocument::DeleteRow(CBlkView* view, int fieldId) {
  if (!MoveRows(view, fieldId, true)) MessageBeep(MB_OK);
}

bool CBlkDocument::MoveRows(CBlkView* view, int fieldId, bool deleting) {
  for (;;) {
    if (!form_ || !form_->GetRowTables() || !form_->ConfirmEdit(fieldId, 0)) return false;
    if (!deleting && view) {
      CommitEdit(view, false);
      FocusField(view, fieldId, false);
    }
    RowGroup group;
    if (!FindGroup(*form_, fieldId, group)) return false;
    const int row = group.position / group.columns, last = group.LastRow();
    if (deleting) {
      for (int target = row; target < last; ++target) CopyRow(*form_, group, target + 1, target);
      ClearRow(*form_, group, last);
    } else if (!IsRowEmpty(*form_, group, last)) {
      if (form_->OfferNewPage()) continue;  // the new page gives the group room: move again
      return false;
    } else {
      for (int target = last; target > row; --target) CopyRow(*form_, group, target - 1, target);
      ClearRow(*form_, group, row);
    }
    for (int i = 3; i < kRecordSize; ++i)
      if (group.record[i] > 0) form_->FieldChanged(group.record[i], 1);
    form_->OnRowsInsertedDeleted(row, deleting ? 1 : 0);
    if (view) RefreshEditor(view);
    return true;
  }
}

bool CBlkDocument::HasRowGroupAt(int fieldId) {
  RowGroup group;
  return form_ && FindGroup(*form_, fieldId, group);
}
