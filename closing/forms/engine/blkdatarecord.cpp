// A form block's record in the closing file: CBlkData::Save, CBlkData::Load and the conversion of a stored value
// whose type code differs from the one its field is registered with.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blockrecord.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/engine/fieldaccess.h"
#include "framework/files/cachefile.h"
#include "framework/messages/appmessages.h"
#include "framework/services/debuglog.h"
#include "framework/values/format.h"
#include "framework/values/unfitamounts.h"

using namespace fieldaccess;

namespace {

// The 16 bits of an integer field. Its setters refuse a wider value; one that came in past them (a long bound as
// an integer, a text read straight into the value) is written at the nearest end and logged, never wrapped.
int32_t SixteenBitsOf(int32_t fieldId, int32_t number) {
  const int32_t kept = std::clamp<int32_t>(number, INT16_MIN, INT16_MAX);
  if (kept != number)
    WriteDebugLog(Format("CBlkData::Save: field %d holds %d, outside 16 bits; %d is written\r\n", fieldId, number,
                         kept));
  return kept;
}

// Where an accessor returns null, the text forms are written empty and a check as 0, so the field
// still gets a well-formed value.
std::string EncodeValue(int32_t id, const CIDOTabEntry& entry) {
  CPTypeInfo* value = entry.value;
  int32_t number = 0;
  bool empty = false;
  switch (entry.typeCode) {
    case kBlkText: return EncodeTextValue(AsText(value) ? AsText(value)->GetString().view() : "");
    case kBlkInt:
      GetInteger(value, number, empty);
      return EncodeInt16Value(SixteenBitsOf(id, number), empty);
    case kBlkLong:
      GetInteger(value, number, empty);
      return EncodeInt32Value(number, empty);
    case kBlkDate:
      return EncodeTextValue(AsDate(value) && AsDate(value)->IsValid() ? AsDate(value)->GetText(2, '-').view() : "");
    case kBlkCheck: return EncodeCheckValue(AsCheck(value) ? AsCheck(value)->GetValue() : 0);
    default: break;
  }
  // Only number codes get this far: StoredFieldOf, the one caller, turns away every code that is
  // neither listed in the switch nor a number code.
  return EncodeTextValue(AsNum(value) ? AsNum(value)->GetFileText().view() : "");
}

CStoredField StoredFieldOf(int32_t id, const CIDOTabEntry& entry) {
  CStoredField field;
  // A new code that is not a number code has to be added here as well as in EncodeValue,
  // ApplySameType and DecodeStored; left out here, its fields are saved as placeholders.
  const bool written = entry.typeCode == kBlkText || entry.typeCode == kBlkInt || entry.typeCode == kBlkLong ||
                       entry.typeCode == kBlkDate || entry.typeCode == kBlkCheck || IsNumberCode(entry.typeCode);
  // A field that is not stored, or of a code the record holds no value for, is a placeholder without a value.
  if (entry.state == CIDOTabEntry::kNotStored || !written) return field;
  field.id = id;
  field.type = int16_t(entry.typeCode);
  field.value = EncodeValue(id, entry);
  return field;
}

// Stores a value of the type its field is registered with.
void ApplySameType(const CStoredField& field, CPTypeInfo* value) {
  bool empty = false;
  switch (field.type) {
    case kBlkText:
      if (AsText(value)) AsText(value)->AssignText(DecodeTextValue(field.value).c_str());
      return;
    case kBlkInt:
    case kBlkLong:
    case kBlkWholeNumber: {
      const int32_t number = DecodeIntegerValue(field.value, empty);
      if (field.type != kBlkWholeNumber) SetInteger(value, number, empty);
      return;
    }
    case kBlkDate:
      if (AsDate(value)) AsDate(value)->SetText(DecodeTextValue(field.value).c_str());
      return;
    case kBlkCheck:
      if (AsCheck(value)) *AsCheck(value) = DecodeIntegerValue(field.value, empty);
      return;
    default: break;
  }
  if (!IsNumberCode(field.type) || !AsNum(value)) return;
  std::string text = DecodeTextValue(field.value);
  // For these two codes the number ends at the first \x01 byte and the rest is dropped. A text
  // without that byte is kept whole, since find then gives npos and substr runs to the end.
  if (field.type == kBlkNum0 || field.type == kBlkNum2) text = text.substr(0, text.find('\x01'));
  AsNum(value)->SetText(text.c_str(), '.', 0);
}

// Reads the number through the class that DecodeStored picks by the stored code, then hands it on
// as a text for ConvertStoredValue to parse into the registered type. It is false as a truth value
// only when it equals a default CNum.
template <class Num>
void ReadStoredNumber(const CStoredField& field, CString& text, bool& truth) {
  Num number;
  if (field.type == kBlkWholeNumber) {
    bool empty = false;
    const int32_t whole = DecodeIntegerValue(field.value, empty);
    if (empty)
      number.SetNull();
    else
      number = Num(CNum(whole));
  } else {
    number.SetText(DecodeTextValue(field.value).c_str(), '.', 0);
  }
  text = number.GetText(4, 1, 1);
  truth = number != CNum();
}

// The stored value as a text and a truth value, by its stored type code; false for a code without a value.
bool DecodeStored(const CStoredField& field, int32_t registeredType, CString& text, bool& truth) {
  bool empty = false;
  switch (field.type) {
    case kBlkText:
      text = DecodeTextValue(field.value);
      // Any non-empty text counts as true, so a stored "0" sets a check field to 1.
      truth = !text.IsEmpty();
      return true;
    case kBlkInt:
    case kBlkLong: {
      const int32_t number = DecodeIntegerValue(field.value, empty);
      // An empty integer gives an empty text and 0 gives "0"; both are false as a check.
      text = empty ? CString() : CString(std::to_string(number));
      truth = !empty && number != 0;
      return true;
    }
    case kBlkWholeNumber:
    case kBlkNum0: ReadStoredNumber<CNum0>(field, text, truth); return true;
    case kBlkNum1: ReadStoredNumber<CNum1>(field, text, truth); return true;
    case kBlkNum2: ReadStoredNumber<CNum2>(field, text, truth); return true;
    case kBlkNum3: ReadStoredNumber<CNum3>(field, text, truth); return true;
    case kBlkNum4: ReadStoredNumber<CNum4>(field, text, truth); return true;
    case kBlkNum6: ReadStoredNumber<CNum6>(field, text, truth); return true;
    case kBlkDate: {
      CPDate date;
      date.Parse(DecodeTextValue(field.value).c_str());
      text = date.IsValid() ? date.GetText(2, '-') : CString();
      truth = !date.IsValid();
      return true;
    }
    case kBlkCheck:
      truth = DecodeIntegerValue(field.value, empty) != 0;
      // The text depends on the target: a text field gets J or N, a date field nothing, and the
      // integer and number fields 1 or 0 to parse.
      text = registeredType == kBlkText ? (truth ? "J" : "N") : registeredType == kBlkDate ? "" : (truth ? "1" : "0");
      return true;
    default: return false;
  }
}

}  // namespace

// Builds the whole record in memory, writes it and lets SaveExtra add what follows. Load reads in
// the same order, so a change to one needs the matching change in the other.
int CBlkData::Save(CPCacheFile& file) {
  const CAmountSubject subject(title_.IsEmpty() ? CString("en blankett") : "blanketten " + title_);
  CBlockRecord record;
  FillRecordHead(record);
  record.pageCount = GetPageCount();
  for (const auto& [id, entry] : fields_) record.fields.push_back(StoredFieldOf(id, *entry));
  CCacheFileRecords records(file);
  WriteBlockRecord(records, record);
  return SaveExtra(file);
}

// Only a complete read goes on to LoadExtra and returns its result; every other outcome returns 0.
int CBlkData::Load(CPCacheFile& file) {
  CCacheFileRecords records(file);
  // Without an owner nothing tells where the record ends, so the bound is the largest offset and
  // does not limit the reading.
  const uint64_t end = owner_ ? owner_->GetLoadingRecordEnd() : std::numeric_limits<uint64_t>::max();
  CBoundedSource source(records, end);
  CBlockRecord record;
  const ERecordRead read = ReadBlockRecord(source, LoadingRecordVersion(), record);
  // Applied before the outcome is checked: what ReadBlockRecord left in the record goes into the
  // form even when the read failed.
  ApplyRecordHead(record);
  if (record.hasPageCount) SetPageCount(record.pageCount);
  for (const CStoredField& field : record.fields) ApplyStoredField(field.id, field.type, field.value);
  switch (read) {
    case ERecordRead::kOk: return LoadExtra(file);
    case ERecordRead::kValueTooLong:
      ReportDamagedRecord("Kan ej läsa blankettdata från fil.");
      return 0;
    case ERecordRead::kDamaged:
      ReportDamagedRecord(Format("Datafel på blankett i '%s'.", CString(file.GetFileName())));
      return 0;
    case ERecordRead::kEndedEarly: break;
  }
  // A record that ends early raises no warning here; it is only noted on the owner, if there is
  // one.
  if (owner_) owner_->NoteRecordEndedEarly();
  return 0;
}

// While the owner is loading a record, the damage is noted on it and the text is not shown.
// Otherwise the user is warned at once, and an owner is still told.
void CBlkData::ReportDamagedRecord(const CString& text) {
  if (owner_ && owner_->IsLoadingRecord()) {
    owner_->NoteRecordDamaged();
    return;
  }
  ShowWarning(text);
  if (owner_) owner_->NoteRecordDamaged();
}

// Counterpart of ApplyRecordHead. The page count is left out, as Save sets it and Load applies it
// only when the record has one.
void CBlkData::FillRecordHead(CBlockRecord& record) const {
  record.index = int16_t(index_);
  record.modified = int16_t(modified_);
  record.appendixNumber =
      int16_t(appendixNumber_.GetState() == kStateEmpty ? kNoAppendixNumber : int(appendixNumber_));
  record.parentType = int16_t(parentType_);
  record.parentIndex = int16_t(parentIndex_);
  record.uid = uid_;
  record.parentUid = parentUid_;
  record.reserved = reserved_;
}

void CBlkData::ApplyRecordHead(const CBlockRecord& record) {
  // record.index is not taken over; the form keeps the index_ it has.
  modified_ = record.modified;
  appendixNumber_.SetValue(record.appendixNumber);
  parentType_ = record.parentType;
  parentIndex_ = record.parentIndex;
  uid_ = record.uid;
  parentUid_ = record.parentUid;
  reserved_ = record.reserved;
}

// ReadUnknownField is asked before the field table, so it can claim a value even for an id the
// table knows. After that, a value whose field is missing or not stored is dropped.
void CBlkData::ApplyStoredField(int32_t id, int16_t type, const std::string& value) {
  if (type == 0) return;
  if (ReadUnknownField(id, value.data(), int(value.size()), type)) return;
  CIDOTabEntry* entry = FindField(id);
  if (!entry || entry->state == CIDOTabEntry::kNotStored) return;
  CStoredField field{id, type, value};
  if (entry->typeCode == type)
    ApplySameType(field, entry->value);
  else
    ConvertStoredValue(id, value.data(), int(value.size()), type, entry->typeCode, entry->value);
}

// Converts by way of a text and a truth value, so no pair of types needs code of its own: a stored
// integer 5 gives a text field "5" and a check field 1. Returns 0 when the types are equal and
// nothing was done, otherwise 1, also when the stored code has no value and the target stays as it
// was.
int CBlkData::ConvertStoredValue(int fieldId, const char* bytes, int length, int storedType, int registeredType,
                                 CPTypeInfo* value) {
  if (storedType == registeredType) return 0;
  // Built from pointer and length, so zero bytes inside the value are kept; length must not be
  // negative.
  const CStoredField field{fieldId, int16_t(storedType), std::string(bytes, size_t(length))};
  CString text;
  bool truth = false;
  if (!DecodeStored(field, registeredType, text, truth)) return 1;
  switch (registeredType) {
    case kBlkText:
      if (AsText(value)) AsText(value)->AssignString(text);
      break;
    case kBlkInt:
    case kBlkLong: SetIntegerText(value, text); break;
    case kBlkDate:
      if (AsDate(value)) AsDate(value)->SetText(text);
      break;
    case kBlkCheck:
      if (AsCheck(value)) *AsCheck(value) = truth ? 1 : 0;
      break;
    default:
      if (IsNumberCode(registeredType) && AsNum(value)) AsNum(value)->SetText(text, 1, 1);
      break;
  }
  return 1;
}
