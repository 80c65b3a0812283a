/*
 * Keeps the two-way links between a control and its value, and between a field and its record,
 * consistent while either end is rebound or destroyed. CPCtrlConnector::Attach starts a control
 * link and then has the control load the value; CPDBConnector::AddField enters a field in the
 * table and loads it. When a link is broken, each side clears its own pointer before it calls the
 * other, so the calls do not go round in circles.
 */
#include "framework/values/connector.h"

#include <algorithm>

#include "framework/values/intvalue.h"
#include "framework/values/valuestrings.h"

// ---- the control's side ----

CPCtrlLink::~CPCtrlLink() { ReleaseConnector(); }

// Sets only the control's half of the link; CPCtrlConnector::Attach has set the other half before
// it calls this.
void CPCtrlLink::SetConnector(CPCtrlConnector* connector) {
  ReleaseConnector();
  connector_ = connector;
}

void CPCtrlLink::ReleaseConnector() {
  if (!connector_) return;
  CPCtrlConnector* connector = connector_;
  connector_ = nullptr;
  // The connector may already have let go or moved to another control, so its pointer is cleared
  // only if it still names this one.
  if (connector->control_ == this) connector->control_ = nullptr;
}

CString CPCtrlLink::GetConnectorText(int typeFlags) const {
  CString text;
  if (connector_) connector_->GetText(text, typeFlags);
  return text;
}

int CPCtrlLink::GetConnectorInt(int typeFlags) const { return connector_ ? connector_->GetIntValue(typeFlags) : -1; }

void CPCtrlLink::SetConnectorText(const char* text) {
  if (connector_) connector_->SetText(text);
}

void CPCtrlLink::SetConnectorInt(int value) {
  if (connector_) connector_->SetIntValue(value);
}

bool CPCtrlLink::IsConnectorValid() const { return connector_ && connector_->IsValid(); }

// ---- the value's side toward a control ----

CPCtrlConnector::~CPCtrlConnector() { Detach(); }

CString CPCtrlConnector::GetInvalidMessage() const { return LoadValueString(IDS_INVALID_VALUE); }

void CPCtrlConnector::Attach(CPCtrlLink* control) {
  // Detaching first also makes attaching the same control again work, since both halves start
  // empty.
  Detach();
  control_ = control;
  if (!control) return;
  control->SetConnector(this);
  UpdateControl();
}

void CPCtrlConnector::Detach() {
  if (!control_) return;
  CPCtrlLink* control = control_;
  control_ = nullptr;
  control->ReleaseConnector();
}

void CPCtrlConnector::UpdateControl() {
  if (control_) control_->LoadFromConnector();
}

// ---- the value's side toward a record ----

CPDBFieldConnector::~CPDBFieldConnector() { Detach(); }

int CPDBFieldConnector::GetFieldIndex() const { return owner_ ? owner_->GetFieldIndexOf(this) : -1; }

void CPDBFieldConnector::Attach(CPDBConnector* owner, int number) {
  Detach();
  owner_ = owner;
  number_ = number;
}

void CPDBFieldConnector::Detach() {
  if (!owner_) return;
  CPDBConnector* owner = owner_;
  owner_ = nullptr;
  owner->RemoveField(this);
}

CPDBConnector::~CPDBConnector() {
  while (!fields_.empty()) {
    CPDBFieldConnector* field = fields_.back().field;
    // Detach must reach RemoveField for this loop to end, so an override has to call the base
    // version.
    if (field->GetOwner() == this) {
      field->Detach();  // removes itself from the table
    } else {
      fields_.pop_back();
    }
  }
}

bool CPDBConnector::AddField(CPDBFieldConnector* field, const char* name, int number) {
  if (!field || !name || !*name) return false;
  // Attach comes before the entry is added, because it detaches the field from its previous owner;
  // for a field already in this table that removes the old entry. The new entry stays even if
  // loading fails.
  field->Attach(this, number);
  fields_.push_back({field, name});
  return field->LoadFromField(name) || OnFieldRejected(name);
}

bool CPDBConnector::LoadFields() {
  bool all = true;
  // Iterates over a copy, so a field that changes the table while loading does not upset the loop.
  // The load stands before && so that it runs after an earlier failure too.
  for (const Field& f : std::vector<Field>(fields_)) all = f.field->LoadFromField(f.name) && all;
  return all;
}

bool CPDBConnector::StoreFields() {
  bool all = true;
  for (const Field& f : std::vector<Field>(fields_)) {
    // A field with a nonzero number counts as stored without being asked.
    all = (f.field->GetNumber() != 0 || f.field->StoreToField(f.name)) && all;
  }
  return all;
}

bool CPDBConnector::GetFieldInt(const char* name, CInt& value) const {
  for (const Field& f : fields_) {
    if (f.name.CompareNoCase(name) != 0) continue;
    // The value is whatever the field's GetIntValue answers, which is -1 for a field that does not
    // override it.
    value = CInt(f.field->GetIntValue());
    return true;
  }
  value.SetInvalid();
  return false;
}

CString CPDBConnector::GetFieldName(const CPDBFieldConnector* field) const {
  for (const Field& f : fields_) {
    if (f.field == field) return f.name;
  }
  return CString();
}

bool CPDBConnector::RemoveField(CPDBFieldConnector* field) {
  const auto it = std::find_if(fields_.begin(), fields_.end(), [field](const Field& f) { return f.field == field; });
  if (it == fields_.end()) return false;
  fields_.erase(it);
  return true;
}

int CPDBConnector::GetFieldIndexOf(const CPDBFieldConnector* field) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].field == field) return int(i);
  }
  return -1;
}
