// The field registry of a block and its fields as texts: what the form window shows and what the user types.

#include <cstring>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blkdescr.h"
#include "closing/forms/engine/blklayoutresource.h"
#include "closing/forms/engine/fieldaccess.h"
#include "closing/forms/engine/formdocumentlink.h"
#include "framework/values/numtext.h"

using namespace fieldaccess;

namespace {

// The integer widths hold the longest values with their sign: -32768 has 6 characters and
// -2147483648 has 11.
constexpr int kIntegerWidth = 6;
constexpr int kLongWidth = 11;
constexpr int kDateWidth = 10;
constexpr int kNumberWidth = 13;
constexpr int kCheckWidth = 1;
constexpr int kTextDefaultMaximum = 10;
// A text field registered with this maximum or more counts as having none, and GetFieldText
// reports kTextDefaultMaximum instead.
constexpr int kTextNoLimit = 999999999;

// The width of a type's text, 0 for a text (no width) and -1 for a code the registry does not know.
int WidthOf(int32_t typeCode) {
  switch (typeCode) {
    case kBlkText: return 0;
    case kBlkInt: return kIntegerWidth;
    case kBlkLong: return kLongWidth;
    case kBlkDate: return kDateWidth;
    case kBlkCheck: return kCheckWidth;
    default: return IsNumberCode(typeCode) ? kNumberWidth : -1;
  }
}

// Trailing zeros after the decimal character go, at least two decimals stay.
CString TrimDecimals(CString text) {
  // With a comma as separator, "1,2500" becomes "1,25" and "1,2000" becomes "1,20": the loop stops
  // at comma + 3, just after the second decimal. A text without a separator is returned whole, so
  // the zeros of "100" stay.
  const int comma = text.Find(GetDecimalSeparator());
  if (comma < 0) return text;
  int end = text.GetLength();
  while (end > comma + 3 && text[end - 1] == '0') --end;
  return text.Left(end);
}

// A value that does not match its type code gives an empty text, or "N" for a check box, and so
// does a date that is not valid. The empty text is also what SetFieldText accepts for clearing a
// date.
CString FieldText(const CIDOTabEntry& entry) {
  CPTypeInfo* value = entry.value;
  switch (entry.typeCode) {
    case kBlkText: return AsText(value) ? AsText(value)->GetString() : CString();
    case kBlkInt:
    case kBlkLong: return IntegerText(value);
    case kBlkDate: return AsDate(value) && AsDate(value)->IsValid() ? AsDate(value)->GetText(2, '-') : CString();
    case kBlkCheck: return AsCheck(value) && AsCheck(value)->GetValue() ? "J" : "N";
    default: break;
  }
  if (!AsNum(value)) return CString();
  const CString text = AsNum(value)->GetText(1, 1, 1);
  // Depends on the order of the type codes: those from kBlkNum3 upwards have their decimals
  // trimmed, so a new number code must be placed with this in mind.
  return entry.typeCode >= kBlkNum3 ? TrimDecimals(text) : text;
}

// The record holds an integer field in 16 bits: a number outside them is refused, the field keeps its value.
bool FitsInSixteenBits(const char* text) {
  CInt probe;
  // A text that is no integer passes here and is left for the probe in Reads to refuse; an empty
  // one passes because it clears the field.
  if (!probe.SetText(text) || probe.GetState() == kStateEmpty) return true;
  return int(probe) >= INT16_MIN && int(probe) <= INT16_MAX;
}

// A number of the field's decimals that reads a text without touching the field.
class CProbeNum : public CNum {
 public:
  explicit CProbeNum(int decimals) : decimals_(decimals) {}
  int GetDecimals() const override { return decimals_; }

 private:
  int decimals_;
};

// Whether the value would take the text. Every setter below turns its value invalid or empty on a text it refuses,
// which would destroy what the field held: the text is read into a probe first and the field set only when it reads.
bool Reads(const CIDOTabEntry& entry, const char* text) {
  CPTypeInfo* value = entry.value;
  switch (entry.typeCode) {
    case kBlkText:
    case kBlkCheck: return true;
    case kBlkInt: {
      CInt probe;
      return FitsInSixteenBits(text) && probe.SetText(text);
    }
    case kBlkLong: {
      CLong probe;
      return probe.SetText(text);
    }
    case kBlkDate: {
      CPDate probe;
      // An empty text is let through without parsing, as it is how the user clears a date.
      return !*text || probe.Parse(text);
    }
    default: break;
  }
  // Refuses unknown codes and values that are not numbers, which lets SetFieldText use AsNum
  // without a check of its own.
  if (!IsNumberCode(entry.typeCode) || !AsNum(value)) return false;
  CProbeNum probe(AsNum(value)->GetDecimals());
  return probe.SetText(text, 1, 1);
}

}  // namespace

// Enters a value under its id with a fresh entry, so a state set earlier by EnableField or
// SetFieldVisible is not carried over. The registry owns the entry but not the value or the link.
// Replacing an entry destroys the old one, and pointers FindField gave out for it become invalid.
void CBlkData::RegisterField(int32_t fieldId, int32_t group, int32_t typeCode, int32_t maximum, CPTypeInfo* value,
                             CBlkFieldLink* link) {
  auto entry = std::make_unique<CIDOTabEntry>();
  entry->typeCode = typeCode;
  entry->calcGroup = group;
  entry->maximum = maximum;
  entry->value = value;
  entry->link = link;
  std::unique_ptr<CIDOTabEntry>& slot = fields_[fieldId];
  // Another value that held this id is unbound, or its later setters would redraw a field that now
  // shows the new value.
  if (slot && slot->link && slot->link != link) slot->link->Unbind();
  slot = std::move(entry);
}

CIDOTabEntry* CBlkData::FindField(int32_t fieldId) const {
  const auto found = fields_.find(fieldId);
  return found == fields_.end() ? nullptr : found->second.get();
}

// The id -1 removes all fields. Links are unbound before their entries go, so the values live on
// as unbound ones and do not turn to the form when they are destroyed.
void CBlkData::RemoveField(int32_t fieldId) {
  if (fieldId == -1) {
    for (auto& [id, entry] : fields_)
      if (entry->link) entry->link->Unbind();
    fields_.clear();
    return;
  }
  const auto found = fields_.find(fieldId);
  if (found == fields_.end()) return;
  if (found->second->link) found->second->link->Unbind();
  fields_.erase(found);
}

void CBlkData::ForgetField(int32_t fieldId, const CBlkFieldLink* link) {
  const auto found = fields_.find(fieldId);
  // The entry is erased only if it still belongs to this link: an id taken over by another value
  // must keep the new entry.
  if (found != fields_.end() && found->second->link == link) fields_.erase(found);
}

// The state is a single value shared with SetFieldVisible and SetFieldStored, so the last call
// wins: enabling a hidden field makes it normal, and thereby visible. The result is 0 for an id
// that is not registered.
int CBlkData::EnableField(int32_t fieldId, bool enable) {
  CIDOTabEntry* entry = FindField(fieldId);
  if (!entry) return 0;
  entry->state = enable ? CIDOTabEntry::kNormal : CIDOTabEntry::kDisabled;
  RedrawField(fieldId);
  return 1;
}

// The list ends with -1; a null list does nothing, and ids that are not registered are passed
// over.
void CBlkData::EnableFields(const int* fieldIds, bool enable) {
  for (; fieldIds && *fieldIds != -1; ++fieldIds) EnableField(*fieldIds, enable);
}

int CBlkData::SetFieldVisible(int32_t fieldId, bool visible) {
  CIDOTabEntry* entry = FindField(fieldId);
  if (!entry) return 0;
  entry->state = visible ? CIDOTabEntry::kNormal : CIDOTabEntry::kHidden;
  RedrawField(fieldId);
  return 1;
}

void CBlkData::SetFieldStored(int32_t fieldId, bool stored) {
  CIDOTabEntry* entry = FindField(fieldId);
  if (!entry) return;
  entry->state = stored ? CIDOTabEntry::kNormal : CIDOTabEntry::kNotStored;
  RedrawField(fieldId);
}

void CBlkData::RedrawField(int32_t fieldId) {
  // Without a document there is no window to update, so values can be set before the form is
  // shown.
  if (document_) document_->UpdateField(fieldId);
}

// Acts on the window's control and on the layout item, leaving the entry's state as it was.
// Without a document neither is touched.
void CBlkData::ShowField(int32_t fieldId, bool show) {
  if (!document_) return;
  document_->ShowFieldControl(fieldId, show);
  if (CBlkDescr* layout = GetLayout()) layout->SetItemSubKind(fieldId, show ? kSubShown : kSubNone);
}

// For a user's edit the form is marked modified and OnFieldEdited runs before the calculation, so
// Calculate sees what that hook changed. fieldEditFlag is 1 while Calculate runs for such an edit
// and 0 afterwards. A field that is not registered is calculated with group -1.
void CBlkData::FieldChanged(int32_t fieldId, int byUser) {
  const CIDOTabEntry* entry = FindField(fieldId);
  if (byUser) {
    SetModified();
    OnFieldEdited(fieldId);
    fieldEditFlag = 1;
  }
  Calculate(entry ? entry->calcGroup : -1, fieldId);
  fieldEditFlag = 0;
}

int CBlkData::GetFieldText(int fieldId, int* typeCode, int* maximum, char* buffer, int bufferSize, int* state) {
  const CIDOTabEntry* entry = FindField(fieldId);
  if (!entry) return 0;
  if (typeCode) *typeCode = entry->typeCode;
  if (maximum) *maximum = entry->maximum;
  if (state) *state = entry->state;
  const int width = WidthOf(entry->typeCode);
  const CString text = width < 0 ? CString("???") : FieldText(*entry);
  if (buffer && bufferSize > 0) {
    // One byte is kept for the terminator: a buffer of 2 receives "J" and the null, and longer
    // texts are cut.
    const size_t length = std::min(size_t(text.GetLength()), size_t(bufferSize - 1));
    memcpy(buffer, text.c_str(), length);
    buffer[length] = '\0';
  }
  if (width < 0) return 0;
  // The width caps the registered maximum: an integer field registered with 20 or 0 reports 6, one
  // with 4 reports 4. A text field has no such cap, so 40 stays 40 and 0 becomes 10.
  if (maximum && width > 0 && (entry->maximum < 1 || entry->maximum > width)) *maximum = width;
  if (maximum && width == 0 && (entry->maximum < 1 || entry->maximum >= kTextNoLimit)) *maximum = kTextDefaultMaximum;
  return 1;
}

int CBlkData::SetFieldText(int fieldId, const char* text, int /*flag*/) {
  const CIDOTabEntry* entry = FindField(fieldId);
  if (!entry) return 0;
  if (!text) text = "";
  // Refused texts stop here, before any setter has run, so the field keeps its value.
  if (!Reads(*entry, text)) return 0;
  CPTypeInfo* value = entry->value;
  switch (entry->typeCode) {
    case kBlkText:
      if (AsText(value)) AsText(value)->SetTextAndNotify(text);
      return AsText(value) ? 1 : 0;
    case kBlkInt:
    case kBlkLong: return SetIntegerText(value, text) ? 1 : 0;
    case kBlkDate:
      if (!AsDate(value)) return 0;
      // An empty text counts as accepted whatever the parser answers, because it clears the date.
      return AsDate(value)->SetText(text) || !*text ? 1 : 0;
    case kBlkCheck:
      // Anything that does not begin with J or j unticks the box, including the empty text that
      // SetExclusiveCheck4 sends.
      if (!AsCheck(value)) return 0;
      *AsCheck(value) = text[0] == 'J' || text[0] == 'j' ? 1 : 0;
      return 1;
    default: break;
  }
  return AsNum(value)->SetText(text, 1, 1) ? 1 : 0;
}

// Ticks one box of a pair and unticks the other: clicking idA gives A "J" and B "N", and any other
// clicked id gives the reverse. Without force, a click that left the box unticked changes nothing.
void CBlkData::SetExclusiveCheck(int clickedId, int idA, int idB, int force) {
  if (!force) {
    // Zeroed because GetFieldText leaves the buffer alone for an unregistered id; the text is then
    // empty rather than "N", and the pair is still set.
    char text[2] = {};
    GetFieldText(clickedId, nullptr, nullptr, text, 2, nullptr);
    if (strcmp(text, "N") == 0) return;
  }
  SetFieldText(idA, clickedId == idA ? "J" : "N", 1);
  SetFieldText(idB, clickedId == idA ? "N" : "J", 1);
}

void CBlkData::SetExclusiveCheck4(int clickedId, int idA, int idB, int idC, int idD) {
  SetExclusiveCheck(clickedId, idA, idB, 1);
  // The second pair is cleared when idA is the one clicked; otherwise idC and idD keep their
  // values.
  if (clickedId != idA) return;
  SetFieldText(idC, "", 1);
  SetFieldText(idD, "", 1);
}

// Finds which column a field id lies in when the rows of a column have consecutive ids. With bases
// 100 and 200 and 20 rows, id 205 gives row 5 and base 200, while 130 lies in neither. The first
// matching base wins.
int CBlkData::FindColumn(int fieldId, int* row, int* columnBase, const int* columnBases, int baseCount,
                         int rowsPerColumn) {
  for (int i = 0; i < baseCount; ++i) {
    const int base = columnBases[i];
    if (base <= fieldId && fieldId < base + rowsPerColumn) {
      *row = fieldId - base;
      *columnBase = base;
      return 1;
    }
  }
  *row = 0;
  *columnBase = 0;
  // Row 0 is also a column's first row, so callers must go by the result and not by the row.
  return 0;
}
